/*
 * Compares the constant tables and their small lookup functions with known figures, or with the
 * rules they are built from. Samples pin down single values, while loops over the models,
 * versions, levels or characters catch a wrong entry that the samples miss. The encoder depends on
 * several tables agreeing with each other, so capacities are also checked against the generators
 * available for them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FormatInformation.h"
#include "Model2Pattern.h"
#include "QrGaloisField.h"
#include "QrTables.h"

using namespace com::veskora::qrcode;

namespace {

// The arrays are indexed by level, from 0 to 3. Data and block counts cover the whole symbol, not
// one block.
struct CapacityRow {
    uint8_t model, version;
    uint32_t total, data[4], blocks[4];
};

TEST(QrTablesTest, CapacityRowsMatchPublishedFigures) {
    const CapacityRow rows[] = {
        {model2Model, 1, 26, {19, 16, 13, 9}, {1, 1, 1, 1}},
        {model2Model, 2, 44, {34, 28, 22, 16}, {1, 1, 1, 1}},
        {model2Model, 5, 134, {108, 86, 62, 46}, {1, 2, 4, 4}},
        {model2Model, 7, 196, {156, 124, 88, 66}, {2, 4, 6, 5}},
        {model2Model, 10, 346, {274, 216, 154, 122}, {4, 5, 8, 8}},
        {model2Model, 27, 1828, {1468, 1128, 808, 628}, {12, 25, 34, 40}},
        {model2Model, 40, 3706, {2956, 2334, 1666, 1276}, {25, 49, 68, 81}},
        {model1Model, 1, 26, {19, 16, 13, 9}, {1, 1, 1, 1}},
        {model1Model, 8, 256, {208, 160, 128, 87}, {2, 2, 2, 3}},
        {model1Model, 40, 3808, {3072, 2300, 1900, 1292}, {16, 25, 38, 38}},
    };
    for (const CapacityRow& row : rows) {
        // The casts make the small integers print as numbers instead of characters.
        SCOPED_TRACE(testing::Message() << "model " << int(row.model) << " version " << int(row.version));
        EXPECT_EQ(row.total, TotalCodewords(row.model, row.version));
        for (uint8_t level = 0; level < 4; ++level) {
            EXPECT_EQ(row.data[level], DataCodewords(row.model, row.version, level));
            EXPECT_EQ(row.blocks[level], BlockCount(row.model, row.version, level));
        }
    }
}

// Every row must split into blocks with a generator for their codeword count;
// Model 2 blocks divide the error correction exactly.
TEST(QrTablesTest, EveryRowHasAGeneratorAndConsistentCounts) {
    for (uint8_t model = 0; model < 2; ++model)
        for (uint8_t version = 1; version <= 40; ++version)
            for (uint8_t level = 0; level < 4; ++level) {
                SCOPED_TRACE(testing::Message() << int(model) << "/" << int(version) << "/" << int(level));
                const uint32_t total = TotalCodewords(model, version);
                const uint32_t data = DataCodewords(model, version, level);
                const uint32_t blocks = BlockCount(model, version, level);
                // Must hold before the division further down, which would otherwise divide by
                // zero.
                ASSERT_GT(blocks, 0u);
                ASSERT_LT(data, total);
                // A higher level always leaves less room for data, and a higher version always
                // more. Choosing the smallest version that fits relies on this order.
                if (level > 0) {
                    EXPECT_LT(data, DataCodewords(model, version, level - 1));
                }
                if (version > 1) {
                    EXPECT_GT(data, DataCodewords(model, version - 1, level));
                }
                // Model 1 may leave a remainder here. For 40-M, 3808 - 2300 = 1508 codewords over
                // 25 blocks give 60 each with 8 left over, so only the quotient needs a generator.
                EXPECT_NE(nullptr, GetCorrectionTable((total - data) / blocks));
                // In Model 2 the split is exact: 5-Q has (134 - 62) / 4 = 18 codewords per block.
                if (model == model2Model) {
                    EXPECT_EQ(0u, (total - data) % blocks);
                }
            }
}

TEST(QrTablesTest, IndicatorLengthsByVersionClass) {
    // Versions 9, 10, 26 and 27 sit on both sides of the two points where the lengths change.
    // Position m in a row is the length in bits for mode number m.
    const struct {
        uint8_t version;
        uint8_t lengths[4];
    } rows[] = {{1, {10, 9, 8, 8}}, {9, {10, 9, 8, 8}}, {10, {12, 11, 16, 10}},
                {26, {12, 11, 16, 10}}, {27, {14, 13, 16, 12}}, {40, {14, 13, 16, 12}}};
    for (const auto& row : rows)
        for (uint8_t mode = 0; mode < 4; ++mode)
            EXPECT_EQ(row.lengths[mode], IndicatorLength(row.version, mode)) << int(row.version);
}

TEST(QrTablesTest, VersionInformationMatchesPublishedCodes) {
    const uint32_t expected[34] = {
        0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928,
        0x10B78, 0x1145D, 0x12A17, 0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4,
        0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75, 0x1F250, 0x209D5, 0x216F0,
        0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69};
    // The table starts at version 7, so version v is found at index v - 7. The bits above the
    // lower twelve repeat the version number: 0x07C94 belongs to 7 and 0x28C69 to 40.
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(expected[i], sdwVersionStreamTable[i]) << "version " << i + 7;
}

TEST(QrTablesTest, FormatInformationMatchesPublishedCodes) {
    const struct {
        uint8_t level, mask;
        uint16_t bits;
    } rows[] = {{lowLevel, 0, 0x77C4},     {lowLevel, 7, 0x6976},  {mediumLevel, 0, 0x5412},
                {mediumLevel, 5, 0x40CE},  {quartileLevel, 3, 0x3A06}, {highLevel, 4, 0x0762},
                {highLevel, 7, 0x083B}};
    // Checks a sample of level and mask pairs for Model 2; the loop below ties the Model 1 values
    // to these.
    for (const auto& row : rows)
        EXPECT_EQ(row.bits, FormatInformation(model2Model, row.level, row.mask));
    // Model 1 differs only in the final XOR pattern.
    for (uint8_t level = 0; level < 4; ++level)
        for (uint8_t mask = 0; mask < 8; ++mask)
            EXPECT_EQ(FormatInformation(model2Model, level, mask) ^ 0x5412,
                      FormatInformation(model1Model, level, mask) ^ 0x2825);
}

TEST(QrTablesTest, MaskTableRepeatsTheMaskFormulas) {
    // Rows and columns run up to 176, the last index of the largest symbol, so the wrapping of the
    // table is tested well beyond its 12 rows and 48 columns.
    for (int mask = 0; mask < 8; ++mask)
        for (int i = 0; i < 177; ++i)
            for (int j = 0; j < 177; ++j) {
                // The formulas use the row as i and the column as j; a true result means the
                // module is inverted.
                bool inverts = false;
                switch (mask) {
                case 0: inverts = (i + j) % 2 == 0; break;
                case 1: inverts = i % 2 == 0; break;
                case 2: inverts = j % 3 == 0; break;
                case 3: inverts = (i + j) % 3 == 0; break;
                case 4: inverts = (i / 2 + j / 3) % 2 == 0; break;
                case 5: inverts = (i * j) % 2 + (i * j) % 3 == 0; break;
                case 6: inverts = ((i * j) % 2 + (i * j) % 3) % 2 == 0; break;
                case 7: inverts = ((i + j) % 2 + (i * j) % 3) % 2 == 0; break;
                }
                // Column 50 reads byte 50 / 8 % 6 = 0 and, as 50 % 8 is 2, bit 5 of it.
                const uint8_t byte = sbyMaskPatternTable[mask][i % 12][(j / 8) % 6];
                ASSERT_EQ(inverts, ((byte >> (7 - j % 8)) & 1) == 1) << mask << " " << i << " " << j;
            }
}

TEST(QrTablesTest, AlphanumericCharacterSet) {
    // The position in this string is the character's value: '0' is 0, 'A' is 10, the space is 36
    // and ':' is 44.
    const char set[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    int members = 0;
    // Counting over all byte values catches extra members; the loop below shows that the 45
    // expected ones are accepted.
    for (int c = 0; c < 256; ++c)
        members += sbAnalyzeCharacterTable[c] ? 1 : 0;
    EXPECT_EQ(45, members);
    for (int i = 0; i < 45; ++i) {
        // The cast matters because plain char may be signed and could then not serve as an index
        // in general.
        const uint8_t c = static_cast<uint8_t>(set[i]);
        EXPECT_TRUE(IsAlphanumericCharacter(c)) << set[i];
        EXPECT_EQ(i, sbyConvAlnumTable[c]) << set[i];
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        // Lower case is not part of the set, yet its conversion entries equal those of the
        // capitals, so 'a' gives 10. A block marked alphanumeric by the caller thus still yields
        // defined values.
        EXPECT_FALSE(sbAnalyzeCharacterTable[static_cast<uint8_t>(c)]);
        EXPECT_EQ(sbyConvAlnumTable[static_cast<uint8_t>(c - 'a' + 'A')], sbyConvAlnumTable[static_cast<uint8_t>(c)]);
    }
}

TEST(QrTablesTest, KanjiPairBoundaries) {
    // The pairs lie on both sides of each limit. Lead bytes run from 0x81 to 0x9F and from 0xE0 to
    // 0xEB, second bytes from 0x40 to 0xFC without 0x7F, and lead byte 0xEB ends early, at 0xBF.
    const struct {
        uint8_t b1, b2;
        bool kanji;
    } rows[] = {{0x81, 0x40, true},  {0x81, 0x3F, false}, {0x9F, 0xFC, true},  {0x9F, 0xFD, false},
                {0x81, 0x7F, false}, {0x81, 0x80, true},  {0xA0, 0x40, false}, {0xDF, 0x80, false},
                {0xE0, 0x40, true},  {0xEB, 0xBF, true},  {0xEB, 0xC0, false}, {0xEC, 0x40, false},
                {0x93, 0x5F, true},  {0xE4, 0xAA, true}};
    for (const auto& row : rows)
        EXPECT_EQ(row.kanji, IsKanjiPair(row.b1, row.b2)) << std::hex << int(row.b1) << " " << int(row.b2);
}

// Centres of the published alignment table, and for every version the
// standard spacing rule.
TEST(QrTablesTest, AlignmentPositions) {
    const struct {
        uint8_t version;
        std::vector<int> centres;
    } rows[] = {{1, {}},
                {2, {6, 18}},
                {7, {6, 22, 38}},
                {14, {6, 26, 46, 66}},
                {32, {6, 34, 60, 86, 112, 138}},
                {36, {6, 24, 50, 76, 102, 128, 154}},
                {40, {6, 30, 58, 86, 114, 142, 170}}};
    for (const auto& row : rows) {
        // Seven entries are enough, since version 40 has 40 / 7 + 2 = 7 centres. Only the first
        // count of them are compared.
        uint8_t position[7];
        const int count = AlignmentPositions(row.version, position);
        EXPECT_EQ(row.centres, std::vector<int>(position, position + count)) << int(row.version);
    }
    // Starts at 2 because version 1 has no centres, while the formula would give it two.
    for (int version = 2; version <= 40; ++version) {
        const int count = version / 7 + 2;
        // For version 7 the count is 3 and the step (28 + 6 + 1) / 4 * 2 = 16, with the division
        // rounding down. Version 32 is the exception: the formula would give 28.
        const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
        uint8_t position[7];
        ASSERT_EQ(count, AlignmentPositions(static_cast<uint8_t>(version), position)) << version;
        // Counts back from the last centre, 4 * version + 10, which is 38 for version 7, then 22.
        // Index 0 is left out because the first centre stays at 6 whatever the step.
        for (int i = 1; i < count; ++i)
            EXPECT_EQ(4 * version + 10 - (count - 1 - i) * step, position[i]) << version;
    }
}

}  // namespace
