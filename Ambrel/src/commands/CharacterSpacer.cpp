/*
 * Turns an escape command into a pitch value and stores it in the page controller's character
 * attributes. The commands with a fixed pitch complete in setCommandData, while ESC SP waits for
 * one byte that takeParameter checks. Only a completed command reaches perform, so the pitch
 * written there lies between 0 and 15.
 */
#include "CharacterSpacer.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint8_t kUnsetPitch = 255;
}  // namespace

CharacterSpacer::CharacterSpacer() : d_command(0), d_pitch(kUnsetPitch) {}

CharacterSpacer::~CharacterSpacer() {}

void CharacterSpacer::reset() {
    Command::reset();
    d_command = 0;
    d_pitch = kUnsetPitch;
}

void CharacterSpacer::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    setHeader(0x1B, d_command);
    switch (d_command) {
        case ' ':
            setCommandType(parameterType);
            expectParameters(1);
            return;
        case 'M':
            d_pitch = 0;
            break;
        case 'P':
            d_pitch = 3;
            break;
        case ':':
            d_pitch = 4;
            break;
        case 'g':
        case 'p':
            d_pitch = 2;
            break;
        default:
            refuse();
            return;
    }
    setCommandType(fixedLengthType);
    expectParameters(0);
}

void CharacterSpacer::takeParameter(uint32_t, uint8_t byte) {
    // 'F' and raw 15 both give 15; 'G' (71) is refused and leaves d_pitch at kUnsetPitch.
    takeHexChoice(byte, 16, &d_pitch);
}

void CharacterSpacer::perform(AutoRefCounted<IPageController> pageController,
                              AutoRefCounted<dravik::IDravikVector>) {
    // Read, change one field and write back, so that the other attributes keep their values.
    IPageController::CharacterAttributes attributes = pageController->getCharacterAttributes();
    attributes.d_pitch = d_pitch;
    pageController->setCharacterAttributes(attributes);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
