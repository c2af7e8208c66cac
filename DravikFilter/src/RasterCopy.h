// Copies between rasters for the filters that make new rasters from the
// page's ones: a band of scan lines (crop) and a turn by 180 degrees (wall
// mount), every colour plane that the target has. A source plane whose
// buffer has the layout of the given reserved byte counts (the layout every
// raster of a job follows) is read row by row in place and written a row at
// a time, the turn reversing each row a word at a time; any other source is
// copied dot by dot through windows. Window exceptions pass to the caller.
#ifndef VESKORA_DRAVIKFILTER_RASTERCOPY_H
#define VESKORA_DRAVIKFILTER_RASTERCOPY_H

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IGenericRaster.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravikfilter {

class RasterCopy {
public:
    // Source rows [firstRow, firstRow + target height) into target rows 0 on;
    // the target is as wide as the source.
    static void copyRows(AutoRefCounted<dravik::IGenericRaster> source,
                         AutoRefCounted<dravik::IGenericRaster> target, uint32_t firstRow,
                         uint32_t bytesBeforeScanLine, uint32_t bytesAfterScanLine);

    // The source dot (x, y) to the target dot (w - 1 - x, h - 1 - y); both
    // rasters are w x h.
    static void turn(AutoRefCounted<dravik::IGenericRaster> source,
                     AutoRefCounted<dravik::IGenericRaster> target, uint32_t bytesBeforeScanLine,
                     uint32_t bytesAfterScanLine);

    // The first width bits of row in reverse order into out, which holds
    // ceil(width / 64) x 8 bytes and does not overlap row; a width that is a
    // multiple of 8 writes exactly width / 8 bytes.
    static void reverseRow(const unsigned char* row, uint32_t width, unsigned char* out);
};

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com

#endif
