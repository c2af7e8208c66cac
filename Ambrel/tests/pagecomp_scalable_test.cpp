// Scalable-font rendering with outline fonts from Debian: the settings that
// open the font, glyph cells and baselines, proportional widths, flags and
// Unicode values taken from the bitmap lookup's state, the Japanese route,
// the character renderable over scalable glyphs and the fallback to the
// bitmap fonts. Only structure is checked: the dots depend on FreeType.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Character.h"
#include "CodePage.h"
#include "PageController.h"
#include "ScalableFont.h"
#include "fonts/DBCSFont.h"
#include "fonts/FontTables.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::Character;
using com::veskora::ambrel::CodePage;
using com::veskora::ambrel::DBCSFont;
using com::veskora::ambrel::ICodePage;
using com::veskora::ambrel::ICommand;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;
namespace amb = com::veskora::ambrel;

namespace {

const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

const char* const kFont = "Ambrel/ScalableFontRendering/Font";
const char* const kEnabled = "Ambrel/ScalableFontRendering/Enabled";
const char* const kWidth = "Ambrel/ScalableFontRendering/Width";
const char* const kHeight = "Ambrel/ScalableFontRendering/Height";
const char* const kProportional = "Ambrel/ScalableFontRendering/Proportional";

void putBool(const AutoRefCounted<IConfigurationSet>& set, const std::string& key, bool value) {
    putSetting(set, key, ISetting::boolType)->setValue(value);
}

// The system set of a printer drawing with font file, enabled.
AutoRefCounted<IConfigurationSet> scalableSet(const std::string& file) {
    AutoRefCounted<IConfigurationSet> set = emptySet();
    putText(set, kFont, file);
    putBool(set, kEnabled, true);
    return set;
}

struct Glyph {
    uint32_t width, height, flags;
    std::vector<uint8_t> rows;

    uint32_t stride() const { return (width + 7) / 8; }
    bool dot(uint32_t x, uint32_t y) const {
        return (rows[y * stride() + x / 8] >> (7 - x % 8)) & 1;
    }
    bool rowInked(uint32_t y) const {
        for (uint32_t b = 0; b < stride(); ++b) {
            if (rows[y * stride() + b]) return true;
        }
        return false;
    }
    int lowestInkedRow() const {
        for (uint32_t y = height; y > 0; --y) {
            if (rowInked(y - 1)) return static_cast<int>(y - 1);
        }
        return -1;
    }
};

class ScalableTest : public ::testing::Test {
protected:
    void start(const AutoRefCounted<IConfigurationSet>& system) {
        for (const char* file : {kMono, kSans, kGothic}) {
            ASSERT_EQ(0, ::access(file, R_OK)) << file << " (run scripts/setup)";
        }
        cp = AutoRefCounted<CodePage>(new CodePage());
        cp->setConfiguration(system, emptySet());
        cp->initialize();
    }

    Glyph glyph(uint8_t code, uint32_t widthMag = 1, uint32_t heightMag = 1) {
        Glyph g = {0, 0, 0, {}};
        const uint8_t* data =
            cp->getScalableCharacterBitmapData(code, widthMag, heightMag, &g.width, &g.height,
                                               &g.flags);
        g.rows.assign(data, data + static_cast<size_t>((g.width + 7) / 8) * g.height);
        return g;
    }

    AutoRefCounted<CodePage> cp;
};

TEST_F(ScalableTest, SettingsOpenTheFont) {
    // A FIFO without a writer is never waited on.
    const std::string fifo = std::string(::testing::TempDir()) + "scalable_fifo_" +
                             std::to_string(getpid());
    ::unlink(fifo.c_str());
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string withZero = std::string(kMono) + std::string(1, '\0') + "x";
    const struct {
        const char* name;
        const char* file;  // null: no "Font" key
        int enabled;       // -1: no "Enabled" key
        bool scalable;
    } cases[] = {
        {"enabled", kMono, 1, true},
        {"missing file", "/nonexistent/font.ttf", 1, false},
        {"not a font", "/etc/hostname", 1, false},
        {"FIFO", fifo.c_str(), 1, false},
        {"directory", "/etc", 1, false},
        {"device", "/dev/zero", 1, false},
        {"empty file", "/dev/null", 1, false},
        {"no file named", nullptr, 1, false},
        {"disabled", kMono, 0, false},
        {"no Enabled key", kMono, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = emptySet();
        if (c.file) putText(set, kFont, c.file);
        if (c.enabled >= 0) putBool(set, kEnabled, c.enabled != 0);
        start(set);
        EXPECT_EQ(c.scalable ? ICodePage::scalableFontType : ICodePage::internalFontType,
                  cp->getFontType());
    }
    ::unlink(fifo.c_str());
    // A name holding a zero byte names no file, not the font before it.
    start(scalableSet(withZero));
    EXPECT_EQ(ICodePage::internalFontType, cp->getFontType());
    // "Enabled" of another type counts as absent.
    AutoRefCounted<IConfigurationSet> text = scalableSet(kMono);
    putText(text, kEnabled, "true");
    start(text);
    EXPECT_EQ(ICodePage::internalFontType, cp->getFontType());
    // A later initialise that finds the file gone leaves the bitmap fonts in use.
    AutoRefCounted<IConfigurationSet> set = scalableSet(kMono);
    start(set);
    putText(set, kFont, "/nonexistent/font.ttf");
    cp->executeVeskLineModeInitialize();
    EXPECT_EQ(ICodePage::internalFontType, cp->getFontType());
}

TEST_F(ScalableTest, CellsAndBaselines) {
    start(scalableSet(kMono));
    const struct {
        uint32_t widthMag, heightMag, width, height;
    } cells[] = {{1, 1, 12, 24}, {1, 2, 12, 48}, {2, 1, 24, 24}, {3, 3, 36, 72}};
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.widthMag << "x" << c.heightMag);
        const Glyph x = glyph('x', c.widthMag, c.heightMag);
        const Glyph g = glyph('g', c.widthMag, c.heightMag);
        EXPECT_EQ(c.width, x.width);
        EXPECT_EQ(c.height, x.height);
        EXPECT_EQ(static_cast<size_t>((c.width + 7) / 8) * c.height, x.rows.size());
        // The baseline is row (H / 6) x 5: x stands on it, g's tail goes below.
        const int baseline = static_cast<int>(c.height / 6 * 5);
        EXPECT_EQ(baseline - 1, x.lowestInkedRow());
        EXPECT_GE(g.lowestInkedRow(), baseline);
        EXPECT_LT(g.lowestInkedRow(), static_cast<int>(c.height));
    }
    // The tail of g lies in rows 20-23 of a 12 x 24 cell of 2 x 24 bytes.
    const Glyph g = glyph('g');
    EXPECT_EQ(48u, g.rows.size());
    EXPECT_TRUE(g.rowInked(20) || g.rowInked(21));
    EXPECT_FALSE(glyph('x').rowInked(20));
    // Space and control codes are blank cells.
    for (uint8_t code : {0x20, 0x0A, 0x00}) {
        const Glyph blank = glyph(code, 2, 1);
        EXPECT_EQ(24u, blank.width);
        EXPECT_EQ(-1, blank.lowestInkedRow());
    }
}

TEST_F(ScalableTest, RenderedGlyphsKeepTheirDots) {
    // A glyph made again, after others and after the kept glyphs overflowed
    // with large cells, has the dots of a fresh code page's.
    AutoRefCounted<IConfigurationSet> set = scalableSet(kMono);
    putUInt32(set, kWidth, 255);
    putUInt32(set, kHeight, 255);
    start(set);
    const Glyph first = glyph('A', 2, 2);
    for (uint8_t code = 'B'; code < 'Z'; ++code) glyph(code, 8, 8);
    const Glyph again = glyph('A', 2, 2);
    start(set);
    const Glyph fresh = glyph('A', 2, 2);
    EXPECT_EQ(fresh.rows, first.rows);
    EXPECT_EQ(fresh.rows, again.rows);
    EXPECT_NE(-1, fresh.lowestInkedRow());
}

TEST_F(ScalableTest, ConfiguredCellSizes) {
    const struct {
        uint32_t width, height;  // settings
        uint32_t cellWidth, cellHeight;
    } cases[] = {
        {16, 32, 16, 32},
        {0, 0, 12, 24},        // unusable sizes keep the previous ones
        {256, 1000, 12, 24},
        {255, 255, 255, 255},
    };
    for (const auto& c : cases) {
        AutoRefCounted<IConfigurationSet> set = scalableSet(kMono);
        putUInt32(set, kWidth, c.width);
        putUInt32(set, kHeight, c.height);
        start(set);
        const Glyph a = glyph('A');
        EXPECT_EQ(c.cellWidth, a.width) << c.width;
        EXPECT_EQ(c.cellHeight, a.height) << c.height;
    }
}

TEST_F(ScalableTest, ProportionalWidths) {
    AutoRefCounted<IConfigurationSet> set = scalableSet(kSans);
    putBool(set, kProportional, true);
    start(set);
    const Glyph i = glyph('i');
    const Glyph m = glyph('m');
    EXPECT_LT(i.width, 12u);
    EXPECT_LT(i.width, m.width);
    EXPECT_EQ(24u, i.height);
    EXPECT_EQ(12u, glyph(' ').width);
    // Double width doubles the font size, so the advance too (within rounding).
    EXPECT_NEAR(2.0 * m.width, glyph('m', 2, 1).width, 2.0);
}

TEST_F(ScalableTest, FlagsAndUnicodeValuesFollowTheCharacterState) {
    start(scalableSet(kMono));
    // Code page 1 (437): the box-drawing glyphs keep the bitmap flag.
    cp->setCodePageNumber(1);
    cp->setCodePageData();
    EXPECT_EQ(static_cast<uint32_t>(ICodePage::blockGraphicCharacter), glyph(0xB3).flags);
    EXPECT_EQ(0u, glyph('A').flags);
    const Glyph a437 = glyph(0x85);  // a with grave in 437

    // International set France: 0x40 is a with grave whatever the code page;
    // 0x41 still comes from the code page.
    const Glyph letterA = glyph(0x41);
    cp->setInternationalCharacterSet(1);
    EXPECT_EQ(a437.rows, glyph(0x40).rows);
    EXPECT_EQ(letterA.rows, glyph(0x41).rows);
    cp->setCodePageNumber(32);  // 1252
    cp->setCodePageData();
    EXPECT_EQ(a437.rows, glyph(0x40).rows);
    cp->setInternationalCharacterSet(0);

    // Code page 255: 0x80-0xFF from the 437 mapping, not the blank code page.
    cp->setCodePageNumber(255);
    cp->setCodePageData();
    EXPECT_EQ(a437.rows, glyph(0x85).rows);
    EXPECT_NE(-1, glyph(0x85).lowestInkedRow());

    // Code page 18 maps through 1253: alpha with tonos at 0xA2 is the 869 one at 0x86.
    cp->setCodePageNumber(18);
    cp->setCodePageData();
    const Glyph alpha1253 = glyph(0xA2);
    cp->setCodePageNumber(17);
    cp->setCodePageData();
    EXPECT_EQ(alpha1253.rows, glyph(0x86).rows);
}

TEST_F(ScalableTest, JapaneseDoubleByteRoute) {
    AutoRefCounted<IConfigurationSet> set = scalableSet(kGothic);
    putText(set, "Ambrel/Defaults/Character Set Encoding", "double byte");
    putText(set, "Ambrel/Defaults/Double Byte Character Set", "Japanese");
    putText(set, "Ambrel/Defaults/Japanese JIS Mode", "JIS");
    start(set);
    EXPECT_EQ(0x3042u, CodePage::convertJIStoUnicode(0x2422));
    EXPECT_EQ(0u, CodePage::convertJIStoUnicode(0x9321));
    EXPECT_EQ(0u, CodePage::convertJIStoUnicode(0x2920));
    uint32_t w, h, d, f, wm, hm;
    bool valid = false;
    const uint8_t* glyph =
        cp->getDBCSCharacterBitmapData(0x24, 0x22, &w, &h, &d, &f, &valid, 2, 3, &wm, &hm);
    EXPECT_TRUE(valid);
    EXPECT_EQ(48u, w);
    EXPECT_EQ(72u, h);
    EXPECT_EQ(0u, d);
    EXPECT_EQ(1u, wm);
    EXPECT_EQ(1u, hm);
    bool inked = false;
    for (size_t i = 0; i < 6u * 72u; ++i) inked = inked || glyph[i];
    EXPECT_TRUE(inked);
    // A code with no Unicode value takes the bitmap glyph.
    glyph = cp->getDBCSCharacterBitmapData(0x93, 0x21, &w, &h, &d, &f, &valid, 1, 1, &wm, &hm);
    EXPECT_EQ(amb::kcgJp10i, glyph);
    EXPECT_EQ(24u, w);
    EXPECT_EQ(20u, h);
    EXPECT_EQ(4u, d);
}

AutoRefCounted<IPageController> pageOver(const AutoRefCounted<IConfigurationSet>& system) {
    AutoRefCounted<IPageController> page(new PageController());
    page->setConfiguration(system, emptySet());
    page->initialize();
    return page;
}

// A character of the byte, measured with the page's current state.
AutoRefCounted<Character> measured(const AutoRefCounted<IPageController>& page, uint8_t byte) {
    Character::InitializeData data;
    data.d_charIndex = byte;
    data.d_codePage = page->getCodePage();
    data.d_attributes = page->getCharacterAttributes();
    data.d_colorState = page->getColorState();
    AutoRefCounted<Character> character(new Character());
    character->setCommandData(&data, sizeof(data));
    return character;
}

TEST(ScalableCharacterTest, MagnifiedBoxAndALineOfMoreThan100Glyphs) {
    AutoRefCounted<IConfigurationSet> sys = scalableSet(kMono);
    putUInt32(sys, kWidth, 3);
    AutoRefCounted<IPageController> page = pageOver(sys);
    ASSERT_EQ(ICodePage::scalableFontType, page->getCodePage()->getFontType());

    // Height magnification 2: glyph 48 rows, box 40 above and 8 below, drawn
    // at magnification 1.
    IPageController::CharacterAttributes tall = page->getCharacterAttributes();
    tall.d_heightMag = 2;
    page->setCharacterAttributes(tall);
    AutoRefCounted<Character> big = measured(page, 'H');
    EXPECT_EQ(3u, big->getWidth());
    EXPECT_EQ(40u, big->getHeight());
    EXPECT_EQ(8u, big->getDepth());
    EXPECT_EQ(1u, big->getHeightMag());
    big->reset();
    tall.d_heightMag = 1;
    page->setCharacterAttributes(tall);

    // 150 characters 3 dots wide on one line, each drawing its own glyph.
    std::vector<AutoRefCounted<Character>> held;
    std::vector<uint8_t> codes;
    AutoRefCounted<IDravikVector> actions = makeVector();
    for (int i = 0; i < 150; ++i) {
        codes.push_back(static_cast<uint8_t>('!' + (i * 7) % 94));
        AutoRefCounted<Character> c = measured(page, codes.back());
        c->executeCommand(page, actions);
        held.push_back(c);
    }
    page->printLineBuffer(false, actions);
    ASSERT_EQ(1u, actions->getSize());
    AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
    ASSERT_EQ(24u, raster->getHeight());
    for (size_t i = 0; i < codes.size(); ++i) {
        uint32_t w = 0, h = 0, f = 0;
        const uint8_t* expected =
            page->getCodePage()->getScalableCharacterBitmapData(codes[i], 1, 1, &w, &h, &f);
        ASSERT_EQ(3u, w);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                ASSERT_EQ(((expected[y] >> (7 - x)) & 1) != 0,
                          dot(raster, static_cast<uint32_t>(3 * i) + x, y))
                    << "character " << i << " at " << x << "," << y;
            }
        }
    }
}

TEST(ScalableCharacterTest, MissingFontPrintsBitmapGlyphs) {
    AutoRefCounted<IConfigurationSet> sys = scalableSet("/nonexistent/font.ttf");
    AutoRefCounted<IPageController> page = pageOver(sys);
    AutoRefCounted<Character> c = measured(page, 'A');
    EXPECT_EQ(12u, c->getWidth());
    EXPECT_EQ(20u, c->getHeight());
    EXPECT_EQ(4u, c->getDepth());
    AutoRefCounted<IDravikVector> actions = makeVector();
    c->executeCommand(page, actions);
    page->printLineBuffer(false, actions);
    ASSERT_EQ(1u, actions->getSize());
    const uint8_t* a = amb::fontAData_CodePage_1[0x21] + amb::dataIndex;
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < 12; ++x) {
            ASSERT_EQ(((a[2 * y + x / 8] >> (7 - x % 8)) & 1) != 0, dot(rasterAt(actions, 0), x, y));
        }
    }
}

TEST(ScalableFontFileTest, AFontFileCutWhileOpenGivesBlankGlyphsNotAFault) {
    // The font is read from its file as glyphs are needed: a file cut short
    // meanwhile must give FreeType short reads, not stop the process.
    const std::string copy = ::testing::TempDir() + "cut-font.ttf";
    {
        std::ifstream in(kGothic, std::ios::binary);
        std::ofstream out(copy.c_str(), std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    amb::ScalableFont font;
    ASSERT_TRUE(font.open(copy));
    ASSERT_EQ(0, ::truncate(copy.c_str(), 4096));
    for (uint32_t unicode : {0x65E5u, 0x672Cu, 0x8A9Eu, 0x41u}) {
        uint32_t cellWidth = 0;
        const std::vector<uint8_t>& rows = font.glyph(unicode, 24, 24, false, &cellWidth);
        EXPECT_EQ(24u, cellWidth);
        EXPECT_LE(rows.size(), 3u * 24u);
    }
    font.close();
    ::unlink(copy.c_str());
}

}  // namespace
