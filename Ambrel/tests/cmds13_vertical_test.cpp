// Line spacing and page commands on their own against a real page
// controller: the amounts they set, shown by the feeds that follow.
#include <gtest/gtest.h>

#include "LineFeedAmount.h"
#include "PageControl.h"
#include "cmds13_support.h"

using namespace cmds13;
using com::veskora::ambrel::LineFeedAmount;
using com::veskora::ambrel::PageControl;

namespace {

LineFeedAmount::InitializeData spacing(uint8_t command) {
    LineFeedAmount::InitializeData record = {command};
    return record;
}

PageControl::InitializeData page(uint8_t command) {
    PageControl::InitializeData record = {command};
    return record;
}

// Command '2' takes the configured spacing, 32 dots for "4mm" and 24 for "3mm", and falls back to
// 32 when the setting is missing or is "5mm". The 'A' rows feed 24 dots whether accepted or
// refused, so there the state is what tells the two apart.
TEST(Cmds13LineFeedAmountTest, AmountsAndRefusals) {
    struct Row {
        const char* setting;  // "Ambrel/Defaults/Line Spacing"; null: missing
        uint8_t command;
        const char* parameter;
        ICommand::CommandState state;
        uint32_t feed;  // an LF on an empty line afterwards
    };
    // Each row starts from ESC 0 (24 dots) so that a change shows.
    const Row rows[] = {
        {"4mm", '2', "", ICommand::completedState, 32},
        {"3mm", '2', "", ICommand::completedState, 24},
        {0, '2', "", ICommand::completedState, 32},
        {"5mm", '2', "", ICommand::completedState, 32},
        {0, '1', "", ICommand::completedState, 24},
        {0, 'z', "1", ICommand::completedState, 32},
        {0, 'z', "\x01", ICommand::completedState, 32},
        {0, 'z', "\x02", ICommand::abortedState, 24},
        {0, 'A', "\x05", ICommand::completedState, 24},
        {0, 'A', "\x7F", ICommand::completedState, 24},
        {0, 'A', "\x80", ICommand::abortedState, 24},
        {0, 'x', "", ICommand::abortedState, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.command)) + " " + row.parameter);
        Settings texts;
        if (row.setting) texts.push_back({"Ambrel/Defaults/Line Spacing", row.setting});
        Page p(texts);
        AutoRefCounted<ICommand> command = p.make<LineFeedAmount>();
        ASSERT_EQ(ICommand::completedState, p.run(command, spacing('0')));
        EXPECT_EQ(row.state, p.run(command, spacing(row.command), {row.parameter}));
        EXPECT_EQ(std::string(row.parameter).size(), p.bytesTaken());
        // Both ways end in this state: execution resets the command itself and run() resets an
        // aborted one, so the object can take its next record.
        EXPECT_EQ(ICommand::resetState, command->getCommandState());
        p.controller()->executeLF(p.vector());
        EXPECT_EQ(Actions({"F" + std::to_string(row.feed)}), p.actions());
    }
}

TEST(Cmds13LineFeedAmountTest, HeaderAndType) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<LineFeedAmount>();
    LineFeedAmount::InitializeData record = spacing('z');
    command->setCommandData(&record, sizeof(record));
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ(0x1B, header[0]);
    EXPECT_EQ('z', header[1]);
    EXPECT_EQ(ICommand::parameterType, command->getCommandType());
    EXPECT_EQ(1u, command->requiredRemainingDataLength());
    // A second record without a reset is refused. The reset below is therefore needed: without it
    // the two calls that follow would throw for this reason and not for the zero length and the
    // null pointer.
    EXPECT_THROW(command->setCommandData(&record, sizeof(record)), ICommand::CommandException);
    command->reset();
    EXPECT_THROW(command->setCommandData(&record, 0), ICommand::CommandException);
    EXPECT_THROW(command->setCommandData(0, sizeof(record)), ICommand::CommandException);
}

// Page lengths show as the feed of a form feed one line below the page top.
TEST(Cmds13PageControlTest, PageLengths) {
    struct Row {
        uint8_t command;
        // The NUL and the count after it may arrive in separate blocks; the result is the same as
        // in one.
        Blocks blocks;
        ICommand::CommandState state;
        uint32_t pageLength;
    };
    // 'C' n sets n lines of 32 dots, and 0x80 and above are refused. A leading NUL switches to
    // units of 24 x 8 = 192 dots: 5 gives 960, 22 is still accepted, 23 and 0 are not. 'c' n
    // counts units of 8 dots and needs at least 10. A refused command leaves the page at 1344
    // dots, the length it had before.
    const Row rows[] = {
        {'C', {"\x0A"}, ICommand::completedState, 320},
        {'C', {"\x02"}, ICommand::completedState, 64},
        {'C', {"\x7F"}, ICommand::completedState, 127 * 32},
        {'C', {bytes("\x00\x05")}, ICommand::completedState, 960},
        {'C', {bytes("\x00"), "\x05"}, ICommand::completedState, 960},
        {'C', {bytes("\x00\x16")}, ICommand::completedState, 22 * 24 * 8},
        {'C', {bytes("\x00\x17")}, ICommand::abortedState, 1344},
        {'C', {bytes("\x00\x00")}, ICommand::abortedState, 1344},
        {'C', {"\x80"}, ICommand::abortedState, 1344},
        {'C', {"\xC8"}, ICommand::abortedState, 1344},
        {'c', {"\x09"}, ICommand::abortedState, 1344},
        {'c', {"\x0A"}, ICommand::completedState, 80},
        {'c', {"\xFF"}, ICommand::completedState, 255 * 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.command)) + " " +
                     std::to_string(static_cast<unsigned char>(row.blocks.back().back())));
        Page p;
        AutoRefCounted<ICommand> command = p.make<PageControl>();
        EXPECT_EQ(row.state, p.run(command, page(row.command), row.blocks));
        size_t length = 0;
        for (const std::string& b : row.blocks) length += b.size();
        EXPECT_EQ(length, p.bytesTaken());
        EXPECT_EQ(Actions(), p.actions());
        // A form feed at the page top feeds nothing, so a line feed moves off it first. The form
        // feed then covers the rest, 320 - 32 = 288 dots for the first row.
        p.controller()->executeLF(p.vector());
        p.controller()->executeFF(p.vector());
        EXPECT_EQ(Actions({"F32", "F" + std::to_string(row.pageLength - 32)}), p.actions());
    }
}

// Setting the length starts a new page where the paper stands. Had the page top stayed one line
// back, the form feed would add 64 - 32 = 32 dots.
TEST(Cmds13PageControlTest, PageLengthCountsFromTheCurrentPosition) {
    Page p;
    p.controller()->executeLF(p.vector());
    AutoRefCounted<ICommand> command = p.make<PageControl>();
    ASSERT_EQ(ICommand::completedState, p.run(command, page('C'), {"\x02"}));
    p.controller()->executeFF(p.vector());
    EXPECT_EQ(Actions({"F32"}), p.actions());  // already at the page top: FF feeds nothing
}

TEST(Cmds13PageControlTest, VerticalTabsKeepTheirOrderAndLimit) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<PageControl>();
    // 5 then 2: from the page top a VT feeds to line 5 first.
    ASSERT_EQ(ICommand::completedState, p.run(command, page('B'), {bytes("\x05\x02\x00")}));
    EXPECT_EQ(3u, p.bytesTaken());
    // A list sorted by line would make this VT feed 2 x 32 = 64 dots and not 5 x 32 = 160.
    ASSERT_EQ(ICommand::completedState, p.run(command, page(0x0B)));
    EXPECT_EQ(Actions({"F160"}), p.actions());

    // Twenty lines given: the first sixteen are kept.
    std::string twenty;
    for (int i = 1; i <= 20; ++i) twenty += static_cast<char>(i);
    twenty += '\0';
    Page q;
    // The command made with the first page runs on the second one: tabs go to the controller given
    // at execution. The list is cut after 7 bytes, so it has to go on filling across blocks, and
    // the 21 bytes taken include the NUL and the four lines that are not kept.
    ASSERT_EQ(ICommand::completedState, q.run(command, page('B'), {twenty.substr(0, 7), twenty.substr(7)}));
    EXPECT_EQ(21u, q.bytesTaken());
    // Past line 16 the last tab lies behind: the VT acts as a form feed.
    q.controller()->feedDots(16 * 32 + 1, q.vector());
    q.actions();
    q.run(command, page(0x0B));
    EXPECT_EQ(Actions({"F831"}), q.actions());

    // No tabs at all clears them: VT then does nothing.
    ASSERT_EQ(ICommand::completedState, q.run(command, page('B'), {bytes("\x00")}));
    q.controller()->executeLF(q.vector());
    q.actions();
    q.run(command, page(0x0B));
    EXPECT_EQ(Actions(), q.actions());
}

TEST(Cmds13PageControlTest, TabListStaysOpenUntilItsNul) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<PageControl>();
    PageControl::InitializeData record = page('B');
    command->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::characterTerminatedType, command->getCommandType());
    EXPECT_EQ(0, command->getTerminatingCharacter());
    // The largest 32-bit value says that the end is not known yet. It stays while tab bytes arrive
    // and drops to 0 with the NUL.
    EXPECT_EQ(0xFFFFFFFFu, command->requiredRemainingDataLength());
    EXPECT_EQ(2u, command->addData(block("\x03\x04"), 0));
    EXPECT_EQ(0xFFFFFFFFu, command->requiredRemainingDataLength());
    // The NUL is taken and ends it; the byte after it is left.
    EXPECT_EQ(1u, command->addData(block(bytes("\x00\x41")), 0));
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    EXPECT_EQ(0u, command->requiredRemainingDataLength());
    command->reset();

    record = page('C');
    command->setCommandData(&record, sizeof(record));
    // 'C' has no terminating character, and asking for one throws. Its first byte decides its
    // length: a NUL calls for one more byte, while a value such as 0x0A is the whole parameter.
    EXPECT_THROW(command->getTerminatingCharacter(), ICommand::CommandException);
    EXPECT_EQ(1u, command->addData(block(bytes("\x00")), 0));
    EXPECT_EQ(1u, command->requiredRemainingDataLength());
}

TEST(Cmds13PageControlTest, PageEndActions) {
    struct Row {
        const char* parameter;
        ICommand::CommandState state;
        Actions actions;
    };
    // Digits and plain values from 0 to 3 both name the break type that appears in the page end
    // action; 4 is refused and appends nothing.
    const Row rows[] = {
        {"\x00", ICommand::completedState, {"E0"}}, {"1", ICommand::completedState, {"E1"}},
        {"2", ICommand::completedState, {"E2"}},    {"\x03", ICommand::completedState, {"E3"}},
        {"\x04", ICommand::abortedState, {}},       {"4", ICommand::abortedState, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.parameter[0]));
        Page p;
        AutoRefCounted<ICommand> command = p.make<PageControl>();
        // The literal "\x00" would turn into an empty string, so a string holding one NUL is put
        // in its place.
        const std::string parameter = row.parameter[0] ? row.parameter : bytes("\x00");
        EXPECT_EQ(row.state, p.run(command, page('p'), {parameter}));
        EXPECT_EQ(row.actions, p.actions());
    }
}

// Unlike a change of printable width, a page end does not print the pending line first. Its action
// goes ahead, and the line follows when the LF comes.
TEST(Cmds13PageControlTest, PageEndLandsBeforeThePendingLine) {
    Page p;
    pagecomp::Fake text(12, 24);
    p.controller()->addRenderable(text.handle, p.vector());
    AutoRefCounted<ICommand> command = p.make<PageControl>();
    ASSERT_EQ(ICommand::completedState, p.run(command, page('p'), {"2"}));
    p.controller()->executeLF(p.vector());
    EXPECT_EQ(Actions({"E2", "R24", "F8"}), p.actions());
}

// Both commands are complete with the record alone. One line below the page top the form feed has
// 1344 - 32 = 1312 dots left to feed.
TEST(Cmds13PageControlTest, VerticalTabAndFormFeed) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<PageControl>();
    p.controller()->executeLF(p.vector());
    p.actions();
    EXPECT_EQ(ICommand::completedState, p.run(command, page(0x0C)));
    EXPECT_EQ(Actions({"F1312"}), p.actions());
    EXPECT_EQ(ICommand::completedState, p.run(command, page(0x0B)));
    EXPECT_EQ(Actions(), p.actions());  // no tabs
    uint32_t length = 0;
    PageControl::InitializeData record = page(0x0C);
    command->setCommandData(&record, sizeof(record));
    EXPECT_EQ(0x0C, command->getCommandHeader(&length)[0]);
    EXPECT_EQ(1u, length);
    command->reset();
    record = page('p');
    command->setCommandData(&record, sizeof(record));
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x1F, header[1]);
    EXPECT_EQ('p', header[2]);
    command->reset();
    EXPECT_EQ(ICommand::abortedState, p.run(command, page('Z')));
}

}  // namespace
