/*
 * Checks raster windows by writing through a window and then looking at the bytes of the raster
 * behind it, or by reading the dots back. Each test builds a raster with makeRaster, takes a
 * window on it and compares the outcome with positions worked out by hand. Window and raster share
 * their dots, so a write through a window shows up in the raster's data, and in the merge test
 * several windows work on one raster. Reading, setting and merging points report a bad position by
 * throwing, while blocks and boxes are clipped without an error.
 */
#include "RasterTestUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace rastertest;

// The raster dot (bx, by) of a block black plane, read from its bytes.
bool rasterDot(const AutoRefCounted<IGenericRaster>& raster, uint32_t before, uint32_t after,
               uint32_t bx, uint32_t by) {
    // Reads the raster's own bytes instead of asking a window, so the point map under test plays
    // no part in the answer.
    std::vector<unsigned char> bytes = bytesOf(raster->getBlackRasterData());
    // A line is the bytes before the dots, the dots rounded up to whole bytes, and the bytes after
    // them. With 120 dots, 2 bytes before and 1 after, that is 2 + 15 + 1 = 18 bytes.
    const uint32_t line = before + (raster->getWidth() + 7) / 8 + after;
    // The leftmost dot is the highest bit of its byte. For (7, 5) in lines of 18 bytes this picks
    // byte 5 * 18 + 2 + 0 = 92 and shifts by 7 - 7 = 0.
    return (bytes[by * line + before + bx / 8] >> (7 - bx % 8)) & 1;
}

TEST(RasterWindowTest, PointMapAtTheEdges) {
    // A window of w = 100, h = 20 at offset (7, 5) on a 120 x 30 raster.
    const uint32_t w = 100, h = 20, xo = 7, yo = 5;
    // Here x and y are rotated window coordinates, while bx and by are the unrotated dot counted
    // from the window's corner on the raster.
    struct Case {
        IRasterWindow::Rotation rotation;
        uint32_t x, y, bx, by;
    };
    // A point (x, y) lands on (x, y) when normal, (w - 1 - x, h - 1 - y) when inverted, (w - 1 -
    // y, x) at 90 degrees and (y, h - 1 - x) at 270. Quarter turns swap the ranges, so x runs to
    // 19 and y to 99: at 90 degrees (19, 99) gives (100 - 1 - 99, 19) = (0, 19).
    const Case cases[] = {
        {IRasterWindow::normalRotation, 0, 0, 0, 0},
        {IRasterWindow::normalRotation, 99, 19, 99, 19},
        {IRasterWindow::invertedRotation, 0, 0, w - 1, h - 1},
        {IRasterWindow::invertedRotation, 99, 19, 0, 0},
        {IRasterWindow::invertedRotation, 3, 0, w - 4, h - 1},
        {IRasterWindow::clockwise90Rotation, 19, 99, 0, 19},
        {IRasterWindow::clockwise90Rotation, 0, 0, w - 1, 0},
        {IRasterWindow::clockwise90Rotation, 19, 0, w - 1, 19},
        {IRasterWindow::clockwise270Rotation, 0, 0, 0, h - 1},
        {IRasterWindow::clockwise270Rotation, 19, 99, 99, 0},
        {IRasterWindow::clockwise270Rotation, 0, 99, 99, h - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " (" << c.x << ", " << c.y << ")");
        // A new raster for each case, because the bit count at the end expects exactly one dot in
        // it.
        AutoRefCounted<IGenericRaster> raster =
            makeRaster(120, 30, 1, IGenericRaster::blockHint, 2, 1);
        AutoRefCounted<IRasterWindow> window =
            raster->getCanvas(xo, yo, w, h, c.rotation, IRasterWindow::blackColorPlaneKey);
        // The size is reported as it was requested, even for quarter turns, although the valid
        // ranges of x and y are then swapped.
        EXPECT_EQ(window->getWidth(), w);
        EXPECT_EQ(window->getHeight(), h);
        EXPECT_EQ(window->getRotation(), c.rotation);
        window->setPixel(c.x, c.y, true, IRasterWindow::equalsPixelOp);
        // Both checks are needed: a map that is wrong in the same way for writing and reading
        // would still pass getPixel.
        EXPECT_TRUE(rasterDot(raster, 2, 1, xo + c.bx, yo + c.by));
        EXPECT_TRUE(window->getPixel(c.x, c.y));
        std::vector<unsigned char> bytes = bytesOf(raster->getBlackRasterData());
        // Counts the bits of the whole plane, including the bytes around the dots, so a stray
        // write outside the window is noticed too.
        int set = 0;
        for (unsigned char b : bytes) set += __builtin_popcount(b);
        EXPECT_EQ(set, 1);
    }
}

TEST(RasterWindowTest, PointsOutsideTheRotatedWindow) {
    // One raster serves all the cases. It has no extra bytes around its lines, so the closing
    // check compares 15 bytes times 30 lines.
    AutoRefCounted<IGenericRaster> raster = makeRaster(120, 30, 1, IGenericRaster::blockHint, 0, 0);
    struct Case {
        IRasterWindow::Rotation rotation;
        uint32_t x, y;
    };
    // Apart from the last, each case is one step past the limit of a single axis: 100 and 20 for
    // upright windows, 20 and 100 for quarter turns. Rotation 7 is not a defined value, and with
    // it even (0, 0) counts as outside.
    const Case cases[] = {
        {IRasterWindow::normalRotation, 100, 0},  {IRasterWindow::normalRotation, 0, 20},
        {IRasterWindow::invertedRotation, 100, 0}, {IRasterWindow::invertedRotation, 0, 20},
        {IRasterWindow::clockwise90Rotation, 20, 0}, {IRasterWindow::clockwise90Rotation, 0, 100},
        {IRasterWindow::clockwise270Rotation, 20, 0}, {IRasterWindow::clockwise270Rotation, 0, 100},
        {static_cast<IRasterWindow::Rotation>(7), 0, 0},
    };
    for (const Case& c : cases) {
        AutoRefCounted<IRasterWindow> window =
            raster->getCanvas(0, 0, 100, 20, c.rotation, IRasterWindow::blackColorPlaneKey);
        try {
            window->getPixel(c.x, c.y);
            ADD_FAILURE() << c.rotation << " " << c.x << " " << c.y;
        } catch (IRasterWindow::RasterWindowException e) {
            EXPECT_EQ(e, IRasterWindow::pointNotInWindowException);
        }
        EXPECT_THROW(window->setPixel(c.x, c.y, true, IRasterWindow::equalsPixelOp),
                     IRasterWindow::RasterWindowException);
        // Block operations drop what falls outside.
        const unsigned char ones[] = {0xFF, 0xFF};
        // The start is already outside, so the 16 dots, each enlarged to 4 by 4, must vanish
        // without an exception.
        window->setPixelBlock(c.x, c.y, ones, 16, 1, IRasterWindow::horizLong, 4, 4,
                              IRasterWindow::equalsPixelOp);
        window->drawBox(c.x, c.y, 1000, 1000, IRasterWindow::fillBox);
    }
    // Nothing was drawn: every point lay outside, or the rotation is unknown.
    EXPECT_EQ(bytesOf(raster->getBlackRasterData()), std::vector<unsigned char>(15 * 30, 0));
}

TEST(RasterWindowTest, WindowsThatDoNotFit) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(16, 8, 1, IGenericRaster::blockHint, 0, 0);
    struct Case {
        uint32_t x, y, w, h;
    };
    // Empty sizes are refused as well as windows that run over an edge, such as 1 + 16 = 17 on 16
    // columns. In the last two cases UINT32_MAX + 2 wraps to 1 in 32 bits, so a plain comparison
    // of the sum would accept them.
    const Case cases[] = {{0, 0, 0, 8},  {0, 0, 16, 0},         {1, 0, 16, 8},
                          {0, 1, 16, 8}, {UINT32_MAX, 0, 2, 1}, {0, UINT32_MAX, 1, 2}};
    for (const Case& c : cases) {
        try {
            raster->getWindow(c.x, c.y, c.w, c.h, IRasterWindow::normalRotation,
                              IRasterWindow::blackColorPlaneKey);
            ADD_FAILURE() << c.x << " " << c.y << " " << c.w << " " << c.h;
        } catch (IRasterWindow::RasterWindowException e) {
            EXPECT_EQ(e, IRasterWindow::windowNotInBufferException);
        }
    }
    // The smallest window in the far corner still fits, since 15 + 1 = 16 and 7 + 1 = 8 just reach
    // the limits.
    EXPECT_EQ(raster->getWindow(15, 7, 1, 1, IRasterWindow::normalRotation,
                                IRasterWindow::blackColorPlaneKey)
                  ->getWidth(),
              1u);
}

TEST(RasterWindowTest, InterleavedAlternatePlane) {
    // A line takes 1 + 2 + 1 = 4 bytes, and the 16 bytes compared below make four lines, two for
    // each of the two rows. The alternate plane's line of row 0 is the second, so its first dot
    // byte has index 4 + 1 = 5.
    AutoRefCounted<IGenericRaster> raster =
        makeRaster(16, 2, 3, IGenericRaster::interleavedHint, 1, 1);
    AutoRefCounted<IRasterWindow> window = raster->getCanvas(
        0, 0, 16, 2, IRasterWindow::normalRotation, IRasterWindow::alternateColorPlaneKey);
    EXPECT_EQ(window->getColorPlane(), IRasterWindow::alternateColorPlaneKey);
    window->setPixel(0, 0, true, IRasterWindow::equalsPixelOp);
    std::vector<unsigned char> bytes = bytesOf(raster->getInterleavedRasterData());
    std::vector<unsigned char> expected(16, 0);
    expected[4 + 1] = 0x80;  // first dot byte of scan line 1
    EXPECT_EQ(bytes, expected);
}

TEST(RasterWindowTest, PixelOperators) {
    struct Case {
        bool start, pixel;
        IRasterWindow::PixelSettingOperator op;
        bool result;
    };
    // Inverting flips the dot when the given pixel is true and leaves it alone when it is false.
    // In the last case the operator value 3 is undefined and the set dot stays set.
    const Case cases[] = {
        {false, true, IRasterWindow::equalsPixelOp, true},
        {true, false, IRasterWindow::equalsPixelOp, false},
        {false, true, IRasterWindow::orEqualsPixelOp, true},
        {true, false, IRasterWindow::orEqualsPixelOp, true},
        {false, false, IRasterWindow::orEqualsPixelOp, false},
        {true, true, IRasterWindow::invertPixelOp, false},
        {false, true, IRasterWindow::invertPixelOp, true},
        {true, false, IRasterWindow::invertPixelOp, true},
        {true, true, static_cast<IRasterWindow::PixelSettingOperator>(3), true},
    };
    AutoRefCounted<IGenericRaster> raster = makeRaster(8, 1, 1, IGenericRaster::blockHint, 0, 0);
    AutoRefCounted<IRasterWindow> window = raster->getCanvas(
        0, 0, 8, 1, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
    for (const Case& c : cases) {
        // The dot is shared by all the cases, so its start state is written first, whatever the
        // case before left there.
        window->setPixel(3, 0, c.start, IRasterWindow::equalsPixelOp);
        window->setPixel(3, 0, c.pixel, c.op);
        EXPECT_EQ(window->getPixel(3, 0), c.result) << c.start << c.pixel << c.op;
    }
}

TEST(RasterWindowTest, MagnifiedBlockClippedAtMaxX) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(40, 4, 1, IGenericRaster::blockHint, 0, 0);
    AutoRefCounted<IRasterWindow> window = raster->getCanvas(
        0, 0, 40, 4, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
    const unsigned char bitmap[] = {0xFF};
    // Eight dots enlarged three times would cover columns 35 to 58. Only 35 to 39 exist, so the
    // second source dot is cut after two of its three columns. The vertical factor 2 gives rows 1
    // and 2.
    window->setPixelBlock(35, 1, bitmap, 8, 1, IRasterWindow::horizLong, 3, 2,
                          IRasterWindow::equalsPixelOp);
    // Every dot is read, so columns that ran on into the next line instead of being cut would be
    // found.
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 40; ++x) {
            EXPECT_EQ(window->getPixel(x, y), x >= 35 && (y == 1 || y == 2)) << x << " " << y;
        }
    }
}

TEST(RasterWindowTest, SourceLayouts) {
    // A 16 x 3 source whose only dot is (9, 2), in each layout.
    struct Case {
        IRasterWindow::BlockDataFormat format;
        size_t byte;
        unsigned char value;
    };
    // Horizontal formats pack eight columns into a byte, so column 9 is the second bit, 0x40.
    // Vertical formats pack eight rows, so row 2 is the third bit, 0x20.
    const Case cases[] = {
        {IRasterWindow::horizLong, 2 * 2 + 1, 0x40},  // rows of 2 bytes
        {IRasterWindow::horizTall, 1 * 3 + 2, 0x40},  // bands of 8 columns, 3 bytes each
        {IRasterWindow::vertLong, 9, 0x20},           // one band of 8 rows, 16 bytes
        {IRasterWindow::vertTall, 9, 0x20},           // columns of 1 byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        unsigned char source[48] = {0};
        source[c.byte] = c.value;
        AutoRefCounted<IGenericRaster> raster =
            makeRaster(20, 4, 1, IGenericRaster::blockHint, 0, 0);
        AutoRefCounted<IRasterWindow> window = raster->getCanvas(
            0, 0, 20, 4, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
        // Starting from black shows that the clear dots of the source are written as well, because
        // equalsPixelOp must erase them.
        window->drawBox(0, 0, 20, 4, IRasterWindow::fillBox);
        window->setPixelBlock(1, 1, source, 16, 3, c.format, 1, 1, IRasterWindow::equalsPixelOp);
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 20; ++x) {
                // The source is drawn at (1, 1), so it covers columns 1 to 16 and rows 1 to 3, and
                // its dot (9, 2) arrives at (10, 3).
                const bool inside = x >= 1 && x < 17 && y >= 1;
                const bool dot = x == 10 && y == 3;
                EXPECT_EQ(window->getPixel(x, y), !inside || dot) << x << " " << y;
            }
        }
    }
}

TEST(RasterWindowTest, InvertBoxTwiceRestores) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(30, 9, 1, IGenericRaster::blockHint, 2, 2);
    // Turned by 90 degrees, the 27 x 7 window is addressed with x below 7 and y below 27.
    AutoRefCounted<IRasterWindow> window = raster->getCanvas(
        1, 1, 27, 7, IRasterWindow::clockwise90Rotation, IRasterWindow::blackColorPlaneKey);
    window->drawBox(0, 0, 3, 27, IRasterWindow::fillBox);
    const std::vector<unsigned char> before = bytesOf(raster->getBlackRasterData());
    // From (1, 2) the box runs past both limits and is clipped to x 1 to 6 and y 2 to 26. The
    // second call must clip alike, or some dots would stay flipped.
    window->drawBox(1, 2, 9, 30, IRasterWindow::invertBox);
    EXPECT_NE(bytesOf(raster->getBlackRasterData()), before);
    window->drawBox(1, 2, 9, 30, IRasterWindow::invertBox);
    EXPECT_EQ(bytesOf(raster->getBlackRasterData()), before);
    // Everything drawn lies inside the window, so clearing a box larger than the window leaves the
    // whole plane zero.
    window->drawBox(0, 0, 100, 100, IRasterWindow::clearBox);
    EXPECT_EQ(bytesOf(raster->getBlackRasterData()), std::vector<unsigned char>(before.size(), 0));
}

TEST(RasterWindowTest, MergeStopsAtFirstPointOutside) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(16, 8, 1, IGenericRaster::blockHint, 0, 0);
    AutoRefCounted<IRasterWindow> source = raster->getCanvas(
        0, 0, 4, 4, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
    source->drawBox(0, 0, 4, 4, IRasterWindow::fillBox);
    AutoRefCounted<IRasterWindow> target = raster->getCanvas(
        8, 0, 6, 8, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
    // Columns 0 and 1 of the source fit at x = 4, column 2 reaches x = 6.
    try {
        target->merge(4, 1, const_pointer_cast<const IRasterWindow>(source),
                      IRasterWindow::orEqualsPixelOp);
        FAIL();
    } catch (IRasterWindow::RasterWindowException e) {
        EXPECT_EQ(e, IRasterWindow::pointNotInWindowException);
    }
    // The dots written before the throw remain. Two full columns show that merge goes column by
    // column; going row by row, it would have set only (4, 1) and (5, 1).
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(target->getPixel(x, y), x >= 4 && y >= 1 && y < 5) << x << " " << y;
        }
    }
    // Near the top of the coordinate range a merge must not wrap around.
    try {
        target->merge(UINT32_MAX, 0, const_pointer_cast<const IRasterWindow>(source),
                      IRasterWindow::equalsPixelOp);
        FAIL();
    } catch (IRasterWindow::RasterWindowException e) {
        EXPECT_EQ(e, IRasterWindow::pointNotInWindowException);
    }
    // A wrapped sum would have placed source column 1 at x = 0.
    EXPECT_FALSE(target->getPixel(0, 0));

    // A quarter-turned source with unequal sides fails in its own getPixel.
    AutoRefCounted<IRasterWindow> turned = raster->getCanvas(
        0, 0, 4, 2, IRasterWindow::clockwise90Rotation, IRasterWindow::blackColorPlaneKey);
    // This source still reports a width of 4 but accepts x only below 2, so reading column 2
    // throws.
    EXPECT_THROW(target->merge(0, 0, const_pointer_cast<const IRasterWindow>(turned),
                               IRasterWindow::equalsPixelOp),
                 IRasterWindow::RasterWindowException);
}

TEST(RasterWindowTest, DegenerateBlocksDrawNothing) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(16, 8, 1, IGenericRaster::blockHint, 1, 1);
    AutoRefCounted<IRasterWindow> window = raster->getCanvas(
        0, 0, 16, 8, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
    const unsigned char ones[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // A null source and a zero magnification on either axis are quietly ignored.
    window->setPixelBlock(0, 0, 0, 8, 1, IRasterWindow::horizLong, 1, 1,
                          IRasterWindow::equalsPixelOp);
    window->setPixelBlock(0, 0, ones, 8, 1, IRasterWindow::horizLong, 0, 1,
                          IRasterWindow::equalsPixelOp);
    window->setPixelBlock(0, 0, ones, 8, 1, IRasterWindow::horizLong, 1, 0,
                          IRasterWindow::equalsPixelOp);
    // Added in 32 bits, the second of these eight columns would wrap around to column 0.
    window->setPixelBlock(UINT32_MAX, 0, ones, 8, 1, IRasterWindow::horizLong, 1, 1,
                          IRasterWindow::equalsPixelOp);
    // A huge magnification is clipped, not wrapped.
    window->setPixelBlock(15, 7, ones, 2, 1, IRasterWindow::horizLong, UINT32_MAX, UINT32_MAX,
                          IRasterWindow::equalsPixelOp);
    window->drawBox(0, 0, 0, 5, IRasterWindow::fillBox);
    window->drawBox(0, 0, 5, 5, static_cast<IRasterWindow::BoxFill>(3));
    // Lines are 1 + 2 + 1 = 4 bytes. Row 7 starts at byte 28, and column 15 is the lowest bit of
    // its second dot byte, index 30.
    std::vector<unsigned char> expected(4 * 8, 0);
    expected[7 * 4 + 1 + 1] = 0x01;  // the dot (15, 7)
    EXPECT_EQ(bytesOf(raster->getBlackRasterData()), expected);
}

}  // namespace
