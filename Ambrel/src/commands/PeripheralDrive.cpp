/*
 * Builds one action that drives a peripheral or buzzer or sets its pulse widths, for eight
 * commands told apart by d_command. setCommandData presets the peripheral number where the command
 * fixes it, takeParameter stores the bytes, parametersComplete judges the stored values together,
 * and perform picks the mode and scales the widths. Headers come from a table indexed by
 * d_command, and the order of the command values also decides which of them have parameters.
 */
#include "PeripheralDrive.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IDravik;
using dravik::IPeripheralActivateAction;

const dravik::IDravikFactory* PeripheralDrive::sd_dravikFactory = getDravikFactory();

namespace {

// Places in d_bytes beyond d_length are filled with 0; the length, not a 0, marks the end.
struct Header {
    uint8_t d_bytes[4];
    uint32_t d_length;
};

// By command, in the order of PeripheralDrive::Command.
const Header kHeaders[] = {
    {{0x1B, 0x07, 0, 0}, 2},       {{0x1B, 0x1D, 0x07, 0}, 3}, {{0x1B, 0x1D, 0x19, 0x11}, 4},
    {{0x1B, 0x1D, 0x19, 0x12}, 4}, {{0x07, 0, 0, 0}, 1},       {{0x1C, 0, 0, 0}, 1},
    {{0x1A, 0, 0, 0}, 1},          {{0x19, 0, 0, 0}, 1}};
// Follows the table, so a new command needs its row at the same position as its enumerator.
const uint32_t kNumCommands = sizeof(kHeaders) / sizeof(kHeaders[0]);

// The largest pulse width of ESC BEL.
const uint8_t kMaxEscBelWidth = 127;

}  // namespace

PeripheralDrive::PeripheralDrive()
    : d_command(escBelCmd), d_peripheralNumber(0), d_energizePulseWidth(0), d_delayPulseWidth(0) {
    reset();
}

PeripheralDrive::~PeripheralDrive() {}

const uint8_t* PeripheralDrive::getCommandHeader(uint32_t* headerLength) const {
    const Header& header = kHeaders[d_command < kNumCommands ? static_cast<uint32_t>(d_command) : 0u];
    if (headerLength) *headerLength = header.d_length;
    // Points into the static table, so it stays valid after this object is gone.
    return header.d_bytes;
}

ICommand::CommandType PeripheralDrive::getCommandType() const {
    // Relies on the commands with parameters coming first in the enumeration, up to escGsEmDc2cmd.
    return d_command <= escGsEmDc2cmd ? parameterType : fixedLengthType;
}

void PeripheralDrive::reset() {
    // Qualified because Command alone names the nested type in this class. d_command is not reset,
    // so the header lookup still gives the last command.
    ambrel::Command::reset();
    d_peripheralNumber = 0;
    d_energizePulseWidth = 0;
    d_delayPulseWidth = 0;
}

void PeripheralDrive::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const Command command = static_cast<const InitializeData*>(data)->d_command;
    // Tested before the member changes, so d_command stays a usable index after a refusal.
    if (command >= kNumCommands) {
        refuse();
        return;
    }
    d_command = command;
    switch (d_command) {
        case escBelCmd:
            d_peripheralNumber = 1;
            expectParameters(2);
            break;
        case escGsBelCmd:
        case escGsEmDc1cmd:
        case escGsEmDc2cmd:
            expectParameters(3);
            break;
        case belCmd:
        case fsCmd:
            d_peripheralNumber = 1;
            expectParameters(0);
            break;
        default:
            d_peripheralNumber = 2;
            expectParameters(0);
            break;
    }
}

// The parameters come in the order m, n1, n2; ESC BEL has no m.
void PeripheralDrive::takeParameter(uint32_t position, uint8_t byte) {
    // Moves n1 of ESC BEL from position 0 to 1 and n2 from 1 to 2, so that both use the cases
    // below.
    if (d_command == escBelCmd) ++position;
    switch (position) {
        case 0: {
            const int32_t number = choiceParameter(byte, 3);
            // A byte that is no choice becomes 0, which parametersComplete turns down; '2' becomes
            // 2.
            d_peripheralNumber = number < 0 ? 0 : static_cast<uint32_t>(number);
            break;
        }
        case 1:
            d_energizePulseWidth = byte;
            break;
        default:
            d_delayPulseWidth = byte;
            break;
    }
}

bool PeripheralDrive::parametersComplete() {
    if (d_command == escBelCmd) {
        return d_energizePulseWidth >= 1 && d_energizePulseWidth <= kMaxEscBelWidth &&
               d_delayPulseWidth >= 1 && d_delayPulseWidth <= kMaxEscBelWidth;
    }
    if (d_peripheralNumber != 1 && d_peripheralNumber != 2) return false;
    if (d_energizePulseWidth == 0) return false;
    // ESC GS EM DC2 may have an n2 of 0; ESC GS BEL and ESC GS EM DC1 need at least 1.
    return d_command == escGsEmDc2cmd || d_delayPulseWidth != 0;
}

void PeripheralDrive::perform(AutoRefCounted<IPageController>,
                              AutoRefCounted<dravik::IDravikVector> resultStore) {
    AutoRefCounted<IPeripheralActivateAction> action =
        sd_dravikFactory->createPeripheralActivateAction();
    const uint32_t active = d_energizePulseWidth;
    const uint32_t idle = d_delayPulseWidth;
    switch (d_command) {
        case escBelCmd:
            action->setMode(IPeripheralActivateAction::setPulseDurationMode);
            action->setPeripheralNumber(d_peripheralNumber);
            // Widths of 20 and 30 become 200 and 300 here; ESC GS BEL and ESC GS EM DC1 use a
            // factor of 20 instead.
            action->setPulseDuration(active * 10, idle * 10);
            break;
        case escGsBelCmd:
            action->setMode(IPeripheralActivateAction::timedDrivePeripheralMode);
            action->setPeripheralNumber(d_peripheralNumber);
            action->setPulseDuration(active * 20, idle * 20);
            break;
        case escGsEmDc1cmd:
            action->setMode(IPeripheralActivateAction::setBuzzerPulseDurationMode);
            action->setPeripheralNumber(d_peripheralNumber);
            action->setPulseDuration(active * 20, idle * 20);
            break;
        case escGsEmDc2cmd:
            // The raw bytes, so that the converter restores both of them.
            action->setMode(IPeripheralActivateAction::timedDriveBuzzerMode);
            action->setPeripheralNumber(d_peripheralNumber);
            // An n2 of 3 becomes 768; idle is 32 bits wide, so the shift loses nothing.
            action->setPulseDuration(active, idle << 8);
            break;
        default:
            // The commands without parameters come here; their widths are 0 and are not passed on.
            action->setMode(IPeripheralActivateAction::drivePeripheralMode);
            action->setPeripheralNumber(d_peripheralNumber);
            action->setDriveTiming(IPeripheralActivateAction::sequentialTiming);
            break;
    }
    resultStore->putLast(static_pointer_cast<IDravik>(action));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
