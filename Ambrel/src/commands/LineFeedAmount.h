// Line spacing: ESC 0 and ESC 1 set 24 dots, ESC 2 the configured default
// ("Ambrel/Defaults/Line Spacing": "3mm" 24 dots, anything else 32), ESC z n
// 24 dots for 0 or '0' and 32 for 1 or '1'. ESC A n only checks that n is
// below 128. The amount applies from the next line feed on.
#ifndef AMBREL_COMMANDS_LINEFEEDAMOUNT_H
#define AMBREL_COMMANDS_LINEFEEDAMOUNT_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class LineFeedAmount : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    LineFeedAmount();

    // Reads the default line spacing.
    void initialize() override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~LineFeedAmount();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    uint8_t d_command;
    int32_t d_lineFeedAmount;
    uint32_t d_defaultLineSpacing;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
