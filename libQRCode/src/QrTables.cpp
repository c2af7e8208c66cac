/*
 * Holds the fixed data of both models and the small functions that look things up in it.
 * Capacities, count lengths and alignment steps are written out, while the mask, version and
 * character tables are computed at compile time from their rules. References publish the computed
 * arrays without their wrapper structs. The lookups index directly, so model, version, level and
 * mode must be in range before a call.
 */
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

// Indexed by model, version and column: total codewords, data codewords for levels 0 to 3, then
// the block counts of the four levels packed one per byte, level 0 in the highest. Row 0 is a
// filler that lets the version serve as index.
const uint32_t sInformationTable[2][41][6] = {
    {
        // Model 1
        {0, 0, 0, 0, 0, 0},
        {26, 19, 16, 13, 9, 0x01010101},  // 1
        {46, 36, 30, 24, 16, 0x01010101},  // 2
        {72, 57, 44, 36, 24, 0x01010101},  // 3
        {100, 80, 60, 50, 34, 0x01010101},  // 4
        {134, 108, 82, 68, 46, 0x01010102},  // 5
        {170, 136, 106, 86, 58, 0x01020202},  // 6
        {212, 170, 132, 108, 72, 0x01020203},  // 7
        {256, 208, 160, 128, 87, 0x02020203},  // 8
        {306, 246, 186, 156, 102, 0x02020303},  // 9
        {358, 290, 222, 183, 124, 0x02020304},  // 10
        {416, 336, 256, 208, 145, 0x02040405},  // 11
        {476, 384, 292, 244, 165, 0x02040405},  // 12
        {542, 432, 332, 276, 192, 0x03040406},  // 13
        {610, 489, 368, 310, 210, 0x03040506},  // 14
        {684, 552, 412, 348, 231, 0x03040607},  // 15
        {760, 609, 460, 384, 264, 0x03050608},  // 16
        {842, 672, 510, 420, 297, 0x04050709},  // 17
        {926, 740, 564, 472, 320, 0x0406080A},  // 18
        {1016, 816, 618, 510, 352, 0x04060A0B},  // 19
        {1108, 885, 672, 550, 384, 0x05070B0C},  // 20
        {1206, 965, 728, 600, 408, 0x05070C0C},  // 21
        {1306, 1050, 792, 650, 442, 0x06080D0D},  // 22
        {1412, 1134, 864, 702, 480, 0x06090D0F},  // 23
        {1520, 1218, 920, 765, 525, 0x060A0F0F},  // 24
        {1634, 1309, 990, 832, 544, 0x070A1010},  // 25
        {1750, 1400, 1089, 882, 594, 0x070B1212},  // 26
        {1872, 1504, 1122, 936, 648, 0x080B1212},  // 27
        {1996, 1608, 1224, 1007, 693, 0x080C1315},  // 28
        {2126, 1710, 1287, 1080, 735, 0x090D1415},  // 29
        {2258, 1800, 1358, 1150, 782, 0x090E1717},  // 30
        {2396, 1930, 1442, 1196, 828, 0x0A0E1717},  // 31
        {2536, 2030, 1568, 1288, 864, 0x0A101720},  // 32
        {2682, 2148, 1674, 1375, 910, 0x0C12191A},  // 33
        {2830, 2268, 1746, 1428, 980, 0x0E121C1C},  // 34
        {2984, 2400, 1843, 1488, 992, 0x0C131F1F},  // 35
        {3140, 2509, 1940, 1600, 1088, 0x0D142020},  // 36
        {3302, 2652, 2037, 1650, 1122, 0x0D152121},  // 37
        {3466, 2786, 2121, 1749, 1155, 0x0E152123},  // 38
        {3636, 2910, 2254, 1836, 1260, 0x0F172424},  // 39
        {3808, 3072, 2300, 1900, 1292, 0x10192626},  // 40
    },
    {
        // Model 2
        {0, 0, 0, 0, 0, 0},
        {26, 19, 16, 13, 9, 0x01010101},  // 1
        {44, 34, 28, 22, 16, 0x01010101},  // 2
        {70, 55, 44, 34, 26, 0x01010202},  // 3
        {100, 80, 64, 48, 36, 0x01020204},  // 4
        {134, 108, 86, 62, 46, 0x01020404},  // 5
        {172, 136, 108, 76, 60, 0x02040404},  // 6
        {196, 156, 124, 88, 66, 0x02040605},  // 7
        {242, 194, 154, 110, 86, 0x02040606},  // 8
        {292, 232, 182, 132, 100, 0x02050808},  // 9
        {346, 274, 216, 154, 122, 0x04050808},  // 10
        {404, 324, 254, 180, 140, 0x0405080B},  // 11
        {466, 370, 290, 206, 158, 0x04080A0B},  // 12
        {532, 428, 334, 244, 180, 0x04090C10},  // 13
        {581, 461, 365, 261, 197, 0x04091010},  // 14
        {655, 523, 415, 295, 223, 0x060A0C12},  // 15
        {733, 589, 453, 325, 253, 0x060A1110},  // 16
        {815, 647, 507, 367, 283, 0x060B1013},  // 17
        {901, 721, 563, 397, 313, 0x060D1215},  // 18
        {991, 795, 627, 445, 341, 0x070E1519},  // 19
        {1085, 861, 669, 485, 385, 0x08101419},  // 20
        {1156, 932, 714, 512, 406, 0x08111719},  // 21
        {1258, 1006, 782, 568, 442, 0x09111722},  // 22
        {1364, 1094, 860, 614, 464, 0x0912191E},  // 23
        {1474, 1174, 914, 664, 514, 0x0A141B20},  // 24
        {1588, 1276, 1000, 718, 538, 0x0C151D23},  // 25
        {1706, 1370, 1062, 754, 596, 0x0C172225},  // 26
        {1828, 1468, 1128, 808, 628, 0x0C192228},  // 27
        {1921, 1531, 1193, 871, 661, 0x0D1A232A},  // 28
        {2051, 1631, 1267, 911, 701, 0x0E1C262D},  // 29
        {2185, 1735, 1373, 985, 745, 0x0F1D2830},  // 30
        {2323, 1843, 1455, 1033, 793, 0x101F2B33},  // 31
        {2465, 1955, 1541, 1115, 845, 0x11212D36},  // 32
        {2611, 2071, 1631, 1171, 901, 0x12233039},  // 33
        {2761, 2191, 1725, 1231, 961, 0x1325333C},  // 34
        {2876, 2306, 1812, 1286, 986, 0x1326353F},  // 35
        {3034, 2434, 1914, 1354, 1054, 0x14283842},  // 36
        {3196, 2566, 1992, 1426, 1096, 0x152B3B46},  // 37
        {3362, 2702, 2102, 1502, 1142, 0x162D3E4A},  // 38
        {3532, 2812, 2216, 1582, 1222, 0x182F414D},  // 39
        {3706, 2956, 2334, 1666, 1276, 0x19314451},  // 40
    },
};

// Rows are the version classes 1-9, 10-26 and 27-40, chosen in IndicatorLength; columns follow
// byMode.
const uint8_t sbyIndicaterLengthTable[3][4] = {
    {10, 9, 8, 8},
    {12, 11, 16, 10},
    {14, 13, 16, 12},
};

// Bits for what is left after the whole groups: row 0 for 0, 1 or 2 digits, row 1 for 0 or 1
// alphanumeric characters. A remainder modulo 2 never reaches the last cell of row 1.
const uint8_t sbyBitLengthTable[2][3] = {
    {0, 4, 7},
    {0, 6, 0},
};

// Distance between alignment centres by version, counted back from the far edge; 0 means no
// alignment patterns. The gap next to the first centre may differ: version 32 has step 26 but goes
// from 6 to 34.
const uint8_t sbyAlignmentStepTable[41] = {
    0,  0,  12, 16, 20, 24, 28, 16, 18, 20, 22, 24, 26, 28, 20, 22, 24, 24, 26, 28, 28,
    22, 24, 24, 26, 26, 28, 28, 24, 24, 26, 26, 26, 28, 28, 24, 26, 26, 26, 28, 28,
};

const uint16_t swFormatTable[4] = {1, 0, 3, 2};

namespace {

// For each mask, 12 rows of 48 columns. The conditions repeat every 12 rows and every 6 columns,
// so 6 whole bytes can be repeated across a symbol of any width.
struct MaskTable {
    uint8_t v[8][12][6];
};

// Tells whether a mask flips the module at row i, column j. In mask 4 the divisions drop the
// remainder: row 2, column 3 gives 1 + 1 = 2, which is even, so it flips.
constexpr bool MaskInverts(int mask, int i, int j) {
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Packs the columns highest bit first, as QrMatrix does, so a mask byte lines up with a matrix
// byte. Mask 2 flips columns 0, 3 and 6 of the first byte, giving 0x92.
constexpr MaskTable MakeMaskTable() {
    MaskTable t{};
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 48; ++j)
                if (MaskInverts(m, i, j))
                    t.v[m][i][j / 8] |= static_cast<uint8_t>(0x80 >> (j % 8));
    return t;
}

struct VersionTable {
    uint32_t v[34];
};

// BCH(18,6): the version in the top 6 bits, the remainder of its division
// by the generator 0x1F25 in the low 12.
constexpr VersionTable MakeVersionTable() {
    VersionTable t{};
    for (uint32_t version = 7; version <= 40; ++version) {
        uint32_t rem = version;
        // Each round brings in one zero bit. If bit 11 was set, the shift moves it to bit 12 and
        // the XOR clears it, so rem stays within 12 bits after the shift. Version 7 leaves 0xC94,
        // and the entry becomes 0x7C94.
        for (int i = 0; i < 12; ++i)
            rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
        t.v[version - 7] = version << 12 | (rem & 0xFFF);
    }
    return t;
}

// A character's position is its alphanumeric code value, so the order must not change: 'A' is 10,
// the space 36 and ':' 44.
constexpr char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

struct AlnumTables {
    bool member[256];
    uint8_t value[256];
};

// Characters outside the set keep value 0, which is also the value of '0', so only the member
// table can tell them apart.
constexpr AlnumTables MakeAlnumTables() {
    AlnumTables t{};
    // The limit 45 leaves out the string's terminating zero.
    for (int i = 0; i < 45; ++i) {
        const uint8_t c = static_cast<uint8_t>(kAlphanumeric[i]);
        t.member[c] = true;
        t.value[c] = static_cast<uint8_t>(i);
        // Lower-case letters get the value of their capitals but are not marked as members: 'a'
        // converts to 10, yet IsAlphanumericCharacter refuses it.
        if (c >= 'A' && c <= 'Z')
            t.value[c - 'A' + 'a'] = static_cast<uint8_t>(i);
    }
    return t;
}

constexpr MaskTable kMaskTable = MakeMaskTable();
constexpr VersionTable kVersionTable = MakeVersionTable();
constexpr AlnumTables kAlnumTables = MakeAlnumTables();

}  // namespace

const uint8_t (&sbyMaskPatternTable)[8][12][6] = kMaskTable.v;
const uint32_t (&sdwVersionStreamTable)[34] = kVersionTable.v;
const bool (&sbAnalyzeCharacterTable)[256] = kAlnumTables.member;
const uint8_t (&sbyConvAlnumTable)[256] = kAlnumTables.value;

// Version 0 reads the filler row and gives 0.
uint32_t TotalCodewords(uint8_t byModel, uint8_t byVersion) {
    return sInformationTable[byModel][byVersion][0];
}

uint32_t DataCodewords(uint8_t byModel, uint8_t byVersion, uint8_t byLevel) {
    // Column 0 is the total, hence the offset of 1.
    return sInformationTable[byModel][byVersion][1 + byLevel];
}

// Takes the byte of the level from the packed column: for 0x01020404, level 1 shifts by 16 and
// gives 2, level 3 shifts by 0 and gives 4.
uint32_t BlockCount(uint8_t byModel, uint8_t byVersion, uint8_t byLevel) {
    return (sInformationTable[byModel][byVersion][5] >> (24 - 8 * byLevel)) & 0xFF;
}

uint8_t IndicatorLength(uint8_t byVersion, uint8_t byMode) {
    // The limits 9 and 26 must agree with the class ends in GetVersion, which sizes the stream
    // once per class.
    const int versionClass = byVersion <= 9 ? 0 : byVersion <= 26 ? 1 : 2;
    return sbyIndicaterLengthTable[versionClass][byMode];
}

BOOL IsAlphanumericCharacter(uint8_t c) {
    return sbAnalyzeCharacterTable[c];
}

// Tests a byte pair against the two Shift JIS ranges that Kanji mode can encode. The range test
// alone is not enough: 0x817F lies inside the first range but is refused, because 0x7F is no valid
// second byte.
BOOL IsKanjiPair(uint8_t b1, uint8_t b2) {
    const uint32_t code = static_cast<uint32_t>(b1) << 8 | b2;
    const bool inRange = (code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF);
    const bool secondOk = (b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFC);
    return inRange && secondOk;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
