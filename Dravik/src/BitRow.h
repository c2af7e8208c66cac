// Bit-row primitives shared by the raster window's drawing paths. Rows are
// one bit per dot, most significant bit first; a bit position counts from
// the most significant bit of the row's first byte. Each operator changes a
// dot as setPixel does: equalsPixelOp sets it to the value, orEqualsPixelOp
// sets it when the value is 1, invertPixelOp flips it when the value is 1;
// any other operator leaves it.
#ifndef VESKORA_DRAVIK_BITROW_H
#define VESKORA_DRAVIK_BITROW_H

#include <veskora/dravik/IRasterWindow.h>

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

// The masked bits of dst changed by op with the bits of value.
inline uint64_t applyOperator(IRasterWindow::PixelSettingOperator op, uint64_t dst, uint64_t value,
                              uint64_t mask) {
    switch (op) {
        case IRasterWindow::equalsPixelOp: return (dst & ~mask) | (value & mask);
        case IRasterWindow::orEqualsPixelOp: return dst | (value & mask);
        case IRasterWindow::invertPixelOp: return dst ^ (value & mask);
    }
    return dst;
}

// Changes the one dot of *byte selected by mask.
inline void applyPixel(unsigned char* byte, unsigned char mask, bool pixel,
                       IRasterWindow::PixelSettingOperator op) {
    *byte = static_cast<unsigned char>(applyOperator(op, *byte, pixel ? mask : 0, mask));
}

// A bit word with its bits in reverse order.
inline uint64_t reverseBits(uint64_t word) {
    word = ((word >> 1) & 0x5555555555555555ull) | ((word & 0x5555555555555555ull) << 1);
    word = ((word >> 2) & 0x3333333333333333ull) | ((word & 0x3333333333333333ull) << 2);
    word = ((word >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((word & 0x0F0F0F0F0F0F0F0Full) << 4);
    return __builtin_bswap64(word);
}

// Up to 8 bytes as one word, the first byte in the top bits.
inline uint64_t loadBytes(const unsigned char* p, size_t count) {
    uint64_t word = 0;
    for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(p[i]) << (56 - 8 * i);
    return word;
}

inline void storeBytes(unsigned char* p, size_t count, uint64_t word) {
    for (size_t i = 0; i < count; ++i) p[i] = static_cast<unsigned char>(word >> (56 - 8 * i));
}

// Changes count dots of dst from dstBit on with the bits of src from srcBit
// on. Reads and writes only the bytes that hold those bits.
void applyBits(unsigned char* dst, size_t dstBit, const unsigned char* src, size_t srcBit,
               size_t count, IRasterWindow::PixelSettingOperator op);

// Changes count dots of dst from dstBit on with the same value.
void fillBits(unsigned char* dst, size_t dstBit, size_t count, bool value,
              IRasterWindow::PixelSettingOperator op);

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
