// Horizontal movement: HT moves to the next horizontal tab; ESC D n1..nk NUL
// sets the tabs at those columns (at most 16, none clears them; a column is
// one character cell, taken when the command executes); ESC GS A n1 n2 moves
// to n1 + 256 x n2 dots from the left margin; ESC GS R n1 n2 moves right by
// v = n1 + 256 x n2 dots, or left by 65536 - v when v is 32768 or more. The
// print line ignores a move that would leave the print region.
#ifndef AMBREL_COMMANDS_HORIZONTALMOVEMENT_H
#define AMBREL_COMMANDS_HORIZONTALMOVEMENT_H

#include "Command.h"
#include "TabStopList.h"

namespace com {
namespace veskora {
namespace ambrel {

class HorizontalMovement : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    enum MovementType {
        absoluteMovement = 0,
        relativeLeftMovement = 1,
        relativeRightMovement = 2
    };

    HorizontalMovement();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;
    // ESC D ends on its NUL.
    uint8_t getTerminatingCharacter() override;
    // ESC D: open until its NUL.
    uint32_t requiredRemainingDataLength() const override;

    virtual ~HorizontalMovement();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
    TabStopList d_horizontalTabs;
    bool d_movementLowByteSet;
    bool d_movementHighByteSet;
    uint16_t d_movement;
    MovementType d_movementType;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
