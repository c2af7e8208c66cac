// A rectangle of one colour plane of a page raster, seen through one of four
// rotations, with its own coordinates from (0, 0). getWidth and getHeight are
// the size in the raster's orientation; quarter rotations swap the logical
// width and height. getPixel and setPixel throw pointNotInWindowException
// outside the window; setPixelLine, setPixelBlock and drawBox silently drop
// what falls outside; merge copies another window dot by dot and stops with
// pointNotInWindowException at the first point outside.
// Windows are made only by IGenericRaster::getWindow and getCanvas.
#ifndef VESKORA_DRAVIK_IRASTERWINDOW_H
#define VESKORA_DRAVIK_IRASTERWINDOW_H

#include <veskora/IRefCounted.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IRasterWindow : public IRefCounted {
public:
    enum RasterWindowException {
        windowNotInBufferException = 0,
        pointNotInWindowException = 1
    };

    enum ColorPlaneKey {
        blackColorPlaneKey = 1,
        alternateColorPlaneKey = 2
    };

    enum Rotation {
        normalRotation = 1,
        invertedRotation = 2,
        clockwise90Rotation = 3,
        clockwise270Rotation = 4
    };

    enum BoxFill {
        fillBox = 0,
        clearBox = 1,
        invertBox = 2
    };

    enum PixelSettingOperator {
        equalsPixelOp = 0,
        orEqualsPixelOp = 1,
        invertPixelOp = 2
    };

    // Source layouts of setPixelBlock, most significant bit first:
    // horizLong: rows of ceil(width / 8) bytes, top row first;
    // horizTall: bands of 8 columns, each band height bytes, left band first;
    // vertLong: bands of 8 rows, each band width bytes, top band first;
    // vertTall: columns of ceil(height / 8) bytes, left column first.
    enum BlockDataFormat {
        horizLong = 0,
        horizTall = 1,
        vertLong = 2,
        vertTall = 3
    };

    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
    virtual Rotation getRotation() const = 0;
    virtual ColorPlaneKey getColorPlane() const = 0;
    virtual bool getPixel(uint32_t x, uint32_t y) const = 0;
    virtual void setPixel(uint32_t x, uint32_t y, bool pixel, PixelSettingOperator op) = 0;
    // setPixelBlock(x, y, in, width, 1, horizLong, 1, 1, op).
    virtual void setPixelLine(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                              PixelSettingOperator op) = 0;
    // Draws a width x height bitmap, each dot an xMag x yMag cell, with its
    // top-left corner at (x, y); zero dots are written too.
    virtual void setPixelBlock(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                               uint32_t height, BlockDataFormat format, uint32_t xMag, uint32_t yMag,
                               PixelSettingOperator op) = 0;
    virtual void merge(uint32_t x, uint32_t y, AutoRefCounted<const IRasterWindow> merge,
                       PixelSettingOperator op) = 0;
    virtual void drawBox(uint32_t x, uint32_t y, uint32_t width, uint32_t height, BoxFill fill) = 0;

protected:
    ~IRasterWindow() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
