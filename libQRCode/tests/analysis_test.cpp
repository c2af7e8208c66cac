/*
 * Checks how AnalyzeCharacter cuts a text into mode blocks. Analyze runs it on a fresh record,
 * verifies that the blocks join up over the whole text, and reduces them to mode and length pairs,
 * which the tests compare with expected lists or spot-check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyzeCharacter.h"
#include "QrTestSupport.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

struct Expected {
    uint8_t mode;
    uint16_t length;
};

bool operator==(const Expected& a, const Expected& b) { return a.mode == b.mode && a.length == b.length; }

// Lets a failed comparison print readable pairs; without the cast to int the mode would be written
// as a raw character.
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << "{" << int(e.mode) << "," << e.length << "}";
}

// Analyses the text with the given block capacity; the blocks must cover the
// text in order without gaps.
std::vector<Expected> Analyze(const std::string& text, uint32_t capacity) {
    Record record(model2Model, lowLevel);
    // wBlock goes in as the number of blocks allowed and comes back as the number used, so the
    // loop below must read it after the call.
    record.qr->wBlock = capacity;
    // AnalyzeCharacter is given only the text, so the module state must already point at this
    // record.
    record.Attach();
    AnalyzeCharacter(Bytes(text), static_cast<uint16_t>(text.size()));
    std::vector<Expected> result;
    // Tracks where the next block has to begin. A gap or an overlap fails inside the loop, and a
    // missing tail fails at the final comparison.
    const uint8_t* next = Bytes(text);
    for (uint32_t i = 0; i < record.qr->wBlock; ++i) {
        const QrBlockStruct& block = record.blocks[i];
        EXPECT_EQ(next, block.lpbyCharacter) << "block " << i;
        next = block.lpbyCharacter + block.wLength;
        result.push_back({block.byMode, block.wLength});
    }
    EXPECT_EQ(Bytes(text) + text.size(), next);
    return result;
}

const uint8_t N = numericMode, A = alphanumericMode, B = byteMode, K = kanjiMode;

TEST(AnalyzeCharacterTest, SplitsRunsThatSaveBits) {
    const std::string kanji6 = KanjiText(6);
    const std::string kanji5 = KanjiText(5);
    // Lengths count bytes, not characters, so six Kanji are expected as 12. Several rows come in
    // pairs on either side of a threshold: a run inside bytes is split off at 4 digits but not 3,
    // at 7 alphanumerics but not 6, and at 6 Kanji but not 5; digits inside alphanumerics need 9.
    // Empty input still yields one byte block of length 0.
    const struct {
        const char* name;
        std::string text;
        uint32_t capacity;
        std::vector<Expected> blocks;
    } rows[] = {
        {"digits only", "0123456789", 16, {{N, 10}}},
        {"alphanumeric only", "HELLO WORLD", 16, {{A, 11}}},
        {"lower case stays bytes", "hello world", 16, {{B, 11}}},
        {"one digit fills its block", "7", 16, {{N, 1}}},
        {"empty data", "", 16, {{B, 0}}},
        {"four digits in bytes", "abc1234def", 16, {{B, 3}, {N, 4}, {B, 3}}},
        {"three digits stay", "abc123def", 16, {{B, 9}}},
        {"digit run at the start", "1234abc", 16, {{N, 4}, {B, 3}}},
        {"digit run at the end", "abc1234", 16, {{B, 3}, {N, 4}}},
        {"seven alphanumerics", "abcABCDEFGdef", 16, {{B, 3}, {A, 7}, {B, 3}}},
        {"six alphanumerics stay", "abcABCDEFdef", 16, {{B, 12}}},
        {"nine digits in alphanumerics", "ABCDEFGH123456789", 16, {{A, 8}, {N, 9}}},
        {"eight digits stay", "ABCDEFGH12345678", 16, {{A, 16}}},
        {"six kanji", "ab" + kanji6 + "cd", 16, {{B, 2}, {K, 12}, {B, 2}}},
        {"five kanji stay", "ab" + kanji5 + "cd", 16, {{B, 14}}},
        {"kanji only", KanjiText(2), 16, {{K, 4}}},
        {"short alphanumeric merges into bytes", "ABCDEFGHI123456789Xab", 16,
         {{A, 9}, {N, 9}, {B, 3}}},
        // The pair after a merge is not tested again: "C" stays alphanumeric.
        {"merge skips the merged block", "A123456789B!C123456789D", 16,
         {{A, 1}, {N, 9}, {B, 2}, {A, 1}, {N, 9}, {A, 1}}},
        {"capacity one keeps one block", "abc1234def", 1, {{B, 10}}},
        {"capacity one still changes the mode", "31415926", 1, {{N, 8}}},
        {"capacity one all alphanumeric", "A1B2", 1, {{A, 4}}},
        {"capacity one all kanji", KanjiText(3), 1, {{K, 6}}},
        // The tail is cut off, the run cannot be: the rest keeps its mode.
        {"capacity two cuts only the tail", "abc1234def", 2, {{B, 7}, {B, 3}}},
        {"capacity two run at the start", "1234abc", 2, {{N, 4}, {B, 3}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.blocks, Analyze(row.text, row.capacity)) << row.name;
}

// The text alternates 80 runs, far more than the 5 blocks allowed. Analyze still demands that
// those 5 cover all 240 bytes, so running out of blocks must not drop any text.
TEST(AnalyzeCharacterTest, ManyRunsStopAtTheCapacity) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "ab1234";
    const std::vector<Expected> blocks = Analyze(text, 5);
    // Stops here on a wrong count, since the next checks index into the vector.
    ASSERT_EQ(5u, blocks.size());
    EXPECT_EQ((Expected{B, 2}), blocks[0]);
    EXPECT_EQ((Expected{N, 4}), blocks[1]);
}

}  // namespace
