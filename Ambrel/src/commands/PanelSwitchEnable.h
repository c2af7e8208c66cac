// ESC e n: enables (n 0 or '0') or disables (n 1 or '1') all panel switches
// with one panel switch action; any other n aborts the command.
#ifndef AMBREL_COMMANDS_PANELSWITCHENABLE_H
#define AMBREL_COMMANDS_PANELSWITCHENABLE_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class PanelSwitchEnable : public Command {
public:
    // Empty; its content is not read.
    struct InitializeData {};

    PanelSwitchEnable();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~PanelSwitchEnable();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    bool d_enableSwitches;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
