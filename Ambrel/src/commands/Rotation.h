// SI turns upside-down printing on, DC2 turns it off. The print line takes
// the rotation only while it is empty, so either in the middle of a line
// changes nothing.
#ifndef AMBREL_COMMANDS_ROTATION_H
#define AMBREL_COMMANDS_ROTATION_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class Rotation : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    Rotation();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~Rotation();

protected:
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
