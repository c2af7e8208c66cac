// A print-head mode change. Defaults: densityMode, density 100 percent.
#ifndef VESKORA_DRAVIK_THERMALPRINTHEADACTION_H
#define VESKORA_DRAVIK_THERMALPRINTHEADACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IThermalPrintHeadAction.h>

namespace com {
namespace veskora {
namespace dravik {

// The density belongs to densityMode: in another mode its getter and setter throw, but the stored
// number survives and can be read after a switch back.
class ThermalPrintHeadAction : public CountedObject<IThermalPrintHeadAction> {
public:
    ThermalPrintHeadAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Target getTarget() const override;
    void setMode(Mode mode) override;
    Mode getMode() const override;
    void setDensity(uint32_t percentage) override;
    uint32_t getDensity() const override;

private:
    // Throws modeNotSupportDensityException unless the mode is densityMode.
    void requireDensityMode() const;

    Mode d_mode;
    // In percent; kept while another mode is set.
    uint32_t d_density;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
