// The crop filter: removes "Dulvor/Top Length" millimetres (8 dots each) from
// the top and "Dulvor/Bottom Length" from the bottom of every page, counting
// the scan lines of rasters and the dots of dot feeds alike. The top is cut
// as the page comes in; the page is held until a page boundary releases it
// (an end page after a begin page, or a document start after a cut with no
// begun page open), and its bottom is cut then. Actions that must not wait
// pass at once. Held actions stay across calls and across initialize; they
// go with the filter when the core drops it.
#ifndef VESKORA_DULVOR_CROPDRAVIKFILTER_H
#define VESKORA_DULVOR_CROPDRAVIKFILTER_H

#include "DravikFilterBase.h"

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/dravik/IGenericMechAction.h>
#include <veskora/dravik/IGenericRaster.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dulvor {

class CropDravikFilter : public dravikfilter::DravikFilterBase {
public:
    CropDravikFilter();

    // A new vector holding what this call releases; the input itself when
    // the filter is closed.
    AutoRefCounted<dravik::IDravikVector> filter(
        AutoRefCounted<dravik::IDravikVector> draviks) override;

    // Millimetres to dots: 8 per millimetre, truncated toward zero; a
    // negative or unreadable length gives 0, a huge one the largest count.
    static uint32_t lengthToDots(float millimetres);

protected:
    ~CropDravikFilter() override;
    void initializeSettings() override;

private:
    void processRasterAction(AutoRefCounted<dravik::IGenericRaster> raster);
    void processMechAction(AutoRefCounted<dravik::IGenericMechAction> action,
                           AutoRefCounted<dravik::IDravikVector> output);
    void cropFromVectorBottom(AutoRefCounted<dravik::IDravikVector> page,
                              AutoRefCounted<dravik::IDravikVector> output);
    AutoRefCounted<dravik::IGenericRaster> cropRasterActionFromTop(
        AutoRefCounted<dravik::IGenericRaster> raster, uint32_t lines);
    AutoRefCounted<dravik::IGenericRaster> cropRasterActionFromBottom(
        AutoRefCounted<dravik::IGenericRaster> raster, uint32_t lines);
    // A copy of the raster without its first `skip` lines and its last ones,
    // height lines high.
    AutoRefCounted<dravik::IGenericRaster> cropRaster(AutoRefCounted<dravik::IGenericRaster> raster,
                                                      uint32_t skip, uint32_t height);

    bool d_beginPage;
    bool d_paperCutter;
    AutoRefCounted<dravik::IDravikVector> modifiedDraviks;
    uint32_t d_topCropLength;
    uint32_t d_bottomCropLength;
    uint32_t topCropCounter;
};

}  // namespace dulvor
}  // namespace veskora
}  // namespace com

#endif
