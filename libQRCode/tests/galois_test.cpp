/*
 * Checks the field arithmetic behind error correction against slow versions that share no tables
 * with it. SlowMultiply and SlowPower first confirm the log and antilog tables, then rebuild each
 * generator polynomial from its roots. The last tests use those generators in ComputeRemainder and
 * check the result by evaluating the codeword and by a known example.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QrGaloisField.h"
#include "SetCorrectionCode.h"

using namespace com::veskora::qrcode;

namespace {

// Multiplication by shift and reduce, independent of the log tables.
uint8_t SlowMultiply(uint8_t a, uint8_t b) {
    // Takes the bits of b from the top, doubling the product before each one. A carry into bit 8
    // is cancelled with 0x11D, so the product stays within a byte: 0x80 times 2 becomes 0x100,
    // then 0x1D.
    uint32_t product = 0;
    for (int bit = 7; bit >= 0; --bit) {
        product <<= 1;
        if (product & 0x100)
            product ^= 0x11D;
        if ((b >> bit) & 1)
            product ^= a;
    }
    return static_cast<uint8_t>(product);
}

uint8_t SlowPower(int exponent) {
    uint8_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value = SlowMultiply(value, 2);
    return value;
}

const uint32_t kCounts[] = {7,  10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36,
                            40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68};

TEST(QrGaloisFieldTest, LogAndAntilogAreInverse) {
    std::vector<bool> seen(256, false);
    // Stops at 255 because the powers of 2 repeat from there. The 255 distinct values fill every
    // byte except 0, which has no logarithm.
    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(SlowPower(i), sbyAlphaTable[i]) << i;
        EXPECT_FALSE(seen[sbyAlphaTable[i]]);
        seen[sbyAlphaTable[i]] = true;
        EXPECT_EQ(i, swTransTable[sbyAlphaTable[i]]);
    }
    EXPECT_FALSE(seen[0]);
}

TEST(QrGaloisFieldTest, GeneratorsAreProductsOfTheirRoots) {
    for (uint32_t count : kCounts) {
        SCOPED_TRACE(count);
        // Coefficients run from the highest power down. Each pass multiplies by (x + 2^i): {1}
        // becomes {1, 1}, then {1, 3, 2}.
        std::vector<uint8_t> poly = {1};
        for (uint32_t i = 0; i < count; ++i) {
            std::vector<uint8_t> next(poly.size() + 1, 0);
            for (size_t j = 0; j < poly.size(); ++j) {
                next[j] ^= poly[j];
                next[j + 1] ^= SlowMultiply(poly[j], SlowPower(static_cast<int>(i)));
            }
            poly = next;
        }
        const uint8_t* generator = GetCorrectionTable(count);
        ASSERT_NE(nullptr, generator);
        for (uint32_t j = 0; j < count; ++j) {
            // The table holds exponents and leaves out the leading 1. A zero coefficient could not
            // be written as an exponent.
            ASSERT_NE(0, poly[j + 1]);
            EXPECT_EQ(SlowPower(generator[j]), poly[j + 1]) << j;
        }
    }
    // The last exponent is the sum of the root exponents, 0 + 1 + ... + 6 = 21.
    const uint8_t seven[] = {87, 229, 146, 149, 238, 102, 21};
    EXPECT_EQ(0, std::memcmp(seven, GetCorrectionTable(7), 7));
}

TEST(QrGaloisFieldTest, UnusedCountsHaveNoGenerator) {
    for (uint32_t count : {0u, 1u, 8u, 14u, 38u, 69u, 255u})
        EXPECT_EQ(nullptr, GetCorrectionTable(count)) << count;
}

// Data followed by its remainder is a codeword: it vanishes at every root.
TEST(QrGaloisFieldTest, RemainderMakesACodeword) {
    for (uint32_t count : kCounts) {
        std::vector<uint8_t> message(60 + count);
        for (size_t i = 0; i < 60; ++i)
            message[i] = static_cast<uint8_t>(i * 37 + count);
        // The remainder is written straight behind the 60 data bytes, so message then holds the
        // complete codeword.
        ComputeRemainder(message.data(), 60, GetCorrectionTable(count), count, message.data() + 60);
        for (uint32_t root = 0; root < count; ++root) {
            uint8_t value = 0;
            // Horner's rule, with the first byte as the coefficient of the highest power.
            for (uint8_t c : message)
                value = SlowMultiply(value, SlowPower(static_cast<int>(root))) ^ c;
            EXPECT_EQ(0, value) << count << " root " << root;
        }
    }
}

TEST(QrGaloisFieldTest, RemainderOfThePublishedExample) {
    // "01234567" at version 1-M.
    const uint8_t data[16] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                              0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const uint8_t expected[10] = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    uint8_t remainder[10];
    ComputeRemainder(data, 16, GetCorrectionTable(10), 10, remainder);
    EXPECT_EQ(0, std::memcmp(expected, remainder, 10));
}

}  // namespace
