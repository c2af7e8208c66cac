// Colour selection. ESC RS C n (n 0-2 or '0'-'2') sets the page controller's
// colour mode (single colour, two colours, two colours of a dot printer),
// which prints a pending line first, then appends a print head action in
// single- or multiple-colour mode. ESC RS c n (n 0-1 or '0'-'1') chooses
// black or the alternate colour for what follows; no action.
#ifndef AMBREL_COMMANDS_COLOR_H
#define AMBREL_COMMANDS_COLOR_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class Color : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    Color();

    void setCommandData(const void* data, uint32_t length) override;

    virtual ~Color();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    uint8_t d_command;
    uint8_t d_color;      // the ESC RS c parameter, 0-1
    uint8_t d_colorMode;  // the ESC RS C parameter, 0-2
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
