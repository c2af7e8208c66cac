// A drawer or buzzer drive. Peripherals are numbered from 1. The mode is
// checked when an operation is called, so a creator sets the mode first:
// the drive timing is unavailable in setPulseDurationMode and the pulse
// durations in drivePeripheralMode (wrongModeException).
#ifndef VESKORA_DRAVIK_IPERIPHERALACTIVATEACTION_H
#define VESKORA_DRAVIK_IPERIPHERALACTIVATEACTION_H

#include <veskora/dravik/IGenericMechAction.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IPeripheralActivateAction : public IGenericMechAction {
public:
    enum Mode {
        drivePeripheralMode = 0,
        setPulseDurationMode = 1,
        timedDrivePeripheralMode = 2,
        setBuzzerPulseDurationMode = 3,
        timedDriveBuzzerMode = 4
    };

    enum DriveTiming {
        sequentialTiming = 0,
        immediateTiming = 1
    };

    enum PeripheralActivateActionException {
        peripheralIndexZeroException = 0,
        zeroPulseWidthException = 1,
        wrongModeException = 2
    };

    virtual void setMode(Mode mode) = 0;
    virtual Mode getMode() const = 0;
    virtual void setPeripheralNumber(uint32_t index) = 0;
    virtual uint32_t getPeripheralNumber() const = 0;
    virtual void setDriveTiming(DriveTiming timing) = 0;
    virtual DriveTiming getDriveTiming() const = 0;
    // Milliseconds; an active time of 0 throws zeroPulseWidthException.
    virtual void setPulseDuration(uint32_t activeTimeMillis, uint32_t idleTimeMillis) = 0;
    virtual uint32_t getActivePulseDuration() const = 0;
    virtual uint32_t getIdlePulseDuration() const = 0;

protected:
    ~IPeripheralActivateAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
