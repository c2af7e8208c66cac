// The wall-mount filter: prints each document upside down. Every raster is
// replaced by a copy turned by 180 degrees, and a document's rasters, feeds
// and other actions are held in reverse order, its cut and closing page
// actions after them. A begin document that finds a cut since the last
// release releases the held document; the cut is remembered across calls,
// so the release does not depend on how the input was split into calls.
// Speed, top search and print head actions are held apart and go out at the
// next page action, ahead of the document. Actions that must not wait pass
// at once. Held actions and the cut stay across calls, configuration and
// initialize; they go with the filter when the core drops it.
#ifndef VESKORA_RETTISK_WALLMOUNTDRAVIKFILTER_H
#define VESKORA_RETTISK_WALLMOUNTDRAVIKFILTER_H

#include "DravikFilterBase.h"

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/dravik/IGenericRaster.h>

namespace com {
namespace veskora {
namespace rettisk {

class WallMountDravikFilter : public dravikfilter::DravikFilterBase {
public:
    WallMountDravikFilter();

    // A new vector holding what this call releases; the input itself when
    // the filter is closed.
    AutoRefCounted<dravik::IDravikVector> filter(
        AutoRefCounted<dravik::IDravikVector> draviks) override;

protected:
    ~WallMountDravikFilter() override;

private:
    // A copy of the raster turned by 180 degrees, with its protect flags.
    AutoRefCounted<dravik::IGenericRaster> turnedCopy(AutoRefCounted<dravik::IGenericRaster> raster);
    // Moves every action of from, first to last, to the end of to.
    static void moveAll(AutoRefCounted<dravik::IDravikVector> from,
                        AutoRefCounted<dravik::IDravikVector> to);

    AutoRefCounted<dravik::IDravikVector> modifiedDraviks;
    AutoRefCounted<dravik::IDravikVector> headerDraviks;
    bool d_endOfPage;
};

}  // namespace rettisk
}  // namespace veskora
}  // namespace com

#endif
