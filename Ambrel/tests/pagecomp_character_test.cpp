/*
 * Drives Character through its command life, then compares what it draws with the glyph bitmaps it
 * was given. The first fixture works on one Character and one CodePage: begin() sends the first
 * byte, second() the byte that may follow, and draw() renders into a raster of the character's own
 * size. The second fixture plays the parser in front of a PageController, which gathers executed
 * characters and turns them into line rasters. Expected dots are computed from the font data, so
 * the tests check placement, magnification and style and hold no stored images. A Character has to
 * be in its reset state before it takes new data, and rendering puts it back there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <veskora/tolvane/ITolvaneFactory.h>

#include "Character.h"
#include "CodePage.h"
#include "PageController.h"
#include "fonts/FontTables.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::Character;
using com::veskora::ambrel::CodePage;
using com::veskora::ambrel::ICodePage;
using com::veskora::ambrel::ICommand;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;
using com::veskora::tolvane::IBinaryDataBlock;
namespace amb = com::veskora::ambrel;

namespace {

typedef IPageController::CharacterAttributes Attributes;

// Baseline that tests change one member at a time. The half-width left space stays 0, so an
// unmagnified full-width cell is 1 + 24 + 1 = 26 dots and a half-width cell 0 + 12 + 1 = 13.
Attributes plainAttributes() {
    Attributes a;
    // Every member not assigned below ends up zero or false: no pitch and no bold, underline,
    // upperline or inversion.
    std::memset(&a, 0, sizeof(a));
    a.d_fontWidth = 12;
    a.d_fullWidthDBCSLeftSpace = 1;
    a.d_fullWidthDBCSRightSpace = 1;
    a.d_halfWidthDBCSRightSpace = 1;
    a.d_widthMag = 1;
    a.d_heightMag = 1;
    return a;
}

// A dot of a glyph bitmap of rows of ceil(width / 8) bytes.
bool glyphDot(const uint8_t* bitmap, uint32_t width, uint32_t x, uint32_t y) {
    // Rows are padded to whole bytes: a 12-dot row takes 2 bytes and a 24-dot row takes 3.
    const uint32_t stride = (width + 7) / 8;
    // The leftmost dot is the highest bit of its byte. For width 12, dot (9, 1) is in byte 1 * 2 +
    // 1 = 3, shifted right by 7 - 1 = 6. An x beyond the width would read padding or the next row,
    // so callers keep x in range.
    return (bitmap[y * stride + x / 8] >> (7 - x % 8)) & 1;
}

// Both objects are new for each test, but settings made on the code page last until the test ends,
// so the order of calls within a test matters.
class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() : codePage(new CodePage()), character(new Character()) {}

    // Starts a character and needs it to be reset; otherwise setCommandData throws
    // notResetException. A byte that stands alone completes at once, while a possible lead byte
    // leaves the character in initializedState, waiting for second().
    void begin(uint16_t byte, const Attributes& attributes = plainAttributes(),
               IPageController::ColorState color = IPageController::blackColorState) {
        Character::InitializeData data;
        data.d_charIndex = byte;
        data.d_codePage = static_pointer_cast<ICodePage>(codePage);
        data.d_attributes = attributes;
        data.d_colorState = color;
        // The size is checked by the callee: CommandStateChecks passes one byte less and gets
        // badDataException.
        character->setCommandData(&data, sizeof(data));
    }

    // Returns how many bytes the character took: 1 when the byte became the second half of a pair,
    // 0 when it stays with the caller.
    uint32_t second(uint8_t byte) { return character->addData(byteBlock({byte}), 0); }

    // A raster the size of the character's box, pre-filled when asked, with
    // the character drawn into it.
    AutoRefCounted<IGenericRaster> draw(bool prefill = false) {
        // The raster is sized before render() is called, because rendering resets the character.
        // Height and depth are added, so a plain character gets 20 + 4 = 24 rows.
        AutoRefCounted<IGenericRaster> raster = getDravikFactory()->createGenericRaster();
        raster->initialize(character->getWidth(), character->getHeight() + character->getDepth(),
                           203, 1, false, false, IGenericRaster::general);
        // The single window covers the whole raster in the black plane, so a character of another
        // colour has nowhere to draw.
        AutoRefCounted<IRasterWindow> windows[1] = {
            raster->getCanvas(0, 0, raster->getWidth(), raster->getHeight(),
                              IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey)};
        // On a filled raster, a dot the character fails to clear stays visible; on an empty one it
        // would go unnoticed.
        if (prefill) {
            windows[0]->drawBox(0, 0, raster->getWidth(), raster->getHeight(),
                                IRasterWindow::fillBox);
        }
        character->render(windows, 1);
        return raster;
    }

    // The four null outputs tell the code page that only the pointer is wanted. It points at the
    // dots, past the header of the glyph record.
    const uint8_t* bitmapOf(uint16_t code) {
        return codePage->getCharacterBitmapData(code, 0, 0, 0, 0);
    }

    AutoRefCounted<CodePage> codePage;
    AutoRefCounted<Character> character;
};

// Pitch is added before magnification: the second row gives (12 + 3) * 2 = 30 and the last (9 + 1)
// * 3 = 30. Height and depth are multiplied separately, 20 * 2 = 40 and 4 * 2 = 8.
TEST_F(CharacterTest, MeasuresSingleByteCharacters) {
    const struct {
        ICodePage::FontABTypeSet font;
        uint8_t pitch, widthMag, heightMag;
        uint32_t width, height, depth;
    } rows[] = {
        {ICodePage::fontA, 0, 1, 1, 12, 20, 4},
        {ICodePage::fontA, 3, 2, 2, 30, 40, 8},
        {ICodePage::fontB, 0, 1, 1, 9, 20, 4},
        {ICodePage::fontB, 1, 3, 1, 30, 20, 4},
    };
    for (const auto& row : rows) {
        // The font has to be set before setCodePageData(), since the tables are selected there; in
        // the other order the row would be measured in the previous font.
        codePage->setFontSelect(row.font);
        codePage->setCodePageData();
        Attributes a = plainAttributes();
        a.d_pitch = row.pitch;
        a.d_widthMag = row.widthMag;
        a.d_heightMag = row.heightMag;
        begin('A', a);
        EXPECT_EQ(ICommand::completedState, character->getCommandState());
        EXPECT_EQ(row.width, character->getWidth());
        EXPECT_EQ(row.height, character->getHeight());
        EXPECT_EQ(row.depth, character->getDepth());
        EXPECT_EQ(row.heightMag, character->getHeightMag());
        EXPECT_EQ(0u, character->requiredRemainingDataLength());
        EXPECT_EQ(IRenderable::baselineAlignment, character->getVerticalAlignment());
        EXPECT_TRUE(character->canCauseLineWrap());
        EXPECT_FALSE(character->isHorizontalPositionFixed());
        EXPECT_FALSE(character->protectFromMerge() || character->protectFromCompress());
        // Without this reset the next row's begin() would throw.
        character->reset();
    }
}

// JIS mode makes bytes such as 0x24 lead bytes, although they are printable ASCII codes in
// single-byte text.
TEST_F(CharacterTest, MeasuresDoubleByteCharacters) {
    codePage->setDBCSCharacterSetEncoding(true);
    codePage->setDBCSCharacterSet(ICodePage::DBCS_Japanese);
    codePage->setJISMode(true);
    Attributes a = plainAttributes();
    // Full-width and half-width spaces differ on purpose: using the full-width ones for the second
    // row would give (3 + 12 + 3) * 2 = 36 instead of 30.
    a.d_fullWidthDBCSLeftSpace = 3;
    a.d_fullWidthDBCSRightSpace = 3;
    a.d_halfWidthDBCSLeftSpace = 1;
    a.d_halfWidthDBCSRightSpace = 2;
    a.d_widthMag = 2;
    const struct {
        uint8_t first, second;
        ICommand::CommandState state;
        uint32_t width;
    } rows[] = {
        {0x24, 0x22, ICommand::completedState, 60},  // (3 + 24 + 3) x 2
        {0x29, 0x31, ICommand::completedState, 30},  // (1 + 12 + 2) x 2
        {0x2E, 0x21, ICommand::abortedState, 0},     // not covered: prints nothing
    };
    for (const auto& row : rows) {
        begin(row.first, a);
        EXPECT_EQ(ICommand::initializedState, character->getCommandState());
        EXPECT_EQ(1u, character->requiredRemainingDataLength());
        // The uncovered pair also takes its second byte. If it returned 0, that byte would be
        // printed as a character of its own.
        EXPECT_EQ(1u, second(row.second));
        EXPECT_EQ(row.state, character->getCommandState());
        if (row.state == ICommand::completedState) {
            EXPECT_EQ(row.width, character->getWidth());
            // Only the width is magnified here, so the vertical size stays 20 + 4.
            EXPECT_EQ(20u, character->getHeight());
            EXPECT_EQ(4u, character->getDepth());
        }
        character->reset();
    }
}

// The character waits for a second byte even though double-byte encoding is off. The decision
// falls when that byte arrives: 0xB0 then completes as a 12-dot single character and the byte is
// not used.
TEST_F(CharacterTest, ALeadByteWithoutEncodingPrintsAlone) {
    codePage->setCodePageNumber(1);
    codePage->setCodePageData();
    begin(0xB0);
    EXPECT_EQ(ICommand::initializedState, character->getCommandState());
    // A result of 0 means that 0x41 still has to be sent as the next character.
    EXPECT_EQ(0u, second(0x41));
    EXPECT_EQ(ICommand::completedState, character->getCommandState());
    EXPECT_EQ(12u, character->getWidth());
    EXPECT_EQ(0u, character->requiredRemainingDataLength());
    // The character is complete now, so offering the same byte again is an error and no longer a
    // quiet 0.
    EXPECT_THROW(second(0x41), ICommand::CommandException);

    // At the end of a block nothing is taken and the character keeps waiting.
    character->reset();
    begin(0xB0);
    // Offset 1 is the end of a one-byte block. With no byte to look at, the character cannot yet
    // settle whether it stands alone.
    EXPECT_EQ(0u, character->addData(byteBlock({0x41}), 1));
    EXPECT_EQ(ICommand::initializedState, character->getCommandState());
}

// Takes one object through the reset, completed and aborted states and checks which calls each
// state refuses. The steps build on each other, so their order has to stay.
TEST_F(CharacterTest, CommandStateChecks) {
    uint32_t length = 0;
    EXPECT_THROW(character->getCommandHeader(&length), ICommand::CommandException);
    EXPECT_THROW(character->requiredRemainingDataLength(), ICommand::CommandException);
    EXPECT_THROW(character->addData(byteBlock({1}), 0), ICommand::CommandException);
    EXPECT_THROW(character->executeCommand(AutoRefCounted<IPageController>(), makeVector()),
                 ICommand::CommandException);
    // EXPECT_THROW checks the type of an exception but not its value. Where the particular code
    // matters, the test catches it by hand, and FAIL() ends the test if nothing was thrown.
    try {
        character->getTerminatingCharacter();
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notCharacterTerminatedCommandException, e);
    }
    Character::InitializeData data;
    data.d_codePage = static_pointer_cast<ICodePage>(codePage);
    try {
        character->setCommandData(&data, sizeof(data) - 1);
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::badDataException, e);
    }
    // A refused setCommandData leaves the object reset, which is why the next begin() works
    // without a call to reset().
    EXPECT_EQ(ICommand::resetState, character->getCommandState());

    begin('Z');
    EXPECT_EQ(ICommand::fixedLengthType, character->getCommandType());
    const uint8_t* header = character->getCommandHeader(&length);
    // The header of a single-byte character is the character byte itself.
    ASSERT_EQ(1u, length);
    EXPECT_EQ('Z', header[0]);
    try {
        // The refused begin() must leave 'Z' in place. The call to second() below relies on that:
        // it fails because a completed character wants no more data.
        begin('Y');
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notResetException, e);
    }
    try {
        second('A');
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::noMoreDataRequiredException, e);
    }

    // An aborted character answers as if not started.
    character->reset();
    codePage->setDBCSCharacterSetEncoding(true);
    codePage->setDBCSCharacterSet(ICodePage::DBCS_Japanese);
    codePage->setJISMode(true);
    // The pair 0x2E 0x21 has no glyph in the Japanese set, which is how this test reaches the
    // aborted state.
    begin(0x2E);
    second(0x21);
    ASSERT_EQ(ICommand::abortedState, character->getCommandState());
    try {
        character->getCommandHeader(&length);
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notInitializedException, e);
    }
    try {
        // The page pointer is empty here too, yet the result is the state error, so the state is
        // what decides.
        character->executeCommand(AutoRefCounted<IPageController>(), makeVector());
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notCompletedException, e);
    }
}

// The box is (12 + 3) * 2 = 30 dots wide and (20 + 4) * 2 = 48 high. The glyph fills columns 0 to
// 23 and the pitch takes the last six.
TEST_F(CharacterTest, DrawsTheGlyphAndClearsItsSpaces) {
    Attributes a = plainAttributes();
    a.d_pitch = 3;
    a.d_widthMag = 2;
    a.d_heightMag = 2;
    begin('A', a);
    // The raster starts black, so the white dots of the glyph and the pitch columns pass only if
    // rendering clears them.
    AutoRefCounted<IGenericRaster> raster = draw(true);
    EXPECT_EQ(ICommand::resetState, character->getCommandState());
    const uint8_t* bitmap = bitmapOf('A');
    for (uint32_t y = 0; y < 48; ++y) {
        for (uint32_t x = 0; x < 30; ++x) {
            // Each glyph dot becomes a block of 2 x 2: raster dot (23, 47) comes from glyph dot
            // (11, 23). The test x < 24 keeps glyphDot() away from the padding bits of a 12-dot
            // row.
            const bool expected = x < 24 && glyphDot(bitmap, 12, x / 2, y / 2);
            ASSERT_EQ(expected, dot(raster, x, y)) << x << "," << y;
        }
    }
}

TEST_F(CharacterTest, StylesAreDrawnOverTheBox) {
    // One bitmap serves all four blocks because the code page is not changed between them. The
    // character can be started again in each block because draw() has reset it.
    const uint8_t* bitmap = bitmapOf('H');
    {
        SCOPED_TRACE("emphasis at width magnification 3");
        Attributes a = plainAttributes();
        a.d_bold = true;
        a.d_widthMag = 3;
        begin('H', a);
        AutoRefCounted<IGenericRaster> raster = draw();
        for (uint32_t y = 0; y < 24; ++y) {
            for (uint32_t x = 0; x < 36; ++x) {
                // Bold is the glyph combined with itself moved right by one raster dot, not by one
                // magnified dot: at x = 3 ink comes from glyph column 1 or from column (3 - 1) / 3
                // = 0. The box stays 36 wide, so the copy is cut at the right edge. The test x >=
                // 1 prevents the unsigned x - 1 from wrapping.
                const bool expected = glyphDot(bitmap, 12, x / 3, y) ||
                                      (x >= 1 && x - 1 < 36 && glyphDot(bitmap, 12, (x - 1) / 3, y));
                ASSERT_EQ(expected, dot(raster, x, y)) << x << "," << y;
            }
        }
    }
    {
        SCOPED_TRACE("underline at height magnification 2");
        Attributes a = plainAttributes();
        a.d_underline = true;
        a.d_heightMag = 2;
        // The pitch widens the box to 13 dots, so a line that reaches column 12 shows that the
        // underline runs under the space as well.
        a.d_pitch = 1;
        begin('H', a);
        AutoRefCounted<IGenericRaster> raster = draw();
        // The line is two rows thick before magnification, so at height 2 it fills the last four
        // of 48 rows.
        for (uint32_t y = 44; y < 48; ++y) EXPECT_EQ(std::make_pair(0, 12), inkColumns(raster, y));
        // Row 43, directly above the line, still shows the glyph: 43 / 2 = 21.
        EXPECT_EQ(glyphDot(bitmap, 12, 0, 21), dot(raster, 0, 43));
    }
    {
        SCOPED_TRACE("upperline");
        Attributes a = plainAttributes();
        a.d_upperline = true;
        begin('H', a);
        AutoRefCounted<IGenericRaster> raster = draw();
        // At height magnification 1 the upper line is two rows thick. There is no pitch, so it
        // ends at column 11.
        EXPECT_EQ(std::make_pair(0, 11), inkColumns(raster, 0));
        EXPECT_EQ(std::make_pair(0, 11), inkColumns(raster, 1));
    }
    {
        SCOPED_TRACE("inversion");
        Attributes a = plainAttributes();
        a.d_inverted = true;
        begin('H', a);
        AutoRefCounted<IGenericRaster> raster = draw();
        for (uint32_t y = 0; y < 24; ++y) {
            for (uint32_t x = 0; x < 12; ++x) {
                // Every dot of the 12 x 24 box must be the opposite of the glyph's, the blank
                // margins included.
                ASSERT_NE(glyphDot(bitmap, 12, x, y), dot(raster, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(CharacterTest, BlockGraphicGlyphsStayPlain) {
    codePage->setCodePageNumber(1);
    codePage->setCodePageData();
    uint32_t flags = 0;
    codePage->getCharacterDimensions(0xB0, 0, 0, 0, &flags);
    // The rest proves nothing unless 0xB0 is marked as block graphics in this code page, so the
    // test stops here if it is not.
    ASSERT_TRUE(flags & ICodePage::blockGraphicCharacter);
    Attributes a = plainAttributes();
    // All four styles are requested together. Any one taking effect would add or flip dots and
    // break the exact comparison below.
    a.d_bold = a.d_underline = a.d_upperline = a.d_inverted = true;
    begin(0xB0, a);
    EXPECT_EQ(0u, second(0x20));  // a lead byte of the Chinese set, printed alone
    AutoRefCounted<IGenericRaster> raster = draw();
    const uint8_t* bitmap = bitmapOf(0xB0);
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < 12; ++x) {
            ASSERT_EQ(glyphDot(bitmap, 12, x, y), dot(raster, x, y)) << x << "," << y;
        }
    }
}

TEST_F(CharacterTest, DrawsOnlyIntoItsOwnPlane) {
    begin('A', plainAttributes(), IPageController::alternateColorState);
    EXPECT_EQ(IRasterWindow::alternateColorPlaneKey, character->getRequiredColorPlanes());
    AutoRefCounted<IGenericRaster> raster = draw();  // a black window only
    // Rendering counts as finished even when no window had the right plane, so the character does
    // not stay completed forever.
    EXPECT_EQ(ICommand::resetState, character->getCommandState());
    // inkColumns() gives -1 as the first column when a row has no ink.
    for (uint32_t y = 0; y < 24; ++y) EXPECT_EQ(-1, inkColumns(raster, y).first);

    begin('A');
    // No windows at all is accepted as well, with the same reset at the end.
    character->render(0, 0);
    EXPECT_EQ(ICommand::resetState, character->getCommandState());
}

// Runs characters through a real page. Executing one hands it to the page; its dots appear later,
// when a line feed or printLineBuffer() adds a raster to the actions.
class CharacterOnPageTest : public ::testing::Test {
protected:
    CharacterOnPageTest() : sys(emptySet()), temp(emptySet()), page(new PageController()) {
        // Both sets are empty, so defaults apply until a test puts settings into sys and runs the
        // printer initialise.
        page->setConfiguration(sys, temp);
        page->initialize();
    }

    // The parser's part: a character object for each byte, executed at once.
    void print(const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            AutoRefCounted<Character> c(new Character());
            Character::InitializeData data;
            data.d_charIndex = bytes[i];
            // Code page, attributes and colour are read from the page for each character, so a
            // change made between two print() calls affects just the later text.
            data.d_codePage = page->getCodePage();
            data.d_attributes = page->getCharacterAttributes();
            data.d_colorState = page->getColorState();
            c->setCommandData(&data, sizeof(data));
            // A lead byte at the end of the list gets no second byte; it stays in initializedState
            // and is not executed.
            if (c->getCommandState() == ICommand::initializedState && i + 1 < bytes.size()) {
                // The index moves on by the bytes taken: 1 skips the second half of a pair, while
                // 0 lets the next turn print that byte by itself.
                i += c->addData(byteBlock({bytes[i + 1]}), 0);
            }
            // An aborted pair is never passed to the page, so it takes no room on the line.
            if (c->getCommandState() == ICommand::completedState) c->executeCommand(page, actions);
            // Keeps the objects so that a test can read their state after printing. The index
            // counts characters, not bytes.
            held.push_back(c);
        }
    }

    AutoRefCounted<IConfigurationSet> sys;
    AutoRefCounted<IConfigurationSet> temp;
    AutoRefCounted<IPageController> page;
    AutoRefCounted<IDravikVector> actions = makeVector();
    std::vector<AutoRefCounted<Character>> held;
};

TEST_F(CharacterOnPageTest, TextBecomesALineRaster) {
    print({'A', 'g'});
    // Execution alone draws nothing: the character remains completed until the line feed renders
    // and resets it.
    EXPECT_EQ(ICommand::completedState, held[0]->getCommandState());
    page->executeLF(actions);
    ASSERT_EQ(std::vector<std::string>({"R24", "F8"}), describe(actions));
    EXPECT_EQ(ICommand::resetState, held[0]->getCommandState());
    AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
    EXPECT_EQ(576u, raster->getWidth());
    EXPECT_EQ(1u, raster->getColorPlanes());
    // The tables start at code 0x20, so 'A' (0x41) is entry 0x21 and 'g' (0x67) is entry 0x47.
    // Adding dataIndex skips the record header.
    const uint8_t* a = amb::fontAData_CodePage_1[0x21] + amb::dataIndex;
    const uint8_t* g = amb::fontAData_CodePage_1[0x47] + amb::dataIndex;
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < 12; ++x) {
            ASSERT_EQ(glyphDot(a, 12, x, y), dot(raster, x, y));
            ASSERT_EQ(glyphDot(g, 12, x, y), dot(raster, 12 + x, y));
        }
    }
    // Two 12-dot cells end at column 23; the rest of the 576-dot line must stay blank.
    for (uint32_t y = 0; y < 24; ++y) EXPECT_LE(inkColumns(raster, y).second, 23);
}

TEST_F(CharacterOnPageTest, DoubleHeightAndAlternateColour) {
    page->changeColorMode(IPageController::twoColorMode, actions);
    Attributes a = page->getCharacterAttributes();
    a.d_heightMag = 2;
    page->setCharacterAttributes(a);
    print({'A'});
    // Puts the height back to 1 before 'B', so that the line mixes two heights.
    page->setCharacterAttributes(plainAttributes());
    page->setColorState(IPageController::alternateColorState);
    print({'B'});
    page->executeLF(actions);
    // The tallest character sets the size of the line: 40 rows above the baseline and 8 below give
    // 48.
    ASSERT_EQ(std::vector<std::string>({"R48", "F16"}), describe(actions));
    AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
    EXPECT_EQ(3u, raster->getColorPlanes());
    const uint8_t* b = amb::fontAData_CodePage_1[0x22] + amb::dataIndex;
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < 12; ++x) {
            // Both characters share a baseline. 'A' reaches 40 rows above it and 'B' just 20, so
            // 'B' starts at row 40 - 20 = 20. Its column is 12 because 'A' is not widened.
            ASSERT_EQ(glyphDot(b, 12, x, y),
                      dot(raster, 12 + x, 20 + y, IRasterWindow::alternateColorPlaneKey));
            // The same area is checked in the black plane, which would catch a character drawn in
            // both.
            ASSERT_FALSE(dot(raster, 12 + x, 20 + y, IRasterWindow::blackColorPlaneKey));
        }
    }
}

TEST_F(CharacterOnPageTest, DoubleByteTextUnderJapaneseEncoding) {
    // The page holds this set already, but the new values take effect when the printer initialise
    // below reads them. No JIS mode is set, which leaves Shift-JIS.
    putText(sys, "Ambrel/Defaults/Character Set Encoding", "double byte");
    putText(sys, "Ambrel/Defaults/Double Byte Character Set", "Japanese");
    page->executeVeskLineModeInitialize();
    // Shift-JIS for JIS 0x2422 (full width), 0x2931 (half width), 0x2E21 (not covered).
    print({0x82, 0xA0, 0x85, 0x50, 0x87, 0x9F, 'A'});
    page->printLineBuffer(false, actions);
    ASSERT_EQ(std::vector<std::string>({"R24"}), describe(actions));
    AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
    // 26 + 13 dots of double-byte cells, nothing for the invalid pair, then A.
    uint32_t w, h, d, f, wm, hm;
    bool valid;
    // The outputs have to be supplied but only the pointers are used. This pointer must remain
    // good after the second lookup, because both glyphs are compared below.
    const uint8_t* full = page->getCodePage()->getDBCSCharacterBitmapData(
        0x82, 0xA0, &w, &h, &d, &f, &valid, 1, 1, &wm, &hm);
    const uint8_t* half = page->getCodePage()->getDBCSCharacterBitmapData(
        0x85, 0x50, &w, &h, &d, &f, &valid, 1, 1, &wm, &hm);
    // With Japanese encoding on, single-byte text comes from table 43 and not from the code page's
    // own table.
    const uint8_t* a = amb::fontAData_CodePage_43[0x21] + amb::dataIndex;
    for (uint32_t y = 0; y < 24; ++y) {
        // Column 0 is the left space of the full-width cell.
        EXPECT_FALSE(dot(raster, 0, y));
        // The full-width glyph takes columns 1 to 24, with its right space at 25. The half-width
        // cell has no left space, so its glyph starts at 26 and its right space is 38, which puts
        // 'A' at 26 + 13 = 39.
        for (uint32_t x = 0; x < 24; ++x) ASSERT_EQ(glyphDot(full, 24, x, y), dot(raster, 1 + x, y));
        for (uint32_t x = 0; x < 12; ++x) ASSERT_EQ(glyphDot(half, 12, x, y), dot(raster, 26 + x, y));
        for (uint32_t x = 0; x < 12; ++x) ASSERT_EQ(glyphDot(a, 12, x, y), dot(raster, 39 + x, y));
    }
}

}  // namespace
