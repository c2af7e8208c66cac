/*
 * Turns one parameter byte into a single action for the whole panel. setCommandData announces the
 * byte, takeParameter stores its meaning in d_enableSwitches, and perform builds the action from
 * that flag and appends it to the result store.
 */
#include "PanelSwitchEnable.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IPanelSwitchConfigurationAction;

const dravik::IDravikFactory* PanelSwitchEnable::sd_dravikFactory = getDravikFactory();

PanelSwitchEnable::PanelSwitchEnable() : d_enableSwitches(false) { reset(); }

PanelSwitchEnable::~PanelSwitchEnable() {}

void PanelSwitchEnable::reset() {
    Command::reset();
    d_enableSwitches = false;
}

void PanelSwitchEnable::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    setHeader(0x1B, 0x65);
    setCommandType(parameterType);
    expectParameters(1);
}

void PanelSwitchEnable::takeParameter(uint32_t, uint8_t byte) {
    switch (choiceParameter(byte, 2)) {
        // The parameter works as a disable flag, the reverse of d_enableSwitches: '0' gives choice
        // 0 and so true.
        case 0:
            d_enableSwitches = true;
            break;
        case 1:
            d_enableSwitches = false;
            break;
        default:
            refuse();
            break;
    }
}

void PanelSwitchEnable::perform(AutoRefCounted<IPageController>,
                                AutoRefCounted<dravik::IDravikVector> resultStore) {
    // The page controller is not used here, so this command does not print a pending line.
    AutoRefCounted<IPanelSwitchConfigurationAction> action =
        sd_dravikFactory->createPanelSwitchConfigurationAction();
    action->setPanelSwitch(IPanelSwitchConfigurationAction::allPanelSwitches);
    action->setConfiguration(d_enableSwitches ? IPanelSwitchConfigurationAction::enabledConfiguration
                                              : IPanelSwitchConfigurationAction::disabledConfiguration);
    resultStore->putLast(static_pointer_cast<dravik::IDravik>(action));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
