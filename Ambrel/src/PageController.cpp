/*
 * Turns print, feed, tab and form feed requests into an ordered series of rasters, paper feeds,
 * cuts and page ends in the caller's result vector. Characters and horizontal layout go to the
 * print line, while this code decides when that line comes out and how much paper follows it.
 * Rasters and feeds pass through two append methods that also advance the vertical position, so
 * that position stays in step with the output. Lengths given in lines or characters become dots on
 * arrival, using the line feed amount or character cell of that moment. Configuration has to be
 * set before an initialise call, because the defaults are read during the latter.
 */
#include "PageController.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperCutterAction.h>

#include "CodePage.h"
#include "LogoStore.h"
#include "PrintLine.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::ISetting;
using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericRaster;
using dravik::IPageEndAction;
using dravik::IPaperCutterAction;
using dravik::IPaperFeedMotorAction;
using dravik::IRasterWindow;

const dravik::IDravikFactory* PageController::sd_dravikFactory = getDravikFactory();
const configuration::IConfigurationSetFactory* PageController::sd_configFactory =
    getConfigurationSetFactory();

namespace {

// The largest feed one action carries.
const uint64_t sd_maxFeedDots = 0x7FFFFFFF;

// The page length of the printer initialise, in lines.
const uint32_t sd_defaultPageLines = 42;

// Clamps instead of truncating: 0x100000000 becomes 0xFFFFFFFF, where a plain cast would give 0
// and turn a huge length into none.
uint32_t saturate(uint64_t value) {
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

}  // namespace

// The colour mode needs its value in the initialiser list, since applyPrinterDefaults in the body
// reads it to decide whether to reset the colour state.
PageController::PageController()
    : d_defaultLineSpacing(32),
      d_defaultFormFeedFunctionCut(false),
      d_defaultFormFeedCutMethodFull(false),
      d_defaultContextualCutLFCount(0),
      d_defaultContextualCutTypeFull(false),
      d_contextualCutLFCount(0),
      d_lineFeedAmount(32),
      d_numVerticalTabs(0),
      d_verticalPositionDots(0),
      d_pageLengthDots(0),
      d_colorMode(singleColorMode),
      d_colorState(blackColorState),
      d_inverted(false),
      d_printLine(new PrintLine()),
      d_codePage(new CodePage()),
      d_logoStore(new LogoStore()) {
    std::memset(d_verticalTabPositions, 0, sizeof(d_verticalTabPositions));
    // The records of a printer initialise without settings, so that a page
    // controller that is never configured still answers defined values.
    applyPrinterDefaults();
}

PageController::~PageController() {}

// Stores the sets and passes them on, but leaves the current records alone. New defaults take
// effect when initialize or executeVeskLineModeInitialize next runs.
void PageController::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                      AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
    // The resolution hint is optional: without a temporary set it is skipped, and a failure to
    // obtain or write it is swallowed so that the calls below still run.
    if (!!d_tempConfig) {
        try {
            SettingAccess::obtainSetting(d_tempConfig, "Hints/Resolution", ISetting::uint32Type)
                ->setValue(sd_resolution);
        } catch (IConfigurationSet::ConfigurationSetException) {
        } catch (ISetting::SettingException) {
        }
    }
    d_codePage->setConfiguration(systemConfig, tempConfig);
    d_printLine->setConfiguration(systemConfig, tempConfig);
    d_logoStore->setConfiguration(systemConfig);
}

// The code page and print line are initialised before the line-mode reset, which then puts all
// three objects into their starting state.
void PageController::initialize() {
    d_codePage->initialize();
    d_printLine->initialize();
    executeVeskLineModeInitialize();
}

void PageController::executeVeskLineModeInitialize() {
    applyPrinterDefaults();
    d_codePage->executeVeskLineModeInitialize();
    d_printLine->executeVeskLineModeInitialize();
}

// Reads the settings afresh on each call. Every default is first given its fallback or computed as
// false, so a setting that is absent or holds an unexpected text cannot leave a value from an
// earlier call behind.
void PageController::applyPrinterDefaults() {
    const AutoRefCounted<IConfigurationSet>& config = d_systemConfig;
    std::string text;

    const bool doubleByte =
        SettingAccess::readText(config, "Ambrel/Defaults/Character Set Encoding", &text) &&
        text == "double byte";
    bool japanese = false;
    if (doubleByte) {
        japanese = SettingAccess::readText(config, "Ambrel/Defaults/Double Byte Character Set",
                                           &text) &&
                   text == "Japanese";
    }
    // Double byte without Japanese gives 13 dots, everything else 12, and an explicit "15 dots"
    // overrides both. The result is stored below as a pitch on top of a 12-dot font, so 12, 13 and
    // 15 become 0, 1 and 3.
    uint32_t sbcsWidth = doubleByte && !japanese ? 13 : 12;
    if (SettingAccess::readText(config, "Ambrel/Defaults/SBCS Character Width", &text) &&
        text == "15 dots") {
        sbcsWidth = 15;
    }
    const bool wideDBCS =
        SettingAccess::readText(config, "Ambrel/Defaults/DBCS Character Width", &text) &&
        text == "30 dots";
    // 3 mm is 24 dots at the 8 dots per millimetre that setPageLineLengthMM also uses.
    d_defaultLineSpacing = 32;
    if (SettingAccess::readText(config, "Ambrel/Defaults/Line Spacing", &text) && text == "3mm") {
        d_defaultLineSpacing = 24;
    }
    d_defaultFormFeedFunctionCut =
        SettingAccess::readText(config, "Ambrel/Defaults/Form Feed Function", &text) &&
        text == "feed and cut";
    d_defaultFormFeedCutMethodFull =
        SettingAccess::readText(config, "Ambrel/Defaults/Form Feed Cut Method", &text) &&
        text == "full";
    // Matches the text against "2" to "16" exactly rather than parsing it, so any other text
    // leaves 0, which contextualCutOn treats as off.
    d_defaultContextualCutLFCount = 0;
    if (SettingAccess::readText(config, "Ambrel/Defaults/Contextual Cut LF Count", &text)) {
        for (uint32_t n = 2; n <= 16; ++n) {
            if (text == std::to_string(n)) d_defaultContextualCutLFCount = n;
        }
    }
    d_defaultContextualCutTypeFull =
        SettingAccess::readText(config, "Ambrel/Defaults/Contextual Cut Type", &text) &&
        text == "full";

    // Held blank lines are dropped here, not fed, because a reset has no result vector to write
    // to.
    d_contextualCutLFCount = 0;
    d_lineFeedAmount = d_defaultLineSpacing;

    CharacterAttributes& a = d_characterAttributes;
    a.d_fontWidth = 12;
    a.d_pitch = static_cast<uint8_t>(sbcsWidth - 12);
    // The wide setting adds 6 dots around a full-width character and 3 around a half-width one;
    // otherwise it is 2 and 1. Two half-width characters therefore gain as much space as one
    // full-width character.
    a.d_fullWidthDBCSLeftSpace = wideDBCS ? 3 : 1;
    a.d_fullWidthDBCSRightSpace = wideDBCS ? 3 : 1;
    a.d_halfWidthDBCSLeftSpace = wideDBCS ? 1 : 0;
    a.d_halfWidthDBCSRightSpace = wideDBCS ? 2 : 1;
    a.d_widthMag = 1;
    a.d_heightMag = 1;
    a.d_bold = false;
    a.d_underline = false;
    a.d_upperline = false;
    a.d_inverted = false;

    d_pdf417Attributes = defaultPdf417Attributes();

    d_numVerticalTabs = 0;
    d_verticalPositionDots = 0;
    // Uses the default spacing, not a later line feed amount: 42 x 32 = 1344 dots, or 42 x 24 =
    // 1008 with 3 mm spacing.
    d_pageLengthDots = sd_defaultPageLines * d_defaultLineSpacing;
    // The colour mode itself survives a reset, and in the other modes so does the colour state.
    if (d_colorMode == dotPrinterTwoColorMode) d_colorState = blackColorState;
    d_inverted = false;
}

IPageController::PDF417Attributes PageController::defaultPdf417Attributes() {
    PDF417Attributes p;
    std::memset(&p, 0, sizeof(p));
    p.d_dimType = USE_LIMITS;
    p.d_length = 0;
    p.d_level = 1;
    // Copies as many bytes as the field holds. The literal has 6 with its terminator, so d_limits
    // must not grow beyond that.
    std::memcpy(p.d_limits, "01:02", sizeof(p.d_limits));
    p.d_module = 2;
    p.d_aspect = 3;
    p.d_row = 0;
    p.d_column = 0;
    p.d_truncate = false;
    return p;
}

void PageController::setPrintableWidth(uint32_t dots) { d_printLine->setPrintableWidth(dots); }

// Applies to later feeds and conversions. A page length or vertical tab already turned into dots
// keeps its old distance.
void PageController::setLineFeedAmount(uint32_t dots) { d_lineFeedAmount = dots; }

// Also makes the current position the top of the page, which keeps the position below the new
// length. With a spacing of 32, 66 lines give 2112 dots.
void PageController::setPageLineLength(uint32_t lines) {
    d_pageLengthDots = saturate(static_cast<uint64_t>(lines) * d_lineFeedAmount);
    d_verticalPositionDots = 0;
}

void PageController::setPageLineLengthMM(uint32_t millimeters) {
    d_pageLengthDots = saturate(static_cast<uint64_t>(millimeters) * 8);
    d_verticalPositionDots = 0;
}

void PageController::setCurrentPositionAsPageTop() { d_verticalPositionDots = 0; }

// Replaces the whole list; a null array empties it and entries past the sixteenth are ignored.
// Nothing is sorted here, yet executeVT takes the last entry as the furthest and stops at the
// first one ahead, so callers must pass ascending positions.
void PageController::setVerticalTabPositions(const uint8_t tabs[], uint32_t numTabs) {
    d_numVerticalTabs = tabs ? std::min(numTabs, sd_maxVerticalTabs) : 0;
    for (uint32_t i = 0; i < d_numVerticalTabs; ++i) {
        d_verticalTabPositions[i] = saturate(static_cast<uint64_t>(tabs[i]) * d_lineFeedAmount);
    }
}

void PageController::clearVerticalTabs() { d_numVerticalTabs = 0; }

// Width of one character column, taken from the space character. With a 12-dot space, pitch 1 and
// double width it is 2 x (12 + 1) = 26 dots.
uint32_t PageController::characterCell() const {
    return d_characterAttributes.d_widthMag *
           (d_codePage->getCharacterWidth(0x20) + d_characterAttributes.d_pitch);
}

// The margin is handed over in dots, so the character attributes must be set first; changing them
// later does not recompute it here.
void PageController::setLeftCharacterMargin(uint32_t leftMarginNumChars) {
    d_printLine->setLineLeftMargin(
        saturate(static_cast<uint64_t>(leftMarginNumChars) * characterCell()));
}

void PageController::setRightCharacterMargin(uint32_t rightMarginNumChars) {
    d_printLine->setLineRightMargin(
        saturate(static_cast<uint64_t>(rightMarginNumChars) * characterCell()));
}

// The count is capped to the local array before anything is written, and a null array becomes an
// empty list.
void PageController::setHorizontalTabPositions(const uint8_t tabs[], uint32_t numTabs) {
    uint32_t dots[sd_maxHorizontalTabs];
    const uint32_t count = tabs ? std::min(numTabs, sd_maxHorizontalTabs) : 0;
    const uint32_t cell = characterCell();
    for (uint32_t i = 0; i < count; ++i) dots[i] = static_cast<uint32_t>(tabs[i]) * cell;
    d_printLine->setHorizontalTabPositions(dots, count);
}

void PageController::clearHorizontalTabs() { d_printLine->clearHorizontalTabs(); }

void PageController::setAlignment(Alignment alignment) {
    if (alignment == centerAlignment) {
        d_printLine->setAlignment(IPrintLine::centerAlignment);
    } else if (alignment == rightAlignment) {
        d_printLine->setAlignment(IPrintLine::rightAlignment);
    } else {
        d_printLine->setAlignment(IPrintLine::leftAlignment);
    }
}

void PageController::setRotation(Rotation rotation) {
    d_printLine->setRotation(rotation == clockwise180Rotation ? IRasterWindow::invertedRotation
                                                              : IRasterWindow::normalRotation);
}

const IPageController::CharacterAttributes& PageController::getCharacterAttributes() const {
    return d_characterAttributes;
}

void PageController::setCharacterAttributes(const CharacterAttributes& attributes) {
    d_characterAttributes = attributes;
}

const IPageController::PDF417Attributes& PageController::getPdf417Attributes() const {
    return d_pdf417Attributes;
}

void PageController::setPdf417Attributes(const PDF417Attributes& attributes) {
    d_pdf417Attributes = attributes;
}

// The pending line is printed before the switch, so it comes out under the mode in which it was
// built. Asking for the current mode prints nothing.
void PageController::changeColorMode(ColorMode colorMode,
                                     AutoRefCounted<IDravikVector> resultStore) {
    if (colorMode == d_colorMode) return;
    printLineBuffer(true, resultStore);
    d_colorMode = colorMode;
}

IPageController::ColorMode PageController::getColorMode() const { return d_colorMode; }

void PageController::setColorState(ColorState colorState) {
    if (d_colorMode != singleColorMode) d_colorState = colorState;
}

IPageController::ColorState PageController::getColorState() const { return d_colorState; }

bool PageController::getInvertedPrint() const { return d_inverted; }

// The flag is kept twice, here and in the character attributes, and both must change together.
void PageController::setInvertedPrint(bool inverted) {
    d_inverted = inverted;
    d_characterAttributes.d_inverted = inverted;
}

AutoRefCounted<ICodePage> PageController::getCodePage() const { return d_codePage; }

AutoRefCounted<ILogoStore> PageController::getLogoStore() const { return d_logoStore; }

// The result vector is unused because horizontal moves change the print line and produce no
// output.
void PageController::moveAbsoluteHorizontalPosition(uint32_t dotsFromLeftMargin,
                                                    AutoRefCounted<IDravikVector>) {
    d_printLine->setAbsolutePosition(dotsFromLeftMargin);
}

void PageController::moveRelativeLeft(uint32_t dots, AutoRefCounted<IDravikVector>) {
    d_printLine->moveRelativeLeft(dots);
}

void PageController::moveRelativeRight(uint32_t dots, AutoRefCounted<IDravikVector>) {
    d_printLine->moveRelativeRight(dots);
}

void PageController::executeHT(AutoRefCounted<IDravikVector>) { d_printLine->executeHT(); }

// Prints the pending line, if it has any height. For a 24-dot line with 32-dot spacing,
// lfEquivalent moves the paper 32 dots; without it the paper moves just the 24 dots of the line.
void PageController::printLineBuffer(bool lfEquivalent, AutoRefCounted<IDravikVector> resultStore) {
    const uint32_t height = d_printLine->getDynamicHeight();
    if (height == 0) return;
    if (lfEquivalent) {
        executeLF(false, resultStore);
    } else {
        feedDots(height, resultStore);
    }
}

// Held blank lines go out first to keep the paper order. The line then uses up part of the
// distance: with a height of 24 and 32 dots asked for, the result is 24 raster rows and a feed of
// 8. A request for 0 dots returns before any of this, so held lines stay held.
void PageController::feedDots(uint32_t dots, AutoRefCounted<IDravikVector> resultStore) {
    if (dots == 0) return;
    clearContextualCutLFCount(resultStore);
    const uint32_t height = d_printLine->getDynamicHeight();
    if (height > 0) {
        const uint32_t rows = std::min(height, dots);
        AutoRefCounted<IGenericRaster> raster = d_printLine->finalizePrintLine(rows);
        if (!!raster) appendRasterResult(raster, resultStore);
        dots -= rows;
    }
    appendFeed(dots, resultStore);
}

void PageController::executeLF(AutoRefCounted<IDravikVector> resultStore) {
    executeLF(true, resultStore);
}

// An empty line with the contextual cut on is counted instead of fed. Otherwise the paper moves by
// the line height or the magnified spacing, whichever is larger: a 48-dot line at double height
// with spacing 32 moves 64.
void PageController::executeLF(bool doContextualCut, AutoRefCounted<IDravikVector> resultStore) {
    const uint32_t height = d_printLine->getDynamicHeight();
    if (doContextualCut) {
        if (height == 0 && contextualCutOn()) {
            incrementContextualCutLFCount(1, resultStore);
            return;
        }
        clearContextualCutLFCount(resultStore);
    }
    const uint64_t spacing =
        static_cast<uint64_t>(d_lineFeedAmount) * d_printLine->getDynamicHeightMag();
    feedDots(saturate(std::max<uint64_t>(height, spacing)), resultStore);
}

// The first line feed prints whatever is pending; the rest are blank and can be held or fed in one
// go. Three lines with 24-dot text and spacing 32 give 24 raster rows, a feed of 8 and a feed of
// 64.
void PageController::feedLines(uint32_t lines, AutoRefCounted<IDravikVector> resultStore) {
    if (lines > 0) {
        executeLF(resultStore);
        --lines;
    }
    if (contextualCutOn()) {
        incrementContextualCutLFCount(lines, resultStore);
    } else {
        appendFeed(static_cast<uint64_t>(lines) * d_lineFeedAmount, resultStore);
    }
}

void PageController::executeVT(AutoRefCounted<IDravikVector> resultStore) {
    if (d_numVerticalTabs == 0) return;
    // Printing moves the position, so it has to happen before the tabs are compared with it.
    printLineBuffer(true, resultStore);
    // With tabs at 160 and 320, position 200 feeds 120 dots, position 320 stays put, and position
    // 330 is past the last tab and becomes a form feed.
    if (d_verticalTabPositions[d_numVerticalTabs - 1] < d_verticalPositionDots) {
        executeFF(resultStore);
        return;
    }
    for (uint32_t i = 0; i < d_numVerticalTabs; ++i) {
        const uint32_t tab = d_verticalTabPositions[i];
        if (tab == d_verticalPositionDots) return;
        if (tab > d_verticalPositionDots) {
            appendFeed(tab - d_verticalPositionDots, resultStore);
            return;
        }
    }
}

void PageController::executeFF(AutoRefCounted<IDravikVector> resultStore) {
    printLineBuffer(true, resultStore);
    if (d_defaultFormFeedFunctionCut) {
        // Without the cut function, a position of 0 counts as already at the top, so repeated form
        // feeds eject no blank pages. At 100 of 1344 dots the feed is 1244, which wraps the
        // position to 0.
        appendCut(d_defaultFormFeedCutMethodFull, resultStore);
    } else if (d_verticalPositionDots != 0 && d_verticalPositionDots < d_pageLengthDots) {
        appendFeed(d_pageLengthDots - d_verticalPositionDots, resultStore);
    }
}

// A null raster means no line was completed, so nothing is output and held blank lines remain
// held. A completed line is followed by the rest of its spacing, unless it is at least that tall.
void PageController::addRenderable(AutoRefCounted<IRenderable> renderable,
                                   AutoRefCounted<IDravikVector> resultStore) {
    // Read before the call so that it describes the line as it stood before the new renderable.
    const uint32_t mag = d_printLine->getDynamicHeightMag();
    AutoRefCounted<IGenericRaster> raster = d_printLine->addRenderable(renderable);
    if (!raster) return;
    clearContextualCutLFCount(resultStore);
    const uint32_t height = raster->getHeight();
    appendRasterResult(raster, resultStore);
    const uint64_t spacing = static_cast<uint64_t>(d_lineFeedAmount) * mag;
    if (spacing > height) appendFeed(spacing - height, resultStore);
}

bool PageController::contextualCutOn() const {
    return d_defaultContextualCutLFCount >= 2 && d_defaultContextualCutLFCount <= 16;
}

// Leaves fewer than N lines held. With N = 4, 3 held and 6 more added, the total of 9 gives two
// cuts with page ends and 1 line still held. The loop ends because contextualCutOn guarantees N is
// at least 2.
void PageController::incrementContextualCutLFCount(uint32_t lfCount,
                                                   AutoRefCounted<IDravikVector> resultStore) {
    if (!contextualCutOn()) return;
    d_contextualCutLFCount = saturate(static_cast<uint64_t>(d_contextualCutLFCount) + lfCount);
    while (d_contextualCutLFCount >= d_defaultContextualCutLFCount) {
        appendCut(d_defaultContextualCutTypeFull, resultStore);
        appendPageEnd(resultStore);
        d_verticalPositionDots = 0;
        d_contextualCutLFCount -= d_defaultContextualCutLFCount;
    }
}

// Converts the held count with the spacing and magnification in force now, not those at the time
// of holding. It calls appendFeed directly, since feedDots would come back here.
void PageController::clearContextualCutLFCount(AutoRefCounted<IDravikVector> resultStore) {
    if (d_contextualCutLFCount == 0) return;
    const uint64_t dots = static_cast<uint64_t>(d_contextualCutLFCount) * d_lineFeedAmount *
                          d_printLine->getDynamicHeightMag();
    d_contextualCutLFCount = 0;
    appendFeed(dots, resultStore);
}

void PageController::advancePosition(uint64_t dots) {
    // Without a page length there is no page to keep the position in.
    if (d_pageLengthDots == 0) {
        d_verticalPositionDots = 0;
        return;
    }
    // The remainder covers feeds of several pages too: 1300 + 100 on a 1344-dot page gives 56.
    // Reaching the end exactly gives 0, the top of the next page.
    uint64_t position = d_verticalPositionDots + dots;
    if (position >= d_pageLengthDots) position %= d_pageLengthDots;
    d_verticalPositionDots = static_cast<uint32_t>(position);
}

void PageController::appendPaperFeedResult(AutoRefCounted<IPaperFeedMotorAction> paperFeed,
                                           AutoRefCounted<IDravikVector> resultStore) {
    if (!paperFeed) return;
    const int32_t dots = paperFeed->getDots();
    // A feed of zero or negative dots is still output but leaves the position unchanged.
    if (dots > 0) advancePosition(static_cast<uint64_t>(dots));
    resultStore->putLast(static_pointer_cast<IDravik>(paperFeed));
}

void PageController::appendRasterResult(AutoRefCounted<IGenericRaster> raster,
                                        AutoRefCounted<IDravikVector> resultStore) {
    if (!raster) return;
    advancePosition(raster->getHeight());
    resultStore->putLast(static_pointer_cast<IDravik>(raster));
}

// The dot count of an action is a signed 32-bit value, so longer feeds are split: 0x80000000 dots
// become one feed of 0x7FFFFFFF and one of 1.
void PageController::appendFeed(uint64_t dots, AutoRefCounted<IDravikVector>& resultStore) {
    while (dots > 0) {
        const uint64_t part = std::min(dots, sd_maxFeedDots);
        AutoRefCounted<IPaperFeedMotorAction> feed = sd_dravikFactory->createPaperFeedMotorAction();
        feed->setMotorAction(IPaperFeedMotorAction::feedDotsMotorAction);
        feed->setDots(static_cast<int32_t>(part), sd_resolution);
        appendPaperFeedResult(feed, resultStore);
        dots -= part;
    }
}

// Leaves the vertical position alone; the contextual cut resets it separately after its page end.
void PageController::appendCut(bool full, AutoRefCounted<IDravikVector>& resultStore) {
    AutoRefCounted<IPaperCutterAction> cut = sd_dravikFactory->createPaperCutterAction();
    cut->setFeedToCutter(true);
    cut->setCutPercentage(full ? 100 : 50);
    resultStore->putLast(static_pointer_cast<IDravik>(cut));
}

void PageController::appendPageEnd(AutoRefCounted<IDravikVector>& resultStore) {
    AutoRefCounted<IPageEndAction> pageEnd = sd_dravikFactory->createPageEndAction();
    pageEnd->setBreakType(IPageEndAction::endPageBreakType);
    resultStore->putLast(static_pointer_cast<IDravik>(pageEnd));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
