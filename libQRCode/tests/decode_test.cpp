// Model 2 symbols read back by an independent decoder (zbar).
#include <gtest/gtest.h>

#include <zbar.h>

#include <random>
#include <string>
#include <vector>

#include "AnalyzePattern.h"
#include "ConvertToCharacter.h"
#include "GetVersion.h"
#include "Model2Pattern.h"
#include "QrCodeEncoder.h"
#include "QrTables.h"
#include "QrTestSupport.h"
#include "SetCorrectionCode.h"
#include "SetPattern.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;
using namespace zbar;  // the C interface lives in this namespace under C++

namespace {

constexpr int kScale = 4;  // pixels per module
constexpr int kQuiet = 4;  // modules of quiet zone

// Renders the matrix as an 8-bit grey image and returns the texts zbar finds.
std::vector<std::string> Decode(const QrCodeStruct& qr) {
    const int side = (qr.bySize + 2 * kQuiet) * kScale;
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side, 0xFF);
    for (int r = 0; r < qr.bySize; ++r)
        for (int c = 0; c < qr.bySize; ++c)
            if (GetModule(qr.sbyCell, r, c))
                for (int y = 0; y < kScale; ++y)
                    for (int x = 0; x < kScale; ++x)
                        pixels[static_cast<size_t>((kQuiet + r) * kScale + y) * side + (kQuiet + c) * kScale + x] = 0;

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(side), static_cast<unsigned>(side));
    zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
    zbar_scan_image(scanner, image);
    std::vector<std::string> texts;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol != nullptr;
         symbol = zbar_symbol_next(symbol))
        texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

// Inverts the modules of the first `perBlock` error-correction codewords of
// every block of the symbol just encoded, through the encoder's own path and
// order. The reader corrects at most half the error-correction codewords of
// a block, so with perBlock at that limit a symbol reads back only if it had
// no error of its own.
void Damage(QrCodeStruct& qr, uint32_t perBlock) {
    const uint32_t data = DataCodewords(model2Model, g_byVersion, qr.byLevel);
    const uint32_t total = TotalCodewords(model2Model, g_byVersion);
    const uint32_t blocks = BlockCount(model2Model, g_byVersion, qr.byLevel);
    const uint32_t count = (total - data) / blocks;
    ResetSymbolCharacterPosition();
    int row = 0, column = 0;
    for (uint32_t n = 0; n < total; ++n) {
        const uint32_t index = CodewordIndex(n);
        const bool damaged = index >= data && (index - data) % count < perBlock;
        for (int bit = 0; bit < 8; ++bit) {
            if (!UpdateSymbolCharacterPosition(&row, &column))
                return;
            if (damaged)
                SetModule(qr.sbyCell, row, column, !GetModule(qr.sbyCell, row, column));
        }
    }
}

// Codewords a block may lose and still read (the smallest symbols keep some
// codewords back against misreading).
uint32_t Correctable(uint8_t version, uint8_t level) {
    const uint32_t data = DataCodewords(model2Model, version, level);
    const uint32_t count = (TotalCodewords(model2Model, version) - data) / BlockCount(model2Model, version, level);
    static const uint32_t reserve1[4] = {3, 2, 1, 1};
    const uint32_t reserve = version == 1 ? reserve1[level] : (version == 2 && level == lowLevel) ? 2
                           : (version == 3 && level == lowLevel) ? 1 : 0;
    return (count - reserve) / 2;
}

// Characters of a mode that fit the data codewords of a version and level.
uint32_t Capacity(uint8_t mode, uint8_t version, uint8_t level) {
    const uint32_t bits = 8 * DataCodewords(model2Model, version, level) - 4 - IndicatorLength(version, mode);
    switch (mode) {
    case numericMode: return 3 * (bits / 10) + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
    case alphanumericMode: return 2 * (bits / 11) + (bits % 11 >= 6 ? 1 : 0);
    case byteMode: return bits / 8;
    default: return bits / 13;
    }
}

// n characters of a mode (Kanji: n Shift JIS pairs) from a fixed sequence.
std::string Text(uint8_t mode, uint32_t n, uint32_t seed) {
    static const char alnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::mt19937 random(seed);
    std::string s;
    for (uint32_t i = 0; i < n; ++i) {
        switch (mode) {
        case numericMode: s += static_cast<char>('0' + random() % 10); break;
        case alphanumericMode: s += alnum[random() % 45]; break;
        case byteMode: s += static_cast<char>(' ' + random() % 95); break;
        default:
            s += static_cast<char>(0x88 + random() % 0x18);
            s += static_cast<char>(0x9F + random() % 0x5E);
            break;
        }
    }
    return s;
}

const char* kModeNames[] = {"numeric", "alphanumeric", "byte", "kanji"};

// Every mode at versions 1, 2, 7, 10, 27 and 40 at every level, both with
// the data that just needs the version and with the data that fills it.
TEST(DecodeTest, EveryModeVersionAndLevel) {
    for (uint8_t mode = 0; mode < 4; ++mode)
        for (uint8_t version : {1, 2, 7, 10, 27, 40})
            for (uint8_t level = 0; level < 4; ++level) {
                const uint32_t least = version == 1 ? 1 : Capacity(mode, version - 1, level) + 1;
                for (uint32_t n : {least, Capacity(mode, version, level)}) {
                    SCOPED_TRACE(testing::Message() << kModeNames[mode] << " version " << int(version)
                                                    << " level " << int(level) << " length " << n);
                    const std::string text = Text(mode, n, n * 7 + version);
                    Record record(model2Model, level);
                    record.Add(mode, text);
                    ASSERT_TRUE(MakeQrCode(record.qr.get()));
                    ASSERT_EQ(4 * version + 17, record.qr->bySize);
                    EXPECT_EQ(std::vector<std::string>{text}, Decode(*record.qr));
                    Damage(*record.qr, Correctable(version, level));
                    EXPECT_EQ(std::vector<std::string>{text}, Decode(*record.qr)) << "damaged";
                }
            }
}

// Mixed data through the mode analysis, with room for many blocks and with
// the single block the line-mode command allows.
TEST(DecodeTest, AutomaticAnalysis) {
    const std::string kanji = Text(kanjiMode, 8, 3);
    const std::string pieces[] = {"Order #", "20240517", ": ", "SHIPPED TO DOCK 7/B", ", ",
                                  kanji, " qty=", "000123456789", " ok"};
    std::string unit;
    for (const std::string& piece : pieces)
        unit += piece;
    for (uint32_t repeat : {1u, 4u, 20u, 60u})
        for (uint32_t capacity : {1u, 3u, 256u})
            for (uint8_t level : {lowLevel, highLevel}) {
                std::string text;
                for (uint32_t i = 0; i < repeat; ++i)
                    text += unit;
                SCOPED_TRACE(testing::Message() << "repeat " << repeat << " capacity " << capacity
                                                << " level " << int(level));
                Record record(model2Model, level);
                record.qr->wBlock = capacity;
                if (!MakeQrCodeEx(record.qr.get(), Bytes(text), static_cast<uint16_t>(text.size()))) {
                    EXPECT_GT(text.size(), 1000u);  // only the longest texts may not fit
                    continue;
                }
                EXPECT_LE(record.qr->wBlock, capacity);
                if (capacity > 8) {
                    EXPECT_GT(record.qr->wBlock, 4u);
                }
                EXPECT_EQ(std::vector<std::string>{text}, Decode(*record.qr));
                Damage(*record.qr, Correctable(g_byVersion, level));
                EXPECT_EQ(std::vector<std::string>{text}, Decode(*record.qr)) << "damaged";
            }
}

// Blocks of every mode in one symbol, at each version class.
TEST(DecodeTest, ManualBlocksOfEveryMode) {
    for (uint32_t scale : {1u, 20u, 90u}) {
        const std::string numeric = Text(numericMode, 5 * scale, 1);
        const std::string alnum = Text(alphanumericMode, 3 * scale, 2);
        const std::string bytes = Text(byteMode, 4 * scale, 3);
        const std::string kanji = Text(kanjiMode, scale, 4);
        Record record(model2Model, mediumLevel);
        record.Add(numericMode, numeric);
        record.Add(kanjiMode, kanji);
        record.Add(alphanumericMode, alnum);
        record.Add(byteMode, bytes);
        ASSERT_TRUE(MakeQrCode(record.qr.get())) << scale;
        const std::vector<std::string> expected = {numeric + kanji + alnum + bytes};
        EXPECT_EQ(expected, Decode(*record.qr)) << scale;
        Damage(*record.qr, Correctable(g_byVersion, mediumLevel));
        EXPECT_EQ(expected, Decode(*record.qr)) << scale << " damaged";
    }
}

TEST(DecodeTest, LowerCaseInAnAlphanumericBlockReadsAsUpperCase) {
    const std::string text = "hello world 42";
    Record record(model2Model, quartileLevel);
    record.Add(alphanumericMode, text);
    ASSERT_TRUE(MakeQrCode(record.qr.get()));
    EXPECT_EQ(std::vector<std::string>{"HELLO WORLD 42"}, Decode(*record.qr));
}

TEST(DecodeTest, EveryByteValue) {
    std::string text;
    for (int i = 0; i < 256; ++i)
        text += static_cast<char>(i);
    Record record(model2Model, lowLevel);
    record.Add(byteMode, text);
    ASSERT_TRUE(MakeQrCode(record.qr.get()));
    EXPECT_EQ(std::vector<std::string>{text}, Decode(*record.qr));
}

// Each of the eight masks, whatever the choice, gives a readable symbol.
TEST(DecodeTest, EveryMask) {
    const std::string text = "EVERY MASK 0123456789 abcdefghijklmnopqrstuvwxyz";
    for (uint8_t version : {1, 8}) {
        Record record(model2Model, version == 1 ? lowLevel : highLevel);
        const std::string data = version == 1 ? text.substr(0, 17) : text + text.substr(0, 20);
        record.Add(byteMode, data);
        record.Attach();
        ASSERT_TRUE(GetVersion());
        ASSERT_EQ(version, g_byVersion);
        record.qr->bySize = g_bySize;
        ConvertToCharacter();
        SetCorrectionCode();
        SetPattern();
        for (uint8_t mask = 0; mask < 8; ++mask) {
            MakePattern(mask);
            EXPECT_EQ(std::vector<std::string>{data}, Decode(*record.qr)) << "mask " << int(mask);
        }
    }
}

}  // namespace
