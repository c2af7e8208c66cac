/*
 * Trims action vectors in two passes that meet in modifiedDraviks, the list of held actions. On
 * the way in, filter() sorts the actions, and rasters and dot feeds use up topCropCounter before
 * they are held. A page boundary then hands the list to cropFromVectorBottom(), which empties it
 * from the back and uses up the bottom length before the rest goes to the output. The counter, the
 * two flags and the held list live in the object, so a page may be spread over several filter()
 * calls.
 */
#include "CropDravikFilter.h"

#include "RasterCopy.h"

#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>

#include <cmath>
#include <vector>

namespace com {
namespace veskora {
namespace dulvor {

using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericMechAction;
using dravik::IGenericRaster;
using dravik::IPageEndAction;
using dravik::IPaperFeedMotorAction;
using dravikfilter::RasterCopy;

namespace {

// The action as a dot feed, or empty.
AutoRefCounted<IPaperFeedMotorAction> dotFeed(const AutoRefCounted<IDravik>& action) {
    // The order of the tests matters: each static cast is valid only once the type or target read
    // before it has matched.
    if (!action || action->getType() != IDravik::mechActionType) {
        return AutoRefCounted<IPaperFeedMotorAction>();
    }
    AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
    if (mech->getTarget() != IGenericMechAction::paperFeedMotorTarget) {
        return AutoRefCounted<IPaperFeedMotorAction>();
    }
    AutoRefCounted<IPaperFeedMotorAction> feed = static_pointer_cast<IPaperFeedMotorAction>(mech);
    if (feed->getMotorAction() != IPaperFeedMotorAction::feedDotsMotorAction) {
        return AutoRefCounted<IPaperFeedMotorAction>();
    }
    return feed;
}

}  // namespace

CropDravikFilter::CropDravikFilter()
    : DravikFilterBase("Dulvor/Enable Filter"),
      d_beginPage(false),
      d_paperCutter(false),
      modifiedDraviks(sd_dravikFactory->createDravikVector()),
      d_topCropLength(0),
      d_bottomCropLength(0),
      topCropCounter(0) {
    // d_enabled belongs to the base class, so it is set here and not in the initializer list.
    d_enabled = false;
}

CropDravikFilter::~CropDravikFilter() {}

uint32_t CropDravikFilter::lengthToDots(float millimetres) {
    // The product is formed in double, where the largest 32-bit count is exact. For example, 2.5
    // mm gives 20 dots, and 0.2 mm gives 1.6, cut to 1.
    const double dots = std::trunc(double(millimetres) * 8.0);
    if (!(dots > 0)) return 0;  // negative, zero or not a number
    // Converting a double beyond the range of uint32_t is undefined, so large values are capped
    // before the cast.
    if (dots >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(dots);
}

void CropDravikFilter::initializeSettings() {
    float top = 0;
    float bottom = 0;
    // A length that can't be read counts as 0, which turns cropping off at that edge.
    if (!readJobSetting("Dulvor/Top Length", &top)) top = 0;
    if (!readJobSetting("Dulvor/Bottom Length", &bottom)) bottom = 0;
    d_topCropLength = lengthToDots(top);
    d_bottomCropLength = lengthToDots(bottom);
    // Loaded here as well as at page starts, so that a job whose first raster comes without a
    // begin action still loses its top.
    topCropCounter = d_topCropLength;
    d_beginPage = false;
    d_paperCutter = false;
}

AutoRefCounted<IDravikVector> CropDravikFilter::filter(AutoRefCounted<IDravikVector> draviks) {
    if (!draviks || !gateOpen()) return draviks;
    AutoRefCounted<IDravikVector> output = sd_dravikFactory->createDravikVector();
    const size_t size = draviks->getSize();
    for (size_t i = 0; i < size; ++i) {
        AutoRefCounted<IDravik> action = draviks->getAt(i);
        // Null entries keep their place among the held actions; this test must come first, since
        // the later ones call methods on the action.
        if (!action) {
            modifiedDraviks->putLast(action);
        } else if (action->doNotBuffer()) {
            // Goes straight to the output and so overtakes whatever is still held from earlier.
            output->putLast(action);
        } else if (action->getType() == IDravik::rasterActionType) {
            processRasterAction(static_pointer_cast<IGenericRaster>(action));
        } else if (action->getType() == IDravik::mechActionType) {
            processMechAction(static_pointer_cast<IGenericMechAction>(action), output);
        } else {
            modifiedDraviks->putLast(action);
        }
    }
    return output;
}

void CropDravikFilter::processRasterAction(AutoRefCounted<IGenericRaster> raster) {
    const uint32_t height = raster->getHeight();
    if (topCropCounter == 0) {
        // The top is already used up, so the raster is held as it is, without a copy.
        modifiedDraviks->putLast(static_pointer_cast<IDravik>(raster));
    } else if (topCropCounter < height) {
        // The cut ends inside this raster: with 20 dots left and 24 lines, the last 4 lines stay.
        modifiedDraviks->putLast(
            static_pointer_cast<IDravik>(cropRasterActionFromTop(raster, topCropCounter)));
        topCropCounter = 0;
    } else {
        // A raster no taller than the rest of the cut is dropped whole. Equal heights end here
        // too, so no raster of height 0 is made.
        topCropCounter -= height;
    }
}

void CropDravikFilter::processMechAction(AutoRefCounted<IGenericMechAction> action,
                                         AutoRefCounted<IDravikVector> output) {
    switch (action->getTarget()) {
        case IGenericMechAction::pageTarget: {
            // The boundary is held before any release, so an end page or document start leaves as
            // the last action of the page it closes.
            modifiedDraviks->putLast(static_pointer_cast<IDravik>(action));
            const IPageEndAction::BreakType type =
                static_pointer_cast<IPageEndAction>(action)->getBreakType();
            if (type == IPageEndAction::beginDocumentBreakType) {
                topCropCounter = d_topCropLength;
            } else if (type == IPageEndAction::beginPageBreakType) {
                topCropCounter = d_topCropLength;
                d_beginPage = true;
            }
            // While a page is open only its end page releases; a document start after a cut has
            // that effect only when none is open.
            if (d_beginPage) {
                if (type == IPageEndAction::endPageBreakType) {
                    d_beginPage = false;
                    cropFromVectorBottom(modifiedDraviks, output);
                }
            } else if (type == IPageEndAction::beginDocumentBreakType && d_paperCutter) {
                d_paperCutter = false;
                cropFromVectorBottom(modifiedDraviks, output);
            }
            return;
        }
        case IGenericMechAction::paperCutterTarget:
            // Only noted here: the cut waits with the page until a boundary comes.
            d_paperCutter = true;
            modifiedDraviks->putLast(static_pointer_cast<IDravik>(action));
            return;
        default:
            break;
    }
    AutoRefCounted<IPaperFeedMotorAction> feed = dotFeed(static_pointer_cast<IDravik>(action));
    if (!feed) {
        modifiedDraviks->putLast(static_pointer_cast<IDravik>(action));
        return;
    }
    const int32_t dots = feed->getDots();
    // A negative feed is held unchanged and doesn't touch the counter.
    if (topCropCounter == 0 || dots < 0) {
        modifiedDraviks->putLast(static_pointer_cast<IDravik>(action));
    } else if (int64_t(topCropCounter) < dots) {
        feed->setDots(dots - int32_t(topCropCounter), feed->getYResolution());
        modifiedDraviks->putLast(static_pointer_cast<IDravik>(action));
        topCropCounter = 0;
    } else {
        topCropCounter -= uint32_t(dots);
    }
}

void CropDravikFilter::cropFromVectorBottom(AutoRefCounted<IDravikVector> page,
                                            AutoRefCounted<IDravikVector> output) {
    uint32_t remaining = d_bottomCropLength;
    std::vector<AutoRefCounted<IDravik> > released;
    released.reserve(page->getSize());
    // Taking actions off the back meets the bottom of the page first and leaves the shared list
    // empty for the next page. With 24 dots to cut, a last feed of 16 disappears and the raster
    // before it loses 8 lines.
    while (page->getSize() > 0) {
        const uint32_t last = uint32_t(page->getSize() - 1);
        AutoRefCounted<IDravik> action = page->getAt(last);
        page->removeAt(last);
        // Once the length is used up, the rest of the page moves over unchanged; null entries are
        // kept at any time.
        if (remaining == 0 || !action) {
            released.push_back(action);
            continue;
        }
        if (action->getType() == IDravik::rasterActionType) {
            AutoRefCounted<IGenericRaster> raster = static_pointer_cast<IGenericRaster>(action);
            const uint32_t height = raster->getHeight();
            if (remaining < height) {
                released.push_back(
                    static_pointer_cast<IDravik>(cropRasterActionFromBottom(raster, remaining)));
                remaining = 0;
            } else {
                remaining -= height;
            }
            continue;
        }
        AutoRefCounted<IPaperFeedMotorAction> feed = dotFeed(action);
        // Cuts, page marks and other actions without length are kept, and the crop goes on above
        // them.
        if (!feed) {
            released.push_back(action);
            continue;
        }
        const int32_t dots = feed->getDots();
        if (dots < 0) {
            released.push_back(action);
        } else if (int64_t(remaining) < dots) {
            feed->setDots(dots - int32_t(remaining), feed->getYResolution());
            released.push_back(action);
            remaining = 0;
        } else {
            remaining -= uint32_t(dots);
        }
    }
    // released was filled from the bottom up, so it is read backwards to restore the page order.
    for (size_t i = released.size(); i > 0; --i) output->putLast(released[i - 1]);
}

AutoRefCounted<IGenericRaster> CropDravikFilter::cropRasterActionFromTop(
    AutoRefCounted<IGenericRaster> raster, uint32_t lines) {
    // Callers pass fewer lines than the raster has; otherwise the unsigned subtraction would wrap.
    return cropRaster(raster, lines, raster->getHeight() - lines);
}

AutoRefCounted<IGenericRaster> CropDravikFilter::cropRasterActionFromBottom(
    AutoRefCounted<IGenericRaster> raster, uint32_t lines) {
    return cropRaster(raster, 0, raster->getHeight() - lines);
}

AutoRefCounted<IGenericRaster> CropDravikFilter::cropRaster(AutoRefCounted<IGenericRaster> raster,
                                                            uint32_t skip, uint32_t height) {
    // Width and color planes follow the source, but the resolution is the filter's current one,
    // and both flags are cleared.
    AutoRefCounted<IGenericRaster> cropped =
        makeRaster(raster->getWidth(), height, resolution(), raster->getColorPlanes(), false,
                   false, IGenericRaster::general);
    RasterCopy::copyRows(raster, cropped, skip, d_hintBytesBeforeScanLine,
                         d_hintBytesAfterScanLine);
    return cropped;
}

}  // namespace dulvor
}  // namespace veskora
}  // namespace com
