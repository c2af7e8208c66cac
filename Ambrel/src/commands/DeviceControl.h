// Commands addressing the printer as a device; each appends device requests.
//   ETB (17)                   an ETB request, accepted only while
//                              "Ambrel/Defaults/ETBSetting" holds a text other
//                              than "AutoRetry" (else setCommandData throws
//                              badDataException)
//   CAN (18)                   printer initialise of the page state, then a
//                              request to clear the print and receive buffers
//   ESC ? [@] [!] LF NUL       page controller initialised, then a hardware
//                              reset (with '@' or '!') or a reset and test print
//   ESC GS # m n N1-N4 LF NUL  the memory switches: m ',' sets switch n to
//                              the hexadecimal value N1-N4, '+' sets its bits,
//                              '-' clears them, '@' clears every switch (memory
//                              only); 'W' saves the switches to the printer
//                              defaults and requests a hardware reset, 'T'
//                              also a test print (n and N1-N4 all '0')
// A bad byte in ESC ? or ESC GS # is taken; the command goes on to its NUL
// (or, after a bad terminator, to the end of the block) and ends aborted.
// initialize reloads the switches and the ETB setting from the system set.
#ifndef AMBREL_COMMANDS_DEVICECONTROL_H
#define AMBREL_COMMANDS_DEVICECONTROL_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"
#include "MemorySwitches.h"

namespace com {
namespace veskora {
namespace ambrel {

class DeviceControl : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    enum Operation {
        undefOp = 0,
        writeResetOp = 1,      // 'W'
        writeResetTestOp = 2,  // 'T'
        setBankOp = 3,         // ','
        setBitOp = 4,          // '+'
        clearBitOp = 5,        // '-'
        initializeOp = 6       // '@'
    };

    DeviceControl();

    void initialize() override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;
    uint8_t getTerminatingCharacter() override;
    uint32_t requiredRemainingDataLength() const override;
    uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) override;

    // 5 for an ETB setting of "AutoRetry", 0 for any other text, -1 when the
    // setting is missing or not text.
    static int32_t readAutoRetryTime(const AutoRefCounted<configuration::IConfigurationSet>& config);

    virtual ~DeviceControl();

protected:
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    void takeResetParameter(uint8_t byte);
    void takeSwitchParameter(uint8_t byte);
    void performSwitchCommand(const AutoRefCounted<dravik::IDravikVector>& resultStore);
    void appendRequest(dravik::IGenericDeviceAction::Request request,
                       const AutoRefCounted<dravik::IDravikVector>& resultStore) const;

    uint8_t d_command;
    bool d_gotAt;
    bool d_gotBang;
    Operation d_operation;
    bool d_operationSet;     // the function position is filled
    bool d_bankSet;
    uint8_t d_bank;
    uint8_t d_numNibblesSet;
    uint8_t d_nibles[4];
    bool d_gotLF;
    MemorySwitches d_switches;
    int32_t d_autoRetryTime;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
