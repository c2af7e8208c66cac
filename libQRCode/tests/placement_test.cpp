/*
 * Checks where function patterns and codeword bits land in the symbol, for both models. Most tests
 * attach a record, select a version with UseVersion, fill g_lpbyCode with a known pattern and
 * place it, then read two global matrices: g_sbyCell for the colour and g_sbyFunction for the
 * reserved modules. Reserved areas and codeword totals come from separate sources, so counting the
 * free modules tests one against the other. No mask is applied at this stage, so data bits can be
 * compared directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <set>
#include <utility>

#include "Model1Pattern.h"
#include "Model2Pattern.h"
#include "QrTables.h"
#include "QrTestSupport.h"
#include "SetPattern.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

// Builds the template of a version with every codeword set to `fill`.
void BuildTemplate(Record& record, uint8_t version, uint8_t fill) {
    // The order matters: the record must be attached and the version selected before the codewords
    // are filled, and SetPattern places whatever g_lpbyCode holds at that moment.
    record.Attach();
    UseVersion(version);
    std::memset(g_lpbyCode, fill, TotalCodewords(record.qr->byModel, version));
    SetPattern();
}

int CountFree(int size) {
    int free = 0;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            free += GetModule(g_sbyFunction, r, c) ? 0 : 1;
    return free;
}

int RemainderBits(int version) {
    // Modules left over in Model 2 once all codewords are placed. Version 1 returns here, so the
    // next test means 2 to 6. Versions 14 to 20 and 28 to 34 fall through to 3.
    if (version == 1 || (version >= 7 && version <= 13) || version >= 35)
        return 0;
    if (version <= 6)
        return 7;
    if (version >= 21 && version <= 27)
        return 4;
    return 3;
}

void ExpectFinder(int row, int column) {
    // Starts one module outside the 7 x 7 finder to take in its light separator; positions beyond
    // the symbol edge are skipped.
    for (int r = -1; r <= 7; ++r)
        for (int c = -1; c <= 7; ++c) {
            const int rr = row + r, cc = column + c;
            if (rr < 0 || cc < 0 || rr >= g_bySize || cc >= g_bySize)
                continue;
            // Distance from the centre in square rings: 0 and 1 are the dark core, 2 is light, 3
            // is the dark frame and 4 the separator.
            const int ring = std::max(std::abs(r - 3), std::abs(c - 3));
            const bool dark = ring != 2 && ring != 4;
            ASSERT_EQ(dark, GetModule(g_sbyCell, rr, cc)) << rr << "," << cc;
        }
}

void ExpectTiming() {
    // The range between the separators, 8 to 12 in version 1. Even positions are dark.
    for (int i = 8; i <= g_bySize - 9; ++i) {
        EXPECT_EQ(i % 2 == 0, GetModule(g_sbyCell, 6, i)) << i;
        EXPECT_EQ(i % 2 == 0, GetModule(g_sbyCell, i, 6)) << i;
        EXPECT_TRUE(GetModule(g_sbyFunction, 6, i));
        EXPECT_TRUE(GetModule(g_sbyFunction, i, 6));
    }
}

// The free modules are exactly the codeword bits plus the remainder bits,
// which checks the reserved areas and the total codewords together.
TEST(Model2PatternTest, FreeModulesHoldTheTotalCodewords) {
    Record record(model2Model, lowLevel);
    for (int version = 1; version <= 40; ++version) {
        BuildTemplate(record, static_cast<uint8_t>(version), 0);
        // Version 2 has 44 codewords, so 8 * 44 + 7 = 359 modules must be free.
        EXPECT_EQ(8 * static_cast<int>(TotalCodewords(model2Model, static_cast<uint8_t>(version))) +
                      RemainderBits(version),
                  CountFree(g_bySize))
            << version;
    }
}

TEST(Model2PatternTest, PathVisitsEveryFreeModuleOnce) {
    Record record(model2Model, lowLevel);
    for (uint8_t version : {1, 2, 7, 21, 40}) {
        // The template has to exist first, since the walk steps around the modules reserved in it.
        BuildTemplate(record, version, 0);
        // Starts the walk over from the first module, wherever the placement left it.
        ResetSymbolCharacterPosition();
        std::set<std::pair<int, int>> seen;
        int row = -1, column = -1;
        std::vector<std::pair<int, int>> first;
        while (UpdateSymbolCharacterPosition(&row, &column)) {
            ASSERT_FALSE(GetModule(g_sbyFunction, row, column));
            // insert reports false for a position already in the set, so a second visit fails
            // here.
            ASSERT_TRUE(seen.insert({row, column}).second);
            if (first.size() < 4)
                first.push_back({row, column});
        }
        EXPECT_EQ(CountFree(g_bySize), static_cast<int>(seen.size()));
        const int s = g_bySize;
        // The walk begins in the bottom right corner and climbs the rightmost pair of columns,
        // right module before left.
        const std::vector<std::pair<int, int>> start = {{s - 1, s - 1}, {s - 1, s - 2}, {s - 2, s - 1}, {s - 2, s - 2}};
        EXPECT_EQ(start, first);
    }
}

TEST(Model2PatternTest, CodewordOrderInterleavesBlocks) {
    Record record(model2Model, quartileLevel);
    record.Attach();
    // In storage the blocks lie one after another, with data starting at 0, 15, 30 and 46 and
    // error correction at 62. Placement takes one codeword from each block in turn: n = 59 is the
    // 15th of the last block, 46 + 14 = 60. The short blocks are then used up, so n = 60 takes the
    // 16th of the third block, 30 + 15 = 45.
    UseVersion(5);  // 5-Q: two blocks of 15 and two of 16 data codewords, 18 EC each
    const struct {
        uint32_t n, index;
    } rows[] = {{0, 0},   {1, 15},  {2, 30},  {3, 46},  {4, 1},   {59, 60},
                {60, 45}, {61, 61}, {62, 62}, {63, 80}, {66, 63}, {133, 133}};
    for (const auto& row : rows)
        EXPECT_EQ(row.index, CodewordIndex(row.n)) << row.n;

    for (uint8_t version = 1; version <= 40; ++version)
        for (uint8_t level = 0; level < 4; ++level) {
            // The level has to be in the record before UseVersion, because the block layout
            // depends on both.
            record.qr->byLevel = level;
            UseVersion(version);
            const uint32_t total = TotalCodewords(model2Model, version);
            std::vector<bool> hit(total, false);
            for (uint32_t n = 0; n < total; ++n) {
                const uint32_t index = CodewordIndex(n);
                ASSERT_LT(index, total);
                // All indexes are below total and none repeats, so total calls reach every stored
                // codeword exactly once.
                ASSERT_FALSE(hit[index]) << int(version) << "/" << int(level) << " n " << n;
                hit[index] = true;
            }
        }
}

TEST(Model2PatternTest, FunctionPatterns) {
    Record record(model2Model, lowLevel);
    // Version 7, side 45, is the first with version information.
    BuildTemplate(record, 7, 0);
    const int s = g_bySize;
    ExpectFinder(0, 0);
    ExpectFinder(0, s - 7);
    ExpectFinder(s - 7, 0);
    ExpectTiming();
    EXPECT_TRUE(GetModule(g_sbyCell, s - 8, 8));
    // Alignment centres 6, 22, 38 except where a finder lies.
    const std::pair<int, int> centres[] = {{6, 22}, {22, 6}, {22, 22}, {22, 38}, {38, 22}, {38, 38}};
    for (const auto& centre : centres)
        for (int r = -2; r <= 2; ++r)
            for (int c = -2; c <= 2; ++c) {
                const int ring = std::max(std::abs(r), std::abs(c));
                EXPECT_EQ(ring != 1, GetModule(g_sbyCell, centre.first + r, centre.second + c));
                EXPECT_TRUE(GetModule(g_sbyFunction, centre.first + r, centre.second + c));
            }
    // Row 35, column 9 lies just past the version block in columns 0 to 5 and the format column 8,
    // so it must stay free for data.
    EXPECT_FALSE(GetModule(g_sbyFunction, 38 - 3, 6 + 3));
    // Version information, both copies.
    for (int i = 0; i < 18; ++i) {
        // Bit 0 comes first, three bits to a line. Bit 4 lands at row 1, column 35 in one copy and
        // at row 35, column 1 in the other.
        const bool bit = (0x07C94 >> i) & 1;
        EXPECT_EQ(bit, GetModule(g_sbyCell, i / 3, s - 11 + i % 3)) << i;
        EXPECT_EQ(bit, GetModule(g_sbyCell, s - 11 + i % 3, i / 3)) << i;
    }
}

TEST(Model2PatternTest, CodewordBitsFollowThePath) {
    Record record(model2Model, lowLevel);
    record.Attach();
    UseVersion(1);
    std::memset(g_lpbyCode, 0, 26);
    g_lpbyCode[0] = 0xA5;  // 1010 0101 upward in the rightmost column pair
    SetPattern();
    const bool expected[8] = {true, false, true, false, false, true, false, true};
    // The top bit goes first: bits 0 and 1 fill row 20 at columns 20 and 19, and bits 6 and 7 fill
    // row 17.
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(expected[bit], GetModule(g_sbyCell, 20 - bit / 2, 20 - bit % 2)) << bit;
    // The next module up belongs to codeword 1, which is zero.
    EXPECT_FALSE(GetModule(g_sbyCell, 16, 20));
}

TEST(Model1PatternTest, SequenceHoldsTheTotalCodewords) {
    Record record(model1Model, lowLevel);
    for (int version = 1; version <= 40; ++version) {
        SCOPED_TRACE(version);
        record.Attach();
        UseVersion(static_cast<uint8_t>(version));
        const uint32_t total = TotalCodewords(model1Model, static_cast<uint8_t>(version));
        std::memset(g_lpbyCode, 0xFF, total);
        // SetModel1Pattern is called directly here, so the test clears both matrices itself;
        // otherwise modules of the version before could remain.
        std::memset(g_sbyCell, 0, sizeof g_sbyCell);
        std::memset(g_sbyFunction, 0, sizeof g_sbyFunction);
        EXPECT_EQ(total, SetModel1Pattern());
        // Every free module is dark and they number all codeword bits but
        // the four in the reserved corner: no block overlaps another or a
        // function pattern, none is missing.
        int dark = 0;
        const int s = g_bySize;
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c)
                if (!GetModule(g_sbyFunction, r, c)) {
                    ASSERT_TRUE(GetModule(g_sbyCell, r, c)) << r << "," << c;
                    ++dark;
                }
        // For version 1 this is 8 * 26 - 4 = 204.
        EXPECT_EQ(static_cast<int>(8 * total - 4), dark);
    }
}

// Where single codewords of version 1 land: the bounding box of their bits.
// Codewords 0-2 go up the right edge, 3-5 the next pair, 6-11 are horizontal
// beside them, 12-21 fill columns 9-12 and 22-25 the left side.
TEST(Model1PatternTest, VersionOneCodewordBlocks) {
    // Codeword 0 is not listed, because four of its bits fall in the reserved corner and it would
    // not show eight modules. Each box covers 4 x 2 or 2 x 4 modules, so eight dark ones fill it
    // completely. The gap between codewords 18 and 19 is timing row 6, and the one between 22 and
    // 23 is timing column 6.
    const struct {
        uint32_t codeword;
        int top, left, bottom, right;
    } rows[] = {
        {1, 13, 19, 16, 20},  {2, 9, 19, 12, 20},  {3, 17, 17, 20, 18}, {6, 19, 13, 20, 16},
        {11, 9, 13, 10, 16},  {12, 19, 9, 20, 12}, {18, 7, 9, 8, 12},   {19, 4, 9, 5, 12},
        {21, 0, 9, 1, 12},    {22, 9, 7, 12, 8},   {23, 9, 4, 12, 5},   {25, 9, 0, 12, 1},
    };
    Record record(model1Model, lowLevel);
    for (const auto& row : rows) {
        record.Attach();
        UseVersion(1);
        std::memset(g_lpbyCode, 0, 26);
        g_lpbyCode[row.codeword] = 0xFF;
        std::memset(g_sbyCell, 0, sizeof g_sbyCell);
        std::memset(g_sbyFunction, 0, sizeof g_sbyFunction);
        SetModel1Pattern();
        // The limits start outside the symbol, so the first dark module found replaces all four.
        int top = 99, left = 99, bottom = -1, right = -1, count = 0;
        for (int r = 0; r < 21; ++r)
            for (int c = 0; c < 21; ++c)
                if (!GetModule(g_sbyFunction, r, c) && GetModule(g_sbyCell, r, c)) {
                    top = std::min(top, r), left = std::min(left, c);
                    bottom = std::max(bottom, r), right = std::max(right, c);
                    ++count;
                }
        EXPECT_EQ(8, count) << row.codeword;
        EXPECT_EQ(row.top, top) << row.codeword;
        EXPECT_EQ(row.left, left) << row.codeword;
        EXPECT_EQ(row.bottom, bottom) << row.codeword;
        EXPECT_EQ(row.right, right) << row.codeword;
    }
}

TEST(Model1PatternTest, FunctionPatternsAndExtensions) {
    Record record(model1Model, lowLevel);
    BuildTemplate(record, 1, 0);
    ExpectFinder(0, 0);
    ExpectFinder(0, 14);
    ExpectFinder(14, 0);
    ExpectTiming();
    EXPECT_TRUE(GetModule(g_sbyCell, 13, 8));
    EXPECT_TRUE(GetModule(g_sbyCell, 20, 20));
    // Version 1 has no extension blocks: only the finder corners with the
    // format areas (81 + 72 + 72), the timing modules between them (4 + 4)
    // and the 2 x 2 corner are reserved.
    EXPECT_EQ(21 * 21 - 233 - 4, CountFree(21));

    // Version 3 has extension blocks, four modules long and two deep, on the right and bottom
    // edges. Their outer line is dark and the inner one light.
    BuildTemplate(record, 3, 0);
    const int s = 29;
    for (int i = 17; i <= 20; ++i) {
        EXPECT_TRUE(GetModule(g_sbyCell, i, s - 1)) << i;
        EXPECT_FALSE(GetModule(g_sbyCell, i, s - 2)) << i;
        EXPECT_TRUE(GetModule(g_sbyCell, s - 1, i)) << i;
        EXPECT_FALSE(GetModule(g_sbyCell, s - 2, i)) << i;
        for (int edge : {s - 2, s - 1}) {
            EXPECT_TRUE(GetModule(g_sbyFunction, i, edge));
            EXPECT_TRUE(GetModule(g_sbyFunction, edge, i));
        }
    }
    // The modules just before and just after the block are free, which fixes its length at four.
    EXPECT_FALSE(GetModule(g_sbyFunction, 16, s - 1));
    EXPECT_FALSE(GetModule(g_sbyFunction, s - 1, 21));
}

}  // namespace
