/*
 * Stores a motor action together with the parameters for feeding and for speed. The selected
 * action decides which parameters may be touched: requireAction guards their setters and getters,
 * so setMotorAction has to come first.
 */
#include "PaperFeedMotorAction.h"

namespace com {
namespace veskora {
namespace dravik {

PaperFeedMotorAction::PaperFeedMotorAction()
    : d_action(setSpeedMotorAction), d_dots(0), d_yResolution(1), d_speed(100) {}

IDravik::Type PaperFeedMotorAction::getType() const { return mechActionType; }

bool PaperFeedMotorAction::doNotBuffer() const { return false; }

IGenericMechAction::Target PaperFeedMotorAction::getTarget() const { return paperFeedMotorTarget; }

void PaperFeedMotorAction::setMotorAction(MotorAction action) { d_action = action; }

IPaperFeedMotorAction::MotorAction PaperFeedMotorAction::getMotorAction() const { return d_action; }

void PaperFeedMotorAction::requireAction(MotorAction action) const {
    if (d_action != action) throw parameterNotSupportedException;
}

// A new object is in setSpeedMotorAction, so calling this without selecting feedDotsMotorAction
// throws. Negative lengths are accepted; zero is refused and leaves the stored values alone.
void PaperFeedMotorAction::setDots(int32_t dots, uint32_t yResolution) {
    requireAction(feedDotsMotorAction);
    if (dots == 0) throw zeroFeedLengthException;
    d_dots = dots;
    d_yResolution = yResolution;
}

// Returns the initial 0 until setDots has succeeded.
int32_t PaperFeedMotorAction::getDots() const {
    requireAction(feedDotsMotorAction);
    return d_dots;
}

uint32_t PaperFeedMotorAction::getYResolution() const {
    requireAction(feedDotsMotorAction);
    return d_yResolution;
}

void PaperFeedMotorAction::setSpeed(uint32_t percentage) {
    requireAction(setSpeedMotorAction);
    d_speed = percentage;
}

uint32_t PaperFeedMotorAction::getSpeed() const {
    requireAction(setSpeedMotorAction);
    return d_speed;
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
