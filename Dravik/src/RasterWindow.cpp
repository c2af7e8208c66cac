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

// Each bit of a byte doubled: bit 7 - k becomes bits 15 - 2k and 14 - 2k.
struct DoubledBits {
    uint16_t bits[256];
    constexpr DoubledBits() : bits() {
        for (unsigned b = 0; b < 256; ++b) {
            unsigned doubled = 0;
            for (unsigned k = 0; k < 8; ++k) {
                if (b & (1u << k)) doubled |= 3u << (2 * k);
            }
            bits[b] = static_cast<uint16_t>(doubled);
        }
    }
};

constexpr DoubledBits sd_doubledBits;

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
    if (format == IRasterWindow::horizLong && xMag == 2 && !reversed && first % 16 == 0) {
        // Each source byte doubled into two whole bytes; the bits past
        // count are not used.
        const unsigned char* row = in + size_t(j) * ((size_t(width) + 7) / 8) + first / 16;
        const uint32_t bytes = (count + 7) / 8;
        for (uint32_t k = 0; 2 * k < bytes; ++k) {
            const unsigned doubled = sd_doubledBits.bits[row[k]];
            out[2 * k] = static_cast<unsigned char>(doubled >> 8);
            if (2 * k + 1 < bytes) out[2 * k + 1] = static_cast<unsigned char>(doubled);
        }
        return;
    }
    if ((format == IRasterWindow::vertTall || format == IRasterWindow::vertLong) && xMag == 1) {
        // One dot per column: the row's bit of each column byte, gathered
        // eight at a time.
        const bool tall = format == IRasterWindow::vertTall;
        const size_t step = tall ? (size_t(height) + 7) / 8 : 1;
        const unsigned shift = 7 - j % 8;
        const unsigned char* column =
            in + (tall ? size_t(first) * step + j / 8 : size_t(j / 8) * width + first);
        for (uint32_t pos = 0; pos < count; pos += 8) {
            const uint32_t dots = std::min(8u, count - pos);
            unsigned byte = 0;
            for (uint32_t k = 0; k < dots; ++k, column += step) {
                byte |= ((column[0] >> shift) & 1u) << (7 - k);
            }
            if (reversed) {
                // The dots end at count - 1 - pos, last first.
                for (uint32_t k = 0; k < dots; ++k) {
                    if ((byte >> (7 - k)) & 1u) setRun(out, count - 1 - pos - k, 1);
                }
            } else {
                out[pos / 8] = static_cast<unsigned char>(byte);
            }
        }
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

// An 8 x 8 bit matrix transposed: the bit of byte r (the first byte in the
// top bits) for dot c (most significant first) moves to byte c, dot r.
inline uint64_t transposeBits(uint64_t x) {
    x = (x & 0xAA55AA55AA55AA55ull) | ((x & 0x00AA00AA00AA00AAull) << 7) |
        ((x >> 7) & 0x00AA00AA00AA00AAull);
    x = (x & 0xCCCC3333CCCC3333ull) | ((x & 0x0000CCCC0000CCCCull) << 14) |
        ((x >> 14) & 0x0000CCCC0000CCCCull);
    x = (x & 0xF0F0F0F00F0F0F0Full) | ((x & 0x00000000F0F0F0F0ull) << 28) |
        ((x >> 28) & 0x00000000F0F0F0F0ull);
    return x;
}

// The eight source rows 8 * group to 8 * group + 7 of a vertTall or vertLong
// bitmap, the first count dots of each, one bit per dot, into rows[k] for
// row 8 * group + k: eight column bytes are gathered and transposed at once.
// The bits of a row's last byte past count are cleared.
void buildColumnRows(unsigned char (*rows)[sd_chunkBits / 8], const unsigned char* in,
                     IRasterWindow::BlockDataFormat format, uint32_t width, uint32_t height,
                     uint32_t group, uint32_t count) {
    const bool tall = format == IRasterWindow::vertTall;
    const size_t step = tall ? (size_t(height) + 7) / 8 : 1;
    const unsigned char* column = in + (tall ? group : size_t(group) * width);
    const auto store = [rows](uint32_t at, uint64_t word) {
        word = transposeBits(word);
        for (uint32_t k = 0; k < 8; ++k) {
            rows[k][at] = static_cast<unsigned char>(word >> (56 - 8 * k));
        }
    };
    uint32_t pos = 0;
    for (; pos + 8 <= count; pos += 8, column += 8 * step) {
        uint64_t word = 0;
        for (uint32_t k = 0; k < 8; ++k) word |= uint64_t(column[k * step]) << (56 - 8 * k);
        store(pos / 8, word);
    }
    if (pos < count) {
        uint64_t word = 0;
        for (uint32_t k = 0; pos + k < count; ++k) {
            word |= uint64_t(column[k * step]) << (56 - 8 * k);
        }
        store(pos / 8, word);
    }
}

// The first count bits of in, last first, into out; in and out are apart.
void reverseSegment(unsigned char* out, const unsigned char* in, uint32_t count) {
    const uint32_t bytes = (count + 7) / 8;
    for (uint32_t k = 0; k < bytes; ++k) {
        out[k] = static_cast<unsigned char>(reverseBits(in[bytes - 1 - k]) >> 56);
    }
    // The reversed bits end at the last byte's end; move them to the front.
    const uint32_t pad = bytes * 8 - count;
    if (pad == 0) return;
    for (uint32_t k = 0; k < bytes; ++k) {
        const unsigned next = k + 1 < bytes ? out[k + 1] : 0;
        out[k] = static_cast<unsigned char>((out[k] << pad) | (next >> (8 - pad)));
    }
}

// Up to 7 bytes as one word, the first byte in the top bits.
inline uint64_t loadShortRow(const unsigned char* p, size_t count) {
    switch (count) {
        case 1: return uint64_t(p[0]) << 56;
        case 2: return (uint64_t(p[0]) << 56) | (uint64_t(p[1]) << 48);
        default: return loadBytes(p, count);
    }
}

// How a source row is widened into its word: one bit per dot from one, two
// or up to seven bytes, two bits per dot through the doubling table, or a
// run of xMag bits per set dot.
enum Widening { oneByteRows, twoByteRows, shortRows, doubledRows, wideCellRows };

// The first columns dots of a horizLong source row magnified xMag times
// across, as the top bits of a word (top masks the first columns bits);
// columns is at most 56 and the row holds at least ceil(columns / xMag) dots.
// The rows of one bit per dot keep the bits of their bytes past columns: the
// word's mask cuts them, and the mirroring shifts them out.
template <Widening Kind>
inline uint64_t magnifiedRow(const unsigned char* row, uint32_t columns, uint32_t xMag,
                             uint64_t top) {
    switch (Kind) {
        case oneByteRows: return uint64_t(row[0]) << 56;
        case twoByteRows: {
            uint16_t pair;
            __builtin_memcpy(&pair, row, 2);
            return uint64_t(__builtin_bswap16(pair)) << 48;
        }
        case shortRows: return loadShortRow(row, (columns + 7) / 8);
        default: break;
    }
    const uint32_t dots = (columns + xMag - 1) / xMag;
    if (Kind == doubledRows) {
        uint64_t word = 0;
        for (uint32_t k = 0; k < (dots + 7) / 8; ++k) {
            word |= uint64_t(sd_doubledBits.bits[row[k]]) << (48 - 16 * k);
        }
        return word & top;
    }
    // The last run may reach past columns; top cuts it.
    uint64_t source = loadShortRow(row, (dots + 7) / 8) & ~(~uint64_t(0) >> dots);
    const uint64_t cell = xMag >= 64 ? ~uint64_t(0) : ~(~uint64_t(0) >> xMag);
    uint64_t word = 0;
    while (source != 0) {
        const uint32_t i = static_cast<uint32_t>(__builtin_clzll(source));
        word |= cell >> (i * xMag);
        source &= ~(uint64_t(1) << (63 - i));
    }
    return word & top;
}

// Source rows as raster words: magnified, mirrored for the inverted rotation,
// moved to the first dot's bit offset and put in memory byte order, so that
// they combine with 8 plane bytes loaded as one word (the operators work bit
// by bit, so the byte order does not matter to them).
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "raster words are little-endian loads");
template <Widening Kind, bool Reversed>
class RowWords {
public:
    RowWords(uint32_t columns, uint32_t xMag, size_t offset)
        : d_columns(columns),
          d_xMag(xMag),
          d_offset(offset),
          d_top(~(~uint64_t(0) >> columns)),
          d_mask(__builtin_bswap64(d_top >> offset)) {}

    // The dots that a word changes.
    uint64_t mask() const { return d_mask; }

    uint64_t operator()(const unsigned char* row) const {
        uint64_t word = magnifiedRow<Kind>(row, d_columns, d_xMag, d_top);
        if (Reversed) word = reverseBits(word) << (64 - d_columns);
        return __builtin_bswap64(word >> d_offset);
    }

private:
    uint32_t d_columns;
    uint32_t d_xMag;
    size_t d_offset;
    uint64_t d_top;
    uint64_t d_mask;
};

// Combines a raster word with the 8 plane bytes at p.
template <IRasterWindow::PixelSettingOperator Op>
inline void combineWord(unsigned char* p, uint64_t word, uint64_t mask) {
    uint64_t dst;
    __builtin_memcpy(&dst, p, 8);
    dst = applyOperator(Op, dst, word, mask);
    __builtin_memcpy(p, &dst, 8);
}

// The rows of setWordRows with one operator and one widening: each source
// row's word is made once and applied to its yMag raster rows.
template <IRasterWindow::PixelSettingOperator Op, Widening Kind, bool Reversed>
void drawWordRows(unsigned char* row, ptrdiff_t rowStep, size_t offset, const unsigned char* in,
                  size_t rowBytes, uint32_t columns, uint32_t rows, uint32_t xMag,
                  uint32_t yMag) {
    const RowWords<Kind, Reversed> words(columns, xMag, offset);
    const uint64_t mask = words.mask();
    if (yMag == 1) {
        // Two rows a step: the loop's own work is shared by both.
        for (; rows >= 2; rows -= 2, in += 2 * rowBytes, row += 2 * rowStep) {
            combineWord<Op>(row, words(in), mask);
            combineWord<Op>(row + rowStep, words(in + rowBytes), mask);
        }
        if (rows != 0) combineWord<Op>(row, words(in), mask);
        return;
    }
    while (rows > 0) {
        const uint64_t word = words(in);
        uint32_t cell = std::min(yMag, rows);
        rows -= cell;
        for (; cell > 0; --cell, row += rowStep) combineWord<Op>(row, word, mask);
        in += rowBytes;
    }
}

template <IRasterWindow::PixelSettingOperator Op, bool Reversed>
void drawWordRows(unsigned char* row, ptrdiff_t rowStep, size_t offset, const unsigned char* in,
                  size_t rowBytes, uint32_t columns, uint32_t rows, uint32_t xMag,
                  uint32_t yMag) {
    if (xMag == 1 && columns <= 8) {
        drawWordRows<Op, oneByteRows, Reversed>(row, rowStep, offset, in, rowBytes, columns, rows,
                                                xMag, yMag);
    } else if (xMag == 1 && columns <= 16) {
        drawWordRows<Op, twoByteRows, Reversed>(row, rowStep, offset, in, rowBytes, columns, rows,
                                                xMag, yMag);
    } else if (xMag == 1) {
        drawWordRows<Op, shortRows, Reversed>(row, rowStep, offset, in, rowBytes, columns, rows,
                                              xMag, yMag);
    } else if (xMag == 2) {
        drawWordRows<Op, doubledRows, Reversed>(row, rowStep, offset, in, rowBytes, columns, rows,
                                                xMag, yMag);
    } else {
        drawWordRows<Op, wideCellRows, Reversed>(row, rowStep, offset, in, rowBytes, columns,
                                                 rows, xMag, yMag);
    }
}

template <IRasterWindow::PixelSettingOperator Op>
void drawWordRows(unsigned char* row, ptrdiff_t rowStep, size_t offset, const unsigned char* in,
                  size_t rowBytes, uint32_t columns, uint32_t rows, uint32_t xMag, uint32_t yMag,
                  bool reversed) {
    if (reversed) {
        drawWordRows<Op, true>(row, rowStep, offset, in, rowBytes, columns, rows, xMag, yMag);
    } else {
        drawWordRows<Op, false>(row, rowStep, offset, in, rowBytes, columns, rows, xMag, yMag);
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
    if (!fits(width, height, bufferXOffset, bufferYOffset)) throw windowNotInBufferException;
    d_bufferWidthBytes = d_bytesBeforeScanLine + d_bufferWidth / 8 + (d_bufferWidth % 8 != 0) +
                         d_bytesAfterScanLine;
}

RasterWindow::~RasterWindow() {}

bool RasterWindow::heldOnce() const { return refCount() == 1; }

bool RasterWindow::fits(uint32_t width, uint32_t height, uint32_t bufferXOffset,
                        uint32_t bufferYOffset) const {
    return width != 0 && height != 0 && uint64_t(bufferXOffset) + width <= d_bufferWidth &&
           uint64_t(bufferYOffset) + height <= d_bufferHeight;
}

void RasterWindow::place(uint32_t width, uint32_t height, Rotation rotation,
                         uint32_t bufferXOffset, uint32_t bufferYOffset) {
    if (!fits(width, height, bufferXOffset, bufferYOffset)) throw windowNotInBufferException;
    d_width = width;
    d_height = height;
    d_rotation = rotation;
    d_bufferXOffset = bufferXOffset;
    d_bufferYOffset = bufferYOffset;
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

unsigned char* RasterWindow::flatSegment(uint32_t x, uint32_t y, uint32_t count,
                                         size_t* firstBit) const {
    if (d_rotation == invertedRotation) {
        *firstBit = size_t(d_bufferXOffset) + d_width - x - count;
        return dotRow(d_bufferYOffset + d_height - 1 - y);
    }
    *firstBit = size_t(d_bufferXOffset) + x;
    return dotRow(d_bufferYOffset + y);
}

void RasterWindow::writeSegment(uint32_t x, uint32_t y, const unsigned char* bits,
                                uint32_t count, PixelSettingOperator op) {
    if (d_rotation == normalRotation || d_rotation == invertedRotation) {
        size_t first;
        unsigned char* row = flatSegment(x, y, count, &first);
        applyBits(row, first, bits, 0, count, op);
        return;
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

bool RasterWindow::setWordRows(uint32_t x, uint32_t y, const unsigned char* in, size_t rowBytes,
                               uint32_t columns, uint32_t rowEnd, uint32_t xMag, uint32_t yMag,
                               PixelSettingOperator op) {
    const bool reversed = d_rotation == invertedRotation;
    const size_t firstBit =
        size_t(d_bufferXOffset) + (reversed ? d_width - x - columns : x);
    const ptrdiff_t lineStep = ptrdiff_t(d_bufferWidthBytes) * (d_interleaved ? 2 : 1);
    const ptrdiff_t rowStep = reversed ? -lineStep : lineStep;
    unsigned char* row =
        dotRow(d_bufferYOffset + (reversed ? d_height - 1 - y : y)) + firstBit / 8;
    const size_t offset = firstBit % 8;
    const uint32_t rows = rowEnd - y;
    // The rows run one way through the plane; the one at the highest address
    // tells whether every row's 8 bytes lie inside it.
    const unsigned char* highest = reversed ? row : row + ptrdiff_t(rows - 1) * rowStep;
    if (planeEnd() - highest < 8) return false;
    switch (op) {
        case equalsPixelOp:
            drawWordRows<equalsPixelOp>(row, rowStep, offset, in, rowBytes, columns, rows, xMag,
                                        yMag, reversed);
            break;
        case orEqualsPixelOp:
            drawWordRows<orEqualsPixelOp>(row, rowStep, offset, in, rowBytes, columns, rows, xMag,
                                          yMag, reversed);
            break;
        case invertPixelOp:
            drawWordRows<invertPixelOp>(row, rowStep, offset, in, rowBytes, columns, rows, xMag,
                                        yMag, reversed);
            break;
    }
    // Any other operator leaves every dot as it is.
    return true;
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
    if (flat && format == horizLong && columns <= sd_wordBits &&
        setWordRows(x, y, in, rowBytes, columns, rowEnd, xMag, yMag, op)) {
        return;
    }
    if ((format == vertTall || format == vertLong) && xMag == 1 && columns <= sd_chunkBits) {
        setColumnRows(x, y, in, width, height, columns, rowEnd, format, yMag, op);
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

void RasterWindow::setColumnRows(uint32_t x, uint32_t y, const unsigned char* in,
                                 uint32_t width, uint32_t height, uint32_t columns,
                                 uint32_t rowEnd, BlockDataFormat format, uint32_t yMag,
                                 PixelSettingOperator op) {
    const bool reversed = d_rotation == invertedRotation;
    unsigned char rows[8][sd_chunkBits / 8];
    unsigned char segment[sd_chunkBits / 8];
    uint32_t j = 0;
    for (uint32_t rowStart = y; rowStart < rowEnd; ++j) {
        if (j % 8 == 0) buildColumnRows(rows, in, format, width, height, j / 8, columns);
        const unsigned char* bits = rows[j % 8];
        if (reversed) {
            reverseSegment(segment, bits, columns);
            bits = segment;
        }
        const uint32_t rowStop =
            static_cast<uint32_t>(std::min<uint64_t>(rowEnd, uint64_t(rowStart) + yMag));
        for (uint32_t row = rowStart; row < rowStop; ++row) writeSegment(x, row, bits, columns, op);
        rowStart = rowStop;
    }
}

void RasterWindow::readSegment(uint32_t x, uint32_t y, unsigned char* out, uint32_t count,
                               bool reversed) const {
    if (count == 0) return;
    if (d_rotation == normalRotation || d_rotation == invertedRotation) {
        // A raster row holds the dots in window order for normalRotation and
        // reversed for invertedRotation.
        const bool inverted = d_rotation == invertedRotation;
        size_t first;
        const unsigned char* row = flatSegment(x, y, count, &first);
        if (reversed == inverted) {
            applyBits(out, 0, row, first, count, equalsPixelOp);
            return;
        }
        unsigned char ordered[sd_chunkBits / 8];
        applyBits(ordered, 0, row, first, count, equalsPixelOp);
        reverseSegment(out, ordered, count);
        return;
    }
    // Quarter rotations: the window row is a raster column.
    uint32_t bx, by;
    if (!mapPoint(x, y, &bx, &by)) return;
    std::memset(out, 0, (count + 7) / 8);
    const ptrdiff_t lineStep = ptrdiff_t(d_bufferWidthBytes) * (d_interleaved ? 2 : 1);
    const ptrdiff_t step = d_rotation == clockwise90Rotation ? lineStep : -lineStep;
    const unsigned char* dot = dotRow(by) + bx / 8;
    const unsigned shift = 7 - bx % 8;
    for (uint32_t b = 0; b < count; ++b, dot += step) {
        if ((*dot >> shift) & 1) {
            const uint32_t at = reversed ? count - 1 - b : b;
            out[at / 8] |= static_cast<unsigned char>(0x80u >> (at % 8));
        }
    }
}

bool RasterWindow::mergeRows(uint32_t x, uint32_t y, const RasterWindow& source,
                             PixelSettingOperator op) {
    const uint32_t width = source.d_width;
    const uint32_t height = source.d_height;
    if (width > source.logicalWidth() || height > source.logicalHeight() ||
        uint64_t(x) + width > logicalWidth() || uint64_t(y) + height > logicalHeight()) {
        return false;
    }
    if (source.d_buffer < planeEnd() && d_buffer < source.planeEnd()) return false;
    // writeSegment takes the dots of invertedRotation in raster order.
    const bool reversed = d_rotation == invertedRotation;
    if (source.d_rotation == d_rotation &&
        (d_rotation == normalRotation || d_rotation == invertedRotation)) {
        // Both rows run the same way through their planes: plane to plane.
        for (uint32_t j = 0; j < height; ++j) {
            size_t from, to;
            const unsigned char* in = source.flatSegment(0, j, width, &from);
            unsigned char* out = flatSegment(x, y + j, width, &to);
            applyBits(out, to, in, from, width, op);
        }
        return true;
    }
    unsigned char segment[sd_chunkBits / 8];
    for (uint32_t j = 0; j < height; ++j) {
        for (uint32_t first = 0; first < width; first += sd_chunkBits) {
            const uint32_t count = std::min(sd_chunkBits, width - first);
            source.readSegment(first, j, segment, count, reversed);
            writeSegment(x + first, y + j, segment, count, op);
        }
    }
    return true;
}

void RasterWindow::merge(uint32_t x, uint32_t y, AutoRefCounted<const IRasterWindow> merge,
                         PixelSettingOperator op) {
    if (!merge) return;
    const RasterWindow* own = dynamic_cast<const RasterWindow*>(merge.operator->());
    if (own != 0 && mergeRows(x, y, *own, op)) return;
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
