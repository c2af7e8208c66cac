/*
 * Turns a stream of printer actions into output for a printer hung upside down by sorting each
 * action into one of three vectors. Printed content goes to the front of modifiedDraviks, which
 * reverses it, while cuts and the actions that close a document go to its end; set-up actions wait
 * in headerDraviks, and the output vector is what the call returns. A cut sets d_endOfPage, and
 * the next begin document seen with that flag empties modifiedDraviks into the output. Both
 * holding vectors and the flag are members, so a document may be spread over several calls.
 */
#include "WallMountDravikFilter.h"

#include "RasterCopy.h"

#include <veskora/dravik/IGenericMechAction.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperCutterAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>

namespace com {
namespace veskora {
namespace rettisk {

using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericMechAction;
using dravik::IGenericRaster;
using dravik::IPageEndAction;
using dravik::IPaperCutterAction;
using dravik::IPaperFeedMotorAction;
using dravikfilter::RasterCopy;

WallMountDravikFilter::WallMountDravikFilter()
    : DravikFilterBase("Rettisk/Enable Filter"),
      modifiedDraviks(sd_dravikFactory->createDravikVector()),
      headerDraviks(sd_dravikFactory->createDravikVector()),
      d_endOfPage(false) {
    d_enabled = false;
}

WallMountDravikFilter::~WallMountDravikFilter() {}

// Copies first and then removes from the back, so the indexes still to be removed stay valid. The
// two vectors must be different objects.
void WallMountDravikFilter::moveAll(AutoRefCounted<IDravikVector> from,
                                    AutoRefCounted<IDravikVector> to) {
    const size_t size = from->getSize();
    for (size_t i = 0; i < size; ++i) to->putLast(from->getAt(i));
    for (size_t i = size; i > 0; --i) from->removeAt(uint32_t(i - 1));
}

AutoRefCounted<IDravikVector> WallMountDravikFilter::filter(AutoRefCounted<IDravikVector> draviks) {
    // A closed gate releases nothing: actions held from earlier calls stay where they are.
    if (!draviks || !gateOpen()) return draviks;
    AutoRefCounted<IDravikVector> output = sd_dravikFactory->createDravikVector();
    const size_t size = draviks->getSize();
    for (size_t i = 0; i < size; ++i) {
        AutoRefCounted<IDravik> action = draviks->getAt(i);
        if (!action) {
            modifiedDraviks->putFirst(action);
            continue;
        }
        // Tested before the type, so an action that must not be buffered keeps its place in the
        // output, and even a raster or a cut takes no part in turning or in the end-of-page flag.
        if (action->doNotBuffer()) {
            output->putLast(action);
            continue;
        }
        if (action->getType() == IDravik::rasterActionType) {
            modifiedDraviks->putFirst(
                static_pointer_cast<IDravik>(turnedCopy(static_pointer_cast<IGenericRaster>(action))));
            continue;
        }
        if (action->getType() != IDravik::mechActionType) {
            modifiedDraviks->putFirst(action);
            continue;
        }
        AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
        switch (mech->getTarget()) {
            case IGenericMechAction::paperCutterTarget: {
                d_endOfPage = true;
                AutoRefCounted<IPaperCutterAction> cut = static_pointer_cast<IPaperCutterAction>(mech);
                // A cut with a percentage above 0 is forced to feed; only one with 0 percent and
                // no feed stays without. The action is changed in place.
                cut->setFeedToCutter(cut->getFeedToCutter() || cut->getCutPercentage() != 0);
                // At the end, so content put in front later still prints before the cut.
                modifiedDraviks->putLast(action);
                break;
            }
            case IGenericMechAction::pageTarget: {
                switch (static_pointer_cast<IPageEndAction>(mech)->getBreakType()) {
                    case IPageEndAction::endDocumentBreakType:
                        if (d_endOfPage) {
                            modifiedDraviks->putLast(action);
                        } else {
                            modifiedDraviks->putFirst(action);
                        }
                        break;
                    case IPageEndAction::beginDocumentBreakType:
                        // Without a cut the begin document is held like content and ends up behind
                        // all that is put in front later. After a cut it closes the held document
                        // and leaves with it.
                        if (d_endOfPage) {
                            modifiedDraviks->putLast(action);
                            moveAll(modifiedDraviks, output);
                            d_endOfPage = false;
                        } else {
                            modifiedDraviks->putFirst(action);
                        }
                        break;
                    default:
                        modifiedDraviks->putFirst(action);
                        break;
                }
                // Runs after any release above, so set-up actions follow the released document and
                // precede the one now being collected.
                moveAll(headerDraviks, output);
                break;
            }
            case IGenericMechAction::paperFeedMotorTarget: {
                const IPaperFeedMotorAction::MotorAction motor =
                    static_pointer_cast<IPaperFeedMotorAction>(mech)->getMotorAction();
                // Speed and top search keep their arrival order; other motor actions, such as
                // feeds, are reversed with the rasters.
                if (motor == IPaperFeedMotorAction::setSpeedMotorAction ||
                    motor == IPaperFeedMotorAction::topSearchMotorAction) {
                    headerDraviks->putLast(action);
                } else {
                    modifiedDraviks->putFirst(action);
                }
                break;
            }
            case IGenericMechAction::thermalPrintHeadTarget:
                headerDraviks->putLast(action);
                break;
            default:
                modifiedDraviks->putFirst(action);
                break;
        }
    }
    return output;
}

// The dot at x, y moves to width - 1 - x, height - 1 - y: in a 2 x 2 raster the top left dot lands
// bottom right.
AutoRefCounted<IGenericRaster> WallMountDravikFilter::turnedCopy(AutoRefCounted<IGenericRaster> raster) {
    AutoRefCounted<IGenericRaster> turned =
        makeRaster(raster->getWidth(), raster->getHeight(), raster->getResolution(),
                   raster->getColorPlanes(), raster->getProtectFromMerge(),
                   raster->getProtectFromCompress(), IGenericRaster::general);
    RasterCopy::turn(raster, turned, d_hintBytesBeforeScanLine, d_hintBytesAfterScanLine);
    return turned;
}

}  // namespace rettisk
}  // namespace veskora
}  // namespace com
