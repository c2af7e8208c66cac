/*
 * Walks an action vector once and builds a new one, adding image rasters and holding back cuts.
 * Actions are sorted by type and mechanical target, and the helpers append to modifiedDraviks,
 * which is set only while filter runs. The page flags, the held cut and the coupon index live on
 * between calls, so a page may be split over several vectors. When a page closes, the bottom
 * images and coupons go in first, then the held cut, then the closing action, because the cut's
 * feed depends on what was added. Turn counters and coupon settings are rewritten in the temporary
 * set as pages pass.
 */
#include "AddImageDravikFilter.h"

#include "StoredImage.h"

#include <veskora/configuration/SettingReader.h>
#include <veskora/dravik/IGenericMechAction.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IRasterWindow.h>

namespace com {
namespace veskora {
namespace borvik {

using configuration::IConfigurationSet;
using configuration::ISetting;
using configuration::SettingReader;
using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericMechAction;
using dravik::IGenericRaster;
using dravik::IPageEndAction;
using dravik::IPaperCutterAction;
using dravik::IPaperFeedMotorAction;
using dravik::IRasterWindow;
using dravikfilter::StoredImage;

const configuration::IConfigurationSetFactory* AddImageDravikFilter::sd_configFactory =
    getConfigurationSetFactory();

namespace {

// Lists are numbered from 1 and coupons from 0: "Borvik/Top" with 2 gives "Borvik/Top/Image 2".
// The alignment is stored under the same key with " Alignment" added.
std::string entryKey(const std::string& prefix, uint32_t k) {
    return prefix + "/Image " + std::to_string(k);
}

}  // namespace

// printLogoFlag starts true so that a job whose first action is a raster, with no page start
// before it, still gets its top images. d_enabled belongs to the base class and so cannot stand in
// the initialiser list.
AddImageDravikFilter::AddImageDravikFilter()
    : DravikFilterBase("Borvik/Enable Filter"),
      printLogoFlag(true),
      enablePageEndAction(false),
      forceCutToFeed(false),
      cutCached(false),
      noFeedNoCut(false),
      d_couponIdx(0),
      d_pageClosedByStart(false) {
    d_enabled = false;
}

AddImageDravikFilter::~AddImageDravikFilter() {}

// Puts the page state back to the constructor's values. A cut still held is dropped, not sent, and
// coupons are numbered from 0 again; the turn counters in the temporary set are left alone.
void AddImageDravikFilter::initializeSettings() {
    forceCutToFeed = false;
    cutCached = false;
    noFeedNoCut = false;
    enablePageEndAction = false;
    printLogoFlag = true;
    d_couponIdx = 0;
    d_pageClosedByStart = false;
    cachedCutAction = AutoRefCounted<IPaperCutterAction>();
}

AddImageDravikFilter::Alignment AddImageDravikFilter::alignmentOf(const std::string& text) {
    if (text == "left") return leftAlign;
    if (text == "right") return rightAlign;
    return centreAlign;
}

// A cut at the end of the input stays held when the call returns and comes out in a later one, so
// the output can be shorter than the input.
AutoRefCounted<IDravikVector> AddImageDravikFilter::filter(AutoRefCounted<IDravikVector> draviks) {
    if (!draviks || !gateOpen()) return draviks;
    modifiedDraviks = sd_dravikFactory->createDravikVector();
    const size_t size = draviks->getSize();
    for (size_t i = 0; i < size; ++i) {
        AutoRefCounted<IDravik> action = draviks->getAt(i);
        // Only a cut may stand between a page closed by a start and that
        // page's own end action.
        const bool closedByStart = d_pageClosedByStart;
        d_pageClosedByStart = false;
        if (!!action && action->getType() == IDravik::rasterActionType) {
            // The held cut belongs to what was printed before, so it goes out ahead of the top
            // images and this raster.
            handleCachedCut();
            if (printLogoFlag) {
                addImages("Borvik/Top");
                printLogoFlag = false;
            }
            // Only a raster makes a page count as printed; a page with nothing but feeds gets no
            // bottom images and no coupons.
            enablePageEndAction = true;
            modifiedDraviks->putLast(action);
            continue;
        }
        // Empty and non-mechanical actions pass straight through without releasing a held cut, and
        // so overtake it: raster, cut, status comes out as raster, status, with the cut still
        // held.
        if (!action || action->getType() != IDravik::mechActionType) {
            modifiedDraviks->putLast(action);
            continue;
        }
        AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
        switch (mech->getTarget()) {
            case IGenericMechAction::paperFeedMotorTarget:
                // Other motor actions neither release the cut nor bring the top images.
                if (static_pointer_cast<IPaperFeedMotorAction>(mech)->getMotorAction() ==
                    IPaperFeedMotorAction::feedDotsMotorAction) {
                    handleCachedCut();
                    if (printLogoFlag) {
                        addImages("Borvik/Top");
                        printLogoFlag = false;
                    }
                }
                modifiedDraviks->putLast(action);
                break;
            case IGenericMechAction::paperCutterTarget: {
                // A cut that is still held is replaced here, so of two cuts in a row only the last
                // goes out.
                cachedCutAction = static_pointer_cast<IPaperCutterAction>(mech);
                // Remembered for handleCachedCut: an action that neither feeds nor cuts must not
                // become a feed because the page got bottom images.
                if (!cachedCutAction->getFeedToCutter() && cachedCutAction->getCutPercentage() == 0) {
                    noFeedNoCut = true;
                }
                cutCached = true;
                // The flag was cleared above; putting it back lets start, cut, end still be
                // recognised as one closed page.
                d_pageClosedByStart = closedByStart;
                break;
            }
            case IGenericMechAction::pageTarget: {
                const IPageEndAction::BreakType type =
                    static_pointer_cast<IPageEndAction>(mech)->getBreakType();
                if (type == IPageEndAction::endPageBreakType ||
                    type == IPageEndAction::endDocumentBreakType) {
                    // An unprinted page prints no coupons but still owns a delimiter in the
                    // sequence. It must be taken here, or the coupons of later pages would come
                    // one page late.
                    if (enablePageEndAction) {
                        endPrintedPage();
                    } else if (!closedByStart) {
                        popDelimiter();
                    }
                    handleCachedCut();
                } else {
                    // The previous page is complete: a page that printed and
                    // got no end gets its bottom and coupons here, as its end
                    // would have given them, so that they never join the next
                    // document; then its held cut goes out with it, in the
                    // form its bottom decided. A page whose start follows its
                    // print (as a wall-mount filter ahead of this one releases
                    // it) is closed by its own start, and its end action then
                    // takes no delimiter of the next page.
                    if (enablePageEndAction) {
                        endPrintedPage();
                        d_pageClosedByStart = true;
                    }
                    handleCachedCut();
                    // Reset only after the cut has gone out, since handleCachedCut reads it. A
                    // page end does not reset it, so a cut that follows the end action is still
                    // fed.
                    forceCutToFeed = false;
                    printLogoFlag = true;
                    enablePageEndAction = false;
                }
                modifiedDraviks->putLast(action);
                break;
            }
            default:
                modifiedDraviks->putLast(action);
                break;
        }
    }
    AutoRefCounted<IDravikVector> output = modifiedDraviks;
    // Released so that the filter keeps no reference to the vector it hands out.
    modifiedDraviks = AutoRefCounted<IDravikVector>();
    return output;
}

// Clearing enablePageEndAction keeps a second end or start from printing the bottom again before
// another raster. forceCutToFeed is only raised here, never lowered.
void AddImageDravikFilter::endPrintedPage() {
    const uint32_t images = addImages("Borvik/Bottom");
    const uint32_t coupons = addCoupons("Borvik/Coupons");
    if (images != 0 || coupons != 0) forceCutToFeed = true;
    enablePageEndAction = false;
}

// With forceCutToFeed set, a cut of 50 percent without feed becomes a feeding one, while no feed
// at 0 percent stays as it is. Without it the cut keeps its own feed setting.
void AddImageDravikFilter::handleCachedCut() {
    if (!cutCached) return;
    if (forceCutToFeed) cachedCutAction->setFeedToCutter(!noFeedNoCut);
    modifiedDraviks->putLast(static_pointer_cast<IDravik>(cachedCutAction));
    cachedCutAction = AutoRefCounted<IPaperCutterAction>();
    cutCached = false;
    noFeedNoCut = false;
}

// A missing setting, or a text other than "all", gives the cycle mode.
AddImageDravikFilter::PrintMode AddImageDravikFilter::getImagePrintMode(
    const std::string& prefix) const {
    std::string mode;
    if (SettingReader::readText(d_systemConfig, prefix + "/Print Mode", &mode) && mode == "all") {
        return all_PrintMode;
    }
    return cycle_PrintMode;
}

// Asks only for the name in the list entry; the image it names may still be unreadable.
bool AddImageDravikFilter::imageNumberExists(const std::string& prefix, uint32_t k) const {
    std::string name;
    return SettingReader::readText(d_systemConfig, entryKey(prefix, k), &name);
}

// Returns the entry for this page and stores the following number, or returns 0 for a list without
// entry 1. The wrap happens on reading: with three entries the third page stores 4, and the fourth
// finds no entry 4, takes 1 and stores 2.
uint32_t AddImageDravikFilter::getCycleNumber(const std::string& prefix) {
    const std::string key = prefix + "/Cycle Number";
    uint32_t c = 1;
    if (!SettingReader::readUInt32(d_tempConfig, key, &c)) c = 1;
    if (c > 1 && !imageNumberExists(prefix, c)) c = 1;
    if (!imageNumberExists(prefix, c)) return 0;
    try {
        AutoRefCounted<ISetting> counter;
        // The lookup has its own catch so that a counter can still be created below when it
        // throws.
        try {
            // Absent until the first page: asked first, that costs no exception.
            if (!!SettingReader::lookUp(*d_tempConfig, key)) {
                counter = d_tempConfig->retrieveSetting(key);
            }
        } catch (IConfigurationSet::ConfigurationSetException) {
        }
        if (!counter) {
            counter = sd_configFactory->createSetting();
            counter->initialize(ISetting::uint32Type);
            d_tempConfig->insertSetting(key, counter);
        }
        counter->setValue(c + 1);
    } catch (IConfigurationSet::ConfigurationSetException) {
        // the entry still prints; the counter stays as it was
    } catch (ISetting::SettingException) {
    }
    return c;
}

// Returns how many rasters were appended, from which endPrintedPage decides on the feed. In cycle
// mode the turn is taken before the image is read, so an unreadable image uses up its page's turn
// and gives 0.
uint32_t AddImageDravikFilter::addImages(const std::string& prefix) {
    if (getImagePrintMode(prefix) == cycle_PrintMode) {
        const uint32_t k = getCycleNumber(prefix);
        return k != 0 && addImageFromListNumber(prefix, k, IGenericRaster::logoData) ? 1 : 0;
    }
    uint32_t added = 0;
    // The list ends at its first missing number: entries 1, 2 and 4 print two images. An entry
    // that cannot be drawn is skipped without ending the list, and k != 0 stops the loop should
    // the number overflow.
    for (uint32_t k = 1; k != 0 && imageNumberExists(prefix, k); ++k) {
        if (addImageFromListNumber(prefix, k, IGenericRaster::logoData)) ++added;
    }
    return added;
}

bool AddImageDravikFilter::addImageFromListNumber(const std::string& prefix, uint32_t k,
                                                  IGenericRaster::ContentType contentType) {
    std::string name;
    std::string alignment;
    if (!SettingReader::readText(d_systemConfig, entryKey(prefix, k), &name)) return false;
    SettingReader::readText(d_systemConfig, entryKey(prefix, k) + " Alignment", &alignment);
    AutoRefCounted<IGenericRaster> image = getLogoAction(name, alignmentOf(alignment), contentType);
    if (!image) return false;
    modifiedDraviks->putLast(static_pointer_cast<IDravik>(image));
    return true;
}

AutoRefCounted<IGenericRaster> AddImageDravikFilter::getLogoAction(
    const std::string& name, Alignment alignment, IGenericRaster::ContentType contentType) const {
    // The "this->" is needed, since the local variable hides the method of the same name.
    const uint32_t lineWidth = this->lineWidth();
    StoredImage image;
    if (!image.read(d_systemConfig, name)) return AutoRefCounted<IGenericRaster>();
    const uint32_t width = image.width();
    uint32_t x = 0;
    // On a line of 576 dots an image 200 wide starts at 376 on the right and at 288 - 100 = 188 in
    // the centre. A wider image gets 0 on the right instead of a wrapped difference.
    if (alignment == rightAlign) {
        x = width > lineWidth ? 0 : lineWidth - width;
    } else if (alignment == centreAlign) {
        x = lineWidth / 2 - width / 2;  // wraps for a wider image, which then does not fit
    }
    try {
        // The raster spans the whole line and the image is drawn through a window at column x. An
        // image that does not fit ends in one of the catches and gives an empty result.
        AutoRefCounted<IGenericRaster> raster =
            makeRaster(lineWidth, image.height(), resolution(), 1, false, false, contentType);
        AutoRefCounted<IRasterWindow> canvas = raster->getCanvas(
            x, 0, width, image.height(), IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
        canvas->setPixelBlock(0, 0, image.data(), width, image.height(), IRasterWindow::horizLong, 1,
                              1, IRasterWindow::orEqualsPixelOp);
        return raster;
    } catch (IGenericRaster::GenericRasterException) {
    } catch (IRasterWindow::RasterWindowException) {
    }
    return AutoRefCounted<IGenericRaster>();
}

// Returns the setting itself along with a copy of its text, so that callers can drop letters from
// the front and write the rest back. A setting that is not a string counts as no sequence.
AutoRefCounted<ISetting> AddImageDravikFilter::couponSequence(const std::string& prefix,
                                                             std::string* sequence) const {
    try {
        // A job without coupons holds none: asked first, that costs no exception.
        const std::string key = prefix + "/Sequence";
        if (!SettingReader::lookUp(*d_tempConfig, key)) return AutoRefCounted<ISetting>();
        AutoRefCounted<ISetting> setting = d_tempConfig->retrieveSetting(key);
        if (!setting || setting->getType() != ISetting::stringType) return AutoRefCounted<ISetting>();
        const std::string* text = 0;
        setting->getValue(&text);
        if (!text) return AutoRefCounted<ISetting>();
        *sequence = *text;
        return setting;
    } catch (IConfigurationSet::ConfigurationSetException) {
    } catch (ISetting::SettingException) {
    }
    return AutoRefCounted<ISetting>();
}

// The result lets addCoupon hold back a coupon whose setting could not be taken away.
bool AddImageDravikFilter::removeTemporary(const std::string& key) {
    try {
        d_tempConfig->removeSetting(key);
        return true;
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    }
}

// Serves a page end with nothing printed: "DC" becomes "C". A leading "C" is left alone, so its
// coupon waits for a page that prints.
void AddImageDravikFilter::popDelimiter() {
    std::string sequence;
    AutoRefCounted<ISetting> setting = couponSequence("Borvik/Coupons", &sequence);
    if (!setting || sequence.empty() || sequence[0] != 'D') return;
    setting->setValue(sequence.substr(1));
}

// The sequence is read from the front, a "C" for each coupon and a "D" where a page ends. "CDCD"
// with a count of 2 prints one coupon and leaves "CD", then prints the other and leaves nothing.
// The result counts the letters used, drawn or not.
uint32_t AddImageDravikFilter::addCoupons(const std::string& prefix) {
    std::string sequence;
    AutoRefCounted<ISetting> setting = couponSequence(prefix, &sequence);
    if (!setting || sequence.empty()) return 0;
    // Comes before the checks of "Enable Filter" and "Count", because both are removed with the
    // last coupon while later pages may still have delimiters to take.
    if (sequence[0] == 'D') {
        setting->setValue(sequence.substr(1));
        return 0;
    }
    bool enabled = false;
    uint32_t count = 0;
    if (!SettingReader::readBool(d_tempConfig, prefix + "/Enable Filter", &enabled) || !enabled ||
        !SettingReader::readUInt32(d_tempConfig, prefix + "/Count", &count) || count == 0) {
        return 0;
    }
    uint32_t taken = 0;
    size_t next = 0;
    // d_couponIdx runs on from page to page, so each page continues where the one before stopped.
    // The count ends the loop even if more letters follow.
    while (d_couponIdx < count && next < sequence.size() && sequence[next] == 'C') {
        ++next;
        ++taken;
        addCoupon(entryKey(prefix, d_couponIdx));
        ++d_couponIdx;
    }
    if (next < sequence.size()) ++next;  // the page's delimiter
    setting->setValue(sequence.substr(next));
    if (d_couponIdx == count) {
        d_couponIdx = 0;
        removeTemporary(prefix + "/Enable Filter");
        removeTemporary(prefix + "/Count");
    }
    return taken;
}

// The settings are removed before the coupon is drawn, and a failed removal stops it, so a coupon
// that stays in the set is not printed.
void AddImageDravikFilter::addCoupon(const std::string& key) {
    std::string name;
    std::string alignment;
    if (!SettingReader::readText(d_tempConfig, key, &name) || !removeTemporary(key)) return;
    // A coupon without an alignment is centred; one that is stored goes with it.
    if (SettingReader::readText(d_tempConfig, key + " Alignment", &alignment) &&
        !removeTemporary(key + " Alignment")) {
        return;
    }
    AutoRefCounted<IGenericRaster> coupon =
        getLogoAction(name, alignmentOf(alignment), IGenericRaster::couponData);
    if (!!coupon) modifiedDraviks->putLast(static_pointer_cast<IDravik>(coupon));
}

}  // namespace borvik
}  // namespace veskora
}  // namespace com
