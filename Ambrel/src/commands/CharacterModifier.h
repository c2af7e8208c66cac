// Character style: ESC E / ESC F emphasis on and off (the parser sends ESC G
// and ESC H as these), ESC - n underline, ESC _ n upperline (n 0, 1, '0' or
// '1'), ESC 4 / ESC 5 inversion on and off. In the dot-printer two-colour
// mode ESC 4 and ESC 5 select the alternate and the black colour instead.
#ifndef AMBREL_COMMANDS_CHARACTERMODIFIER_H
#define AMBREL_COMMANDS_CHARACTERMODIFIER_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class CharacterModifier : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    CharacterModifier();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~CharacterModifier();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
    bool d_invert;  // kept for the record layout; inversion follows d_command
    int32_t d_underline;
    int32_t d_upperline;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
