/*
 * Checks the built-in glyph data and code conversions directly, with no page controller involved.
 * The single-byte tests walk the list of code page tables and read glyph records through small
 * helpers that know the layout of header bytes and dot rows. The double-byte tests send a
 * character set, a mode and a byte pair through one lookup helper and compare the glyph address
 * and measures it hands back. The last test samples the maps to Unicode. Addresses are compared
 * where glyphs have to be shared or found at a given place, bytes where their look matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fonts/DBCSFont.h"
#include "fonts/FontTables.h"
#include "fonts/UnicodeMaps.h"

using namespace com::veskora::ambrel;

namespace {

struct TableRef {
    int number;
    char font;
    const uint8_t* const* entries;
    size_t size;
};

// The number is pasted into the array's name, and the entries are counted here, where the array is
// still an array: once it is stored as a pointer in TableRef, sizeof no longer tells its length.
#define FONT_A(n) {n, 'A', fontAData_CodePage_##n, sizeof(fontAData_CodePage_##n) / sizeof(void*)}
#define FONT_B(n) {n, 'B', fontBData_CodePage_##n, sizeof(fontBData_CodePage_##n) / sizeof(void*)}
#define BOTH(n) FONT_A(n), FONT_B(n)

// The list is built once and stays in place, so tests may keep pointers to its elements. Its order
// matters too: fonts A and B alternate from table 1 on, which puts table 2 at indexes 2 and 3,
// where GlyphShapes picks it.
const std::vector<TableRef>& allTables() {
    static const std::vector<TableRef> tables = {
        BOTH(1),  BOTH(2),  BOTH(3),  BOTH(4),  BOTH(5),  BOTH(6),  BOTH(7),  BOTH(8),
        BOTH(9),  BOTH(10), BOTH(11), BOTH(12), BOTH(13), BOTH(14), BOTH(15), BOTH(16),
        BOTH(17), BOTH(18), BOTH(19), BOTH(20), BOTH(21), BOTH(22), BOTH(23), BOTH(24),
        BOTH(25), BOTH(26), BOTH(27), BOTH(28), BOTH(29), BOTH(30), BOTH(31), BOTH(32),
        BOTH(33), BOTH(34), BOTH(35), BOTH(36), BOTH(37), BOTH(38), BOTH(39), BOTH(40),
        BOTH(41), FONT_A(42), BOTH(43), FONT_A(44), FONT_A(45), BOTH(46), BOTH(47),
        BOTH(48), BOTH(49), BOTH(50), BOTH(51), BOTH(52), BOTH(53), BOTH(54)};
    return tables;
}

// A row takes two bytes, with the leftmost dot in the highest bit. For x = 10, y = 3 this reads
// byte 2 x 3 + 1 = 7 of the dot data and shifts it right by 7 - 2 = 5.
bool dot(const uint8_t* record, int x, int y) {
    return (record[dataIndex + 2 * y + x / 8] >> (7 - x % 8)) & 1;
}

bool rowInked(const uint8_t* record, int y) {
    return record[dataIndex + 2 * y] || record[dataIndex + 2 * y + 1];
}

// The first and last inked rows of a glyph record; -1, -1 when blank.
std::pair<int, int> inkRows(const uint8_t* record) {
    int top = -1, bottom = -1;
    for (int y = 0; y < 24; ++y) {
        if (rowInked(record, y)) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

bool blank(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (data[i]) return false;
    }
    return true;
}

// Tables begin at code 0x20, and a smaller code would wrap round in the unsigned subtraction. The
// extra entries behind the characters have no code and are reached through their offset constants.
const uint8_t* entry(const TableRef& t, uint32_t code) { return t.entries[code - 0x20]; }

}  // namespace

TEST(CodePageTables, RecordHeadersAndWidths) {
    for (const TableRef& t : allTables()) {
        SCOPED_TRACE(std::string("table ") + t.font + std::to_string(t.number));
        EXPECT_EQ(t.size, t.number == 43 ? codePageTable43Entries : codePageTableEntries);
        const uint8_t width = t.font == 'A' ? FONT_DOT_WIDTH : 9;
        for (size_t i = 0; i < t.size; ++i) {
            const uint8_t* r = t.entries[i];
            ASSERT_NE(r, nullptr) << i;
            EXPECT_EQ(r[widthIndex], width) << i;
            EXPECT_EQ(r[heightIndex], 20) << i;
            EXPECT_EQ(r[depthIndex], 4) << i;
            EXPECT_LE(r[flagsIndex], 1) << i;
            for (int y = 0; y < 24; ++y) {
                // A row is stored in 16 bits; those to the right of the cell are padding and must
                // be clear, for font B columns 9 to 15.
                for (int x = width; x < 16; ++x) EXPECT_FALSE(dot(r, x, y)) << i;
            }
        }
    }
}

TEST(CodePageTables, SharedEntriesAndIdenticalTables) {
    const TableRef* firstA = nullptr;
    const TableRef* firstB = nullptr;
    for (const TableRef& t : allTables()) {
        // A reference to the pointer, so that the assignment below sets firstA or firstB itself.
        // The first table of each font then serves as the model whose extra entries the others
        // must share by address.
        const TableRef*& first = t.font == 'A' ? firstA : firstB;
        if (!first) first = &t;
        for (size_t i = offsetSlashedZero; i < codePageTableEntries; ++i) {
            EXPECT_EQ(t.entries[i], first->entries[i]) << t.font << t.number << " " << i;
        }
    }
    for (size_t i = 0; i < codePageTableEntries; ++i) {
        EXPECT_EQ(fontAData_CodePage_2[i], fontAData_CodePage_4[i]) << i;
        EXPECT_EQ(fontBData_CodePage_2[i], fontBData_CodePage_4[i]) << i;
    }
}

TEST(CodePageTables, BlockGraphicFlags) {
    struct Case {
        const TableRef* table;
        uint32_t first, last;
        bool flagged;
    };
    const auto& all = allTables();
    // Answers null for a table the font does not have, and the cases below dereference the result,
    // so they may name just tables that exist in both fonts; 42, 44 and 45 have font A alone. The
    // cast gives both returns the same type, which the lambda needs.
    auto find = [&](char font, int n) {
        for (const TableRef& t : all) {
            if (t.font == font && t.number == n) return &t;
        }
        return static_cast<const TableRef*>(nullptr);
    };
    for (char font : {'A', 'B'}) {
        const Case cases[] = {
            {find(font, 2), 0xB0, 0xDF, true},  {find(font, 2), 0xF4, 0xF5, true},
            {find(font, 2), 0x20, 0xAF, false}, {find(font, 2), 0xE0, 0xF3, false},
            {find(font, 11), 0xB0, 0xDF, true}, {find(font, 1), 0x20, 0xFF, false},
            {find(font, 3), 0x20, 0xFF, false}, {find(font, 43), 0x20, 0xFF, false},
            {find(font, 46), 0x80, 0x8B, true}, {find(font, 46), 0x8C, 0xAF, false},
        };
        for (const Case& c : cases) {
            for (uint32_t code = c.first; code <= c.last; ++code) {
                EXPECT_EQ(entry(*c.table, code)[flagsIndex], c.flagged ? 1 : 0)
                    << font << c.table->number << " " << std::hex << code;
            }
        }
        for (size_t i = offsetSlashedZero; i < codePageTableEntries; ++i) {
            EXPECT_EQ(find(font, 2)->entries[i][flagsIndex], 0) << i;
        }
    }
}

TEST(CodePageTables, GlyphShapes) {
    for (const TableRef& t : {allTables()[2], allTables()[3]}) {  // table 2, fonts A and B
        SCOPED_TRACE(t.font);
        // Letters stand on the baseline: lowest row 19.
        for (char c : {'x', 'H', 'a', '0'}) EXPECT_EQ(inkRows(entry(t, c)).second, 19) << c;
        // Descenders reach below it: g has its tail in rows 20-23.
        auto g = inkRows(entry(t, 'g'));
        EXPECT_GE(g.second, 21);
        EXPECT_LE(g.second, 23);
        EXPECT_TRUE(rowInked(entry(t, 'g'), 20));
        EXPECT_GE(inkRows(entry(t, 'H')).first, 1);
        // The vertical box line runs through all 24 rows, the horizontal on row 11.
        EXPECT_EQ(inkRows(entry(t, 0xB3)), std::make_pair(0, 23));
        EXPECT_EQ(inkRows(entry(t, 0xC4)), std::make_pair(11, 11));
        EXPECT_TRUE(rowInked(entry(t, 0xC5), 0));
        EXPECT_TRUE(rowInked(entry(t, 0xC5), 23));
        // The space and DEL are blank; the slashed zero differs from the plain one.
        EXPECT_TRUE(blank(entry(t, 0x20) + dataIndex, 48));
        EXPECT_TRUE(blank(entry(t, 0x7F) + dataIndex, 48));
        EXPECT_NE(std::memcmp(entry(t, '0'), t.entries[offsetSlashedZero], characterDataSize), 0);
    }
}

TEST(CodePageTables, LookAlikeCharactersDiffer) {
    const char pairs[][2] = {{'0', 'O'}, {'1', 'l'}, {'1', 'I'}, {'l', 'I'},
                             {'5', 'S'}, {'8', 'B'}};
    for (const TableRef& t : allTables()) {
        for (const auto& pair : pairs) {
            // Compares the records' bytes, as two entries at different addresses could still print
            // alike.
            EXPECT_NE(std::memcmp(entry(t, pair[0]), entry(t, pair[1]), characterDataSize), 0)
                << t.font << t.number << " " << pair[0] << " " << pair[1];
        }
    }
}

TEST(CodePageTables, Table46BoxPieces) {
    // 0x80-0x8B: the single-line box pieces and the full block, drawn to the
    // cell edges they join.
    const struct {
        uint32_t code;
        bool left, right, top, bottom;
    } pieces[] = {
        {0x80, true, true, false, false},  {0x81, false, false, true, true},
        {0x82, false, true, false, true},  {0x83, true, false, false, true},
        {0x84, false, true, true, false},  {0x85, true, false, true, false},
        {0x86, false, true, true, true},   {0x87, true, false, true, true},
        {0x88, true, true, false, true},   {0x89, true, true, true, false},
        {0x8A, true, true, true, true},    {0x8B, true, true, true, true},
    };
    for (const TableRef& t : allTables()) {
        if (t.number != 46) continue;
        const int width = t.font == 'A' ? FONT_DOT_WIDTH : 9;
        for (const auto& p : pieces) {
            const uint8_t* r = entry(t, p.code);
            bool left = false, right = false;
            // A piece may touch the side edges at any height, so these are gathered over all rows,
            // while top and bottom are one row each. Edges a piece does not join must stay free:
            // 0x82 touches right and bottom, and ink on the left would fail.
            for (int y = 0; y < 24; ++y) {
                left = left || dot(r, 0, y);
                right = right || dot(r, width - 1, y);
            }
            EXPECT_EQ(left, p.left) << t.font << std::hex << p.code;
            EXPECT_EQ(right, p.right) << t.font << std::hex << p.code;
            EXPECT_EQ(rowInked(r, 0), p.top) << t.font << std::hex << p.code;
            EXPECT_EQ(rowInked(r, 23), p.bottom) << t.font << std::hex << p.code;
        }
        // The full block covers the whole cell.
        for (int y = 0; y < 24; ++y) {
            // 0x8A and 0x8B touch the same four edges, so the checks above cannot tell the block
            // from the crossing; this one looks at each dot of the cell.
            for (int x = 0; x < width; ++x) EXPECT_TRUE(dot(entry(t, 0x8B), x, y));
        }
    }
}

TEST(CodePageTables, Table19HoldsWindows1253) {
    // Codes 1253 shares with 1252 (table 23) or with 869 (table 18) print the
    // same glyphs; the codes 1253 leaves undefined are blank.
    const struct {
        const uint8_t* const* other;
        uint32_t code, otherCode;
    } same[] = {
        {fontAData_CodePage_23, 0x80, 0x80}, {fontAData_CodePage_23, 0x85, 0x85},
        {fontAData_CodePage_23, 0x91, 0x91}, {fontAData_CodePage_23, 0x96, 0x96},
        {fontAData_CodePage_23, 0x99, 0x99}, {fontAData_CodePage_23, 0xA5, 0xA5},
        {fontAData_CodePage_23, 0xB5, 0xB5}, {fontAData_CodePage_23, 0xB6, 0xB6},
        {fontAData_CodePage_18, 0xA2, 0x86}, {fontBData_CodePage_23, 0x80, 0x80},
        {fontBData_CodePage_18, 0xA2, 0x86},
    };
    for (const auto& c : same) {
        // The cases carry no font: the width byte of the other table's first glyph tells it, 9
        // being font B. The same address is expected, so the glyph must be shared and not merely
        // drawn alike, for instance 0xA2 here with 0x86 in table 18.
        const uint8_t* const* table =
            c.other[0][widthIndex] == 9 ? fontBData_CodePage_19 : fontAData_CodePage_19;
        EXPECT_EQ(table[c.code - 0x20], c.other[c.otherCode - 0x20]) << std::hex << c.code;
    }
    for (const uint8_t* const* table : {fontAData_CodePage_19, fontBData_CodePage_19}) {
        for (uint32_t code : {0x81, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9F, 0xAA, 0xD2, 0xFF}) {
            EXPECT_TRUE(blank(table[code - 0x20] + dataIndex, 48)) << std::hex << code;
        }
        for (uint32_t code : {0xA1, 0xA2, 0xA4, 0xAE, 0xC1, 0xFE}) {
            EXPECT_FALSE(blank(table[code - 0x20] + dataIndex, 48)) << std::hex << code;
        }
    }
}

TEST(CodePageTables, InternationalAndCompanionEntries) {
    // Set 8 (Japan), k 6: the yen sign, not the backslash.
    const size_t yen = offsetIntCharSets + sizeIntCharSet * 8 + 6;
    EXPECT_EQ(yen, 343u);
    EXPECT_NE(std::memcmp(fontAData_CodePage_2[yen], entry(allTables()[2], '\\'), 52), 0);
    // Set 0 keeps the ordinary characters.
    EXPECT_EQ(std::memcmp(fontAData_CodePage_2[offsetIntCharSets], entry(allTables()[2], '#'), 52),
              0);
    // Table 43: ASCII, DEL blank, half-width katakana in A1-DF, the rest blank; won sign.
    for (const uint8_t* const* t : {fontAData_CodePage_43, fontBData_CodePage_43}) {
        for (uint32_t code = 0x21; code <= 0xFF; ++code) {
            bool inked = !blank(t[code - 0x20] + dataIndex, 48);
            bool expected = code <= 0x7E || (code >= 0xA1 && code <= 0xDF);
            EXPECT_EQ(inked, expected) << std::hex << code;
        }
        EXPECT_FALSE(blank(t[offsetKoreanCurrency] + dataIndex, 48));
    }
}

namespace {

struct Lookup {
    const uint8_t* data;
    uint32_t width, height, depth, flags;
    bool valid;
    uint32_t widthMag, heightMag;
};

// The high byte of the pair goes in as the first byte, the low one as the second. Magnifications 2
// and 3 differ so that a mix-up of width and height would show. The result starts zeroed, so an
// output that is not written reads as 0.
Lookup lookup(uint32_t set, uint32_t mode, uint16_t pair, bool slot = false,
              const uint8_t* download = nullptr,
              const DBCSFont::ScalableSource* scalable = nullptr) {
    Lookup r{};
    DBCSFont::Context context{set, mode, slot, download, scalable};
    r.data = DBCSFont::getDBCSCharacterBitmapData(context, pair >> 8, pair & 0xFF, &r.width,
                                                  &r.height, &r.depth, &r.flags, &r.valid, 2, 3,
                                                  &r.widthMag, &r.heightMag);
    return r;
}

// A full-width glyph has 24 rows of 3 bytes, 72 in all. Half-width ones take 2 bytes a row, 48 in
// all, and are addressed without this helper.
const uint8_t* glyph(const uint8_t* table, uint32_t index) { return table + index * 72; }

}  // namespace

TEST(DBCSFont, TableSizesAndBlankFirstGlyphs) {
    // The total makes a lost or added glyph show. The first glyph of the four tables below has to
    // be blank because lookups fall back on it for codes that have no glyph.
    EXPECT_EQ(sizeof(kcgCh10) + sizeof(kcgTf10) + sizeof(kcgKr10) + sizeof(kcgJp10a) +
                  sizeof(kcgJp10h) + sizeof(kcgJp10b) + sizeof(kcgJp10c) + sizeof(kcgJp10d) +
                  sizeof(kcgJp10i),
              2342808u);
    for (const uint8_t* t : {kcgCh10, kcgTf10, kcgKr10, kcgJp10a}) EXPECT_TRUE(blank(t, 72));
    // Full-width glyphs leave no dot beyond 24; half-width ones none beyond 12.
    for (size_t i = 0; i < sizeof(kcgJp10h); i += 2) EXPECT_EQ(kcgJp10h[i + 1] & 0x0F, 0) << i;
}

TEST(DBCSFont, Routes) {
    using F = DBCSFont;
    const uint32_t sjis = F::jisShiftJIS, jis = F::jisJIS;
    const uint8_t* bigLast = kcgTf10 + sizeof(kcgTf10) - 72;
    // In JIS mode both bytes count from 0x21: 0x2422 is row 3, cell 1, hence glyph 3 x 94 + 1.
    // Later tables start at rows of their own: 0x3021 is the first glyph of kcgJp10c, so 0x4F53 is
    // 31 x 94 + 50 there. Shift JIS pairs are converted first, which is why 0x82A0 ends at the
    // same glyph as 0x2422.
    struct Case {
        uint32_t set, mode;
        uint16_t pair;
        const uint8_t* expected;
        // In the JIS rows false means that the pair lies outside the accepted rows or cells, such
        // as a second byte of 0x20 or 0x7F. An accepted pair without a glyph, such as 0x4F54, is
        // valid and yields the blank one.
        bool valid;
        uint32_t width, flags;
        bool inked;
    };
    // Chinese and Korean rows hold 94 cells, for second bytes 0xA1 to 0xFE. In the Chinese table
    // 0xB0 is row 5, so 0xF7FE is 76 x 94 + 93, the same as 77 x 94 - 1. Taiwanese rows hold 157
    // cells, 63 for 0x40 to 0x7E and 94 for 0xA1 to 0xFE, hence 63 for 0xA1A1 and 3 x 157 for
    // 0xA440. Codes just outside give the first, blank glyph. The unknown set 9 is handled like
    // the Chinese one.
    const Case cases[] = {
        {F::chinese, 0, 0xB0A1, glyph(kcgCh10, 5 * 94), true, 24, 0, true},
        {F::chinese, 0, 0xA8A1, glyph(kcgCh10, 3 * 94), true, 24, 0, true},
        {F::chinese, 0, 0xABA1, glyph(kcgCh10, 3 * 94), true, 24, 0, true},
        {F::chinese, 0, 0xABC1, kcgCh10, true, 24, 0, false},
        {F::chinese, 0, 0xA4A1, kcgCh10, true, 24, 0, false},
        {F::chinese, 0, 0xB0A0, kcgCh10, true, 24, 0, false},
        {F::chinese, 0, 0xB0FF, kcgCh10, true, 24, 0, false},
        {F::chinese, 0, 0xF7FE, glyph(kcgCh10, 77 * 94 - 1), true, 24, 0, true},
        {F::chinese, 0, 0xF8A1, kcgCh10, true, 24, 0, false},
        {9, 0, 0xB0A1, glyph(kcgCh10, 5 * 94), true, 24, 0, true},
        {F::taiwanese, 0, 0xA140, kcgTf10, true, 24, 0, false},
        {F::taiwanese, 0, 0xA1A1, glyph(kcgTf10, 63), true, 24, 0, true},
        {F::taiwanese, 0, 0xA440, glyph(kcgTf10, 3 * 157), true, 24, 0, true},
        {F::taiwanese, 0, 0xF9D5, bigLast, true, 24, 0, true},
        {F::taiwanese, 0, 0xF9D6, kcgTf10, true, 24, 0, false},
        {F::taiwanese, 0, 0xA17F, kcgTf10, true, 24, 0, false},
        {F::taiwanese, 0, 0xA13F, kcgTf10, true, 24, 0, false},
        {F::taiwanese, 0, 0xFA40, kcgTf10, true, 24, 0, false},
        {F::korean, 0, 0xB0A1, glyph(kcgKr10, 12 * 94), true, 24, 0, true},
        {F::korean, 0, 0xA1A2, glyph(kcgKr10, 1), true, 24, 0, true},
        {F::korean, 0, 0xC8FE, glyph(kcgKr10, 37 * 94 - 1), true, 24, 0, true},
        {F::korean, 0, 0xCAA1, kcgKr10, true, 24, 0, false},
        {F::korean, 0, 0xADA1, kcgKr10, true, 24, 0, false},
        {F::korean, 0, 0xB0A0, kcgKr10, true, 24, 0, false},
        {F::japanese, jis, 0x2422, glyph(kcgJp10a, 3 * 94 + 1), true, 24, 0, true},
        {F::japanese, jis, 0x2931, kcgJp10h + 16 * 48, true, 12, 32, true},
        {F::japanese, jis, 0x2E21, kcgJp10a, false, 24, 0, false},
        {F::japanese, jis, 0x2420, kcgJp10a, false, 24, 0, false},
        {F::japanese, jis, 0x297F, kcgJp10a, false, 24, 0, false},
        {F::japanese, jis, 0x2841, kcgJp10a, true, 24, 0, false},
        {F::japanese, jis, 0x2D21, glyph(kcgJp10b, 94), true, 24, 0, true},
        {F::japanese, jis, 0x3021, kcgJp10c, true, 24, 0, true},
        {F::japanese, jis, 0x4F53, glyph(kcgJp10c, 31 * 94 + 50), true, 24, 0, true},
        {F::japanese, jis, 0x4F54, kcgJp10a, true, 24, 0, false},
        {F::japanese, jis, 0x7426, glyph(kcgJp10d, 36 * 94 + 5), true, 24, 0, true},
        {F::japanese, jis, 0x7427, kcgJp10a, true, 24, 0, false},
        {F::japanese, jis, 0x9321, kcgJp10i, true, 24, 0, true},
        {F::japanese, jis, 0x9821, kcgJp10a, false, 24, 0, false},
        {F::japanese, sjis, 0x82A0, glyph(kcgJp10a, 3 * 94 + 1), true, 24, 0, true},
        {F::japanese, sjis, 0xFA40, kcgJp10i, true, 24, 0, true},
        {F::japanese, sjis, 0xA0A1, kcgJp10a, true, 24, 0, false},
        {F::japanese, sjis, 0x9873, kcgJp10a, true, 24, 0, false},
        {F::japanese, sjis, 0x817F, kcgJp10a, true, 24, 0, false},
        {F::japanese, F::jisNone, 0x2422, kcgJp10a, true, 24, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " mode " << c.mode << " pair "
                                        << std::hex << c.pair);
        Lookup r = lookup(c.set, c.mode, c.pair);
        EXPECT_EQ(r.data, c.expected);
        EXPECT_EQ(r.valid, c.valid);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, 20u);
        EXPECT_EQ(r.depth, 4u);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(r.widthMag, 2u);
        EXPECT_EQ(r.heightMag, 3u);
        // A half-width glyph ends after 48 bytes; reading 72 would run into the next one.
        EXPECT_EQ(!blank(r.data, c.width == 12 ? 48 : 72), c.inked);
    }
}

TEST(DBCSFont, DownloadSlots) {
    uint8_t download[72] = {0xFF};
    // With the slot flag set the built-in tables are passed over: the download's own address comes
    // back, and without a download the blank glyph of the set.
    for (uint32_t set : {0u, 2u, 3u}) {
        EXPECT_EQ(lookup(set, 0, 0xFEA1, true, download).data, download) << set;
        EXPECT_EQ(lookup(set, 0, 0xFEA1, true, nullptr).data, DBCSFont::blankGlyph(set)) << set;
    }
    EXPECT_EQ(lookup(DBCSFont::japanese, DBCSFont::jisJIS, 0x7721, true, download).data, download);
    EXPECT_EQ(lookup(DBCSFont::japanese, DBCSFont::jisShiftJIS, 0xEC40, true, download).data,
              download);
    Lookup undefined = lookup(DBCSFont::japanese, DBCSFont::jisJIS, 0x7721, true, nullptr);
    EXPECT_EQ(undefined.data, kcgJp10a);
    EXPECT_TRUE(undefined.valid);
}

TEST(DBCSFont, ScalableGlyphsComeFirstForJapanese) {
    struct Source : DBCSFont::ScalableSource {
        mutable uint16_t asked = 0;
        uint8_t buffer[3 * 48] = {};
        const uint8_t* getJISScalableGlyph(uint16_t code, uint32_t widthMag, uint32_t,
                                           uint32_t* width, uint32_t* height,
                                           uint32_t* depth) const override {
            asked = code;
            if (code != 0x2422) return nullptr;
            *width = 24 * widthMag;
            *height = 48;
            *depth = 0;
            return buffer;
        }
    } source;
    // The pair is given in Shift JIS, but the source is asked for the JIS code. Its glyph is
    // already magnified, 24 x 2 = 48 dots wide, so both magnifications are reported as 1 and it is
    // not enlarged twice.
    Lookup r = lookup(DBCSFont::japanese, DBCSFont::jisShiftJIS, 0x82A0, false, nullptr, &source);
    EXPECT_EQ(source.asked, 0x2422);
    EXPECT_EQ(r.data, source.buffer);
    EXPECT_EQ(r.width, 48u);
    EXPECT_EQ(r.height, 48u);
    EXPECT_EQ(r.depth, 0u);
    EXPECT_EQ(r.widthMag, 1u);
    EXPECT_EQ(r.heightMag, 1u);
    EXPECT_TRUE(r.valid);
    // No scalable glyph: the bitmap one; other sets never ask.
    r = lookup(DBCSFont::japanese, DBCSFont::jisJIS, 0x9321, false, nullptr, &source);
    EXPECT_EQ(r.data, kcgJp10i);
    EXPECT_EQ(r.widthMag, 2u);
    // Clears the 0x9321 noted by the call before, so that a 0 afterwards shows the source was not
    // asked for the Chinese pair.
    source.asked = 0;
    lookup(DBCSFont::chinese, 0, 0xB0A1, false, nullptr, &source);
    EXPECT_EQ(source.asked, 0);
}

TEST(DBCSFont, ShiftJISConversionAndLeadBytes) {
    // One lead byte covers two JIS rows: with 0x81, second byte 0x40 opens row 0x21 and 0x9F opens
    // row 0x22. 0xFA40 lands on 0x93, past the last regular JIS row 0x7E, and that is the row
    // kcgJp10i begins with.
    const struct {
        uint16_t sjis, jis;
    } cases[] = {{0x8140, 0x2121}, {0x819F, 0x2221}, {0x889F, 0x3021},
                 {0xFA40, 0x9321}, {0x82A0, 0x2422}, {0xEAA4, 0x7426}};
    for (const auto& c : cases) {
        uint8_t first = c.sjis >> 8, second = c.sjis & 0xFF;
        DBCSFont::convertShiftJIStoJIS(first, second);
        EXPECT_EQ((first << 8) | second, c.jis) << std::hex << c.sjis;
    }
    // The values sit on both sides of each border: 0x80 to 0x9F, 0xE0 to 0xEF and 0xFA to 0xFC are
    // in range.
    const struct {
        uint8_t lead;
        bool out;
    } leads[] = {{0x7F, true},  {0x80, false}, {0x81, false}, {0x9F, false}, {0xA0, true},
                 {0xDF, true},  {0xE0, false}, {0xEF, false}, {0xF0, true},  {0xF9, true},
                 {0xFA, false}, {0xFC, false}, {0xFD, true}};
    for (const auto& l : leads) EXPECT_EQ(DBCSFont::isOutOfRangeShiftJis(l.lead), l.out) << +l.lead;
}

TEST(UnicodeMaps, Values) {
    // The maps start at code 0x20 like the glyph tables. In 932 the lead bytes 0x81 and 0xE0 give
    // 0, as they are no characters alone, and half-width katakana run on from 0xFF61, so 0xDF
    // gives 0xFF61 + 0x3E = 0xFF9F. Undefined codes are not treated alike: 0x81 becomes a space in
    // 1252 and stays 0x81 in 1253.
    const struct {
        const uint32_t* table;
        uint32_t code, unicode;
    } cases[] = {
        {MapToUnicode_437, 0x41, 0x41},     {MapToUnicode_437, 0xB0, 0x2591},
        {MapToUnicode_864, 0x25, 0x25},     {MapToUnicode_Normal, 0x81, 0x2503},
        {MapToUnicode_Normal, 0xA8, 0x23C}, {MapToUnicode_Normal, 0xFF, 0x256E},
        {MapToUnicode_932, 0x80, 0x80},     {MapToUnicode_932, 0x81, 0},
        {MapToUnicode_932, 0xA0, 0xF8F0},   {MapToUnicode_932, 0xA1, 0xFF61},
        {MapToUnicode_932, 0xDF, 0xFF9F},   {MapToUnicode_932, 0xE0, 0},
        {MapToUnicode_932, 0xFD, 0xF8F1},   {MapToUnicode_932, 0xFF, 0xF8F3},
        {MapToUnicode_1252, 0x80, 0x20AC},  {MapToUnicode_1252, 0x81, 0x20},
        {MapToUnicode_1253, 0x81, 0x81},    {MapToUnicode_1253, 0xAA, 0xF8F9},
        {MapToUnicode_1253, 0xD2, 0xF8FA},  {MapToUnicode_1253, 0xFF, 0xF8FB},
        {MapToUnicode_1253, 0xC1, 0x391},   {MapToUnicode_851, 0x80, 0xC7},
        {MapToUnicode_866, 0x80, 0x410},    {MapToUnicode_874, 0xA1, 0xE01},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table[c.code - 0x20], c.unicode) << std::hex << c.code;
    // These tables are indexed by position within the set: position 6 is the backslash for USA and
    // the yen sign for Japan, the same k as in the yen entry of the glyph tables.
    EXPECT_EQ(UCSToUnicode_USA[6], 0x5Cu);
    EXPECT_EQ(UCSToUnicode_France[2], 0xE0u);
    EXPECT_EQ(UCSToUnicode_Japan[6], 0xA5u);
    EXPECT_EQ(UCSToUnicode_Ireland[4], 0x2CFu);
    EXPECT_EQ(UCSToUnicode_Legal[13], 0x2122u);
    // A JIS block is indexed by the second byte minus 0x21: JISBlock24[1] is pair 0x2422, and 0x7E
    // - 0x21 = 93 is the last of the 94 cells.
    EXPECT_EQ(JISBlock21[0], 0x3000);
    EXPECT_EQ(JISBlock24[1], 0x3042);
    EXPECT_EQ(JISBlock22[0x2F - 0x21], 0x30FB);  // no character in that cell
    EXPECT_EQ(JISBlock2D[0], 0x2460);
    EXPECT_EQ(JISBlock7C[0x7E - 0x21], 0xFF02);
}
