// A drawer or buzzer drive. A new action is in drivePeripheralMode for
// peripheral 1 with sequentialTiming, pulses of 20 ms active and 0 ms idle;
// its creator sets the mode, number and timing before handing it on.
#ifndef VESKORA_DRAVIK_PERIPHERALACTIVATEACTION_H
#define VESKORA_DRAVIK_PERIPHERALACTIVATEACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IPeripheralActivateAction.h>

namespace com {
namespace veskora {
namespace dravik {

class PeripheralActivateAction : public CountedObject<IPeripheralActivateAction> {
public:
    PeripheralActivateAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Target getTarget() const override;
    void setMode(Mode mode) override;
    Mode getMode() const override;
    void setPeripheralNumber(uint32_t index) override;
    uint32_t getPeripheralNumber() const override;
    void setDriveTiming(DriveTiming timing) override;
    DriveTiming getDriveTiming() const override;
    void setPulseDuration(uint32_t activeTimeMillis, uint32_t idleTimeMillis) override;
    uint32_t getActivePulseDuration() const override;
    uint32_t getIdlePulseDuration() const override;

private:
    void refuseMode(Mode mode) const;

    Mode d_mode;
    uint32_t d_peripheralNumber;
    DriveTiming d_timing;
    uint32_t d_activeTimeMillis;
    uint32_t d_idleTimeMillis;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
