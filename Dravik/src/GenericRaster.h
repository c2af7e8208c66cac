// A page raster over one or two plane buffers of the core library. A new
// raster is not initialised and has the hints (interleavedHint, 0, 0).
// Windows and reserved bytes are reachable only once initialize has
// succeeded, so a window's layout is always the layout its buffer was made
// for. setHints on an initialised raster has no effect.
#ifndef VESKORA_DRAVIK_GENERICRASTER_H
#define VESKORA_DRAVIK_GENERICRASTER_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/tolvane/IBinaryDataBuffer.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include "RasterWindow.h"

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class GenericRaster : public CountedObject<IGenericRaster> {
public:
    GenericRaster();

    Type getType() const override;
    bool doNotBuffer() const override;
    void initialize(uint32_t width, uint32_t height, uint32_t resolution, uint32_t colorPlanes,
                    bool doNotMerge, bool doNotCompress, ContentType content) override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    uint32_t getResolution() const override;
    uint32_t getColorPlanes() const override;
    bool getProtectFromMerge() const override;
    bool getProtectFromCompress() const override;
    ContentType getContentType() const override;
    AutoRefCounted<const IRasterWindow> getWindow(uint32_t x, uint32_t y, uint32_t width,
                                                  uint32_t height, IRasterWindow::Rotation rotation,
                                                  IRasterWindow::ColorPlaneKey colorPlane) const override;
    AutoRefCounted<IRasterWindow> getCanvas(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                            IRasterWindow::Rotation rotation,
                                            IRasterWindow::ColorPlaneKey colorPlane) override;
    void setHints(ColorPlaneHint colorPlaneHint, uint32_t bytesBeforeScanLine,
                  uint32_t bytesAfterScanLine) override;
    void setScanLineHintBytes(const unsigned char* before, uint32_t beforeLength,
                              const unsigned char* after, uint32_t afterLength,
                              IRasterWindow::ColorPlaneKey colorPlane) override;
    AutoRefCounted<const tolvane::IBinaryDataBuffer> getInterleavedRasterData() override;
    AutoRefCounted<const tolvane::IBinaryDataBuffer> getBlackRasterData() override;
    AutoRefCounted<const tolvane::IBinaryDataBuffer> getAlternateRasterData() override;

    // The core factory, bound when the library is loaded.
    static const tolvane::ITolvaneFactory* sd_tolvaneFactory;

private:
    // The buffer that holds a plane, and whether it is the interleaved one;
    // throws colorPlaneNotExistException when the raster has no such plane.
    AutoRefCounted<tolvane::IBinaryDataBuffer> selectPlane(IRasterWindow::ColorPlaneKey colorPlane,
                                                           bool* interleaved) const;
    // The plane's remembered window placed at the rectangle when no one else
    // holds it, else a new one that is remembered; with one added reference
    // for the caller.
    RasterWindow* placeWindow(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                              IRasterWindow::Rotation rotation,
                              IRasterWindow::ColorPlaneKey colorPlane) const;
    // Dot bytes per scan line and bytes per scan line.
    uint32_t dotBytesPerLine() const;
    uint32_t bytesPerLine() const;
    // A zeroed buffer of length bytes from the core factory.
    static AutoRefCounted<tolvane::IBinaryDataBuffer> createPlane(uint64_t length);
    static AutoRefCounted<const tolvane::IBinaryDataBuffer> readOnly(
        const AutoRefCounted<tolvane::IBinaryDataBuffer>& buffer);

    bool d_initialized;
    uint32_t d_width;
    uint32_t d_height;
    uint32_t d_resolution;
    bool d_doNotMerge;
    bool d_doNotCompress;
    ContentType d_contentType;
    AutoRefCounted<tolvane::IBinaryDataBuffer> d_interleavedColorPlane;
    AutoRefCounted<tolvane::IBinaryDataBuffer> d_blackColorPlane;
    AutoRefCounted<tolvane::IBinaryDataBuffer> d_alternateColorPlane;
    // The last window handed out per plane. One that no one else holds any
    // more is placed anew for the next request of its plane instead of
    // making another: nothing outside the raster can tell the two apart.
    mutable AutoRefCounted<RasterWindow> d_blackWindow;
    mutable AutoRefCounted<RasterWindow> d_alternateWindow;
    ColorPlaneHint d_colorPlaneHint;
    uint32_t d_bytesBeforeScanLine;
    uint32_t d_bytesAfterScanLine;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
