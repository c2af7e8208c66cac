// Status, device, drive, feed, cut, engine, colour and panel switch commands
// as byte strings through the source emulator: one table per command
// family, commands split across blocks, and the re-initialise after a
// hardware reset request with the memory switches just saved.
#include <gtest/gtest.h>

#include "VeskLineModeEmulator.h"
#include "ambrel_test_emulator.h"
#include "cmds12_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using cmds12::Actions;
using cmds12::Settings;
using cmds12::bytes;
using cmds12::textAt;
using configuration::IConfigurationSet;
using interp::concat;
using test::EmulatorRig;

namespace {

const Actions kDefaultPreparatory = {"head mono", "head density 100", "speed 100"};

// The source emulator over a system set the test can read, its preparatory
// actions not yet taken.
class Line : public EmulatorRig {
public:
    explicit Line(const Settings& settings = Settings())
        : EmulatorRig(interp::textSet(settings), false) {}

    Actions feed(const std::string& input) { return cmds12::describe(run(input)); }

    // The blocks one after the other; the actions of all of them.
    Actions feed(const std::vector<std::string>& blocks) {
        Actions all;
        for (const std::string& input : blocks) all = concat(all, feed(input));
        return all;
    }
};

// A line whose preparatory actions are already taken.
Line started(const Settings& settings = Settings()) {
    Line line(settings);
    line.feed("");
    return line;
}

struct Case {
    std::string input;
    Actions actions;
};

void expectTable(const std::vector<Case>& cases, const Settings& settings = Settings()) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_EQ(c.actions, started(settings).feed(c.input));
        // The same input one byte per block.
        std::vector<std::string> single;
        for (char byte : c.input) single.push_back(std::string(1, byte));
        EXPECT_EQ(c.actions, started(settings).feed(single));
    }
}

const std::string kEscGsHash = "\x1B\x1D#";

std::string switchCommand(const std::string& functionAndSwitch, const std::string& value) {
    return kEscGsHash + functionAndSwitch + value + bytes("\x0A\x00", 2);
}

TEST(Cmds12EmulatorTest, StatusRequests) {
    const std::string kAck = "status unknown 23 06 00 00 00 00 00 00 00";
    expectTable({
        {"\x04", {"status EOT 10"}},
        {"\x05", {"status ENQ 00"}},
        {"\x1B\x06\x01", {kAck}},
        {"\x1B\x06\x02", {}},
        {"\x1B\x06\x02\x05", {"status ENQ 00"}},
        {"\x1B\x1E" "a", {}},
        // ESC RS a takes just the two bytes after the ESC.
        {"\x1B\x1E" "a\x04", {"status EOT 10"}},
        {"\x04\x05\x1B\x06\x01", {"status EOT 10", "status ENQ 00", kAck}},
    });
    // A status request leaves a pending line pending: its actions come first.
    EXPECT_EQ(concat({"status EOT 10"}, started().feed("AB\n")), started().feed("A\x04" "B\n"));
}

TEST(Cmds12EmulatorTest, DriveAndPanelSwitchCommands) {
    expectTable({
        {"\x07", {"drive 1 sequential"}},
        {"\x1C", {"drive 1 sequential"}},
        {"\x1A", {"drive 2 sequential"}},
        {"\x19", {"drive 2 sequential"}},
        {"\x1B\x07\x0A\x14", {"pulse 1 100/200"}},
        {"\x1B\x07\x80\x14", {}},
        {bytes("\x1B\x07\x0A\x00", 4), {}},
        // A refused command takes its parameters; the next byte is new.
        {"\x1B\x07\x80\x14\x07", {"drive 1 sequential"}},
        {"\x1B\x1D\x07\x31\x05\x05", {"timed drive 1 100/100"}},
        {"\x1B\x1D\x07\x03\x05\x05", {}},
        {bytes("\x1B\x1D\x19\x12\x02\x03\x00", 7), {"timed buzzer 2 3/0"}},
        {"\x1B\x1D\x19\x12\x02\x03\x02", {"timed buzzer 2 3/512"}},
        {"\x1B\x1D\x19\x11\x01\xFF\xFF", {"buzzer pulse 1 5100/5100"}},
        {"\x1B\x1D\x19\x13\x07", {"drive 1 sequential"}},
        {bytes("\x1B" "e\x00", 3), {"panel 3 enabled"}},
        {"\x1B" "e0", {"panel 3 enabled"}},
        {"\x1B" "e\x01", {"panel 3 disabled"}},
        {"\x1B" "e1", {"panel 3 disabled"}},
        {"\x1B" "e\x02", {}},
        {"\x1B" "e2\x07", {"drive 1 sequential"}},
    });
}

TEST(Cmds12EmulatorTest, FeedAndCutCommands) {
    expectTable({
        {"\x1B" "d3", {"cut 50 fed"}},
        {"\x1B" "d\x03", {"cut 50 fed"}},
        {"\x1B" "dt", {"cut 0 fed"}},
        {"\x1B" "df", {"cut 0"}},
        {bytes("\x1B" "d\x00", 3), {"cut 100"}},
        {"\x1B" "dF", {}},
        {"\x1B" "dF\x07", {"drive 1 sequential"}},
        {"\x1B" "a\x80", {}},
        {bytes("\x1B" "a\x00", 3), {}},
        {bytes("\x1B" "J\x00", 3), {}},
        {bytes("\x1B" "I\x00\x07", 4), {"drive 1 sequential"}},
    });
    // A cut prints the pending line with its line feed first.
    EXPECT_EQ(concat(started().feed("AB\n"), {"cut 50"}), started().feed("AB\x1B" "d1"));
    // A feed prints the pending line too.
    EXPECT_NE(started().feed("AB\x1BJ\x01"), started().feed("\x1BJ\x01"));
    EXPECT_FALSE(started().feed("\x1B" "a\x7F").empty());
    EXPECT_EQ(started().feed("\x1BJ\x02"), started().feed("\x1BI\x04"));
}

TEST(Cmds12EmulatorTest, EngineAndColorCommands) {
    expectTable({
        {"\x1B\x1E" "d0", {"head density 130"}},
        {bytes("\x1B\x1E" "d\x00", 4), {"head density 130"}},
        {"\x1B\x1E" "d6", {"head density 70"}},
        {"\x1B\x1E" "d7", {}},
        {"\x1B\x1E" "d\x07", {}},
        {"\x1B\x1E" "r2", {"speed 50"}},
        {"\x1B\x1E" "r\x03", {}},
        {"\x1B\x1E" "r3", {}},
        {"\x1B\x1E" "C1", {"head multiple"}},
        {"\x1B\x1E" "C2", {"head multiple"}},
        {"\x1B\x1E" "C1\x1B\x1E" "C0", {"head multiple", "head mono"}},
        {"\x1B\x1E" "C3", {}},
        {"\x1B\x1E" "c1", {}},
        {"\x1B\x1E" "x5\x1B\x1E" "r1", {"speed 60"}},
    });
}

TEST(Cmds12EmulatorTest, PreparatoryActionsAfterEveryInitialise) {
    struct Setup {
        Settings settings;
        Actions actions;
    };
    const Setup setups[] = {
        {{}, kDefaultPreparatory},
        {{{"Ambrel/Defaults/Print Density", "80%"}, {"Ambrel/Defaults/Print Speed", "low"}},
         {"head mono", "head density 80", "speed 50"}},
    };
    for (const Setup& s : setups) {
        Line line(s.settings);
        EXPECT_EQ(concat(s.actions, {"drive 1 sequential"}), line.feed("\x07"));
        EXPECT_EQ(Actions{"drive 1 sequential"}, line.feed("\x07"));
    }
}

TEST(Cmds12EmulatorTest, DeviceControlCommands) {
    expectTable({
        {"\x18", {"device clear buffers"}},
        {bytes("\x1B?\x0A\x00", 4), {"device reset and test print"}},
        {bytes("\x1B?A\x00", 4), {}},
        {bytes("\x1B?\x0A" "AB\x00\x07", 7), {"drive 1 sequential"}},
        {bytes("\x1B\x1D#X00000\x0A\x00\x07", 12), {"drive 1 sequential"}},
        {switchCommand(",2", "0007"), {}},
        {switchCommand("W1", "0000"), {}},
        {switchCommand("T0", "0100"), {}},
    });
    // A reset with '@' or '!' (the interpreter then starts again).
    for (const char* input : {"\x1B?@\x0A", "\x1B?!\x0A", "\x1B?@!@\x0A"}) {
        EXPECT_EQ(Actions{"device hardware reset"}, started().feed(input + bytes("\x00", 1)));
    }
    // The reset drops the pending line; a test print reset keeps no line either.
    EXPECT_EQ(concat({"device reset and test print"}, started().feed("\n")),
              started().feed("AB\x1B?\x0A" + bytes("\x00", 1) + "\n"));
    // CAN drops the pending line's attributes but is no reset of the interpreter.
    Line line = started();
    EXPECT_EQ(Actions{"device clear buffers"}, line.feed("\x1B" "E\x18"));
    EXPECT_TRUE(line.feed("").empty());
    EXPECT_EQ(started().feed("AB\n"), line.feed("AB\n"));
}

TEST(Cmds12EmulatorTest, EtbFollowsItsSetting) {
    const char* const key = "Ambrel/Defaults/ETBSetting";
    expectTable({{"\x17", {"device etb"}}, {"\x17\x07", {"device etb", "drive 1 sequential"}}},
                {{key, "Off"}});
    expectTable({{"\x17", {}}, {"\x17\x07", {"drive 1 sequential"}}}, {{key, "AutoRetry"}});
    expectTable({{"\x17", {}}, {"\x17\x07", {"drive 1 sequential"}}});
}

TEST(Cmds12EmulatorTest, SplitCommandsActInTheBlockThatCompletesThem) {
    struct Split {
        std::vector<std::string> blocks;
        Actions last;  // the actions of the last block; the others have none
    };
    const Split splits[] = {
        {{"\x1B" "d", "1"}, {"cut 50"}},
        {{"\x1B\x1D\x07\x01\x05", "\x05"}, {"timed drive 1 100/100"}},
        {{"\x1B", "\x1E", "r", "1"}, {"speed 60"}},
        {{"\x1B?\x0A", bytes("\x00", 1)}, {"device reset and test print"}},
        {{"\x1B" "e", "1"}, {"panel 3 disabled"}},
        {{"\x1B\x06", "\x01"}, {"status unknown 23 06 00 00 00 00 00 00 00"}},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(testing::PrintToString(s.blocks));
        Line line = started();
        for (size_t i = 0; i + 1 < s.blocks.size(); ++i) EXPECT_TRUE(line.feed(s.blocks[i]).empty());
        EXPECT_EQ(s.last, line.feed(s.blocks.back()));
    }
}

TEST(Cmds12EmulatorTest, HardwareResetReinitialisesAtOnce) {
    // The next block begins with the preparatory actions again.
    Line reset = started();
    EXPECT_EQ(Actions{"device hardware reset"}, reset.feed("\x1B?@\x0A" + bytes("\x00", 1)));
    EXPECT_EQ(kDefaultPreparatory, reset.feed(""));

    // A reset with test print does not re-initialise.
    Line testPrint = started();
    testPrint.feed("\x1B?\x0A" + bytes("\x00", 1));
    EXPECT_TRUE(testPrint.feed("").empty());

    // Commands after the request in the same block act in the fresh state,
    // after the preparatory actions; an escape sequence left open at the
    // block end goes on in the next block.
    Line open = started();
    Actions expected = {"device hardware reset"};
    expected.insert(expected.end(), kDefaultPreparatory.begin(), kDefaultPreparatory.end());
    expected.push_back("head density 130");
    EXPECT_EQ(expected, open.feed("\x1B?@\x0A" + bytes("\x00", 1) + "\x1B\x1E" "d0\x1B"));
    EXPECT_EQ(Actions{"cut 50"}, open.feed("d1"));
    EXPECT_EQ(Actions{"feed 1 32"}, open.feed("\n"));
}

TEST(Cmds12EmulatorTest, SavedSwitchesTakeEffectInTheNextBlock) {
    Line line = started();
    EXPECT_TRUE(line.feed(switchCommand(",2", "0007")).empty());
    EXPECT_EQ(Actions{"device hardware reset"}, line.feed(switchCommand("W0", "0000")));
    EXPECT_EQ("70%", textAt(line.system(), "Ambrel/Defaults/Print Density"));
    EXPECT_EQ("high", textAt(line.system(), "Ambrel/Defaults/Print Speed"));
    EXPECT_EQ((Actions{"head mono", "head density 70", "speed 100"}), line.feed(""));

    // Set and save in one block; T also asks for a test print.
    Line both = started();
    EXPECT_EQ((Actions{"device hardware reset", "device test print"}),
              both.feed(switchCommand(",2", "0022") + switchCommand("T0", "0000")));
    EXPECT_EQ((Actions{"head mono", "head density 120", "speed 50"}), both.feed(""));

    // Unsaved changes are gone after a reset: the switches are loaded again.
    Line cleared = started({{"Ambrel/Defaults/Print Density", "80%"}});
    cleared.feed(switchCommand("@0", "0000"));
    cleared.feed("\x1B?@\x0A" + bytes("\x00", 1));
    cleared.feed(switchCommand("W0", "0000"));
    EXPECT_EQ("80%", textAt(cleared.system(), "Ambrel/Defaults/Print Density"));
    EXPECT_EQ((Actions{"head mono", "head density 80", "speed 100"}), cleared.feed(""));
}

}  // namespace
