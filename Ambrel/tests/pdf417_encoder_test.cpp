// The PDF417 encoder layer: its settings, the sizes and bit layout of the
// drawn image, the choice of columns for aspect limits (against a search of
// every column count over random data and settings), and every refusal.
#include <gtest/gtest.h>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "pdf417/Pdf417Encoder.h"

using namespace com::veskora::pdf417;

namespace {

std::string content(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += static_cast<char>((i * 37 + 11) & 0xFF);
    return out;
}

// Back to the printer's settings, one module per dot.
void defaults() {
    PDFSetDimType(limitsDimType);
    PDFTruncate(0);
    PDFSetRowCol(0, 0);
    PDFSetAspect("01:02");
    PDFSetECCLevel(1);
    PDFSetModuleAspect(3);
    ps1000.x_dim = 1;
}

Bool encode(const std::string& data) {
    std::string copy = data;
    return pdf417_image(reinterpret_cast<PBYTE>(&copy[0]), static_cast<unsigned>(copy.size()));
}

Bool encodeFixed(const std::string& data, int rows, int columns) {
    PDFSetDimType(fixedDimType);
    EXPECT_EQ(1, PDFSetRowCol(rows, columns));
    return encode(data);
}

bool dark(uint32_t x, uint32_t y) {
    return (image[y * sd_imageRowBytes + x / 8] >> (7 - x % 8)) & 1;
}

bool rowsEqual(uint32_t a, uint32_t b) {
    return std::memcmp(image + a * sd_imageRowBytes, image + b * sd_imageRowBytes,
                       sd_imageRowBytes) == 0;
}

bool imageBlank() {
    for (uint8_t byte : image) {
        if (byte) return false;
    }
    return true;
}

class Pdf417EncoderTest : public ::testing::Test {
protected:
    void SetUp() override { defaults(); }
};

TEST_F(Pdf417EncoderTest, SettersAcceptTheirRangesOnly) {
    const struct {
        int rows, columns;
        Bool result;
    } rowCol[] = {{0, 0, 1},  {3, 1, 1},  {90, 10, 1}, {30, 30, 1}, {0, 30, 1}, {2, 5, 0},
                  {91, 1, 0}, {0, 31, 0}, {-3, 1, 0},  {3, -1, 0},  {31, 30, 0}};
    for (const auto& c : rowCol) {
        EXPECT_EQ(c.result, PDFSetRowCol(c.rows, c.columns)) << c.rows << " x " << c.columns;
    }
    const struct {
        const char* text;
        Bool result;
    } aspects[] = {{"01:02", 1}, {"5:12", 1}, {"99:99", 1}, {"00:01", 0}, {"01:00", 0},
                   {"100:1", 0}, {"1:2x", 0}, {":2", 0},    {"1:", 0},    {"1-2", 0},
                   {"", 0},      {nullptr, 0}};
    for (const auto& c : aspects) {
        EXPECT_EQ(c.result, PDFSetAspect(c.text)) << (c.text ? c.text : "null");
    }
    for (int level = -1; level <= 9; ++level) {
        EXPECT_EQ(level >= 0 && level <= 8 ? 1 : 0, PDFSetECCLevel(level)) << level;
    }
    for (int aspect = -1; aspect <= 11; ++aspect) {
        EXPECT_EQ(aspect >= 1 && aspect <= 10 ? 1 : 0, PDFSetModuleAspect(aspect)) << aspect;
    }
}

TEST_F(Pdf417EncoderTest, RefusedSettingKeepsThePreviousOne) {
    const std::string data = content(100);
    ASSERT_EQ(1, PDFSetECCLevel(5));
    ASSERT_EQ(1, encodeFixed(data, 0, 5));
    const uint16_t rowsAtFive = image_height;
    EXPECT_EQ(0, PDFSetECCLevel(9));
    EXPECT_EQ(0, PDFSetModuleAspect(0));
    ASSERT_EQ(1, encode(data));
    EXPECT_EQ(rowsAtFive, image_height);
    ASSERT_EQ(1, PDFSetECCLevel(1));
    ASSERT_EQ(1, encode(data));
    EXPECT_LT(image_height, rowsAtFive);
}

// Fixed rows and columns give exactly that symbol: start pattern, row
// indicators and stop pattern around 17 modules per column, each row drawn
// the module aspect times; the truncated symbol drops the right row
// indicator and shortens the stop pattern to one module.
TEST_F(Pdf417EncoderTest, FixedSizeAndBitLayout) {
    const std::string data = content(20);
    ASSERT_EQ(1, encodeFixed(data, 10, 4));
    EXPECT_EQ(17 * 8 + 1, image_width);
    EXPECT_EQ(10 * 3, image_height);
    // Start pattern 11111111 01010100 0, most significant bit leftmost.
    EXPECT_EQ(0xFF, image[0]);
    EXPECT_EQ(0x54, image[1]);
    EXPECT_FALSE(dark(16, 0));
    // The stop pattern ends in a dark module; nothing beyond the symbol.
    EXPECT_TRUE(dark(image_width - 1, 0));
    for (uint32_t x = image_width; x < sd_imageColumns; ++x) ASSERT_FALSE(dark(x, 0)) << x;
    for (uint32_t y = image_height; y < sd_imageRows; ++y) ASSERT_FALSE(dark(0, y)) << y;
    // Each symbol row is three image rows; neighbouring symbol rows differ.
    EXPECT_TRUE(rowsEqual(0, 1));
    EXPECT_TRUE(rowsEqual(0, 2));
    EXPECT_FALSE(rowsEqual(2, 3));

    PDFTruncate(1);
    ASSERT_EQ(1, encode(data));
    EXPECT_EQ(17 * 6 + 1, image_width);
    EXPECT_EQ(10 * 3, image_height);
}

TEST_F(Pdf417EncoderTest, ModuleWidthScalesBothDirections) {
    const std::string data = content(20);
    ASSERT_EQ(1, encodeFixed(data, 10, 4));
    std::string single(reinterpret_cast<const char*>(image), sizeof(image));
    ps1000.x_dim = 2;
    ASSERT_EQ(1, encode(data));
    EXPECT_EQ(2 * (17 * 8 + 1), image_width);
    EXPECT_EQ(2 * 10 * 3, image_height);
    for (uint32_t y = 0; y < image_height; ++y) {
        for (uint32_t x = 0; x < image_width; ++x) {
            const uint8_t byte = static_cast<uint8_t>(single[(y / 2) * sd_imageRowBytes + x / 16]);
            ASSERT_EQ(((byte >> (7 - (x / 2) % 8)) & 1) != 0, dark(x, y)) << x << "," << y;
        }
    }
}

// The factor by which height:width misses p1:p2.
double miss(double height, double width, double p1, double p2) {
    return std::fabs(std::log((height / width) / (p1 / p2)));
}

// Aspect limits keep the column count whose symbol comes nearest to p1:p2,
// among all 30 that the data allows.
TEST_F(Pdf417EncoderTest, AspectLimitsChooseTheNearestShape) {
    const std::string data = content(100);
    const struct {
        const char* text;
        double p1, p2;
    } limits[] = {{"01:02", 1, 2}, {"01:01", 1, 1}, {"03:01", 3, 1}, {"1:6", 1, 6},
                  {"99:01", 99, 1}, {"01:99", 1, 99}};
    ASSERT_EQ(1, PDFSetECCLevel(2));
    for (const auto& l : limits) {
        SCOPED_TRACE(l.text);
        PDFSetDimType(limitsDimType);
        ASSERT_EQ(1, PDFSetAspect(l.text));
        ASSERT_EQ(1, encode(data));
        const double chosen = miss(image_height, image_width, l.p1, l.p2);
        int others = 0;
        for (int columns = 1; columns <= 30; ++columns) {
            PDFSetDimType(fixedDimType);
            ASSERT_EQ(1, PDFSetRowCol(0, columns));
            if (encode(data) != 1) continue;
            ++others;
            EXPECT_LE(chosen, miss(image_height, image_width, l.p1, l.p2) + 1e-9) << columns;
        }
        EXPECT_GT(others, 10);
    }
    PDFSetDimType(limitsDimType);
    ASSERT_EQ(1, PDFSetAspect("03:01"));
    ASSERT_EQ(1, encode(data));
    EXPECT_GT(image_height, image_width);
    ASSERT_EQ(1, PDFSetAspect("01:06"));
    ASSERT_EQ(1, encode(data));
    EXPECT_GT(image_width, 4 * image_height);
}

TEST_F(Pdf417EncoderTest, WhatCannotBeDrawnAsAskedFails) {
    const struct {
        const char* name;
        int level, rows, columns, moduleAspect, xDim;
        size_t length;
    } cases[] = {
        {"too few fixed rows", 1, 3, 1, 3, 1, 100},
        {"too few fixed columns", 8, 0, 1, 3, 1, 10},
        {"level 8 with 1024 bytes", 8, 0, 0, 3, 1, 1024},
        {"taller than 640 rows", 1, 90, 1, 10, 1, 10},
        {"wider than 640 dots", 1, 0, 30, 3, 2, 10},
        {"no module width", 1, 0, 0, 3, 0, 10},
        {"no data", 1, 0, 0, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults();
        ASSERT_EQ(1, encodeFixed(content(5), 0, 3));  // leave a symbol behind
        ASSERT_EQ(1, PDFSetECCLevel(c.level));
        ASSERT_EQ(1, PDFSetModuleAspect(c.moduleAspect));
        ASSERT_EQ(1, PDFSetRowCol(c.rows, c.columns));
        ps1000.x_dim = c.xDim;
        EXPECT_EQ(0, encode(content(c.length)));
        EXPECT_EQ(0, image_width);
        EXPECT_EQ(0, image_height);
        EXPECT_TRUE(imageBlank());
    }
    defaults();
    EXPECT_EQ(0, pdf417_image(nullptr, 10));
}

// With aspect limits only symbols that fit are candidates; none fitting fails.
TEST_F(Pdf417EncoderTest, AspectLimitsSkipSymbolsThatDoNotFit) {
    const std::string data = content(400);
    ASSERT_EQ(1, PDFSetAspect("01:99"));  // the widest would be 30 columns
    ps1000.x_dim = 2;
    ASSERT_EQ(1, encode(data));
    EXPECT_LE(image_width, sd_imageColumns);
    EXPECT_EQ(2 * (17 * (14 + 4) + 1), image_width);  // 14 columns are the most that fit
    ps1000.x_dim = 3;
    ASSERT_EQ(1, PDFSetModuleAspect(10));
    EXPECT_EQ(0, encode(data));
}

// The symbol that a search of every column count keeps for the aspect
// limits: each count encoded by zint as the encoder asks it to, the nearest
// shape among those that fit (the fewest columns on a tie).
struct Searched {
    int columns = 0;
    int rows = 0;
    int width = 0;
    std::vector<std::string> modules;  // '1' dark, per row
};

Searched searchEveryColumnCount(const std::string& data, int level, bool truncate, int p1, int p2,
                                int moduleAspect, int xDim) {
    Searched best;
    uint64_t bestTall = 0, bestWide = 0;
    for (int columns = 1; columns <= 30; ++columns) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = truncate ? BARCODE_PDF417COMP : BARCODE_PDF417;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = level;
        symbol->option_2 = columns;
        symbol->warn_level = WARN_FAIL_ALL;
        const bool made =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())) == 0 &&
            symbol->rows > 0 && symbol->width > 0;
        const uint64_t width = uint64_t(symbol->width) * xDim;
        const uint64_t height = uint64_t(symbol->rows) * moduleAspect * xDim;
        if (made && width <= sd_imageColumns && height <= sd_imageRows) {
            // Nearer: max/min of tall = height * p2 and wide = width * p1 smaller.
            const uint64_t tall = height * p2, wide = width * p1;
            const uint64_t n = std::max(tall, wide), d = std::min(tall, wide);
            if (best.columns == 0 ||
                n * std::min(bestTall, bestWide) < std::max(bestTall, bestWide) * d) {
                best.columns = columns;
                best.rows = symbol->rows;
                best.width = symbol->width;
                best.modules.assign(symbol->rows, std::string());
                for (int r = 0; r < symbol->rows; ++r) {
                    for (int m = 0; m < symbol->width; ++m) {
                        const bool dark = (symbol->encoded_data[r][m >> 3] >> (m & 7)) & 1;
                        best.modules[r] += dark ? '1' : '0';
                    }
                }
                bestTall = tall;
                bestWide = wide;
            }
        }
        ZBarcode_Delete(symbol);
    }
    return best;
}

// Random data of every kind and length, with random levels, limits, row
// heights, module widths and truncation: the encoder draws the symbol that
// the search of every column count keeps, or fails where it finds none.
TEST_F(Pdf417EncoderTest, AspectChoiceEqualsASearchOfEveryColumnCount) {
    std::mt19937 random(417);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char text[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghij 0123456789 .,:-/";
    int drawn = 0;
    for (int round = 0; round < 400; ++round) {
        const int kind = pick(0, 3);
        const int length = pick(0, 4) == 0 ? pick(1, 1024) : pick(1, 300);
        std::string data;
        for (int i = 0; i < length; ++i) {
            switch (kind) {
                case 0: data += static_cast<char>('0' + pick(0, 9)); break;
                case 1: data += text[pick(0, sizeof(text) - 2)]; break;
                case 2: data += static_cast<char>(pick(0, 255)); break;
                default:
                    data += pick(0, 2) ? static_cast<char>('0' + pick(0, 9)) : text[pick(0, 10)];
            }
        }
        const int level = pick(0, 8), p1 = pick(1, 99), p2 = pick(1, 99);
        const int moduleAspect = pick(1, 10), xDim = pick(0, 3) ? 1 : pick(2, 3);
        const bool truncate = pick(0, 1) != 0;
        char limits[8];
        std::snprintf(limits, sizeof(limits), "%d:%d", p1, p2);
        SCOPED_TRACE("round " + std::to_string(round) + " kind " + std::to_string(kind) +
                     " length " + std::to_string(length) + " level " + std::to_string(level) +
                     " limits " + limits + " row height " + std::to_string(moduleAspect) +
                     " x " + std::to_string(xDim) + (truncate ? " truncated" : ""));
        ASSERT_EQ(1, PDFSetAspect(limits));
        ASSERT_EQ(1, PDFSetECCLevel(level));
        ASSERT_EQ(1, PDFSetModuleAspect(moduleAspect));
        PDFTruncate(truncate);
        ps1000.x_dim = xDim;
        const Searched expected =
            searchEveryColumnCount(data, level, truncate, p1, p2, moduleAspect, xDim);
        const Bool made = encode(data);
        ASSERT_EQ(expected.columns != 0, made == 1);
        if (!made) continue;
        ++drawn;
        ASSERT_EQ(uint32_t(expected.width * xDim), image_width);
        ASSERT_EQ(uint32_t(expected.rows * moduleAspect * xDim), image_height);
        for (int r = 0; r < expected.rows; ++r) {
            for (int m = 0; m < expected.width; ++m) {
                ASSERT_EQ(expected.modules[r][m] == '1',
                          dark(uint32_t(m * xDim), uint32_t(r * moduleAspect * xDim)))
                    << r << "," << m;
            }
        }
    }
    EXPECT_GT(drawn, 250);
}

}  // namespace
