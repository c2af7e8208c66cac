/*
 * Verifies SetCorrectionCode by algebra instead of stored results: a block followed by its check
 * codewords must be a polynomial that vanishes at every root of the generator. Multiply and
 * Evaluate do that arithmetic using the encoder's own field tables. One test sweeps both models,
 * all versions and levels, and the other pins down the filler of a single Model 1 size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "QrGaloisField.h"
#include "QrTables.h"
#include "QrTestSupport.h"
#include "SetCorrectionCode.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

// Multiplies by adding logarithms modulo 255; zero has none and is handled first.
uint8_t Multiply(uint8_t a, uint8_t b) {
    return (a == 0 || b == 0) ? 0 : sbyAlphaTable[(swTransTable[a] + swTransTable[b]) % 255];
}

// Value at a^root of the polynomial with the given coefficients, highest first.
uint8_t Evaluate(const uint8_t* data, uint32_t dataLength, const uint8_t* check, uint32_t checkLength, int root) {
    const uint8_t x = sbyAlphaTable[root];
    uint8_t value = 0;
    // Horner's scheme: each step multiplies the sum so far by x and adds the next coefficient,
    // addition being XOR. The check codewords continue the same polynomial as its lowest terms.
    for (uint32_t i = 0; i < dataLength; ++i)
        value = Multiply(value, x) ^ data[i];
    for (uint32_t i = 0; i < checkLength; ++i)
        value = Multiply(value, x) ^ check[i];
    return value;
}

// Every block of every row, data followed by its error correction, is a
// codeword; codewords past the blocks' error correction are filler.
TEST(SetCorrectionCodeTest, EveryBlockOfEveryRowIsACodeword) {
    // The fixed seed gives the same data on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    for (uint8_t model : {model1Model, model2Model})
        for (uint8_t version = 1; version <= 40; ++version)
            for (uint8_t level = 0; level < 4; ++level) {
                SCOPED_TRACE(testing::Message() << int(model) << "/" << int(version) << "/" << int(level));
                Record record(model, level);
                // Must come before the data is written, because g_lpbyCode points into this
                // record's own cell storage.
                record.Attach();
                UseVersion(version);
                const uint32_t data = DataCodewords(model, version, level);
                const uint32_t total = TotalCodewords(model, version);
                const uint32_t blocks = BlockCount(model, version, level);
                const uint32_t count = (total - data) / blocks;
                for (uint32_t i = 0; i < data; ++i)
                    g_lpbyCode[i] = static_cast<uint8_t>(random());
                SetCorrectionCode();
                uint32_t offset = 0;
                for (uint32_t b = 0; b < blocks; ++b) {
                    // Repeats the encoder's split, in which the last data % blocks blocks are one
                    // codeword longer; a different rule here would evaluate the wrong bytes.
                    const uint32_t length = data / blocks + (b >= blocks - data % blocks ? 1 : 0);
                    // The roots are a^0 to a^(count - 1), as many as there are check codewords.
                    for (uint32_t root = 0; root < count; ++root)
                        ASSERT_EQ(0, Evaluate(g_lpbyCode + offset, length, g_lpbyCode + data + b * count, count,
                                              static_cast<int>(root)))
                            << "block " << b << " root " << root;
                    offset += length;
                }
                EXPECT_EQ(data, offset);
                // Runs zero times when the blocks use up every codeword.
                for (uint32_t i = data + blocks * count; i < total; ++i)
                    EXPECT_EQ((i - data - blocks * count) % 2 == 0 ? 0xEC : 0x11, g_lpbyCode[i]);
            }
}

TEST(SetCorrectionCodeTest, ModelOneFillerAfterUnevenBlocks) {
    // 8-H: 256 - 87 = 169 codewords in 3 blocks of 56 and one filler.
    Record record(model1Model, highLevel);
    record.Attach();
    UseVersion(8);
    std::memset(g_lpbyCode, 0x5A, 87);
    // Index 255 is 87 + 3 * 56, the last codeword. Clearing it first proves that the 0xEC found
    // there was written by the call.
    g_lpbyCode[255] = 0;
    SetCorrectionCode();
    EXPECT_EQ(0xEC, g_lpbyCode[255]);
}

}  // namespace
