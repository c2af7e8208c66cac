/*
 * Switches single style attributes of the characters, or the print colour, according to the
 * command byte. setCommandData expects one parameter for the two line styles and none for the
 * other commands, takeParameter stores the on/off choice, and perform applies it. Each style
 * command changes one attribute and hands the others back as they were.
 */
#include "CharacterModifier.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

CharacterModifier::CharacterModifier()
    : d_command(0), d_invert(false), d_underline(-1), d_upperline(-1) {}

CharacterModifier::~CharacterModifier() {}

void CharacterModifier::reset() {
    Command::reset();
    d_command = 0;
    d_invert = false;
    // -1 stands for no parameter taken. perform compares with 1, so it would count as off.
    d_underline = -1;
    d_upperline = -1;
}

void CharacterModifier::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    setHeader(0x1B, d_command);
    switch (d_command) {
        case 'E':
        case 'F':
        case '4':
        case '5':
            setCommandType(fixedLengthType);
            expectParameters(0);
            break;
        case '-':
        case '_':
            setCommandType(parameterType);
            expectParameters(1);
            break;
        default:
            refuse();
            break;
    }
}

void CharacterModifier::takeParameter(uint32_t, uint8_t byte) {
    uint8_t value = 0;
    // A byte that takeChoice turns down leaves the stored line style untouched.
    if (!takeChoice(byte, 2, &value)) return;
    if (d_command == '-') {
        d_underline = value;
    } else {
        d_upperline = value;
    }
}

void CharacterModifier::perform(AutoRefCounted<IPageController> pageController,
                                AutoRefCounted<dravik::IDravikVector>) {
    // In this colour mode the two commands change the colour state and return before the
    // attributes are read, so d_inverted keeps its value. In other modes they fall through to the
    // inversion cases below.
    if ((d_command == '4' || d_command == '5') &&
        pageController->getColorMode() == IPageController::dotPrinterTwoColorMode) {
        pageController->setColorState(d_command == '4' ? IPageController::alternateColorState
                                                       : IPageController::blackColorState);
        return;
    }
    IPageController::CharacterAttributes attributes = pageController->getCharacterAttributes();
    switch (d_command) {
        case 'E':
            attributes.d_bold = true;
            break;
        case 'F':
            attributes.d_bold = false;
            break;
        case '-':
            attributes.d_underline = d_underline == 1;
            break;
        case '_':
            attributes.d_upperline = d_upperline == 1;
            break;
        case '4':
            attributes.d_inverted = true;
            break;
        case '5':
            attributes.d_inverted = false;
            break;
    }
    pageController->setCharacterAttributes(attributes);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
