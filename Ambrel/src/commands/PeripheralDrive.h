// The drawer and buzzer drive commands. Each completed command appends one
// peripheral drive action; the page is not touched.
//   BEL, FS          drive peripheral 1        SUB, EM     drive peripheral 2
//   ESC BEL n1 n2    pulse widths of peripheral 1, n1 and n2 1-127 (10 ms units)
//   ESC GS BEL m n1 n2      timed drive of peripheral m (20 ms units)
//   ESC GS EM DC1 m n1 n2   buzzer pulse widths of buzzer m (20 ms units)
//   ESC GS EM DC2 m n1 n2   timed buzzer drive; carries the raw n1 as the
//                           active time and n2 << 8 as the idle time
// m is 1 or 2 (also '1' or '2'); n1 and n2 must not be 0, except n2 of the
// timed buzzer drive. A refused command takes all its bytes, then aborts.
// The header and the command type are answered without state checks.
#ifndef AMBREL_COMMANDS_PERIPHERALDRIVE_H
#define AMBREL_COMMANDS_PERIPHERALDRIVE_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class PeripheralDrive : public Command {
public:
    enum Command : uint32_t {
        escBelCmd = 0,
        escGsBelCmd = 1,
        escGsEmDc1cmd = 2,
        escGsEmDc2cmd = 3,
        belCmd = 4,
        fsCmd = 5,
        subCmd = 6,
        emCmd = 7
    };

    struct InitializeData {
        Command d_command;
    };

    PeripheralDrive();

    const uint8_t* getCommandHeader(uint32_t* headerLength) const override;
    CommandType getCommandType() const override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~PeripheralDrive();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    bool parametersComplete() override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    Command d_command;
    uint32_t d_peripheralNumber;
    uint8_t d_energizePulseWidth;
    uint8_t d_delayPulseWidth;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
