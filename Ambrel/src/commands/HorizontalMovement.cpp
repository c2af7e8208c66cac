/*
 * Handles tab moves, tab setting and dot moves with one command object. setCommandData chooses the
 * form and how many bytes it wants; takeParameter gathers tab columns or decodes a two-byte
 * distance into a magnitude and direction; perform then calls the matching page controller method.
 * The tab list has no length known in advance, which is why the terminator and remaining-length
 * queries are overridden.
 */
#include "HorizontalMovement.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint32_t kLeftMovementThreshold = 0x8000;
const uint32_t kMovementModulus = 0x10000;
}  // namespace

HorizontalMovement::HorizontalMovement()
    : d_command(0),
      d_movementLowByteSet(false),
      d_movementHighByteSet(false),
      d_movement(0),
      d_movementType(absoluteMovement) {}

HorizontalMovement::~HorizontalMovement() {}

void HorizontalMovement::reset() {
    Command::reset();
    d_command = 0;
    // Without this, columns from an earlier ESC D would stay in the list of the next one.
    d_horizontalTabs.clear();
    d_movementLowByteSet = false;
    d_movementHighByteSet = false;
    d_movement = 0;
    d_movementType = absoluteMovement;
}

void HorizontalMovement::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    switch (d_command) {
        case 0x09:
            setHeader(d_command);
            expectParameters(0);
            return;
        case 'D':
            setHeader(0x1B, d_command);
            setCommandType(characterTerminatedType);
            // The number of columns is unknown here; takeParameter closes the count when the list
            // ends.
            expectParameters(sd_openLength);
            return;
        case 'A':
        case 'R':
            setHeader(0x1B, 0x1D, d_command);
            setCommandType(parameterType);
            expectParameters(2);
            return;
        default:
            refuse();
            return;
    }
}

uint8_t HorizontalMovement::getTerminatingCharacter() {
    checkActive();
    // Only ESC D ends on a character, so the other forms throw.
    if (d_command != 'D') throw notCharacterTerminatedCommandException;
    return 0;
}

uint32_t HorizontalMovement::requiredRemainingDataLength() const {
    const uint32_t remaining = Command::requiredRemainingDataLength();
    // Once ESC D leaves initializedState, the base class's figure is used again.
    return d_command == 'D' && d_state == initializedState ? sd_openLength : remaining;
}

void HorizontalMovement::takeParameter(uint32_t position, uint8_t byte) {
    if (d_command == 'D') {
        // The NUL ends the list: no more bytes wanted.
        if (!d_horizontalTabs.take(byte)) d_paramsWanted = d_paramsTaken;
        return;
    }
    // The low byte alone cannot give a direction; its value is read back from d_params[0] when the
    // high byte comes.
    if (position == 0) {
        d_movementLowByteSet = true;
        return;
    }
    d_movementHighByteSet = true;
    uint32_t movement = twoByteNumber(d_params[0], byte);
    if (d_command == 'A') {
        d_movementType = absoluteMovement;
    } else if (movement >= kLeftMovementThreshold) {
        // Bytes FE FF make 65534, which becomes 65536 - 65534 = 2 dots left. The threshold value
        // 32768 gives 32768, which still fits the 16 bits of d_movement.
        movement = kMovementModulus - movement;
        d_movementType = relativeLeftMovement;
    } else {
        d_movementType = relativeRightMovement;
    }
    d_movement = static_cast<uint16_t>(movement);
}

void HorizontalMovement::perform(AutoRefCounted<IPageController> pageController,
                                 AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (!pageController) return;
    switch (d_command) {
        case 0x09:
            pageController->executeHT(resultStore);
            return;
        case 'D':
            // An empty list, ESC D followed directly by NUL, removes the tabs.
            if (d_horizontalTabs.count() > 0) {
                pageController->setHorizontalTabPositions(d_horizontalTabs.tabs(),
                                                          d_horizontalTabs.count());
            } else {
                pageController->clearHorizontalTabs();
            }
            return;
        default:
            break;
    }
    // Only ESC GS A and ESC GS R reach this switch; the other forms have returned above.
    switch (d_movementType) {
        case relativeLeftMovement:
            pageController->moveRelativeLeft(d_movement, resultStore);
            return;
        case relativeRightMovement:
            pageController->moveRelativeRight(d_movement, resultStore);
            return;
        default:
            pageController->moveAbsoluteHorizontalPosition(d_movement, resultStore);
            return;
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
