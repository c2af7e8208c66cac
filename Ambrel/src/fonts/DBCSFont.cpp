/*
 * Turns a two-byte code into a pointer into constant glyph tables. The entry point sets default
 * metrics, picks a route by character set, and lets a download slot replace the built-in glyph.
 * Each route maps the lead byte to a table row and the trail byte to a cell, closing the gaps
 * between the code ranges. Japanese pairs are first brought to JIS form, then tried in the
 * scalable font, and only then looked up in the bitmaps.
 */
#include "fonts/DBCSFont.h"

#include "fonts/FontTables.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// The glyph `cell` of row `row` in a font of 94 full-width cells a row.
const uint8_t* fullWidthGlyph(const uint8_t* table, uint32_t row, uint32_t cell) {
    // Nothing is checked here: callers must pass a row the table has and a cell of 0-93. Row 5,
    // cell 2 is glyph 5 * 94 + 2 = 472.
    return table + (row * dbcsCellsPerRow + cell) * dbcsCharacterDataSize;
}

}  // namespace

const uint8_t* DBCSFont::blankGlyph(uint32_t characterSet) {
    switch (characterSet) {
    case japanese:
        return kcgJp10a;
    case korean:
        return kcgKr10;
    case taiwanese:
        return kcgTf10;
    default:
        return kcgCh10;
    }
}

bool DBCSFont::isOutOfRangeShiftJis(uint8_t lead) {
    // Leads 0x80-0x9F, 0xE0-0xEF and 0xFA-0xFC remain. 0x80 converts to a row below 0x21, which
    // jisGlyph reports as invalid.
    return lead < 0x80 || (lead >= 0xA0 && lead <= 0xDF) || (lead >= 0xF0 && lead <= 0xF9) ||
           lead > 0xFC;
}

void DBCSFont::convertShiftJIStoJIS(uint8_t& first, uint8_t& second) {
    // The casts drop the carry on purpose. For 0x889F, v is 0x0800, w is 0x109F, and adding 0x1F82
    // gives JIS 0x3021. Doubling v makes each lead cover two rows; trails from 0x9F on fall in the
    // second.
    uint16_t v = static_cast<uint16_t>((first << 8) + (first < 0xE0 ? 0x8000 : 0x4000));
    uint16_t w = static_cast<uint16_t>(2 * v + second);
    if (second <= 0x7E) {
        w = static_cast<uint16_t>(w + 0x1EE1);
    } else if (second <= 0x9E) {
        // One less than above, because trail 0x7F is unused: 0x817E gives 0x215F and 0x8180 gives
        // 0x2160.
        w = static_cast<uint16_t>(w + 0x1EE0);
    } else {
        w = static_cast<uint16_t>(w + 0x1F82);
    }
    first = static_cast<uint8_t>(w >> 8);
    second = static_cast<uint8_t>(w & 0xFF);
}

const uint8_t* DBCSFont::gb2312Glyph(uint8_t first, uint8_t second) {
    uint32_t row;
    if (first >= 0xA1 && first <= 0xA3) {
        row = first - 0xA1;
    } else if (first == 0xA8 || (first == 0xAB && second <= 0xC0)) {
        row = 3;
    } else if (first == 0xA9) {
        row = 4;
    } else if (first >= 0xB0 && first <= 0xF7) {
        row = first - 0xB0 + 5;
    } else {
        return kcgCh10;
    }
    // The caller has already limited second to 0xA1-0xFE; a smaller value would wrap to a huge
    // cell. Pair 0xB0A1 is row 5, cell 0.
    return fullWidthGlyph(kcgCh10, row, second - 0xA1);
}

const uint8_t* DBCSFont::big5Glyph(uint8_t first, uint8_t second) {
    if (second < 0x40 || second == 0xFF || (second >= 0x7F && second <= 0xA0)) return kcgTf10;
    if (first < 0xA1 || first > 0xF9 || (first == 0xF9 && second > 0xD5)) return kcgTf10;
    // Joins the two trail ranges: 0x40-0x7E become cells 0-62 and 0xA1-0xFE become 63-156.
    uint32_t cell = second <= 0x7E ? second - 0x40 : second - 0x62;
    return kcgTf10 + ((first - 0xA1) * big5CellsPerRow + cell) * dbcsCharacterDataSize;
}

const uint8_t* DBCSFont::ksx1001Glyph(uint8_t first, uint8_t second) {
    if (second < 0xA1 || second == 0xFF) return kcgKr10;
    if (first >= 0xA1 && first <= 0xAC) return fullWidthGlyph(kcgKr10, first - 0xA1, second - 0xA1);
    if (first >= 0xB0 && first <= 0xC8) {
        // Leads 0xA1-0xAC fill rows 0-11, so 0xB0 continues at row 12 and 0xC8 ends at row 36.
        return fullWidthGlyph(kcgKr10, first - 0xB0 + 12, second - 0xA1);
    }
    return kcgKr10;
}

const uint8_t* DBCSFont::jisGlyph(uint8_t row, uint8_t cell, uint32_t* width, uint32_t* flags,
                                  bool* valid) {
    const bool cellInRange = cell >= 0x21 && cell <= 0x7E;
    // Wraps for cells below 0x21, so every branch tests cellInRange before using it.
    const uint32_t c = cell - 0x21u;
    if (row >= 0x21 && row <= 0x28) {
        if (!cellInRange) {
            *valid = false;
            return kcgJp10a;
        }
        // An unassigned cell inside a known row is blank but still valid, unlike a cell outside
        // 0x21-0x7E.
        if (row == 0x28 && cell > 0x40) return kcgJp10a;
        return fullWidthGlyph(kcgJp10a, row - 0x21, c);
    }
    if (row >= 0x29 && row <= 0x2B) {
        if (!cellInRange) {
            *valid = false;
            return kcgJp10a;
        }
        *width = 12;
        *flags = halfWidthFlag;
        return kcgJp10h + ((row - 0x29) * dbcsCellsPerRow + c) * dbcsHalfWidthCharacterDataSize;
    }
    const uint8_t* table = nullptr;
    uint32_t firstRow = 0;
    uint8_t lastRow = 0;
    uint8_t lastCellOfLastRow = 0x7E;
    if (row >= 0x2C && row <= 0x2D) {
        table = kcgJp10b;
        firstRow = 0x2C;
        lastRow = 0x2D;
    } else if (row >= 0x30 && row <= 0x4F) {
        table = kcgJp10c;
        firstRow = 0x30;
        lastRow = 0x4F;
        lastCellOfLastRow = 0x53;
    } else if (row >= 0x50 && row <= 0x74) {
        table = kcgJp10d;
        firstRow = 0x50;
        lastRow = 0x74;
        lastCellOfLastRow = 0x26;
    } else if (row >= 0x93 && row <= 0x97) {
        // Shift-JIS leads 0xFA-0xFC convert to rows from 0x93 on: 0xFA40 becomes 0x9321.
        table = kcgJp10i;
        firstRow = 0x93;
        lastRow = 0x97;
    } else {
        *valid = false;
        return kcgJp10a;
    }
    if (!cellInRange) {
        *valid = false;
        return kcgJp10a;
    }
    if (row == lastRow && cell > lastCellOfLastRow) return kcgJp10a;
    return fullWidthGlyph(table, row - firstRow, c);
}

const uint8_t* DBCSFont::getDBCSCharacterBitmapData(const Context& context, uint8_t first,
                                                    uint8_t second, uint32_t* width,
                                                    uint32_t* height, uint32_t* depth,
                                                    uint32_t* flags, bool* valid,
                                                    uint32_t widthMag, uint32_t heightMag,
                                                    uint32_t* widthMagOut,
                                                    uint32_t* heightMagOut) {
    *width = 24;
    *height = 20;
    *depth = 4;
    *flags = 0;
    *valid = true;
    *widthMagOut = widthMag;
    *heightMagOut = heightMag;

    const uint32_t set = context.characterSet;
    const uint8_t* blank = blankGlyph(set);
    const uint8_t* download = context.downloadGlyph ? context.downloadGlyph : blank;

    switch (set) {
    case taiwanese:
        // For this set and Korean a download slot wins before any range check; the Chinese route
        // checks the trail byte first.
        return context.hasDownloadSlot ? download : big5Glyph(first, second);
    case korean:
        return context.hasDownloadSlot ? download : ksx1001Glyph(first, second);
    case japanese:
        break;
    default:
        if (second < 0xA1 || second == 0xFF) return blank;
        return context.hasDownloadSlot ? download : gb2312Glyph(first, second);
    }

    if (context.japaneseMode == jisShiftJIS) {
        // Tests the raw bytes, so it must precede the conversion, which overwrites them. Pairs
        // 0x9873-0x987E would become 0x4F54-0x4F5F, just past the last glyph of row 0x4F.
        if (isOutOfRangeShiftJis(first) || second == 0x7F ||
            (first == 0x98 && second >= 0x73 && second <= 0x7E)) {
            return blank;
        }
        if (context.hasDownloadSlot) return download;
        convertShiftJIStoJIS(first, second);
    } else if (context.japaneseMode == jisJIS) {
        if (context.hasDownloadSlot) return download;
    } else {
        return blank;
    }

    if (context.scalable) {
        uint32_t w = 0, h = 0, d = 0;
        const uint16_t jis = static_cast<uint16_t>((first << 8) | second);
        const uint8_t* glyph =
            context.scalable->getJISScalableGlyph(jis, widthMag, heightMag, &w, &h, &d);
        // The magnification already went into this lookup, so 1 is reported back. On null the
        // defaults stand and the bitmap is used.
        if (glyph) {
            *width = w;
            *height = h;
            *depth = d;
            *widthMagOut = 1;
            *heightMagOut = 1;
            return glyph;
        }
    }
    return jisGlyph(first, second, width, flags, valid);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
