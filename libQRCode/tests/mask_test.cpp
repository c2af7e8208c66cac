/*
 * Covers the two penalty scores, the ranking of masks and the final choice among them. The score
 * tests draw small matrices by hand, while the mask tests run the real stages through
 * BuildTemplate and then call MakePattern, which combines the global template with a mask and
 * writes the result to the record. Stages pass their results on through globals such as g_bySize
 * and g_sbyCell, so their order matters. ReadFormat reads back the format bits to tell which mask
 * a finished matrix carries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "AnalyzePattern.h"
#include "ConvertToCharacter.h"
#include "FormatInformation.h"
#include "GetVersion.h"
#include "PatternScore.h"
#include "QrTables.h"
#include "QrTestSupport.h"
#include "SetCorrectionCode.h"
#include "SetPattern.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

// Rows of '#' (dark) and '.' (light) as a matrix.
void Draw(QrMatrix& m, const std::vector<std::string>& rows) {
    // Clears the whole matrix, not just the drawn part, because the tests draw one case after
    // another into the same one.
    std::memset(m, 0, sizeof m);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            SetModule(m, static_cast<int>(r), static_cast<int>(c), rows[r][c] == '#');
}

TEST(PatternScoreTest, SquaresOfOneColour) {
    static QrMatrix m;
    // Each 2 x 2 square of one colour, dark or light, costs 3. A plain 3 x 3 area holds four such
    // squares, hence 12, and the staircase of the fifth case holds two, hence 6.
    const struct {
        std::vector<std::string> rows;
        uint32_t score;
    } cases[] = {
        {{"...", "...", "..."}, 12},  // overlapping squares count each
        {{"###", "###", "###"}, 12},
        {{"#.#", ".#.", "#.#"}, 0},
        {{"##.", "##.", "..."}, 3},
        {{"##.", "###", ".##"}, 6},
        {{"##", "##"}, 3},
    };
    for (const auto& row : cases) {
        Draw(m, row.rows);
        EXPECT_EQ(row.score, CheckPatternEasy(m, static_cast<int>(row.rows.size()))) << row.rows[0];
    }
}

TEST(PatternScoreTest, SquaresMatchAModuleByModuleCount) {
    static QrMatrix m;
    // The fixed seed gives the same modules on every run.
    std::mt19937 random(7);
    // 2 is the smallest size with a square in it and 177 the largest symbol. 9, 17, 57 and 177
    // leave a single module in the last byte of a row, where a count done by bytes has its edge
    // case.
    for (int size : {2, 8, 9, 17, 21, 57, 177}) {
        std::memset(m, 0, sizeof m);
        // About two modules in three come out dark, so squares of both colours turn up.
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                SetModule(m, r, c, random() % 3 != 0);
        uint32_t expected = 0;
        for (int r = 0; r + 1 < size; ++r)
            for (int c = 0; c + 1 < size; ++c) {
                const bool v = GetModule(m, r, c);
                if (GetModule(m, r, c + 1) == v && GetModule(m, r + 1, c) == v && GetModule(m, r + 1, c + 1) == v)
                    expected += 3;
            }
        EXPECT_EQ(expected, CheckPatternEasy(m, size)) << size;
    }
}

TEST(PatternScoreTest, RunsFinderLinesAndBalance) {
    static QrMatrix m;
    // A run of n modules, from five up, scores n - 2 here, and the balance costs two points for
    // each percent away from half dark. The last case adds up to 40 + 5 * 4 + 80 = 140.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        uint32_t score;
    } cases[] = {
        // Rows and columns one run of 5 each (3 x 10), all dark (100).
        {"all dark", {"#####", "#####", "#####", "#####", "#####"}, 130},
        // Every line starts light and scores nothing; no dark modules (100).
        {"all light", {".....", ".....", ".....", ".....", "....."}, 100},
        // Row 0 is 1:1:3:1:1 (40); columns 0, 2, 3, 4 and 6 run dark 1 then
        // light 6 (4 each); columns 1 and 5 start light; 5 of 49 dark: 10%,
        // 2 x 40.
        {"finder line", {"#.###.#", ".......", ".......", ".......", ".......", ".......", "......."}, 140},
    };
    for (const auto& row : cases) {
        Draw(m, row.rows);
        EXPECT_EQ(row.score, CheckPatternHard(m, static_cast<int>(row.rows.size()))) << row.name;
    }
}

TEST(AnalyzePatternTest, CandidateRanking) {
    // Lowest score first, and the lower mask number on a tie. In the third row mask 5 leads with
    // 0; masks 1, 3 and 6 share score 1, and the two remaining places go to 1 and 3.
    const struct {
        uint32_t scores[8];
        uint8_t candidates[3];
    } rows[] = {
        {{5, 5, 5, 5, 5, 5, 5, 5}, {0, 1, 2}},
        {{8, 7, 6, 5, 4, 3, 2, 1}, {7, 6, 5}},
        {{3, 1, 2, 1, 9, 0, 1, 2}, {5, 1, 3}},
        {{4, 4, 4, 4, 4, 4, 4, 3}, {7, 0, 1}},
        {{1, 9, 9, 9, 9, 9, 9, 0}, {7, 0, 1}},
    };
    for (const auto& row : rows) {
        uint8_t candidates[3] = {};
        RankCandidates(row.scores, candidates);
        // Compared as vectors so that a failure prints all three candidates.
        EXPECT_EQ(std::vector<uint8_t>(row.candidates, row.candidates + 3),
                  std::vector<uint8_t>(candidates, candidates + 3));
    }
}

// Runs the stages of a symbol up to the template.
void BuildTemplate(Record& record) {
    record.Attach();
    // ASSERT_TRUE returns from the enclosing function when it fails, which is why this helper must
    // return void.
    ASSERT_TRUE(GetVersion());
    // GetVersion leaves the chosen side length in g_bySize; the record needs its own copy.
    record.qr->bySize = g_bySize;
    ConvertToCharacter();
    SetCorrectionCode();
    SetPattern();
}

// Collects the 15 format bits, lowest first. The first copy runs down column 8 and then left along
// row 8, stepping over row 6 and column 6, where the timing lines lie. The second runs left from
// the right edge of row 8 for bits 0 to 7, then down column 8 for bits 8 to 14, ending in the last
// row.
uint16_t ReadFormat(const QrMatrix& m, int size, bool second) {
    uint16_t bits = 0;
    for (int i = 0; i < 15; ++i) {
        bool dark;
        if (second)
            dark = i < 8 ? GetModule(m, 8, size - 1 - i) : GetModule(m, size - 15 + i, 8);
        else
            dark = i < 6 ? GetModule(m, i, 8) : i < 8 ? GetModule(m, i + 1, 8) : i == 8 ? GetModule(m, 8, 7) : GetModule(m, 8, 14 - i);
        bits |= static_cast<uint16_t>(dark << i);
    }
    return bits;
}

// Masks change data modules only; both format copies carry level and mask.
TEST(AnalyzePatternTest, MakePatternMasksDataModulesOnly) {
    for (uint8_t model : {model1Model, model2Model}) {
        const std::string text = "MASKING 0123456789 test";
        Record record(model, quartileLevel);
        record.Add(byteMode, text);
        BuildTemplate(record);
        const int s = g_bySize;
        for (uint8_t mask = 0; mask < 8; ++mask) {
            MakePattern(mask);
            const QrMatrix& out = record.qr->sbyCell;
            const uint16_t format = FormatInformation(model, quartileLevel, mask);
            EXPECT_EQ(format, ReadFormat(out, s, false));
            EXPECT_EQ(format, ReadFormat(out, s, true));
            for (int r = 0; r < 184; ++r)
                for (int c = 0; c < 184; ++c) {
                    if (r >= s || c >= s) {
                        ASSERT_FALSE(GetModule(out, r, c));
                        continue;
                    }
                    if (GetModule(g_sbyFunction, r, c)) {
                        // These modules are reserved in the template, but MakePattern writes the
                        // format bits here, so they may differ from it. Column 8 counts from s - 7
                        // only: the module at s - 8 is fixed and must be unchanged.
                        const bool formatArea = (r == 8 && (c <= 8 || c >= s - 8)) || (c == 8 && (r <= 8 || r >= s - 7));
                        if (!formatArea) {
                            ASSERT_EQ(GetModule(g_sbyCell, r, c), GetModule(out, r, c)) << r << "," << c;
                        }
                        continue;
                    }
                    // The mask table repeats every 12 rows and every 6 bytes, or 48 columns, with
                    // the leftmost module in the top bit. Column 50 uses byte 0, bit 5.
                    const bool inverts = (sbyMaskPatternTable[mask][r % 12][(c / 8) % 6] >> (7 - c % 8)) & 1;
                    ASSERT_EQ(GetModule(g_sbyCell, r, c) != inverts, GetModule(out, r, c)) << r << "," << c;
                }
        }
    }
}

// The chosen mask has the lowest total among the three best first scores,
// the earlier ranked on a tie.
TEST(AnalyzePatternTest, ChoosesTheLowestTotal) {
    const std::string texts[] = {"A", "HELLO WORLD", "https://example.com/some/path?x=1", std::string(300, 'z')};
    for (const std::string& text : texts) {
        Record record(model2Model, mediumLevel);
        record.Add(byteMode, text);
        BuildTemplate(record);
        const int s = g_bySize;
        uint32_t easy[8];
        uint32_t hard[8];
        for (uint8_t mask = 0; mask < 8; ++mask) {
            // Each call overwrites the matrix in the record, so both scores are taken before the
            // next mask.
            MakePattern(mask);
            easy[mask] = CheckPatternEasy(record.qr->sbyCell, s);
            hard[mask] = CheckPatternHard(record.qr->sbyCell, s);
        }
        uint8_t candidates[3];
        RankCandidates(easy, candidates);
        // Only the three candidates compete, even if another mask has a lower total. The strict
        // comparison keeps the earlier one on a tie.
        uint8_t expected = candidates[0];
        for (uint8_t c : candidates)
            if (easy[c] + hard[c] < easy[expected] + hard[expected])
                expected = c;
        const uint8_t chosen = AnalyzePattern();
        EXPECT_EQ(expected, chosen) << text;
        // The loop above left mask 7 in the record, so this shows that AnalyzePattern also writes
        // the pattern it chose.
        EXPECT_EQ(FormatInformation(model2Model, mediumLevel, chosen), ReadFormat(record.qr->sbyCell, s, false));
    }
}

}  // namespace
