// Paper feed: ESC a n feeds n lines (1-127), ESC J n 2n dots and ESC I n n
// dots (n 1-255). The page controller prints the pending line and appends
// the raster and feed actions; a parameter out of range aborts the command.
#ifndef AMBREL_COMMANDS_PAPERFEED_H
#define AMBREL_COMMANDS_PAPERFEED_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class PaperFeed : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    PaperFeed();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~PaperFeed();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
    int32_t d_feedLength;  // lines for ESC a, dots otherwise; -1 until taken
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
