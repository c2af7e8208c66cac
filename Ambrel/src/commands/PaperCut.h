// ESC d n: prints the pending line (followed by a line feed), then appends
// one cutter action. n 0/'0' full cut, 1/'1' partial cut, 2/'2' and 3/'3'
// the same after feeding to the cutter, 'f' and 't' a cut of percentage 0
// without and with that feed; any other byte aborts the command.
#ifndef AMBREL_COMMANDS_PAPERCUT_H
#define AMBREL_COMMANDS_PAPERCUT_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class PaperCut : public Command {
public:
    // Empty; its content is not read.
    struct InitializeData {};

    PaperCut();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~PaperCut();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    int32_t d_percent;  // -1 until taken
    bool d_feedToCutter;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
