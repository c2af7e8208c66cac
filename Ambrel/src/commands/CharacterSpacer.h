// Character pitch, the blank dots after each single-byte character: ESC SP n
// sets n ('0'-'9', 'A'-'F' or 0-15), ESC M 0, ESC P 3, ESC : 4, ESC g and
// ESC p (double-byte encoding off) 2.
#ifndef AMBREL_COMMANDS_CHARACTERSPACER_H
#define AMBREL_COMMANDS_CHARACTERSPACER_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class CharacterSpacer : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    CharacterSpacer();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~CharacterSpacer();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
    uint8_t d_pitch;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
