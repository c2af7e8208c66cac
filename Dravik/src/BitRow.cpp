#include "BitRow.h"

#include <algorithm>
#include <cstring>

namespace com {
namespace veskora {
namespace dravik {

namespace {

// At most 56 bits per step, so a step's bits lie within 8 bytes of both rows
// whatever their bit offsets.
const size_t sd_stepBits = 56;

// With this many bits still to go, the 8 bytes that a step loads on either
// side all hold bits of the range, so they are loaded and stored whole.
const size_t sd_wholeWordBits = 72;

inline uint64_t loadWord(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return __builtin_bswap64(word);
}

inline void storeWord(unsigned char* p, uint64_t word) {
    word = __builtin_bswap64(word);
    std::memcpy(p, &word, 8);
}

}  // namespace

void applyBits(unsigned char* dst, size_t dstBit, const unsigned char* src, size_t srcBit,
               size_t count, IRasterWindow::PixelSettingOperator op) {
    if (((dstBit | srcBit) & 7) == 0 && count >= 64) {
        // Both rows start on a byte: whole words of 8 bytes need no shift,
        // and the operators work bit by bit, so the byte order is left alone.
        unsigned char* out = dst + dstBit / 8;
        const unsigned char* in = src + srcBit / 8;
        const size_t words = count / 64;
        for (size_t i = 0; i < words; ++i, out += 8, in += 8) {
            uint64_t a, b;
            std::memcpy(&a, out, 8);
            std::memcpy(&b, in, 8);
            a = applyOperator(op, a, b, ~uint64_t(0));
            std::memcpy(out, &a, 8);
        }
        dstBit += 64 * words;
        srcBit += 64 * words;
        count -= 64 * words;
    }
    const uint64_t stepTop = ~(~uint64_t(0) >> sd_stepBits);
    while (count >= sd_wholeWordBits) {
        const size_t dstOffset = dstBit & 7;
        const uint64_t value = (loadWord(src + srcBit / 8) << (srcBit & 7)) & stepTop;
        unsigned char* out = dst + dstBit / 8;
        storeWord(out, applyOperator(op, loadWord(out), value >> dstOffset, stepTop >> dstOffset));
        dstBit += sd_stepBits;
        srcBit += sd_stepBits;
        count -= sd_stepBits;
    }
    while (count > 0) {
        const size_t dstOffset = dstBit & 7;
        const size_t srcOffset = srcBit & 7;
        const size_t bits = std::min(count, sd_stepBits);
        const uint64_t top = ~(~uint64_t(0) >> bits);
        const size_t srcBytes = (srcOffset + bits + 7) / 8;
        const size_t dstBytes = (dstOffset + bits + 7) / 8;
        const uint64_t value = (loadBytes(src + srcBit / 8, srcBytes) << srcOffset) & top;
        unsigned char* out = dst + dstBit / 8;
        const uint64_t word = applyOperator(op, loadBytes(out, dstBytes), value >> dstOffset,
                                            top >> dstOffset);
        storeBytes(out, dstBytes, word);
        dstBit += bits;
        srcBit += bits;
        count -= bits;
    }
}

void fillBits(unsigned char* dst, size_t dstBit, size_t count, bool value,
              IRasterWindow::PixelSettingOperator op) {
    unsigned char* out = dst + dstBit / 8;
    const size_t offset = dstBit & 7;
    const uint64_t valueBits = value ? 0xFF : 0;
    if (offset != 0) {
        const size_t bits = std::min(count, 8 - offset);
        const unsigned mask = (0xFFu >> offset) & ~(0xFFu >> (offset + bits));
        *out = static_cast<unsigned char>(applyOperator(op, *out, valueBits, mask));
        ++out;
        count -= bits;
    }
    const size_t wholeBytes = count / 8;
    if (op == IRasterWindow::equalsPixelOp || (op == IRasterWindow::orEqualsPixelOp && value)) {
        std::memset(out, static_cast<int>(valueBits), wholeBytes);
    } else if (op == IRasterWindow::invertPixelOp && value) {
        for (size_t i = 0; i < wholeBytes; ++i) out[i] = static_cast<unsigned char>(~out[i]);
    }
    out += wholeBytes;
    const size_t rest = count & 7;
    if (rest != 0) {
        const unsigned mask = ~(0xFFu >> rest) & 0xFFu;
        *out = static_cast<unsigned char>(applyOperator(op, *out, valueBits, mask));
    }
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
