#include <gtest/gtest.h>

#include <string>

#include "GetVersion.h"
#include "QrDataBits.h"
#include "QrTables.h"
#include "QrTestSupport.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

// The version chosen for one block, 0 when none holds it.
int VersionFor(uint8_t model, uint8_t level, uint8_t mode, const std::string& text) {
    Record record(model, level);
    record.Add(mode, text);
    record.Attach();
    if (!GetVersion())
        return 0;
    EXPECT_EQ(4 * g_byVersion + 17, g_bySize);
    return g_byVersion;
}

TEST(GetVersionTest, SmallSymbols) {
    for (uint8_t level = 0; level < 4; ++level) {
        EXPECT_EQ(1, VersionFor(model2Model, level, numericMode, "0123456789"));
        EXPECT_EQ(1, VersionFor(model1Model, level, numericMode, "0123456789"));
        EXPECT_EQ(level == highLevel ? 2 : 1, VersionFor(model2Model, level, alphanumericMode, "HELLO WORLD"));
    }
}

// The largest data of each mode at version 40-L, and one character more.
TEST(GetVersionTest, LargestModelTwoSymbols) {
    const struct {
        uint8_t mode;
        std::string text;
    } rows[] = {{numericMode, std::string(7089, '1')},
                {alphanumericMode, std::string(4296, 'A')},
                {byteMode, std::string(2953, 'a')},
                {kanjiMode, KanjiText(1817)}};
    for (const auto& row : rows) {
        EXPECT_EQ(40, VersionFor(model2Model, lowLevel, row.mode, row.text)) << int(row.mode);
        const std::string more = row.text + (row.mode == kanjiMode ? KanjiText(1) : row.text.substr(0, 1));
        EXPECT_EQ(0, VersionFor(model2Model, lowLevel, row.mode, more)) << int(row.mode);
    }
    EXPECT_EQ(40, VersionFor(model2Model, highLevel, byteMode, std::string(1273, 'a')));
    EXPECT_EQ(0, VersionFor(model2Model, highLevel, byteMode, std::string(1274, 'a')));
}

TEST(GetVersionTest, LargestModelOneSymbol) {
    // 3072 codewords: 4 + 4 + 16 + 8 x 3069 bits.
    EXPECT_EQ(40, VersionFor(model1Model, lowLevel, byteMode, std::string(3069, 'a')));
    EXPECT_EQ(0, VersionFor(model1Model, lowLevel, byteMode, std::string(3070, 'a')));
}

// Past version 9 the longer count lengths are used throughout.
TEST(GetVersionTest, VersionClassBoundaries) {
    // 9-L holds 232 codewords: 4 + 8 + 8 x 230 = 1852 bits fit, 231 bytes
    // need a 16-bit count and version 10.
    EXPECT_EQ(9, VersionFor(model2Model, lowLevel, byteMode, std::string(230, 'a')));
    EXPECT_EQ(10, VersionFor(model2Model, lowLevel, byteMode, std::string(231, 'a')));
    // 26-L holds 1370 codewords: 4 + 12 + 10 x 1094 + 4 = 10960 bits
    // (3283 digits); one digit more needs version 27.
    EXPECT_EQ(26, VersionFor(model2Model, lowLevel, numericMode, std::string(3283, '1')));
    EXPECT_EQ(27, VersionFor(model2Model, lowLevel, numericMode, std::string(3284, '1')));
}

TEST(GetVersionTest, CountsEveryBlockHeader) {
    Record record(model2Model, lowLevel);
    const std::string a = "ABC", d = "12345", b = "xy";
    record.Add(alphanumericMode, a);
    record.Add(numericMode, d);
    record.Add(byteMode, b);
    // (4 + 9 + 17) + (4 + 10 + 17) + (4 + 8 + 16)
    EXPECT_EQ(89u, StreamBits(*record.qr, 1));
    EXPECT_EQ(89u + 2 + 2 + 8, StreamBits(*record.qr, 10));
    record.qr->byModel = model1Model;
    EXPECT_EQ(93u, StreamBits(*record.qr, 1));
}

TEST(GetVersionTest, NoBlocksFitTheSmallestVersion) {
    Record record(model2Model, highLevel);
    record.Attach();
    EXPECT_TRUE(GetVersion());
    EXPECT_EQ(1, g_byVersion);
}

// The most characters a single block can carry in the largest version of a
// class still fit the class's count indicator, for both models.
TEST(GetVersionTest, CountsAlwaysFitTheirIndicator) {
    for (uint8_t model : {model1Model, model2Model})
        for (uint8_t level = 0; level < 4; ++level)
            for (uint8_t last : {9, 26, 40})
                for (uint8_t mode = 0; mode < 4; ++mode) {
                    const uint32_t bits = 8 * DataCodewords(model, last, level);
                    uint32_t length = 0;
                    const uint32_t unit = mode == kanjiMode ? 2 : 1;
                    while ((model == model1Model ? 4 : 0) + 4 + IndicatorLength(last, mode) +
                               DataBits(mode, length + unit) <= bits)
                        length += unit;
                    EXPECT_LT(CharacterCount(mode, length), 1u << IndicatorLength(last, mode))
                        << int(model) << "/" << int(level) << "/" << int(last) << "/" << int(mode);
                }
}

}  // namespace
