/*
 * Carries a line alignment from its parameter byte to the page controller. setCommandData asks for
 * one byte, takeParameter keeps it as a digit character, and perform maps that to an alignment
 * constant.
 */
#include "HorizontalAlignment.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

HorizontalAlignment::HorizontalAlignment() : d_alignment(-1) {}

HorizontalAlignment::~HorizontalAlignment() {}

void HorizontalAlignment::reset() {
    Command::reset();
    // Drops the previous occurrence's choice, since the object is reused.
    d_alignment = -1;
}

void HorizontalAlignment::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    setHeader(0x1B, 0x1D, 'a');
    setCommandType(parameterType);
    expectParameters(1);
}

void HorizontalAlignment::takeParameter(uint32_t, uint8_t byte) {
    uint8_t value = 0;
    // Byte 1 and '1' both become '1', so perform tests a single form.
    if (takeChoice(byte, 3, &value)) d_alignment = '0' + value;
}

void HorizontalAlignment::perform(AutoRefCounted<IPageController> pageController,
                                  AutoRefCounted<dravik::IDravikVector>) {
    if (!pageController) return;
    switch (d_alignment) {
        case '1':
            pageController->setAlignment(IPageController::centerAlignment);
            return;
        case '2':
            pageController->setAlignment(IPageController::rightAlignment);
            return;
        // '0' comes here, as would an unread -1.
        default:
            pageController->setAlignment(IPageController::leftAlignment);
            return;
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
