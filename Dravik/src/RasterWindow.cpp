#include "RasterWindow.h"

#include "BitRow.h"

#include <algorithm>
#include <cstring>

namespace com {
namespace veskora {
namespace dravik {

namespace {

// Source rows are drawn through a stack buffer of this many dots at a time.
const uint32_t sd_chunkBits = 4096;

// Rows up to this many dots are drawn as one word each.
const uint32_t sd_wordBits = 56;

// The source dot (i, j) of a bitmap of width x height dots in format.
bool sourceDot(const unsigned char* in, IRasterWindow::BlockDataFormat format, uint32_t width,
               uint32_t height, uint32_t i, uint32_t j) {
    size_t index;
    unsigned bit;
    switch (format) {
        case IRasterWindow::horizLong:
            index = size_t(j) * ((size_t(width) + 7) / 8) + i / 8;
            bit = 7 - i % 8;
            break;
        case IRasterWindow::horizTall:
            index = size_t(i / 8) * height + j;
            bit = 7 - i % 8;
            break;
        case IRasterWindow::vertLong:
            index = size_t(j / 8) * width + i;
            bit = 7 - j % 8;
            break;
        case IRasterWindow::vertTall:
            index = size_t(i) * ((size_t(height) + 7) / 8) + j / 8;
            bit = 7 - j % 8;
            break;
        default:
            return false;
    }
    return (in[index] >> bit) & 1;
}

bool knownFormat(IRasterWindow::BlockDataFormat format) {
    return format == IRasterWindow::horizLong || format == IRasterWindow::horizTall ||
           format == IRasterWindow::vertLong || format == IRasterWindow::vertTall;
}

// Sets the bits [start, start + run) of a cleared row.
inline void setRun(unsigned char* out, uint32_t start, uint32_t run) {
    while (run > 0) {
        const uint32_t offset = start & 7;
        const uint32_t bits = std::min(run, 8 - offset);
        out[start / 8] |= static_cast<unsigned char>((0xFFu >> offset) & ~(0xFFu >> (offset + bits)));
        start += bits;
        run -= bits;
    }
}

// Dots [first, first + count) of the magnified source row j, one bit each,
// into out (cleared here), in reverse order when reversed.
void buildSegment(unsigned char* out, const unsigned char* in,
                  IRasterWindow::BlockDataFormat format, uint32_t width, uint32_t height,
                  uint32_t xMag, uint32_t j, uint32_t first, uint32_t count, bool reversed) {
    std::memset(out, 0, (count + 7) / 8);
    if (format == IRasterWindow::horizLong && xMag == 1 && !reversed) {
        const unsigned char* row = in + size_t(j) * ((size_t(width) + 7) / 8);
        applyBits(out, 0, row, first, count, IRasterWindow::equalsPixelOp);
        return;
    }
    uint32_t i = first / xMag;
    uint32_t run = xMag - first % xMag;  // the first cell may be cut on its left
    for (uint32_t pos = 0; pos < count; pos += run, run = xMag, ++i) {
        run = std::min(run, count - pos);
        if (sourceDot(in, format, width, height, i, j)) {
            setRun(out, reversed ? count - pos - run : pos, run);
        }
    }
}

}  // namespace

RasterWindow::RasterWindow(AutoRefCounted<IRefCounted> parent, ColorPlaneKey colorPlane,
                           bool interleaved, uint32_t width, uint32_t height, Rotation rotation,
                           unsigned char* buffer, uint32_t bytesBeforeScanLine,
                           uint32_t bytesAfterScanLine, uint32_t bufferWidth,
                           uint32_t bufferHeight, uint32_t bufferXOffset, uint32_t bufferYOffset)
    : d_parent(parent),
      d_colorPlane(colorPlane),
      d_interleaved(interleaved),
      d_width(width),
      d_height(height),
      d_rotation(rotation),
      d_buffer(buffer),
      d_bytesBeforeScanLine(bytesBeforeScanLine),
      d_bytesAfterScanLine(bytesAfterScanLine),
      d_bufferWidth(bufferWidth),
      d_bufferHeight(bufferHeight),
      d_bufferWidthBytes(0),
      d_bufferXOffset(bufferXOffset),
      d_bufferYOffset(bufferYOffset) {
    if (width == 0 || height == 0 || uint64_t(d_bufferXOffset) + d_width > d_bufferWidth ||
        uint64_t(d_bufferYOffset) + d_height > d_bufferHeight) {
        throw windowNotInBufferException;
    }
    d_bufferWidthBytes = d_bytesBeforeScanLine + d_bufferWidth / 8 + (d_bufferWidth % 8 != 0) +
                         d_bytesAfterScanLine;
}

uint32_t RasterWindow::getWidth() const { return d_width; }

uint32_t RasterWindow::getHeight() const { return d_height; }

IRasterWindow::Rotation RasterWindow::getRotation() const { return d_rotation; }

IRasterWindow::ColorPlaneKey RasterWindow::getColorPlane() const { return d_colorPlane; }

uint32_t RasterWindow::logicalWidth() const {
    switch (d_rotation) {
        case normalRotation:
        case invertedRotation: return d_width;
        case clockwise90Rotation:
        case clockwise270Rotation: return d_height;
    }
    return 0;
}

uint32_t RasterWindow::logicalHeight() const {
    switch (d_rotation) {
        case normalRotation:
        case invertedRotation: return d_height;
        case clockwise90Rotation:
        case clockwise270Rotation: return d_width;
    }
    return 0;
}

bool RasterWindow::mapPoint(uint64_t x, uint64_t y, uint32_t* bx, uint32_t* by) const {
    if (x >= logicalWidth() || y >= logicalHeight()) return false;
    const uint32_t wx = static_cast<uint32_t>(x);
    const uint32_t wy = static_cast<uint32_t>(y);
    switch (d_rotation) {
        case normalRotation: *bx = wx; *by = wy; break;
        case invertedRotation: *bx = d_width - 1 - wx; *by = d_height - 1 - wy; break;
        case clockwise90Rotation: *bx = d_width - 1 - wy; *by = wx; break;
        case clockwise270Rotation: *bx = wy; *by = d_height - 1 - wx; break;
        default: return false;
    }
    *bx += d_bufferXOffset;
    *by += d_bufferYOffset;
    return true;
}

unsigned char* RasterWindow::dotRow(uint32_t by) const {
    size_t line = by;
    if (d_interleaved) line = 2 * line + (d_colorPlane == alternateColorPlaneKey ? 1 : 0);
    return d_buffer + line * d_bufferWidthBytes + d_bytesBeforeScanLine;
}

const unsigned char* RasterWindow::planeEnd() const {
    const size_t lines = size_t(d_bufferHeight) * (d_interleaved ? 2 : 1);
    return d_buffer + lines * d_bufferWidthBytes;
}

bool RasterWindow::getPixel(uint32_t x, uint32_t y) const {
    uint32_t bx, by;
    if (!mapPoint(x, y, &bx, &by)) throw pointNotInWindowException;
    return (dotRow(by)[bx / 8] >> (7 - bx % 8)) & 1;
}

void RasterWindow::setPixel(uint32_t x, uint32_t y, bool pixel, PixelSettingOperator op) {
    uint32_t bx, by;
    if (!mapPoint(x, y, &bx, &by)) throw pointNotInWindowException;
    applyPixel(dotRow(by) + bx / 8, static_cast<unsigned char>(0x80u >> (bx % 8)), pixel, op);
}

void RasterWindow::setPixelLine(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                                PixelSettingOperator op) {
    setPixelBlock(x, y, in, width, 1, horizLong, 1, 1, op);
}

void RasterWindow::writeSegment(uint32_t x, uint32_t y, const unsigned char* bits,
                                uint32_t count, PixelSettingOperator op) {
    switch (d_rotation) {
        case normalRotation:
            applyBits(dotRow(d_bufferYOffset + y), size_t(d_bufferXOffset) + x, bits, 0, count, op);
            return;
        case invertedRotation:
            applyBits(dotRow(d_bufferYOffset + d_height - 1 - y),
                      size_t(d_bufferXOffset) + d_width - x - count, bits, 0, count, op);
            return;
        default:
            break;
    }
    // Quarter rotations: the window row is a raster column, walked down for
    // clockwise90Rotation and up for clockwise270Rotation.
    uint32_t bx, by;
    if (count == 0 || !mapPoint(x, y, &bx, &by)) return;
    const ptrdiff_t lineStep = ptrdiff_t(d_bufferWidthBytes) * (d_interleaved ? 2 : 1);
    const ptrdiff_t step = d_rotation == clockwise90Rotation ? lineStep : -lineStep;
    ptrdiff_t index = dotRow(by) - d_buffer + bx / 8;
    const unsigned char mask = static_cast<unsigned char>(0x80u >> (bx % 8));
    for (uint32_t b = 0; b < count; ++b, index += step) {
        applyPixel(d_buffer + index, mask, (bits[b / 8] >> (7 - b % 8)) & 1, op);
    }
}

void RasterWindow::setWordRows(uint32_t x, uint32_t y, const unsigned char* in, size_t rowBytes,
                               uint32_t columns, uint32_t rowEnd, uint32_t yMag,
                               PixelSettingOperator op) {
    const bool reversed = d_rotation == invertedRotation;
    const size_t firstBit =
        size_t(d_bufferXOffset) + (reversed ? d_width - x - columns : x);
    const ptrdiff_t lineStep = ptrdiff_t(d_bufferWidthBytes) * (d_interleaved ? 2 : 1);
    const ptrdiff_t rowStep = reversed ? -lineStep : lineStep;
    ptrdiff_t row =
        dotRow(d_bufferYOffset + (reversed ? d_height - 1 - y : y)) - d_buffer + firstBit / 8;
    const size_t offset = firstBit % 8;
    const size_t wordBytes = (columns + 7) / 8;
    const uint64_t top = ~(~uint64_t(0) >> columns);
    const unsigned char* end = planeEnd();
    uint32_t cell = 0;
    for (uint32_t target = y; target < rowEnd; in += rowBytes) {
        uint64_t word = loadBytes(in, wordBytes) & top;
        if (reversed) word = reverseBits(word) << (64 - columns);
        for (cell = 0; cell < yMag && target < rowEnd; ++cell, ++target, row += rowStep) {
            applyWord(d_buffer + row, offset, word, columns, op, end);
        }
    }
}

void RasterWindow::setPixelBlock(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                                 uint32_t height, BlockDataFormat format, uint32_t xMag,
                                 uint32_t yMag, PixelSettingOperator op) {
    const uint64_t maxX = logicalWidth();
    const uint64_t maxY = logicalHeight();
    if (in == 0 || width == 0 || height == 0 || xMag == 0 || yMag == 0 || !knownFormat(format) ||
        x >= maxX || y >= maxY) {
        return;
    }
    const uint32_t columns =
        static_cast<uint32_t>(std::min(maxX, uint64_t(x) + uint64_t(width) * xMag) - x);
    const uint32_t rowEnd =
        static_cast<uint32_t>(std::min(maxY, uint64_t(y) + uint64_t(height) * yMag));
    const size_t rowBytes = (size_t(width) + 7) / 8;
    const bool flat = d_rotation == normalRotation || d_rotation == invertedRotation;
    if (flat && format == horizLong && xMag == 1 && columns <= sd_wordBits) {
        setWordRows(x, y, in, rowBytes, columns, rowEnd, yMag, op);
        return;
    }
    const bool direct = d_rotation == normalRotation && format == horizLong && xMag == 1;
    const bool reversed = d_rotation == invertedRotation;
    unsigned char segment[sd_chunkBits / 8];

    uint32_t j = 0;
    for (uint32_t rowStart = y; rowStart < rowEnd; ++j) {
        const uint32_t rowStop =
            static_cast<uint32_t>(std::min<uint64_t>(rowEnd, uint64_t(rowStart) + yMag));
        if (direct) {
            for (uint32_t row = rowStart; row < rowStop; ++row) {
                writeSegment(x, row, in + j * rowBytes, columns, op);
            }
        } else {
            for (uint32_t first = 0; first < columns; first += sd_chunkBits) {
                const uint32_t count = std::min(sd_chunkBits, columns - first);
                buildSegment(segment, in, format, width, height, xMag, j, first, count, reversed);
                for (uint32_t row = rowStart; row < rowStop; ++row) {
                    writeSegment(x + first, row, segment, count, op);
                }
            }
        }
        rowStart = rowStop;
    }
}

void RasterWindow::merge(uint32_t x, uint32_t y, AutoRefCounted<const IRasterWindow> merge,
                         PixelSettingOperator op) {
    if (!merge) return;
    const uint32_t width = merge->getWidth();
    const uint32_t height = merge->getHeight();
    for (uint32_t i = 0; i < width; ++i) {
        for (uint32_t j = 0; j < height; ++j) {
            // A point past 32 bits is outside too, never a wrapped one.
            if (uint64_t(x) + i > UINT32_MAX || uint64_t(y) + j > UINT32_MAX) {
                throw pointNotInWindowException;
            }
            setPixel(x + i, y + j, merge->getPixel(i, j), op);
        }
    }
}

void RasterWindow::fillRasterRect(uint32_t bx0, uint32_t by0, uint32_t bx1, uint32_t by1,
                                  bool value, PixelSettingOperator op) {
    for (uint32_t by = by0; by < by1; ++by) {
        fillBits(dotRow(d_bufferYOffset + by), size_t(d_bufferXOffset) + bx0, bx1 - bx0, value, op);
    }
}

void RasterWindow::drawBox(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                           BoxFill fill) {
    const uint64_t maxX = logicalWidth();
    const uint64_t maxY = logicalHeight();
    if (width == 0 || height == 0 || x >= maxX || y >= maxY) return;
    bool value;
    PixelSettingOperator op;
    switch (fill) {
        case fillBox: value = true; op = equalsPixelOp; break;
        case clearBox: value = false; op = equalsPixelOp; break;
        case invertBox: value = true; op = invertPixelOp; break;
        default: return;
    }
    const uint32_t x1 = static_cast<uint32_t>(std::min(maxX, uint64_t(x) + width));
    const uint32_t y1 = static_cast<uint32_t>(std::min(maxY, uint64_t(y) + height));
    switch (d_rotation) {
        case normalRotation: fillRasterRect(x, y, x1, y1, value, op); break;
        case invertedRotation:
            fillRasterRect(d_width - x1, d_height - y1, d_width - x, d_height - y, value, op);
            break;
        case clockwise90Rotation: fillRasterRect(d_width - y1, x, d_width - y, x1, value, op); break;
        case clockwise270Rotation:
            fillRasterRect(y, d_height - x1, y1, d_height - x, value, op);
            break;
    }
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
