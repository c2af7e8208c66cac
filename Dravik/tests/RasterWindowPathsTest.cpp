// The block operations must draw exactly the dots that the per-dot
// definition draws: each covered point through setPixel, clipped at the
// window's logical size. Random bitmaps, positions, rotations,
// magnifications and operators run through both and the planes compare.
#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace rastertest;

// Exclusive limits of the window's own coordinates, kept in 64 bits because they are compared with
// sums that may pass 32 bits.
struct Logical {
    uint64_t maxX, maxY;
};

// A quarter turn swaps the sides, since getWidth and getHeight keep describing the unrotated
// rectangle. A window of 4 by 2 turned by 90 degrees takes x below 2 and y below 4.
Logical logicalSize(IRasterWindow* window) {
    const bool quarter = window->getRotation() == IRasterWindow::clockwise90Rotation ||
                         window->getRotation() == IRasterWindow::clockwise270Rotation;
    return quarter ? Logical{window->getHeight(), window->getWidth()}
                   : Logical{window->getWidth(), window->getHeight()};
}

// Reads dot (i, j) of a bitmap, with the first dot of a byte in its top bit. The horiz formats
// pack 8 dots across and the vert formats 8 dots down; Long goes through the bytes row by row,
// Tall column by column. For dot (9, 1) of a 10 by 10 bitmap the byte is 3 in horizLong, 11 in
// horizTall, 9 in vertLong and 18 in vertTall, all with a shift of 6.
bool sourceDot(const std::vector<unsigned char>& in, IRasterWindow::BlockDataFormat format,
               uint32_t width, uint32_t height, uint32_t i, uint32_t j) {
    switch (format) {
        case IRasterWindow::horizLong:
            return (in[j * ((width + 7) / 8) + i / 8] >> (7 - i % 8)) & 1;
        case IRasterWindow::horizTall:
            return (in[(i / 8) * height + j] >> (7 - i % 8)) & 1;
        case IRasterWindow::vertLong:
            return (in[(j / 8) * width + i] >> (7 - j % 8)) & 1;
        case IRasterWindow::vertTall:
            return (in[i * ((height + 7) / 8) + j / 8] >> (7 - j % 8)) & 1;
    }
    return false;
}

// Draws each source dot as a cell of xMag by yMag points. With x = 5 and xMag = 3, source column 2
// covers points 11 to 13. Clear dots go through setPixel too, because an operator may have to
// write them. Cells do not overlap, so each point is set once, which matters for operators that
// depend on the dot already there.
void referenceBlock(IRasterWindow* window, uint32_t x, uint32_t y,
                    const std::vector<unsigned char>& in, uint32_t width, uint32_t height,
                    IRasterWindow::BlockDataFormat format, uint32_t xMag, uint32_t yMag,
                    IRasterWindow::PixelSettingOperator op) {
    const Logical size = logicalSize(window);
    for (uint32_t i = 0; i < width; ++i) {
        for (uint32_t j = 0; j < height; ++j) {
            const bool dot = sourceDot(in, format, width, height, i, j);
            // The widening has to come before the multiplication and the sum, otherwise a position
            // far to the right could wrap and reappear inside the window.
            const uint64_t x0 = x + uint64_t(i) * xMag;
            const uint64_t y0 = y + uint64_t(j) * yMag;
            for (uint64_t X = x0; X < x0 + xMag && X < size.maxX; ++X) {
                for (uint64_t Y = y0; Y < y0 + yMag && Y < size.maxY; ++Y) {
                    window->setPixel(uint32_t(X), uint32_t(Y), dot, op);
                }
            }
        }
    }
}

// Covers the whole area of the box, not its outline, and visits each point once.
void referenceBox(IRasterWindow* window, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                  IRasterWindow::BoxFill fill) {
    const Logical size = logicalSize(window);
    for (uint64_t X = x; X < uint64_t(x) + width && X < size.maxX; ++X) {
        for (uint64_t Y = y; Y < uint64_t(y) + height && Y < size.maxY; ++Y) {
            if (fill == IRasterWindow::fillBox) {
                window->setPixel(uint32_t(X), uint32_t(Y), true, IRasterWindow::equalsPixelOp);
            } else if (fill == IRasterWindow::clearBox) {
                window->setPixel(uint32_t(X), uint32_t(Y), false, IRasterWindow::equalsPixelOp);
            } else {
                window->setPixel(uint32_t(X), uint32_t(Y), true, IRasterWindow::invertPixelOp);
            }
        }
    }
}

// A raster layout and one window on it. The rectangle is in unrotated raster coordinates and has
// to lie inside the raster, and key has to name one plane present in planes; getCanvas refuses
// anything else.
struct Scene {
    uint32_t rasterWidth, rasterHeight, planes, before, after;
    IGenericRaster::ColorPlaneHint hint;
    uint32_t wx, wy, ww, wh;
    IRasterWindow::Rotation rotation;
    IRasterWindow::ColorPlaneKey key;
};

// Two identical rasters with the same random noise, and a window on each.
struct Pair {
    AutoRefCounted<IGenericRaster> fast, reference;
    AutoRefCounted<IRasterWindow> fastWindow, referenceWindow;
};

// Fills the chosen plane of both rasters with the same noise, then opens the window under test on
// each. The noise gives the operators existing dots to work on and makes stray writes visible. The
// other plane and the hint areas stay zero, so a write that lands there shows up as well.
Pair makePair(const Scene& s, std::mt19937& random) {
    Pair p;
    p.fast = makeRaster(s.rasterWidth, s.rasterHeight, s.planes, s.hint, s.before, s.after);
    p.reference = makeRaster(s.rasterWidth, s.rasterHeight, s.planes, s.hint, s.before, s.after);
    AutoRefCounted<IRasterWindow> a = p.fast->getCanvas(
        0, 0, s.rasterWidth, s.rasterHeight, IRasterWindow::normalRotation, s.key);
    AutoRefCounted<IRasterWindow> b = p.reference->getCanvas(
        0, 0, s.rasterWidth, s.rasterHeight, IRasterWindow::normalRotation, s.key);
    for (uint32_t y = 0; y < s.rasterHeight; ++y) {
        for (uint32_t x = 0; x < s.rasterWidth; ++x) {
            // Drawn once per dot and given to both rasters; a separate draw for each would make
            // them differ from the start.
            const bool dot = random() & 1;
            a->setPixel(x, y, dot, IRasterWindow::equalsPixelOp);
            b->setPixel(x, y, dot, IRasterWindow::equalsPixelOp);
        }
    }
    p.fastWindow = p.fast->getCanvas(s.wx, s.wy, s.ww, s.wh, s.rotation, s.key);
    p.referenceWindow = p.reference->getCanvas(s.wx, s.wy, s.ww, s.wh, s.rotation, s.key);
    return p;
}

Scene randomScene(std::mt19937& random) {
    Scene s;
    s.rasterWidth = 1 + random() % 150;
    s.rasterHeight = 1 + random() % 40;
    s.planes = 1 + random() % 3;
    s.before = random() % 4;
    s.after = random() % 4;
    s.hint = (random() & 1) ? IGenericRaster::blockHint : IGenericRaster::interleavedHint;
    s.ww = 1 + random() % s.rasterWidth;
    s.wh = 1 + random() % s.rasterHeight;
    // The + 1 allows the last fitting position and avoids a modulo by 0: a window as wide as its
    // raster gives random() % 1, which is 0.
    s.wx = random() % (s.rasterWidth - s.ww + 1);
    s.wy = random() % (s.rasterHeight - s.wh + 1);
    s.rotation = static_cast<IRasterWindow::Rotation>(1 + random() % 4);
    // With both planes present one has to be picked, since 3 is not a valid key. With a single
    // plane the mask value is itself the key.
    if (s.planes == 3) {
        s.key = (random() & 1) ? IRasterWindow::blackColorPlaneKey
                               : IRasterWindow::alternateColorPlaneKey;
    } else {
        s.key = static_cast<IRasterWindow::ColorPlaneKey>(s.planes);
    }
    return s;
}

// Makes the bitmap large enough for all four formats by taking the larger of the horiz and vert
// sizes: 3 by 20 needs 20 bytes in rows but only 9 in columns. Unused bits at the end of a row or
// column are random as well, so an operation that draws them fails the comparison.
std::vector<unsigned char> randomBitmap(std::mt19937& random, uint32_t width, uint32_t height) {
    const size_t size = std::max(size_t((width + 7) / 8) * height, size_t((height + 7) / 8) * width);
    std::vector<unsigned char> in(size);
    for (unsigned char& b : in) b = static_cast<unsigned char>(random());
    return in;
}

TEST(RasterWindowPathsTest, BlocksMatchPerDotDefinition) {
    // The fixed seed makes a failing round repeatable. Every draw shifts those after it, so adding
    // or reordering a random() call changes all later rounds.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        const Scene s = randomScene(random);
        Pair p = makePair(s, random);
        const Logical size = logicalSize(p.fastWindow.operator->());
        // Starts up to 5 points past the window are included; nothing may be drawn then.
        const uint32_t x = random() % (size.maxX + 6);
        const uint32_t y = random() % (size.maxY + 6);
        const uint32_t width = 1 + random() % (round % 3 == 0 ? 130 : 40);
        const uint32_t height = 1 + random() % 30;
        const auto format = static_cast<IRasterWindow::BlockDataFormat>(random() % 4);
        const uint32_t xMag = 1 + random() % 3;
        const uint32_t yMag = 1 + random() % 3;
        const auto op = static_cast<IRasterWindow::PixelSettingOperator>(random() % 3);
        const std::vector<unsigned char> in = randomBitmap(random, width, height);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " rotation " << s.rotation << " at " << x << ","
                     << y << " " << width << "x" << height << " format " << format << " mag "
                     << xMag << "x" << yMag << " op " << op);
        const int kind = random() % 3;
        if (kind == 0) {
            p.fastWindow->setPixelBlock(x, y, in.data(), width, height, format, xMag, yMag, op);
            referenceBlock(p.referenceWindow.operator->(), x, y, in, width, height, format, xMag,
                           yMag, op);
        } else if (kind == 1) {
            p.fastWindow->setPixelLine(x, y, in.data(), width, op);
            // A line is defined as a horizLong block of one row without magnification, so only the
            // bitmap's first row is used.
            referenceBlock(p.referenceWindow.operator->(), x, y, in, width, 1,
                           IRasterWindow::horizLong, 1, 1, op);
        } else {
            const auto fill = static_cast<IRasterWindow::BoxFill>(random() % 3);
            p.fastWindow->drawBox(x, y, width, height, fill);
            referenceBox(p.referenceWindow.operator->(), x, y, width, height, fill);
        }
        // Compares whole buffers, including dots outside the window, hint areas and the other
        // plane. It stops at the first difference, while the trace still names the round.
        ASSERT_EQ(allBytes(p.fast), allBytes(p.reference));
    }
}

// Narrow horizLong bitmaps in the two flat rotations, the shapes of glyphs:
// rows that fit one word after magnification, with wide and tall cells, at
// the window's edges and at the very end of the plane.
TEST(RasterWindowPathsTest, NarrowMagnifiedRowsMatchPerDotDefinition) {
    std::mt19937 random(112358);
    // These widths lie just below, at and just above 56 and 64 dots, where a magnified dot stops
    // fitting in a word of 8 bytes, and 100 is well past both.
    const uint32_t wideMags[] = {28, 55, 56, 57, 63, 64, 65, 100};
    for (int round = 0; round < 3000; ++round) {
        Scene s = randomScene(random);
        s.rotation = (random() & 1) ? IRasterWindow::normalRotation
                                    : IRasterWindow::invertedRotation;
        if (round % 4 == 0) {
            // The window in the raster's bottom right corner, with no bytes
            // after the scan line: the last rows end at the plane's end.
            s.after = 0;
            s.wx = s.rasterWidth - s.ww;
            s.wy = s.rasterHeight - s.wh;
        }
        Pair p = makePair(s, random);
        const Logical size = logicalSize(p.fastWindow.operator->());
        const uint32_t x = random() % (size.maxX + 3);
        const uint32_t y = random() % (size.maxY + 3);
        const uint32_t width = 1 + random() % 24;
        const uint32_t height = 1 + random() % 30;
        // Every tenth round uses a wide cell; the others stay at 1 to 8, so most rows remain
        // narrow.
        const uint32_t xMag = round % 10 == 0 ? wideMags[random() % 8] : 1 + random() % 8;
        const uint32_t yMag = 1 + random() % 8;
        const auto op = static_cast<IRasterWindow::PixelSettingOperator>(random() % 3);
        const std::vector<unsigned char> in = randomBitmap(random, width, height);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " rotation " << s.rotation << " at " << x << ","
                     << y << " " << width << "x" << height << " mag " << xMag << "x" << yMag
                     << " op " << op);
        p.fastWindow->setPixelBlock(x, y, in.data(), width, height, IRasterWindow::horizLong, xMag,
                                    yMag, op);
        referenceBlock(p.referenceWindow.operator->(), x, y, in, width, height,
                       IRasterWindow::horizLong, xMag, yMag, op);
        ASSERT_EQ(allBytes(p.fast), allBytes(p.reference));
    }
}

// Column bitmaps one dot per column across, the shape of bit-image bands:
// rows built eight at a time from column bytes, with partial groups of rows
// and of columns, clipped at the window's edges, in every rotation.
TEST(RasterWindowPathsTest, ColumnBitmapsMatchPerDotDefinition) {
    std::mt19937 random(240024);
    for (int round = 0; round < 1500; ++round) {
        const Scene s = randomScene(random);
        Pair p = makePair(s, random);
        const Logical size = logicalSize(p.fastWindow.operator->());
        const uint32_t x = random() % (size.maxX + 3);
        const uint32_t y = random() % (size.maxY + 3);
        // Up to 200 columns against a raster of at most 150 dots, so clipping at the right edge is
        // frequent. Heights up to 40 are often no multiple of 8, which leaves a partial last group
        // of rows.
        const uint32_t width = 1 + random() % 200;
        const uint32_t height = 1 + random() % 40;
        const auto format = (random() & 1) ? IRasterWindow::vertTall : IRasterWindow::vertLong;
        const uint32_t yMag = 1 + random() % 3;
        const auto op = static_cast<IRasterWindow::PixelSettingOperator>(random() % 3);
        const std::vector<unsigned char> in = randomBitmap(random, width, height);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " rotation " << s.rotation << " at " << x << ","
                     << y << " " << width << "x" << height << " format " << format << " yMag "
                     << yMag << " op " << op);
        p.fastWindow->setPixelBlock(x, y, in.data(), width, height, format, 1, yMag, op);
        referenceBlock(p.referenceWindow.operator->(), x, y, in, width, height, format, 1, yMag,
                       op);
        ASSERT_EQ(allBytes(p.fast), allBytes(p.reference));
    }
}

// The definition of merge: every source dot through getPixel and setPixel,
// column by column, ending at the first point outside either window.
bool referenceMerge(IRasterWindow* window, uint32_t x, uint32_t y, const IRasterWindow* source,
                    IRasterWindow::PixelSettingOperator op) {
    try {
        for (uint32_t i = 0; i < source->getWidth(); ++i) {
            for (uint32_t j = 0; j < source->getHeight(); ++j) {
                // Without this check x + i could wrap to a small value and hit a point inside the
                // window.
                if (uint64_t(x) + i > UINT32_MAX || uint64_t(y) + j > UINT32_MAX) {
                    throw IRasterWindow::pointNotInWindowException;
                }
                window->setPixel(x + i, y + j, source->getPixel(i, j), op);
            }
        }
    } catch (IRasterWindow::RasterWindowException) {
        return false;
    }
    return true;
}

// Merges of random windows in every rotation into random windows, from
// another raster and from the same plane (overlapping), inside and reaching
// past either window: the same dots, the same failure.
TEST(RasterWindowPathsTest, MergesMatchPerDotDefinition) {
    std::mt19937 random(4242);
    for (int round = 0; round < 3000; ++round) {
        const Scene s = randomScene(random);
        Pair p = makePair(s, random);
        Scene from = randomScene(random);
        const bool samePlane = round % 5 == 0;
        // Keeps the raster and plane of the target and takes just the rotation from the second
        // scene. The rectangles may overlap, and the reference reads each dot right before writing
        // its target, so it can read dots this merge has already changed; the fast merge must give
        // the same result.
        if (samePlane) {
            const Scene keep = from;
            from = s;
            from.ww = 1 + random() % s.rasterWidth;
            from.wh = 1 + random() % s.rasterHeight;
            from.wx = random() % (s.rasterWidth - from.ww + 1);
            from.wy = random() % (s.rasterHeight - from.wh + 1);
            from.rotation = keep.rotation;
        } else if (round % 3 == 0) {
            // Long source rows, across the segment chunks.
            from.rasterWidth = 4000 + random() % 5000;
            from.rasterHeight = 1 + random() % 3;
            from.ww = from.rasterWidth - random() % 8;
            from.wh = from.rasterHeight;
            from.wx = random() % (from.rasterWidth - from.ww + 1);
            from.wy = 0;
        }
        Pair source = samePlane ? Pair() : makePair(from, random);
        AutoRefCounted<IRasterWindow> fastSource =
            (samePlane ? p.fast : source.fast)
                ->getCanvas(from.wx, from.wy, from.ww, from.wh, from.rotation, from.key);
        AutoRefCounted<IRasterWindow> referenceSource =
            (samePlane ? p.reference : source.reference)
                ->getCanvas(from.wx, from.wy, from.ww, from.wh, from.rotation, from.key);
        const Logical size = logicalSize(p.fastWindow.operator->());
        // Concerns the target only: a source that is turned by a quarter and not square still ends
        // outside its own window. Testing that the sides fit also keeps the unsigned subtractions
        // below from wrapping.
        const bool inside = round % 4 != 0 && size.maxX >= from.ww && size.maxY >= from.wh;
        const uint32_t x =
            inside ? random() % (size.maxX - from.ww + 1) : random() % (size.maxX + 3);
        const uint32_t y =
            inside ? random() % (size.maxY - from.wh + 1) : random() % (size.maxY + 3);
        const auto op = static_cast<IRasterWindow::PixelSettingOperator>(random() % 3);
        SCOPED_TRACE(testing::Message() << "round " << round << " rotation " << s.rotation
                                        << " source rotation " << from.rotation << " "
                                        << from.ww << "x" << from.wh << " at " << x << "," << y
                                        << " op " << op << (samePlane ? " same plane" : ""));
        bool fastDone = true;
        try {
            p.fastWindow->merge(x, y, const_pointer_cast<const IRasterWindow>(fastSource), op);
        } catch (IRasterWindow::RasterWindowException e) {
            // Running past a window is the one failure allowed here, and it must come in exactly
            // the cases where the reference reports it. The planes are compared afterwards in both
            // cases, so the dots drawn before the failure have to agree too.
            EXPECT_EQ(IRasterWindow::pointNotInWindowException, e);
            fastDone = false;
        }
        EXPECT_EQ(referenceMerge(p.referenceWindow.operator->(), x, y,
                                 referenceSource.operator->(), op),
                  fastDone);
        ASSERT_EQ(allBytes(p.fast), allBytes(p.reference));
        // A merge must leave its source unchanged. In a same-plane round source is an empty Pair
        // without rasters to read.
        if (!samePlane) {
            ASSERT_EQ(allBytes(source.fast), allBytes(source.reference));
        }
    }
}

// Long rows that start on a byte of the plane, drawn and merged in the two
// flat rotations: whole words of 8 bytes, then the rest.
TEST(RasterWindowPathsTest, ByteAlignedRowsMatchPerDotDefinition) {
    std::mt19937 random(8080);
    for (int round = 0; round < 600; ++round) {
        Scene s = randomScene(random);
        s.rasterWidth = 64 + random() % 400;
        s.before = 0;
        // The smallest raster is 64 dots wide and at most 24 + 8 are taken off, so the window
        // keeps at least 32 and the start x of at most 16 lies inside it.
        s.wx = 8 * (random() % 4);
        s.ww = s.rasterWidth - s.wx - 8 * (random() % 2);
        // Half of the uneven widths are cut to whole bytes, so that the right edge falls on a byte
        // too. This matters for the inverted rotation, whose rows start there: a width of 92 from
        // column 8 becomes 88 and ends at column 96.
        s.ww -= s.ww % 8 == 0 ? 0 : (random() & 1) * (s.ww % 8);
        s.rotation = (random() & 1) ? IRasterWindow::normalRotation
                                    : IRasterWindow::invertedRotation;
        Pair p = makePair(s, random);
        const uint32_t x = 8 * (random() % 3);
        const uint32_t y = random() % s.wh;
        const auto op = static_cast<IRasterWindow::PixelSettingOperator>(random() % 3);
        SCOPED_TRACE(testing::Message() << "round " << round << " rotation " << s.rotation
                                        << " window " << s.wx << "+" << s.ww << " at " << x
                                        << "," << y << " op " << op);
        if (round % 2 == 0) {
            const uint32_t width = 1 + random() % (s.ww + 8);
            const std::vector<unsigned char> in = randomBitmap(random, width, 1);
            p.fastWindow->setPixelLine(x, y, in.data(), width, op);
            referenceBlock(p.referenceWindow.operator->(), x, y, in, width, 1,
                           IRasterWindow::horizLong, 1, 1, op);
        } else {
            // The source gets a raster of its own but the same rotation, and it is sized to fit to
            // the right of x and below y in the target. The two min calls keep it inside its own
            // raster. The merge therefore has to complete, which is why the reference result is
            // asserted to be true.
            Scene from = s;
            from.wx = 8 * (random() % 2);
            from.ww = s.ww - x - from.wx % 8;
            from.ww = std::min(from.ww, from.rasterWidth - from.wx);
            from.wy = 0;
            from.wh = 1 + random() % (s.wh - y);
            from.wh = std::min(from.wh, from.rasterHeight);
            Pair source = makePair(from, random);
            p.fastWindow->merge(x, y, const_pointer_cast<const IRasterWindow>(source.fastWindow),
                                op);
            ASSERT_TRUE(referenceMerge(p.referenceWindow.operator->(), x, y,
                                       source.referenceWindow.operator->(), op));
        }
        ASSERT_EQ(allBytes(p.fast), allBytes(p.reference));
    }
}

TEST(RasterWindowPathsTest, LongRowsAcrossChunks) {
    std::mt19937 random(7);
    for (IRasterWindow::Rotation rotation :
         {IRasterWindow::normalRotation, IRasterWindow::invertedRotation,
          IRasterWindow::clockwise90Rotation, IRasterWindow::clockwise270Rotation}) {
        const bool quarter = rotation == IRasterWindow::clockwise90Rotation ||
                             rotation == IRasterWindow::clockwise270Rotation;
        // The sides are swapped for the quarter turns, so in every rotation the window is 9001
        // points wide and 3 high in its own coordinates. The odd width leaves one dot beyond the
        // last whole byte.
        const Scene s = {quarter ? 3u : 9001u, quarter ? 9001u : 3u, 1, 1, 2,
                         IGenericRaster::blockHint, 0, 0, quarter ? 3u : 9001u,
                         quarter ? 9001u : 3u, rotation, IRasterWindow::blackColorPlaneKey};
        Pair p = makePair(s, random);
        // From x = 3, magnification 1 ends at point 4703, inside the window, while 2 would reach
        // 9403 and is clipped at 9001. The second block is drawn over the result of the first.
        for (uint32_t xMag : {1u, 2u}) {
            const uint32_t width = 4700;
            const std::vector<unsigned char> in = randomBitmap(random, width, 2);
            p.fastWindow->setPixelBlock(3, 1, in.data(), width, 2, IRasterWindow::horizLong, xMag,
                                        1, IRasterWindow::invertPixelOp);
            referenceBlock(p.referenceWindow.operator->(), 3, 1, in, width, 2,
                           IRasterWindow::horizLong, xMag, 1, IRasterWindow::invertPixelOp);
            ASSERT_EQ(allBytes(p.fast), allBytes(p.reference)) << rotation << " " << xMag;
        }
    }
}

}  // namespace
