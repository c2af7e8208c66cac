// Enables or disables a panel switch of the printer.
#ifndef VESKORA_DRAVIK_IPANELSWITCHCONFIGURATIONACTION_H
#define VESKORA_DRAVIK_IPANELSWITCHCONFIGURATIONACTION_H

#include <veskora/dravik/IGenericMechAction.h>

namespace com {
namespace veskora {
namespace dravik {

// Carries one switch choice and one enabled-or-disabled state, set by separate calls, so changing
// both takes two.
class IPanelSwitchConfigurationAction : public IGenericMechAction {
public:
    enum PanelSwitch {
        onlinePanelSwitch = 0,
        paperFeedPanelSwitch = 1,
        powerPanelSwitch = 2,
        // A plain number, not a bit mask: paperFeedPanelSwitch | powerPanelSwitch is also 3,
        // though it omits onlinePanelSwitch.
        allPanelSwitches = 3
    };

    // Enabled is 0, so compare by name; a truth test reads backwards.
    enum Configuration {
        enabledConfiguration = 0,
        disabledConfiguration = 1
    };

    virtual void setPanelSwitch(PanelSwitch panelSwitch) = 0;
    virtual PanelSwitch getPanelSwitch() const = 0;
    virtual void setConfiguration(Configuration configuration) = 0;
    virtual Configuration getConfiguration() const = 0;

protected:
    // Protected, so outside code cannot delete through this interface.
    ~IPanelSwitchConfigurationAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
