// Bit images on their own: the parameter bytes they keep and drop, and the
// dots they leave in the line's raster at the print line's position.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "BitImage.h"
#include "cmds13_support.h"

using namespace cmds13;
using com::veskora::ambrel::BitImage;
using com::veskora::ambrel::IRenderable;
using com::veskora::configuration::ISetting;

namespace {

// Sends bit image commands through a page and reads back the printed raster to see which data
// bytes became dots and where. A test builds a record with image(), lets Page run it over one or
// more blocks, then prints the line buffer and examines the first raster in the page's vector. The
// dots stay in the line until that print, so the order run, print, read matters. Settings such as
// the printable width or emphasis are in place before the command is made from the page. The last
// test calls the command and renderable interfaces directly.
BitImage::InitializeData image(uint8_t command, bool inverted = false,
                               IPageController::ColorState color = IPageController::blackColorState) {
    BitImage::InitializeData r;
    r.d_command = command;
    r.d_colorState = color;
    r.d_inverted = inverted;
    return r;
}

// The first n dots of raster row y: '#' set, '.' clear.
std::string pattern(const AutoRefCounted<IGenericRaster>& raster, uint32_t y, uint32_t n,
                    IRasterWindow::ColorPlaneKey plane = IRasterWindow::blackColorPlaneKey) {
    std::string out;
    for (uint32_t x = 0; x < n; ++x) out += dot(raster, x, y, plane) ? '#' : '.';
    return out;
}

std::string repeat(const std::string& unit, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += unit;
    return out;
}

// Text settings go in through the constructor, but the emphasis flag is a bool setting and is
// added to the system set afterwards. It has to be there before a command is made from the page.
Page makePage(bool emphasize, const Settings& texts = Settings()) {
    Page p(texts);
    if (emphasize) {
        putSetting(p.system(), "Ambrel/Graphics/Emphasize All", ISetting::boolType)
            ->setValue(true);
    }
    return p;
}

// Checks how each command scales its bits and where the print position ends up. A one-dot marker
// added after the image lands on the first free column, which gives away the image's width.
TEST(Cmds13BitImageTest, DrawnDots) {
    struct Row {
        const char* name;
        bool emphasize;
        bool inverted;
        uint8_t command;
        Blocks blocks;
        uint32_t taken;
        std::map<uint32_t, std::string> rows;  // raster row -> its first dots, a
                                               // marker one dot after the image
    };
    // The first two bytes are the count, low byte first. ESC K draws a bit as 3 by 3 dots: FF 00
    // 81 gives columns 0-2 full, 3-5 blank and 6-8 inked in rows 0-2 and 21-23, with the marker at
    // 9. ESC k takes 24 rows of count bytes, ESC X three bytes a column. Emphasis widens the image
    // by one dot and comes before inversion: 80 becomes "##.......", then "..#######", and the
    // marker follows at 9.
    const Row rows[] = {
        {"ESC K", false, false, 'K', {bytes("\x03\x00\xFF\x00\x81")}, 5,
         {{0, "###...####.."}, {2, "###...###..."}, {3, "###........."}, {20, "###........."},
          {21, "###...###..."}, {23, "###...###..."}}},
        {"ESC L", false, false, 'L', {bytes("\x03\x00\xFF\x00\x81")}, 5,
         {{0, "#.##.."}, {12, "#....."}, {23, "#.#..."}}},
        {"ESC k", false, false, 'k', {bytes("\x01\x00") + std::string(24, '\x80')}, 26,
         {{0, "#.......#."}, {12, "#........."}, {23, "#........."}}},
        {"ESC X", false, false, 'X', {bytes("\x01\x00\xFF\x00\x00")}, 5,
         {{0, "##."}, {7, "#.."}, {8, "..."}, {23, "..."}}},
        {"ESC X across blocks", false, false, 'X', {"\x02", bytes("\x00\xFF"), bytes("\x00\x01\x80"), bytes("\x00\x00")}, 8,
         {{0, "###."}, {7, "#..."}, {8, "...."}, {23, "#..."}}},
        {"empty image", false, false, 'K', {bytes("\x00\x00")}, 2, {{0, "#.."}}},
        {"emphasis", true, false, 'k', {bytes("\x01\x00") + std::string(24, '\x80')}, 26,
         {{0, "##.......#"}, {12, "##........"}}},
        {"inverted", false, true, 'K', {bytes("\x01\x00\x80")}, 3,
         {{0, "...#"}, {2, "...."}, {3, "###."}, {23, "###."}}},
        {"inverted with emphasis", true, true, 'k', {bytes("\x01\x00") + std::string(24, '\x80')}, 26,
         {{0, "..########."}, {12, "..#######.."}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh page for each row starts the image at position 0 with an empty line and vector.
        Page p = makePage(row.emphasize);
        AutoRefCounted<ICommand> command = p.make<BitImage>();
        EXPECT_EQ(ICommand::completedState, p.run(command, image(row.command, row.inverted), row.blocks));
        EXPECT_EQ(row.taken, p.bytesTaken());
        EXPECT_EQ(ICommand::resetState, command->getCommandState());
        // Running the image appends no action; its dots wait in the line buffer for the print
        // below.
        EXPECT_EQ(Actions(), p.actions());
        pagecomp::Fake marker(1, 1);
        marker->d_paint = pagecomp::FakeRenderable::originPaint;
        p.controller()->addRenderable(marker.handle, p.vector());
        p.controller()->printLineBuffer(false, p.vector());
        // Exactly one raster of 24 rows must exist before rasterAt reads entry 0.
        ASSERT_EQ(Actions({"R24"}), describe(p.vector()));
        AutoRefCounted<IGenericRaster> raster = rasterAt(p.vector(), 0);
        // Only as many dots are compared as the expected text is long, so ink further right goes
        // unnoticed.
        for (const auto& expected : row.rows) {
            SCOPED_TRACE(expected.first);
            EXPECT_EQ(expected.second,
                      pattern(raster, expected.first, static_cast<uint32_t>(expected.second.size())));
        }
    }
}

// Covers the cut at the right edge for ESC k, where dropped bytes lie between kept ones. Bytes 72
// to 99 of a row are all FF, so one that leaked into the next row would show as ink at the left.
TEST(Cmds13BitImageTest, RowsLongerThanTheBufferKeepTheirStart) {
    // 576 dots: 72 bytes a row are kept, the other 28 dropped; byte 71 of
    // each row marks the last kept column.
    std::string row = std::string(71, '\0') + "\x01" + std::string(28, '\xFF');
    Page p;
    AutoRefCounted<ICommand> command = p.make<BitImage>();
    EXPECT_EQ(ICommand::completedState,
              p.run(command, image('k'), {bytes("\x64\x00") + repeat(row, 10), repeat(row, 14)}));
    // Two count bytes plus 24 rows of 100 bytes: the dropped bytes are consumed too.
    EXPECT_EQ(2402u, p.bytesTaken());
    p.controller()->printLineBuffer(false, p.vector());
    AutoRefCounted<IGenericRaster> raster = rasterAt(p.vector(), 0);
    EXPECT_EQ(576u, raster->getWidth());
    // Row 11 belongs to the second block, so the place within the image must carry over. Column
    // 575 is the lowest bit of byte 71: 71 * 8 + 7.
    for (uint32_t y : {0u, 11u, 23u}) {
        EXPECT_EQ(std::make_pair(575, 575), inkColumns(raster, y));
    }
}

// Covers both limits on width: the buffer, which keeps 80 of the 100 columns, and the room left on
// the line.
TEST(Cmds13BitImageTest, ColumnsBeyondTheBufferAreDropped) {
    // 10 mm: an 80-dot buffer of 240 bytes holds 80 columns of ESC X.
    Page p = makePage(false, {{"Ambrel/Defaults/Max Printable Width", "10mm"}});
    AutoRefCounted<ICommand> command = p.make<BitImage>();
    // Starting at 10 leaves 70 of the 80 dots; the image gets 69 of them, columns 10 to 78.
    p.controller()->moveAbsoluteHorizontalPosition(10, p.vector());
    EXPECT_EQ(ICommand::completedState,
              p.run(command, image('X'), {bytes("\x64\x00") + std::string(300, '\xFF')}));
    // All 300 data bytes are taken although 240 are kept, otherwise the remaining 60 would be read
    // as text or commands.
    EXPECT_EQ(302u, p.bytesTaken());
    p.controller()->printLineBuffer(false, p.vector());
    AutoRefCounted<IGenericRaster> raster = rasterAt(p.vector(), 0);
    EXPECT_EQ(80u, raster->getWidth());
    // At position 10 it is cut to one dot less than the room left.
    EXPECT_EQ(std::make_pair(10, 78), inkColumns(raster, 23));
}

// Long data is taken a segment at a time: whole, in uneven blocks and one
// byte a block, every command keeps and drops the same bytes.
TEST(Cmds13BitImageTest, LongDataTakenWholeOrByteByByte) {
    // The counts lie on both sides of the 576-dot line: ESC k with 60 is 480 dots wide and fits,
    // with 100 it is 800 and gets cut. Counts such as 300 and 700 also need the high count byte.
    const struct {
        uint8_t command;
        uint32_t n;
    } cases[] = {{'K', 300}, {'L', 700}, {'k', 60}, {'k', 100}, {'X', 150}, {'X', 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.n);
        // Data bytes by command: 24 rows of n for ESC k, three per column for ESC X, one per
        // column for ESC K and ESC L.
        const uint32_t length = c.command == 'k' ? 24 * c.n : c.command == 'X' ? 3 * c.n : c.n;
        std::string data;
        // The i / 7 term keeps the data from repeating every 256 bytes, so a lost or shifted byte
        // is likely to change the picture.
        for (uint32_t i = 0; i < length; ++i) data += static_cast<char>((i * 37 + i / 7) & 0xFF);
        const std::string whole = bytes("") + static_cast<char>(c.n & 0xFF) +
                                  static_cast<char>(c.n >> 8) + data;
        Blocks uneven, single;
        // Blocks of 97 bytes end inside columns and rows: the first holds the count and 95 data
        // bytes, which is 31 columns of ESC X and two bytes of the next.
        for (size_t at = 0; at < whole.size(); at += 97) uneven.push_back(whole.substr(at, 97));
        for (char byte : whole) single.push_back(std::string(1, byte));
        std::vector<std::string> drawn;
        for (const Blocks& blocks : {Blocks{whole}, uneven, single}) {
            Page p;
            AutoRefCounted<ICommand> command = p.make<BitImage>();
            EXPECT_EQ(ICommand::completedState, p.run(command, image(c.command), blocks));
            EXPECT_EQ(whole.size(), p.bytesTaken());
            p.controller()->printLineBuffer(false, p.vector());
            AutoRefCounted<IGenericRaster> raster = rasterAt(p.vector(), 0);
            std::string rows;
            // Joins all raster rows into one string, so a single comparison covers the whole
            // image.
            for (uint32_t y = 0; y < raster->getHeight(); ++y) rows += pattern(raster, y, 576);
            drawn.push_back(rows);
        }
        EXPECT_EQ(drawn[0], drawn[1]);
        EXPECT_EQ(drawn[0], drawn[2]);
        // Three blank rasters would also be equal, so some ink is required.
        EXPECT_NE(std::string::npos, drawn[0].find('#'));
    }
}

TEST(Cmds13BitImageTest, AlternateColourDrawsOnPlaneTwoOnly) {
    Page p;
    // The page enters two-colour mode before the image arrives, so the alternate colour has a
    // plane to go to.
    p.controller()->changeColorMode(IPageController::twoColorMode, p.vector());
    AutoRefCounted<ICommand> command = p.make<BitImage>();
    EXPECT_EQ(ICommand::completedState,
              p.run(command, image('X', false, IPageController::alternateColorState),
                    {bytes("\x01\x00\xFF\x00\x00")}));
    p.controller()->printLineBuffer(false, p.vector());
    AutoRefCounted<IGenericRaster> raster = rasterAt(p.vector(), 0);
    // Equality with the alternate key alone means that the black plane is not present in the
    // raster.
    EXPECT_EQ(static_cast<uint32_t>(IRasterWindow::alternateColorPlaneKey),
              static_cast<uint32_t>(raster->getColorPlanes()));
    EXPECT_EQ("#.", pattern(raster, 0, 2, IRasterWindow::alternateColorPlaneKey));
    EXPECT_EQ("..", pattern(raster, 8, 2, IRasterWindow::alternateColorPlaneKey));
}

// Walks a command through its states and checks what it asks for and refuses at each, then reads
// the fixed layout answers of a bare renderable.
TEST(Cmds13BitImageTest, CommandAndRenderableContract) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<BitImage>();
    BitImage::InitializeData r = image('k');
    command->setCommandData(&r, sizeof(r));
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ('k', header[1]);
    EXPECT_EQ(ICommand::variableLengthType, command->getCommandType());
    // Until the count is known, just its two bytes are asked for.
    EXPECT_EQ(2u, command->requiredRemainingDataLength());
    EXPECT_EQ(1u, command->addData(block("\x02"), 0));
    EXPECT_EQ(1u, command->requiredRemainingDataLength());
    EXPECT_EQ(11u, command->addData(block(bytes("\x00") + "0123456789"), 0));
    // A count of 2 means 2 * 24 = 48 data bytes; ten came along with the high count byte, leaving
    // 38.
    EXPECT_EQ(38u, command->requiredRemainingDataLength());
    // The length comes from the count, so there is no terminating character to ask for.
    EXPECT_THROW(command->getTerminatingCharacter(), ICommand::CommandException);
    // Neither executing nor taking a new record is allowed while data is outstanding; the command
    // has to complete or be reset first.
    EXPECT_THROW(command->executeCommand(p.controller(), p.vector()), ICommand::CommandException);
    EXPECT_THROW(command->setCommandData(&r, sizeof(r)), ICommand::CommandException);

    IRenderable* renderable = new BitImage;
    // The reference-counted handle keeps the object alive while the checks use the raw pointer.
    AutoRefCounted<IRenderable> held(renderable);
    EXPECT_TRUE(renderable->isHorizontalPositionFixed());
    EXPECT_FALSE(renderable->canCauseLineWrap());
    EXPECT_EQ(IRenderable::topAlignment, renderable->getVerticalAlignment());
    EXPECT_EQ(24u, renderable->getHeight());
    EXPECT_EQ(0u, renderable->getDepth());
    EXPECT_EQ(1u, renderable->getHeightMag());
    EXPECT_EQ(IRasterWindow::blackColorPlaneKey, renderable->getRequiredColorPlanes());

    // Unconfigured (no buffer) and unknown commands are refused.
    command->reset();
    EXPECT_EQ(ICommand::abortedState, p.run(command, image('Y')));
    // Created directly instead of through Page::make, so it never receives a configuration and
    // refuses even the valid 'K'.
    AutoRefCounted<ICommand> unconfigured(new BitImage);
    r = image('K');
    unconfigured->setCommandData(&r, sizeof(r));
    EXPECT_EQ(ICommand::abortedState, unconfigured->getCommandState());
    unconfigured->reset();
    // A null record throws even with the right size, unlike the missing buffer above, which ends
    // in the aborted state.
    EXPECT_THROW(unconfigured->setCommandData(0, sizeof(r)), ICommand::CommandException);
}

}  // namespace
