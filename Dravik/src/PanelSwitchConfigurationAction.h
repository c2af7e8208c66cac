// Enables or disables a panel switch. Defaults: onlinePanelSwitch,
// enabledConfiguration.
#ifndef VESKORA_DRAVIK_PANELSWITCHCONFIGURATIONACTION_H
#define VESKORA_DRAVIK_PANELSWITCHCONFIGURATIONACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IPanelSwitchConfigurationAction.h>

namespace com {
namespace veskora {
namespace dravik {

// Pairs one switch with one configuration, so changing several switches takes several actions or a
// new setPanelSwitch call between uses. The constructor gives both fields a value, so the getters
// are valid before a setter has run.
class PanelSwitchConfigurationAction : public CountedObject<IPanelSwitchConfigurationAction> {
public:
    PanelSwitchConfigurationAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Target getTarget() const override;
    void setPanelSwitch(PanelSwitch panelSwitch) override;
    PanelSwitch getPanelSwitch() const override;
    void setConfiguration(Configuration configuration) override;
    Configuration getConfiguration() const override;

private:
    // Setting the switch leaves d_configuration as it was, so an object used again keeps its
    // earlier configuration.
    PanelSwitch d_panelSwitch;
    Configuration d_configuration;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
