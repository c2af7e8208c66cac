// Matching whole commands against the keys and substituting them, within a
// block and across blocks, with the line-mode plug-in's own parser finding
// the command boundaries.
#include "PreprocessorHarness.h"

#include <veskora/CountedObject.h>
#include <veskora/tolvane/ICommandParser.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using wendrix_test::PreprocessorHarness;

namespace {

// One conversation with one preprocessor. The blocks go in order to the same harness, so bytes and
// partial matches held after one block show up in the output of a later one, and an empty output
// means that everything was held.
struct Case {
    const char* name;
    std::function<void(PreprocessorHarness&)> configure;
    std::vector<std::string> blocks;
    std::vector<std::string> outputs;  // one per block
};

// A string of its own, because a hex escape takes in every hex digit after it: "\x1bE" would be
// read as one oversized character. The split literals below, such as "\x01" "cd", keep escapes and
// text apart for the same reason.
const std::string ESC = "\x1b";

// In a key, a backslash and two hex digits stand for one byte, so "\\1B\\40" is ESC and "@". The
// same spelling works in substitutes and suffixes.
std::vector<Case> cases() {
    return {
        {"initialise gets a line feed",
         [](PreprocessorHarness& h) { h.key(0, "\\1B\\40", "\\1B\\40\\0A"); },
         {"A" + ESC + "@B" + ESC + "@"},
         {"A" + ESC + "@\nB" + ESC + "@\n"}},
        {"the inserted bytes are not examined again",
         [](PreprocessorHarness& h) { h.key(0, "\\0A", "\\0A\\0A"); },
         {"\n\n"},
         {"\n\n\n\n"}},
        {"a key over two commands in two blocks",
         [](PreprocessorHarness& h) { h.key(0, "\\1BE\\01\\1B-\\01", "Z"); },
         {"ab" + ESC + "E\x01", ESC + "-\x01" "cd"},
         {"ab", "Zcd"}},
        {"a partial match that fails goes out in the next block",
         [](PreprocessorHarness& h) { h.key(0, "\\1BE\\01\\1B-\\01", "Z"); },
         {"ab" + ESC + "E\x01", "cd"},
         {"ab", ESC + "E\x01" "cd"}},
        {"a mismatch resets the key",
         [](PreprocessorHarness& h) { h.key(0, "\\0A\\0A", "<>"); },
         {"\nx\n\n"},
         {"\nx<>"}},
        {"a reset command is not tried as a new start",
         [](PreprocessorHarness& h) { h.key(0, "AB", "Z"); },
         {"AAB", "xAB"},
         {"AAB", "xZ"}},
        {"a search is a run of whole commands",
         [](PreprocessorHarness& h) { h.key(0, "d\\02", "Z"); },
         {ESC + "d\x02"},
         {ESC + "d\x02"}},
        {"with safety checking off any run of bytes matches",
         [](PreprocessorHarness& h) {
             // "d" and 2 are the tail of the command ESC d 2, which the case before leaves alone.
             // With checking off the tail matches by itself, and it may still span blocks: "d" is
             // held after the second block and the third completes it to "Z".
             h.key(0, "d\\02", "Z");
             h.flag("Wendrix/Disable Safety Checking", true);
         },
         {ESC + "d\x02", ESC + "d", "\x02!"},
         {ESC + "Z", ESC, "Z!"}},
        {"a block ending inside a command",
         [](PreprocessorHarness& h) { h.key(0, "\\1Bd\\01", "CUT"); },
         {"x" + ESC + "d", "\x01y", "x" + ESC, "d\x02y"},
         {"x", "CUTy", "x", ESC + "d\x02y"}},
        {"a call without new bytes keeps the unfinished command",
         [](PreprocessorHarness& h) { h.key(0, "\\1Bd\\01", "C"); },
         {"x" + ESC + "d", "", "", "\x01"},
         {"x", "", "", "C"}},
        {"keys sharing a first byte, each part-matched",
         [](PreprocessorHarness& h) {
             // At the first B both key 0 (AB) and key 2 (B) could complete, and the earlier key
             // gives "1". The next A part-matches keys 0 and 1, and C decides for key 1. The last
             // A is held until the second block brings its C.
             h.key(0, "AB", "1");
             h.key(1, "AC", "2");
             h.key(2, "B", "3");
         },
         {"ABACBA", "C"},
         {"123", "2"}},
        {"a full match forgets the other keys' partial matches",
         [](PreprocessorHarness& h) {
             // The first A part-matches both keys. If key 1 kept it after "AB" was replaced, the
             // next block's first A would count as its second, the second A would fail against X,
             // and "AAXY" would come out unchanged.
             h.key(0, "AB", "2");
             h.key(1, "AAXY", "1");
         },
         {"AB", "AAXY"},
         {"2", "1"}},
        {"keys in list order: the first match wins",
         [](PreprocessorHarness& h) {
             h.key(0, "A", "1");
             h.key(1, "A", "2");
         },
         {"xAy"},
         {"x1y"}},
        {"reverse process keys: the last key first",
         [](PreprocessorHarness& h) {
             h.key(0, "A", "1");
             h.key(1, "A", "2");
             h.flag("Wendrix/Reverse Process Keys", true);
         },
         {"xAy"},
         {"x2y"}},
        {"header only: the whole command is replaced",
         [](PreprocessorHarness& h) {
             h.key(0, "\\1Bd", "<cut>");
             // The search covers just ESC d, but the parameter byte 5 belongs to the same command
             // and disappears with it.
             h.flag("Wendrix/Key0/Match Header Only", true);
         },
         {"a" + ESC + "d\x05" "b"},
         {"a<cut>b"}},
        {"header only substitution keeps the rest of the command",
         [](PreprocessorHarness& h) {
             h.key(0, "\\1Bd", "\\1Bi");
             h.flag("Wendrix/Key0/Match Header Only", true);
             // Only the two matched bytes are exchanged here, so the parameter byte 5 follows the
             // new ESC i.
             h.flag("Wendrix/Key0/Substitute Header Only", true);
         },
         {"a" + ESC + "d\x05" "b"},
         {"a" + ESC + "i\x05" "b"}},
        {"without header only a longer command does not match",
         [](PreprocessorHarness& h) { h.key(0, "\\1Bd", "<cut>"); },
         {"a" + ESC + "d\x05" "b"},
         {"a" + ESC + "d\x05" "b"}},
        {"trim and suffix",
         [](PreprocessorHarness& h) {
             h.key(0, "AB", "XYZ");
             // The trim cuts the substitute before the suffix is added: XYZ loses one byte to
             // become XY, then "!" follows. In the other order the trim would take the suffix.
             h.number("Wendrix/Key0/Trim Final Bytes", 1);
             h.text("Wendrix/Key0/Substitute Suffix", "!");
         },
         {"qABr"},
         {"qXY!r"}},
        {"a trim longer than the replaced stretch stops at its start",
         [](PreprocessorHarness& h) {
             h.key(0, "AB", "XYZ");
             // Forty is far more than the three bytes of XYZ. The trim uses those up and must
             // leave the "q" in front, which has nothing to do with the match.
             h.number("Wendrix/Key0/Trim Final Bytes", 40);
             h.text("Wendrix/Key0/Substitute Suffix", "!");
         },
         {"qABr"},
         {"q!r"}},
        {"without a substitute only the trim and suffix show",
         [](PreprocessorHarness& h) {
             // With no substitute the matched line feed stays where it is and the suffix is put
             // after it.
             h.key(0, "\\0A");
             h.text("Wendrix/Key0/Substitute Suffix", "\\0D");
         },
         {"a\nb"},
         {"a\n\rb"}},
    };
}

TEST(SubstitutionTest, Examples) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        PreprocessorHarness h;
        c.configure(h);
        h.start();
        // The loop below indexes outputs by block number, so unequal lists must stop the test
        // before it reads past the end.
        ASSERT_EQ(c.blocks.size(), c.outputs.size());
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(c.outputs[i], h.feed(c.blocks[i])) << "block " << i;
        }
    }
}

// Where a block ends is up to the sender, so it must not change the result. The keys cover a match
// over two commands, one that shrinks its input and one that lengthens it.
TEST(SubstitutionTest, EveryCutOfTheInputGivesTheSameBytes) {
    const std::string input = "ab" + ESC + "E\x01" + ESC + "-\x01" "cd" + ESC + "d\x01" +
                              "\n\n" + ESC + "@" + ESC + "\x1d" "a\x01" "end";
    PreprocessorHarness whole;
    whole.key(0, "\\1BE\\01\\1B-\\01", "Z");
    whole.key(1, "\\0A\\0A", "\\0A");
    whole.key(2, "\\1B\\40", "\\1B\\40\\0A");
    whole.start();
    // The reference comes from a single block and is itself checked against a literal, so the
    // comparisons below can't all agree on a wrong answer.
    const std::string expected = whole.feed(input);
    EXPECT_EQ("abZcd" + ESC + "d\x01\n" + ESC + "@\n" + ESC + "\x1d" "a\x01" "end", expected);
    // Both parts are non-empty for every cut, and each cut gets a fresh harness so that no held
    // state leaks from the one before.
    for (size_t cut = 1; cut < input.size(); ++cut) {
        PreprocessorHarness h;
        h.key(0, "\\1BE\\01\\1B-\\01", "Z");
        h.key(1, "\\0A\\0A", "\\0A");
        h.key(2, "\\1B\\40", "\\1B\\40\\0A");
        h.start();
        std::string out = h.feed(input.substr(0, cut));
        // Only the joined output is compared, since the first part may come out short: cut between
        // ESC and "E", it yields "ab" and the ESC follows later. The input ends in plain text that
        // starts no key, so nothing remains held.
        out += h.feed(input.substr(cut));
        EXPECT_EQ(expected, out) << "cut at " << cut;
    }
    // One byte at a time is the hardest split, as a held command must survive several calls and
    // not just one.
    PreprocessorHarness bytes;
    bytes.key(0, "\\1BE\\01\\1B-\\01", "Z");
    bytes.key(1, "\\0A\\0A", "\\0A");
    bytes.key(2, "\\1B\\40", "\\1B\\40\\0A");
    bytes.start();
    std::string out;
    for (char c : input) out += bytes.feed(std::string(1, c));
    EXPECT_EQ(expected, out);
}

// A parser that finds an empty command everywhere.
class EmptyCommandParser
    : public com::veskora::CountedObject<com::veskora::tolvane::ICommandParser> {
public:
    void setConfiguration(
        com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet>,
        com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet>) override {}
    void initialize() override {}
    bool parse(com::veskora::AutoRefCounted<com::veskora::tolvane::IBinaryDataBlock>, uint32_t,
               uint32_t* consumed) override {
        *consumed = 0;
        // Success with a length of zero: a walk that advanced by consumed alone would stay at the
        // same byte for good.
        return true;
    }
};

TEST(SubstitutionTest, EmptyCommandsDoNotStallTheWalk) {
    PreprocessorHarness h;
    h.key(0, "B", "Z");
    h.start();
    // This has to come after start, which sets the plug-in's own parser and would replace this
    // one.
    h.preprocessor().setCommandParser(
        com::veskora::AutoRefCounted<com::veskora::tolvane::ICommandParser>(
            new EmptyCommandParser));
    // B is still matched as a command by itself, so the walk steps over single bytes when the
    // parser gives it no length.
    EXPECT_EQ("AZC", h.feed("ABC"));
}

TEST(SubstitutionTest, WithoutKeysBlocksPassUnchanged) {
    PreprocessorHarness h;
    h.start();
    // With a key set, this unfinished ESC d would be held back. Without keys nothing can match, so
    // it goes out at once, and the marker setting is left absent instead of being written as
    // false.
    EXPECT_EQ("x" + ESC + "d", h.feed("x" + ESC + "d"));
    EXPECT_FALSE(h.tempHas("Zanlow/printSpooler"));
}

TEST(SubstitutionTest, HeldBytesPassOnWhenTheKeysAreGone) {
    PreprocessorHarness h;
    h.key(0, "AB", "Z");
    h.start();
    EXPECT_EQ("x", h.feed("xA"));
    // Removing the type is enough to make key 0 disappear, but only once reconfigure has read the
    // settings again. The A held from the first block must then go out ahead of B.
    h.systemSet()->removeSetting("Wendrix/Key0/Key Type");
    h.reconfigure();
    EXPECT_EQ("AB", h.feed("B"));
}

TEST(SubstitutionTest, InitializeDropsHeldBytesAndPartialMatches) {
    PreprocessorHarness h;
    h.key(0, "AB", "Z");
    h.start();
    EXPECT_EQ("x", h.feed("xA"));
    // The held A is gone for good, so "B" gives neither "AB" nor "Z". The key itself survives, as
    // the last line shows without another reconfigure.
    h.preprocessor().initialize();
    EXPECT_EQ("B", h.feed("B"));
    EXPECT_EQ("Z", h.feed("AB"));
}

// Runs of characters taken in one step must substitute exactly what the
// walk command by command substitutes: random keys of text and commands,
// random text with commands among it, cut into random blocks.
TEST(SubstitutionTest, CharacterRunsAgreeWithTheWalkCommandByCommand) {
    // The searches overlap on purpose ("a", "ab", "ba"), and some mix text with control bytes, so
    // that a match can begin or end in the middle of a character run.
    static const char* const searches[] = {"TOTAL", "ab", "a", "\\1BE\\01", "\\0A\\0A",
                                           "x\\0Ay", "\\1B\\40", "ba", "Caf\\E9"};
    static const std::string pieces[] = {"a", "b", "x", "y", "TOTAL", "TOT", "Caf\xe9", " ",
                                         "\n", ESC + "E\x01", ESC + "@", ESC + "k\x02\x00ab\n",
                                         ESC + "\x1e" "a\x00", "\x17", "\xe9\xfa"};
    // The fixed seed makes each run draw the same rounds, so a failing round number can be
    // reproduced.
    std::mt19937 random(32);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        PreprocessorHarness runs;
        PreprocessorHarness single;
        const int keys = 1 + int(random() % 4);
        for (int k = 0; k < keys; ++k) {
            const char* search = searches[random() % (sizeof searches / sizeof searches[0])];
            // An empty substitute leaves the setting out, which covers keys that match but replace
            // nothing. Search and substitute are drawn once and given to both harnesses, since
            // separate draws would compare different keys.
            const std::string substitute = random() % 2 ? "Z" : "";
            runs.key(uint32_t(k), search, substitute);
            single.key(uint32_t(k), search, substitute);
        }
        runs.start(false, true);
        single.start(false, false);
        std::string input;
        while (input.size() < 300) {
            input += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        }
        for (size_t at = 0; at < input.size();) {
            const size_t size = 1 + random() % 30;
            const std::string block = input.substr(at, size);
            at += size;
            // Both sides carry state from block to block, so after one difference the later blocks
            // would prove nothing and the test stops.
            ASSERT_EQ(single.feed(block), runs.feed(block));
        }
    }
}

TEST(SubstitutionTest, PageEndMarkerSetsPrintSpoolerForItsBlock) {
    // All blocks go through one harness in this order, so a false after a true also shows that the
    // flag is written anew for each block. A last byte of 0, 1 or 2 makes a marker and 3 does not.
    const struct {
        std::string block;
        bool marker;
    } cases[] = {
        {"ab" + ESC + "\x1fp\x02" "cd", true},
        {ESC + std::string("\x1fp\x00", 3), true},
        {"x" + ESC + "\x1fp\x01", true},
        {ESC + "\x1fp\x03", false},
        {"plain", false},
        {ESC + ESC + "\x1fp\x02", true},
        {ESC + "\x1f" "p", false},
        {ESC + "E" + ESC + "\x1fp\x01", true},
        {ESC + "x\x1f" "p\x01", false},
    };
    PreprocessorHarness h;
    // No block contains a Q. The key is there because a preprocessor without keys does not write
    // the flag at all.
    h.key(0, "Q");
    h.start();
    for (const auto& c : cases) {
        h.feed(c.block);
        // The default is the opposite of the expected value, so an absent setting fails the check
        // as well.
        EXPECT_EQ(c.marker, h.tempFlag("Zanlow/printSpooler", !c.marker)) << c.block.size();
    }
    // A marker whose first bytes were held back from the previous block.
    PreprocessorHarness split;
    // The key replaces the marker with itself. The output bytes stay the same, but the partial
    // match keeps ESC and 0x1f back until the next block.
    split.key(0, "\\1B\\1Fp\\02", "\\1B\\1Fp\\02");
    split.start();
    EXPECT_EQ("a", split.feed("a" + ESC + "\x1f"));
    EXPECT_FALSE(split.tempFlag("Zanlow/printSpooler", true));
    // This block alone holds no marker, so the search for it has to include the bytes carried
    // over.
    EXPECT_EQ(ESC + "\x1fp\x02", split.feed("p\x02"));
    EXPECT_TRUE(split.tempFlag("Zanlow/printSpooler", false));
}

}  // namespace
