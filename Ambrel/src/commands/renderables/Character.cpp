/*
 * Turns one or two bytes into a measured glyph and draws it with its attributes. setCommandData
 * either measures the glyph at once through measureSingleByte or, for a lead byte, stays in
 * initializedState until addData brings the second byte. Both ways fill the same size fields,
 * which the getters report and render draws from, so these must be complete before the state
 * becomes completedState. d_characterBitmapData points either at memory the code page returned or
 * at d_glyphCopy, and reset drops it together with the code page reference.
 */
#include "Character.h"

#include <algorithm>
#include <cstring>

#include <veskora/tolvane/IBinaryDataBlock.h>

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IRasterWindow;

namespace {

// Dots and rows a single-byte glyph record holds: 24 rows of 2 bytes.
const uint32_t sd_recordBitmapWidth = 16;
const uint32_t sd_recordBitmapRows = 24;
const uint32_t sd_recordRowBytes = 2;

}  // namespace

Character::InitializeData::InitializeData()
    : d_charIndex(0), d_colorState(IPageController::blackColorState) {
    // This zeroes the magnifications as well, so whoever fills the record has to set them: a
    // bitmap font's box is multiplied by them.
    std::memset(&d_attributes, 0, sizeof(d_attributes));
}

Character::Character() {
    clearCharacter();
    treatAbortedAsUnstarted();
}

Character::~Character() {}

// Shared by the constructor and reset. The second byte goes back to -1, meaning not received,
// since 0 is a possible byte. The storage of d_glyphCopy is kept for reuse, but the cleared
// pointer no longer refers to it.
void Character::clearCharacter() {
    d_charIndex = 0;
    d_charIndex2 = -1;
    d_codePage = AutoRefCounted<ICodePage>();
    d_characterBitmapData = 0;
    d_charLeftSpace = 0;
    d_charRightSpace = 0;
    d_charWidth = 0;
    d_charHeight = 0;
    d_charDepth = 0;
    d_charFlags = 0;
    d_width = 0;
    d_height = 0;
    d_depth = 0;
    std::memset(&d_attributes, 0, sizeof(d_attributes));
    d_colorState = IPageController::blackColorState;
    d_bitmapWidth = 0;
    d_bitmapRows = 0;
}

IRenderable::VerticalAlignment Character::getVerticalAlignment() const {
    return baselineAlignment;
}

bool Character::isHorizontalPositionFixed() const { return false; }

uint32_t Character::getWidth() const { return d_width; }

uint32_t Character::getHeight() const { return d_height; }

uint32_t Character::getDepth() const { return d_depth; }

// A single-byte scalable glyph reports 1, because measureSingleByte resets the magnification once
// the bitmap has been made at full size.
uint32_t Character::getHeightMag() const { return d_attributes.d_heightMag; }

bool Character::canCauseLineWrap() const { return true; }

void Character::render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) {
    IRasterWindow* window = windowOfPlane(windows, numWindows);
    if (window) {
        const uint32_t W = d_attributes.d_widthMag;
        const uint32_t V = d_attributes.d_heightMag;
        const uint32_t total = d_height + d_depth;
        const uint32_t flags = d_charFlags;
        const bool plain = (flags & ICodePage::blockGraphicCharacter) != 0;

        // A box of no width clears nothing: most glyphs have no space on the left.
        if (d_charLeftSpace != 0) {
            window->drawBox(0, 0, W * d_charLeftSpace, total, IRasterWindow::clearBox);
        }
        if (d_charRightSpace != 0) {
            // For a bitmap glyph 12 wide with a right space of 3 at W = 2, this clears 6 dots from
            // column 24, up to the box width of 30.
            window->drawBox((d_charLeftSpace + d_charWidth) * W, 0, W * d_charRightSpace, total,
                            IRasterWindow::clearBox);
        }
        // Without a bitmap the glyph is skipped, but the lines and the inversion below still apply
        // to the box.
        if (d_characterBitmapData) {
            window->setPixelBlock(W * d_charLeftSpace, 0, d_characterBitmapData, d_bitmapWidth,
                                  d_bitmapRows, IRasterWindow::horizLong, W, V,
                                  IRasterWindow::equalsPixelOp);
            // The shift is one dot whatever the magnification, and the box does not grow for it.
            // This has to follow the clearing of the right space, which would otherwise erase the
            // dot that spills into it.
            if (d_attributes.d_bold && !plain && !(flags & ICodePage::doNotEmphasize)) {
                window->setPixelBlock(W * d_charLeftSpace + 1, 0, d_characterBitmapData,
                                      d_bitmapWidth, d_bitmapRows, IRasterWindow::horizLong, W, V,
                                      IRasterWindow::orEqualsPixelOp);
            }
        }
        if (d_attributes.d_underline && !plain && !(flags & ICodePage::doNotUnderline)) {
            const uint32_t rows = 2 * V;
            // The line fills the bottom 2 x V rows: at V = 2 in a box of 48 rows, rows 44 to 47. A
            // box shorter than the line starts at 0, as the unsigned subtraction would wrap.
            window->drawBox(0, total > rows ? total - rows : 0, d_width, rows,
                            IRasterWindow::fillBox);
        }
        if (d_attributes.d_upperline && !plain && !(flags & ICodePage::doNotUpperline)) {
            window->drawBox(0, 0, d_width, 2 * V, IRasterWindow::fillBox);
        }
        // Drawn last, so that the glyph, the underline and the upperline are inverted together
        // with the background.
        if (d_attributes.d_inverted && !plain && !(flags & ICodePage::doNotInvert)) {
            window->drawBox(0, 0, d_width, total, IRasterWindow::invertBox);
        }
    }
    reset();
}

ICommand::CommandType Character::getCommandType() const { return fixedLengthType; }

void Character::reset() {
    Command::reset();
    clearCharacter();
}

void Character::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const InitializeData* record = static_cast<const InitializeData*>(data);
    // Checked before any field is taken, because the code page is dereferenced below and again in
    // addData.
    if (!record->d_codePage) throw badDataException;
    d_charIndex = record->d_charIndex;
    d_codePage = record->d_codePage;
    d_attributes = record->d_attributes;
    d_colorState = record->d_colorState;
    setHeader(static_cast<uint8_t>(d_charIndex));
    setCommandType(fixedLengthType);
    // The range test comes first because the cast keeps only the low byte: index 0x141 would
    // otherwise be tested as 0x41. Larger indexes are measured as single characters.
    if (d_charIndex <= 0xFF && d_codePage->isDBCSCharacter(static_cast<uint8_t>(d_charIndex))) {
        d_state = initializedState;
        return;
    }
    measureSingleByte();
}

// Also called from addData when the pair test fails, so it uses only the first index and ignores
// d_charIndex2.
void Character::measureSingleByte() {
    const uint32_t pitch = d_attributes.d_pitch;
    uint32_t w = 0, h = 0, d = 0, flags = 0;
    if (d_codePage->getFontType() == ICodePage::scalableFontType) {
        uint32_t total = 0;
        d_characterBitmapData = d_codePage->getScalableCharacterBitmapData(
            static_cast<uint8_t>(d_charIndex), d_attributes.d_widthMag, d_attributes.d_heightMag,
            &w, &total, &flags);
        // The scalable bitmap comes with a total height only, so a sixth of it is taken as depth:
        // 24 rows give 4 below the baseline and 20 above.
        d = total / 6;
        h = total - d;
        d_width = w + d_attributes.d_widthMag * pitch;
        d_height = h;
        d_depth = d;
        d_bitmapWidth = w;
        d_bitmapRows = total;
        keepGlyph(d_characterBitmapData, static_cast<size_t>((w + 7) / 8) * total);
        // The code page has already applied the magnification, so render must not scale again.
        // This has to stay below the width calculation, which still needs the original value for
        // the pitch.
        d_attributes.d_widthMag = 1;
        d_attributes.d_heightMag = 1;
    } else {
        d_characterBitmapData = d_codePage->getCharacterBitmapData(d_charIndex, &w, &h, &d, &flags);
        // The pitch is magnified with the glyph: 12 dots and a pitch of 3 at magnification 2 make
        // 30.
        d_width = (w + pitch) * d_attributes.d_widthMag;
        d_height = h * d_attributes.d_heightMag;
        d_depth = d * d_attributes.d_heightMag;
        // Only the drawn part is limited to what the record holds; the box keeps the sizes the
        // code page reported.
        d_bitmapWidth = std::min(w, sd_recordBitmapWidth);
        d_bitmapRows = std::min(h + d, sd_recordBitmapRows);
        if (d_bitmapWidth <= 8) {
            d_glyphCopy.resize(d_bitmapRows);
            for (uint32_t y = 0; y < d_bitmapRows; ++y) {
                // Takes the first byte of each two-byte row, so row 5 comes from byte 10.
                d_glyphCopy[y] = d_characterBitmapData[sd_recordRowBytes * y];
            }
            d_characterBitmapData = d_glyphCopy.data();
        }
    }
    d_charWidth = w;
    d_charHeight = h;
    d_charDepth = d;
    d_charFlags = flags;
    d_charLeftSpace = 0;
    d_charRightSpace = pitch;
    d_state = completedState;
}

void Character::keepGlyph(const uint8_t* glyph, size_t bytes) {
    // With no glyph the pointer stays null, which render allows for.
    if (!glyph) return;
    d_glyphCopy.assign(glyph, glyph + bytes);
    d_characterBitmapData = d_glyphCopy.data();
}

uint8_t Character::getTerminatingCharacter() { throw notCharacterTerminatedCommandException; }

uint32_t Character::requiredRemainingDataLength() const {
    checkActive();
    return d_state == initializedState && d_charIndex2 < 0 ? 1 : 0;
}

uint32_t Character::addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) {
    checkActive();
    if (d_state == completedState) throw noMoreDataRequiredException;
    if (d_charIndex2 >= 0 || !data || idx >= data->getTotalLength()) return 0;

    const uint8_t first = static_cast<uint8_t>(d_charIndex);
    const uint8_t second = data->getByte(idx);
    d_charIndex2 = second;
    if (!d_codePage->isDBCSCharacter(first, second)) {
        measureSingleByte();
        // The character is now complete although no byte is reported as taken, so the second byte
        // remains for the caller.
        return 0;
    }

    uint32_t w = 0, h = 0, d = 0, flags = 0, widthMag = 1, heightMag = 1;
    bool valid = false;
    d_characterBitmapData = d_codePage->getDBCSCharacterBitmapData(
        first, second, &w, &h, &d, &flags, &valid, d_attributes.d_widthMag,
        d_attributes.d_heightMag, &widthMag, &heightMag);
    if (!valid) {
        // The second byte is consumed with the failed pair, unlike in the case above.
        d_state = abortedState;
        return 1;
    }
    // The code page may return other magnifications than requested; storing them keeps render in
    // step with the box computed below.
    d_attributes.d_widthMag = static_cast<uint8_t>(widthMag);
    d_attributes.d_heightMag = static_cast<uint8_t>(heightMag);
    const bool halfWidth = (flags & ICodePage::halfWidthDBCSChar) != 0;
    d_charLeftSpace = halfWidth ? d_attributes.d_halfWidthDBCSLeftSpace
                                : d_attributes.d_fullWidthDBCSLeftSpace;
    d_charRightSpace = halfWidth ? d_attributes.d_halfWidthDBCSRightSpace
                                 : d_attributes.d_fullWidthDBCSRightSpace;
    d_charWidth = w;
    d_charHeight = h;
    d_charDepth = d;
    d_charFlags = flags;
    // Spaces are magnified too: 1 + 24 + 2 at magnification 2 is 54 dots.
    d_width = (d_charLeftSpace + w + d_charRightSpace) * widthMag;
    d_height = h * heightMag;
    d_depth = d * heightMag;
    d_bitmapWidth = w;
    d_bitmapRows = h + d;
    if (d_codePage->getFontType() == ICodePage::scalableFontType) {
        keepGlyph(d_characterBitmapData, static_cast<size_t>((w + 7) / 8) * (h + d));
    }
    d_state = completedState;
    return 1;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
