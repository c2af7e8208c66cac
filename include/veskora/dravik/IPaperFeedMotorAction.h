// A paper-feed motor action: a speed change, a feed by a number of dots
// (negative feeds backwards), a feed to the black mark or a top search.
// Dots and resolution are reachable only in feedDotsMotorAction, the speed
// only in setSpeedMotorAction; otherwise parameterNotSupportedException.
#ifndef VESKORA_DRAVIK_IPAPERFEEDMOTORACTION_H
#define VESKORA_DRAVIK_IPAPERFEEDMOTORACTION_H

#include <veskora/dravik/IGenericMechAction.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IPaperFeedMotorAction : public IGenericMechAction {
public:
    enum MotorAction {
        setSpeedMotorAction = 0,
        feedDotsMotorAction = 1,
        feedToBlackMarkMotorAction = 2,
        topSearchMotorAction = 3
    };

    enum PaperFeedMotorActionException {
        parameterNotSupportedException = 0,
        zeroFeedLengthException = 1
    };

    virtual void setMotorAction(MotorAction action) = 0;
    virtual MotorAction getMotorAction() const = 0;
    // Throws zeroFeedLengthException for 0 dots.
    virtual void setDots(int32_t dots, uint32_t yResolution) = 0;
    virtual int32_t getDots() const = 0;
    // Dots per inch of the feed.
    virtual uint32_t getYResolution() const = 0;
    // A percentage, not range checked.
    virtual void setSpeed(uint32_t percentage) = 0;
    virtual uint32_t getSpeed() const = 0;

protected:
    ~IPaperFeedMotorAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
