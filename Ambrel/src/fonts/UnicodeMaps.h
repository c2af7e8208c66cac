// Unicode values of the built-in character codes, for the scalable font.
//
// MapToUnicode_<page>: 224 values for the codes 0x20-0xFF of a code page,
// value c - 0x20 for code c. UCSToUnicode_<set>: the Unicode values of the
// fourteen replaceable codes of an international set, in replacement-index
// order (unchanged codes hold their own value). JISBlock<row>: the Unicode
// values of the 94 cells (0x21-0x7E) of one JIS X 0208 row, through its
// Windows-31J form; U+30FB where that mapping has no character.
#ifndef AMBREL_FONTS_UNICODEMAPS_H
#define AMBREL_FONTS_UNICODEMAPS_H

#include <cstdint>

namespace com {
namespace veskora {
namespace ambrel {

// The tables start at code 0x20, so a caller must keep lower codes out before subtracting. Code
// 0x41 is entry 33 and code 0xFF is entry 223, the last.
extern const uint32_t MapToUnicode_Normal[224];
extern const uint32_t MapToUnicode_437[224];
extern const uint32_t MapToUnicode_737[224];
extern const uint32_t MapToUnicode_851[224];
extern const uint32_t MapToUnicode_852[224];
extern const uint32_t MapToUnicode_855[224];
extern const uint32_t MapToUnicode_857[224];
// Code page 858 is code page 850 with the euro sign at 0xD5, which is entry 181 here.
extern const uint32_t MapToUnicode_858[224];
extern const uint32_t MapToUnicode_860[224];
extern const uint32_t MapToUnicode_861[224];
extern const uint32_t MapToUnicode_862[224];
extern const uint32_t MapToUnicode_863[224];
extern const uint32_t MapToUnicode_864[224];
extern const uint32_t MapToUnicode_865[224];
extern const uint32_t MapToUnicode_866[224];
extern const uint32_t MapToUnicode_869[224];
extern const uint32_t MapToUnicode_874[224];
// Covers single bytes only. In code page 932 the half-width katakana are 0xA1-0xDF, entries
// 129-191; two-byte characters are looked up by JIS row in the JISBlock tables.
extern const uint32_t MapToUnicode_932[224];
// The Windows pages do not agree on the euro sign: 1250, 1252 and 1253 have it at 0x80 (entry 96),
// 1251 at 0x88 (entry 104).
extern const uint32_t MapToUnicode_1250[224];
extern const uint32_t MapToUnicode_1251[224];
extern const uint32_t MapToUnicode_1252[224];
extern const uint32_t MapToUnicode_1253[224];

// Every set has the same length and order, so one replacement index, 0-13, works with whichever
// table is selected. A new set must keep that order.
extern const uint32_t UCSToUnicode_USA[14];
extern const uint32_t UCSToUnicode_France[14];
extern const uint32_t UCSToUnicode_Germany[14];
extern const uint32_t UCSToUnicode_England[14];
extern const uint32_t UCSToUnicode_Denmark1[14];
extern const uint32_t UCSToUnicode_Sweden[14];
extern const uint32_t UCSToUnicode_Italy[14];
extern const uint32_t UCSToUnicode_Spain1[14];
extern const uint32_t UCSToUnicode_Japan[14];
extern const uint32_t UCSToUnicode_Norway[14];
extern const uint32_t UCSToUnicode_Denmark2[14];
extern const uint32_t UCSToUnicode_Spain2[14];
extern const uint32_t UCSToUnicode_LatinAmerica[14];
extern const uint32_t UCSToUnicode_Korea[14];
extern const uint32_t UCSToUnicode_Ireland[14];
extern const uint32_t UCSToUnicode_Legal[14];

// Rows 0x21-0x28, 0x2D, 0x30-0x74 and 0x79-0x7C.
extern const uint16_t JISBlock21[94];
// The entry is the cell minus 0x21, so JIS 0x2221 is entry 0 and 0x227E is entry 93. Sixteen bits
// suffice because the characters of these rows lie in the Basic Multilingual Plane.
extern const uint16_t JISBlock22[94];
extern const uint16_t JISBlock23[94];
extern const uint16_t JISBlock24[94];
extern const uint16_t JISBlock25[94];
extern const uint16_t JISBlock26[94];
extern const uint16_t JISBlock27[94];
extern const uint16_t JISBlock28[94];
// Row 0x2D comes from Windows-31J, not from JIS X 0208 itself. Rows 0x29-0x2C, 0x2E and 0x2F have
// no table, so a row number cannot serve directly as an index into a list of these blocks.
extern const uint16_t JISBlock2D[94];
// The kanji start here: JIS 0x3021 is entry 0, U+4E9C.
extern const uint16_t JISBlock30[94];
extern const uint16_t JISBlock31[94];
extern const uint16_t JISBlock32[94];
extern const uint16_t JISBlock33[94];
extern const uint16_t JISBlock34[94];
extern const uint16_t JISBlock35[94];
extern const uint16_t JISBlock36[94];
extern const uint16_t JISBlock37[94];
extern const uint16_t JISBlock38[94];
extern const uint16_t JISBlock39[94];
extern const uint16_t JISBlock3A[94];
extern const uint16_t JISBlock3B[94];
extern const uint16_t JISBlock3C[94];
extern const uint16_t JISBlock3D[94];
extern const uint16_t JISBlock3E[94];
extern const uint16_t JISBlock3F[94];
extern const uint16_t JISBlock40[94];
extern const uint16_t JISBlock41[94];
extern const uint16_t JISBlock42[94];
extern const uint16_t JISBlock43[94];
extern const uint16_t JISBlock44[94];
extern const uint16_t JISBlock45[94];
extern const uint16_t JISBlock46[94];
extern const uint16_t JISBlock47[94];
extern const uint16_t JISBlock48[94];
extern const uint16_t JISBlock49[94];
extern const uint16_t JISBlock4A[94];
extern const uint16_t JISBlock4B[94];
extern const uint16_t JISBlock4C[94];
extern const uint16_t JISBlock4D[94];
extern const uint16_t JISBlock4E[94];
// The first level of kanji ends at cell 0x53, entry 50; the 43 entries after it have no character.
extern const uint16_t JISBlock4F[94];
extern const uint16_t JISBlock50[94];
extern const uint16_t JISBlock51[94];
extern const uint16_t JISBlock52[94];
extern const uint16_t JISBlock53[94];
extern const uint16_t JISBlock54[94];
extern const uint16_t JISBlock55[94];
extern const uint16_t JISBlock56[94];
extern const uint16_t JISBlock57[94];
extern const uint16_t JISBlock58[94];
extern const uint16_t JISBlock59[94];
extern const uint16_t JISBlock5A[94];
extern const uint16_t JISBlock5B[94];
extern const uint16_t JISBlock5C[94];
extern const uint16_t JISBlock5D[94];
extern const uint16_t JISBlock5E[94];
extern const uint16_t JISBlock5F[94];
extern const uint16_t JISBlock60[94];
extern const uint16_t JISBlock61[94];
extern const uint16_t JISBlock62[94];
extern const uint16_t JISBlock63[94];
extern const uint16_t JISBlock64[94];
extern const uint16_t JISBlock65[94];
extern const uint16_t JISBlock66[94];
extern const uint16_t JISBlock67[94];
extern const uint16_t JISBlock68[94];
extern const uint16_t JISBlock69[94];
extern const uint16_t JISBlock6A[94];
extern const uint16_t JISBlock6B[94];
extern const uint16_t JISBlock6C[94];
extern const uint16_t JISBlock6D[94];
extern const uint16_t JISBlock6E[94];
extern const uint16_t JISBlock6F[94];
extern const uint16_t JISBlock70[94];
extern const uint16_t JISBlock71[94];
extern const uint16_t JISBlock72[94];
extern const uint16_t JISBlock73[94];
// Only cells 0x21-0x26 are assigned, entries 0-5. No tables follow for rows 0x75-0x78.
extern const uint16_t JISBlock74[94];
// Shift-JIS leads 0xED and 0xEE convert to rows 0x79-0x7C: 0xED40 becomes 0x7921.
// DBCSFont::jisGlyph has no bitmaps for these rows, while rows 0x93-0x97, which it does draw, have
// no table here.
extern const uint16_t JISBlock79[94];
extern const uint16_t JISBlock7A[94];
extern const uint16_t JISBlock7B[94];
extern const uint16_t JISBlock7C[94];

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
