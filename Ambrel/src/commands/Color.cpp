/*
 * Handles two colour commands that have the same shape and differ in their last header byte, kept
 * in d_command. setCommandData accepts the letter, takeParameter checks the one byte against that
 * command's range, and perform either sets the colour state or changes the mode and appends a head
 * action.
 */
#include "Color.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IThermalPrintHeadAction;

const dravik::IDravikFactory* Color::sd_dravikFactory = getDravikFactory();

namespace {
const uint32_t kNumColorModes = 3;
const uint32_t kNumColorStates = 2;
}  // namespace

// The base reset leaves these three fields alone. Old values do no harm, since setCommandData and
// takeParameter write the ones perform reads.
Color::Color() : d_command(0), d_color(0), d_colorMode(0) { reset(); }

Color::~Color() {}

void Color::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    if (d_command != 'C' && d_command != 'c') {
        refuse();
        return;
    }
    setHeader(0x1B, 0x1E, d_command);
    setCommandType(parameterType);
    expectParameters(1);
}

void Color::takeParameter(uint32_t, uint8_t byte) {
    if (d_command == 'C') {
        takeChoice(byte, kNumColorModes, &d_colorMode);
    } else {
        takeChoice(byte, kNumColorStates, &d_color);
    }
}

void Color::perform(AutoRefCounted<IPageController> pageController,
                    AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (d_command == 'c') {
        pageController->setColorState(static_cast<IPageController::ColorState>(d_color));
        return;
    }
    const IPageController::ColorMode mode = static_cast<IPageController::ColorMode>(d_colorMode);
    // This must precede the head action: a pending line it prints would otherwise follow the
    // switch to the new head mode.
    pageController->changeColorMode(mode, resultStore);
    AutoRefCounted<IThermalPrintHeadAction> head = sd_dravikFactory->createThermalPrintHeadAction();
    head->setMode(mode == IPageController::singleColorMode
                      ? IThermalPrintHeadAction::monoColorMode
                      : IThermalPrintHeadAction::multipleColorMode);
    resultStore->putLast(static_pointer_cast<dravik::IDravik>(head));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
