/*
 * Checks which glyph record CodePage gives for a character code, and with what sizes, as number,
 * font, international set, double-byte encoding and user-defined glyphs change. Built-in glyphs
 * are mostly recognised by their address in the font tables, user-defined ones by their contents.
 * Settings move from the configuration set into the object when executeVeskLineModeInitialize()
 * runs. A new number or font shows in the glyphs after setCodePageData(), and downloads follow a
 * font change after a further copy call. Many tests keep one object through several steps, so
 * earlier calls in a test shape what later ones see.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CodePage.h"
#include "fonts/DBCSFont.h"
#include "fonts/FontTables.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::CodePage;
using com::veskora::ambrel::DBCSFont;
using com::veskora::ambrel::ICodePage;
namespace amb = com::veskora::ambrel;

namespace {

// The user-defined upper half of code page 255 is saved in two settings, one for each font.
const char* const kBlankA = "Ambrel/Defaults/Blank Code Page";
const char* const kBlankB = "Ambrel/Defaults/Blank Code Page FontB";

// The object gets no configuration until a test calls start() or setConfiguration(), so tests that
// do neither see its state straight after construction.
class CodePageTest : public ::testing::Test {
protected:
    CodePageTest() : sys(emptySet()), temp(emptySet()), cp(new CodePage()) {}

    // Hands over the sets, clears the object with a full initialise, then reads the settings.
    // Tests call it again after editing sys to begin from a clean state with the new values.
    void start() {
        cp->setConfiguration(sys, temp);
        cp->initialize();
        cp->executeVeskLineModeInitialize();
    }

    const uint8_t* glyph(uint16_t code) {
        // The code page returns a pointer to the dots. Stepping back by dataIndex gives the start
        // of the record, which can be compared directly with a font table entry.
        return cp->getCharacterBitmapData(code, 0, 0, 0, 0) - amb::dataIndex;
    }

    // Bytes rise by 7 and wrap at 256, so pattern(3) begins 3, 10, 17 and differs from patterns
    // with other seeds. The default 48 bytes hold 24 rows of 2 bytes; double-byte glyphs need 72.
    static std::vector<uint8_t> pattern(uint8_t seed, size_t size = 48) {
        std::vector<uint8_t> out(size);
        for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(seed + 7 * i);
        return out;
    }

    // Compares dots and leaves the header out, so a glyph is recognised wherever it is kept and
    // whatever width it reports.
    static bool holds(const uint8_t* record, const std::vector<uint8_t>& bitmap) {
        return std::memcmp(record + amb::dataIndex, bitmap.data(), bitmap.size()) == 0;
    }

    AutoRefCounted<IConfigurationSet> sys;
    AutoRefCounted<IConfigurationSet> temp;
    AutoRefCounted<CodePage> cp;
};

TEST_F(CodePageTest, AFreshObjectPrintsFromTheNormalTable) {
    EXPECT_EQ(amb::fontAData_CodePage_1[0x21], glyph(0x41));
    // The flags start at 99, so reading 0 afterwards proves that the call wrote them.
    uint32_t w = 0, h = 0, d = 0, f = 99;
    cp->getCharacterDimensions(0x41, &w, &h, &d, &f);
    EXPECT_EQ(12u, w);
    EXPECT_EQ(20u, h);
    EXPECT_EQ(4u, d);
    EXPECT_EQ(0u, f);
    // Number 0 goes with the table named 1, so the number is not the table's name.
    EXPECT_EQ(0u, cp->getCodePageNumber());
    EXPECT_EQ(ICodePage::fontA, cp->getFontSelect());
    EXPECT_EQ(ICodePage::internalFontType, cp->getFontType());
    EXPECT_FALSE(cp->getDBCSCharacterSetEncoding());
}

// Each row sets up a new object and names the record that should win. Together the rows fix the
// order in which downloads, slashed zero, international sets and double-byte tables are
// considered.
TEST_F(CodePageTest, GlyphLookupPrecedence) {
    const std::vector<uint8_t> download = pattern(3);
    struct Row {
        const char* name;
        std::function<void(CodePage&)> setup;
        uint16_t code;
        const uint8_t* expected;  // null: the download glyph
    };
    // A plain code maps to entry code - 0x20, and codes below 0x20 or above 0xFF get entry 0.
    // International glyphs follow at 225 + 14 * set + position, with the position from
    // getICSIndex(): set 1 and code 0x40 give 225 + 14 + 2.
    const Row rows[] = {
        {"control code", [](CodePage&) {}, 0x0A, amb::fontAData_CodePage_1[0]},
        {"beyond one byte", [](CodePage&) {}, 0x141, amb::fontAData_CodePage_1[0]},
        {"download over slashed zero",
         [&](CodePage& c) {
             // Both calls are needed: one defines the glyph, the other lets defined glyphs be
             // used.
             c.setDownloadCharacter(0x30, download.data());
             c.setUseDownloadCharacters(true);
             c.setUseSlashedZero(true);
         },
         0x30, 0},
        {"download not in use",
         [&](CodePage& c) {
             // The glyph is defined but not in use, so the slashed zero wins.
             c.setDownloadCharacter(0x30, download.data());
             c.setUseSlashedZero(true);
         },
         0x30, amb::fontAData_CodePage_1[amb::offsetSlashedZero]},
        {"download over international set",
         [&](CodePage& c) {
             // Set 1 also replaces 0x40, so this row has two candidates and the download has to
             // win.
             c.setDownloadCharacter(0x40, download.data());
             c.setUseDownloadCharacters(true);
             c.setInternationalCharacterSet(1);
         },
         0x40, 0},
        {"download over double-byte table",
         [&](CodePage& c) {
             // With encoding on, 0x41 would otherwise come from table 43.
             c.setDownloadCharacter(0x41, download.data());
             c.setUseDownloadCharacters(true);
             c.setDBCSCharacterSetEncoding(true);
         },
         0x41, 0},
        {"international set France",
         [](CodePage& c) { c.setInternationalCharacterSet(1); }, 0x40,
         amb::fontAData_CodePage_1[225 + 14 + 2]},
        {"yen, encoding off", [](CodePage& c) { c.setInternationalCharacterSet(8); }, 0x5C,
         amb::fontAData_CodePage_1[343]},
        {"yen, Japanese encoding",
         [](CodePage& c) {
             // The yen is at 225 + 14 * 8 + 6 = 343 in both tables; turning the encoding on
             // changes the table but not the entry.
             c.setInternationalCharacterSet(8);
             c.setDBCSCharacterSetEncoding(true);
             c.setDBCSCharacterSet(ICodePage::DBCS_Japanese);
         },
         0x5C, amb::fontAData_CodePage_43[343]},
        {"Japanese encoding ignores the international set",
         [](CodePage& c) {
             // Code 0x23 has position 0, so set 8 would give entry 337. The ordinary entry 0x03 is
             // expected instead.
             c.setInternationalCharacterSet(8);
             c.setDBCSCharacterSetEncoding(true);
             c.setDBCSCharacterSet(ICodePage::DBCS_Japanese);
         },
         0x23, amb::fontAData_CodePage_43[0x03]},
        {"won, Korean encoding",
         [](CodePage& c) {
             // 413 is 225 + 14 * 13 + 6. No international set is chosen here, so the won sign
             // comes from the Korean encoding alone.
             c.setDBCSCharacterSetEncoding(true);
             c.setDBCSCharacterSet(ICodePage::DBCS_Korean);
         },
         0x5C, amb::fontAData_CodePage_43[413]},
        {"Chinese encoding, international set from the code page table",
         [](CodePage& c) {
             // No double-byte set is chosen, so the default, Chinese, applies. The replacement
             // still comes from the table of the code page and not from table 43.
             c.setInternationalCharacterSet(2);
             c.setDBCSCharacterSetEncoding(true);
         },
         0x5B, amb::fontAData_CodePage_1[225 + 28 + 5]},
        {"Taiwanese encoding uses table 43",
         [](CodePage& c) {
             c.setDBCSCharacterSetEncoding(true);
             c.setDBCSCharacterSet(ICodePage::DBCS_Taiwanese);
         },
         0xB1, amb::fontAData_CodePage_43[0x91]},
        {"international set above 15 replaces nothing",
         [](CodePage& c) { c.setInternationalCharacterSet(40); }, 0x7E,
         amb::fontAData_CodePage_1[0x5E]},
        {"code page 255, ASCII from table 2",
         [](CodePage& c) {
             // Code page 255 has user-defined glyphs for its upper half only; ASCII is borrowed
             // from table 2.
             c.setCodePageNumber(255);
             c.setCodePageData();
         },
         0x41, amb::fontAData_CodePage_2[0x21]},
        {"code page 255, encoding on",
         [](CodePage& c) {
             // With encoding on, even the upper half of code page 255 gives way to table 43.
             c.setCodePageNumber(255);
             c.setCodePageData();
             c.setDBCSCharacterSetEncoding(true);
         },
         0xC1, amb::fontAData_CodePage_43[0xA1]},
        {"unknown code page keeps the glyphs",
         [](CodePage& c) {
             // Number 1 selects table 2 and number 200 has no table. setCodePageData() runs just
             // once, after both, so the choice made by number 1 has to outlast the unknown number.
             c.setCodePageNumber(1);
             c.setCodePageNumber(200);
             c.setCodePageData();
         },
         0xB0, amb::fontAData_CodePage_2[0x90]},
        {"font B", [](CodePage& c) {
             c.setCodePageNumber(32);
             c.setFontSelect(ICodePage::fontB);
             c.setCodePageData();
         },
         0xE9, amb::fontBData_CodePage_23[0xC9]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row keeps the settings of one row out of the next.
        cp = AutoRefCounted<CodePage>(new CodePage());
        row.setup(*cp.operator->());
        const uint8_t* record = glyph(row.code);
        if (row.expected) {
            EXPECT_EQ(row.expected, record);
        } else {
            EXPECT_TRUE(holds(record, download));
            // The record also needs a proper header: the width is that of font A, although the
            // caller supplied dots alone.
            EXPECT_EQ(12, record[amb::widthIndex]);
        }
    }
}

TEST_F(CodePageTest, BlankCodePagePrintsTheHighHalfOfCodePage255) {
    const std::vector<uint8_t> bitmap = pattern(9);
    cp->setCodePageNumber(255);
    // Code page 255 is selected before the glyph is defined, so this selection still shows an
    // empty cell with a complete header.
    cp->setCodePageData();
    cp->setBlankCodePageCharacter(0xC1, ICodePage::fontA, bitmap.data());
    const uint8_t* record = glyph(0xC1);
    EXPECT_EQ(std::vector<uint8_t>({12, 20, 4, 0}), std::vector<uint8_t>(record, record + 4));
    EXPECT_FALSE(holds(record, bitmap));  // active from the next table selection
    cp->setCodePageData();
    EXPECT_TRUE(holds(glyph(0xC1), bitmap));
    // Another number, even one that keeps table 2, prints the code page table.
    cp->setCodePageNumber(200);
    // Number 200 has no glyphs of its own and leaves table 2 in place, but it is no longer 255, so
    // the user-defined upper half stops being used.
    cp->setCodePageData();
    EXPECT_EQ(200u, cp->getCodePageNumber());
    EXPECT_EQ(amb::fontAData_CodePage_2[0xA1], glyph(0xC1));
}

// Compares whole records by content, because the two numbers may use separate tables that hold the
// same glyphs.
TEST_F(CodePageTest, CodePage3PrintsLikeCodePage1) {
    CodePage one;
    one.setCodePageNumber(1);
    one.setCodePageData();
    cp->setCodePageNumber(3);
    cp->setCodePageData();
    // The counter is wider than a byte; a uint8_t would wrap from 0xFF to 0 and the loop would not
    // end.
    for (uint16_t code = 0x20; code <= 0xFF; ++code) {
        EXPECT_EQ(0, std::memcmp(glyph(code), one.getCharacterBitmapData(code, 0, 0, 0, 0) - 4,
                                 amb::characterDataSize))
            << code;
    }
}

// setFontSelect() only notes the request. The width of a space stays 12 until setCodePageData()
// applies font B and makes it 9.
TEST_F(CodePageTest, FontChangesAtTheNextTableSelection) {
    EXPECT_EQ(12u, cp->getCharacterWidth(0x20));
    cp->setFontSelect(ICodePage::fontB);
    EXPECT_EQ(12u, cp->getCharacterWidth(0x20));
    cp->setCodePageData();
    EXPECT_EQ(9u, cp->getCharacterWidth(0x20));
    // Choosing not_set is not a way back to font A: font B stays in force after the next
    // selection.
    cp->setFontSelect(ICodePage::not_set);
    cp->setCodePageData();
    EXPECT_EQ(9u, cp->getCharacterWidth(0x20));
}

// Numbers and table names drift apart, as with number 32 and table 23, so each row gives both. The
// last two values are not recognised and give number 0; "normal" shows that case matters.
TEST_F(CodePageTest, CodePageSettingSelectsNumberAndTables) {
    const struct {
        const char* value;
        uint32_t number;
        const uint8_t* const* tableA;
        const uint8_t* const* tableB;
    } rows[] = {
        {"Normal", 0, amb::fontAData_CodePage_1, amb::fontBData_CodePage_1},
        {"437", 1, amb::fontAData_CodePage_2, amb::fontBData_CodePage_2},
        {"Katakana", 2, amb::fontAData_CodePage_3, amb::fontBData_CodePage_3},
        {"858", 4, amb::fontAData_CodePage_5, amb::fontBData_CodePage_5},
        {"866", 10, amb::fontAData_CodePage_11, amb::fontBData_CodePage_11},
        {"869", 17, amb::fontAData_CodePage_18, amb::fontBData_CodePage_18},
        {"928", 18, amb::fontAData_CodePage_19, amb::fontBData_CodePage_19},
        {"774", 20, amb::fontAData_CodePage_21, amb::fontBData_CodePage_21},
        {"874", 21, amb::fontAData_CodePage_22, amb::fontBData_CodePage_22},
        {"1252", 32, amb::fontAData_CodePage_23, amb::fontBData_CodePage_23},
        {"1251", 34, amb::fontAData_CodePage_25, amb::fontBData_CodePage_25},
        {"3840", 64, amb::fontAData_CodePage_26, amb::fontBData_CodePage_26},
        {"3843", 66, amb::fontAData_CodePage_28, amb::fontBData_CodePage_28},
        {"1001", 72, amb::fontAData_CodePage_34, amb::fontBData_CodePage_34},
        {"3041", 79, amb::fontAData_CodePage_41, amb::fontBData_CodePage_41},
        {"thai_42", 96, amb::fontAData_CodePage_46, amb::fontBData_CodePage_46},
        {"thai_18", 102, amb::fontAData_CodePage_52, amb::fontBData_CodePage_52},
        {"TCVN30", 110, amb::fontAData_CodePage_53, amb::fontBData_CodePage_53},
        {"TCVN31", 111, amb::fontAData_CodePage_54, amb::fontBData_CodePage_54},
        {"Blank", 255, amb::fontAData_CodePage_2, amb::fontBData_CodePage_2},
        {"3842", 0, amb::fontAData_CodePage_1, amb::fontBData_CodePage_1},
        {"normal", 0, amb::fontAData_CodePage_1, amb::fontBData_CodePage_1},
    };
    // Each row starts twice, once for each font. The row before "3842" leaves number 255 behind,
    // so the unrecognised value must actively return to 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        putText(sys, "Ambrel/Defaults/Code Page", row.value);
        putText(sys, "Ambrel/Defaults/Font", "FontA");
        start();
        EXPECT_EQ(row.number, cp->getCodePageNumber());
        EXPECT_EQ(row.tableA[0x21], glyph(0x41));
        putText(sys, "Ambrel/Defaults/Font", "FontB");
        start();
        EXPECT_EQ(row.tableB[0x21], glyph(0x41));
    }
}

TEST_F(CodePageTest, SettingsOfThePrinterInitialise) {
    start();
    EXPECT_FALSE(cp->getUseSlashedZero());
    EXPECT_EQ(0u, cp->getInternationalCharacterSet());

    putText(sys, "Ambrel/Defaults/Font", "fontb");  // case matters: font A
    putText(sys, "Ambrel/Defaults/Zero Style", "slashed");
    putText(sys, "Ambrel/Defaults/International Character Set", "Latin America");
    putText(sys, "Ambrel/Defaults/Character Set Encoding", "double byte");
    putText(sys, "Ambrel/Defaults/Double Byte Character Set", "Korean");
    // Switched on by hand so that the printer initialise has something to switch off.
    cp->setUseDownloadCharacters(true);
    // The values put into sys above have no effect on the object until this call reads them.
    cp->executeVeskLineModeInitialize();
    EXPECT_EQ(ICodePage::fontA, cp->getFontSelect());
    EXPECT_TRUE(cp->getUseSlashedZero());
    EXPECT_EQ(12u, cp->getInternationalCharacterSet());
    EXPECT_TRUE(cp->getDBCSCharacterSetEncoding());
    // The double-byte set is observed through the glyph for 0x5C: entry 413 means Korean and the
    // plain entry 0x3C means Chinese.
    EXPECT_EQ(amb::fontAData_CodePage_43[413], glyph(0x5C));  // Korean
    EXPECT_FALSE(cp->getUseDownloadCharacters());

    // Values outside the lists.
    putText(sys, "Ambrel/Defaults/Zero Style", "plain");
    putText(sys, "Ambrel/Defaults/International Character Set", "Atlantis");
    putText(sys, "Ambrel/Defaults/Character Set Encoding", "single byte");
    putText(sys, "Ambrel/Defaults/Double Byte Character Set", "Elvish");
    cp->executeVeskLineModeInitialize();
    EXPECT_FALSE(cp->getUseSlashedZero());
    EXPECT_EQ(0u, cp->getInternationalCharacterSet());
    EXPECT_FALSE(cp->getDBCSCharacterSetEncoding());
    // The setting has just turned the encoding off. It has to be on again for 0x5C to reveal which
    // set the unknown name led to.
    cp->setDBCSCharacterSetEncoding(true);
    EXPECT_EQ(amb::fontAData_CodePage_43[0x3C], glyph(0x5C));  // Chinese: no won

    // Missing keys give the power-on zero style, set and double-byte set.
    sys = emptySet();
    // The object still holds the old set, so the new, empty one has to be handed over.
    cp->setConfiguration(sys, temp);
    // These three values differ from the defaults, so the checks below pass only if missing keys
    // restore them.
    cp->setUseSlashedZero(true);
    cp->setInternationalCharacterSet(5);
    cp->setDBCSCharacterSet(ICodePage::DBCS_Korean);
    cp->executeVeskLineModeInitialize();
    EXPECT_FALSE(cp->getUseSlashedZero());
    EXPECT_EQ(0u, cp->getInternationalCharacterSet());
    cp->setDBCSCharacterSetEncoding(true);
    EXPECT_EQ(amb::fontAData_CodePage_43[0x3C], glyph(0x5C));  // Chinese

    // A setting of another type counts as missing.
    putUInt32(sys, "Ambrel/Defaults/Zero Style", 1);
    // Turned on first, because a setting that was simply skipped would leave it on.
    cp->setUseSlashedZero(true);
    cp->executeVeskLineModeInitialize();
    EXPECT_FALSE(cp->getUseSlashedZero());
}

TEST_F(CodePageTest, JapaneseModes) {
    // The mode shows in the lead-byte test of the Japanese set.
    auto mode = [&]() -> std::string {
        // The set is chosen on each call because the printer initialise may have put another one
        // back. Byte 0x41 leads a pair under JIS, 0x81 under Shift-JIS and neither when both modes
        // are off.
        cp->setDBCSCharacterSet(ICodePage::DBCS_Japanese);
        if (cp->isDBCSCharacter(0x41)) return "JIS";
        if (cp->isDBCSCharacter(0x81)) return "Shift-JIS";
        return "None";
    };
    // Shift-JIS is in force even before any configuration is given.
    EXPECT_EQ("Shift-JIS", mode());
    start();
    EXPECT_EQ("Shift-JIS", mode());
    // The order of the rows matters. An unknown value keeps the mode of the row before it, so
    // "bogus" stays JIS, while a missing key restores Shift-JIS even after None.
    const struct {
        const char* value;
        const char* mode;
    } rows[] = {{"JIS", "JIS"},       {"bogus", "JIS"},           {"None", "None"},
                {"Shift-JIS", "Shift-JIS"}, {"None", "None"}, {0, "Shift-JIS"}};
    for (const auto& row : rows) {
        if (row.value) {
            putText(sys, "Ambrel/Defaults/Japanese JIS Mode", row.value);
        } else {
            sys->removeSetting("Ambrel/Defaults/Japanese JIS Mode");
        }
        // The printer initialise runs without a full initialise, so the mode left by the previous
        // row is still there when the setting is read.
        cp->executeVeskLineModeInitialize();
        EXPECT_EQ(row.mode, mode()) << (row.value ? row.value : "missing");
    }
    cp->setShiftJISMode(true);
    cp->setJISMode(true);
    EXPECT_EQ("JIS", mode());  // JIS wins while both are on
    // The two modes are separate switches. Turning JIS off uncovers Shift-JIS, which has been on
    // all along.
    cp->setJISMode(false);
    EXPECT_EQ("Shift-JIS", mode());
    cp->setShiftJISMode(false);
    EXPECT_EQ("None", mode());
}

TEST_F(CodePageTest, LeadByteAndPairTests) {
    // The bytes sit on both sides of each limit: 0x7F and 0x80 for Chinese, 0xA0 and 0xA1 for
    // Korean. Shift-JIS has gaps: 0x81, 0xE0 and 0xFC lead a pair, while 0xA0, 0xDF, 0xF0 and 0xFD
    // do not.
    const struct {
        ICodePage::DBCSCharacterSet set;
        bool jis;
        bool shiftJis;
        uint8_t byte;
        bool lead;
    } leads[] = {
        {ICodePage::DBCS_Chinese, false, true, 0x80, true},
        {ICodePage::DBCS_Chinese, false, true, 0x7F, false},
        {ICodePage::DBCS_Taiwanese, false, true, 0xFF, true},
        {ICodePage::DBCS_Korean, false, true, 0xA0, false},
        {ICodePage::DBCS_Korean, false, true, 0xA1, true},
        {ICodePage::DBCS_Japanese, false, true, 0x81, true},
        {ICodePage::DBCS_Japanese, false, true, 0xFC, true},
        {ICodePage::DBCS_Japanese, false, true, 0xA0, false},
        {ICodePage::DBCS_Japanese, false, true, 0xDF, false},
        {ICodePage::DBCS_Japanese, false, true, 0xF0, false},
        {ICodePage::DBCS_Japanese, false, true, 0xFD, false},
        {ICodePage::DBCS_Japanese, false, true, 0xE0, true},
        {ICodePage::DBCS_Japanese, true, false, 0x21, true},
        {ICodePage::DBCS_Japanese, false, false, 0x81, false},
    };
    for (const auto& row : leads) {
        cp->setDBCSCharacterSet(row.set);
        // Both switches are set for each row because they persist, and a leftover JIS mode would
        // override Shift-JIS.
        cp->setJISMode(row.jis);
        cp->setShiftJISMode(row.shiftJis);
        // The encoding has not been turned on yet, so this test of a single byte works without it,
        // unlike the pair test below.
        EXPECT_EQ(row.lead, cp->isDBCSCharacter(row.byte)) << row.set << " " << int(row.byte);
        // With the encoding off the pair test is always false.
        EXPECT_FALSE(cp->isDBCSCharacter(row.byte, 0xA1));
    }

    cp->setDBCSCharacterSetEncoding(true);
    // The limits for the two bytes differ. Korean accepts 0xA0 as a second byte but not as a
    // first, and Chinese accepts a second byte as low as 0x20.
    const struct {
        ICodePage::DBCSCharacterSet set;
        uint8_t first, second;
        bool pair;
    } pairs[] = {
        {ICodePage::DBCS_Korean, 0xB0, 0xA0, true},
        {ICodePage::DBCS_Korean, 0xB0, 0x9F, false},
        {ICodePage::DBCS_Korean, 0xA0, 0xB0, false},
        {ICodePage::DBCS_Chinese, 0xB0, 0x20, true},
        {ICodePage::DBCS_Chinese, 0x41, 0xB0, false},
        {ICodePage::DBCS_Japanese, 0x82, 0xA0, true},
    };
    cp->setJISMode(false);
    cp->setShiftJISMode(true);
    for (const auto& row : pairs) {
        cp->setDBCSCharacterSet(row.set);
        EXPECT_EQ(row.pair, cp->isDBCSCharacter(row.first, row.second))
            << row.set << " " << int(row.first) << " " << int(row.second);
    }
}

// The position of a code within its group of 14 replacements; the glyph lookup adds it to 225 + 14
// * set. Code 0x40 is third in the list and so has position 2.
TEST_F(CodePageTest, InternationalIndex) {
    const uint8_t codes[] = {0x23, 0x24, 0x40, 0x58, 0x5A, 0x5B, 0x5C,
                             0x5D, 0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};
    for (int k = 0; k < 14; ++k) EXPECT_EQ(k, CodePage::getICSIndex(codes[k]));
    // Codes that no international set replaces give -1. 0x59 lies between two replaceable codes,
    // which rules out a simple range check.
    EXPECT_EQ(-1, CodePage::getICSIndex(0x41));
    EXPECT_EQ(-1, CodePage::getICSIndex(0x59));
}

// Follows definitions through font changes, deletion and both kinds of initialise. Each font has
// its own definitions, and the copy call brings those of the selected font into use.
TEST_F(CodePageTest, DownloadCharactersFollowTheFont) {
    const std::vector<uint8_t> a = pattern(1);
    cp->setDownloadCharacter(0x41, a.data());
    cp->setUseDownloadCharacters(true);
    EXPECT_TRUE(holds(glyph(0x41), a));

    // Font B with ESC % 1: its own (undefined) download table.
    cp->setFontSelect(ICodePage::fontB);
    cp->setCodePageData();
    // Needed after the change of font. Font B has no definitions yet, so 0x41 falls back to the
    // built-in glyph although downloads are still in use.
    cp->copyDownloadCharacterFromOriginalToTemporary();
    EXPECT_EQ(amb::fontBData_CodePage_1[0x21], glyph(0x41));
    const std::vector<uint8_t> b = pattern(2);
    cp->setDownloadCharacter(0x42, b.data());
    // A new definition shows at once without another copy, and its header takes the width of the
    // current font, 9.
    EXPECT_EQ(9, glyph(0x42)[amb::widthIndex]);
    EXPECT_TRUE(holds(glyph(0x42), b));

    cp->setFontSelect(ICodePage::fontA);
    cp->setCodePageData();
    cp->copyDownloadCharacterFromOriginalToTemporary();
    EXPECT_TRUE(holds(glyph(0x41), a));
    // The glyph defined for 0x42 under font B must not appear under font A.
    EXPECT_EQ(amb::fontAData_CodePage_1[0x22], glyph(0x42));

    // The printer initialise switches them off; they stay defined.
    cp->executeVeskLineModeInitialize();
    EXPECT_EQ(amb::fontAData_CodePage_1[0x21], glyph(0x41));
    cp->setUseDownloadCharacters(true);
    EXPECT_TRUE(holds(glyph(0x41), a));

    cp->delDownloadCharacter(0x41);
    EXPECT_EQ(amb::fontAData_CodePage_1[0x21], glyph(0x41));
    // Copying again must not bring the deleted glyph back, so deletion has to reach the kept
    // definitions as well as the ones in use.
    cp->copyDownloadCharacterFromOriginalToTemporary();
    EXPECT_EQ(amb::fontAData_CodePage_1[0x21], glyph(0x41));

    // Out-of-range codes are ignored.
    cp->setDownloadCharacter(0x80, a.data());
    cp->setDownloadCharacter(0x1F, a.data());
    cp->delDownloadCharacter(0x10);

    // A full initialise loses them.
    cp->setDownloadCharacter(0x43, a.data());
    cp->initialize();
    // Downloads are switched on and copied again, so a definition that survived the initialise
    // would show up here.
    cp->setUseDownloadCharacters(true);
    cp->copyDownloadCharacterFromOriginalToTemporary();
    EXPECT_EQ(amb::fontAData_CodePage_1[0x23], glyph(0x43));
}

// Each page has 128 records of 4 header bytes and 48 bitmap bytes: 128 * 52 = 6656. Code c is
// record c - 0x80.
TEST_F(CodePageTest, BlankCodePageIsSavedAs6656BytesPerFont) {
    // The set must be known before saving; without one saveBlankCodePage() writes nothing.
    cp->setConfiguration(sys, temp);
    const std::vector<uint8_t> bitmap = pattern(5);
    // 0x80 and 0xFF are the first and last codes of the page, so they test both ends of the saved
    // data, one in each font.
    cp->setBlankCodePageCharacter(0x80, ICodePage::fontA, bitmap.data());
    cp->setBlankCodePageCharacter(0xFF, ICodePage::fontB, bitmap.data());
    cp->setBlankCodePageCharacter(0x7F, ICodePage::fontA, bitmap.data());  // ignored
    cp->setBlankCodePageCharacter(0x81, ICodePage::not_set, bitmap.data());  // ignored
    sys->checkModified();
    cp->saveBlankCodePage();
    EXPECT_TRUE(sys->checkModified());

    const std::vector<uint8_t> a = binaryValue(sys, kBlankA);
    const std::vector<uint8_t> b = binaryValue(sys, kBlankB);
    ASSERT_EQ(6656u, a.size());
    ASSERT_EQ(6656u, b.size());
    // All 128 records carry a valid header, including those for codes that were never defined.
    for (size_t r = 0; r < 128; ++r) {
        EXPECT_EQ(std::vector<uint8_t>({12, 20, 4, 0}),
                  std::vector<uint8_t>(a.begin() + 52 * r, a.begin() + 52 * r + 4));
        EXPECT_EQ(std::vector<uint8_t>({9, 20, 4, 0}),
                  std::vector<uint8_t>(b.begin() + 52 * r, b.begin() + 52 * r + 4));
    }
    // Code 0x80 is record 0, with its dots in bytes 4 to 51. In the font B page, 0xFF is record
    // 127, which starts at byte 6604 and ends the block.
    EXPECT_EQ(bitmap, std::vector<uint8_t>(a.begin() + 4, a.begin() + 52));
    EXPECT_EQ(bitmap, std::vector<uint8_t>(b.begin() + 127 * 52 + 4, b.end()));
    // These are the dots of record 1, code 0x81. They stay empty because the definition with
    // not_set was ignored.
    EXPECT_EQ(std::vector<uint8_t>(48, 0), std::vector<uint8_t>(a.begin() + 56, a.begin() + 104));

    // The saved pages come back after a full initialise, headers as stored.
    std::vector<uint8_t> stored = a;
    // Record 0x41 is code 0xC1 and its first byte is the width. The value 10 differs from the
    // usual 12, so reading it back proves that stored headers are used as they are.
    stored[52 * 0x41] = 10;
    putBinary(sys, kBlankA, stored);
    putText(sys, "Ambrel/Defaults/Code Page", "Blank");
    cp->initialize();
    // Reads the setting "Blank" and so selects code page 255; without it the restored glyphs would
    // not be printed.
    cp->executeVeskLineModeInitialize();
    EXPECT_TRUE(holds(glyph(0x80), bitmap));
    EXPECT_EQ(10u, cp->getCharacterWidth(0xC1));

    // Saving again reuses the settings.
    cp->saveBlankCodePage();
    // The changed width survives another save, so headers are written back as loaded and not
    // rebuilt.
    EXPECT_EQ(stored, binaryValue(sys, kBlankA));
}

TEST_F(CodePageTest, BlankCodePageOfAnotherLengthIsIgnored) {
    // One page is a byte too short and the other a byte too long. They are filled with ones, so
    // any use of the short page would show as ink or an odd header below.
    std::vector<uint8_t> shortPage(6655, 0xFF);
    putBinary(sys, kBlankA, shortPage);
    putBinary(sys, kBlankB, std::vector<uint8_t>(6657, 0xFF));
    putText(sys, "Ambrel/Defaults/Code Page", "Blank");
    start();
    const uint8_t* record = glyph(0x90);
    // The cell falls back to the normal font A header with no dots, exactly as if nothing had been
    // saved.
    EXPECT_EQ(std::vector<uint8_t>({12, 20, 4, 0}), std::vector<uint8_t>(record, record + 4));
    EXPECT_EQ(std::vector<uint8_t>(48, 0), std::vector<uint8_t>(record + 4, record + 52));
}

TEST_F(CodePageTest, SavingWithoutASetWritesNothingAndAWrongTypeFails) {
    // There is no configuration yet, so this call must return quietly and not throw.
    cp->saveBlankCodePage();
    cp->setConfiguration(sys, temp);
    // The key exists but holds text. Saving does not replace it with binary data; the error
    // reaches the caller.
    putText(sys, kBlankA, "text");
    EXPECT_THROW(cp->saveBlankCodePage(), ISetting::SettingException);
}

// For Chinese and Korean the slot is the second byte minus 0xA1, so 0xFE gives 93; for JIS it is
// minus 0x21, so 0x60 gives 63. Shift-JIS counts from 0x40 and skips 0x7F: 0x7E gives 62 and 0x80
// gives 63. Pairs without a slot give -1, as does Japanese with both modes off.
TEST_F(CodePageTest, DoubleByteDownloadSlots) {
    const struct {
        ICodePage::DBCSCharacterSet set;
        bool jis;
        bool shiftJis;
        uint8_t first, second;
        int32_t slot;
    } rows[] = {
        {ICodePage::DBCS_Chinese, false, true, 0xFE, 0xA1, 0},
        {ICodePage::DBCS_Korean, false, true, 0xFE, 0xFE, 93},
        {ICodePage::DBCS_Taiwanese, false, true, 0xFE, 0xA0, -1},
        {ICodePage::DBCS_Chinese, false, true, 0xFD, 0xA1, -1},
        {ICodePage::DBCS_Japanese, true, false, 0x77, 0x21, 0},
        {ICodePage::DBCS_Japanese, true, false, 0x77, 0x60, 63},
        {ICodePage::DBCS_Japanese, true, false, 0x77, 0x7F, -1},
        {ICodePage::DBCS_Japanese, false, true, 0xEC, 0x7E, 62},
        {ICodePage::DBCS_Japanese, false, true, 0xEC, 0x80, 63},
        {ICodePage::DBCS_Japanese, false, true, 0xEC, 0x7F, -1},
        {ICodePage::DBCS_Japanese, false, true, 0xEC, 0x9F, -1},
        {ICodePage::DBCS_Japanese, false, false, 0xEC, 0x40, -1},
        {ICodePage::DBCS_Japanese, false, true, 0xFE, 0xA1, -1},
    };
    for (const auto& row : rows) {
        cp->setDBCSCharacterSet(row.set);
        cp->setJISMode(row.jis);
        cp->setShiftJISMode(row.shiftJis);
        EXPECT_EQ(row.slot, cp->getInternalDBCSDownloadLocation(row.first, row.second))
            << row.set << " " << int(row.first) << " " << int(row.second);
    }
}

TEST_F(CodePageTest, DoubleByteDownloadsAreSharedBetweenSets) {
    // A full-width glyph needs 24 rows of 3 bytes, 72 in all.
    const std::vector<uint8_t> glyph72 = pattern(4, 72);
    cp->setDBCSCharacterSetEncoding(true);
    cp->setDBCSCharacterSet(ICodePage::DBCS_Korean);
    cp->setDBCSDownloadCharacter(0xFE, 0xA1, glyph72.data());
    uint32_t w = 0, h = 0, d = 0, f = 0, wm = 0, hm = 0;
    bool valid = false;
    // The glyph was defined under Korean and is looked up under Chinese. The slot depends on the
    // byte pair and not on the set, so the same glyph must be found.
    cp->setDBCSCharacterSet(ICodePage::DBCS_Chinese);
    const uint8_t* found =
        cp->getDBCSCharacterBitmapData(0xFE, 0xA1, &w, &h, &d, &f, &valid, 2, 3, &wm, &hm);
    EXPECT_EQ(0, std::memcmp(found, glyph72.data(), 72));
    // The size comes back unmagnified, and the factors 2 and 3 are returned separately for the
    // caller to apply.
    EXPECT_EQ(24u, w);
    EXPECT_EQ(20u, h);
    EXPECT_EQ(4u, d);
    EXPECT_TRUE(valid);
    EXPECT_EQ(2u, wm);
    EXPECT_EQ(3u, hm);

    // JIS 0x7760 and Shift-JIS 0xEC80 are one slot.
    cp->setDBCSCharacterSet(ICodePage::DBCS_Japanese);
    cp->setJISMode(true);
    cp->setDBCSDownloadCharacter(0x77, 0x60, glyph72.data());
    // Turning JIS off leaves Shift-JIS, which is on from the start. The lookup then uses other
    // bytes but reaches the same slot: 0x60 - 0x21 = 63 and 0x80 - 0x40 - 1 = 63.
    cp->setJISMode(false);
    found = cp->getDBCSCharacterBitmapData(0xEC, 0x80, &w, &h, &d, &f, &valid, 1, 1, &wm, &hm);
    EXPECT_EQ(0, std::memcmp(found, glyph72.data(), 72));

    // Deleted or after a full initialise: the blank glyph.
    cp->delDBCSDownloadCharacter(0xEC, 0x80);
    found = cp->getDBCSCharacterBitmapData(0xEC, 0x80, &w, &h, &d, &f, &valid, 1, 1, &wm, &hm);
    // The address is compared, so an empty slot must return the shared blank glyph of the set and
    // not a cleared copy.
    EXPECT_EQ(DBCSFont::blankGlyph(DBCSFont::japanese), found);
    cp->initialize();
    // Encoding and set are chosen again, so the lookup does not depend on what the full initialise
    // leaves behind.
    cp->setDBCSCharacterSetEncoding(true);
    cp->setDBCSCharacterSet(ICodePage::DBCS_Chinese);
    found = cp->getDBCSCharacterBitmapData(0xFE, 0xA1, &w, &h, &d, &f, &valid, 1, 1, &wm, &hm);
    EXPECT_EQ(DBCSFont::blankGlyph(DBCSFont::chinese), found);
}

TEST_F(CodePageTest, ScalableRequestsGiveBlankCellsWithoutAFont) {
    uint32_t w = 0, h = 0, f = 99;
    cp->setCodePageNumber(1);
    cp->setCodePageData();
    // The cell is 12 * 2 = 24 dots wide and (20 + 4) * 3 = 72 high. The height includes the part
    // below the baseline, unlike the 20 that the other lookups report.
    const uint8_t* cell = cp->getScalableCharacterBitmapData(0xB0, 2, 3, &w, &h, &f);
    EXPECT_EQ(24u, w);
    EXPECT_EQ(72u, h);
    // The flags still come from the built-in record for 0xB0, entry 0x90, so the caller can
    // recognise block graphics although the cell is blank.
    EXPECT_EQ(static_cast<uint32_t>(amb::fontAData_CodePage_2[0x90][amb::flagsIndex]), f);
    // The cell must hold zeros over its full size, 3 bytes for each of the 72 rows.
    EXPECT_EQ(std::vector<uint8_t>(3 * 72, 0), std::vector<uint8_t>(cell, cell + 3 * 72));
}

}  // namespace
