/*
 * Decodes a family of ESC commands for double-byte text and applies them to the page controller
 * and its code page. setCommandData picks the form from the command byte and states how many
 * parameter bytes follow, takeParameter stores each byte by its position, and perform carries out
 * the stored command. These methods touch the page only in perform, so d_command and the stored
 * values must survive unchanged until then. The single-byte cell width is separate from this flow:
 * initialize reads it from a setting, and selectEncoding turns it into a pitch.
 */
#include "AsianDBCS.h"

#include <cstring>
#include <string>

#include "ICodePage.h"
#include "IPageController.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint32_t kNarrowCell = 12;
const uint32_t kMediumCell = 13;
const uint32_t kWideCell = 15;
const uint32_t kCodeLength = 2;  // c1 c2 of ESC r
const uint32_t kModeCount = 5;   // ESC US f 0-4

// The pitch that makes a cell of cell dots from a glyph of fontWidth dots.
uint8_t pitchFor(uint32_t cell, uint32_t fontWidth) {
    // A font as wide as the cell or wider gives 0, because the unsigned subtraction would
    // otherwise wrap. With a 12-dot font, a 13-dot cell gives 1 and a 15-dot cell gives 3.
    return static_cast<uint8_t>(cell > fontWidth ? cell - fontWidth : 0);
}
}  // namespace

AsianDBCS::AsianDBCS() : d_defaultSBCSCharacterWidth(kNarrowCell) { reset(); }

AsianDBCS::~AsianDBCS() {}

void AsianDBCS::initialize() {
    std::string text;
    // The 12-dot fallback is set first, so a missing setting, or any text but the two exact
    // matches below, leaves 12 even when another width was in force before.
    d_defaultSBCSCharacterWidth = kNarrowCell;
    if (SettingAccess::readText(d_systemConfig, "Ambrel/Defaults/SBCS Character Width", &text)) {
        if (text == "15 dots") {
            d_defaultSBCSCharacterWidth = kWideCell;
        } else if (text == "13 dots") {
            d_defaultSBCSCharacterWidth = kMediumCell;
        }
    }
}

// Clears what one command has gathered but keeps d_defaultSBCSCharacterWidth, which is
// configuration and would otherwise be lost until initialize() ran again.
void AsianDBCS::reset() {
    Command::reset();
    d_command = 0;
    d_jisCharacterModeEnabled = 0;
    d_leftSpaceSet = false;
    d_leftSpace = 0;
    d_rightSpace = 0;
    d_downloadCharIndexHighByteSet = false;
    d_downloadCharIndexLowByteSet = false;
    d_downloadCharIndexHigh = 0;
    d_downloadCharIndexLow = 0;
    d_downloadCharDataSetCount = 0;
    std::memset(d_downloadCharData, 0, sizeof(d_downloadCharData));
    d_dbcsModeSet = false;
    d_dbcsMode = 0;
}

void AsianDBCS::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    switch (d_command) {
        case 'p':
        case 'q':
            setHeader(0x1B, d_command);
            expectParameters(0);
            return;
        case '$':
            setHeader(0x1B, d_command);
            setCommandType(parameterType);
            expectParameters(1);
            return;
        case 's':
        case 't':
            setHeader(0x1B, d_command);
            setCommandType(parameterType);
            expectParameters(2);
            return;
        case 'r':
            setHeader(0x1B, d_command);
            setCommandType(parameterType);
            // Two code bytes and 72 glyph bytes make 74 parameters, at positions 0 to 73.
            expectParameters(kCodeLength + sd_downloadCharacterSize);
            return;
        case 'f':
            setHeader(0x1B, 0x1F, d_command);
            setCommandType(parameterType);
            expectParameters(1);
            return;
        default:
            refuse();
            return;
    }
}

void AsianDBCS::takeParameter(uint32_t position, uint8_t byte) {
    switch (d_command) {
        case '$':
            takeChoice(byte, 2, &d_jisCharacterModeEnabled);
            return;
        case 's':
        case 't': {
            if (position == 0) {
                // A bad left space still takes the right-space byte.
                const int32_t left = choiceParameter(byte, 8);
                if (left < 0) {
                    refuseLater();
                } else {
                    d_leftSpace = static_cast<uint8_t>(left);
                    d_leftSpaceSet = true;
                }
                return;
            }
            // The bytes '3' and 'A', for example, give a left space of 3 and a right space of 10.
            takeHexChoice(byte, 16, &d_rightSpace);
            return;
        }
        case 'r':
            if (position == 0) {
                d_downloadCharIndexHigh = byte;
                d_downloadCharIndexHighByteSet = true;
            } else if (position == 1) {
                d_downloadCharIndexLow = byte;
                d_downloadCharIndexLowByteSet = true;
            } else if (position - kCodeLength < sd_downloadCharacterSize) {
                // The code bytes take positions 0 and 1, so position 2 fills index 0 and position
                // 73 fills index 71. The condition above keeps a later position from writing past
                // the array.
                d_downloadCharData[position - kCodeLength] = byte;
                d_downloadCharDataSetCount = static_cast<uint16_t>(position - kCodeLength + 1);
            }
            return;
        case 'f':
            takeChoice(byte, kModeCount, &d_dbcsMode);
            return;
        default:
            refuse();
            return;
    }
}

void AsianDBCS::perform(AutoRefCounted<IPageController> pageController,
                        AutoRefCounted<dravik::IDravikVector>) {
    if (!pageController) return;
    switch (d_command) {
        case 'p':
            pageController->getCodePage()->setJISMode(true);
            return;
        case 'q':
            pageController->getCodePage()->setJISMode(false);
            return;
        case '$':
            pageController->getCodePage()->setShiftJISMode(d_jisCharacterModeEnabled == 1);
            return;
        case 's':
        case 't': {
            // This is a local copy: two spaces change, the other attributes go back as they were,
            // and nothing takes effect until setCharacterAttributes is called.
            IPageController::CharacterAttributes attributes =
                pageController->getCharacterAttributes();
            if (d_command == 's') {
                attributes.d_fullWidthDBCSLeftSpace = d_leftSpace;
                attributes.d_fullWidthDBCSRightSpace = d_rightSpace;
            } else {
                attributes.d_halfWidthDBCSLeftSpace = d_leftSpace;
                attributes.d_halfWidthDBCSRightSpace = d_rightSpace;
            }
            pageController->setCharacterAttributes(attributes);
            return;
        }
        case 'r':
            pageController->getCodePage()->setDBCSDownloadCharacter(
                d_downloadCharIndexHigh, d_downloadCharIndexLow, d_downloadCharData);
            return;
        case 'f':
            selectEncoding(*pageController);
            return;
        default:
            return;
    }
}

// Sets the encoding, the character set and the matching pitch in one step. The pitch uses the font
// width in force at this moment, so a later font change does not adjust it here.
void AsianDBCS::selectEncoding(IPageController& pageController) {
    AutoRefCounted<ICodePage> codePage = pageController.getCodePage();
    IPageController::CharacterAttributes attributes = pageController.getCharacterAttributes();
    const uint32_t fontWidth = attributes.d_fontWidth;
    const uint32_t defaultCell = d_defaultSBCSCharacterWidth;
    // Under a double-byte set the single-byte cell is half the double-byte one.
    const uint32_t japaneseCell = defaultCell == kWideCell ? kWideCell : kNarrowCell;
    // A default of 12 or 13 dots gives 12 for Japanese and 13 for the other sets, while 15 stays
    // 15 for both. With a 12-dot font the pitches are 0, 1 and 3.
    const uint32_t otherCell = defaultCell == kWideCell ? kWideCell : kMediumCell;
    switch (d_dbcsMode) {
        case 0:
            codePage->setDBCSCharacterSetEncoding(false);
            // With double-byte encoding off the configured width is used directly, so 13 dots stay
            // 13 here although the Japanese set would bring them down to 12.
            attributes.d_pitch = pitchFor(defaultCell, fontWidth);
            break;
        case 1:
            codePage->setDBCSCharacterSetEncoding(true);
            codePage->setDBCSCharacterSet(ICodePage::DBCS_Japanese);
            attributes.d_pitch = pitchFor(japaneseCell, fontWidth);
            break;
        case 2:
            codePage->setDBCSCharacterSetEncoding(true);
            codePage->setDBCSCharacterSet(ICodePage::DBCS_Chinese);
            attributes.d_pitch = pitchFor(otherCell, fontWidth);
            break;
        case 3:
            codePage->setDBCSCharacterSetEncoding(true);
            codePage->setDBCSCharacterSet(ICodePage::DBCS_Taiwanese);
            attributes.d_pitch = pitchFor(otherCell, fontWidth);
            break;
        // Mode 4: takeParameter asks for one of kModeCount choices, 0 to 4, so Korean is what
        // remains.
        default:
            codePage->setDBCSCharacterSetEncoding(true);
            codePage->setDBCSCharacterSet(ICodePage::DBCS_Korean);
            attributes.d_pitch = pitchFor(otherCell, fontWidth);
            break;
    }
    pageController.setCharacterAttributes(attributes);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
