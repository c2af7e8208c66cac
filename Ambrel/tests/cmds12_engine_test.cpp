// Print density, speed and colour: the preparatory actions from the printer
// defaults, the parameter tables and the page controller's colour records.
#include <gtest/gtest.h>

#include "Color.h"
#include "EngineControl.h"
#include "cmds12_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using cmds12::Actions;
using cmds12::Bench;
using cmds12::Outcome;
using cmds12::Settings;
using cmds12::bytes;
using configuration::IConfigurationSet;
using dravik::IDravikVector;

namespace {

// Returns the actions a fresh engine command puts ahead of a job, as text. The order matters: the
// configuration has to be set before initialize() reads the defaults, and the actions are built
// from what initialize() stored.
Actions preparatory(const Settings& settings) {
    AutoRefCounted<ICommand> engine(new EngineControl);
    engine->setConfiguration(interp::textSet(settings), interp::emptySet());
    engine->initialize();
    AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();
    engine->insertPreparatoryDraviks(actions);
    return cmds12::describe(actions);
}

// A setting counts only when its text matches exactly. "85%" is not a known step, "80" lacks the
// percent sign and "Low" has a capital, so each falls back to 100, the same result as with no
// setting at all.
TEST(Cmds12EngineTest, PreparatoryActionsFollowTheDefaults) {
    struct Case {
        Settings settings;
        Actions actions;
    };
    const char* const density = "Ambrel/Defaults/Print Density";
    const char* const speed = "Ambrel/Defaults/Print Speed";
    const Case cases[] = {
        {{}, {"head mono", "head density 100", "speed 100"}},
        {{{density, "80%"}, {speed, "low"}}, {"head mono", "head density 80", "speed 50"}},
        {{{density, "130%"}, {speed, "middle"}}, {"head mono", "head density 130", "speed 60"}},
        {{{density, "70%"}, {speed, "high"}}, {"head mono", "head density 70", "speed 100"}},
        {{{density, "85%"}, {speed, "fast"}}, {"head mono", "head density 100", "speed 100"}},
        {{{density, "80"}, {speed, "Low"}}, {"head mono", "head density 100", "speed 100"}},
    };
    for (const Case& c : cases) {
        // The trace reads the second and third entries, so every row has to list all three
        // actions: head, density, speed.
        SCOPED_TRACE(c.actions[1] + " " + c.actions[2]);
        EXPECT_EQ(c.actions, preparatory(c.settings));
    }
    // Read again at every initialise.
    AutoRefCounted<IConfigurationSet> system = interp::textSet({{density, "90%"}});
    AutoRefCounted<ICommand> engine(new EngineControl);
    engine->setConfiguration(system, interp::emptySet());
    engine->initialize();
    // The set is changed after the first initialize() while the engine still holds it. A result of
    // 110 rather than 90 shows that the second call reads the set again and replaces the earlier
    // value.
    cmds12::putText(system, density, "110%");
    engine->initialize();
    AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();
    engine->insertPreparatoryDraviks(actions);
    EXPECT_EQ("head density 110", cmds12::describe(actions)[1]);
}

// Density steps run downwards: n from 0 to 6 gives 130 - 10 * n, so 4 gives 90 and 7 is refused.
// Speed has only three steps, 0 to 2 for 100, 60 and 50, so '6' is valid for density but refused
// for speed. Raw values and ASCII digits are equivalent.
TEST(Cmds12EngineTest, DensityAndSpeedParameters) {
    struct Case {
        // The letter goes into the initialize record and selects the parameter table; it is not
        // part of the parameter bytes.
        uint8_t command;
        std::string param;
        Actions actions;  // empty: refused
    };
    const Case cases[] = {
        {'d', "0", {"head density 130"}},  {'d', bytes("\x00", 1), {"head density 130"}},
        {'d', "\x01", {"head density 120"}}, {'d', "2", {"head density 110"}},
        {'d', "3", {"head density 100"}},  {'d', "\x04", {"head density 90"}},
        {'d', "5", {"head density 80"}},   {'d', "6", {"head density 70"}},
        {'d', "\x06", {"head density 70"}}, {'d', "7", {}},
        {'d', "\x07", {}},                 {'d', "\xFF", {}},
        {'r', "0", {"speed 100"}},         {'r', bytes("\x00", 1), {"speed 100"}},
        {'r', "\x01", {"speed 60"}},       {'r', "2", {"speed 50"}},
        {'r', "\x03", {}},                 {'r', "3", {}},
        {'r', "6", {}},
    };
    Bench bench;
    AutoRefCounted<ICommand> engine(new EngineControl);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " "
                                        << static_cast<int>(static_cast<uint8_t>(c.param[0])));
        EngineControl::InitializeData record = {c.command};
        const Outcome outcome = bench.run(engine, record, c.param);
        // Holds for refused values too: the byte is used up either way.
        EXPECT_EQ(1u, outcome.consumed);
        // An empty action list can stand for a refusal here because each accepted density or speed
        // value appends exactly one action.
        EXPECT_EQ(c.actions.empty() ? ICommand::abortedState : ICommand::completedState,
                  outcome.state);
        EXPECT_EQ(c.actions, outcome.actions);
    }
    // An unknown letter is refused as soon as the record is set, before a parameter arrives. The
    // reset() that follows clears the aborted state so that the same object can take 'r'.
    EngineControl::InitializeData record = {'x'};
    engine->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::abortedState, engine->getCommandState());
    engine->reset();
    record.d_command = 'r';
    engine->setCommandData(&record, sizeof(record));
    uint32_t length = 0;
    const uint8_t* header = engine->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x1E, header[1]);
    // The last header byte is the letter from the record, 0x72 for 'r', so the header depends on
    // the command that was set.
    EXPECT_EQ(0x72, header[2]);
}

// 'C' selects the colour mode and appends a head action; 'c' selects the colour state and changes
// only the page controller, with no action.
TEST(Cmds12EngineTest, ColorModeAndState) {
    struct Case {
        uint8_t command;
        uint8_t param;
        IPageController::ColorMode mode;
        IPageController::ColorState state;
        Actions actions;
        // Needed as its own flag, because an accepted 'c' also has an empty action list and could
        // not be told from a refusal.
        bool refused;
    };
    // Short names for the page controller values, to keep the step table readable. Both two-colour
    // modes give the same "head multiple" action, so only the mode check tells them apart.
    const IPageController::ColorMode single = IPageController::singleColorMode;
    const IPageController::ColorMode two = IPageController::twoColorMode;
    const IPageController::ColorMode dot = IPageController::dotPrinterTwoColorMode;
    const IPageController::ColorState black = IPageController::blackColorState;
    const IPageController::ColorState red = IPageController::alternateColorState;
    // Run in order on one page controller.
    const Case steps[] = {
        {'c', '1', single, black, {}, false},  // ignored in single colour
        {'C', '1', two, black, {"head multiple"}, false},
        {'c', 0x01, two, red, {}, false},
        {'c', '2', two, red, {}, true},
        {'C', '2', dot, red, {"head multiple"}, false},
        {'c', '0', dot, black, {}, false},
        {'C', '3', dot, black, {}, true},
        {'C', 0x03, dot, black, {}, true},
        {'C', 0x00, single, black, {"head mono"}, false},
        {'C', '0', single, black, {"head mono"}, false},
    };
    // The bench lives across all steps because each one starts from the mode and state left by the
    // one before. For example, red set in the third step survives the refused '2' and the change
    // to the dot printer mode, until 'c' '0' returns it to black.
    Bench bench;
    AutoRefCounted<ICommand> color(new Color);
    for (const Case& c : steps) {
        SCOPED_TRACE(testing::Message() << c.command << " " << static_cast<int>(c.param));
        Color::InitializeData record = {c.command};
        // Building the string from a count and a char keeps a zero parameter as a real byte of
        // length one.
        const Outcome outcome = bench.run(color, record, std::string(1, static_cast<char>(c.param)));
        EXPECT_EQ(c.refused ? ICommand::abortedState : ICommand::completedState, outcome.state);
        EXPECT_EQ(c.actions, outcome.actions);
        // Checked after refused steps as well, which must leave both mode and state as they were.
        EXPECT_EQ(c.mode, bench.pageController()->getColorMode());
        EXPECT_EQ(c.state, bench.pageController()->getColorState());
    }
}

}  // namespace
