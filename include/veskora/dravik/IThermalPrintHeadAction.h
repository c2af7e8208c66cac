// A print-head mode change; the density (a percentage) is reachable only in
// densityMode, otherwise modeNotSupportDensityException.
#ifndef VESKORA_DRAVIK_ITHERMALPRINTHEADACTION_H
#define VESKORA_DRAVIK_ITHERMALPRINTHEADACTION_H

#include <veskora/dravik/IGenericMechAction.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IThermalPrintHeadAction : public IGenericMechAction {
public:
    enum Mode {
        densityMode = 0,
        monoColorMode = 1,
        multipleColorMode = 2,
        highHeatMode = 3
    };

    enum ThermalPrintHeadActionException {
        modeNotSupportDensityException = 0
    };

    virtual void setMode(Mode mode) = 0;
    virtual Mode getMode() const = 0;
    virtual void setDensity(uint32_t percentage) = 0;
    virtual uint32_t getDensity() const = 0;

protected:
    ~IThermalPrintHeadAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
