// Helpers shared by the raster tests: rasters from the factory and direct
// reads of their plane bytes.
#ifndef VESKORA_DRAVIK_TESTS_RASTERTESTUTIL_H
#define VESKORA_DRAVIK_TESTS_RASTERTESTUTIL_H

#include <veskora/dravik/IDravikFactory.h>
#include <veskora/tolvane/IBinaryDataBuffer.h>

#include <cstdint>
#include <vector>

namespace rastertest {

using namespace com::veskora;
using namespace com::veskora::dravik;

// Sets the hints before initialize because the layout is fixed there and later hints have no
// effect on it. The resolution only has to be nonzero for these tests.
inline AutoRefCounted<IGenericRaster> makeRaster(uint32_t width, uint32_t height,
                                                 uint32_t planes,
                                                 IGenericRaster::ColorPlaneHint hint,
                                                 uint32_t before, uint32_t after) {
    AutoRefCounted<IGenericRaster> raster = getDravikFactory()->createGenericRaster();
    raster->setHints(hint, before, after);
    raster->initialize(width, height, 203, planes, false, false, IGenericRaster::general);
    return raster;
}

// Returns a copy, so later drawing does not change the result. Taking the reference by value keeps
// the buffer alive until the copy is made.
inline std::vector<unsigned char> bytesOf(AutoRefCounted<const tolvane::IBinaryDataBuffer> b) {
    uint32_t length = 0;
    const unsigned char* bytes = b->getLockedBuffer(&length);
    return std::vector<unsigned char>(bytes, bytes + length);
}

// Every plane buffer of a raster, concatenated.
inline std::vector<unsigned char> allBytes(const AutoRefCounted<IGenericRaster>& raster) {
    // Asks for the interleaved buffer first and takes the exception to mean separate buffers.
    // Nothing has been appended at that point, so the result never mixes both layouts. Hint areas
    // are included, which lets a comparison catch writes outside the dots.
    std::vector<unsigned char> out;
    const uint32_t planes = raster->getColorPlanes();
    std::vector<unsigned char> part;
    try {
        part = bytesOf(raster->getInterleavedRasterData());
        out.insert(out.end(), part.begin(), part.end());
    } catch (IGenericRaster::GenericRasterException) {
        // The plane count is used as a mask: 1 is black, 2 is alternate, and 3 appends black
        // first.
        if (planes & 1) {
            part = bytesOf(raster->getBlackRasterData());
            out.insert(out.end(), part.begin(), part.end());
        }
        if (planes & 2) {
            part = bytesOf(raster->getAlternateRasterData());
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    return out;
}

}  // namespace rastertest

#endif
