// Vertical page control: VT and FF; ESC B n1..nk NUL, the vertical tabs at
// those lines (at most 16, none clears them); ESC C n, the page length in
// lines (1-127); ESC C NUL n, 24 x n millimetres (n 1-22); ESC c n, n
// millimetres (10-255); ESC US p n, one page-end action of break type n
// (0-3 or '0'-'3'). None of them prints the pending line first.
#ifndef AMBREL_COMMANDS_PAGECONTROL_H
#define AMBREL_COMMANDS_PAGECONTROL_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"
#include "TabStopList.h"

namespace com {
namespace veskora {
namespace ambrel {

class PageControl : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    PageControl();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;
    // ESC B ends on its NUL.
    uint8_t getTerminatingCharacter() override;
    // ESC B: open until its NUL.
    uint32_t requiredRemainingDataLength() const override;

    virtual ~PageControl();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    uint8_t d_command;
    uint8_t d_subCommand;
    uint8_t d_pageLength;
    TabStopList d_verticalTabs;
    uint8_t d_pageBreakType;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
