/*
 * Keeps the printer's character state and finds the glyph record or the Unicode value for a
 * character code. Setters and readDefaults change per-font state; setCodePageData and
 * copyDownloadCharacterFromOriginalToTemporary then copy the selected font's share into the
 * working members that getCharacter reads. A new font or code page therefore shows in the built-in
 * glyphs after setCodePageData has run, not before. Double-byte lookups go to DBCSFont with a
 * context built from this state. Scalable glyphs are rendered into a small ring of buffers, so
 * pointers to them are short-lived.
 */
#include "CodePage.h"

#include <cstring>
#include <string>

#include "SettingAccess.h"
#include "fonts/DBCSFont.h"
#include "fonts/UnicodeMaps.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::ISetting;

namespace {

// One selectable code page: its number, the text that names it in the
// printer defaults (null when it has none), its glyph tables and the Unicode
// mapping of its codes.
struct CodePageEntry {
    // The number passed to setCodePageNumber. It is independent of the glyph table's number: page
    // 32 uses table 23.
    uint32_t number;
    const char* settingValue;
    // Glyph records for font A, indexed by code - 0x20, with the international and slashed zero
    // variants at further offsets in the same table.
    const uint8_t* const* fontA;
    const uint8_t* const* fontB;
    // Indexed by code - 0x20 as well; used for scalable rendering, where a code must be turned
    // into a character of the font file.
    const uint32_t* unicode;
};

// Pastes the table number into both font table names, so the two fonts of a page cannot get out of
// step.
#define AMBREL_CODE_PAGE(number, value, table, map) \
    { number, value, fontAData_CodePage_##table, fontBData_CodePage_##table, MapToUnicode_##map }

// Numbers have gaps (21 is followed by 32), which is why lookups compare the number and do not
// index by it. Several pages, such as 3840, share the 437 Unicode mapping while having glyph
// tables of their own.
const CodePageEntry sd_codePages[] = {
    AMBREL_CODE_PAGE(0, "Normal", 1, Normal),
    AMBREL_CODE_PAGE(1, "437", 2, 437),
    AMBREL_CODE_PAGE(2, "Katakana", 3, 932),
    AMBREL_CODE_PAGE(3, 0, 4, 437),
    AMBREL_CODE_PAGE(4, "858", 5, 858),
    AMBREL_CODE_PAGE(5, "852", 6, 852),
    AMBREL_CODE_PAGE(6, "860", 7, 860),
    AMBREL_CODE_PAGE(7, "861", 8, 861),
    AMBREL_CODE_PAGE(8, "863", 9, 863),
    AMBREL_CODE_PAGE(9, "865", 10, 865),
    AMBREL_CODE_PAGE(10, "866", 11, 866),
    AMBREL_CODE_PAGE(11, "855", 12, 855),
    AMBREL_CODE_PAGE(12, "857", 13, 857),
    AMBREL_CODE_PAGE(13, "862", 14, 862),
    AMBREL_CODE_PAGE(14, "864", 15, 864),
    AMBREL_CODE_PAGE(15, "737", 16, 737),
    AMBREL_CODE_PAGE(16, "851", 17, 851),
    AMBREL_CODE_PAGE(17, "869", 18, 869),
    AMBREL_CODE_PAGE(18, "928", 19, 1253),
    AMBREL_CODE_PAGE(19, "772", 20, 437),
    AMBREL_CODE_PAGE(20, "774", 21, 437),
    AMBREL_CODE_PAGE(21, "874", 22, 874),
    AMBREL_CODE_PAGE(32, "1252", 23, 1252),
    AMBREL_CODE_PAGE(33, "1250", 24, 1250),
    AMBREL_CODE_PAGE(34, "1251", 25, 1251),
    AMBREL_CODE_PAGE(64, "3840", 26, 437),
    AMBREL_CODE_PAGE(65, "3841", 27, 437),
    AMBREL_CODE_PAGE(66, "3843", 28, 437),
    AMBREL_CODE_PAGE(67, "3844", 29, 437),
    AMBREL_CODE_PAGE(68, "3845", 30, 437),
    AMBREL_CODE_PAGE(69, "3846", 31, 437),
    AMBREL_CODE_PAGE(70, "3847", 32, 437),
    AMBREL_CODE_PAGE(71, "3848", 33, 437),
    AMBREL_CODE_PAGE(72, "1001", 34, 437),
    AMBREL_CODE_PAGE(73, "2001", 35, 437),
    AMBREL_CODE_PAGE(74, "3001", 36, 437),
    AMBREL_CODE_PAGE(75, "3002", 37, 437),
    AMBREL_CODE_PAGE(76, "3011", 38, 437),
    AMBREL_CODE_PAGE(77, "3012", 39, 437),
    AMBREL_CODE_PAGE(78, "3021", 40, 437),
    AMBREL_CODE_PAGE(79, "3041", 41, 437),
    AMBREL_CODE_PAGE(96, "thai_42", 46, 437),
    AMBREL_CODE_PAGE(97, "thai_11", 47, 437),
    AMBREL_CODE_PAGE(98, "thai_13", 48, 437),
    AMBREL_CODE_PAGE(99, "thai_14", 49, 437),
    AMBREL_CODE_PAGE(100, "thai_16", 50, 437),
    AMBREL_CODE_PAGE(101, "thai_17", 51, 437),
    AMBREL_CODE_PAGE(102, "thai_18", 52, 437),
    AMBREL_CODE_PAGE(110, "TCVN30", 53, 437),
    AMBREL_CODE_PAGE(111, "TCVN31", 54, 437),
    AMBREL_CODE_PAGE(255, "Blank", 2, 437),
};

#undef AMBREL_CODE_PAGE

const uint32_t sd_numCodePages = sizeof(sd_codePages) / sizeof(sd_codePages[0]);

// Returns null for a number that is not in the table; setCodePageNumber relies on that to keep the
// tables it has.
const CodePageEntry* findCodePage(uint32_t number) {
    for (uint32_t i = 0; i < sd_numCodePages; ++i) {
        if (sd_codePages[i].number == number) return &sd_codePages[i];
    }
    return 0;
}

// The international character sets, by number.
const uint32_t sd_numInternationalSets = 16;

// Position is the set number, so this list and sd_internationalSetTables must stay in the same
// order. The texts are matched exactly against the setting.
const char* const sd_internationalSetNames[sd_numInternationalSets] = {
    "USA",    "France",     "Germany",  "UK",         "Denmark #1",    "Sweden",
    "Italy",  "Spain #1",   "Japan",    "Norway",     "Denmark #2",    "Spain #2",
    "Latin America", "Korea", "Ireland", "Legal"};

// Each table holds the Unicode values for the replaced codes, in the order of sd_replacedCodes.
const uint32_t* const sd_internationalSetTables[sd_numInternationalSets] = {
    UCSToUnicode_USA,      UCSToUnicode_France,       UCSToUnicode_Germany,
    UCSToUnicode_England,  UCSToUnicode_Denmark1,     UCSToUnicode_Sweden,
    UCSToUnicode_Italy,    UCSToUnicode_Spain1,       UCSToUnicode_Japan,
    UCSToUnicode_Norway,   UCSToUnicode_Denmark2,     UCSToUnicode_Spain2,
    UCSToUnicode_LatinAmerica, UCSToUnicode_Korea,    UCSToUnicode_Ireland,
    UCSToUnicode_Legal};

// The fourteen internationally replaced codes, in replacement-index order.
const uint8_t sd_replacedCodes[sizeIntCharSet] = {0x23, 0x24, 0x40, 0x58, 0x5A, 0x5B, 0x5C,
                                                  0x5D, 0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

// Entries of the double-byte companion table for 0x5C: the yen sign (set 8)
// and the won sign (set 13), both replacement index 6.
const uint32_t sd_yenEntry = offsetIntCharSets + 8 * sizeIntCharSet + 6;
// Works out as offsetIntCharSets + 13 * 14 + 6, that is 188 entries past the start of the
// international glyphs.
const uint32_t sd_wonEntry = offsetIntCharSets + 13 * sizeIntCharSet + 6;

// Shared by readDefaults and saveBlankCodePage, so a saved page is found again when the defaults
// are next read.
const char* const sd_blankCodePageKeyA = "Ambrel/Defaults/Blank Code Page";
const char* const sd_blankCodePageKeyB = "Ambrel/Defaults/Blank Code Page FontB";

// The glyph header of a font's blank and download records.
const uint8_t sd_fontAHeader[dataIndex] = {12, 20, 4, 0};
// Differs from the font A header in its first byte alone, 9 instead of 12.
const uint8_t sd_fontBHeader[dataIndex] = {9, 20, 4, 0};
// Bytes of a record after its header. Data handed to setBlankCodePageCharacter or
// setDownloadCharacter must hold at least this many, as they copy that amount without a length
// argument.
const uint32_t sd_bitmapSize = characterDataSize - dataIndex;

const char* const sd_scalableFontKey = "Ambrel/ScalableFontRendering/Font";
const char* const sd_scalableEnabledKey = "Ambrel/ScalableFontRendering/Enabled";
const char* const sd_scalableWidthKey = "Ambrel/ScalableFontRendering/Width";
const char* const sd_scalableHeightKey = "Ambrel/ScalableFontRendering/Height";
const char* const sd_scalableProportionalKey = "Ambrel/ScalableFontRendering/Proportional";

// Cell sizes taken from the settings: larger ones would make glyphs and
// lines of unbounded size.
const uint32_t sd_maxScalableCellSize = 255;

// The Unicode values of the JIS rows that have them, by row.
struct JISRow {
    // High byte of the JIS code.
    uint8_t row;
    // Indexed by low byte - 0x21, for low bytes 0x21 to 0x7E, which makes 94 cells.
    const uint16_t* values;
};

// Builds both the row number and the table name from one token: 2D gives {0x2D, JISBlock2D}.
#define AMBREL_JIS_ROW(row) {0x##row, JISBlock##row}

// Rows without values, such as 0x29 or 0x75, are left out, and convertJIStoUnicode reports 0 for
// them.
const JISRow sd_jisRows[] = {
    AMBREL_JIS_ROW(21), AMBREL_JIS_ROW(22), AMBREL_JIS_ROW(23), AMBREL_JIS_ROW(24),
    AMBREL_JIS_ROW(25), AMBREL_JIS_ROW(26), AMBREL_JIS_ROW(27), AMBREL_JIS_ROW(28),
    AMBREL_JIS_ROW(2D), AMBREL_JIS_ROW(30), AMBREL_JIS_ROW(31), AMBREL_JIS_ROW(32),
    AMBREL_JIS_ROW(33), AMBREL_JIS_ROW(34), AMBREL_JIS_ROW(35), AMBREL_JIS_ROW(36),
    AMBREL_JIS_ROW(37), AMBREL_JIS_ROW(38), AMBREL_JIS_ROW(39), AMBREL_JIS_ROW(3A),
    AMBREL_JIS_ROW(3B), AMBREL_JIS_ROW(3C), AMBREL_JIS_ROW(3D), AMBREL_JIS_ROW(3E),
    AMBREL_JIS_ROW(3F), AMBREL_JIS_ROW(40), AMBREL_JIS_ROW(41), AMBREL_JIS_ROW(42),
    AMBREL_JIS_ROW(43), AMBREL_JIS_ROW(44), AMBREL_JIS_ROW(45), AMBREL_JIS_ROW(46),
    AMBREL_JIS_ROW(47), AMBREL_JIS_ROW(48), AMBREL_JIS_ROW(49), AMBREL_JIS_ROW(4A),
    AMBREL_JIS_ROW(4B), AMBREL_JIS_ROW(4C), AMBREL_JIS_ROW(4D), AMBREL_JIS_ROW(4E),
    AMBREL_JIS_ROW(4F), AMBREL_JIS_ROW(50), AMBREL_JIS_ROW(51), AMBREL_JIS_ROW(52),
    AMBREL_JIS_ROW(53), AMBREL_JIS_ROW(54), AMBREL_JIS_ROW(55), AMBREL_JIS_ROW(56),
    AMBREL_JIS_ROW(57), AMBREL_JIS_ROW(58), AMBREL_JIS_ROW(59), AMBREL_JIS_ROW(5A),
    AMBREL_JIS_ROW(5B), AMBREL_JIS_ROW(5C), AMBREL_JIS_ROW(5D), AMBREL_JIS_ROW(5E),
    AMBREL_JIS_ROW(5F), AMBREL_JIS_ROW(60), AMBREL_JIS_ROW(61), AMBREL_JIS_ROW(62),
    AMBREL_JIS_ROW(63), AMBREL_JIS_ROW(64), AMBREL_JIS_ROW(65), AMBREL_JIS_ROW(66),
    AMBREL_JIS_ROW(67), AMBREL_JIS_ROW(68), AMBREL_JIS_ROW(69), AMBREL_JIS_ROW(6A),
    AMBREL_JIS_ROW(6B), AMBREL_JIS_ROW(6C), AMBREL_JIS_ROW(6D), AMBREL_JIS_ROW(6E),
    AMBREL_JIS_ROW(6F), AMBREL_JIS_ROW(70), AMBREL_JIS_ROW(71), AMBREL_JIS_ROW(72),
    AMBREL_JIS_ROW(73), AMBREL_JIS_ROW(74), AMBREL_JIS_ROW(79), AMBREL_JIS_ROW(7A),
    AMBREL_JIS_ROW(7B), AMBREL_JIS_ROW(7C),
};

#undef AMBREL_JIS_ROW

}  // namespace

// Starts with code page 0, font A, the USA set and Shift-JIS, so that lookups work before a
// configuration is set. The three table pointers that start as null in use by getCharacter and the
// scalable path are filled by the calls in the body.
CodePage::CodePage()
    : d_dbcsCharacterSetEncodingEnabled(false),
      d_dbcsCharacterSet(DBCS_Chinese),
      d_jisMode(false),
      d_shiftJISMode(true),
      d_selectedJISMode(jis_ShiftJIS),
      d_codePageNumber(0),
      d_codePageCharData_Sbcs(0),
      d_codePageCharData_Dbcs(0),
      d_codePageCharData_fontA_Sbcs(0),
      d_codePageCharData_fontA_Dbcs(0),
      d_codePageCharData_fontB_Sbcs(0),
      d_codePageCharData_fontB_Dbcs(0),
      d_codePageToUnicodeMappingTable(0),
      d_icsToUnicodeMappingTable(UCSToUnicode_USA),
      d_internationalCharacterSet(0),
      d_useSlashedZero(false),
      d_useDownloadCharacters(false),
      d_useExternalFont(false),
      d_externalCharWidth(12),
      d_externalCharHeight(24),
      d_externalCharProportional(0),
      d_currentGlyphCacheIdx(0),
      d_fontType(fontA) {
    std::memset(d_BlankCodePageData, 0, sizeof(d_BlankCodePageData));
    // Cleared here because clearDownloadCharacters resets just the flags of the double-byte
    // downloads, not their bytes.
    std::memset(d_downloadDBCSCharacterData, 0, sizeof(d_downloadDBCSCharacterData));
    // Has to come before setCodePageData, which copies the blank page with the headers written
    // here. setCodePageNumber must precede it too, as it supplies the per-font pointers.
    clearDownloadCharacters();
    setCodePageNumber(0);
    setCodePageData();
    setInternationalCharacterSet(0);
}

CodePage::~CodePage() {}

// Stores the sets without reading them; the values take effect through initialize or
// executeVeskLineModeInitialize.
void CodePage::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
}

void CodePage::initialize() {
    executeVeskLineModeInitialize();
    clearDownloadCharacters();
}

// The order matters: readDefaults chooses font, code page and blank pages, and setCodePageData
// then copies the chosen font's share into the working members. Download characters are switched
// off here but not erased.
void CodePage::executeVeskLineModeInitialize() {
    readDefaults();
    setCodePageData();
    readScalableFontSettings();
    setUseDownloadCharacters(false);
}

// Selects between scalable and built-in glyphs. If the font file cannot be opened,
// d_useExternalFont is false and the built-in font stays in use.
void CodePage::readScalableFontSettings() {
    const AutoRefCounted<IConfigurationSet>& config = d_systemConfig;
    SettingAccess::readText(config, sd_scalableFontKey, &d_fontFileName);
    bool enabled = false;
    SettingAccess::readBool(config, sd_scalableEnabledKey, &enabled);
    if (enabled) {
        // The font already open from that file stays, with the glyphs it
        // has rendered.
        const bool open = d_scalableFont.isOpen() && d_scalableFont.fileName() == d_fontFileName;
        d_useExternalFont = open || d_scalableFont.open(d_fontFileName);
    } else {
        d_useExternalFont = false;
    }
    uint32_t size = 0;
    // A width of 0 or above 255 is ignored and the current one kept, which is 12 after
    // construction. The height below follows the same rule, starting from 24.
    if (SettingAccess::readUInt32(config, sd_scalableWidthKey, &size) && size > 0 &&
        size <= sd_maxScalableCellSize) {
        d_externalCharWidth = size;
    }
    if (SettingAccess::readUInt32(config, sd_scalableHeightKey, &size) && size > 0 &&
        size <= sd_maxScalableCellSize) {
        d_externalCharHeight = size;
    }
    bool proportional = false;
    if (SettingAccess::readBool(config, sd_scalableProportionalKey, &proportional)) {
        d_externalCharProportional = proportional ? 1 : 0;
    }
}

void CodePage::readDefaults() {
    std::string text;
    const AutoRefCounted<IConfigurationSet>& config = d_systemConfig;

    // Font A applies unless the setting reads exactly "FontB".
    FontABTypeSet font = fontA;
    if (SettingAccess::readText(config, "Ambrel/Defaults/Font", &text) && text == "FontB") {
        font = fontB;
    }
    setFontSelect(font);

    uint32_t number = 0;
    if (SettingAccess::readText(config, "Ambrel/Defaults/Code Page", &text)) {
        for (uint32_t i = 0; i < sd_numCodePages; ++i) {
            // The null test must come first: page 3 has no name, and comparing a std::string with
            // a null pointer is undefined.
            if (sd_codePages[i].settingValue && text == sd_codePages[i].settingValue) {
                number = sd_codePages[i].number;
                break;
            }
        }
    }
    // An absent or unknown name leaves number at 0, so code page 0 is selected.
    setCodePageNumber(number);

    // An absent default is its power-on value, so no job's choice outlives a
    // printer initialise.
    setUseSlashedZero(SettingAccess::readText(config, "Ambrel/Defaults/Zero Style", &text) &&
                      text == "slashed");

    uint32_t internationalSet = 0;
    if (SettingAccess::readText(config, "Ambrel/Defaults/International Character Set", &text)) {
        for (uint32_t i = 0; i < sd_numInternationalSets; ++i) {
            if (text == sd_internationalSetNames[i]) {
                internationalSet = i;
                break;
            }
        }
    }
    setInternationalCharacterSet(internationalSet);

    setDBCSCharacterSetEncoding(
        SettingAccess::readText(config, "Ambrel/Defaults/Character Set Encoding", &text) &&
        text == "double byte");

    // Chinese is the choice for an absent setting and for a text that matches none of the three
    // names.
    DBCSCharacterSet doubleByteSet = DBCS_Chinese;
    if (SettingAccess::readText(config, "Ambrel/Defaults/Double Byte Character Set", &text)) {
        if (text == "Japanese") {
            doubleByteSet = DBCS_Japanese;
        } else if (text == "Taiwanese") {
            doubleByteSet = DBCS_Taiwanese;
        } else if (text == "Korean") {
            doubleByteSet = DBCS_Korean;
        }
    }
    setDBCSCharacterSet(doubleByteSet);

    if (SettingAccess::readText(config, "Ambrel/Defaults/Japanese JIS Mode", &text)) {
        if (text == "None") {
            setJISMode(false);
            setShiftJISMode(false);
        } else if (text == "JIS") {
            setJISMode(true);
            setShiftJISMode(false);
        } else if (text == "Shift-JIS") {
            setJISMode(false);
            setShiftJISMode(true);
        }
    } else {
        // With no setting the mode is Shift-JIS, the same as after construction.
        setJISMode(false);
        setShiftJISMode(true);
    }

    // Reads the page as one run of bytes, headers included, in the layout saveBlankCodePage
    // writes.
    SettingAccess::readBinary(config, sd_blankCodePageKeyA, &d_fontABlankCodePageData[0][0],
                              sizeBlankCodePage);
    SettingAccess::readBinary(config, sd_blankCodePageKeyB, &d_fontBBlankCodePageData[0][0],
                              sizeBlankCodePage);
}

void CodePage::setDBCSCharacterSetEncoding(bool enabled) {
    d_dbcsCharacterSetEncodingEnabled = enabled;
}

bool CodePage::getDBCSCharacterSetEncoding() const { return d_dbcsCharacterSetEncodingEnabled; }

void CodePage::setDBCSCharacterSet(DBCSCharacterSet characterSet) {
    d_dbcsCharacterSet = characterSet;
}

// Judges a lead byte by the selected set and does not look at whether double-byte encoding is
// enabled; the two-byte overload does that. For Japanese in JIS mode each byte counts as
// double-byte, and with no JIS mode none does.
bool CodePage::isDBCSCharacter(uint8_t byte) const {
    switch (d_dbcsCharacterSet) {
    case DBCS_Japanese:
        if (d_selectedJISMode == jis_JIS) return true;
        if (d_selectedJISMode == jis_ShiftJIS) return !isOutOfRangeShiftJis(byte);
        return false;
    case DBCS_Korean:
        return byte > 0xA0;
    default:
        return byte >= 0x80;
    }
}

bool CodePage::isDBCSCharacter(uint8_t first, uint8_t second) const {
    if (!d_dbcsCharacterSetEncodingEnabled) return false;
    // Korean also tests the second byte: 0xB0 0xA1 is a pair, 0xB0 0x41 is not.
    if (d_dbcsCharacterSet == DBCS_Korean) return first > 0xA0 && second > 0x9F;
    return isDBCSCharacter(first);
}

void CodePage::setJISMode(bool enabled) {
    d_jisMode = enabled;
    updateSelectedJISMode();
}

void CodePage::setShiftJISMode(bool enabled) {
    d_shiftJISMode = enabled;
    updateSelectedJISMode();
}

// JIS wins when both flags are on. Keeping the two flags apart lets Shift-JIS return when JIS is
// switched off, provided its flag is still set.
void CodePage::updateSelectedJISMode() {
    d_selectedJISMode = d_jisMode ? jis_JIS : (d_shiftJISMode ? jis_ShiftJIS : jis_None);
}

// Makes the selected font and code page current. It has to follow setFontSelect, setCodePageNumber
// or a change to a blank page; until then getCharacter keeps using the earlier tables.
void CodePage::setCodePageData() {
    if (d_fontType == fontA) {
        d_codePageCharData_Sbcs = d_codePageCharData_fontA_Sbcs;
        d_codePageCharData_Dbcs = d_codePageCharData_fontA_Dbcs;
        // A copy, not a pointer, so later edits by setBlankCodePageCharacter stay out of the
        // working page until this runs again.
        std::memcpy(d_BlankCodePageData, d_fontABlankCodePageData, sizeof(d_BlankCodePageData));
    } else if (d_fontType == fontB) {
        d_codePageCharData_Sbcs = d_codePageCharData_fontB_Sbcs;
        d_codePageCharData_Dbcs = d_codePageCharData_fontB_Dbcs;
        std::memcpy(d_BlankCodePageData, d_fontBBlankCodePageData, sizeof(d_BlankCodePageData));
    }
}

// An unknown number is stored and reported by getCodePageNumber, while glyph and Unicode tables
// stay those of the previous page. The Unicode mapping changes at once, the built-in glyphs with
// the next setCodePageData.
void CodePage::setCodePageNumber(uint32_t number) {
    d_codePageNumber = number;
    const CodePageEntry* entry = findCodePage(number);
    if (entry) {
        d_codePageCharData_fontA_Sbcs = entry->fontA;
        d_codePageCharData_fontB_Sbcs = entry->fontB;
        d_codePageToUnicodeMappingTable = entry->unicode;
    }
    // The double-byte companion table does not depend on the code page number.
    d_codePageCharData_fontA_Dbcs = fontAData_CodePage_43;
    d_codePageCharData_fontB_Dbcs = fontBData_CodePage_43;
}

uint32_t CodePage::getCodePageNumber() const { return d_codePageNumber; }

// A number above 15 is kept for the getter but maps to the USA values, and getCharacter applies no
// replacement glyphs for it.
void CodePage::setInternationalCharacterSet(uint32_t characterSet) {
    d_internationalCharacterSet = characterSet;
    d_icsToUnicodeMappingTable = characterSet < sd_numInternationalSets
                                     ? sd_internationalSetTables[characterSet]
                                     : UCSToUnicode_USA;
}

uint32_t CodePage::getInternationalCharacterSet() const { return d_internationalCharacterSet; }

// Changes the selection alone. The glyph tables and blank page follow with setCodePageData, the
// downloaded characters with copyDownloadCharacterFromOriginalToTemporary.
void CodePage::setFontSelect(FontABTypeSet font) { d_fontType = font; }

ICodePage::FontABTypeSet CodePage::getFontSelect() const { return d_fontType; }

void CodePage::setUseSlashedZero(bool enabled) { d_useSlashedZero = enabled; }

bool CodePage::getUseSlashedZero() const { return d_useSlashedZero; }

// Gives the position of a code among the replaced ones, or -1: 0x23 gives 0, 0x5C gives 6, 0x41
// gives -1.
int32_t CodePage::getICSIndex(uint8_t code) {
    for (uint32_t k = 0; k < sizeIntCharSet; ++k) {
        if (sd_replacedCodes[k] == code) return static_cast<int32_t>(k);
    }
    return -1;
}

bool CodePage::isOutOfRangeShiftJis(uint8_t byte) { return DBCSFont::isOutOfRangeShiftJis(byte); }

// Picks the record by precedence: downloaded character, slashed zero, Japanese or Korean companion
// table, international replacement, blank page, then the plain table. The order decides which one
// wins when several apply, so a downloaded 0x30 is printed even with the slashed zero on.
const uint8_t* CodePage::getCharacter(uint16_t code) const {
    // Codes beyond one byte have no glyph of their own; they print as space.
    if (code <= 0x1F || code > 0xFF) return d_codePageCharData_Sbcs[0];
    // Download slots cover 0x20 to 0x7F, so the bound must be tested before the index is used.
    if (code <= 0x7F && d_useDownloadCharacters && d_downloadCharacterIsDownloaded[code - 0x20]) {
        return d_downloadCharacterData[code - 0x20];
    }
    if (code == 0x30 && d_useSlashedZero) return d_codePageCharData_Sbcs[offsetSlashedZero];
    // Returns before the international replacement below, so with Japanese or Korean encoding on,
    // 0x5C prints as yen or won whatever international set is chosen.
    if (d_dbcsCharacterSetEncodingEnabled && d_dbcsCharacterSet == DBCS_Japanese) {
        return d_codePageCharData_Dbcs[code == 0x5C ? sd_yenEntry : code - 0x20u];
    }
    if (d_dbcsCharacterSetEncodingEnabled && d_dbcsCharacterSet == DBCS_Korean) {
        return d_codePageCharData_Dbcs[code == 0x5C ? sd_wonEntry : code - 0x20u];
    }
    // Set numbers above 15 name no replacement glyphs: their entries would lie
    // beyond the table.
    if (d_internationalCharacterSet != 0 && d_internationalCharacterSet < sd_numInternationalSets) {
        const int32_t k = getICSIndex(static_cast<uint8_t>(code));
        if (k >= 0) {
            // Replacement glyphs lie set by set, 14 to a set: set 2 and code 0x5B (k = 5) give
            // offsetIntCharSets + 14 * 2 + 5, entry 33 of that area.
            return d_codePageCharData_Sbcs[offsetIntCharSets +
                                           sizeIntCharSet * d_internationalCharacterSet + k];
        }
    }
    if (!d_dbcsCharacterSetEncodingEnabled) {
        // Page 255 takes its upper half from the user-defined page; codes below 0x80 still come
        // from the table of the entry.
        if (d_codePageNumber == 255 && code >= 0x80) return d_BlankCodePageData[code - 0x80];
        return d_codePageCharData_Sbcs[code - 0x20];
    }
    // Reached with double-byte encoding on for the Chinese and Taiwanese sets.
    return d_codePageCharData_Dbcs[code - 0x20];
}

uint32_t CodePage::getCharacterFlags(uint16_t code) const {
    return getCharacter(code)[flagsIndex];
}

// Null outputs are skipped, so callers may ask for just the values they need.
void CodePage::readDimensions(const uint8_t* record, uint32_t* width, uint32_t* height,
                              uint32_t* depth, uint32_t* flags) {
    if (width) *width = record[widthIndex];
    if (height) *height = record[heightIndex];
    if (depth) *depth = record[depthIndex];
    if (flags) *flags = record[flagsIndex];
}

void CodePage::getCharacterDimensions(uint16_t code, uint32_t* width, uint32_t* height,
                                      uint32_t* depth, uint32_t* flags) const {
    readDimensions(getCharacter(code), width, height, depth, flags);
}

// Like the other size getters, this reads the built-in or downloaded record and ignores the
// scalable cell size, even while a scalable font is in use.
uint32_t CodePage::getCharacterWidth(uint16_t code) const {
    return getCharacter(code)[widthIndex];
}

uint32_t CodePage::getCharacterHeight(uint16_t code) const {
    return getCharacter(code)[heightIndex];
}

uint32_t CodePage::getCharacterDepth(uint16_t code) const {
    return getCharacter(code)[depthIndex];
}

ICodePage::FontType CodePage::getFontType() const {
    return d_useExternalFont ? scalableFontType : internalFontType;
}

// Points into the record itself, past the header. For downloaded or blank page characters that is
// this object's own storage, whose content changes with the next download or font switch.
const uint8_t* CodePage::getCharacterBitmapData(uint16_t code, uint32_t* width, uint32_t* height,
                                                uint32_t* depth, uint32_t* flags) const {
    const uint8_t* record = getCharacter(code);
    readDimensions(record, width, height, depth, flags);
    return record + dataIndex;
}

// Gathers the selected set, the JIS mode, a downloaded glyph and the scalable source into a
// context and leaves the lookup to DBCSFont. The results go through locals because callers may
// pass null for outputs they do not want.
const uint8_t* CodePage::getDBCSCharacterBitmapData(uint8_t first, uint8_t second,
                                                    uint32_t* width, uint32_t* height,
                                                    uint32_t* depth, uint32_t* flags, bool* valid,
                                                    uint32_t widthMag, uint32_t heightMag,
                                                    uint32_t* widthMagOut,
                                                    uint32_t* heightMagOut) const {
    const int32_t slot = getInternalDBCSDownloadLocation(first, second);
    DBCSFont::Context context;
    context.characterSet = d_dbcsCharacterSet;
    context.japaneseMode = d_selectedJISMode;
    // Kept apart from downloadGlyph so that a pair with a slot but nothing downloaded differs from
    // a pair without a slot.
    context.hasDownloadSlot = slot >= 0;
    context.downloadGlyph =
        slot >= 0 && d_downloadDBCSCharacterIsDownloaded[slot] ? d_downloadDBCSCharacterData[slot] : 0;
    // Null while no scalable font is in use, which leaves DBCSFont without a scalable source.
    context.scalable = d_useExternalFont ? this : 0;
    uint32_t w, h, d, f, wm, hm;
    bool v;
    const uint8_t* glyph = DBCSFont::getDBCSCharacterBitmapData(context, first, second, &w, &h, &d,
                                                               &f, &v, widthMag, heightMag, &wm, &hm);
    if (width) *width = w;
    if (height) *height = h;
    if (depth) *depth = d;
    if (flags) *flags = f;
    if (valid) *valid = v;
    if (widthMagOut) *widthMagOut = wm;
    if (heightMagOut) *heightMagOut = hm;
    return glyph;
}

// Hands out the buffers in turn. A glyph pointer stays valid until sd_glyphCacheSize further
// buffers have been taken, so a caller that needs it longer must copy the bytes.
std::vector<uint8_t>& CodePage::nextGlyphBuffer() const {
    std::vector<uint8_t>& buffer = d_glyphCache[d_currentGlyphCacheIdx];
    d_currentGlyphCacheIdx = (d_currentGlyphCacheIdx + 1) % sd_glyphCacheSize;
    return buffer;
}

// Renders a single-byte code in a cell of the configured size times the magnification: 12 by 24 at
// 2 and 1 gives 24 by 24. The returned width can differ, since the renderer writes w back.
const uint8_t* CodePage::getScalableCharacterBitmapData(uint8_t code, uint32_t widthMag,
                                                        uint32_t heightMag, uint32_t* width,
                                                        uint32_t* height, uint32_t* flags) const {
    uint32_t w = d_externalCharWidth * widthMag;
    const uint32_t h = d_externalCharHeight * heightMag;
    std::vector<uint8_t>& buffer = nextGlyphBuffer();
    if (code <= 0x20 || !d_useExternalFont) {
        // Space and control codes, and every code while no scalable font is
        // open: a blank cell.
        buffer.assign(static_cast<size_t>((w + 7) / 8) * h, 0);
    } else {
        // Replaced codes take their Unicode value from the international set, set 0 included,
        // before the code page is consulted. The subtraction is in range because codes up to 0x20
        // were handled above.
        const int32_t k = getICSIndex(code);
        const uint32_t unicode =
            k >= 0 ? d_icsToUnicodeMappingTable[k] : d_codePageToUnicodeMappingTable[code - 0x20];
        buffer = d_scalableFont.glyph(unicode, w, h, d_externalCharProportional != 0, &w);
    }
    if (width) *width = w;
    if (height) *height = h;
    // The flags still come from the built-in record, as the rendered glyph carries none.
    if (flags) *flags = getCharacterFlags(code);
    return buffer.data();
}

// Returns 0 when there is no value: low byte outside 0x21 to 0x7E, or a row not listed. Code
// 0x3021 finds row 0x30 and reads its cell 0.
uint32_t CodePage::convertJIStoUnicode(uint16_t jis) {
    const uint8_t row = static_cast<uint8_t>(jis >> 8);
    const uint8_t cell = static_cast<uint8_t>(jis & 0xFF);
    if (cell < 0x21 || cell > 0x7E) return 0;
    for (const JISRow& r : sd_jisRows) {
        if (r.row == row) return r.values[cell - 0x21];
    }
    return 0;
}

// Renders into the cell the caller describes. width, height and depth must not be null, since they
// are read as input; on a null return they are unchanged.
const uint8_t* CodePage::getDBCSScalableUnicodeCharacter(uint16_t unicode, uint32_t* width,
                                                         uint32_t* height, uint32_t* depth,
                                                         uint32_t* flags) const {
    (void)flags;  // double-byte glyphs keep the flags the caller has
    // Tested before a buffer is taken, so a character the font lacks does not use up a place in
    // the ring.
    if (!d_useExternalFont || !d_scalableFont.hasCharacter(unicode)) return 0;
    const uint32_t w = *width;
    // Height and depth are merged into one cell, and afterwards the depth is reported as 0: 20 and
    // 4 become 24 and 0.
    const uint32_t h = *height + *depth;
    uint32_t cellWidth = 0;
    std::vector<uint8_t>& buffer = nextGlyphBuffer();
    // Rendered as fixed width, so the caller's width stays as it is and cellWidth is not passed
    // on.
    buffer = d_scalableFont.glyph(unicode, w, h, false, &cellWidth);
    *height = h;
    *depth = 0;
    return buffer.data();
}

// Converts the JIS code and renders it. Null means no Unicode value or no such character in the
// scalable font, and the outputs are then left alone.
const uint8_t* CodePage::getJISScalableGlyph(uint16_t jis, uint32_t widthMag, uint32_t heightMag,
                                             uint32_t* width, uint32_t* height,
                                             uint32_t* depth) const {
    const uint32_t unicode = convertJIStoUnicode(jis);
    if (unicode == 0) return 0;
    // The width is a fixed 24 dots times the magnification, whereas the height follows the
    // configured cell: magnifications 2 and 1 with height 24 give 48 by 24.
    uint32_t w = 24 * widthMag;
    uint32_t h = d_externalCharHeight * heightMag;
    uint32_t d = 0;
    uint32_t flags = 0;
    const uint8_t* glyph =
        getDBCSScalableUnicodeCharacter(static_cast<uint16_t>(unicode), &w, &h, &d, &flags);
    if (!glyph) return 0;
    *width = w;
    *height = h;
    *depth = d;
    return glyph;
}

// Changes the stored page of the given font, which need not be the selected one. The new glyph
// prints once setCodePageData has copied the page; codes outside 0x80 to 0xFF and null data are
// ignored.
void CodePage::setBlankCodePageCharacter(uint16_t code, FontABTypeSet font, const uint8_t* data) {
    if (code < 0x80 || code > 0xFF || !data) return;
    if (font == fontA) {
        // Starts after the header, so the cell size written by clearDownloadCharacters or read
        // from the settings is kept.
        std::memcpy(d_fontABlankCodePageData[code - 0x80] + dataIndex, data, sd_bitmapSize);
    } else if (font == fontB) {
        std::memcpy(d_fontBBlankCodePageData[code - 0x80] + dataIndex, data, sd_bitmapSize);
    }
}

// Writes both fonts' pages to the system settings as raw records. Without a configuration it does
// nothing.
void CodePage::saveBlankCodePage() {
    if (!d_systemConfig) return;
    const char* const keys[2] = {sd_blankCodePageKeyA, sd_blankCodePageKeyB};
    const GlyphRecord* const pages[2] = {d_fontABlankCodePageData, d_fontBBlankCodePageData};
    for (int i = 0; i < 2; ++i) {
        AutoRefCounted<ISetting> setting =
            SettingAccess::obtainSetting(d_systemConfig, keys[i], ISetting::binaryType);
        size_t length = sizeBlankCodePage;
        setting->resizeBinaryBuffer(&length);
        unsigned char* buffer = 0;
        setting->getBinaryBuffer(&buffer, &length);
        // Copies only when the buffer has the full size, so a resize that did not succeed cannot
        // lead to a write past its end.
        if (buffer && length == sizeBlankCodePage) {
            std::memcpy(buffer, &pages[i][0][0], sizeBlankCodePage);
        }
    }
}

// Stores the glyph twice: in the selected font's own set, from which it can be restored after a
// font switch, and in the working set that getCharacter reads. It prints once
// setUseDownloadCharacters is on.
void CodePage::setDownloadCharacter(uint16_t code, const uint8_t* data) {
    if (code < 0x20 || code > 0x7F || !data) return;
    const uint32_t i = code - 0x20;
    const uint8_t* header = 0;
    if (d_fontType == fontA) {
        header = sd_fontAHeader;
        std::memcpy(d_fontAdownloadCharacterData[i], header, dataIndex);
        std::memcpy(d_fontAdownloadCharacterData[i] + dataIndex, data, sd_bitmapSize);
        d_fontAdownloadCharacterIsDownloaded[i] = true;
    } else if (d_fontType == fontB) {
        header = sd_fontBHeader;
        std::memcpy(d_fontBdownloadCharacterData[i], header, dataIndex);
        std::memcpy(d_fontBdownloadCharacterData[i] + dataIndex, data, sd_bitmapSize);
        d_fontBdownloadCharacterIsDownloaded[i] = true;
    }
    if (header) {
        std::memcpy(d_downloadCharacterData[i], header, dataIndex);
    } else {
        // With neither font A nor font B selected there is no cell size to use, so the header is
        // zeroed and no per-font copy is made.
        std::memset(d_downloadCharacterData[i], 0, dataIndex);
    }
    std::memcpy(d_downloadCharacterData[i] + dataIndex, data, sd_bitmapSize);
    d_downloadCharacterIsDownloaded[i] = true;
}

// Replaces the working set, flags included, by the selected font's own. Needed after
// setFontSelect; otherwise the previous font's downloads would go on printing.
void CodePage::copyDownloadCharacterFromOriginalToTemporary() {
    if (d_fontType == fontA) {
        std::memcpy(d_downloadCharacterData, d_fontAdownloadCharacterData,
                    sizeof(d_downloadCharacterData));
        std::memcpy(d_downloadCharacterIsDownloaded, d_fontAdownloadCharacterIsDownloaded,
                    sizeof(d_downloadCharacterIsDownloaded));
    } else if (d_fontType == fontB) {
        std::memcpy(d_downloadCharacterData, d_fontBdownloadCharacterData,
                    sizeof(d_downloadCharacterData));
        std::memcpy(d_downloadCharacterIsDownloaded, d_fontBdownloadCharacterIsDownloaded,
                    sizeof(d_downloadCharacterIsDownloaded));
    }
}

// Clears the flags in the working set and in the selected font's set, so a later copy does not
// bring the character back. The glyph bytes stay, and the other font's download is untouched.
void CodePage::delDownloadCharacter(uint16_t code) {
    if (code < 0x20 || code > 0x7F) return;
    const uint32_t i = code - 0x20;
    d_downloadCharacterIsDownloaded[i] = false;
    if (d_fontType == fontA) {
        d_fontAdownloadCharacterIsDownloaded[i] = false;
    } else if (d_fontType == fontB) {
        d_fontBdownloadCharacterIsDownloaded[i] = false;
    }
}

// Maps a code pair to one of 94 user-defined slots, or -1 if the pair is not downloadable under
// the current set and mode. The slots are shared by the sets, so a glyph stored under one is found
// under another by the pair with the same slot.
int32_t CodePage::getInternalDBCSDownloadLocation(uint8_t first, uint8_t second) const {
    if (d_dbcsCharacterSet == DBCS_Japanese) {
        if (d_selectedJISMode == jis_JIS) {
            // JIS row 0x77 and Shift-JIS lead byte 0xEC address the same characters: 77 21 and EC
            // 40 both give slot 0.
            if (first == 0x77 && second >= 0x21 && second <= 0x7E) return second - 0x21;
        } else if (d_selectedJISMode == jis_ShiftJIS && first == 0xEC) {
            if (second >= 0x40 && second <= 0x7E) return second - 0x40;
            // Subtracts one more than the line above because 0x7F is not a valid second byte: 0x7E
            // gives 62, 0x80 gives 63 and 0x9E gives 93.
            if (second >= 0x80 && second <= 0x9E) return second - 0x41;
        }
        return -1;
    }
    if (d_dbcsCharacterSet == DBCS_Chinese || d_dbcsCharacterSet == DBCS_Korean ||
        d_dbcsCharacterSet == DBCS_Taiwanese) {
        if (first == 0xFE && second >= 0xA1 && second <= 0xFE) return second - 0xA1;
    }
    return -1;
}

// The slot depends on the set and JIS mode in force now, so these must be chosen before the
// download. Pairs without a slot are dropped.
void CodePage::setDBCSDownloadCharacter(uint8_t first, uint8_t second, const uint8_t* data) {
    const int32_t slot = getInternalDBCSDownloadLocation(first, second);
    if (slot < 0 || !data) return;
    // Copies the record as it comes, with no header added, so data must hold dbcsCharacterDataSize
    // bytes.
    std::memcpy(d_downloadDBCSCharacterData[slot], data, dbcsCharacterDataSize);
    d_downloadDBCSCharacterIsDownloaded[slot] = true;
}

void CodePage::delDBCSDownloadCharacter(uint8_t first, uint8_t second) {
    const int32_t slot = getInternalDBCSDownloadLocation(first, second);
    if (slot >= 0) d_downloadDBCSCharacterIsDownloaded[slot] = false;
}

void CodePage::setUseDownloadCharacters(bool enabled) { d_useDownloadCharacters = enabled; }

bool CodePage::getUseDownloadCharacters() const { return d_useDownloadCharacters; }

// Empties the downloads of both fonts and resets the stored blank pages. The working blank page is
// not touched; it follows with setCodePageData.
void CodePage::clearDownloadCharacters() {
    std::memset(d_fontABlankCodePageData, 0, sizeof(d_fontABlankCodePageData));
    std::memset(d_fontBBlankCodePageData, 0, sizeof(d_fontBBlankCodePageData));
    for (uint32_t i = 0; i < sd_numBlankCodePageCharacters; ++i) {
        // Even an empty character needs its header, because the size getters read the cell from
        // the record; without it a blank page code would have width 0.
        std::memcpy(d_fontABlankCodePageData[i], sd_fontAHeader, dataIndex);
        std::memcpy(d_fontBBlankCodePageData[i], sd_fontBHeader, dataIndex);
    }
    std::memset(d_downloadCharacterData, 0, sizeof(d_downloadCharacterData));
    std::memset(d_fontAdownloadCharacterData, 0, sizeof(d_fontAdownloadCharacterData));
    std::memset(d_fontBdownloadCharacterData, 0, sizeof(d_fontBdownloadCharacterData));
    std::memset(d_downloadCharacterIsDownloaded, 0, sizeof(d_downloadCharacterIsDownloaded));
    std::memset(d_fontAdownloadCharacterIsDownloaded, 0,
                sizeof(d_fontAdownloadCharacterIsDownloaded));
    std::memset(d_fontBdownloadCharacterIsDownloaded, 0,
                sizeof(d_fontBdownloadCharacterIsDownloaded));
    // Clearing the flags is enough, as getDBCSCharacterBitmapData passes on a stored glyph only
    // when its flag is set.
    std::memset(d_downloadDBCSCharacterIsDownloaded, 0, sizeof(d_downloadDBCSCharacterIsDownloaded));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
