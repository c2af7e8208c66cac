#include "RasterCopy.h"

#include <veskora/dravik/IRasterWindow.h>
#include <veskora/tolvane/IBinaryDataBuffer.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace com {
namespace veskora {
namespace dravikfilter {

using dravik::IGenericRaster;
using dravik::IRasterWindow;
using tolvane::IBinaryDataBuffer;

namespace {

// The rows of one colour plane of a raster, reached in place when its buffer
// has the expected layout; writable rows only for a raster the caller made.
class PlaneRows {
public:
    PlaneRows(const AutoRefCounted<IGenericRaster>& raster, IRasterWindow::ColorPlaneKey plane,
              uint32_t before, uint32_t after)
        : d_first(0), d_step(0), d_dotBytes((size_t(raster->getWidth()) + 7) / 8) {
        const uint64_t height = raster->getHeight();
        const uint64_t line = uint64_t(before) + d_dotBytes + after;
        try {
            if (raster->getColorPlanes() == 3) {
                AutoRefCounted<const IBinaryDataBuffer> both = raster->getInterleavedRasterData();
                if (!!both && both->getLength() == 2 * line * height) {
                    take(both, before + (plane == IRasterWindow::alternateColorPlaneKey ? line : 0),
                         2 * line);
                    return;
                }
            }
        } catch (IGenericRaster::GenericRasterException) {
            // no interleaved buffer: the planes are blocks
        }
        try {
            AutoRefCounted<const IBinaryDataBuffer> block =
                plane == IRasterWindow::blackColorPlaneKey ? raster->getBlackRasterData()
                                                           : raster->getAlternateRasterData();
            if (!!block && block->getLength() == line * height) take(block, before, line);
        } catch (IGenericRaster::GenericRasterException) {
            // no such buffer: reached through a window
        }
    }

    bool inPlace() const { return d_first != 0; }
    size_t dotBytes() const { return d_dotBytes; }
    const unsigned char* row(uint32_t y) const { return d_first + size_t(y) * d_step; }
    unsigned char* writableRow(uint32_t y) const { return d_first + size_t(y) * d_step; }

private:
    void take(const AutoRefCounted<const IBinaryDataBuffer>& buffer, uint64_t offset,
              uint64_t step) {
        try {
            d_buffer = const_pointer_cast<IBinaryDataBuffer>(buffer);
            uint32_t length = 0;
            unsigned char* bytes = d_buffer->getBuffer(&length);
            if (!bytes) return;
            d_first = bytes + offset;
            d_step = size_t(step);
        } catch (IBinaryDataBuffer::BinaryDataBufferException) {
            d_first = 0;
        }
    }

    AutoRefCounted<IBinaryDataBuffer> d_buffer;
    unsigned char* d_first;
    size_t d_step;
    size_t d_dotBytes;
};

// Each byte of a word (or of each word of a vector of words) with its bits in
// reverse order.
template <typename Word>
inline Word reverseBitsInBytes(Word word) {
    word = ((word >> 1) & 0x5555555555555555ull) | ((word & 0x5555555555555555ull) << 1);
    word = ((word >> 2) & 0x3333333333333333ull) | ((word & 0x3333333333333333ull) << 2);
    return ((word >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((word & 0x0F0F0F0F0F0F0F0Full) << 4);
}

// Two words turned as one 16-byte vector.
typedef uint64_t WordPair __attribute__((vector_size(16)));

// The 16 bytes at from, each turned and in reverse order, to to: the bytes of
// each word turned in the vector, then the two words swapped, each with its
// bytes in reverse order.
inline void reverse16(const unsigned char* from, unsigned char* to) {
    WordPair words;
    std::memcpy(&words, from, 16);
    words = reverseBitsInBytes(words);
    const uint64_t first = __builtin_bswap64(words[1]);
    const uint64_t second = __builtin_bswap64(words[0]);
    std::memcpy(to, &first, 8);
    std::memcpy(to + 8, &second, 8);
}

// The bytes bytes of row, each turned and in reverse order, to out, which
// does not overlap row: 16 bytes a step, a remainder as one more 16-byte step
// over the last 16 bytes of out (rewriting some with the same values); a row
// shorter than 16 bytes 8 bytes a step, then a byte at a time.
inline void reverseWholeBytes(const unsigned char* row, size_t bytes, unsigned char* out) {
    size_t at = 0;
    if (bytes >= 16) {
        for (; at + 16 <= bytes; at += 16) reverse16(row + bytes - at - 16, out + at);
        if (at < bytes) reverse16(row, out + bytes - 16);
        return;
    }
    for (; at + 8 <= bytes; at += 8) {
        uint64_t word;
        std::memcpy(&word, row + bytes - at - 8, 8);
        word = __builtin_bswap64(reverseBitsInBytes(word));
        std::memcpy(out + at, &word, 8);
    }
    for (; at < bytes; ++at) {
        out[at] = static_cast<unsigned char>(reverseBitsInBytes<uint64_t>(row[bytes - 1 - at]));
    }
}

// A word with its bits in reverse order.
inline uint64_t reverseBits(uint64_t word) { return __builtin_bswap64(reverseBitsInBytes(word)); }

inline unsigned rowByte(const unsigned char* row, size_t bytes, int64_t index) {
    return index >= 0 && uint64_t(index) < bytes ? row[index] : 0;
}

// Bits [first, first + 64) of a row of bytes bytes, the first in the top
// bit; bits outside the row are 0.
uint64_t bitWindow(const unsigned char* row, size_t bytes, int64_t first) {
    const int64_t start = first >= 0 ? first / 8 : -((7 - first) / 8);
    const unsigned shift = unsigned(first - start * 8);
    uint64_t word = 0;
    if (start >= 0 && uint64_t(start) + 8 <= bytes) {
        std::memcpy(&word, row + start, 8);
        word = __builtin_bswap64(word);
    } else {
        for (int64_t i = 0; i < 8; ++i) word = (word << 8) | rowByte(row, bytes, start + i);
    }
    if (shift != 0) word = (word << shift) | (rowByte(row, bytes, start + 8) >> (8 - shift));
    return word;
}

bool hasPlane(uint32_t planes, IRasterWindow::ColorPlaneKey plane) { return (planes & plane) != 0; }

const IRasterWindow::ColorPlaneKey sd_planes[2] = {IRasterWindow::blackColorPlaneKey,
                                                   IRasterWindow::alternateColorPlaneKey};

// Every dot of from to the same point of to, column by column, through
// the windows' rotations.
void copyDots(const AutoRefCounted<const IRasterWindow>& from,
              const AutoRefCounted<IRasterWindow>& to) {
    const uint32_t width = from->getWidth();
    const uint32_t height = from->getHeight();
    for (uint32_t x = 0; x < width; ++x) {
        for (uint32_t y = 0; y < height; ++y) {
            to->setPixel(x, y, from->getPixel(x, y), IRasterWindow::equalsPixelOp);
        }
    }
}

}  // namespace

void RasterCopy::reverseRow(const unsigned char* row, uint32_t width, unsigned char* out) {
    const size_t bytes = (size_t(width) + 7) / 8;
    if (width % 8 == 0) {
        reverseWholeBytes(row, bytes, out);
        return;
    }
    for (uint32_t bit = 0; bit < width; bit += 64) {
        const uint64_t word =
            __builtin_bswap64(reverseBits(bitWindow(row, bytes, int64_t(width) - 64 - bit)));
        std::memcpy(out + bit / 8, &word, 8);
    }
}

void RasterCopy::copyRows(AutoRefCounted<IGenericRaster> source,
                          AutoRefCounted<IGenericRaster> target, uint32_t firstRow,
                          uint32_t bytesBeforeScanLine, uint32_t bytesAfterScanLine) {
    const uint32_t width = target->getWidth();
    const uint32_t height = target->getHeight();
    const uint32_t planes = target->getColorPlanes();
    for (IRasterWindow::ColorPlaneKey plane : sd_planes) {
        if (!hasPlane(planes, plane)) continue;
        const PlaneRows rows(source, plane, bytesBeforeScanLine, bytesAfterScanLine);
        const bool rowsFit = rows.inPlace() && source->getWidth() == width &&
                             uint64_t(firstRow) + height <= source->getHeight();
        const PlaneRows out(target, plane, bytesBeforeScanLine, bytesAfterScanLine);
        if (rowsFit && out.inPlace()) {
            // Dots past the width stay clear whatever the source holds there.
            const unsigned char last =
                static_cast<unsigned char>(0xFF00u >> (width % 8 == 0 ? 8 : width % 8));
            for (uint32_t y = 0; y < height; ++y) {
                unsigned char* row = out.writableRow(y);
                std::memcpy(row, rows.row(firstRow + y), rows.dotBytes());
                row[rows.dotBytes() - 1] &= last;
            }
            continue;
        }
        AutoRefCounted<IRasterWindow> to =
            target->getCanvas(0, 0, width, height, IRasterWindow::normalRotation, plane);
        if (rowsFit) {
            for (uint32_t y = 0; y < height; ++y) {
                to->setPixelLine(0, y, rows.row(firstRow + y), width,
                                 IRasterWindow::equalsPixelOp);
            }
            continue;
        }
        copyDots(source->getWindow(0, firstRow, width, height, IRasterWindow::normalRotation, plane),
                 to);
    }
}

void RasterCopy::turn(AutoRefCounted<IGenericRaster> source, AutoRefCounted<IGenericRaster> target,
                      uint32_t bytesBeforeScanLine, uint32_t bytesAfterScanLine) {
    const uint32_t width = target->getWidth();
    const uint32_t height = target->getHeight();
    const uint32_t planes = target->getColorPlanes();
    for (IRasterWindow::ColorPlaneKey plane : sd_planes) {
        if (!hasPlane(planes, plane)) continue;
        const PlaneRows rows(source, plane, bytesBeforeScanLine, bytesAfterScanLine);
        if (rows.inPlace() && source->getWidth() == width && source->getHeight() == height) {
            const PlaneRows out(target, plane, bytesBeforeScanLine, bytesAfterScanLine);
            if (out.inPlace() && width % 8 == 0) {
                // Whole bytes: each row reversed straight into its turned row,
                // writing exactly the row's dot bytes.
                for (uint32_t y = 0; y < height; ++y) {
                    reverseWholeBytes(rows.row(y), out.dotBytes(),
                                      out.writableRow(height - 1 - y));
                }
                continue;
            }
            AutoRefCounted<IRasterWindow> to;
            if (!out.inPlace()) {
                to = target->getCanvas(0, 0, width, height, IRasterWindow::normalRotation, plane);
            }
            std::vector<unsigned char> reversed((size_t(width) + 63) / 64 * 8);
            for (uint32_t y = 0; y < height; ++y) {
                reverseRow(rows.row(y), width, reversed.data());
                if (out.inPlace()) {
                    std::memcpy(out.writableRow(height - 1 - y), reversed.data(), out.dotBytes());
                } else {
                    to->setPixelLine(0, height - 1 - y, reversed.data(), width,
                                     IRasterWindow::equalsPixelOp);
                }
            }
            continue;
        }
        copyDots(source->getWindow(0, 0, width, height, IRasterWindow::normalRotation, plane),
                 target->getCanvas(0, 0, width, height, IRasterWindow::invertedRotation, plane));
    }
}

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com
