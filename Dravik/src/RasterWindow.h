// A rotated, clipped window on one colour plane of a raster. setPixel is the
// one definition of a dot: the point map of the rotation, the offset, the
// interleaving and the bit order. The block operations draw the same dots
// through row-wise fast paths, and so does a merge from another window of
// this library. A rotation outside the four known ones gives
// a window with no valid point, which draws nothing.
#ifndef VESKORA_DRAVIK_RASTERWINDOW_H
#define VESKORA_DRAVIK_RASTERWINDOW_H

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/dravik/IRasterWindow.h>

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class RasterWindow final : public CountedObject<IRasterWindow> {
public:
    // Throws windowNotInBufferException when width or height is 0 or the
    // rectangle at the offset does not fit the buffer's width and height.
    RasterWindow(AutoRefCounted<IRefCounted> parent, ColorPlaneKey colorPlane, bool interleaved,
                 uint32_t width, uint32_t height, Rotation rotation, unsigned char* buffer,
                 uint32_t bytesBeforeScanLine, uint32_t bytesAfterScanLine, uint32_t bufferWidth,
                 uint32_t bufferHeight, uint32_t bufferXOffset, uint32_t bufferYOffset);

    RasterWindow(const RasterWindow&) = delete;
    RasterWindow& operator=(const RasterWindow&) = delete;

    // Born with one reference, deleted by the release that reaches 0.
    // Whether exactly one reference exists: its holder is the only one that
    // can see the window.
    bool heldOnce() const;
    // Turns the window into the one the constructor makes with this size,
    // rotation and offset on the same plane and layout; throws
    // windowNotInBufferException as the constructor does and then leaves
    // the window as it was.
    void place(uint32_t width, uint32_t height, Rotation rotation, uint32_t bufferXOffset,
               uint32_t bufferYOffset);

    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    Rotation getRotation() const override;
    ColorPlaneKey getColorPlane() const override;
    bool getPixel(uint32_t x, uint32_t y) const override;
    void setPixel(uint32_t x, uint32_t y, bool pixel, PixelSettingOperator op) override;
    void setPixelLine(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                      PixelSettingOperator op) override;
    void setPixelBlock(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                       uint32_t height, BlockDataFormat format, uint32_t xMag, uint32_t yMag,
                       PixelSettingOperator op) override;
    void merge(uint32_t x, uint32_t y, AutoRefCounted<const IRasterWindow> merge,
               PixelSettingOperator op) override;
    void drawBox(uint32_t x, uint32_t y, uint32_t width, uint32_t height, BoxFill fill) override;

private:
    ~RasterWindow();

    // Whether a window of this size at this offset fits the buffer.
    bool fits(uint32_t width, uint32_t height, uint32_t bufferXOffset,
              uint32_t bufferYOffset) const;
    // Width and height in the window's own (rotated) coordinates.
    uint32_t logicalWidth() const;
    uint32_t logicalHeight() const;
    // Window point to raster point, offset included; false when outside.
    bool mapPoint(uint64_t x, uint64_t y, uint32_t* bx, uint32_t* by) const;
    // The first dot byte of raster line by of this plane.
    unsigned char* dotRow(uint32_t by) const;
    // One past the last byte of the plane's buffer.
    const unsigned char* planeEnd() const;
    // Draws a horizLong bitmap whose magnified rows, clipped to columns, fit a
    // word, with normal or inverted rotation: one word per source row, made
    // once and applied to its yMag rows, clipped to the window rows [y, rowEnd).
    // Draws nothing and answers false when a row's 8 bytes would pass the
    // plane's end.
    bool setWordRows(uint32_t x, uint32_t y, const unsigned char* in, size_t rowBytes,
                     uint32_t columns, uint32_t rowEnd, uint32_t xMag, uint32_t yMag,
                     PixelSettingOperator op);
    // Draws a vertTall or vertLong bitmap with xMag 1 whose clipped columns
    // fit one chunk: eight source rows are built at a time from whole column
    // bytes, each applied to its yMag window rows in [y, rowEnd).
    void setColumnRows(uint32_t x, uint32_t y, const unsigned char* in, uint32_t width,
                       uint32_t height, uint32_t columns, uint32_t rowEnd, BlockDataFormat format,
                       uint32_t yMag, PixelSettingOperator op);
    // For the two flat rotations: the raster row that holds count dots of
    // window row y from column x on, and in *firstBit the first of them in
    // raster order.
    unsigned char* flatSegment(uint32_t x, uint32_t y, uint32_t count, size_t* firstBit) const;
    // Applies op to count dots of window row y from column x on; bits are in
    // raster order (reversed for invertedRotation).
    void writeSegment(uint32_t x, uint32_t y, const unsigned char* bits, uint32_t count,
                      PixelSettingOperator op);
    // Reads count dots of window row y from column x on into out, in window
    // order or reversed; the dots must lie inside the window.
    void readSegment(uint32_t x, uint32_t y, unsigned char* out, uint32_t count,
                     bool reversed) const;
    // The merge of source at (x, y) a row segment at a time: the same dots
    // as the per-dot definition when every point of it lies inside both
    // windows and the two planes do not share memory (then the order of the
    // dots does not matter). Changes nothing and answers false otherwise.
    bool mergeRows(uint32_t x, uint32_t y, const RasterWindow& source, PixelSettingOperator op);
    // Applies op with one value to the raster rectangle [bx0, bx1) x [by0, by1).
    void fillRasterRect(uint32_t bx0, uint32_t by0, uint32_t bx1, uint32_t by1, bool value,
                        PixelSettingOperator op);

    AutoRefCounted<IRefCounted> d_parent;
    ColorPlaneKey d_colorPlane;
    bool d_interleaved;
    uint32_t d_width;
    uint32_t d_height;
    Rotation d_rotation;
    unsigned char* d_buffer;
    uint32_t d_bytesBeforeScanLine;
    uint32_t d_bytesAfterScanLine;
    uint32_t d_bufferWidth;
    uint32_t d_bufferHeight;
    uint32_t d_bufferWidthBytes;
    uint32_t d_bufferXOffset;
    uint32_t d_bufferYOffset;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
