/*
 * Carries a panel switch and the configuration to apply to it, as two independent values that can
 * be set in any order and are stored without checks. The type and target are constants that tell a
 * consumer how to treat the action.
 */
#include "PanelSwitchConfigurationAction.h"

namespace com {
namespace veskora {
namespace dravik {

PanelSwitchConfigurationAction::PanelSwitchConfigurationAction()
    : d_panelSwitch(onlinePanelSwitch), d_configuration(enabledConfiguration) {}

IDravik::Type PanelSwitchConfigurationAction::getType() const { return mechActionType; }

// Answers true, unlike the page end, paper cutter, feed motor and raster actions, which answer
// false.
bool PanelSwitchConfigurationAction::doNotBuffer() const { return true; }

IGenericMechAction::Target PanelSwitchConfigurationAction::getTarget() const {
    return panelSwitchTarget;
}

void PanelSwitchConfigurationAction::setPanelSwitch(PanelSwitch panelSwitch) {
    d_panelSwitch = panelSwitch;
}

IPanelSwitchConfigurationAction::PanelSwitch PanelSwitchConfigurationAction::getPanelSwitch() const {
    return d_panelSwitch;
}

void PanelSwitchConfigurationAction::setConfiguration(Configuration configuration) {
    d_configuration = configuration;
}

IPanelSwitchConfigurationAction::Configuration PanelSwitchConfigurationAction::getConfiguration()
    const {
    return d_configuration;
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
