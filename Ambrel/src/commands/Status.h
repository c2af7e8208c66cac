// The status requests EOT (04), ENQ (05) and ESC ACK SOH (1B 06 01). Each
// appends one status schema action that tells the target converter how to
// build the emulated status bytes from the real printer's sensors; EOT and
// ENQ also name the kind of request. The page controller is not touched, so
// a pending line stays pending. Any other command byte (the parser hands
// ESC RS a over as 'a') ends aborted without effect.
#ifndef AMBREL_COMMANDS_STATUS_H
#define AMBREL_COMMANDS_STATUS_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class Status : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    Status();

    void initialize() override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~Status();

protected:
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    uint8_t d_command;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
