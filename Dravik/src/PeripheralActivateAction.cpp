/*
 * Holds the settings of one peripheral action, where the current mode decides which of them can be
 * reached. Drive timing is refused in setPulseDurationMode and the pulse durations in
 * drivePeripheralMode, for reading as well as writing, so setMode must come before them. The
 * peripheral number is open in both modes.
 */
#include "PeripheralActivateAction.h"

namespace com {
namespace veskora {
namespace dravik {

PeripheralActivateAction::PeripheralActivateAction()
    : d_mode(drivePeripheralMode),
      d_peripheralNumber(1),
      d_timing(sequentialTiming),
      d_activeTimeMillis(20),
      d_idleTimeMillis(0) {}

IDravik::Type PeripheralActivateAction::getType() const { return mechActionType; }

bool PeripheralActivateAction::doNotBuffer() const { return true; }

IGenericMechAction::Target PeripheralActivateAction::getTarget() const {
    return peripheralDriveCircuitTarget;
}

// Leaves the other settings alone: a timing set earlier is found again after a switch to
// setPulseDurationMode and back.
void PeripheralActivateAction::setMode(Mode mode) { d_mode = mode; }

IPeripheralActivateAction::Mode PeripheralActivateAction::getMode() const { return d_mode; }

// Takes the mode in which the caller is barred, not the one it needs.
void PeripheralActivateAction::refuseMode(Mode mode) const {
    if (d_mode == mode) throw wrongModeException;
}

void PeripheralActivateAction::setPeripheralNumber(uint32_t index) {
    if (index == 0) throw peripheralIndexZeroException;
    d_peripheralNumber = index;
}

uint32_t PeripheralActivateAction::getPeripheralNumber() const { return d_peripheralNumber; }

void PeripheralActivateAction::setDriveTiming(DriveTiming timing) {
    refuseMode(setPulseDurationMode);
    d_timing = timing;
}

IPeripheralActivateAction::DriveTiming PeripheralActivateAction::getDriveTiming() const {
    refuseMode(setPulseDurationMode);
    return d_timing;
}

void PeripheralActivateAction::setPulseDuration(uint32_t activeTimeMillis,
                                                uint32_t idleTimeMillis) {
    // Checked before the mode, so an active time of 0 throws zeroPulseWidthException even in
    // drivePeripheralMode. Both checks precede the assignments, so a refused call changes neither
    // duration; an idle time of 0 is accepted.
    if (activeTimeMillis == 0) throw zeroPulseWidthException;
    refuseMode(drivePeripheralMode);
    d_activeTimeMillis = activeTimeMillis;
    d_idleTimeMillis = idleTimeMillis;
}

uint32_t PeripheralActivateAction::getActivePulseDuration() const {
    refuseMode(drivePeripheralMode);
    return d_activeTimeMillis;
}

uint32_t PeripheralActivateAction::getIdlePulseDuration() const {
    refuseMode(drivePeripheralMode);
    return d_idleTimeMillis;
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
