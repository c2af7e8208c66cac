// A mechanism action: getType answers mechActionType and getTarget names the
// mechanism, each target having an interface of its own.
#ifndef VESKORA_DRAVIK_IGENERICMECHACTION_H
#define VESKORA_DRAVIK_IGENERICMECHACTION_H

#include <veskora/dravik/IDravik.h>

namespace com {
namespace veskora {
namespace dravik {

class IGenericMechAction : public IDravik {
public:
    enum Target {
        paperFeedMotorTarget = 0,
        thermalPrintHeadTarget = 1,
        paperCutterTarget = 2,
        presenterTarget = 3,
        peripheralDriveCircuitTarget = 4,
        panelSwitchTarget = 5,
        pageTarget = 6,
        stopComptarget = 7,
        restartComptarget = 8
    };

    virtual Target getTarget() const = 0;

protected:
    ~IGenericMechAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
