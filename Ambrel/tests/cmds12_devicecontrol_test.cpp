// The device control commands (ETB, CAN, ESC ?) and the memory switch
// command ESC GS # with the load and save of the printer default settings.
#include <gtest/gtest.h>

#include <map>

#include "DeviceControl.h"
#include "MemorySwitches.h"
#include "cmds12_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using cmds12::Actions;
using cmds12::Bench;
using cmds12::Outcome;
using cmds12::Settings;
using cmds12::bytes;
using cmds12::textAt;
using configuration::IConfigurationSet;
using configuration::ISetting;
using dravik::IDravikVector;

namespace {

const char* const kDensity = "Ambrel/Defaults/Print Density";
const char* const kSpeed = "Ambrel/Defaults/Print Speed";
const char* const kSbcsWidth = "Ambrel/Defaults/SBCS Character Width";
const char* const kCodePage = "Ambrel/Defaults/Code Page";
const char* const kWidth = "Ambrel/Defaults/Printable Width";
const char* const kCutType = "Ambrel/Defaults/Contextual Cut Type";
const char* const kCutCount = "Ambrel/Defaults/Contextual Cut LF Count";
const char* const kZeroStyle = "Ambrel/Defaults/Zero Style";
// This key is not among the fifteen that a save writes. It is read through
// DeviceControl::readAutoRetryTime and decides whether ETB is accepted.
const char* const kEtb = "Ambrel/Defaults/ETBSetting";

// The fifteen saved keys with the texts an empty configuration saves, in
// the order of the save.
const std::vector<std::pair<std::string, std::string> > kEmptySave = {
    {"Ambrel/Defaults/Form Feed Function", "feed"},
    {"Ambrel/Defaults/Form Feed Cut Method", "partial"},
    {"Ambrel/Defaults/Character Set Encoding", "single byte"},
    {"Ambrel/Defaults/International Character Set", "USA"},
    {kZeroStyle, "normal"},
    {kDensity, "100%"},
    {kSpeed, "high"},
    {"Ambrel/Defaults/Line Spacing", "4mm"},
    {"Ambrel/Defaults/Carriage Return Code Treatment", "ignore"},
    {kSbcsWidth, "12 dots"},
    {"Ambrel/Defaults/DBCS Character Width", "26 dots"},
    {kCodePage, "Normal"},
    {kWidth, "72mm"},
    {kCutType, "partial"},
    {kCutCount, "0"}};

// Gives a command wired to the bench's own system and temporary sets. Settings a test wants loaded
// must be in the bench before this call, because initialize() is what reads them into the memory
// switches; later inserts are not seen until the next initialize().
AutoRefCounted<ICommand> deviceControl(const Bench& bench) {
    AutoRefCounted<ICommand> command(new DeviceControl);
    command->setConfiguration(bench.system(), bench.temp());
    command->initialize();
    return command;
}

// The command byte travels in the initialising record and only the bytes after it are fed as data,
// so consumed counts parameters alone. With bytePerBlock each parameter byte arrives as a block of
// its own, which exercises the state kept between blocks.
Outcome run(Bench& bench, const AutoRefCounted<ICommand>& command, uint8_t commandByte,
            const std::string& params, bool bytePerBlock = false) {
    DeviceControl::InitializeData record = {commandByte};
    return bench.run(command, record, params, bytePerBlock);
}

// One ESC GS # with its LF NUL, e.g. switchCommand(",2", "0007").
std::string switchCommand(const std::string& functionAndSwitch, const std::string& value) {
    // The length 2 is needed because a plain C string would end at the NUL. Two characters of
    // function and switch, four of value and these two make the 8 bytes that the tests expect as
    // consumed.
    return functionAndSwitch + value + bytes("\x0A\x00", 2);
}

// A set that records the settings inserted into it, in order; it holds none.
class RecordingSet : public cmds12::UnstoredSet {
public:
    RecordingSet() : d_type("ConfigurationSet") {}
    virtual ~RecordingSet() {}
    const std::string* getType() const override { return &d_type; }
    bool checkModified() override { return false; }
    // Throwing is how a set reports a path it does not hold, so a command that loads from this set
    // gets the default for every switch.
    AutoRefCounted<ISetting> retrieveSetting(const std::string&) override {
        throw noSettingAtPathException;
    }
    AutoRefCounted<const ISetting> retrieveLockedSetting(const std::string&) const override {
        throw noSettingAtPathException;
    }
    AutoRefCounted<ISetting> retrieveSettingByIndex(const std::string&, uint32_t,
                                                    std::string&) override {
        throw noSettingAtPathException;
    }
    AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(const std::string&, uint32_t,
                                                                std::string&) const override {
        throw noSettingAtPathException;
    }
    AutoRefCounted<ISetting> retrieveSettingByIndex(const char*, uint32_t,
                                                    const std::string**) override {
        throw noSettingAtPathException;
    }
    AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(const char*, uint32_t,
                                                                const std::string**) const override {
        throw noSettingAtPathException;
    }
    // Keeps the reference without reading it. The text is fetched later in inserted(), so a
    // setting altered after its insertion would show its last text.
    void insertSetting(const std::string& path, AutoRefCounted<ISetting> setting) override {
        d_inserted.push_back(std::make_pair(path, setting));
    }
    size_t getSettingCount() const override { return 0; }
    void removeSetting(const std::string&) override { throw noSettingAtPathException; }
    void removeAllSettings() override {}
    bool equals(AutoRefCounted<const IConfigurationSet>) const override { return false; }

    // Path and text of every inserted setting, in the order of insertion.
    std::vector<std::pair<std::string, std::string> > inserted() const {
        std::vector<std::pair<std::string, std::string> > result;
        for (const auto& entry : d_inserted) {
            const std::string* text = 0;
            entry.second->getValue(&text);
            // The text is copied here, so the result does not depend on the pointer that getValue
            // handed out.
            result.push_back(std::make_pair(entry.first, *text));
        }
        return result;
    }

private:
    std::string d_type;
    // A vector rather than a map, so that both the order of insertion and a key inserted twice
    // stay visible to the comparison.
    std::vector<std::pair<std::string, AutoRefCounted<ISetting> > > d_inserted;
};

// Covers ESC ? with its optional @ and ! bytes before LF NUL. With none of them the command resets
// and prints a test page; with one or more it does a hardware reset. A bad byte does not end the
// command on the spot: the rest is swallowed up to and including the NUL, so LF A B NUL C D aborts
// with 4 consumed and leaves C D for the next command. If the block has no NUL, the abort takes
// the block to its end, and a lone LF just leaves the command waiting.
TEST(Cmds12DeviceControlTest, ResetCommand) {
    struct Case {
        std::string params;  // after 1B 3F
        ICommand::CommandState state;
        uint32_t consumed;
        Actions actions;
    };
    const Case cases[] = {
        {bytes("\x0A\x00", 2), ICommand::completedState, 2, {"device reset and test print"}},
        {bytes("@\x0A\x00", 3), ICommand::completedState, 3, {"device hardware reset"}},
        {bytes("!\x0A\x00", 3), ICommand::completedState, 3, {"device hardware reset"}},
        {bytes("@!@\x0A\x00", 5), ICommand::completedState, 5, {"device hardware reset"}},
        {bytes("A\x00", 2), ICommand::abortedState, 2, {}},
        {bytes("\x0A" "AB\x00" "CD", 6), ICommand::abortedState, 4, {}},
        {bytes("\x0A" "A", 2), ICommand::abortedState, 2, {}},
        {bytes("\x0A", 1), ICommand::initializedState, 1, {}},
    };
    Bench bench;
    // One command serves all the cases, including those that end aborted or still waiting, so this
    // also checks that an earlier run leaves nothing behind for the next.
    AutoRefCounted<ICommand> command = deviceControl(bench);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const Outcome outcome = run(bench, command, '?', c.params);
        EXPECT_EQ(c.state, outcome.state);
        EXPECT_EQ(c.consumed, outcome.consumed);
        EXPECT_EQ(c.actions, outcome.actions);
    }

    // A NUL in the next block completes it; a bad byte at the end of a block
    // ends it at that block's end.
    EXPECT_EQ(Actions{"device reset and test print"},
              run(bench, command, '?', bytes("\x0A\x00", 2), true).actions);
    // Byte by byte, the LF is the first block and the bad A the second. The abort comes at the end
    // of the A block, so 2 bytes are consumed, whereas the same bytes in one block would be
    // swallowed through the NUL, which makes 4.
    const Outcome split = run(bench, command, '?', bytes("\x0A" "AB\x00", 4), true);
    EXPECT_EQ(ICommand::abortedState, split.state);
    EXPECT_EQ(2u, split.consumed);
}

// Walks one command object through its three shapes: terminated by a NUL (#), complete without
// data (CAN) and unknown (0x40). It calls the command directly instead of using run() because it
// checks the states and exceptions between the steps.
TEST(Cmds12DeviceControlTest, CommandForms) {
    Bench bench;
    AutoRefCounted<ICommand> command = deviceControl(bench);
    DeviceControl::InitializeData record = {'#'};
    // A length that does not fit the record is refused by exception, and the command can take the
    // correct record straight afterwards without a reset.
    EXPECT_THROW(command->setCommandData(&record, 2), ICommand::CommandException);
    command->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::characterTerminatedType, command->getCommandType());
    EXPECT_EQ(0, command->getTerminatingCharacter());
    // The end is known only when the NUL arrives, so the remaining length is reported as the
    // largest 32-bit value.
    EXPECT_EQ(0xFFFFFFFFu, command->requiredRemainingDataLength());
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x1D, header[1]);
    EXPECT_EQ(0x23, header[2]);
    command->reset();

    record.d_command = 0x18;
    command->setCommandData(&record, sizeof(record));
    // CAN has no parameters, so it is complete as soon as its record is set. That is why asking
    // for a terminator or adding data throws below.
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    EXPECT_EQ(ICommand::fixedLengthType, command->getCommandType());
    EXPECT_THROW(command->getTerminatingCharacter(), ICommand::CommandException);
    EXPECT_THROW(command->addData(interp::block("x"), 0), ICommand::CommandException);
    command->reset();

    record.d_command = 0x40;
    command->setCommandData(&record, sizeof(record));
    // An unknown command byte is accepted by setCommandData and shows up as the aborted state,
    // unlike a refused ETB, which throws and leaves the command in its reset state.
    EXPECT_EQ(ICommand::abortedState, command->getCommandState());
}

// ETB is accepted or refused when its record is set, from the text under kEtb. A missing setting
// (read as -1) and AutoRetry (read as 5) both refuse it; a text such as Off lets it through.
TEST(Cmds12DeviceControlTest, EtbFollowsItsSetting) {
    struct Case {
        Settings settings;
        bool accepted;
    };
    const Case cases[] = {
        {{}, false},
        {{{kEtb, "AutoRetry"}}, false},
        {{{kEtb, "Off"}}, true},
        {{{kEtb, ""}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted);
        Bench bench(c.settings);
        AutoRefCounted<ICommand> command = deviceControl(bench);
        DeviceControl::InitializeData record = {0x17};
        if (!c.accepted) {
            try {
                // Called directly rather than through the bench so that the exception reaches this
                // test, where its value can be compared as well as its type.
                command->setCommandData(&record, sizeof(record));
                // FAIL() returns from the whole test function, so a missing exception also skips
                // the remaining cases.
                FAIL();
            } catch (ICommand::CommandException e) {
                EXPECT_EQ(ICommand::badDataException, e);
            }
            EXPECT_EQ(ICommand::resetState, command->getCommandState());
            continue;
        }
        EXPECT_EQ(Actions{"device etb"}, bench.run(command, record, "").actions);
    }
    // A setting that is not text counts as missing.
    AutoRefCounted<IConfigurationSet> system = interp::emptySet();
    AutoRefCounted<ISetting> flag = getConfigurationSetFactory()->createSetting();
    // The key exists but holds a bool, so the reader has to check the type and not only whether
    // the path is there.
    flag->initialize(ISetting::boolType);
    system->insertSetting(kEtb, flag);
    EXPECT_EQ(-1, DeviceControl::readAutoRetryTime(system));
    EXPECT_EQ(5, DeviceControl::readAutoRetryTime(interp::textSet({{kEtb, "AutoRetry"}})));
    EXPECT_EQ(0, DeviceControl::readAutoRetryTime(interp::textSet({{kEtb, "x"}})));
}

// Bold is switched on first because a fresh page state would look the same before and after CAN.
// Starting from the current attributes changes that one field and leaves the others as they were.
TEST(Cmds12DeviceControlTest, CancelInitialisesThePageState) {
    Bench bench;
    AutoRefCounted<ICommand> command = deviceControl(bench);
    IPageController::CharacterAttributes bold = bench.pageController()->getCharacterAttributes();
    bold.d_bold = true;
    bench.pageController()->setCharacterAttributes(bold);
    EXPECT_EQ(Actions{"device clear buffers"}, run(bench, command, 0x18, "").actions);
    EXPECT_FALSE(bench.pageController()->getCharacterAttributes().d_bold);
}

// The command is built by hand here because deviceControl() would give it the bench's system set.
// The recording set takes that place, and the bench only feeds the bytes and collects the actions.
TEST(Cmds12DeviceControlTest, EmptyConfigurationSaveSequence) {
    AutoRefCounted<RecordingSet> recording(new RecordingSet);
    AutoRefCounted<ICommand> command(new DeviceControl);
    command->setConfiguration(static_pointer_cast<IConfigurationSet>(recording),
                              interp::emptySet());
    command->initialize();
    Bench bench;
    const Outcome outcome = run(bench, command, '#', switchCommand("W0", "0000"));
    EXPECT_EQ(Actions{"device hardware reset"}, outcome.actions);
    // Comparing the whole vectors checks keys, texts, order and number at once, so a setting added
    // to the save or moved within it must be changed in kEmptySave too.
    EXPECT_EQ(kEmptySave, recording->inserted());
}

// The parameters are a function byte, a switch number of one hex digit, four hex digits of value,
// then LF NUL. Digits may be in either case. W, T and @ are accepted only with switch 0 and value
// 0000, while the comma, + and - take a free switch and value.
TEST(Cmds12DeviceControlTest, SwitchCommandParameters) {
    struct Case {
        std::string params;  // after 1B 1D 23
        ICommand::CommandState state;
        uint32_t consumed;
        Actions actions;
    };
    // A fault anywhere is reported only after the NUL has been consumed. In the case with A B
    // after the LF, six parameter bytes, LF, A, B and NUL make 10, and the final C is left over.
    // The last case passes length 6 to bytes(), which drops the LF, so the command is still
    // waiting for more.
    const Case cases[] = {
        {switchCommand("W0", "0000"), ICommand::completedState, 8, {"device hardware reset"}},
        {switchCommand("T0", "0000"), ICommand::completedState, 8,
         {"device hardware reset", "device test print"}},
        {switchCommand(",2", "0007"), ICommand::completedState, 8, {}},
        {switchCommand("+f", "ffff"), ICommand::completedState, 8, {}},
        {switchCommand("-A", "1234"), ICommand::completedState, 8, {}},
        {switchCommand("@0", "0000"), ICommand::completedState, 8, {}},
        {switchCommand("W1", "0000"), ICommand::abortedState, 8, {}},
        {switchCommand("T0", "0100"), ICommand::abortedState, 8, {}},
        {switchCommand("@0", "000F"), ICommand::abortedState, 8, {}},
        {switchCommand("X0", "0000"), ICommand::abortedState, 8, {}},
        {switchCommand(",G", "0000"), ICommand::abortedState, 8, {}},
        {switchCommand(",2", "00g7"), ICommand::abortedState, 8, {}},
        {switchCommand(",\x02", "0000"), ICommand::abortedState, 8, {}},
        {bytes(",20007\x0B\x00", 8), ICommand::abortedState, 8, {}},
        {bytes(",20007\x0A" "AB\x00" "C", 11), ICommand::abortedState, 10, {}},
        {bytes(",20007\x0A", 6), ICommand::initializedState, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        // A new bench for each case keeps settings written by an earlier W or T out of the count
        // checked at the end.
        Bench bench;
        AutoRefCounted<ICommand> command = deviceControl(bench);
        const Outcome outcome = run(bench, command, '#', c.params);
        EXPECT_EQ(c.state, outcome.state);
        EXPECT_EQ(c.consumed, outcome.consumed);
        EXPECT_EQ(c.actions, outcome.actions);
        // Only a completed W or T writes settings.
        EXPECT_EQ(c.actions.empty() ? 0u : kEmptySave.size(), bench.system()->getSettingCount());
    }
}

// The switch functions change only the values held in the command, and W then turns them into
// texts. The comma replaces a whole switch, + sets the given bits and - clears them: +3 with 0010
// gives 15 dots, and -3 with 0010 brings 15 dots back to 12.
TEST(Cmds12DeviceControlTest, SwitchChangesReachTheSettingsThroughASave) {
    struct Case {
        Settings settings;
        std::vector<std::string> commands;  // ESC GS # parameters, a W is added
        // Only the keys listed here are compared; the other texts of the save are not looked at.
        std::map<std::string, std::string> saved;
    };
    // Codes without a text of their own fall back: 0034 in switch 2 has density code 4 and speed
    // code 3, and saves 100% and high. Code page code 03 saves as 437, though loading 437 gives
    // code 01. In switch 4 a width of 0 becomes 72mm and FF becomes 255mm. FFFF in switch F sets
    // the cut type bit 0800 and count code F, which saves as 16.
    const Case cases[] = {
        {{}, {switchCommand(",2", "0007")}, {{kDensity, "70%"}, {kSpeed, "high"}}},
        {{}, {switchCommand("+3", "0010")}, {{kSbcsWidth, "15 dots"}}},
        {{{kSbcsWidth, "15 dots"}}, {switchCommand("-3", "0010")}, {{kSbcsWidth, "12 dots"}}},
        {{}, {switchCommand(",F", "FFFF")}, {{kCutType, "full"}, {kCutCount, "16"}}},
        {{}, {switchCommand(",f", "ffff")}, {{kCutType, "full"}, {kCutCount, "16"}}},
        {{}, {switchCommand(",2", "0034")}, {{kDensity, "100%"}, {kSpeed, "high"}}},
        {{}, {switchCommand(",3", "0300")}, {{kCodePage, "437"}}},
        {{{kCodePage, "860"}}, {switchCommand(",3", "1600")}, {{kCodePage, "860"}}},
        {{}, {switchCommand(",3", "FF00")}, {{kCodePage, "Blank"}}},
        {{}, {switchCommand(",4", "0000")}, {{kWidth, "72mm"}}},
        {{}, {switchCommand(",4", "00FF")}, {{kWidth, "255mm"}}},
        {{{kWidth, "48mm"}, {kDensity, "80%"}},
         {switchCommand("@0", "0000")},
         {{kWidth, "72mm"}, {kDensity, "100%"}}},
        // A refused command changes nothing.
        {{{kDensity, "80%"}}, {bytes(",20007\x0B\x00", 8)}, {{kDensity, "80%"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands[0]);
        Bench bench(c.settings);
        AutoRefCounted<ICommand> command = deviceControl(bench);
        for (const std::string& params : c.commands) run(bench, command, '#', params);
        // The save must come last, since until then the system set still holds the texts the bench
        // was created with.
        run(bench, command, '#', switchCommand("W0", "0000"));
        for (const auto& entry : c.saved) EXPECT_EQ(entry.second, textAt(bench.system(), entry.first));
    }
}

TEST(Cmds12DeviceControlTest, InitialiseDiscardsUnsavedChanges) {
    Bench bench(Settings{{kDensity, "80%"}});
    AutoRefCounted<ICommand> command = deviceControl(bench);
    run(bench, command, '#', switchCommand("@0", "0000"));
    // Reloads the switches from the system set, which still says 80% because @ saved nothing. Had
    // the defaults set by @ survived, the W below would write 100%.
    command->initialize();
    run(bench, command, '#', switchCommand("W0", "0000"));
    EXPECT_EQ("80%", textAt(bench.system(), kDensity));

    // Saved switches are what the next initialise loads.
    run(bench, command, '#', switchCommand(",2", "0001"));
    run(bench, command, '#', switchCommand("W0", "0000"));
    command->initialize();
    // T also saves, so it overwrites whatever is stored with the switches now loaded. The 110%
    // therefore survives only if initialize() really read back code 1 from the saved text.
    run(bench, command, '#', switchCommand("T0", "0000"));
    EXPECT_EQ("110%", textAt(bench.system(), kDensity));
}

TEST(Cmds12DeviceControlTest, SaveReplacesASettingOfAnotherType) {
    Bench bench;
    AutoRefCounted<ISetting> flag = getConfigurationSetFactory()->createSetting();
    flag->initialize(ISetting::boolType);
    flag->setValue(true);
    // Inserted before the command is created, so the load meets the bool as well as the save. The
    // load takes the default for it and the save puts a text in its place.
    bench.system()->insertSetting(kZeroStyle, flag);
    AutoRefCounted<ICommand> command = deviceControl(bench);
    run(bench, command, '#', switchCommand("W0", "0000"));
    EXPECT_EQ("normal", textAt(bench.system(), kZeroStyle));
}

TEST(Cmds12MemorySwitchesTest, LoadOfAnEmptyConfiguration) {
    MemorySwitches switches;
    // Gives switch 7 a value that no setting supplies, to show that a load clears every switch and
    // does not just overwrite those it finds texts for.
    switches.set(7, 0x1234);
    switches.load(interp::emptySet());
    for (uint32_t n = 0; n < MemorySwitches::sd_numSwitches; ++n) {
        // Switch 4 holds the printable width in millimetres, and its default is 72 rather than
        // zero.
        EXPECT_EQ(n == 4 ? 72 : 0, switches.get(n)) << n;
    }
    // A null configuration is loaded like an empty one.
    switches.load(AutoRefCounted<IConfigurationSet>());
    EXPECT_EQ(72, switches.get(4));
    // The switches run from 0 to F, so 16 is one past the end. Reading it gives 0 and writing it
    // has no effect.
    EXPECT_EQ(0, switches.get(16));
    switches.set(16, 1);  // ignored
}

// Loading and saving is not always an exact round trip: texts without a code come back as another
// text, so the expected text is given apart from the stored one.
TEST(Cmds12MemorySwitchesTest, RoundTrips) {
    struct Case {
        std::string key;
        std::string stored;
        uint32_t switchNumber;
        uint16_t value;  // of the whole switch after the load
        std::string saved;
    };
    // The width keeps only its low byte, so 300mm loads as 300 - 256 = 44, and a width of 0 or
    // without a number becomes 72. Cut counts from 2 to 16 are stored as the count less one in the
    // top four bits: 2 gives 1000 and 16 gives F000. Code 0 means no line feeds, which leaves no
    // code for 1, so it saves as 0. Unknown texts such as Mars, TCVN-3 or 75% load as code 0 and
    // save as that field's default.
    const Case cases[] = {
        {kSbcsWidth, "13 dots", 3, 0x0000, "12 dots"},
        {kSbcsWidth, "15 dots", 3, 0x0010, "15 dots"},
        {kWidth, "300mm", 4, 44, "44mm"},
        {kWidth, "48mm", 4, 48, "48mm"},
        {kWidth, "0mm", 4, 72, "72mm"},
        {kWidth, "abc", 4, 72, "72mm"},
        {kWidth, "", 4, 72, "72mm"},
        {kCutCount, "1", 15, 0x0000, "0"},
        {kCutCount, "2", 15, 0x1000, "2"},
        {kCutCount, "16", 15, 0xF000, "16"},
        {kCutType, "full", 15, 0x0800, "full"},
        {kCodePage, "437", 3, 0x0100, "437"},
        {kCodePage, "Katakana", 3, 0x0200, "Katakana"},
        {kCodePage, "3041", 3, 0x4F00, "3041"},
        {kCodePage, "Blank", 3, 0xFF00, "Blank"},
        {kCodePage, "TCVN-3", 3, 0x0000, "Normal"},
        {kDensity, "130%", 2, 0x0003, "130%"},
        {kDensity, "90%", 2, 0x0005, "90%"},
        {kDensity, "70%", 2, 0x0007, "70%"},
        {kDensity, "75%", 2, 0x0000, "100%"},
        {kSpeed, "low", 2, 0x0020, "low"},
        {kSpeed, "middle", 2, 0x0010, "middle"},
        {"Ambrel/Defaults/International Character Set", "Legal", 1, 0x000F, "Legal"},
        {"Ambrel/Defaults/International Character Set", "Denmark #2", 1, 0x000A, "Denmark #2"},
        {"Ambrel/Defaults/International Character Set", "Mars", 1, 0x0000, "USA"},
        {kZeroStyle, "slashed", 1, 0x0010, "slashed"},
        {"Ambrel/Defaults/Form Feed Function", "feed and cut", 0, 0x0004, "feed and cut"},
        {"Ambrel/Defaults/Form Feed Cut Method", "full", 0, 0x0008, "full"},
        {"Ambrel/Defaults/Character Set Encoding", "double byte", 0, 0x0010, "double byte"},
        {"Ambrel/Defaults/Line Spacing", "3mm", 3, 0x0001, "3mm"},
        {"Ambrel/Defaults/Carriage Return Code Treatment", "execute line feed", 3, 0x0002,
         "execute line feed"},
        {"Ambrel/Defaults/DBCS Character Width", "30 dots", 3, 0x0020, "30 dots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.stored);
        // Only the key under test is present, so the other fields of the same switch load as their
        // defaults and the whole switch value can be compared.
        AutoRefCounted<IConfigurationSet> set = interp::textSet({{c.key, c.stored}});
        MemorySwitches switches;
        switches.load(set);
        EXPECT_EQ(c.value, switches.get(c.switchNumber));
        // Saving into the set that was loaded checks that the existing key is replaced and not
        // added again: the count must be exactly the fifteen saved keys.
        switches.save(set);
        EXPECT_EQ(c.saved, textAt(set, c.key));
        EXPECT_EQ(kEmptySave.size(), set->getSettingCount());
    }
}

// The first save fills an empty set, while the second meets texts equal to its own, so the two
// checks cover a save that changes the set and one that does not.
TEST(Cmds12MemorySwitchesTest, SaveRaisesTheModifiedFlag) {
    AutoRefCounted<IConfigurationSet> set = interp::emptySet();
    MemorySwitches switches;
    switches.load(set);
    switches.save(set);
    EXPECT_TRUE(set->checkModified());
    // Unchanged texts are written all the same.
    switches.save(set);
    EXPECT_TRUE(set->checkModified());
}

}  // namespace
