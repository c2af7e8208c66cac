// Byte strings through the line-mode source emulator: line spacing and page
// commands, horizontal layout, character sets, double-byte characters and
// bit images, compared by their actions and the dots of their rasters.
#include <gtest/gtest.h>

#include <veskora/configuration/ISetting.h>

#include "VeskLineModeEmulator.h"
#include "ambrel_test_emulator.h"
#include "cmds13_support.h"
#include "interp_support.h"

using namespace cmds13;
using com::veskora::ambrel::VeskLineModeEmulator;
using com::veskora::configuration::ISetting;

namespace {

const std::string ESC = "\x1B";
// Built by count, because a string made from the literal "\0" would stop at the NUL and be empty.
const std::string NUL = std::string(1, '\0');

// A system set of the texts, with the bit images emphasised when asked.
AutoRefCounted<IConfigurationSet> machineSet(const Settings& texts, bool emphasizeImages) {
    AutoRefCounted<IConfigurationSet> system = textSet(texts);
    if (emphasizeImages) {
        // This setting is a boolean, so it is added on its own and not through the list of texts.
        // It has to be in the set before the emulator is constructed from it.
        putSetting(system, "Ambrel/Graphics/Emphasize All", ISetting::boolType)->setValue(true);
    }
    return system;
}

// The emulator, configured and initialised, its preparatory actions taken.
class Machine : public EmulatorRig {
public:
    explicit Machine(const Settings& texts = Settings(), bool emphasizeImages = false)
        : EmulatorRig(machineSet(texts, emphasizeImages)) {}
};

// The leftmost dot of a raster, over all its rows (-1 when blank).
int firstInk(const AutoRefCounted<IGenericRaster>& raster) {
    // -1 stands for no ink so far, which is why the comparison below accepts the first inked row
    // whatever its column.
    int first = -1;
    for (uint32_t y = 0; y < raster->getHeight(); ++y) {
        const int x = inkColumns(raster, y).first;
        if (x >= 0 && (first < 0 || x < first)) first = x;
    }
    return first;
}

// The first n dots of raster row y: '#' set, '.' clear.
std::string pattern(const AutoRefCounted<IGenericRaster>& raster, uint32_t y, uint32_t n) {
    std::string out;
    for (uint32_t x = 0; x < n; ++x) out += dot(raster, x, y) ? '#' : '.';
    return out;
}

TEST(Cmds13EmulatorTest, LineSpacingAndPages) {
    struct Row {
        const char* name;
        Settings texts;
        // Strings in one list arrive as separate blocks, so a row with two of them breaks off
        // inside a command and checks that the emulator resumes it.
        Blocks blocks;
        // F is a feed in dots, R a raster with its height and E a page end. A printed line at
        // spacing 32 is therefore "R24" and "F8": 24 rows of raster and the 8 dots that remain.
        Actions actions;
    };
    // The form feed moves over what is left of the page. ESC C 0A makes a page of 10 lines of 32
    // dots, 320; the line feed uses 32 and leaves 288. ESC C NUL 05 gives 960, less 32 is 928, and
    // ESC c 0A gives 80, less 32 is 48. A refused length leaves the default of 1344, seen as 1312.
    // Vertical tabs count lines too: a stop at 5 is 160 dots and one at 2 is 64.
    const Row rows[] = {
        {"ESC C 0A at spacing 32", {}, {ESC + "C\x0A\n\x0C"}, {"F32", "F288"}},
        {"ESC C NUL 05", {}, {ESC + "C" + NUL + "\x05\n\x0C"}, {"F32", "F928"}},
        {"ESC C split after its NUL", {}, {ESC + "C" + NUL, "\x05\n\x0C"}, {"F32", "F928"}},
        {"ESC C NUL 17 refused", {}, {ESC + "C" + NUL + "\x17\n\x0C"}, {"F32", "F1312"}},
        {"ESC C C8 refused", {}, {ESC + "C\xC8\n\x0C"}, {"F32", "F1312"}},
        {"ESC c 09 refused", {}, {ESC + "c\x09\n\x0C"}, {"F32", "F1312"}},
        {"ESC c 0A", {}, {ESC + "c\x0A\n\x0C"}, {"F32", "F48"}},
        {"ESC 0", {}, {ESC + "0\n"}, {"F24"}},
        {"ESC 1", {}, {ESC + "1\n"}, {"F24"}},
        {"ESC 2 with 4mm", {{"Ambrel/Defaults/Line Spacing", "4mm"}}, {ESC + "0" + ESC + "2\n"}, {"F32"}},
        {"ESC 2 with 3mm", {{"Ambrel/Defaults/Line Spacing", "3mm"}}, {ESC + "2\n"}, {"F24"}},
        {"ESC z 1", {}, {ESC + "0" + ESC + "z1\n"}, {"F32"}},
        {"ESC z 02 refused", {}, {ESC + "0" + ESC + "z\x02\n"}, {"F24"}},
        {"ESC A 80 refused, its byte taken", {}, {ESC + "0" + ESC + "A\x80\n"}, {"F24"}},
        {"ESC B 05 02 00 keeps its order", {}, {ESC + "B\x05\x02" + NUL + "\x0B"}, {"F160"}},
        {"ESC B NUL clears", {}, {ESC + "B\x05" + NUL + ESC + "B" + NUL + "\x0B"}, {}},
        {"ESC B split", {}, {ESC + "B\x02", NUL + "\x0B"}, {"F64"}},
        {"ESC US p 2", {}, {ESC + "\x1Fp2"}, {"E2"}},
        {"ESC US p 04 refused, its byte taken", {}, {ESC + "\x1Fp\x04\n"}, {"F32"}},
        {"page end before the pending line", {}, {"A" + ESC + "\x1Fp\x02\n"}, {"E2", "R24", "F8"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Spacing, page length and tab stops persist in the emulator, so each row needs its own.
        Machine machine(row.texts);
        EXPECT_EQ(row.actions, describe(machine.run(row.blocks)));
    }
}

TEST(Cmds13EmulatorTest, HorizontalPositions) {
    struct Row {
        const char* name;
        Settings texts;
        // Literals such as "\x1D" "a2" are split because a hex escape runs on through following
        // hex digits and would swallow the 'a' and the '2'.
        std::string prefix;  // bytes before an 'A' and LF
        // In dots; a refused command leaves the offset that the accepted ones before it produced.
        int offset;          // where the 'A' lands, from its place at the left edge
    };
    const Row rows[] = {
        {"ESC l 0C", {}, ESC + "l\x0C", 144},
        {"ESC l 19 after ESC l 0C refused", {}, ESC + "l\x0C" + ESC + "l\x19", 144},
        {"ESC Q 18 with right alignment", {}, ESC + "Q\x18" + ESC + "\x1D" "a2", 276},
        {"ESC Q 17 refused", {}, ESC + "Q\x17" + ESC + "\x1D" "a2", 564},
        {"one HT", {}, ESC + "D\x08\x10" + NUL + "\t", 96},
        {"two HTs", {}, ESC + "D\x08\x10" + NUL + "\t\t", 192},
        {"three HTs", {}, ESC + "D\x08\x10" + NUL + "\t\t\t", 192},
        {"ESC D NUL", {}, ESC + "D" + NUL + "\t", 0},
        {"ESC GS A 00 01", {}, ESC + "\x1D" "A" + NUL + "\x01", 256},
        {"ESC GS A at the region end", {}, ESC + "\x1D" "A\x40\x02", 0},
        {"ESC GS R 10 00", {}, ESC + "\x1D" "R\x10" + NUL, 16},
        {"ESC GS R F0 FF", {}, ESC + "\x1D" "A\x20" + NUL + ESC + "\x1D" "R\xF0\xFF", 16},
        {"ESC GS R 00 80 ignored", {}, ESC + "\x1D" "A\x20" + NUL + ESC + "\x1D" "R" + NUL + "\x80", 32},
        {"ESC GS a 31", {}, ESC + "\x1D" "a1", 282},
        {"ESC GS a 01", {}, ESC + "\x1D" "a\x01", 282},
        {"ESC GS a 03 refused", {}, ESC + "\x1D" "a2" + ESC + "\x1D" "a\x03", 564},
        {"ESC US A 3A, right aligned", {}, ESC + "\x1F" "A\x3A" + ESC + "\x1D" "a2", 452},
        {"ESC US A 00", {}, ESC + "\x1F" "A" + NUL + ESC + "\x1D" "a2", 564},
        {"a space", {}, " ", 12},
        {"ESC US f 2 with 13 dots", {{"Ambrel/Defaults/SBCS Character Width", "13 dots"}},
         ESC + "\x1F" "f2 ", 13},
        {"ESC US f 1 with 13 dots", {{"Ambrel/Defaults/SBCS Character Width", "13 dots"}},
         ESC + "\x1F" "f1 ", 12},
        {"ESC US f 5 refused", {{"Ambrel/Defaults/SBCS Character Width", "13 dots"}},
         ESC + "\x1F" "f2" + ESC + "\x1F" "f5 ", 13},
        {"ESC p without double-byte encoding is the pitch", {}, ESC + "p ", 14},
        {"ESC p with double-byte encoding is JIS mode", {},
         ESC + "\x1F" "f1" + ESC + "p" + ESC + "q ", 12},
    };
    // The glyph has blank columns of its own, so offsets are measured from where its ink falls at
    // the left edge and not from dot 0.
    const int base = firstInk(rasterAt(Machine().run("A\n"), 0));
    // A blank reference would give -1 and shift the expectations below by one, so the test stops
    // here.
    ASSERT_GE(base, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine(row.texts);
        AutoRefCounted<IDravikVector> actions = machine.run(row.prefix + "A\n");
        // Fatal on purpose of order: the next line reads action 0 as a raster, which holds if the
        // actions have this shape.
        ASSERT_EQ(Actions({"R24", "F8"}), describe(actions));
        EXPECT_EQ(base + row.offset, firstInk(rasterAt(actions, 0)));
    }
}

TEST(Cmds13EmulatorTest, PrintableWidth) {
    Machine machine;
    // The width command comes while an 'A' is pending. That line is printed first at the old
    // width, and the second 'A' starts a line at the new one.
    AutoRefCounted<IDravikVector> actions = machine.run("A" + ESC + "\x1F" "A\x3A" "A\n");
    ASSERT_EQ(Actions({"R24", "F8", "R24", "F8"}), describe(actions));
    EXPECT_EQ(576u, rasterAt(actions, 0)->getWidth());
    // 0x3A is 58, and at 8 dots for each unit that makes 464.
    EXPECT_EQ(464u, rasterAt(actions, 2)->getWidth());
    // The width is also published in the temporary set and has to agree with the raster.
    EXPECT_EQ(464u, uint32Value(machine.temp(), "Hints/Scan Line Width"));
}

TEST(Cmds13EmulatorTest, UpsideDownLines) {
    // The normal print of the same text, against which each row is compared both directly and
    // turned.
    const AutoRefCounted<IGenericRaster> upright =
        rasterAt(Machine().run("AB\n"), 0);
    struct Row {
        const char* name;
        std::string bytes;
        bool inverted;
    };
    // The mode is taken up at the start of a line and holds over line feeds until DC2; in the
    // middle of a line SI has no effect.
    const Row rows[] = {
        {"SI", "\x0F" "AB\n", true},
        {"SI mid-line ignored", "A\x0F" "B\n", false},
        {"SI then DC2", "\x0F\x12" "AB\n", false},
        {"SI lasts to the next line", "\x0F\n" "AB\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AutoRefCounted<IDravikVector> actions = Machine().run(row.bytes);
        // The raster is the last action but one, before its feed. Counting from the end is needed
        // because the row that starts with an empty line has an extra feed in front.
        AutoRefCounted<IGenericRaster> raster =
            rasterAt(actions, actions->getSize() - 2);
        ASSERT_EQ(upright->getHeight(), raster->getHeight());
        bool same = true, mirrored = true;
        for (uint32_t y = 0; y < raster->getHeight(); ++y) {
            // "AB" covers 24 dots, so 40 columns include both characters and some blank paper
            // beyond them.
            for (uint32_t x = 0; x < 40; ++x) {
                same = same && dot(raster, x, y) == dot(upright, x, y);
                // Upside down is a half turn, not a flip: dot (0, 0) of the upright line is found
                // at (575, 23), so the text also moves to the right edge.
                mirrored = mirrored && dot(raster, 575 - x, 23 - y) ==
                                           dot(upright, x, y);
            }
        }
        EXPECT_EQ(!row.inverted, same);
        EXPECT_EQ(row.inverted, mirrored);
    }
}

TEST(Cmds13EmulatorTest, CharacterSetsAndCodePages) {
    // Punctuation that national character sets replace with their own letters, and a 0 for the
    // slashed zero.
    const std::string text = "#$@[\\]^`{|}~0\n";
    struct Row {
        const char* name;
        std::string bytes;
        std::string other;
        bool equal;
    };
    // Refused commands are compared with the bare text: if a parameter byte were left in the
    // stream it would print in front and the two sides would differ.
    const Row rows[] = {
        {"ESC R 'A' is set 10", ESC + "RA" + text, ESC + "R\x0A" + text, true},
        {"ESC R 'A' changes glyphs", ESC + "RA" + text, text, false},
        {"ESC R '@' is set 15", ESC + "R@" + text, ESC + "R\x0F" + text, true},
        {"ESC R 'F' refused, its byte taken", ESC + "RF" + text, text, true},
        {"ESC R 16 refused", ESC + "R\x10" + text, text, true},
        {"ESC / 1 slashes the zero", ESC + "/\x01" + text, text, false},
        {"ESC / '0' keeps it plain", ESC + "/0" + text, text, true},
        {"ESC RS F '1' refused", ESC + "\x1E" "F1" + text, text, true},
        {"ESC RS F 1 selects font B", ESC + "\x1E" "F\x01" + text, text, false},
        {"ESC RS F 1 then 0", ESC + "\x1E" "F\x01" + ESC + "\x1E" "F" + NUL + text, text, true},
        {"ESC & with a bad first parameter", ESC + "&\x02\x01" + text, text, true},
        {"ESC GS t 200 keeps the glyphs", ESC + "\x1Dt\xC8" "\xB0\xC4\n", "\xB0\xC4\n", true},
        {"ESC s 3 'G' refused", ESC + "s3G" + text, text, true},
        {"ESC s 8 0 refused", ESC + "s\x08" + NUL + text, text, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The qualified name picks the interp version over the one from cmds13; its result has to
        // vary with the glyphs, since rows that expect a difference may differ in nothing else.
        const Actions a = interp::describe(Machine().run(row.bytes));
        const Actions b = interp::describe(Machine().run(row.other));
        ASSERT_EQ(2u, a.size());
        EXPECT_EQ(row.equal, a == b);
    }
}

TEST(Cmds13EmulatorTest, DownloadAndBlankCodePageCharacters) {
    const std::string solid(48, '\xFF');
    // A download 'A' in use after ESC % 1: its first 12 dots of each row black.
    AutoRefCounted<IDravikVector> actions =
        Machine().run(ESC + "&11A" + solid + ESC + "%1A" + ESC + "%0A\n");
    AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
    EXPECT_EQ(std::string(12, '#'), pattern(raster, 0, 12));
    // Dots 12 to 23 belong to the second 'A'. They must not be solid, which shows that the switch
    // works in the middle of a line.
    EXPECT_NE(std::string(12, '#'), pattern(raster, 0, 24).substr(12));

    // The blank code page across blocks: saved, and printed under code page 255.
    Machine machine;
    std::string page;
    // In font A just code 0x80 is solid and the other 127 glyphs are blank; the 6144 bytes
    // appended next are font B.
    for (int c = 0x80; c <= 0xFF; ++c) page += c == 0x80 ? solid : std::string(48, '\0');
    page += std::string(6144, '\x55');
    // 4000, 8000 and 288 data bytes make up the 12288. No action may appear, since a byte taken
    // for text would print.
    EXPECT_EQ(Actions(), describe(machine.run({ESC + "\x1D=" + NUL + "0" + page.substr(0, 4000),
                                               page.substr(4000, 8000), page.substr(12000)})));
    EXPECT_EQ(6656u, binaryValue(machine.system(), "Ambrel/Defaults/Blank Code Page").size());
    EXPECT_EQ(6656u,
              binaryValue(machine.system(), "Ambrel/Defaults/Blank Code Page FontB").size());
    actions = machine.run(ESC + "\x1Dt\xFF\x80\n");
    ASSERT_EQ(Actions({"R24", "F8"}), describe(actions));
    // Each bitmap row has 16 bits, all set here, but the character is 12 dots wide, so the ink
    // ends at column 11.
    EXPECT_EQ(std::make_pair(0, 11), inkColumns(rasterAt(actions, 0), 0));

    // Other parameters: two bytes, then the next byte prints.
    Machine other;
    // If the command went on to wait for glyph data, the 'A' and the line feed would be swallowed
    // and nothing would print.
    EXPECT_EQ(Actions({"R24", "F8"}), describe(other.run(ESC + "\x1D=\x01" + NUL + "A\n")));
    EXPECT_FALSE(hasKey(other.system(), "Ambrel/Defaults/Blank Code Page"));
}

TEST(Cmds13EmulatorTest, DoubleByteDownloadCharacter) {
    const std::string glyph(72, '\xFF');
    struct Row {
        const char* name;
        Blocks blocks;
        bool stored;
    };
    // The second row leaves JIS mode with ESC q, so that the print below reads its codes the same
    // way in both rows.
    const Row rows[] = {
        {"Chinese", {ESC + "\x1F" "f2" + ESC + "r\xFE\xA1" + glyph.substr(0, 30), glyph.substr(30)}, true},
        {"Japanese JIS", {ESC + "\x1F" "f1" + ESC + "p" + ESC + "r\xFE\xA1" + glyph + ESC + "q"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine;
        EXPECT_EQ(Actions(), describe(machine.run(row.blocks)));
        AutoRefCounted<IDravikVector> actions = machine.run(ESC + "\x1F" "f2\xFE\xA1\n");
        ASSERT_EQ(Actions({"R24", "F8"}), describe(actions));
        // The solid glyph is 24 dots wide and stands after one dot of left space, so its ink runs
        // from column 1 to 24.
        const bool solid =
            inkColumns(rasterAt(actions, 0), 0) == std::make_pair(1, 24);
        EXPECT_EQ(row.stored, solid);
    }
}

TEST(Cmds13EmulatorTest, BitImages) {
    struct Row {
        const char* name;
        bool emphasize;
        Blocks blocks;
        // Pairs of a raster row and the dots expected at its start; rows and columns not listed
        // are not checked.
        std::vector<std::pair<uint32_t, std::string> > rows;
    };
    const std::string line24(24, '\x80');
    // ESC K and ESC L send columns of 8 dots, top bit first, and stretch them to 24 rows. In 0x81
    // bits 7 and 0 are set, so it inks rows 0 and 23 but not 12, where 0xFF still does. ESC K also
    // makes a column three dots wide, ESC L one. ESC k sends rows, here one byte each for 24 rows,
    // and emphasis widens the dot to two. ESC X sends three bytes a column unscaled, so 0xFF fills
    // rows 0 to 7.
    const Row rows[] = {
        {"ESC K", false, {ESC + "K\x03" + NUL + "\xFF" + NUL + "\x81\n"},
         {{0, "###...###."}, {12, "###......."}, {23, "###...###."}}},
        {"ESC L", false, {ESC + "L\x03" + NUL + "\xFF" + NUL + "\x81\n"}, {{0, "#.#."}, {12, "#..."}}},
        {"ESC k", false, {ESC + "k\x01" + NUL + line24 + "\n"}, {{0, "#........"}, {23, "#........"}}},
        {"ESC k with emphasis", true, {ESC + "k\x01" + NUL + line24 + "\n"},
         {{0, "##......."}, {23, "##......."}}},
        {"ESC X", false, {ESC + "X\x01" + NUL + "\xFF" + NUL + NUL + "\n"}, {{0, "#."}, {7, "#."}, {8, ".."}}},
        {"ESC X across blocks", false, {ESC + "X\x01", NUL + "\xFF", NUL, NUL + "\n"}, {{0, "#."}, {8, ".."}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine({}, row.emphasize);
        AutoRefCounted<IDravikVector> actions = machine.run(row.blocks);
        ASSERT_EQ(Actions({"R24", "F8"}), describe(actions));
        for (const auto& expected : row.rows) {
            EXPECT_EQ(expected.second, pattern(rasterAt(actions, 0), expected.first,
                                               static_cast<uint32_t>(expected.second.size())));
        }
    }
}

TEST(Cmds13EmulatorTest, BitImageLengths) {
    // 100 bytes a row at 576 dots: 72 kept, the rest dropped; all 2400 taken,
    // so the 'A' after them is a character that no longer fits the line.
    const std::string row = std::string(71, '\0') + "\x01" + std::string(28, '\xFF');
    std::string data;
    for (int i = 0; i < 24; ++i) data += row;
    Machine machine;
    AutoRefCounted<IDravikVector> actions =
        machine.run({ESC + "k\x64" + NUL + data.substr(0, 1000), data.substr(1000) + "A\n"});
    ASSERT_EQ(Actions({"R24", "F8", "R24", "F8"}), describe(actions));
    for (uint32_t y : {0u, 23u}) {
        // First and last ink are the same column, so nothing but that one dot was printed in the
        // row.
        EXPECT_EQ(std::make_pair(575, 575), inkColumns(rasterAt(actions, 0), y));
    }

    // An empty image at the end of a block: complete, nothing drawn, no move.
    const int base = firstInk(rasterAt(Machine().run("A\n"), 0));
    Machine empty;
    EXPECT_EQ(Actions(), describe(empty.run(ESC + "K" + NUL + NUL)));
    // The 'A' comes in a block of its own. It would be lost if the empty image were still waiting
    // for data, and moved if the image had advanced the position.
    actions = empty.run("A\n");
    ASSERT_EQ(Actions({"R24", "F8"}), describe(actions));
    EXPECT_EQ(base, firstInk(rasterAt(actions, 0)));
}

}  // namespace
