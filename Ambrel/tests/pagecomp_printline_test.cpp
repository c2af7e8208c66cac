/*
 * Checks PrintLine, which gathers renderables side by side and turns them into one raster. start()
 * hands over the configuration, setters shape the line, addRenderable() places items, and
 * finalizePrintLine() draws them and leaves the line empty for the next. addRenderable() itself
 * answers with a raster when a wrapping item no longer fits. Results are read back as columns and
 * rows of ink and from the windows that the Fake items record. The line is 576 dots wide unless a
 * test sets another width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintLine.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::IPrintLine;
using com::veskora::ambrel::PrintLine;

namespace {

class PrintLineTest : public ::testing::Test {
protected:
    PrintLineTest() : sys(emptySet()), temp(emptySet()), line(new PrintLine()) {}

    // Every test calls this before it uses the line, and puts its settings into the two sets
    // beforehand.
    void start() {
        line->setConfiguration(sys, temp);
        line->initialize();
    }

    // Reads temp at the moment of the call, so it shows the width now in force without a raster
    // being made.
    uint32_t widthHint() { return uint32Value(temp, "Hints/Scan Line Width"); }

    // Adds a one-dot marker at the current position and answers the column
    // it lands on in the finished line (-1 when it is not drawn).
    int markerColumn() {
        // Finishing the line also puts the position back to the start of the region, while margins
        // stay. A test therefore has to set its position again before the next marker.
        Fake marker(1, 1);
        line->addRenderable(marker.handle);
        AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(line->getDynamicHeight());
        return inkColumns(raster, 0).first;
    }

    AutoRefCounted<IConfigurationSet> sys;
    // Serves both ways: the line publishes its width here, and LayoutHintsReachTheRaster puts
    // hints in for the line to read.
    AutoRefCounted<IConfigurationSet> temp;
    AutoRefCounted<PrintLine> line;
};

TEST_F(PrintLineTest, WidthSettingsGiveWidthMaximumAndHint) {
    struct Row {
        const char* maxText;  // null: key missing
        const char* widthText;
        uint32_t width;
        uint32_t maximum;
    };
    // A millimetre counts 8 dots: 58mm is 464 and 80mm is 640. A printable width above the maximum
    // is cut to it, so 80mm against 576 gives 576. A zero gives the same 576 as a missing key, and
    // the text 300 comes out as 352.
    const Row rows[] = {
        {0, 0, 576, 576},          {"80mm", 0, 640, 640},   {"0", 0, 576, 576},
        {0, "58mm", 464, 576},     {0, "80mm", 576, 576},   {"80mm", "300", 352, 640},
        {"72mm", "72mm", 576, 576}, {0, "0mm", 576, 576},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.maxText ? row.maxText : "-") + " / " +
                     (row.widthText ? row.widthText : "-"));
        sys = emptySet();
        // temp is renewed as well, so that a hint left by the previous row cannot satisfy this
        // one.
        temp = emptySet();
        line = AutoRefCounted<PrintLine>(new PrintLine());
        if (row.maxText) putText(sys, "Ambrel/Defaults/Max Printable Width", row.maxText);
        if (row.widthText) putText(sys, "Ambrel/Defaults/Printable Width", row.widthText);
        start();
        EXPECT_EQ(row.width, widthHint());
        // A width of 0 selects the maximum, which makes the maximum readable through the hint:
        // with 58mm set it goes from 464 to 576.
        line->setPrintableWidth(0);
        EXPECT_EQ(row.maximum, widthHint());
    }
}

TEST_F(PrintLineTest, PrintableWidthChangesOnlyOnAnEmptyLine) {
    start();
    line->setPrintableWidth(400);
    EXPECT_EQ(400u, widthHint());
    Fake character(12, 20, 4, IRenderable::baselineAlignment);
    line->addRenderable(character.handle);
    // The line already holds a character placed for 400 dots, so the new width is ignored and the
    // raster still comes out 400 wide.
    line->setPrintableWidth(300);
    EXPECT_EQ(400u, widthHint());
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    EXPECT_EQ(400u, raster->getWidth());
    // The line is empty again, so this width is accepted, but cut to the maximum of 576.
    line->setPrintableWidth(1000);
    EXPECT_EQ(576u, widthHint());
}

TEST_F(PrintLineTest, MarginsKeepAPrintRegionOf288Dots) {
    start();
    // 576 - 289 leaves 287 dots, one too few, so the margin stays at 0. The next margin leaves
    // exactly 288 and is taken.
    line->setLineLeftMargin(289);
    EXPECT_EQ(0, markerColumn());
    line->setLineLeftMargin(288);
    EXPECT_EQ(288, markerColumn());

    line->executeVeskLineModeInitialize();
    line->setLineLeftMargin(280);
    line->setLineRightMargin(567);  // region 287: refused
    // Proves that the right margin is still 576: in a region of 287 dots position 290 would be
    // ignored. The marker lands at 280 + 290 = 570.
    line->setAbsolutePosition(290);
    EXPECT_EQ(570, markerColumn());
    line->setLineRightMargin(568);
    // The region is now 568 - 280 = 288 dots wide, so 287 is its last position and lands at 280 +
    // 287 = 567.
    line->setAbsolutePosition(287);
    EXPECT_EQ(567, markerColumn());
    line->setAbsolutePosition(288);  // at the region's end: ignored
    EXPECT_EQ(280, markerColumn());

    line->executeVeskLineModeInitialize();
    line->setLineLeftMargin(200);
    // This margin lies left of the left one. In unsigned arithmetic 100 - 200 wraps to a huge
    // number that would pass a bare test for 288 dots. The marker at 200 + 375 = 575 shows that
    // the margin was refused.
    line->setLineRightMargin(100);
    line->setAbsolutePosition(375);
    EXPECT_EQ(575, markerColumn());
}

TEST_F(PrintLineTest, MarginsChangeOnlyOnAnEmptyLine) {
    start();
    Fake first(1, 1);
    line->addRenderable(first.handle);
    // The margin alone would move the dot to column 100 and the rotation alone to 575. Column 0
    // shows that a line with content ignores both.
    line->setLineLeftMargin(100);
    line->setRotation(IRasterWindow::invertedRotation);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(1);
    EXPECT_EQ(0, inkColumns(raster, 0).first);
}

TEST_F(PrintLineTest, PositionMovesStayInsideTheRegion) {
    start();
    // A position outside the region is ignored, not cut to the edge, so the marker stays at 0 and
    // not at 575.
    line->setAbsolutePosition(576);
    EXPECT_EQ(0, markerColumn());
    line->setAbsolutePosition(575);
    EXPECT_EQ(575, markerColumn());

    line->setAbsolutePosition(100);
    line->moveRelativeRight(476);  // = region width - position: ignored
    EXPECT_EQ(100, markerColumn());
    line->setAbsolutePosition(100);
    line->moveRelativeRight(475);
    EXPECT_EQ(575, markerColumn());

    line->setAbsolutePosition(100);
    // 100 - 101 falls below 0, so the move is ignored as a whole; the move by 100 reaches 0
    // exactly.
    line->moveRelativeLeft(101);
    EXPECT_EQ(100, markerColumn());
    line->setAbsolutePosition(100);
    line->moveRelativeLeft(100);
    EXPECT_EQ(0, markerColumn());
}

TEST_F(PrintLineTest, HorizontalTabTakesTheFirstTabRightOfThePosition) {
    start();
    const uint32_t tabs[] = {8, 16};
    line->setHorizontalTabPositions(tabs, 2);
    line->setAbsolutePosition(10);
    line->executeHT();
    EXPECT_EQ(16, markerColumn());
    line->setAbsolutePosition(16);
    // The tab at the position itself does not count and none lies further right, so the position
    // stays.
    line->executeHT();
    EXPECT_EQ(16, markerColumn());

    // Tabs count from the printable width's left edge, positions from the margin.
    line->setLineLeftMargin(4);
    line->setAbsolutePosition(0);
    // Position 0 is column 4 under this margin, and the tab at 8 is column 8, not 4 + 8 = 12.
    line->executeHT();
    EXPECT_EQ(8, markerColumn());

    // The copy stops at the first tab outside the printable width.
    const uint32_t outside[] = {8, 600, 16};
    line->setHorizontalTabPositions(outside, 3);
    line->setAbsolutePosition(10);
    // The 600 ends the copy, so the 16 behind it is lost although it would fit. Position 10 is
    // column 4 + 10 = 14, no tab lies to its right, and the marker stays there.
    line->executeHT();
    EXPECT_EQ(14, markerColumn());
}

TEST_F(PrintLineTest, ACharacterThatDoesNotFitFinishesTheLine) {
    start();
    std::vector<Fake> characters;
    for (int i = 0; i < 49; ++i) {
        characters.emplace_back(12, 20, 4, IRenderable::baselineAlignment);
        characters.back()->d_wraps = true;
    }
    for (int i = 0; i < 48; ++i) {
        EXPECT_TRUE(!line->addRenderable(characters[i].handle)) << i;  // 48 x 12 = 576 fits
    }
    // This character would end at 49 x 12 = 588. The call finishes the line without it and hands
    // over the raster, which a caller has to print or the line is lost.
    AutoRefCounted<IGenericRaster> wrapped = line->addRenderable(characters[48].handle);
    ASSERT_FALSE(!wrapped);
    EXPECT_EQ(24u, wrapped->getHeight());
    EXPECT_EQ(std::make_pair(0, 575), inkColumns(wrapped, 0));
    EXPECT_EQ(1u, characters[0]->d_renders);
    // The wrap draws the finished line alone. The 49th character is drawn by the finalize below,
    // at columns 0 to 11 of the new line.
    EXPECT_EQ(0u, characters[48]->d_renders);

    AutoRefCounted<IGenericRaster> next = line->finalizePrintLine(24);
    EXPECT_EQ(std::make_pair(0, 11), inkColumns(next, 0));
}

TEST_F(PrintLineTest, AWideCharacterOnAnEmptyLineIsPlacedAndCut) {
    start();
    line->setAbsolutePosition(10);
    // A wrap needs something on the line to finish, and this line is empty. The item goes to
    // column 0 instead, the position of 10 is given up, and the window is cut from 600 to 576.
    Fake wide(600, 24);
    wide->d_wraps = true;
    EXPECT_TRUE(!line->addRenderable(wide.handle));
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    ASSERT_EQ(1u, wide->d_windows.size());
    EXPECT_EQ(576u, wide->d_windows[0].width);
    EXPECT_EQ(std::make_pair(0, 575), inkColumns(raster, 0));
}

TEST_F(PrintLineTest, FixedRenderableDrawsAtOnceOneDotShortOfTheEnd) {
    start();
    // 576 - 526 leaves 50 dots and the window gets one less, so the image covers 526 to 574 and
    // the position moves on to 575.
    line->setAbsolutePosition(526);
    Fake image(100, 24);
    // A fixed item is drawn while it is being added: both windows, black and then alternate, exist
    // before the line is finished.
    image->d_fixed = true;
    line->addRenderable(image.handle);
    EXPECT_EQ(1u, image->d_renders);
    ASSERT_EQ(2u, image->d_windows.size());
    EXPECT_EQ(49u, image->d_windows[0].width);
    EXPECT_EQ(IRasterWindow::blackColorPlaneKey, image->d_windows[0].plane);
    EXPECT_EQ(IRasterWindow::alternateColorPlaneKey, image->d_windows[1].plane);

    Fake marker(1, 1);
    line->addRenderable(marker.handle);  // at 575
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(line->getDynamicHeight());
    EXPECT_EQ(std::make_pair(526, 575), inkColumns(raster, 0));
    // The marker is one row high, so row 23 shows the image alone and proves that it ends at 574.
    EXPECT_EQ(std::make_pair(526, 574), inkColumns(raster, 23));

    // The buffer is clear for the next line.
    Fake other(10, 24);
    line->addRenderable(other.handle);
    raster = line->finalizePrintLine(24);
    EXPECT_EQ(std::make_pair(0, 9), inkColumns(raster, 0));
}

TEST_F(PrintLineTest, HeightMagnificationComesFromBaselineRenderables) {
    start();
    // An empty line has height 0 but magnification 1, so a spacing multiplied by it keeps its
    // plain value.
    EXPECT_EQ(0u, line->getDynamicHeight());
    EXPECT_EQ(1u, line->getDynamicHeightMag());
    Fake tall(24, 40, 8, IRenderable::baselineAlignment);
    tall->d_heightMag = 2;
    line->addRenderable(tall.handle);
    EXPECT_EQ(48u, line->getDynamicHeight());
    EXPECT_EQ(2u, line->getDynamicHeightMag());
    // At 50 rows the image is higher than the 48 of the text. The height follows it and the
    // magnification falls back to 1, which takes the doubled spacing away from this line.
    Fake image(24, 50);
    line->addRenderable(image.handle);
    EXPECT_EQ(50u, line->getDynamicHeight());
    EXPECT_EQ(1u, line->getDynamicHeightMag());
}

TEST_F(PrintLineTest, ZeroRowsGivesNoRasterAndEmptiesTheLine) {
    start();
    Fake character(12, 20, 4, IRenderable::baselineAlignment);
    line->addRenderable(character.handle);
    // The character still gets its one render call, but without a window, so it is reset and
    // leaves no ink.
    EXPECT_TRUE(!line->finalizePrintLine(0));
    EXPECT_EQ(1u, character->d_renders);
    EXPECT_TRUE(character->d_windows.empty());
    EXPECT_EQ(0u, line->getDynamicHeight());
}

TEST_F(PrintLineTest, AlignmentOffsets) {
    struct Row {
        IPrintLine::Alignment alignment;
        uint32_t extra;  // width of an eleventh renderable
        int first;
        int last;
    };
    // Ten characters are 120 dots wide: centred they start at (576 - 120) / 2 = 228, on the right
    // at 576 - 120 = 456. An eleventh item of one dot makes (576 - 121) / 2 = 227.5, rounded down
    // to 227. The cast value 7 is treated as left.
    const Row rows[] = {
        {IPrintLine::leftAlignment, 0, 0, 119},
        {IPrintLine::centerAlignment, 0, 228, 347},
        {IPrintLine::rightAlignment, 0, 456, 575},
        {IPrintLine::centerAlignment, 1, 227, 347},
        {static_cast<IPrintLine::Alignment>(7), 0, 0, 119},
    };
    start();
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.alignment));
        std::vector<Fake> characters;
        for (int i = 0; i < 10; ++i) characters.emplace_back(12, 20, 4, IRenderable::baselineAlignment);
        if (row.extra) characters.emplace_back(row.extra, 20, 4, IRenderable::baselineAlignment);
        for (Fake& c : characters) line->addRenderable(c.handle);
        // Works on a filled line because the offset is applied when the line is finished, unlike
        // margins and rotation.
        line->setAlignment(row.alignment);
        AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
        EXPECT_EQ(576u, raster->getWidth());
        EXPECT_EQ(std::make_pair(row.first, row.last), inkColumns(raster, 0));
    }
}

TEST_F(PrintLineTest, AWiderRenderableThanTheRegionIsNotOffset) {
    start();
    line->setAlignment(IPrintLine::rightAlignment);
    // 576 - 700 is negative, so there is no room to shift and the right alignment adds no offset.
    // Without d_wraps the barcode stays on this line and loses its last 124 dots.
    Fake barcode(700, 30);
    line->addRenderable(barcode.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(30);
    ASSERT_EQ(1u, barcode->d_windows.size());
    EXPECT_EQ(576u, barcode->d_windows[0].width);
    EXPECT_EQ(std::make_pair(0, 575), inkColumns(raster, 0));
}

TEST_F(PrintLineTest, BaselinesMeetOnOneRow) {
    start();
    Fake tall(24, 40, 8, IRenderable::baselineAlignment);
    Fake normal(12, 20, 4, IRenderable::baselineAlignment);
    // The common baseline lies 40 rows down, so this character starts at 40 - 20 = 20 and ends at
    // 20 + 24 - 1 = 43.
    line->addRenderable(tall.handle);
    line->addRenderable(normal.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(line->getDynamicHeight());
    EXPECT_EQ(48u, raster->getHeight());
    EXPECT_EQ(std::make_pair(0, 47), inkRows(raster, 0));
    EXPECT_EQ(std::make_pair(20, 43), inkRows(raster, 24));  // baseline on row 40
    ASSERT_EQ(1u, normal->d_windows.size());
    // The window reaches to the bottom of the raster, 48 - 20 = 28 rows, and not just over the 24
    // rows of the character.
    EXPECT_EQ(28u, normal->d_windows[0].height);
}

TEST_F(PrintLineTest, AShorterRasterCutsTheLine) {
    start();
    Fake tall(24, 40, 8, IRenderable::baselineAlignment);
    Fake normal(12, 20, 4, IRenderable::baselineAlignment);
    line->addRenderable(tall.handle);
    line->addRenderable(normal.handle);
    // The baseline stays at row 40 although the raster ends at 29. The smaller character keeps its
    // start at row 20 and shows its upper 10 rows.
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(30);
    EXPECT_EQ(30u, raster->getHeight());
    EXPECT_EQ(std::make_pair(0, 29), inkRows(raster, 0));
    EXPECT_EQ(std::make_pair(20, 29), inkRows(raster, 24));
}

TEST_F(PrintLineTest, BottomAlignedEndsWithTheTallestHeight) {
    start();
    Fake tall(10, 40);
    // Placed against the tallest item, it starts at 40 - 10 = 30.
    Fake low(10, 10, 0, IRenderable::bottomAlignment);
    line->addRenderable(tall.handle);
    line->addRenderable(low.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(40);
    EXPECT_EQ(std::make_pair(30, 39), inkRows(raster, 10));
}

TEST_F(PrintLineTest, UpsideDownLinesAreMirrored) {
    start();
    // Has to come before the first item, since a line with content ignores it.
    line->setRotation(IRasterWindow::invertedRotation);
    Fake character(12, 20, 4, IRenderable::baselineAlignment);
    character->d_paint = FakeRenderable::originPaint;
    line->addRenderable(character.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    ASSERT_EQ(1u, character->d_windows.size());
    EXPECT_EQ(IRasterWindow::invertedRotation, character->d_windows[0].rotation);
    EXPECT_EQ(12u, character->d_windows[0].width);
    EXPECT_TRUE(dot(raster, 575, 23));  // the glyph's top-left dot
    EXPECT_EQ(std::make_pair(575, 575), inkColumns(raster, 23));

    // Rotation holds until the next printer initialise.
    Fake block(48, 48);
    Fake image(24, 24);
    line->addRenderable(block.handle);
    line->addRenderable(image.handle);
    // Setting this after the add still works, because an item that is not fixed is drawn when the
    // line is finished. The block takes its 48 dots but leaves no ink.
    block->d_paint = FakeRenderable::nothingPaint;
    raster = line->finalizePrintLine(48);
    EXPECT_EQ(std::make_pair(24, 47), inkRows(raster, 576 - 48 - 1));
    // The image lies at columns 48 to 71, which mirror to 575 - 71 = 504 and 575 - 48 = 527.
    EXPECT_EQ(std::make_pair(504, 527), inkColumns(raster, 30));
}

TEST_F(PrintLineTest, UpsideDownCutsAtTheRightMargin) {
    start();
    line->setLineRightMargin(500);
    line->setRotation(IRasterWindow::invertedRotation);
    line->setAbsolutePosition(494);
    Fake character(12, 20, 4, IRenderable::baselineAlignment);
    // Six of the twelve dots fit before the margin, columns 494 to 499. They mirror to 76 to 81,
    // because the mirror runs over the full 576 dots and not over the region.
    line->addRenderable(character.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    EXPECT_EQ(std::make_pair(76, 81), inkColumns(raster, 0));

    // Wholly right of the margin: not drawn, still reset.
    line->setAbsolutePosition(499);
    Fake beyond(12, 20, 4, IRenderable::baselineAlignment);
    Fake gone(12, 20, 4, IRenderable::baselineAlignment);
    line->addRenderable(beyond.handle);
    // The item before it starts at 499 and shows one dot, mirrored to 76. This one would start at
    // 511, past the margin.
    line->addRenderable(gone.handle);
    raster = line->finalizePrintLine(24);
    EXPECT_EQ(std::make_pair(76, 76), inkColumns(raster, 0));
    EXPECT_EQ(1u, gone->d_renders);
    EXPECT_TRUE(gone->d_windows.empty());
}

TEST_F(PrintLineTest, RasterCarriesThePlanesAndFlagsOfItsRenderables) {
    start();
    Fake black(12, 24);
    line->addRenderable(black.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    EXPECT_EQ(1u, raster->getColorPlanes());
    EXPECT_FALSE(raster->getProtectFromMerge());
    EXPECT_FALSE(raster->getProtectFromCompress());

    Fake first(12, 24);
    Fake red(12, 24);
    // One item in the alternate colour gives the whole raster that plane, so the plane bits go
    // from 1 to 3.
    red->d_planes = IRasterWindow::alternateColorPlaneKey;
    Fake symbol(40, 40);
    // One protected item is enough to protect the raster of the whole line.
    symbol->d_protectMerge = true;
    symbol->d_protectCompress = true;
    line->addRenderable(first.handle);
    line->addRenderable(red.handle);
    line->addRenderable(symbol.handle);
    raster = line->finalizePrintLine(40);
    EXPECT_EQ(3u, raster->getColorPlanes());
    EXPECT_TRUE(raster->getProtectFromMerge());
    EXPECT_TRUE(raster->getProtectFromCompress());
    EXPECT_EQ(std::make_pair(12, 23), inkColumns(raster, 0, IRasterWindow::alternateColorPlaneKey));
    // The item gets a window for both planes of the line, although its own d_planes names one.
    EXPECT_EQ(2u, red->d_windows.size());
}

TEST_F(PrintLineTest, FixedContentMovesWithTheAlignment) {
    start();
    line->setAlignment(IPrintLine::rightAlignment);
    Fake image(24, 24);
    image->d_fixed = true;
    line->addRenderable(image.handle);
    // The image was drawn when it was added, before the final width of the line was known.
    // Finishing the line therefore has to shift dots already drawn, to 576 - 24 = 552.
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    EXPECT_EQ(std::make_pair(552, 575), inkColumns(raster, 0));

    line->setRotation(IRasterWindow::invertedRotation);
    line->setAlignment(IPrintLine::leftAlignment);
    Fake mirrored(8, 24);
    mirrored->d_fixed = true;
    line->addRenderable(mirrored.handle);
    raster = line->finalizePrintLine(24);
    EXPECT_EQ(std::make_pair(568, 575), inkColumns(raster, 0));
}

TEST_F(PrintLineTest, RenderablesBeyondTwoHundredTakeRoomButAreNotDrawn) {
    start();
    std::vector<Fake> items;
    // 201 items of 2 dots need 402 of the 576, so it is the number of items that is tested here
    // and not the width.
    for (int i = 0; i < 201; ++i) items.emplace_back(2, 4);
    for (Fake& item : items) line->addRenderable(item.handle);
    EXPECT_EQ(1u, items[200]->d_renders);  // reset at once
    EXPECT_EQ(0u, items[199]->d_renders);
    Fake marker(1, 4);
    line->addRenderable(marker.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(4);
    // Still one: finishing the line does not reset the item a second time.
    EXPECT_EQ(1u, items[200]->d_renders);
    EXPECT_TRUE(items[200]->d_windows.empty());
    // 200 items drawn (0-399), the 201st leaves 400-401 blank, the marker is
    // the 202nd and is not drawn either.
    EXPECT_EQ(std::make_pair(0, 399), inkColumns(raster, 0));
}

TEST_F(PrintLineTest, LayoutHintsReachTheRaster) {
    // The hints have to be in temp before start().
    putText(temp, "Hints/Color Plane Hint", "Block");
    putUInt32(temp, "Hints/Bytes Before Scan Line", 9);
    putUInt32(temp, "Hints/Bytes After Scan Line", 6);
    start();
    Fake item(12, 24);
    item->d_planes = static_cast<IRasterWindow::ColorPlaneKey>(3);
    line->addRenderable(item.handle);
    AutoRefCounted<IGenericRaster> raster = line->finalizePrintLine(24);
    // 576 dots are 72 bytes, so a row takes 9 + 72 + 6 = 87 and 24 rows take 2088. The item's
    // second plane does not add to this length.
    EXPECT_EQ((9u + 72u + 6u) * 24u, raster->getBlackRasterData()->getLength());
    EXPECT_TRUE(dot(raster, 0, 0, IRasterWindow::alternateColorPlaneKey));
}

TEST_F(PrintLineTest, TheWidthHintIsKeptAcrossConfigurations) {
    start();
    // Fetched before the second setConfiguration() to show that a reader may keep this object. If
    // the line put a new setting in its place, this one would not change to 400.
    AutoRefCounted<ISetting> hint = temp->retrieveSetting("Hints/Scan Line Width");
    line->setConfiguration(sys, temp);
    line->setPrintableWidth(400);
    uint32_t value = 0;
    hint->getValue(&value);
    EXPECT_EQ(400u, value);
}

}  // namespace
