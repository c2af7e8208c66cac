/*
 * Sets the left or right margin through the page controller. setCommandData records which one is
 * meant, takeParameter the cell count, and perform passes the count on without converting it to
 * dots.
 */
#include "HorizontalMargin.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

HorizontalMargin::HorizontalMargin() : d_command(0), d_numChars(-1) {}

HorizontalMargin::~HorizontalMargin() {}

void HorizontalMargin::reset() {
    Command::reset();
    d_command = 0;
    // Negative because 0 is a valid margin and must differ from no value read.
    d_numChars = -1;
}

void HorizontalMargin::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    if (d_command != 'l' && d_command != 'Q') {
        refuse();
        return;
    }
    setHeader(0x1B, d_command);
    setCommandType(parameterType);
    expectParameters(1);
}

// Takes the whole byte range, 0 to 255 cells, without refusing.
void HorizontalMargin::takeParameter(uint32_t, uint8_t byte) { d_numChars = byte; }

void HorizontalMargin::perform(AutoRefCounted<IPageController> pageController,
                               AutoRefCounted<dravik::IDravikVector>) {
    if (!pageController || d_numChars < 0) return;
    if (d_command == 'l') {
        pageController->setLeftCharacterMargin(static_cast<uint32_t>(d_numChars));
    } else {
        // This is ESC Q, as setCommandData refuses letters other than 'l' and 'Q'.
        pageController->setRightCharacterMargin(static_cast<uint32_t>(d_numChars));
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
