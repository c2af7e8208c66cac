// The drawer and buzzer drive commands and the panel switch command: the
// parameter tests and the one action each completed command appends.
#include <gtest/gtest.h>

#include "PanelSwitchEnable.h"
#include "PeripheralDrive.h"
#include "cmds12_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using cmds12::Actions;
using cmds12::Bench;
using cmds12::Outcome;
using cmds12::bytes;

namespace {

// One row of the drive table. The expected state and actions are separate fields, so a row states
// both that a command is refused and that it appends nothing.
struct DriveCase {
    PeripheralDrive::Command command;
    // Parameter bytes only, without the command's own header bytes. Rows with a zero byte go
    // through bytes() with an explicit length, since a plain literal would end at the first zero.
    std::string params;
    ICommand::CommandState state;
    Actions actions;
};

// The rows pin the time scaling and the limits. ESC BEL counts in tens, so 0x0A 0x14 gives
// 100/200; 0x7F gives 1270 while 0x80 is refused, as is a zero in either byte. ESC GS BEL and the
// DC1 form count in twenties, so 0xFF gives 5100. The DC2 form takes its first value as it stands
// and multiplies the second by 256, so 3 and 2 give 3/512; there only the first must not be zero.
// The drive number is accepted as 1 or 2, raw or as an ASCII digit.
TEST(Cmds12DriveTest, PeripheralDriveCommands) {
    const DriveCase cases[] = {
        {PeripheralDrive::belCmd, "", ICommand::completedState, {"drive 1 sequential"}},
        {PeripheralDrive::fsCmd, "", ICommand::completedState, {"drive 1 sequential"}},
        {PeripheralDrive::subCmd, "", ICommand::completedState, {"drive 2 sequential"}},
        {PeripheralDrive::emCmd, "", ICommand::completedState, {"drive 2 sequential"}},
        {PeripheralDrive::escBelCmd, "\x0A\x14", ICommand::completedState, {"pulse 1 100/200"}},
        {PeripheralDrive::escBelCmd, "\x7F\x01", ICommand::completedState, {"pulse 1 1270/10"}},
        {PeripheralDrive::escBelCmd, "\x80\x14", ICommand::abortedState, {}},
        {PeripheralDrive::escBelCmd, bytes("\x0A\x00", 2), ICommand::abortedState, {}},
        {PeripheralDrive::escBelCmd, bytes("\x00\x0A", 2), ICommand::abortedState, {}},
        {PeripheralDrive::escGsBelCmd, "\x31\x05\x05", ICommand::completedState,
         {"timed drive 1 100/100"}},
        {PeripheralDrive::escGsBelCmd, "\x02\x01\xFF", ICommand::completedState,
         {"timed drive 2 20/5100"}},
        {PeripheralDrive::escGsBelCmd, "2\x01\x01", ICommand::completedState,
         {"timed drive 2 20/20"}},
        {PeripheralDrive::escGsBelCmd, "\x03\x05\x05", ICommand::abortedState, {}},
        {PeripheralDrive::escGsBelCmd, bytes("\x00\x05\x05", 3), ICommand::abortedState, {}},
        {PeripheralDrive::escGsBelCmd, "0\x05\x05", ICommand::abortedState, {}},
        {PeripheralDrive::escGsBelCmd, bytes("\x01\x05\x00", 3), ICommand::abortedState, {}},
        {PeripheralDrive::escGsEmDc1cmd, "\x01\xFF\xFF", ICommand::completedState,
         {"buzzer pulse 1 5100/5100"}},
        {PeripheralDrive::escGsEmDc1cmd, bytes("\x01\x00\x01", 3), ICommand::abortedState, {}},
        {PeripheralDrive::escGsEmDc2cmd, bytes("\x02\x03\x00", 3), ICommand::completedState,
         {"timed buzzer 2 3/0"}},
        {PeripheralDrive::escGsEmDc2cmd, "\x02\x03\x02", ICommand::completedState,
         {"timed buzzer 2 3/512"}},
        {PeripheralDrive::escGsEmDc2cmd, "1\xFF\xFF", ICommand::completedState,
         {"timed buzzer 1 255/65280"}},
        {PeripheralDrive::escGsEmDc2cmd, bytes("\x02\x00\x02", 3), ICommand::abortedState, {}},
        {PeripheralDrive::escGsEmDc2cmd, "\x33\x01\x01", ICommand::abortedState, {}},
    };
    Bench bench;
    // One command object serves all rows in both passes, so a value left over from an earlier row
    // would show up as a wrong state or action.
    AutoRefCounted<ICommand> drive(new PeripheralDrive);
    // The second pass hands over the same parameters one byte per block, so the command has to
    // keep partial parameters between calls and still reach the same result.
    for (bool bytePerBlock : {false, true}) {
        for (const DriveCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << " " << c.params.size() << " bytes "
                                            << (bytePerBlock ? "one per block" : "together"));
            PeripheralDrive::InitializeData record = {c.command};
            const Outcome outcome = bench.run(drive, record, c.params, bytePerBlock);
            EXPECT_EQ(c.state, outcome.state);
            // A refused command still takes all its parameter bytes.
            EXPECT_EQ(c.params.size(), outcome.consumed);
            // For refused rows this compares with an empty list: an aborted command must not leave
            // a drive action behind.
            EXPECT_EQ(c.actions, outcome.actions);
        }
    }
}

TEST(Cmds12DriveTest, PeripheralDriveProtocol) {
    AutoRefCounted<ICommand> drive(new PeripheralDrive);
    PeripheralDrive::InitializeData record = {PeripheralDrive::escGsBelCmd};
    // A record of the wrong size throws and sets up no command, so asking for the remaining length
    // straight afterwards throws as well.
    EXPECT_THROW(drive->setCommandData(&record, 1), ICommand::CommandException);
    EXPECT_THROW(drive->requiredRemainingDataLength(), ICommand::CommandException);
    drive->setCommandData(&record, sizeof(record));
    EXPECT_EQ(3u, drive->requiredRemainingDataLength());
    EXPECT_EQ(ICommand::parameterType, drive->getCommandType());
    uint32_t length = 0;
    const uint8_t* header = drive->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x07, header[2]);
    // The block ends after n1: the command waits for n2.
    EXPECT_EQ(2u, drive->addData(interp::block("\x01\x05"), 0));
    EXPECT_EQ(ICommand::initializedState, drive->getCommandState());
    EXPECT_EQ(1u, drive->requiredRemainingDataLength());
    // The literal is split because "\x05AB" would be read as one long hex escape. Only the one
    // missing byte is taken; "AB" stays in the block for whatever follows the command.
    EXPECT_EQ(1u, drive->addData(interp::block("\x05" "AB"), 0));
    EXPECT_EQ(ICommand::completedState, drive->getCommandState());
    EXPECT_EQ(0u, drive->requiredRemainingDataLength());
    // The end of this command is found by counting parameters, so there is no terminating
    // character to ask for.
    EXPECT_THROW(drive->getTerminatingCharacter(), ICommand::CommandException);
    drive->reset();

    // An unknown command value is refused.
    record.d_command = static_cast<PeripheralDrive::Command>(8);
    // Unlike a record of the wrong size, a bad value in a well-sized record does not throw: the
    // command goes straight to the aborted state, before any parameter is added.
    drive->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::abortedState, drive->getCommandState());
    drive->reset();

    record.d_command = PeripheralDrive::emCmd;
    drive->setCommandData(&record, sizeof(record));
    // EM takes no parameters, so the type changes with the command value in the record, and the
    // header shrinks from three bytes to one.
    EXPECT_EQ(ICommand::fixedLengthType, drive->getCommandType());
    header = drive->getCommandHeader(&length);
    ASSERT_EQ(1u, length);
    EXPECT_EQ(0x19, header[0]);
}

// Zero or '0' enables and one or '1' disables; every other value in the table is refused.
TEST(Cmds12DriveTest, PanelSwitchCommand) {
    struct Case {
        std::string param;
        ICommand::CommandState state;
        Actions actions;
    };
    const Case cases[] = {
        {bytes("\x00", 1), ICommand::completedState, {"panel 3 enabled"}},
        {"0", ICommand::completedState, {"panel 3 enabled"}},
        {"\x01", ICommand::completedState, {"panel 3 disabled"}},
        {"1", ICommand::completedState, {"panel 3 disabled"}},
        {"\x02", ICommand::abortedState, {}},
        {"2", ICommand::abortedState, {}},
        {"\xFF", ICommand::abortedState, {}},
    };
    Bench bench;
    AutoRefCounted<ICommand> panel(new PanelSwitchEnable);
    for (const Case& c : cases) {
        // The cast through uint8_t keeps 0xFF readable as 255 where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(c.param[0])));
        PanelSwitchEnable::InitializeData record;
        const Outcome outcome = bench.run(panel, record, c.param);
        EXPECT_EQ(c.state, outcome.state);
        // The parameter byte is taken even when refused, so it cannot be mistaken for the start of
        // the next input.
        EXPECT_EQ(1u, outcome.consumed);
        EXPECT_EQ(c.actions, outcome.actions);
    }
    PanelSwitchEnable::InitializeData record;
    panel->setCommandData(&record, sizeof(record));
    EXPECT_EQ(1u, panel->requiredRemainingDataLength());
    // An empty block is not an error: nothing is consumed and the command goes on waiting for its
    // one byte.
    EXPECT_EQ(0u, panel->addData(interp::block(""), 0));
    EXPECT_EQ(ICommand::initializedState, panel->getCommandState());
}

}  // namespace
