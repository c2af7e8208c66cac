// Line end commands: LF (0A) feeds a line, CR (0D) feeds a line or does
// nothing as "Ambrel/Defaults/Carriage Return Code Treatment" says, GS (1D)
// prints a pending line and does nothing on an empty one. No parameters.
#ifndef AMBREL_COMMANDS_LF_H
#define AMBREL_COMMANDS_LF_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class LF : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    LF();

    // Re-reads the carriage return treatment.
    void initialize() override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~LF();

protected:
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    bool d_ignoreCRCode;
    uint8_t d_command;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
