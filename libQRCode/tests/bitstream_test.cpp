#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertToCharacter.h"
#include "GetVersion.h"
#include "QrTables.h"
#include "QrTestSupport.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

// Reads the first `bits` bits of the data codewords as a string of 0 and 1.
std::string StreamBitsText(uint32_t from, uint32_t bits) {
    std::string text;
    for (uint32_t i = from; i < from + bits; ++i)
        text += ((g_lpbyCode[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
    return text;
}

std::vector<uint8_t> Codewords(uint32_t count) { return std::vector<uint8_t>(g_lpbyCode, g_lpbyCode + count); }

// Encodes one block at a fixed version and returns the data codewords.
struct Stream {
    Record record;
    std::string text;

    Stream(uint8_t model, uint8_t level, uint8_t mode, std::string data, uint8_t version)
        : record(model, level), text(std::move(data)) {
        record.Add(mode, text);
        record.Attach();
        UseVersion(version);
        ConvertToCharacter();
    }
};

TEST(ConvertToCharacterTest, PublishedNumericExample) {
    Stream s(model2Model, mediumLevel, numericMode, "01234567", 1);
    const std::vector<uint8_t> expected = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                           0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    EXPECT_EQ(expected, Codewords(16));
}

TEST(ConvertToCharacterTest, ModeDataBits) {
    const std::string kanji = "\x93\x5F\xE4\xAA";
    const struct {
        uint8_t mode;
        std::string text;
        std::string bits;  // after the mode indicator and the count
    } rows[] = {
        {numericMode, "01234567", "0000001100" "0101011001" "1000011"},
        {numericMode, "5", "0101"},
        {alphanumericMode, "AC-42", "00111001110" "11100111001" "000010"},
        {alphanumericMode, "ac-42", "00111001110" "11100111001" "000010"},
        {byteMode, "\xA5\x01", "10100101" "00000001"},
        {kanjiMode, kanji, "0110110011111" "1101010101010"},
    };
    for (const auto& row : rows) {
        Stream s(model2Model, lowLevel, row.mode, row.text, 1);
        const uint32_t header = 4 + IndicatorLength(1, row.mode);
        EXPECT_EQ(row.bits, StreamBitsText(header, static_cast<uint32_t>(row.bits.size()))) << row.text;
    }
}

TEST(ConvertToCharacterTest, ModeIndicatorAndCount) {
    const struct {
        uint8_t mode;
        std::string text;
        uint8_t version;
        std::string header;
    } rows[] = {
        {numericMode, "123", 1, "0001" "0000000011"},
        {alphanumericMode, "AB", 1, "0010" "000000010"},
        {byteMode, "abc", 1, "0100" "00000011"},
        {kanjiMode, KanjiText(2), 1, "1000" "00000010"},
        {byteMode, "abc", 10, "0100" "0000000000000011"},
        {numericMode, "123", 27, "0001" "00000000000011"},
    };
    for (const auto& row : rows) {
        Stream s(model2Model, lowLevel, row.mode, row.text, row.version);
        EXPECT_EQ(row.header, StreamBitsText(0, static_cast<uint32_t>(row.header.size()))) << row.header;
    }
}

TEST(ConvertToCharacterTest, ModelOneStartsAfterFourZeroBits) {
    Stream s(model1Model, lowLevel, byteMode, "a", 1);
    EXPECT_EQ("0000" "0100" "00000001" "01100001" "0000", StreamBitsText(0, 28));
    EXPECT_EQ(0xEC, g_lpbyCode[4]);
    EXPECT_EQ(0x11, g_lpbyCode[5]);
}

// Terminator: four zero bits where they fit, then zeros to the byte boundary.
TEST(ConvertToCharacterTest, TerminatorAndPadding) {
    // 4 + 8 + 8 x 7 = 68 bits of 72 at 1-H: the terminator takes the rest.
    Stream full(model2Model, highLevel, byteMode, "abcdefg", 1);
    EXPECT_EQ(0x70, g_lpbyCode[8]);
    // 4 + 10 + 4 = 18 bits: six bits left in byte 2, then pad codewords.
    Stream one(model2Model, highLevel, numericMode, "7", 1);
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0x05, 0xC0, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11}), Codewords(9));
    // 4 + 10 + 7 = 21 bits: three bits left in byte 2 are too few, so byte 3
    // is zero as well.
    Stream two(model2Model, highLevel, numericMode, "12", 1);
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0x08, 0x60, 0x00, 0xEC, 0x11, 0xEC, 0x11, 0xEC}), Codewords(9));
}

// 12 bytes and 9 digits fill all 19 data codewords of 1-L exactly: no
// terminator, no pad.
TEST(ConvertToCharacterTest, ExactlyFullStreamHasNoTerminator) {
    const std::string bytes = "abcdefghijkl";
    const std::string digits = "999999999";
    Record record(model2Model, lowLevel);
    record.Add(byteMode, bytes);
    record.Add(numericMode, digits);
    record.Attach();
    ASSERT_TRUE(GetVersion());
    ASSERT_EQ(1, g_byVersion);
    ConvertToCharacter();
    EXPECT_EQ(152u, StreamBits(*record.qr, 1));
    // The last 30 bits are the three digit groups 999.
    EXPECT_EQ("1111100111" "1111100111" "1111100111", StreamBitsText(122, 30));
    EXPECT_NE(0xEC, g_lpbyCode[18]);
}

}  // namespace
