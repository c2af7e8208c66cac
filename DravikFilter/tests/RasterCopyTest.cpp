// Row reversal a word at a time against the dot-by-dot definition, and the
// band copy and turn between rasters of every layout.
#include "FilterTestSupport.h"
#include "RasterCopy.h"

#include <gtest/gtest.h>

#include <random>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;
using com::veskora::dravikfilter::RasterCopy;

namespace {

TEST(RasterCopyTest, ReverseRowMatchesDotByDot) {
    std::mt19937 random(7);
    for (uint32_t width = 1; width <= 200; ++width) {
        std::vector<unsigned char> row((width + 7) / 8 + 3);
        for (unsigned char& byte : row) byte = static_cast<unsigned char>(random());
        // Bits past the width and bytes past the row must not matter.
        std::vector<unsigned char> out((width + 63) / 64 * 8, 0xAA);
        RasterCopy::reverseRow(row.data(), width, out.data());
        for (uint32_t i = 0; i < width; ++i) {
            const uint32_t from = width - 1 - i;
            const bool expected = (row[from / 8] >> (7 - from % 8)) & 1;
            ASSERT_EQ(expected, bool((out[i / 8] >> (7 - i % 8)) & 1)) << width << " " << i;
        }
        // Whole bytes are written in place: nothing past them is touched.
        for (size_t i = width / 8; width % 8 == 0 && i < out.size(); ++i) {
            ASSERT_EQ(0xAA, out[i]) << width;
        }
    }
}

TEST(RasterCopyTest, CopyAndTurnAcrossLayouts) {
    const Layout layouts[] = {rasterLayout(), blockLayout(), Layout{"Block", 4, 2}};
    const Lines rows = {"#..r....x.#", "..#.r.....x", "x.........#", "...##..rr.."};
    for (const Layout& from : layouts) {
        for (const Layout& to : layouts) {
            AutoRefCounted<IGenericRaster> source = raster(11, 4, rows, from);
            AutoRefCounted<IGenericRaster> band = raster(11, 2, Lines(), to, 3);
            RasterCopy::copyRows(source, band, 1, from.before, from.after);
            EXPECT_EQ(Lines(rows.begin() + 1, rows.begin() + 3), dots(band));
            AutoRefCounted<IGenericRaster> turnedCopy = raster(11, 4, Lines(), to, 3);
            // Told the wrong layout of the source, the turn still reads it right.
            RasterCopy::turn(source, turnedCopy, from.before + 1, from.after);
            Lines expected(rows.rbegin(), rows.rend());
            for (std::string& row : expected) row.assign(row.rbegin(), row.rend());
            EXPECT_EQ(expected, dots(turnedCopy));
        }
    }
}

TEST(RasterCopyTest, TurnOfWholeByteRowsMatchesDotByDot) {
    // Widths of whole bytes below, at and past 16 bytes, random dots in both
    // planes, every pair of layouts.
    const Layout layouts[] = {rasterLayout(), blockLayout(), Layout{"Block", 4, 2}};
    std::mt19937 random(11);
    const char dotChars[] = {'.', '#', 'r', 'x'};
    for (uint32_t width = 8; width <= 296; width += 8) {
        const uint32_t height = 1 + random() % 5;
        Lines rows(height, std::string(width, '.'));
        for (std::string& row : rows) {
            for (char& c : row) c = dotChars[random() % 4];
        }
        for (const Layout& from : layouts) {
            for (const Layout& to : layouts) {
                AutoRefCounted<IGenericRaster> source = raster(width, height, rows, from);
                AutoRefCounted<IGenericRaster> turnedCopy = raster(width, height, Lines(), to, 3);
                RasterCopy::turn(source, turnedCopy, from.before, from.after);
                Lines expected(rows.rbegin(), rows.rend());
                for (std::string& row : expected) row.assign(row.rbegin(), row.rend());
                ASSERT_EQ(expected, dots(turnedCopy))
                    << width << " " << from.before << " " << to.before;
            }
        }
    }
}

}  // namespace
