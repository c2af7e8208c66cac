// Paper feed and paper cut: the parameter ranges, the page controller call
// each feed makes, and the cutter action of each cut parameter.
#include <gtest/gtest.h>

#include "PaperCut.h"
#include "PaperFeed.h"
#include "cmds12_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using cmds12::Actions;
using cmds12::Bench;
using cmds12::Outcome;
using cmds12::bytes;
using dravik::IDravikVector;

namespace {

// Drives PaperFeed and PaperCut with records and parameter bytes, then checks the resulting state,
// the bytes consumed and the actions appended. Bench::run feeds one record with its parameter,
// notes the state, and executes a completed command or resets a refused one, so a single command
// object serves a whole table. Feed actions are compared with those of the same call made directly
// on a fresh page controller, cut actions with literal text. The other two tests call the command
// by hand to see its header and its intermediate states.
TEST(Cmds12FeedCutTest, FeedsGoThroughThePageController) {
    struct Case {
        uint8_t command;
        uint8_t param;
        bool lines;        // feedLines, else feedDots
        uint32_t amount;   // 0: the command is refused
    };
    const Case cases[] = {
        {'a', 0x7F, true, 127}, {'a', 0x01, true, 1},   {'a', 0x80, true, 0},
        {'a', 0x00, true, 0},   {'a', 0xFF, true, 0},   {'J', 0x01, false, 2},
        {'J', 0xFF, false, 510}, {'J', 0x00, false, 0}, {'I', 0xFF, false, 255},
        {'I', 0x01, false, 1},  {'I', 0x00, false, 0},
    };
    Bench bench;
    AutoRefCounted<ICommand> feed(new PaperFeed);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << static_cast<int>(c.param));
        PaperFeed::InitializeData record = {c.command};
        // Building the string by length keeps parameter 0x00 as a real byte instead of an empty
        // string.
        const Outcome outcome = bench.run(feed, record, std::string(1, static_cast<char>(c.param)));
        // A refused parameter is still consumed, so it cannot be taken for the start of the next
        // command.
        EXPECT_EQ(1u, outcome.consumed);
        if (c.amount == 0) {
            EXPECT_EQ(ICommand::abortedState, outcome.state);
            EXPECT_TRUE(outcome.actions.empty());
            continue;
        }
        EXPECT_EQ(ICommand::completedState, outcome.state);
        const Actions expected =
            bench.reference([&c](IPageController& page, AutoRefCounted<IDravikVector> actions) {
                if (c.lines) {
                    page.feedLines(c.amount, actions);
                } else {
                    page.feedDots(c.amount, actions);
                }
            });
        // Two empty lists would compare equal, so the reference must hold an action before the
        // comparison means anything.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected, outcome.actions);
    }
}

TEST(Cmds12FeedCutTest, FeedCommandBytes) {
    AutoRefCounted<ICommand> feed(new PaperFeed);
    PaperFeed::InitializeData record = {'K'};
    feed->setCommandData(&record, sizeof(record));
    // An unknown command byte is refused by setCommandData itself, before any parameter arrives.
    EXPECT_EQ(ICommand::abortedState, feed->getCommandState());
    feed->reset();
    record.d_command = 'J';
    feed->setCommandData(&record, sizeof(record));
    uint32_t length = 0;
    const uint8_t* header = feed->getCommandHeader(&length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ(0x1B, header[0]);
    EXPECT_EQ(0x4A, header[1]);
    EXPECT_EQ(ICommand::parameterType, feed->getCommandType());
    EXPECT_EQ(1u, feed->requiredRemainingDataLength());
}

TEST(Cmds12FeedCutTest, CutParameters) {
    struct Case {
        std::string param;
        Actions actions;  // empty: refused
    };
    // Binary 0 to 3 and the digits '0' to '3' act alike: bit 0 selects the 50 percent cut and bit
    // 1 the feed to the cutter, so 3 gives "cut 50 fed". The letters are case sensitive.
    const Case cases[] = {
        {bytes("\x00", 1), {"cut 100"}}, {"0", {"cut 100"}},
        {"\x01", {"cut 50"}},            {"1", {"cut 50"}},
        {"\x02", {"cut 100 fed"}},       {"2", {"cut 100 fed"}},
        {"\x03", {"cut 50 fed"}},        {"3", {"cut 50 fed"}},
        {"f", {"cut 0"}},                {"t", {"cut 0 fed"}},
        {"F", {}},                       {"T", {}},
        {"4", {}},                       {"\x04", {}},
        {"\xFF", {}},
    };
    Bench bench;
    AutoRefCounted<ICommand> cut(new PaperCut);
    for (const Case& c : cases) {
        // Going through uint8_t shows 0xFF as 255 where char is signed, not as -1.
        SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(c.param[0])));
        PaperCut::InitializeData record;
        const Outcome outcome = bench.run(cut, record, c.param);
        EXPECT_EQ(1u, outcome.consumed);
        EXPECT_EQ(c.actions.empty() ? ICommand::abortedState : ICommand::completedState,
                  outcome.state);
        // Without a pending line the cut is the only action.
        EXPECT_EQ(c.actions, outcome.actions);
    }
}

TEST(Cmds12FeedCutTest, CutWaitsForItsParameter) {
    AutoRefCounted<ICommand> cut(new PaperCut);
    PaperCut::InitializeData record;
    EXPECT_THROW(cut->setCommandData(&record, 2), ICommand::CommandException);
    cut->setCommandData(&record, sizeof(record));
    // An empty block takes nothing and leaves the command waiting in its initialized state.
    EXPECT_EQ(0u, cut->addData(interp::block(""), 0));
    EXPECT_EQ(ICommand::initializedState, cut->getCommandState());
    // One byte completes the cut; the 'x' behind it stays with the caller.
    EXPECT_EQ(1u, cut->addData(interp::block("3x"), 0));
    EXPECT_EQ(ICommand::completedState, cut->getCommandState());
    EXPECT_THROW(cut->addData(interp::block("3"), 0), ICommand::CommandException);
}

}  // namespace
