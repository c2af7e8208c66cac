/*
 * Composes one print line and turns it into a raster. setConfiguration supplies the settings and
 * the buffer for fixed-position content, and initialize then derives widths, hints and margins
 * from those settings. addRenderable measures each item, stores it or draws it at once, and moves
 * the position on, while the line's height, baseline and colour planes grow with what is added.
 * Drawing of stored items waits for finalizePrintLine, because alignment and baseline depend on
 * the whole line. Both it and the mode initialisation end in resetPrintLine, which opens the line
 * to new margins, width and rotation.
 */
#include "PrintLine.h"

#include <algorithm>

#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::ISetting;
using dravik::IGenericRaster;
using dravik::IRasterWindow;

// Filled during static initialisation, so a static object in another source file must not rely on
// this pointer while it is being constructed.
const dravik::IDravikFactory* PrintLine::sd_dravikFactory = getDravikFactory();
const configuration::IConfigurationSetFactory* PrintLine::sd_configFactory =
    getConfigurationSetFactory();

namespace {

// a - b, or 0 when b is larger.
uint32_t lessOrZero(uint64_t a, uint64_t b) { return a > b ? static_cast<uint32_t>(a - b) : 0; }

// Holds an oversized sum at the 32-bit maximum; wrapping round would turn a far position into a
// small one that seems to fit.
uint32_t saturate(uint64_t value) {
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

}  // namespace

// Starts as an empty line with the full 576-dot default width as its print region, so margins and
// width can be set straight away. There is no fixed-position buffer until setConfiguration makes
// one.
PrintLine::PrintLine()
    : d_colorPlaneHint(IGenericRaster::interleavedHint),
      d_hintBytesBeforeScanLine(0),
      d_hintBytesAfterScanLine(0),
      d_maxPrintableWidth(sd_defaultMaxPrintableWidth),
      d_printableWidth(sd_defaultMaxPrintableWidth),
      d_lineReset(true),
      d_requiredColorPlanes(0),
      d_lineLeftMargin(0),
      d_lineRightMargin(sd_defaultMaxPrintableWidth),
      d_numHorizontalTabs(0),
      d_lineHeight(20),
      d_lineDepth(4),
      d_dynamicHeight(0),
      d_dynamicBaselineHeight(0),
      d_dynamicBaselineDepth(0),
      d_dynamicHeightMag(1),
      d_dynamicProtectFromMerge(false),
      d_dynamicProtectFromCompress(false),
      d_printRegionWidth(sd_defaultMaxPrintableWidth),
      d_printRegionPosition(0),
      d_printRegionMaxPosition(0),
      d_alignment(leftAlignment),
      d_rotation(IRasterWindow::normalRotation),
      d_renderablesIdx(0),
      d_fixedPrintBufferUsed(false) {
    for (uint32_t i = 0; i < sd_maxHorizontalTabs; ++i) d_horizontalTabPositions[i] = 0;
    for (uint32_t i = 0; i < sd_maxRenderables; ++i) d_renderables[i].position = 0;
}

PrintLine::~PrintLine() {}

// Leading white space and one sign are skipped, and reading stops at the first other character.
// "72" gives 576 dots, "72.5" also gives 576, and "300" wraps to 44 and gives 352. The result is
// at most 255 * 8 = 2040.
uint32_t PrintLine::millimetreTextToDots(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t low8 = 0;  // the number modulo 256, kept small while it is read
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Reducing at each digit gives the same remainder as reducing at the end, and the value
        // before the mask is at most 255 * 10 + 9, so a long digit string cannot overflow.
        low8 = (low8 * 10 + static_cast<uint32_t>(text[i] - '0')) & 0xFF;
    }
    // Wraps a negative number as an unsigned byte would: "-1" becomes 255. The mask turns the 256
    // that "-0" produces back into 0.
    if (negative) low8 = (256 - low8) & 0xFF;
    return low8 * 8;
}

// A number that wraps to 0, such as "256", also ends in the default of 576.
uint32_t PrintLine::maxPrintableWidth(const AutoRefCounted<IConfigurationSet>& systemConfig) {
    std::string text;
    uint32_t width = 0;
    if (SettingAccess::readText(systemConfig, "Ambrel/Defaults/Max Printable Width", &text)) {
        width = millimetreTextToDots(text);
    }
    return width == 0 ? sd_defaultMaxPrintableWidth : width;
}

// Replaces the sets and the buffer but leaves the width in force, the margins and the hints alone;
// initialize must follow for the new settings to reach them.
void PrintLine::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                 AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;

    // The old setting is dropped first, so with no temporary set, or when the lookup throws,
    // publishPrintableWidth has nothing to write to instead of writing into the previous set.
    d_printableWidthHintSetting = AutoRefCounted<ISetting>();
    if (!!d_tempConfig) {
        try {
            d_printableWidthHintSetting =
                SettingAccess::obtainSetting(d_tempConfig, "Hints/Scan Line Width", ISetting::uint32Type);
        } catch (IConfigurationSet::ConfigurationSetException) {
        } catch (ISetting::SettingException) {
        }
    }

    // Must come before the buffer is made, which is sized from this maximum.
    d_maxPrintableWidth = maxPrintableWidth(d_systemConfig);

    // At least as wide as the current width, which a later configuration
    // with a smaller maximum does not change until the next initialise.
    d_fixedPrintBuffer = sd_dravikFactory->createGenericRaster();
    // The 3 asks for both colour planes, since addRenderable draws through a black and an
    // alternate window of this buffer.
    d_fixedPrintBuffer->initialize(std::max(d_maxPrintableWidth, d_printableWidth),
                                   fixedPrintBufferHeight(), sd_resolution, 3, false, false,
                                   IGenericRaster::general);
    // The flag described the buffer just replaced; fixed-position content drawn there is no longer
    // merged into the line.
    d_fixedPrintBufferUsed = false;
}

// 20 + 4 = 24 rows, the same for every line, as these two members keep their constructor values.
uint32_t PrintLine::fixedPrintBufferHeight() const { return d_lineHeight + d_lineDepth; }

// Relies on d_maxPrintableWidth being up to date. With a maximum of 576, "48" gives 384, while
// "80" would give 640 and so falls back to 576, as does a missing or zero width.
uint32_t PrintLine::readPrintableWidth() const {
    std::string text;
    uint32_t width = 0;
    if (SettingAccess::readText(d_systemConfig, "Ambrel/Defaults/Printable Width", &text)) {
        width = millimetreTextToDots(text);
    }
    return width == 0 || width > d_maxPrintableWidth ? d_maxPrintableWidth : width;
}

// Publishing is best effort: if the setting refuses the value, the line still uses its new width.
void PrintLine::publishPrintableWidth() {
    if (!d_printableWidthHintSetting) return;
    try {
        d_printableWidthHintSetting->setValue(d_printableWidth);
    } catch (ISetting::SettingException) {
    }
}

// Does all that executeVeskLineModeInitialize does and also reads the raster hints again, which
// the mode initialisation leaves untouched.
void PrintLine::initialize() {
    d_printableWidth = readPrintableWidth();
    publishPrintableWidth();

    // Interleaved stands when no text can be read; any readable text other than exactly
    // "Interleaved", even one differing in case, selects the block layout.
    d_colorPlaneHint = IGenericRaster::interleavedHint;
    std::string text;
    if (SettingAccess::readText(d_tempConfig, "Hints/Color Plane Hint", &text) &&
        text != "Interleaved") {
        d_colorPlaneHint = IGenericRaster::blockHint;
    }
    // Cleared first, so a value from an earlier initialise cannot outlast a hint that has since
    // gone.
    d_hintBytesBeforeScanLine = 0;
    SettingAccess::readUInt32(d_tempConfig, "Hints/Bytes Before Scan Line",
                              &d_hintBytesBeforeScanLine);
    d_hintBytesAfterScanLine = 0;
    SettingAccess::readUInt32(d_tempConfig, "Hints/Bytes After Scan Line",
                              &d_hintBytesAfterScanLine);

    executeVeskLineModeInitialize();
}

// Does not check d_lineReset as the setters do: a line in progress is thrown away without a
// raster.
void PrintLine::executeVeskLineModeInitialize() {
    d_printableWidth = readPrintableWidth();
    publishPrintableWidth();
    d_lineLeftMargin = 0;
    d_lineRightMargin = d_printableWidth;
    d_numHorizontalTabs = 0;
    d_alignment = leftAlignment;
    d_rotation = IRasterWindow::normalRotation;
    // Must come after the margins are set, because it computes the print region from them.
    resetPrintLine();
}

// Ignored once the line holds a renderable. The margins return to the full width, since the old
// right margin could lie beyond the new width; tabs, alignment and rotation stay.
void PrintLine::setPrintableWidth(uint32_t printableWidth) {
    if (!d_lineReset) return;
    d_printableWidth = printableWidth == 0 || printableWidth > d_maxPrintableWidth
                           ? d_maxPrintableWidth
                           : printableWidth;
    publishPrintableWidth();
    d_lineLeftMargin = 0;
    d_lineRightMargin = d_printableWidth;
    resetPrintLine();
}

// Testing against the right margin first keeps the subtraction from going below zero. With the
// right margin at 576, 288 is accepted and 289 is refused, as it leaves 287. A refused margin
// changes nothing, so order matters: to go from 0..300 to 200..576, the right margin must be moved
// first.
void PrintLine::setLineLeftMargin(uint32_t leftMargin) {
    if (!d_lineReset || leftMargin > d_lineRightMargin) return;
    if (d_lineRightMargin - leftMargin < sd_minPrintRegionWidth) return;
    d_lineLeftMargin = leftMargin;
    d_printRegionWidth = d_lineRightMargin - leftMargin;
}

// Keeping the right margin within d_printableWidth is what lets drawRenderable subtract one from
// the other. On a line narrower than 288 dots no margin change is accepted.
void PrintLine::setLineRightMargin(uint32_t rightMargin) {
    if (!d_lineReset || rightMargin < d_lineLeftMargin || rightMargin > d_printableWidth) return;
    if (rightMargin - d_lineLeftMargin < sd_minPrintRegionWidth) return;
    d_lineRightMargin = rightMargin;
    d_printRegionWidth = rightMargin - d_lineLeftMargin;
}

// Baseline items can need more rows than any one of them has: heights and depths of 20 + 2 and 10
// + 8 share a baseline and need 20 + 8 = 28.
uint32_t PrintLine::getDynamicHeight() const {
    return std::max(d_dynamicHeight, d_dynamicBaselineHeight + d_dynamicBaselineDepth);
}

// The magnification counts only when the baseline items set the line's height; if the tallest
// single height covers them, or the line is empty, the answer is 1.
uint32_t PrintLine::getDynamicHeightMag() const {
    return d_dynamicHeight >= d_dynamicBaselineHeight + d_dynamicBaselineDepth ? 1
                                                                                : d_dynamicHeightMag;
}

// Replaces the old tabs, and a null array just clears them. Copying stops at the first tab outside
// the printable width, so at width 576 the list 100, 700, 200 keeps only 100.
void PrintLine::setHorizontalTabPositions(const uint32_t tabs[], uint32_t numTabs) {
    d_numHorizontalTabs = 0;
    if (!tabs) return;
    const uint32_t count = std::min(numTabs, sd_maxHorizontalTabs);
    while (d_numHorizontalTabs < count && tabs[d_numHorizontalTabs] < d_printableWidth) {
        d_horizontalTabPositions[d_numHorizontalTabs] = tabs[d_numHorizontalTabs];
        ++d_numHorizontalTabs;
    }
}

void PrintLine::clearHorizontalTabs() { d_numHorizontalTabs = 0; }

// Counted from the left margin. A position outside the region is ignored, not clamped, and
// d_printRegionMaxPosition changes only when something is added.
void PrintLine::setAbsolutePosition(uint32_t position) {
    if (position < d_printRegionWidth) d_printRegionPosition = position;
}

void PrintLine::moveRelativeLeft(uint32_t dots) {
    if (dots <= d_printRegionPosition) d_printRegionPosition -= dots;
}

// The new position must stay inside the region: from 500 in a region of 576, 75 dots are accepted
// and 76 are not. The first test is needed because the position can already be at or past the end,
// where the subtraction would wrap.
void PrintLine::moveRelativeRight(uint32_t dots) {
    if (d_printRegionPosition < d_printRegionWidth &&
        dots < d_printRegionWidth - d_printRegionPosition) {
        d_printRegionPosition += dots;
    }
}

// Tabs count from the left edge of the printable width, positions from the left margin. With
// margin 100 and position 50 the search starts at 150, so of the tabs 80, 160, 240 it takes 160
// and moves to 60.
void PrintLine::executeHT() {
    const uint64_t from = static_cast<uint64_t>(d_printRegionPosition) + d_lineLeftMargin;
    for (uint32_t i = 0; i < d_numHorizontalTabs; ++i) {
        if (d_horizontalTabPositions[i] > from) {
            // Cannot go below zero, as the tab lies beyond the margin. A tab past the region
            // leaves the position alone, and later tabs are not tried.
            setAbsolutePosition(d_horizontalTabPositions[i] - d_lineLeftMargin);
            return;
        }
    }
}

// Accepted in mid-line too: the value in force when the line is finalised places the whole line.
void PrintLine::setAlignment(Alignment alignment) { d_alignment = alignment; }

void PrintLine::setRotation(IRasterWindow::Rotation rotation) {
    if (d_lineReset) d_rotation = rotation;
}

// Returns the raster of the previous line when this renderable forced a wrap, otherwise null. The
// caller must take that raster, since the line has already let go of its content.
AutoRefCounted<IGenericRaster> PrintLine::addRenderable(AutoRefCounted<IRenderable> renderable) {
    AutoRefCounted<IGenericRaster> result;
    if (!renderable) return result;

    const uint32_t width = renderable->getWidth();
    const uint32_t height = renderable->getHeight();
    const uint32_t depth = renderable->getDepth();
    // From position 500 in a region of 576, a width of 76 still fits and 80 wraps. On an empty
    // line the wrap yields no raster and just moves the position to 0, so an overwide item is
    // placed there and cut at the margin when drawn.
    if (renderable->canCauseLineWrap() &&
        static_cast<uint64_t>(d_printRegionPosition) + width > d_printRegionWidth) {
        result = finalizePrintLine(getDynamicHeight());
    }

    // Must follow the wrap, whose reset sets this flag to true. From here the width, margins and
    // rotation are locked until the next reset.
    d_lineReset = false;
    d_requiredColorPlanes |= static_cast<uint32_t>(renderable->getRequiredColorPlanes()) & 3u;
    // The baseline maxima are kept apart from the overall height, as drawRenderable needs them to
    // line up baselines.
    d_dynamicHeight = std::max(d_dynamicHeight, height);
    if (renderable->getVerticalAlignment() == IRenderable::baselineAlignment) {
        d_dynamicBaselineHeight = std::max(d_dynamicBaselineHeight, height);
        d_dynamicBaselineDepth = std::max(d_dynamicBaselineDepth, depth);
    }
    d_dynamicHeightMag = std::max(d_dynamicHeightMag, renderable->getHeightMag());
    if (renderable->protectFromMerge()) d_dynamicProtectFromMerge = true;
    if (renderable->protectFromCompress()) d_dynamicProtectFromCompress = true;

    uint32_t advance = width;
    if (!renderable->isHorizontalPositionFixed()) {
        if (d_renderablesIdx < sd_maxRenderables) {
            // Only the position is recorded; the margin and the alignment offset are added when
            // the line is drawn.
            d_renderables[d_renderablesIdx].position = d_printRegionPosition;
            d_renderables[d_renderablesIdx].renderable = renderable;
            ++d_renderablesIdx;
        } else {
            // The store is full, so the item is only made to reset itself; it has already counted
            // towards the line's height and still moves the position.
            renderable->render(0, 0);
        }
    } else {
        if (static_cast<uint64_t>(d_printRegionPosition) + advance > d_printRegionWidth) {
            // An overlong fixed item is cut so that the position ends on the last dot of the
            // region: at 500 of 576, a width of 100 becomes 75 and the position 575.
            advance = lessOrZero(d_printRegionWidth, static_cast<uint64_t>(d_printRegionPosition) + 1);
        }
        // The buffer holds 24 rows; nothing is drawn past them or past its width.
        uint32_t drawWidth = advance;
        uint32_t rows = std::min<uint64_t>(static_cast<uint64_t>(height) + depth,
                                           fixedPrintBufferHeight());
        if (!!d_fixedPrintBuffer) {
            // A position at or past the buffer's end gives 0 here, so no window is requested
            // outside the buffer.
            drawWidth = std::min(drawWidth,
                                 lessOrZero(d_fixedPrintBuffer->getWidth(), d_printRegionPosition));
        } else {
            drawWidth = 0;
        }
        if (drawWidth > 0 && rows > 0) {
            AutoRefCounted<IRasterWindow> windows[2] = {
                d_fixedPrintBuffer->getCanvas(d_printRegionPosition, 0, drawWidth, rows,
                                              IRasterWindow::normalRotation,
                                              IRasterWindow::blackColorPlaneKey),
                d_fixedPrintBuffer->getCanvas(d_printRegionPosition, 0, drawWidth, rows,
                                              IRasterWindow::normalRotation,
                                              IRasterWindow::alternateColorPlaneKey)};
            // Tells finalizePrintLine to merge the buffer and resetPrintLine to clear it.
            d_fixedPrintBufferUsed = true;
            renderable->render(windows, 2);
        } else {
            renderable->render(0, 0);
        }
    }
    d_printRegionPosition = saturate(static_cast<uint64_t>(d_printRegionPosition) + advance);
    // Marks the right edge of the content for alignment; moving left afterwards does not lower it.
    d_printRegionMaxPosition = std::max(d_printRegionMaxPosition, d_printRegionPosition);
    return result;
}

// With content reaching 376 in a region of 576, right alignment shifts by 200 and centring by 100.
// Content past the region gets no shift, which also keeps the subtraction from wrapping.
uint32_t PrintLine::alignmentOffset() const {
    if (d_printRegionMaxPosition > d_printRegionWidth) return 0;
    switch (d_alignment) {
    case centerAlignment:
        return (d_printRegionWidth - d_printRegionMaxPosition) / 2;
    case rightAlignment:
        return d_printRegionWidth - d_printRegionMaxPosition;
    default:
        return 0;
    }
}

AutoRefCounted<IGenericRaster> PrintLine::finalizePrintLine(uint32_t vertDots) {
    // vertDots can shorten the line but not lengthen it: a line of 24 gives 10 rows for 10 and 24
    // rows for 30. With 0 rows the content is discarded and null returned.
    const uint32_t rows = std::min(getDynamicHeight(), vertDots);
    if (rows == 0) {
        resetPrintLine();
        return AutoRefCounted<IGenericRaster>();
    }
    AutoRefCounted<IGenericRaster> raster = sd_dravikFactory->createGenericRaster();
    raster->setHints(d_colorPlaneHint, d_hintBytesBeforeScanLine, d_hintBytesAfterScanLine);
    // When no item asked for a plane, one is still requested so that the raster can be made,
    // though nothing is drawn into it.
    raster->initialize(d_printableWidth, rows, sd_resolution,
                       d_requiredColorPlanes ? d_requiredColorPlanes : 1u, d_dynamicProtectFromMerge,
                       d_dynamicProtectFromCompress, IGenericRaster::general);

    const uint32_t offset = alignmentOffset();
    // Each renderable resets itself when drawn; the line lets go of it then,
    // so that emptying the line does not reset it a second time.
    for (uint32_t i = 0; i < d_renderablesIdx; ++i) {
        drawRenderable(raster.operator->(), d_renderables[i], offset, rows);
        d_renderables[i].renderable = AutoRefCounted<IRenderable>();
    }
    // Must run before the reset, which clears the buffer and the content width used here.
    mergeFixedPrintBuffer(raster.operator->(), offset, rows);
    resetPrintLine();
    return raster;
}

// Finds the item's window in raster coordinates, cut to the right margin and the line's rows. The
// sums are 64-bit because a stored position may be as high as the 32-bit maximum.
void PrintLine::drawRenderable(IGenericRaster* raster, const PositionedRenderable& entry,
                               uint32_t offset, uint32_t rows) {
    IRenderable* renderable = entry.renderable.operator->();
    const uint64_t x = static_cast<uint64_t>(d_lineLeftMargin) + offset + entry.position;
    const uint64_t w = renderable->getWidth();
    const uint32_t h = renderable->getHeight();
    const uint32_t d = renderable->getDepth();
    const uint64_t pw = d_printableWidth;
    const uint64_t right = d_lineRightMargin;
    const IRenderable::VerticalAlignment alignment = renderable->getVerticalAlignment();

    uint32_t left = 0, y = 0, width = 0, height = 0;
    if (d_rotation != IRasterWindow::invertedRotation) {
        if (alignment == IRenderable::baselineAlignment) {
            // Drops shorter items so that baselines meet: with a tallest baseline height of 30, an
            // item of height 20 starts at row 10. Top-aligned items stay at row 0.
            y = lessOrZero(d_dynamicBaselineHeight, h);
        } else if (alignment == IRenderable::bottomAlignment) {
            y = lessOrZero(d_dynamicHeight, h);
        }
        if (y < rows && x < right) {
            left = static_cast<uint32_t>(x);
            // At x 550 with the margin at 576, an item 40 wide keeps 26 dots.
            width = static_cast<uint32_t>(std::min(w, right - x));
            height = rows - y;
        }
    } else {
        // The line is mirrored in both directions; what passes the right
        // margin is cut before mirroring.
        const uint64_t margin = pw - right;
        // Handled apart because pw - x - w would wrap below zero. With pw 576, margin 500, x 480
        // and width 120, the visible 20 dots land at 76.
        if (x + w > pw) {
            if (x < right) {
                left = static_cast<uint32_t>(margin);
                width = static_cast<uint32_t>(right - x);
            }
        } else {
            // Distance from the item's right end to the paper's right edge, which becomes its left
            // edge once mirrored: x 100 and width 50 in 576 give 426.
            const uint64_t mirrored = pw - x - w;
            if (mirrored < margin) {
                const uint64_t cut = margin - mirrored;
                // With the margin at 500, x 480 and width 40 mirror to 56, so 20 dots are cut and
                // 20 remain at 76. If the cut takes the whole width, width stays 0 and the item is
                // only reset.
                if (cut < w) {
                    left = static_cast<uint32_t>(margin);
                    width = static_cast<uint32_t>(w - cut);
                }
            } else {
                left = static_cast<uint32_t>(mirrored);
                width = static_cast<uint32_t>(w);
            }
        }
        // Upside down, top-aligned items move to the far end and bottom-aligned ones stay at row
        // 0. For baseline items the depth now comes first: with a greatest depth of 8, one of
        // depth 2 starts at row 6, so baselines meet at row 8.
        if (alignment == IRenderable::topAlignment) {
            y = lessOrZero(d_dynamicHeight, h);
        } else if (alignment == IRenderable::baselineAlignment) {
            y = lessOrZero(d_dynamicBaselineDepth, d);
        }
        if (y < rows) {
            height = saturate(std::min<uint64_t>(static_cast<uint64_t>(h) + d, rows - y));
        }
    }
    // An empty window cannot be made: such a renderable is only reset.
    if (width == 0 || height == 0) {
        renderable->render(0, 0);
        return;
    }
    // The windows of the planes in use, black first; made in place, so that
    // no reference is taken and given back on the way.
    const bool black = (d_requiredColorPlanes & IRasterWindow::blackColorPlaneKey) != 0;
    const bool alternate = (d_requiredColorPlanes & IRasterWindow::alternateColorPlaneKey) != 0;
    // The planes are those of the whole line, so an item that asked for black alone gets both
    // windows when another item needs the alternate plane.
    const auto canvas = [&](bool wanted, IRasterWindow::ColorPlaneKey plane) {
        return wanted ? raster->getCanvas(left, y, width, height, d_rotation, plane)
                      : AutoRefCounted<IRasterWindow>();
    };
    AutoRefCounted<IRasterWindow> windows[2] = {
        canvas(black || alternate, black ? IRasterWindow::blackColorPlaneKey
                                         : IRasterWindow::alternateColorPlaneKey),
        canvas(black && alternate, IRasterWindow::alternateColorPlaneKey)};
    // With the alternate plane alone, its window takes the first slot and the count is 1.
    const uint32_t count = (black ? 1u : 0u) + (alternate ? 1u : 0u);
    renderable->render(count ? windows : 0, count);
}

void PrintLine::mergeFixedPrintBuffer(IGenericRaster* raster, uint32_t offset, uint32_t rows) {
    if (!d_fixedPrintBufferUsed || !d_fixedPrintBuffer) return;
    const uint32_t fh = std::min(fixedPrintBufferHeight(), rows);
    // The offset is at most the region width, so this cannot wrap. Content that ran past the
    // region is cut at the right margin.
    uint32_t fw = std::min(d_printRegionMaxPosition, d_printRegionWidth - offset);
    fw = std::min(fw, d_fixedPrintBuffer->getWidth());
    if (fw == 0) return;
    // The destination canvas covers the whole raster and carries the rotation itself, so the merge
    // position below is the same for upright and inverted lines, with no mirroring by hand.
    const IRasterWindow::Rotation rotation = d_rotation == IRasterWindow::invertedRotation
                                                 ? IRasterWindow::invertedRotation
                                                 : IRasterWindow::normalRotation;
    const IRasterWindow::ColorPlaneKey keys[2] = {IRasterWindow::blackColorPlaneKey,
                                                  IRasterWindow::alternateColorPlaneKey};
    for (uint32_t i = 0; i < 2; ++i) {
        // The raster was made with only the planes the line requires, so anything drawn into
        // another plane of the buffer is left out.
        if (!(d_requiredColorPlanes & keys[i])) continue;
        AutoRefCounted<IRasterWindow> destination =
            raster->getCanvas(0, 0, d_printableWidth, rows, rotation, keys[i]);
        AutoRefCounted<const IRasterWindow> source =
            d_fixedPrintBuffer->getWindow(0, 0, fw, fh, IRasterWindow::normalRotation, keys[i]);
        // Combined with OR, so dots already drawn by stored renderables remain.
        destination->merge(d_lineLeftMargin + offset, 0, source, IRasterWindow::orEqualsPixelOp);
    }
}

// Empties the line but keeps margins, tabs, alignment and rotation for the next one.
void PrintLine::resetPrintLine() {
    d_requiredColorPlanes = 0;
    for (uint32_t i = 0; i < d_renderablesIdx; ++i) {
        // The local reference keeps the item alive through its render call, while the slot is
        // already empty when that call runs.
        AutoRefCounted<IRenderable> renderable = d_renderables[i].renderable;
        d_renderables[i].renderable = AutoRefCounted<IRenderable>();
        d_renderables[i].position = 0;
        if (!!renderable) renderable->render(0, 0);
    }
    d_renderablesIdx = 0;
    d_dynamicHeight = 0;
    d_dynamicBaselineHeight = 0;
    d_dynamicBaselineDepth = 0;
    d_dynamicHeightMag = 1;
    d_dynamicProtectFromMerge = false;
    d_dynamicProtectFromCompress = false;
    d_printRegionWidth = d_lineRightMargin - d_lineLeftMargin;
    d_printRegionPosition = 0;
    d_printRegionMaxPosition = 0;
    // Clearing is skipped when nothing was drawn. Both planes are cleared because fixed items are
    // given windows on both, whatever planes the line required.
    if (d_fixedPrintBufferUsed && !!d_fixedPrintBuffer) {
        const uint32_t width = d_fixedPrintBuffer->getWidth();
        d_fixedPrintBuffer
            ->getCanvas(0, 0, width, fixedPrintBufferHeight(), IRasterWindow::normalRotation,
                        IRasterWindow::blackColorPlaneKey)
            ->drawBox(0, 0, width, fixedPrintBufferHeight(), IRasterWindow::clearBox);
        d_fixedPrintBuffer
            ->getCanvas(0, 0, width, fixedPrintBufferHeight(), IRasterWindow::normalRotation,
                        IRasterWindow::alternateColorPlaneKey)
            ->drawBox(0, 0, width, fixedPrintBufferHeight(), IRasterWindow::clearBox);
    }
    d_fixedPrintBufferUsed = false;
    d_lineReset = true;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
