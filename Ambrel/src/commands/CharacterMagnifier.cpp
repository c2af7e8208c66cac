/*
 * Turns the single-byte and ESC forms of the size commands into new width and height
 * magnifications of the current character attributes. setCommandData folds the prefix and the
 * command byte into one 16-bit code and raises a flag for each magnification still to be read.
 * takeParameter fills these in and lowers the flags, parametersComplete checks the ranges, and
 * perform writes the result to the page controller.
 */
#include "CharacterMagnifier.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint16_t kShiftOut = 0x0E;
const uint16_t kDeviceControl4 = 0x14;
const uint16_t kEscShiftOut = 0x1B0E;
const uint16_t kEscDeviceControl4 = 0x1B14;
const uint16_t kEscWidth = 0x1B00 | 'W';
const uint16_t kEscHeight = 0x1B00 | 'h';
const uint16_t kEscHeightWidth = 0x1B00 | 'i';
const uint32_t kMaxMagnification = 6;

// Magnification of one parameter byte, or 0 when it is out of range.
uint32_t magnification(uint8_t byte) {
    const int32_t value = Command::choiceParameter(byte, kMaxMagnification);
    // Choices 0 to 5 become 1 to 6: '3' gives 4, while '6' is out of range and gives 0, which
    // parametersComplete turns down.
    return value < 0 ? 0 : static_cast<uint32_t>(value) + 1;
}
}  // namespace

CharacterMagnifier::CharacterMagnifier()
    : d_command(0), d_widthMag(1), d_heightMag(1), d_reqWidthParm(false), d_reqHeightParam(false) {}

CharacterMagnifier::~CharacterMagnifier() {}

void CharacterMagnifier::reset() {
    Command::reset();
    d_command = 0;
    d_widthMag = 1;
    d_heightMag = 1;
    d_reqWidthParm = false;
    d_reqHeightParam = false;
}

void CharacterMagnifier::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const InitializeData* record = static_cast<const InitializeData*>(data);
    // The prefix sits in the high byte, so SO (0x0E) and ESC SO (0x1B0E) are distinct cases of one
    // switch. The same value decides below between a one-byte and a two-byte header.
    d_command = static_cast<uint16_t>((record->d_escaped ? 0x1B00 : 0) | record->d_command);
    if (d_command <= 0xFF) {
        setHeader(static_cast<uint8_t>(d_command));
    } else {
        setHeader(0x1B, static_cast<uint8_t>(d_command));
    }
    switch (d_command) {
        case kShiftOut:
        case kDeviceControl4:
        case kEscShiftOut:
        case kEscDeviceControl4:
            setCommandType(fixedLengthType);
            expectParameters(0);
            break;
        case kEscWidth:
            d_reqWidthParm = true;
            setCommandType(parameterType);
            expectParameters(1);
            break;
        case kEscHeight:
            d_reqHeightParam = true;
            setCommandType(parameterType);
            expectParameters(1);
            break;
        case kEscHeightWidth:
            d_reqHeightParam = true;
            d_reqWidthParm = true;
            setCommandType(parameterType);
            expectParameters(2);
            break;
        default:
            refuse();
            break;
    }
}

// The flags, not the position, decide where a byte goes: in ESC i the first byte lowers the height
// flag, so the second reaches the width. A bad byte is stored as 0 instead of being refused here,
// which lets the second one still be taken.
void CharacterMagnifier::takeParameter(uint32_t, uint8_t byte) {
    // The height comes first when both are wanted.
    if (d_reqHeightParam) {
        d_heightMag = magnification(byte);
        d_reqHeightParam = false;
    } else if (d_reqWidthParm) {
        d_widthMag = magnification(byte);
        d_reqWidthParm = false;
    }
}

// A magnification that the command does not set passes the test because it is still 1 from the
// constructor or reset().
bool CharacterMagnifier::parametersComplete() {
    return d_widthMag >= 1 && d_widthMag <= kMaxMagnification && d_heightMag >= 1 &&
           d_heightMag <= kMaxMagnification;
}

void CharacterMagnifier::perform(AutoRefCounted<IPageController> pageController,
                                 AutoRefCounted<dravik::IDravikVector>) {
    // Starting from the current attributes lets a width command keep the height in force, and the
    // reverse.
    IPageController::CharacterAttributes attributes = pageController->getCharacterAttributes();
    switch (d_command) {
        case kShiftOut:
            attributes.d_widthMag = 2;
            break;
        case kDeviceControl4:
            attributes.d_widthMag = 1;
            break;
        case kEscShiftOut:
            attributes.d_heightMag = 2;
            break;
        case kEscDeviceControl4:
            attributes.d_heightMag = 1;
            break;
        case kEscWidth:
            attributes.d_widthMag = static_cast<uint8_t>(d_widthMag);
            break;
        case kEscHeight:
            attributes.d_heightMag = static_cast<uint8_t>(d_heightMag);
            break;
        case kEscHeightWidth:
            attributes.d_heightMag = static_cast<uint8_t>(d_heightMag);
            attributes.d_widthMag = static_cast<uint8_t>(d_widthMag);
            break;
    }
    pageController->setCharacterAttributes(attributes);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
