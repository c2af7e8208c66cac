#include <gtest/gtest.h>

#include "fonts/DBCSFont.h"
#include "fonts/FontTables.h"

using namespace com::veskora::ambrel;

TEST(ShiftJIS, ConvertsToJIS) {
    const struct { uint16_t sjis, jis; } cases[] = {
        {0x8140, 0x2121}, {0x819F, 0x2221}, {0x889F, 0x3021}, {0xFA40, 0x9321}, {0x82A0, 0x2422}};
    for (const auto& c : cases) {
        uint8_t first = c.sjis >> 8, second = c.sjis & 0xFF;
        DBCSFont::convertShiftJIStoJIS(first, second);
        EXPECT_EQ((first << 8) | second, c.jis) << std::hex << c.sjis;
    }
}
