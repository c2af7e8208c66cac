// Command boundaries found by the line-mode parser: the dispatch of
// introducers, unknown and skipped bytes, commands across blocks, the
// character pool.
#include <gtest/gtest.h>

#include <random>

#include "Character.h"
#include "ICodePage.h"
#include "VeskLineModeFactory.h"
#include "interp_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using com::veskora::dravik::IDravikVector;
using com::veskora::tolvane::IBinaryDataBlock;
using com::veskora::tolvane::ICommandParser;
using interp::block;
using interp::emptySet;
using interp::Rig;
using interp::textSet;

namespace {

AutoRefCounted<ICommandParser> newParser() {
    AutoRefCounted<ICommandParser> parser =
        VeskLineModeFactory::instance()->createCommandParser(emptySet());
    parser->setConfiguration(emptySet(), emptySet());
    parser->initialize();
    return parser;
}

// The lengths of the whole commands found in the blocks, in order; a command
// spread over blocks counts every byte it took. *pending gets the bytes read
// since the last whole command.
std::vector<uint32_t> boundaries(const std::vector<std::string>& blocks,
                                 uint32_t* pending = 0) {
    AutoRefCounted<ICommandParser> parser = newParser();
    std::vector<uint32_t> lengths;
    uint32_t carried = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        AutoRefCounted<IBinaryDataBlock> data = block(blocks[b]);
        uint32_t index = 0;
        for (;;) {
            uint32_t consumed = 0xDEAD;
            const bool found = parser->parse(data, index, &consumed);
            EXPECT_LE(index + consumed, blocks[b].size());
            index += consumed;
            carried += consumed;
            if (!found) {
                EXPECT_EQ(blocks[b].size(), index);
                break;
            }
            lengths.push_back(carried);
            carried = 0;
        }
    }
    if (pending) *pending = carried;
    return lengths;
}

std::vector<uint32_t> boundaries(const std::string& bytes, uint32_t* pending = 0) {
    return boundaries(std::vector<std::string>(1, bytes), pending);
}

struct BoundaryCase {
    std::string bytes;
    std::vector<uint32_t> lengths;
    uint32_t pending;
};

std::string S(const char* bytes, size_t length) { return std::string(bytes, length); }

const std::vector<BoundaryCase>& boundaryCases() {
    static const std::vector<BoundaryCase> cases = {
        {"\x1B!\n", {3}, 0},                                  // dropped ESC '!', then LF
        {"\x1B\x1Ex" "Y\n", {4, 1}, 0},                       // ESC RS x skips one byte
        {"\x1B\x1E" "a\n", {3, 1}, 0},                        // ESC RS a: the introducer only
        {"\x1B\x1DyQ\n", {4, 1}, 0},                          // ESC GS y Q: one skipped command
        {"\x1B\x1DxZ", {4}, 0},
        {S("\x1B\x1D\x18\x02\x00" "ab\n", 8), {7, 1}, 0},     // ESC GS CAN 2 0 skips two
        {S("\x1B\x1D\x18\x00\x00" "A", 6), {5, 1}, 0},
        {"\x1B@A", {2, 1}, 0},
        {"\x1Bi\x01\x37\n", {4, 1}, 0},                       // refused as a whole
        {"\x1BW\x05", {3}, 0},
        {"\x1B-2A", {3, 1}, 0},                               // refused, A is new
        {S("\x1B\x00" "A", 3), {3}, 0},                       // dropped ESC NUL joins A
        {"\x1B\x7F\x1B\xFF" "A", {5}, 0},
        {"\x1B" "3xA", {3, 1}, 0},                            // ESC 3 skips one byte
        {S("\x00\x1E\x1F", 3), {1, 1, 1}, 0},
        {"AB\r\n", {1, 1, 1, 1}, 0},
        {"\x1B", {}, 1},
        {"\x1B\x1D", {}, 2},
        {"\x1BW", {}, 2},
        {"A\x1B\x1D\x18\x05", {1}, 4},
    };
    return cases;
}

TEST(InterpParserTest, CommandBoundaries) {
    const std::vector<BoundaryCase>& cases = boundaryCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        uint32_t pending = 0;
        EXPECT_EQ(cases[i].lengths, boundaries(cases[i].bytes, &pending));
        EXPECT_EQ(cases[i].pending, pending);
    }
}

TEST(InterpParserTest, SplitAnywhereFindsTheSameCommands) {
    std::string all;
    const std::vector<BoundaryCase>& cases = boundaryCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].pending == 0) all += cases[i].bytes;
    }
    uint32_t wholePending = 0;
    const std::vector<uint32_t> whole = boundaries(all, &wholePending);
    for (size_t a = 0; a <= all.size(); ++a) {
        for (size_t b = a; b <= all.size(); b += 3) {
            SCOPED_TRACE(testing::Message() << "split at " << a << " and " << b);
            std::vector<std::string> blocks;
            blocks.push_back(all.substr(0, a));
            blocks.push_back(all.substr(a, b - a));
            blocks.push_back(all.substr(b));
            uint32_t pending = 0;
            ASSERT_EQ(whole, boundaries(blocks, &pending));
            ASSERT_EQ(wholePending, pending);
        }
    }
}

TEST(InterpParserTest, ProduceCommandAnswersWhatEndsTheCall) {
    Rig rig;
    AutoRefCounted<VeskLineModeParser> parser = rig.parser();
    uint32_t consumed = 0;

    // ESC '!' is dropped; its bytes count towards the LF that follows.
    AutoRefCounted<IBinaryDataBlock> data = block("\x1B!\n");
    AutoRefCounted<ICommand> command = parser->produceCommand(data, 0, &consumed);
    ASSERT_FALSE(!command);
    EXPECT_EQ(3u, consumed);
    uint32_t length = 0;
    EXPECT_EQ(0x0A, command->getCommandHeader(&length)[0]);
    command->reset();

    // A block ending after ESC continues with the next block's first byte.
    command = parser->produceCommand(block("\x1B"), 0, &consumed);
    EXPECT_TRUE(!command);
    EXPECT_EQ(1u, consumed);
    command = parser->produceCommand(block("@"), 0, &consumed);
    ASSERT_FALSE(!command);
    EXPECT_EQ(1u, consumed);
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ(0x40, header[1]);
    command->reset();

    // A command refused at its introducer as the block's last bytes is given
    // out, aborted, by the next call, which takes none of its bytes for it.
    command = parser->produceCommand(block("\x1B\x1E" "a"), 0, &consumed);
    EXPECT_TRUE(!command);
    EXPECT_EQ(3u, consumed);
    command = parser->produceCommand(data, 2, &consumed);
    ASSERT_FALSE(!command);
    EXPECT_EQ(0u, consumed);
    EXPECT_EQ(ICommand::abortedState, command->getCommandState());
    command->reset();

    // An index at the end of the block reads nothing.
    command = parser->produceCommand(data, 3, &consumed);
    EXPECT_TRUE(!command);
    EXPECT_EQ(0u, consumed);
}

TEST(InterpParserTest, InitializeDropsAnUnfinishedCommand) {
    AutoRefCounted<ICommandParser> parser = newParser();
    uint32_t consumed = 0;
    EXPECT_FALSE(parser->parse(block("\x1B\x1D\x18\x05"), 0, &consumed));
    parser->initialize();
    EXPECT_TRUE(parser->parse(block("\n"), 0, &consumed));
    EXPECT_EQ(1u, consumed);
    EXPECT_FALSE(parser->parse(block("\x1B"), 0, &consumed));
    parser->initialize();
    EXPECT_TRUE(parser->parse(block("@"), 0, &consumed));  // a character, not ESC @
    EXPECT_EQ(1u, consumed);
}

TEST(InterpParserTest, HeldCharactersFillThePool) {
    Rig rig;
    AutoRefCounted<VeskLineModeParser> parser = rig.parser();
    std::vector<AutoRefCounted<ICommand> > held;
    AutoRefCounted<IBinaryDataBlock> data = block(std::string(102, 'A'));
    uint32_t index = 0;
    for (int i = 0; i < 100; ++i) {
        uint32_t consumed = 0;
        AutoRefCounted<ICommand> command = parser->produceCommand(data, index, &consumed);
        ASSERT_FALSE(!command);
        ASSERT_EQ(1u, consumed);
        EXPECT_EQ(ICommand::completedState, command->getCommandState());
        EXPECT_EQ(ICommand::fixedLengthType, command->getCommandType());
        held.push_back(command);  // not executed: as if held by the print line
        index += consumed;
    }
    // The 101st finds its slot busy: consumed on its own, without a character.
    uint32_t consumed = 0;
    AutoRefCounted<ICommand> dropped = parser->produceCommand(data, index, &consumed);
    ASSERT_FALSE(!dropped);
    EXPECT_EQ(1u, consumed);
    uint32_t length = 7;
    EXPECT_TRUE(dropped->getCommandHeader(&length) == nullptr);
    EXPECT_EQ(0u, length);
    dropped->reset();
    ++index;
    // Freeing the slot at the index lets the next byte through there.
    held[0]->reset();
    AutoRefCounted<ICommand> next = parser->produceCommand(data, index, &consumed);
    ASSERT_FALSE(!next);
    EXPECT_EQ(held[0].operator->(), next.operator->());
    next->reset();
    for (size_t i = 0; i < held.size(); ++i) held[i]->reset();
}

// The double-byte modes of the code page: the lead bytes are none, the high
// half (with the encoding off and on), those above A0, every byte, or the
// Shift-JIS lead ranges.
void selectDoubleByteMode(const AutoRefCounted<ICodePage>& codePage, int mode) {
    static const struct {
        bool encoding;
        ICodePage::DBCSCharacterSet set;
        bool jis;
        bool shiftJis;
    } modes[] = {{false, ICodePage::DBCS_Japanese, false, false},
                 {false, ICodePage::DBCS_Chinese, false, false},
                 {true, ICodePage::DBCS_Chinese, false, false},
                 {true, ICodePage::DBCS_Korean, false, false},
                 {true, ICodePage::DBCS_Japanese, true, false},
                 {true, ICodePage::DBCS_Japanese, false, true}};
    const auto& m = modes[mode % (sizeof(modes) / sizeof(modes[0]))];
    codePage->setDBCSCharacterSetEncoding(m.encoding);
    codePage->setDBCSCharacterSet(m.set);
    codePage->setJISMode(m.jis);
    codePage->setShiftJISMode(m.shiftJis);
}

bool isCharacter(const AutoRefCounted<ICommand>& command) {
    return dynamic_cast<Character*>(command.operator->()) != nullptr;
}

// Mostly text, with high bytes, line ends and introducers among it.
std::string randomReceipt(std::mt19937& random, size_t length) {
    std::string bytes;
    while (bytes.size() < length) {
        const uint32_t kind = random() % 20;
        if (kind < 10) bytes += static_cast<char>(0x20 + random() % 0x5F);
        else if (kind < 13) bytes += static_cast<char>(0x80 + random() % 0x80);
        else if (kind < 15) bytes += '\n';
        else if (kind < 17) bytes += std::string("\x1B") + static_cast<char>(random() % 0x80);
        else bytes += static_cast<char>(random() % 0x100);
    }
    return bytes;
}

// parse reads a printable byte that is a character of its own without
// starting the Character object, and parseCharacterRun a run of them. Their
// answers must be those of the general path (produceCommand, then reset) in
// every double-byte mode, at any cut of the input, and with characters held
// in the pool so that slots are busy: where both parsers hand out a command
// to hold, it is the same kind.
TEST(InterpParserTest, ParseAgreesWithTheGeneralPath) {
    std::mt19937 random(21);
    uint32_t runBytes = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Rig fast;
        Rig general;
        selectDoubleByteMode(fast.pageController()->getCodePage(), round);
        selectDoubleByteMode(general.pageController()->getCodePage(), round);
        const std::string bytes = randomReceipt(random, 400);
        std::vector<AutoRefCounted<ICommand> > held;
        for (size_t at = 0; at < bytes.size();) {
            const size_t size = 1 + random() % 40;
            AutoRefCounted<IBinaryDataBlock> data = block(bytes.substr(at, size));
            const uint32_t length = data->getTotalLength();
            at += size;
            for (uint32_t index = 0;;) {
                if (random() % 4 == 1) {
                    // A run in one step: each of its bytes is a character of
                    // its own on the general path, and none is a stop byte.
                    uint8_t stop[32];
                    for (uint8_t& bits : stop) bits = uint8_t(random() & random() & random());
                    const uint32_t run = fast.parser()->parseCharacterRun(data, index, stop);
                    ASSERT_LE(index + run, length);
                    runBytes += run;
                    for (uint32_t end = index + run; index < end; ++index) {
                        const uint8_t byte = data->getByte(index);
                        EXPECT_FALSE((stop[byte >> 3] >> (byte & 7)) & 1);
                        uint32_t consumed = 0xDEAD;
                        AutoRefCounted<ICommand> one =
                            general.parser()->produceCommand(data, index, &consumed);
                        ASSERT_FALSE(!one);
                        ASSERT_EQ(1u, consumed);
                        ASSERT_TRUE(isCharacter(one));
                        ASSERT_EQ(ICommand::completedState, one->getCommandState());
                        one->reset();
                    }
                    if (index == length) break;
                }
                uint32_t fastConsumed = 0xDEAD;
                uint32_t generalConsumed = 0xDEAD;
                AutoRefCounted<ICommand> answer =
                    general.parser()->produceCommand(data, index, &generalConsumed);
                if (random() % 4 == 0) {
                    AutoRefCounted<ICommand> other =
                        fast.parser()->produceCommand(data, index, &fastConsumed);
                    ASSERT_EQ(!answer, !other);
                    ASSERT_EQ(generalConsumed, fastConsumed);
                    if (!!answer) {
                        uint32_t generalHeader = 9;
                        uint32_t fastHeader = 9;
                        ASSERT_EQ(answer->getCommandState(), other->getCommandState());
                        if (answer->getCommandState() == ICommand::completedState) {
                            answer->getCommandHeader(&generalHeader);
                            other->getCommandHeader(&fastHeader);
                        }
                        ASSERT_EQ(generalHeader, fastHeader);
                        const bool character = isCharacter(answer);
                        ASSERT_EQ(character, isCharacter(other));
                        if (character && answer->getCommandState() == ICommand::completedState) {
                            held.push_back(answer);  // as if waiting in the print line
                            held.push_back(other);
                        } else {
                            answer->reset();
                            other->reset();
                        }
                    }
                } else {
                    const bool found = fast.parser()->parse(data, index, &fastConsumed);
                    ASSERT_EQ(!answer, !found);
                    ASSERT_EQ(generalConsumed, fastConsumed);
                    if (!!answer) answer->reset();
                }
                index += generalConsumed;
                ASSERT_LE(index, length);
                if (!answer) break;
            }
            if (random() % 12 == 0) {
                for (size_t i = 0; i < held.size(); ++i) held[i]->reset();
                held.clear();
            }
        }
        for (size_t i = 0; i < held.size(); ++i) held[i]->reset();
    }
    EXPECT_GT(runBytes, 1000u);
}

TEST(InterpParserTest, AutoRetrySetting) {
    struct Case {
        const char* value;  // null: no setting
        int expected;
    } cases[] = {{"AutoRetry", 5}, {"Off", 0}, {"", 0}, {0, -1}};
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        interp::Settings settings;
        if (cases[i].value) settings.push_back(std::make_pair("Ambrel/Defaults/ETBSetting", cases[i].value));
        AutoRefCounted<VeskLineModeParser> parser(new VeskLineModeParser);
        EXPECT_EQ(-1, parser->getAutoRetrySetting());
        parser->setConfiguration(textSet(settings), emptySet());
        parser->initialize();
        EXPECT_EQ(cases[i].expected, parser->getAutoRetrySetting()) << i;
    }
}

}  // namespace
