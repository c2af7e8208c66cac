/*
 * Drives whole encodings through the two entry points: MakeQrCode takes blocks the test has filled
 * in, while MakeQrCodeEx takes raw bytes and works out the blocks itself. Each test builds a
 * Record, calls the encoder on its qr member and then looks at the result, the side length, the
 * block list or the matrix. For MakeQrCodeEx, wBlock carries a value both ways, so it has to be
 * set before a call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QrCodeEncoder.h"
#include "QrTestSupport.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

TEST(MakeQrCodeTest, AutomaticDigitsAreVersionOneAtEveryLevel) {
    const std::string digits = "0123456789";
    for (uint8_t model : {model1Model, model2Model})
        for (uint8_t level = 0; level < 4; ++level) {
            Record record(model, level);
            // Four block entries are offered; the call must cut wBlock down to the one it used.
            record.qr->wBlock = 4;
            ASSERT_TRUE(MakeQrCodeEx(record.qr.get(), Bytes(digits), 10));
            EXPECT_EQ(21, record.qr->bySize);
            ASSERT_EQ(1u, record.qr->wBlock);
            EXPECT_EQ(numericMode, record.blocks[0].byMode);
        }
}

TEST(MakeQrCodeTest, HelloWorldNeedsVersionTwoAtHigh) {
    const std::string text = "HELLO WORLD";
    for (uint8_t level = 0; level < 4; ++level) {
        Record record(model2Model, level);
        record.Add(alphanumericMode, text);
        ASSERT_TRUE(MakeQrCode(record.qr.get()));
        // At version 1 the text takes 4 + 9 + 61 = 74 bits, but the high level holds only 9
        // codewords, 72 bits. Version 2 has side 17 + 4 * 2 = 25.
        EXPECT_EQ(level == highLevel ? 25 : 21, record.qr->bySize);
    }
}

TEST(MakeQrCodeTest, RefusesWhatItCannotEncode) {
    const std::string text = "data";
    // One byte too many: 40-L has 2956 data codewords, 23648 bits, and 20 bits of header leave
    // room for 2953 bytes.
    const std::string tooLong(2954, 'x');
    Record record(model2Model, lowLevel);

    record.qr->wBlock = 0;
    EXPECT_FALSE(MakeQrCodeEx(record.qr.get(), Bytes(text), 4));
    EXPECT_FALSE(MakeQrCode(nullptr));
    EXPECT_FALSE(MakeQrCodeEx(nullptr, Bytes(text), 4));

    record.qr->wBlock = 1;
    EXPECT_FALSE(MakeQrCodeEx(record.qr.get(), Bytes(tooLong), static_cast<uint16_t>(tooLong.size())));
    // Set again because the call before may have changed it.
    record.qr->wBlock = 1;
    EXPECT_FALSE(MakeQrCodeEx(record.qr.get(), nullptr, 4));

    // Each row has one field just past its valid range: model 2, level 4, then mode 4.
    const struct {
        uint8_t model, level, mode;
    } bad[] = {{2, 0, byteMode}, {1, 4, byteMode}, {1, 0, 4}};
    for (const auto& row : bad) {
        Record r(row.model, row.level);
        r.Add(row.mode, text);
        EXPECT_FALSE(MakeQrCode(r.qr.get()));
    }
    Record nullData(model2Model, lowLevel);
    nullData.Add(byteMode, text);
    nullData.blocks[0].lpbyCharacter = nullptr;
    EXPECT_FALSE(MakeQrCode(nullData.qr.get()));
}

TEST(MakeQrCodeTest, EmptyDataMakesTheSmallestSymbol) {
    for (uint8_t model : {model1Model, model2Model}) {
        Record record(model, highLevel);
        record.qr->wBlock = 1;
        // A null pointer is accepted with length 0, though the same pointer with length 4 is
        // refused.
        EXPECT_TRUE(MakeQrCodeEx(record.qr.get(), nullptr, 0));
        EXPECT_EQ(21, record.qr->bySize);
    }
}

// The same input gives the same matrix, and nothing lies outside the symbol.
TEST(MakeQrCodeTest, MatrixIsRepeatableAndBounded) {
    const std::string text = "Repeatable 12345 SYMBOL";
    for (uint8_t model : {model1Model, model2Model}) {
        Record first(model, mediumLevel), second(model, mediumLevel);
        first.qr->wBlock = second.qr->wBlock = 8;
        ASSERT_TRUE(MakeQrCodeEx(first.qr.get(), Bytes(text), static_cast<uint16_t>(text.size())));
        ASSERT_TRUE(MakeQrCodeEx(second.qr.get(), Bytes(text), static_cast<uint16_t>(text.size())));
        EXPECT_EQ(0, std::memcmp(first.qr->sbyCell, second.qr->sbyCell, sizeof first.qr->sbyCell));
        const int s = first.qr->bySize;
        // 184 is the largest side, 177, rounded up to whole bytes, so the padding bits are checked
        // too.
        for (int r = 0; r < 184; ++r)
            for (int c = 0; c < 184; ++c)
                if (r >= s || c >= s) {
                    ASSERT_FALSE(GetModule(first.qr->sbyCell, r, c));
                }
    }
}

// Blocks that do not suit their mode still encode to a defined symbol.
TEST(MakeQrCodeTest, UncheckedBlocksStayInBounds) {
    std::string junk;
    for (int i = 0; i < 256; ++i)
        junk += static_cast<char>(i);
    const std::string lone = "\x81";  // odd Kanji length: the lone byte is ignored
    for (uint8_t mode = 0; mode < 4; ++mode) {
        Record record(model2Model, lowLevel);
        record.Add(mode, junk);
        record.Add(kanjiMode, lone);
        // The cast prints the mode as a number; a uint8_t would be streamed as a character.
        EXPECT_TRUE(MakeQrCode(record.qr.get())) << int(mode);
    }
}

}  // namespace
