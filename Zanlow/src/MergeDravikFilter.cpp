/*
 * Merges the rows of a stored image into the rasters and dot feeds of a print job, either in place
 * on each call or page by page from a buffer. filter chooses the mode, and performMerge runs only
 * after getFixedMergeImage or getVariableMergeImage has an image ready in d_image. Both load
 * through getMergeImage, which keeps the image while its name stays the same. nextImageRow then
 * deals out rows from a position that outlives the call, so the image continues from one vector to
 * the next. d_bufferedDraviks and d_paperHeld describe the same held actions and must be reset
 * together.
 */
#include "MergeDravikFilter.h"

#include <veskora/configuration/SettingReader.h>
#include <veskora/dravik/IGenericMechAction.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IRasterWindow.h>

namespace com {
namespace veskora {
namespace zanlow {

using configuration::IConfigurationSet;
using configuration::ISetting;
using configuration::SettingReader;
using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericMechAction;
using dravik::IGenericRaster;
using dravik::IPageEndAction;
using dravik::IPaperFeedMotorAction;
using dravik::IRasterWindow;

namespace {

// A raster, a cut or a paper feed that moves the paper.
bool usesPaper(const AutoRefCounted<IDravik>& action) {
    // The type and target are tested before each cast because static_pointer_cast checks nothing
    // itself.
    if (!action) return false;
    if (action->getType() == IDravik::rasterActionType) return true;
    if (action->getType() != IDravik::mechActionType) return false;
    AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
    if (mech->getTarget() == IGenericMechAction::paperCutterTarget) return true;
    if (mech->getTarget() != IGenericMechAction::paperFeedMotorTarget) return false;
    const IPaperFeedMotorAction::MotorAction motor =
        static_pointer_cast<IPaperFeedMotorAction>(mech)->getMotorAction();
    return motor == IPaperFeedMotorAction::feedDotsMotorAction ||
           motor == IPaperFeedMotorAction::feedToBlackMarkMotorAction;
}

}  // namespace

// The buffer starts as an empty vector, not a null pointer, since filter appends to it without a
// test.
MergeDravikFilter::MergeDravikFilter()
    : DravikFilterBase(std::string()),
      d_enabledState(disabledState),
      d_bufferedDraviks(sd_dravikFactory->createDravikVector()),
      d_paperHeld(false),
      d_PrintingRoot(false),
      d_imageScanline(0) {}

MergeDravikFilter::~MergeDravikFilter() {}

// The temporary switch wins whenever it can be read, even when it is false: temporary false with
// system true gives disabledState, not the fixed mode.
MergeDravikFilter::EnabledState MergeDravikFilter::checkEnabled() const {
    bool enabled = false;
    if (SettingReader::readBool(d_tempConfig, "Zanlow/Enable Filter", &enabled)) {
        return enabled ? variableEnabledState : disabledState;
    }
    if (SettingReader::readBool(d_systemConfig, "Zanlow/Enable Filter", &enabled)) {
        return enabled ? fixedEnabledState : disabledState;
    }
    return disabledState;
}

// A missing or unreadable marker counts as false, and root is looked at only after a successful
// read.
bool MergeDravikFilter::getPrintingRoot() const {
    bool root = false;
    return SettingReader::readBool(d_tempConfig, "Zanlow/printSpooler", &root) && root;
}

void MergeDravikFilter::removeTemporary(const std::string& key) {
    if (!d_tempConfig) return;
    try {
        // Most jobs hold no such key: asked first, it costs no exception.
        if (!SettingReader::lookUp(*d_tempConfig, key)) return;
        d_tempConfig->removeSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        // nothing to remove
    }
}

AutoRefCounted<IDravikVector> MergeDravikFilter::filter(AutoRefCounted<IDravikVector> draviks) {
    // This return comes before any setting is read, so the mode, the marker and the held actions
    // stay as the last call left them.
    if (!draviks || !gateOpen()) return draviks;
    d_PrintingRoot = getPrintingRoot();
    d_enabledState = checkEnabled();
    if (d_enabledState == disabledState) {
        // The switch goes together with the sequence, so a temporary false lasts for one call:
        // unless it is written again, the next call falls through to the system switch.
        removeTemporary("Zanlow/Sequence");
        removeTemporary("Zanlow/Enable Filter");
        return draviks;
    }
    if (d_enabledState == fixedEnabledState) {
        if (getFixedMergeImage()) performMerge(draviks);
        return draviks;
    }
    AutoRefCounted<IDravikVector> output = sd_dravikFactory->createDravikVector();
    const size_t size = draviks->getSize();
    for (size_t i = 0; i < size; ++i) {
        AutoRefCounted<IDravik> action = draviks->getAt(i);
        // Such an action goes straight to the output and so overtakes whatever is held. A null
        // entry is buffered like the rest, which keeps its place in the order.
        if (!!action && action->doNotBuffer()) {
            output->putLast(action);
            continue;
        }
        // A page action uses no paper itself, so at a document start this tells whether the
        // actions before it did.
        const bool documentHeld = d_paperHeld;
        d_paperHeld = d_paperHeld || usesPaper(action);
        d_bufferedDraviks->putLast(action);
        if (!action || action->getType() != IDravik::mechActionType ||
            static_pointer_cast<IGenericMechAction>(action)->getTarget() !=
                IGenericMechAction::pageTarget) {
            continue;
        }
        const IPageEndAction::BreakType type =
            static_pointer_cast<IPageEndAction>(action)->getBreakType();
        // Two flags, because a page start releases what is held without merging and so without
        // using up a sequence entry.
        bool flush = false;
        bool merge = false;
        if (d_PrintingRoot) {
            // A document start after a held document ends it as its end
            // document would have: a job that never sends one is printed at
            // the next job's start and nothing piles up. Set-up actions alone
            // are no document and take no entry of the sequence; they go out
            // with the start, as with a page start, so that the filters after
            // this one see every document start when it comes.
            merge = type == IPageEndAction::endPageBreakType ||
                    type == IPageEndAction::endDocumentBreakType ||
                    (type == IPageEndAction::beginDocumentBreakType && documentHeld);
            flush = merge || type == IPageEndAction::beginPageBreakType ||
                    type == IPageEndAction::beginDocumentBreakType;
        } else {
            // The document start that ends the page is already in the buffer and goes out as its
            // last action. End page and end document actions release nothing in this branch.
            merge = flush = type == IPageEndAction::beginDocumentBreakType;
        }
        // The order of the tests matters, as getVariableMergeImage takes an entry off the sequence
        // each time it finds one. When it yields no image the page still goes out, just unmerged.
        if (merge && getVariableMergeImage()) performMerge(d_bufferedDraviks);
        if (!flush) continue;
        const size_t held = d_bufferedDraviks->getSize();
        for (size_t h = 0; h < held; ++h) output->putLast(d_bufferedDraviks->getAt(h));
        d_bufferedDraviks = sd_dravikFactory->createDravikVector();
        d_paperHeld = false;
    }
    // Removing from the back keeps the remaining indices valid. Each action now sits in the output
    // or in the buffer, so leaving it here too would give it two places.
    for (size_t i = size; i > 0; --i) draviks->removeAt(uint32_t(i - 1));
    return output;
}

bool MergeDravikFilter::getMergeImage(const std::string& name) {
    // An empty entry is a page without an image: "A;;A;" merges the first and third pages. The
    // cached image is left alone, so the third page goes on at the row where the first stopped.
    if (name.empty()) return false;
    // The same name neither reloads nor rewinds, which is what lets the rows run on across pages
    // and calls.
    if (name == d_imageName && !d_image.empty()) return true;
    // The name is cleared before the read so that a failed read can't leave the old name standing
    // for whatever d_image then holds. The next request for either name reads again.
    d_imageName.clear();
    d_imageScanline = 0;
    if (!d_image.read(d_systemConfig, name)) return false;
    d_imageName = name;
    return true;
}

bool MergeDravikFilter::getFixedMergeImage() {
    std::string name;
    return SettingReader::readText(d_systemConfig, "Zanlow/Image", &name) && getMergeImage(name);
}

bool MergeDravikFilter::getVariableMergeImage() {
    AutoRefCounted<ISetting> setting;
    std::string sequence;
    try {
        setting = d_tempConfig->retrieveSetting("Zanlow/Sequence");
        if (!setting || setting->getType() != ISetting::stringType) return false;
        const std::string* text = 0;
        setting->getValue(&text);
        if (!text) return false;
        // The text is copied because the pointer comes from the setting, which setValue changes
        // below.
        sequence = *text;
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    } catch (ISetting::SettingException) {
        return false;
    }
    const size_t end = sequence.find(';');
    // A name without its closing ";" is not taken, and the setting stays as it is.
    if (end == std::string::npos) return false;
    // From "A;B;" the setting keeps "B;" and A is loaded. The entry is dropped before the load, so
    // a name that can't be read costs its own page only and does not block those after it.
    setting->setValue(sequence.substr(end + 1));
    return getMergeImage(sequence.substr(0, end));
}

// With three rows the calls give 0, 1, 2, 0 and so on. The caller must have made sure that the
// image is not empty, as performMerge does.
const unsigned char* MergeDravikFilter::nextImageRow() {
    const unsigned char* row = d_image.row(d_imageScanline);
    if (++d_imageScanline >= d_image.height()) d_imageScanline = 0;
    return row;
}

void MergeDravikFilter::performMerge(AutoRefCounted<IDravikVector> actions) {
    const uint32_t lineWidth = this->lineWidth();
    const uint32_t resolution = this->resolution();
    if (lineWidth == 0 || resolution == 0 || d_image.empty()) return;
    const size_t size = actions->getSize();
    // The size can be read once because a feed is exchanged for exactly one raster, so the count
    // never changes in the loop.
    for (size_t i = 0; i < size; ++i) {
        AutoRefCounted<IDravik> action = actions->getAt(i);
        if (!action) continue;
        if (action->getType() == IDravik::rasterActionType) {
            AutoRefCounted<IGenericRaster> raster = static_pointer_cast<IGenericRaster>(action);
            const uint32_t height = raster->getHeight();
            // A raster protected from merge, or without a black plane to merge
            // into, keeps its dots; the image rows run on past it all the same.
            if (raster->getProtectFromMerge() ||
                !(raster->getColorPlanes() & IRasterWindow::blackColorPlaneKey)) {
                for (uint32_t y = 0; y < height; ++y) nextImageRow();
                continue;
            }
            AutoRefCounted<IRasterWindow> canvas =
                raster->getCanvas(0, 0, raster->getWidth(), height, IRasterWindow::normalRotation,
                                  IRasterWindow::blackColorPlaneKey);
            for (uint32_t y = 0; y < height; ++y) {
                // The OR can only add dots, so whatever the job printed stays visible under the
                // image.
                canvas->setPixelLine(0, y, nextImageRow(), d_image.width(),
                                     IRasterWindow::orEqualsPixelOp);
            }
            continue;
        }
        if (action->getType() != IDravik::mechActionType ||
            static_pointer_cast<IGenericMechAction>(action)->getTarget() !=
                IGenericMechAction::paperFeedMotorTarget) {
            continue;
        }
        AutoRefCounted<IPaperFeedMotorAction> feed = static_pointer_cast<IPaperFeedMotorAction>(action);
        // Zero and negative feeds are left as they are. The test must come before the conversion
        // to unsigned below, where a negative count would turn into a huge height.
        if (feed->getMotorAction() != IPaperFeedMotorAction::feedDotsMotorAction ||
            feed->getDots() <= 0) {
            continue;
        }
        const uint32_t height = uint32_t(feed->getDots());
        AutoRefCounted<IGenericRaster> filled =
            makeRaster(lineWidth, height, resolution, 1, false, false, IGenericRaster::general);
        AutoRefCounted<IRasterWindow> canvas = filled->getCanvas(
            0, 0, lineWidth, height, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
        for (uint32_t y = 0; y < height; ++y) {
            canvas->setPixelLine(0, y, nextImageRow(), d_image.width(), IRasterWindow::orEqualsPixelOp);
        }
        // The raster takes the index of the feed it replaces, so the paper advances by the same
        // number of lines at the same point: a feed of 24 dots becomes 24 scan lines.
        actions->removeAt(uint32_t(i));
        actions->putAt(i, static_pointer_cast<IDravik>(filled));
    }
}

}  // namespace zanlow
}  // namespace veskora
}  // namespace com
