// A page raster: one bit per dot (a set bit prints, most significant bit
// leftmost) in one or two colour planes. Every scan line of L bytes holds
// bytesBeforeScanLine reserved bytes, ceil(width / 8) dot bytes and
// bytesAfterScanLine reserved bytes. A block plane is height such lines; the
// interleaved buffer holds 2 x height lines, black line y at 2y and alternate
// line y at 2y + 1. Hints are set before initialize, which may succeed once.
// Plane memory is a core byte buffer, handed out by reference, never copied.
#ifndef VESKORA_DRAVIK_IGENERICRASTER_H
#define VESKORA_DRAVIK_IGENERICRASTER_H

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravik.h>
#include <veskora/dravik/IRasterWindow.h>
#include <veskora/tolvane/IBinaryDataBuffer.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IGenericRaster : public IDravik {
public:
    enum GenericRasterException {
        invalidColorPlaneException = 0,
        zeroSizeException = 1,
        zeroResolutionException = 2,
        colorPlaneNotExistException = 3,
        windowNotOwnedException = 4,
        alreadyInitializedException = 5,
        rasterBufferRequirementsAlreadySetException = 6,
        doesNotMatchHintException = 7
    };

    enum ContentType {
        general = 0,
        couponData = 1,
        logoData = 2
    };

    enum ColorPlaneHint {
        interleavedHint = 0,
        blockHint = 1
    };

    // colorPlanes is a bit set of IRasterWindow::ColorPlaneKey values.
    virtual void initialize(uint32_t width, uint32_t height, uint32_t resolution,
                            uint32_t colorPlanes, bool doNotMerge, bool doNotCompress,
                            ContentType content) = 0;
    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
    virtual uint32_t getResolution() const = 0;
    virtual uint32_t getColorPlanes() const = 0;
    virtual bool getProtectFromMerge() const = 0;
    virtual bool getProtectFromCompress() const = 0;
    virtual ContentType getContentType() const = 0;
    // A new window on the rectangle whose top-left dot is (x, y); throws
    // IRasterWindow::windowNotInBufferException when it does not fit.
    virtual AutoRefCounted<const IRasterWindow> getWindow(uint32_t x, uint32_t y, uint32_t width,
                                                          uint32_t height,
                                                          IRasterWindow::Rotation rotation,
                                                          IRasterWindow::ColorPlaneKey colorPlane) const = 0;
    virtual AutoRefCounted<IRasterWindow> getCanvas(uint32_t x, uint32_t y, uint32_t width,
                                                    uint32_t height,
                                                    IRasterWindow::Rotation rotation,
                                                    IRasterWindow::ColorPlaneKey colorPlane) = 0;
    virtual void setHints(ColorPlaneHint colorPlaneHint, uint32_t bytesBeforeScanLine,
                          uint32_t bytesAfterScanLine) = 0;
    // Writes the header and trailer bytes into the reserved areas of every
    // scan line of one plane; the lengths must equal the hints.
    virtual void setScanLineHintBytes(const unsigned char* before, uint32_t beforeLength,
                                      const unsigned char* after, uint32_t afterLength,
                                      IRasterWindow::ColorPlaneKey colorPlane) = 0;
    virtual AutoRefCounted<const tolvane::IBinaryDataBuffer> getInterleavedRasterData() = 0;
    virtual AutoRefCounted<const tolvane::IBinaryDataBuffer> getBlackRasterData() = 0;
    virtual AutoRefCounted<const tolvane::IBinaryDataBuffer> getAlternateRasterData() = 0;

protected:
    ~IGenericRaster() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
