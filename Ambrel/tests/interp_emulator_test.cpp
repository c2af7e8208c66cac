// The source emulator end to end: bytes in, device actions out, with text
// attributes, line ends, initialise, skipped bytes and input split anywhere.
#include <gtest/gtest.h>

#include "VeskLineModeFactory.h"
#include "interp_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using interp::Actions;
using interp::block;
using interp::concat;
using interp::emptySet;
using interp::Printer;
using interp::Settings;

namespace {

// The length is passed in because a std::string made from a bare literal stops at its first NUL,
// and some inputs here begin with one.
std::string S(const char* bytes, size_t length) { return std::string(bytes, length); }

bool isRaster(const std::string& action) { return action.compare(0, 7, "raster ") == 0; }

TEST(InterpEmulatorTest, FactoryAndExports) {
    // The cast gives both sides the same pointer type, so the check is for one shared object.
    EXPECT_EQ(static_cast<const IFactory*>(VeskLineModeFactory::instance()), getFactory());
    EXPECT_EQ(VeskLineModeFactory::instance(), getSourceEmulatorFactory());
    EXPECT_EQ(VeskLineModeFactory::instance(), getVeskLineModeFactory());
    EXPECT_EQ("SourceEmulatorFactory", getFactory()->getFactoryType());
    EXPECT_FALSE(!getSourceEmulatorFactory()->createSourceEmulator(emptySet()));
    EXPECT_FALSE(!getSourceEmulatorFactory()->createCommandParser(emptySet()));
    AutoRefCounted<tolvane::ISourceEmulator> emulator =
        getSourceEmulatorFactory()->createSourceEmulator(emptySet());
    EXPECT_EQ(-1, emulator->getAutoRetrySetting());
}

TEST(InterpEmulatorTest, EmptyBlockGivesAnEmptyVector) {
    Printer printer;
    AutoRefCounted<dravik::IDravikVector> actions =
        printer.emulator()->produceDraviks(block(""));
    // Stops the test before the size is asked of a null result.
    ASSERT_FALSE(!actions);
    EXPECT_EQ(0u, actions->getSize());
}

TEST(InterpEmulatorTest, TextBecomesARasterAndAFeed) {
    const Actions plain = Printer().feed("AB\n");
    ASSERT_EQ(2u, plain.size());
    EXPECT_TRUE(isRaster(plain[0])) << plain[0];
    // The closing space pins the whole height, so 240 would not pass for 24. The 24 dots of raster
    // and 8 of feed make 32, which is what the empty line below feeds on its own; the tall line
    // gives 48 + 16 = 64.
    EXPECT_EQ(0u, plain[0].find("raster 576x24 "));
    EXPECT_EQ(0u, plain[1].find("feed 1 8"));

    // The literal is cut because a hex escape takes every hex digit after it, and A and B are hex
    // digits. Later inputs are cut for the same reason.
    const Actions tall = Printer().feed("\x1B\x0E" "AB\n");
    ASSERT_EQ(2u, tall.size());
    EXPECT_EQ(0u, tall[0].find("raster 576x48 "));
    EXPECT_EQ(0u, tall[1].find("feed 1 16"));

    // An empty line feeds the line spacing.
    const Actions empty = Printer().feed("\n");
    ASSERT_EQ(1u, empty.size());
    EXPECT_EQ(0u, empty[0].find("feed 1 32"));
}

TEST(InterpEmulatorTest, EveryAttributeChangesThePrintedLine) {
    const char* prefixes[] = {"",          "\x1B" "E",  "\x1B-1",   "\x1B_1", "\x1B" "4",
                              "\x1B 5",    "\x1BW2",    "\x0E",     "\x1B:",  "\x1BP"};
    std::vector<std::string> rasters;
    for (size_t i = 0; i < sizeof(prefixes) / sizeof(prefixes[0]); ++i) {
        // A new Printer for each prefix keeps one attribute from carrying over into the next line.
        const Actions actions = Printer().feed(std::string(prefixes[i]) + "AB\n");
        ASSERT_FALSE(actions.empty()) << i;
        ASSERT_TRUE(isRaster(actions[0])) << i;
        // Each raster is held against all earlier ones, so the ten prefixes meet pairwise in 45
        // checks. Plain text comes first, so every attribute must also differ from it.
        for (size_t j = 0; j < rasters.size(); ++j) {
            EXPECT_NE(rasters[j], actions[0]) << "prefixes " << j << " and " << i;
        }
        rasters.push_back(actions[0]);
    }
    // Emphasis off again prints like plain text; so do ESC G and ESC H.
    EXPECT_EQ(Printer().feed("AB\n"), Printer().feed("\x1B" "E\x1B" "FAB\n"));
    // ESC G gives the same dots as ESC E, which is why only ESC E is in the list above.
    EXPECT_EQ(Printer().feed("\x1B" "EAB\n"), Printer().feed("\x1BGAB\n"));
    EXPECT_EQ(Printer().feed("AB\n"), Printer().feed("\x1BG\x1BHAB\n"));
}

TEST(InterpEmulatorTest, SplitAnywhereGivesTheSameActions) {
    static const char kInput[] =
        "AB\x1B" "EC\x1B-\x01" "D\x1BW\x02" "E\x1B\x1D\x18\x02\x00" "xyF\n"
        "\x1B" "4G\x1B" "5\x1B M" "H\x1B\x0E" "I\x1Bi11J\x1B\x1DyQK\x1B\x1E" "xyL\x1B!\n"
        "\x1Bh\x01MN\x1D\x1B@OP\r\n";
    // The size comes from the array, less its closing NUL, because the input has a NUL of its own:
    // the high byte of the skip count after ESC GS CAN.
    const std::string input(kInput, sizeof(kInput) - 1);
    const Actions whole = Printer().feed(input);
    ASSERT_GE(whole.size(), 6u);
    // Both ends are included, so the first and last rounds put an empty block beside the full
    // input. Other cuts fall inside commands and skipped bytes, where the state must last from one
    // block to the next.
    for (size_t a = 0; a <= input.size(); ++a) {
        SCOPED_TRACE(testing::Message() << "split at " << a);
        std::vector<std::string> blocks;
        blocks.push_back(input.substr(0, a));
        blocks.push_back(input.substr(a));
        ASSERT_EQ(whole, Printer().feed(blocks));
    }
    // One byte per block.
    std::vector<std::string> bytes;
    for (size_t i = 0; i < input.size(); ++i) bytes.push_back(input.substr(i, 1));
    EXPECT_EQ(whole, Printer().feed(bytes));
}

TEST(InterpEmulatorTest, CarriageReturnTreatment) {
    const Actions lineFeed = Printer().feed("AB\n");
    struct Case {
        const char* value;  // null: no setting
        bool feeds;
    } cases[] = {{"execute line feed", true}, {"ignore", false}, {"other", false}, {0, false}};
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(i);
        Settings settings;
        // A null leaves the setting out altogether, which is a different case from an unknown
        // value.
        if (cases[i].value) {
            settings.push_back(
                std::make_pair("Ambrel/Defaults/Carriage Return Code Treatment", cases[i].value));
        }
        // Named, not a temporary, because the last check needs the line left pending by the first
        // feed.
        Printer printer(settings);
        const Actions actions = printer.feed("AB\r");
        if (cases[i].feeds) {
            EXPECT_EQ(lineFeed, actions);
        } else {
            EXPECT_TRUE(actions.empty());
            EXPECT_EQ(lineFeed, printer.feed("\n"));  // the line was still pending
        }
    }
}

TEST(InterpEmulatorTest, GroupSeparatorPrintsOnlyAPendingLine) {
    // With no line pending GS gives no actions, where LF would still feed; with one it acts as LF
    // does, feed included.
    EXPECT_TRUE(Printer().feed("\x1D").empty());
    EXPECT_EQ(Printer().feed("AB\n"), Printer().feed("AB\x1D"));
}

TEST(InterpEmulatorTest, InitialiseMidLinePrintsFirstThenRestoresDefaults) {
    const Actions mixed = Printer().feed("A\x1B" "EB\x1B@C\n");
    const Actions first = Printer().feed("A\x1B" "EB\x1D");
    const Actions second = Printer().feed("C\n");
    // GS ends the first half in place of ESC @, and C must match text from a new emulator, so the
    // ESC E before it has lapsed.
    EXPECT_EQ(concat(first, second), mixed);
    // Shows that ESC E changes the dots of B; otherwise the check above would prove nothing about
    // restored defaults.
    EXPECT_NE(Printer().feed("AB\x1D"), first);
}

TEST(InterpEmulatorTest, SkippedBytesAcrossBlocks) {
    const Actions expected = Printer().feed("D\n");
    // The count is itself cut: 03 ends the first block and 00 opens the second, low byte first,
    // giving 3. The skip takes a and b there and c from the third block, so only D prints.
    EXPECT_EQ(expected, Printer().feed(std::vector<std::string>{
                            "\x1B\x1D\x18\x03", S("\x00" "ab", 3), "cD\n"}));
    // A count of 0 skips nothing, even with each count byte in a block of its own.
    EXPECT_EQ(expected, Printer().feed(std::vector<std::string>{
                            "\x1B\x1D", "\x18", S("\x00", 1), S("\x00", 1), "D\n"}));
    EXPECT_EQ(expected, Printer().feed("\x1B\x1E" "xyD\n"));
    EXPECT_EQ(expected, Printer().feed("\x1B\x1DyQD\n"));
}

TEST(InterpEmulatorTest, RefusedMagnificationChangesNothing) {
    // The pair is refused as a whole: the first value has no effect either, and 37 hex, the
    // character 7, does not print.
    EXPECT_EQ(Printer().feed("AB\n"), Printer().feed("\x1Bi\x01\x37" "AB\n"));
    // The second value arrives in the next block; 1 and 0 must act as ESC h 1.
    EXPECT_EQ(Printer().feed("\x1Bh\x01" "AB\n"),
              Printer().feed(std::vector<std::string>{"\x1Bi\x01", S("\x00" "AB\n", 4)}));
    // An accepted pair does change the line, so the equalities above are not met by ignoring ESC
    // i.
    EXPECT_NE(Printer().feed("AB\n"), Printer().feed("\x1Bi\x01\x01" "AB\n"));
}

TEST(InterpEmulatorTest, DoubleByteCharacterAcrossBlocks) {
    const Settings dbcs = {{"Ambrel/Defaults/Character Set Encoding", "double byte"},
                           {"Ambrel/Defaults/Double Byte Character Set", "Chinese"}};
    const Actions whole = Printer(dbcs).feed("\xB0\xA1" "A\n");
    ASSERT_EQ(2u, whole.size());
    EXPECT_TRUE(isRaster(whole[0]));
    // The lead byte must be held until the next block brings its second byte.
    EXPECT_EQ(whole, Printer(dbcs).feed(std::vector<std::string>{"\xB0", "\xA1" "A\n"}));
    // Two bytes make one character, not two of their own.
    EXPECT_NE(Printer().feed("\xB0\xA1" "A\n"), whole);

    // With the encoding off a lead byte waits, then prints alone; the byte
    // after it starts the next character.
    const Actions single = Printer().feed("\xB0" "A\n");
    EXPECT_EQ(single, Printer().feed(std::vector<std::string>{"\xB0", "A\n"}));
    EXPECT_NE(Printer().feed("A\n"), single);
}

TEST(InterpEmulatorTest, FullLinesWrap) {
    // 48 characters of font A fill 576 dots; the 49th starts a new line.
    const Actions actions = Printer().feed(std::string(49, 'A') + "\n");
    // Two lines of a raster and a feed each: 48 characters of 12 dots, then the one left over.
    ASSERT_EQ(4u, actions.size());
    EXPECT_TRUE(isRaster(actions[0]));
    EXPECT_TRUE(isRaster(actions[2]));
    // A long run of text keeps printing: the character pool is recycled.
    const Actions many = Printer().feed(std::string(48 * 5, 'B'));
    // The 240 characters fill five lines, but a full line prints only when another character
    // follows, so four have come out with two actions each and the fifth is pending.
    EXPECT_EQ(8u, many.size());
}

}  // namespace
