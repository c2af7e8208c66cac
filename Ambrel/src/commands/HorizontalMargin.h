// Horizontal margins in character cells: ESC l n sets the left margin, ESC Q
// n the right margin, n cells from the left edge of the printable width. The
// cell is taken when the command executes; the print line takes a margin only
// while it is empty and the print region stays at least 288 dots wide.
#ifndef AMBREL_COMMANDS_HORIZONTALMARGIN_H
#define AMBREL_COMMANDS_HORIZONTALMARGIN_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class HorizontalMargin : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    HorizontalMargin();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~HorizontalMargin();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
    int32_t d_numChars;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
