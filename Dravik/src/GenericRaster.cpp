/*
 * Allocates zeroed planes of one bit per dot for a page and hands out windows onto them. The plane
 * arrangement and the reserved bytes around each scan line come from setHints, which must run
 * before initialize because the buffers are sized from them. initialize makes one interleaved
 * buffer or separate ones, and selectPlane later maps a colour plane key to the buffer that holds
 * it. Windows, canvases and setScanLineHintBytes rely on that mapping, while the raw data getters
 * return a buffer directly and throw when the raster does not have it.
 */
#include "GenericRaster.h"

#include "RasterWindow.h"

#include <cstring>
#include <new>

namespace com {
namespace veskora {
namespace dravik {

namespace {

// A short run of bytes written again and again: from 4 to 16 bytes as two
// overlapping words loaded once, so that each write is two stores and writes
// exactly the run's bytes; other lengths through memcpy.
class RepeatedBytes {
public:
    // Lengths from 4 to 16 are copied into the two words here. For other lengths writeTo reads
    // through d_bytes, so the caller's bytes must stay alive until the last write.
    RepeatedBytes(const unsigned char* bytes, size_t length)
        : d_bytes(bytes), d_length(length), d_first(0), d_last(0) {
        if (d_length >= 8 && d_length <= 16) {
            // With 12 bytes, d_first takes bytes 0 to 7 and d_last takes bytes 4 to 11. Both hold
            // the same values for bytes 4 to 7, so the order of the two stores does not matter.
            std::memcpy(&d_first, bytes, 8);
            std::memcpy(&d_last, bytes + d_length - 8, 8);
        } else if (d_length >= 4 && d_length < 8) {
            // With 6 bytes, the two words take bytes 0 to 3 and 2 to 5.
            std::memcpy(&d_first, bytes, 4);
            std::memcpy(&d_last, bytes + d_length - 4, 4);
        }
    }

    void writeTo(unsigned char* out) const {
        if (d_length >= 8 && d_length <= 16) {
            std::memcpy(out, &d_first, 8);
            std::memcpy(out + d_length - 8, &d_last, 8);
        } else if (d_length >= 4 && d_length < 8) {
            std::memcpy(out, &d_first, 4);
            std::memcpy(out + d_length - 4, &d_last, 4);
        } else if (d_length != 0) {
            // Length zero does not get here: the pointer may then be null, which memcpy must not
            // be given even for zero bytes.
            std::memcpy(out, d_bytes, d_length);
        }
    }

private:
    const unsigned char* d_bytes;
    size_t d_length;
    uint64_t d_first;
    uint64_t d_last;
};

}  // namespace

using tolvane::IBinaryDataBuffer;

const tolvane::ITolvaneFactory* GenericRaster::sd_tolvaneFactory = getTolvaneFactory();

GenericRaster::GenericRaster()
    : d_initialized(false),
      d_width(0),
      d_height(0),
      d_resolution(0),
      d_doNotMerge(false),
      d_doNotCompress(false),
      d_contentType(general),
      d_colorPlaneHint(interleavedHint),
      d_bytesBeforeScanLine(0),
      d_bytesAfterScanLine(0) {}

IDravik::Type GenericRaster::getType() const { return rasterActionType; }

bool GenericRaster::doNotBuffer() const { return false; }

// Rounds up to whole bytes without adding to the width first, which could overflow: 17 dots give 2
// + 1 = 3 bytes, 16 dots give 2.
uint32_t GenericRaster::dotBytesPerLine() const { return d_width / 8 + (d_width % 8 != 0); }

uint32_t GenericRaster::bytesPerLine() const {
    return d_bytesBeforeScanLine + dotBytesPerLine() + d_bytesAfterScanLine;
}

AutoRefCounted<IBinaryDataBuffer> GenericRaster::createPlane(uint64_t length) {
    // A plane must be addressable with the buffers' 32-bit lengths; a layout
    // that is larger cannot be allocated rather than being cut short.
    if (length > UINT32_MAX) throw std::bad_alloc();
    AutoRefCounted<IBinaryDataBuffer> buffer = sd_tolvaneFactory->createBinaryDataBuffer();
    unsigned char* bytes = buffer->initialize(static_cast<uint32_t>(length));
    std::memset(bytes, 0, static_cast<size_t>(length));
    return buffer;
}

// The width is stored before the planes are made because dotBytesPerLine reads it. d_initialized
// is set last, so a call that throws on a new raster leaves it uninitialised: selectPlane still
// refuses it, and a later call may try again.
void GenericRaster::initialize(uint32_t width, uint32_t height, uint32_t resolution,
                               uint32_t colorPlanes, bool doNotMerge, bool doNotCompress,
                               ContentType content) {
    if (d_initialized) throw alreadyInitializedException;
    if (width == 0 || height == 0) throw zeroSizeException;
    if (resolution == 0) throw zeroResolutionException;
    d_width = width;
    d_height = height;
    d_resolution = resolution;
    d_doNotMerge = doNotMerge;
    d_doNotCompress = doNotCompress;
    d_contentType = content;
    // Drops planes that an earlier failed call may have left, since the check at the end and
    // getColorPlanes go by which buffers exist.
    d_interleavedColorPlane = AutoRefCounted<IBinaryDataBuffer>();
    d_blackColorPlane = AutoRefCounted<IBinaryDataBuffer>();
    d_alternateColorPlane = AutoRefCounted<IBinaryDataBuffer>();

    // Widening before adding keeps the sum from wrapping at 32 bits. With hints of 2 and 1 bytes
    // and a width of 17, a line takes 2 + 3 + 1 = 6 bytes; 10 lines take 60, and an interleaved
    // buffer takes 120.
    const uint64_t lineBytes =
        uint64_t(d_bytesBeforeScanLine) + dotBytesPerLine() + d_bytesAfterScanLine;
    const uint64_t planeBytes = lineBytes * height;
    const uint32_t both = IRasterWindow::blackColorPlaneKey | IRasterWindow::alternateColorPlaneKey;
    uint32_t used = 0;
    if ((colorPlanes & both) == both) {
        // A hint other than the two tested here makes no buffer, so the call ends in
        // colorPlaneNotExistException.
        if (d_colorPlaneHint == interleavedHint) {
            d_interleavedColorPlane = createPlane(2 * planeBytes);
        } else if (d_colorPlaneHint == blockHint) {
            d_blackColorPlane = createPlane(planeBytes);
            d_alternateColorPlane = createPlane(planeBytes);
        }
        used = both;
    } else if (colorPlanes & IRasterWindow::blackColorPlaneKey) {
        d_blackColorPlane = createPlane(planeBytes);
        used = IRasterWindow::blackColorPlaneKey;
    } else if (colorPlanes & IRasterWindow::alternateColorPlaneKey) {
        d_alternateColorPlane = createPlane(planeBytes);
        used = IRasterWindow::alternateColorPlaneKey;
    }
    // Bits outside the two known keys are refused here, after the known ones were served. A value
    // of 0 passes this test and fails the next.
    if (colorPlanes & ~used) throw invalidColorPlaneException;
    if (!d_interleavedColorPlane && !d_blackColorPlane && !d_alternateColorPlane) {
        throw colorPlaneNotExistException;
    }
    d_initialized = true;
}

uint32_t GenericRaster::getWidth() const { return d_width; }

uint32_t GenericRaster::getHeight() const { return d_height; }

uint32_t GenericRaster::getResolution() const { return d_resolution; }

uint32_t GenericRaster::getColorPlanes() const {
    if (!!d_interleavedColorPlane) {
        return IRasterWindow::blackColorPlaneKey | IRasterWindow::alternateColorPlaneKey;
    }
    uint32_t planes = 0;
    if (!!d_blackColorPlane) planes |= IRasterWindow::blackColorPlaneKey;
    if (!!d_alternateColorPlane) planes |= IRasterWindow::alternateColorPlaneKey;
    return planes;
}

bool GenericRaster::getProtectFromMerge() const { return d_doNotMerge; }

bool GenericRaster::getProtectFromCompress() const { return d_doNotCompress; }

IGenericRaster::ContentType GenericRaster::getContentType() const { return d_contentType; }

AutoRefCounted<IBinaryDataBuffer> GenericRaster::selectPlane(
    IRasterWindow::ColorPlaneKey colorPlane, bool* interleaved) const {
    if (!d_initialized) throw colorPlaneNotExistException;
    *interleaved = false;
    if (colorPlane == IRasterWindow::blackColorPlaneKey && !!d_blackColorPlane) {
        return d_blackColorPlane;
    }
    if (colorPlane == IRasterWindow::alternateColorPlaneKey && !!d_alternateColorPlane) {
        return d_alternateColorPlane;
    }
    if ((colorPlane == IRasterWindow::blackColorPlaneKey ||
         colorPlane == IRasterWindow::alternateColorPlaneKey) &&
        !!d_interleavedColorPlane) {
        *interleaved = true;
        return d_interleavedColorPlane;
    }
    throw colorPlaneNotExistException;
}

RasterWindow* GenericRaster::placeWindow(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                         IRasterWindow::Rotation rotation,
                                         IRasterWindow::ColorPlaneKey colorPlane) const {
    // Any key but the black one picks the alternate slot, yet an unknown key fails the test below
    // and makes selectPlane throw before the slot is written.
    AutoRefCounted<RasterWindow>& remembered =
        colorPlane == IRasterWindow::blackColorPlaneKey ? d_blackWindow : d_alternateWindow;
    // A remembered window exists only once its plane does.
    if ((colorPlane == IRasterWindow::blackColorPlaneKey ||
         colorPlane == IRasterWindow::alternateColorPlaneKey) &&
        !!remembered && remembered->heldOnce()) {
        // Only size, rotation and position are passed, since the remembered window was built for
        // this plane and line layout. The size comes before the position, the reverse of this
        // method's own parameters.
        remembered->place(width, height, rotation, x, y);
        return remembered.get();
    }
    bool interleaved;
    AutoRefCounted<IBinaryDataBuffer> plane = selectPlane(colorPlane, &interleaved);
    uint32_t length;
    unsigned char* bytes = plane->getBuffer(&length);
    // The new window takes over the slot; a former one that is still held elsewhere lives on with
    // its holder.
    remembered = AutoRefCounted<RasterWindow>(new RasterWindow(
        static_pointer_cast<IRefCounted>(plane), colorPlane, interleaved, width, height, rotation,
        bytes, d_bytesBeforeScanLine, d_bytesAfterScanLine, d_width, d_height, x, y));
    return remembered.get();
}

AutoRefCounted<const IRasterWindow> GenericRaster::getWindow(
    uint32_t x, uint32_t y, uint32_t width, uint32_t height, IRasterWindow::Rotation rotation,
    IRasterWindow::ColorPlaneKey colorPlane) const {
    return AutoRefCounted<const IRasterWindow>(
        placeWindow(x, y, width, height, rotation, colorPlane));
}

AutoRefCounted<IRasterWindow> GenericRaster::getCanvas(uint32_t x, uint32_t y, uint32_t width,
                                                       uint32_t height,
                                                       IRasterWindow::Rotation rotation,
                                                       IRasterWindow::ColorPlaneKey colorPlane) {
    return AutoRefCounted<IRasterWindow>(placeWindow(x, y, width, height, rotation, colorPlane));
}

void GenericRaster::setHints(ColorPlaneHint colorPlaneHint, uint32_t bytesBeforeScanLine,
                             uint32_t bytesAfterScanLine) {
    // Changing the hints now would move the line offsets away from the layout that the buffers
    // were sized for.
    if (d_initialized) return;
    d_colorPlaneHint = colorPlaneHint;
    d_bytesBeforeScanLine = bytesBeforeScanLine;
    d_bytesAfterScanLine = bytesAfterScanLine;
}

void GenericRaster::setScanLineHintBytes(const unsigned char* before, uint32_t beforeLength,
                                         const unsigned char* after, uint32_t afterLength,
                                         IRasterWindow::ColorPlaneKey colorPlane) {
    // A missing area of non-zero length cannot match the hint either.
    if (beforeLength != d_bytesBeforeScanLine || afterLength != d_bytesAfterScanLine ||
        (before == 0 && beforeLength != 0) || (after == 0 && afterLength != 0)) {
        throw doesNotMatchHintException;
    }
    bool interleaved;
    AutoRefCounted<IBinaryDataBuffer> plane = selectPlane(colorPlane, &interleaved);
    uint32_t length;
    unsigned char* bytes = plane->getBuffer(&length);
    const size_t lineBytes = bytesPerLine();
    // The trailing area starts behind the leading area and the dots, so at 2 + 3 = 5 in a line of
    // 2 + 3 + 1 bytes.
    const size_t afterOffset = size_t(d_bytesBeforeScanLine) + dotBytesPerLine();
    size_t line = 0;
    size_t step = 1;
    if (interleaved) {
        // Interleaved lines take turns, black first. A height of 10 gives 20 lines: the black
        // plane has 0, 2 and so on to 18, the alternate plane 1, 3 and so on to 19.
        line = colorPlane == IRasterWindow::alternateColorPlaneKey ? 1 : 0;
        step = 2;
    }
    const size_t lines = size_t(d_height) * (interleaved ? 2 : 1);
    const RepeatedBytes head(before, beforeLength);
    const RepeatedBytes tail(after, afterLength);
    for (; line < lines; line += step) {
        unsigned char* start = bytes + line * lineBytes;
        head.writeTo(start);
        tail.writeTo(start + afterOffset);
    }
}

AutoRefCounted<const IBinaryDataBuffer> GenericRaster::readOnly(
    const AutoRefCounted<IBinaryDataBuffer>& buffer) {
    // A null buffer means that the raster has another arrangement or no planes yet, as when
    // interleaved data is requested while the planes are separate.
    if (!buffer) throw doesNotMatchHintException;
    return const_pointer_cast<const IBinaryDataBuffer>(buffer);
}

AutoRefCounted<const IBinaryDataBuffer> GenericRaster::getInterleavedRasterData() {
    return readOnly(d_interleavedColorPlane);
}

AutoRefCounted<const IBinaryDataBuffer> GenericRaster::getBlackRasterData() {
    return readOnly(d_blackColorPlane);
}

AutoRefCounted<const IBinaryDataBuffer> GenericRaster::getAlternateRasterData() {
    return readOnly(d_alternateColorPlane);
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
