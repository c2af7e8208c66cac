// A paper-feed motor action. Defaults: setSpeedMotorAction, 0 dots at
// resolution 1, speed 100 percent.
#ifndef VESKORA_DRAVIK_PAPERFEEDMOTORACTION_H
#define VESKORA_DRAVIK_PAPERFEEDMOTORACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>

namespace com {
namespace veskora {
namespace dravik {

// Keeps the parameters of both kinds of action side by side, with d_action choosing the set that
// can be reached. Switching the action does not reset the other set: a speed of 50 is still there
// after a change to feedDotsMotorAction and back.
class PaperFeedMotorAction : public CountedObject<IPaperFeedMotorAction> {
public:
    PaperFeedMotorAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Target getTarget() const override;
    void setMotorAction(MotorAction action) override;
    MotorAction getMotorAction() const override;
    void setDots(int32_t dots, uint32_t yResolution) override;
    int32_t getDots() const override;
    uint32_t getYResolution() const override;
    void setSpeed(uint32_t percentage) override;
    uint32_t getSpeed() const override;

private:
    // Throws parameterNotSupportedException unless the given action is the selected one.
    void requireAction(MotorAction action) const;

    MotorAction d_action;
    int32_t d_dots;
    uint32_t d_yResolution;
    uint32_t d_speed;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
