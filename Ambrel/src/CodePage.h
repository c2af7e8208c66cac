// The code page service: the printer's character state and the glyph lookup
// over the built-in font tables, download characters and blank code pages.
//
// Lookup precedence for a single-byte code: control codes print as space,
// then active download characters, the slashed zero, the double-byte
// companion table (with yen or won at 0x5C), the international replacements,
// the blank code page (code page 255), and the selected code page table.
// Download characters and double-byte downloads live until initialize; blank
// code pages are saved in the system set and reloaded at every printer
// initialise.
//
// With "Ambrel/ScalableFontRendering/" enabled and its font file open,
// single-byte glyphs (and Japanese double-byte ones the font has) come from
// the font through the Unicode value of the code; their flags still follow
// the bitmap lookup. A scalable glyph stays valid until 100 further scalable
// glyphs are made; a caller that holds one longer keeps its own copy.
#ifndef AMBREL_CODEPAGE_H
#define AMBREL_CODEPAGE_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <string>
#include <vector>

#include "ICodePage.h"
#include "ScalableFont.h"
#include "fonts/DBCSFont.h"
#include "fonts/FontTables.h"

namespace com {
namespace veskora {
namespace ambrel {

class CodePage : public CountedObject<ICodePage>, private DBCSFont::ScalableSource {
public:
    enum jisMode : uint32_t {
        jis_None = 0,
        jis_JIS = 1,
        jis_ShiftJIS = 2
    };

    // Bytes of one font's saved blank code page: 128 complete glyph records.
    static constexpr uint32_t sizeBlankCodePage = 128 * characterDataSize;

    CodePage();

    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void initialize() override;
    void executeVeskLineModeInitialize() override;

    void setDBCSCharacterSetEncoding(bool enabled) override;
    bool getDBCSCharacterSetEncoding() const override;
    void setDBCSCharacterSet(DBCSCharacterSet characterSet) override;
    bool isDBCSCharacter(uint8_t byte) const override;
    bool isDBCSCharacter(uint8_t first, uint8_t second) const override;
    void setJISMode(bool enabled) override;
    void setShiftJISMode(bool enabled) override;

    void setCodePageData() override;
    void setCodePageNumber(uint32_t number) override;
    uint32_t getCodePageNumber() const override;
    void setInternationalCharacterSet(uint32_t characterSet) override;
    uint32_t getInternationalCharacterSet() const override;
    void setFontSelect(FontABTypeSet font) override;
    FontABTypeSet getFontSelect() const override;
    void setUseSlashedZero(bool enabled) override;
    bool getUseSlashedZero() const override;

    void getCharacterDimensions(uint16_t code, uint32_t* width, uint32_t* height, uint32_t* depth,
                                uint32_t* flags) const override;
    uint32_t getCharacterWidth(uint16_t code) const override;
    uint32_t getCharacterHeight(uint16_t code) const override;
    uint32_t getCharacterDepth(uint16_t code) const override;
    FontType getFontType() const override;
    const uint8_t* getCharacterBitmapData(uint16_t code, uint32_t* width, uint32_t* height,
                                          uint32_t* depth, uint32_t* flags) const override;
    const uint8_t* getDBCSCharacterBitmapData(uint8_t first, uint8_t second, uint32_t* width,
                                              uint32_t* height, uint32_t* depth, uint32_t* flags,
                                              bool* valid, uint32_t widthMag, uint32_t heightMag,
                                              uint32_t* widthMagOut,
                                              uint32_t* heightMagOut) const override;
    const uint8_t* getScalableCharacterBitmapData(uint8_t code, uint32_t widthMag,
                                                  uint32_t heightMag, uint32_t* width,
                                                  uint32_t* height, uint32_t* flags) const override;

    void setBlankCodePageCharacter(uint16_t code, FontABTypeSet font,
                                   const uint8_t* data) override;
    void saveBlankCodePage() override;
    void setDownloadCharacter(uint16_t code, const uint8_t* data) override;
    void copyDownloadCharacterFromOriginalToTemporary() override;
    void delDownloadCharacter(uint16_t code) override;
    void setDBCSDownloadCharacter(uint8_t first, uint8_t second, const uint8_t* data) override;
    void delDBCSDownloadCharacter(uint8_t first, uint8_t second) override;
    void setUseDownloadCharacters(bool enabled) override;
    bool getUseDownloadCharacters() const override;

    virtual ~CodePage();

    // The glyph record a single-byte code prints with.
    const uint8_t* getCharacter(uint16_t code) const;
    // The width, height, depth and flags of a glyph record, each where asked.
    static void readDimensions(const uint8_t* record, uint32_t* width, uint32_t* height,
                               uint32_t* depth, uint32_t* flags);
    uint32_t getCharacterFlags(uint16_t code) const;
    // The replacement index 0-13 of an internationally replaced code, else -1.
    static int32_t getICSIndex(uint8_t code);
    static bool isOutOfRangeShiftJis(uint8_t byte);
    // Blank code pages of both fonts blank, all download characters undefined.
    void clearDownloadCharacters();
    // The double-byte download slot 0-93 of a pair, or -1.
    int32_t getInternalDBCSDownloadLocation(uint8_t first, uint8_t second) const;

    // The Unicode value of a JIS code (row in the high byte), 0 when none.
    static uint32_t convertJIStoUnicode(uint16_t jis);
    // A double-byte scalable glyph *width wide and *height + *depth high
    // (depth becomes 0); null when the font lacks the character.
    const uint8_t* getDBCSScalableUnicodeCharacter(uint16_t unicode, uint32_t* width,
                                                   uint32_t* height, uint32_t* depth,
                                                   uint32_t* flags) const;

private:
    typedef const uint8_t* const* GlyphTable;
    typedef uint8_t GlyphRecord[characterDataSize];

    CodePage(const CodePage&);
    CodePage& operator=(const CodePage&);

    void updateSelectedJISMode();
    void readDefaults();
    void readScalableFontSettings();
    // The ring buffer for the next scalable glyph; the ring moves on.
    std::vector<uint8_t>& nextGlyphBuffer() const;

    // DBCSFont::ScalableSource
    const uint8_t* getJISScalableGlyph(uint16_t jis, uint32_t widthMag, uint32_t heightMag,
                                       uint32_t* width, uint32_t* height,
                                       uint32_t* depth) const override;

    static constexpr uint32_t sd_numDownloadCharacters = 96;
    static constexpr uint32_t sd_numBlankCodePageCharacters = 128;
    static constexpr uint32_t sd_numDBCSDownloadCharacters = 94;
    static constexpr uint32_t sd_glyphCacheSize = 100;

    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    bool d_dbcsCharacterSetEncodingEnabled;
    DBCSCharacterSet d_dbcsCharacterSet;
    bool d_jisMode;
    bool d_shiftJISMode;
    jisMode d_selectedJISMode;
    uint32_t d_codePageNumber;
    GlyphTable d_codePageCharData_Sbcs;
    GlyphTable d_codePageCharData_Dbcs;
    GlyphTable d_codePageCharData_fontA_Sbcs;
    GlyphTable d_codePageCharData_fontA_Dbcs;
    GlyphTable d_codePageCharData_fontB_Sbcs;
    GlyphTable d_codePageCharData_fontB_Dbcs;
    const uint32_t* d_codePageToUnicodeMappingTable;
    const uint32_t* d_icsToUnicodeMappingTable;
    uint32_t d_internationalCharacterSet;
    bool d_useSlashedZero;
    bool d_useDownloadCharacters;
    GlyphRecord d_BlankCodePageData[sd_numBlankCodePageCharacters];
    GlyphRecord d_fontABlankCodePageData[sd_numBlankCodePageCharacters];
    GlyphRecord d_fontBBlankCodePageData[sd_numBlankCodePageCharacters];
    GlyphRecord d_downloadCharacterData[sd_numDownloadCharacters];
    GlyphRecord d_fontAdownloadCharacterData[sd_numDownloadCharacters];
    GlyphRecord d_fontBdownloadCharacterData[sd_numDownloadCharacters];
    bool d_downloadCharacterIsDownloaded[sd_numDownloadCharacters];
    bool d_fontAdownloadCharacterIsDownloaded[sd_numDownloadCharacters];
    bool d_fontBdownloadCharacterIsDownloaded[sd_numDownloadCharacters];
    uint8_t d_downloadDBCSCharacterData[sd_numDBCSDownloadCharacters][dbcsCharacterDataSize];
    bool d_downloadDBCSCharacterIsDownloaded[sd_numDBCSDownloadCharacters];
    ScalableFont d_scalableFont;
    bool d_useExternalFont;
    std::string d_fontFileName;
    uint32_t d_externalCharWidth;
    uint32_t d_externalCharHeight;
    uint32_t d_externalCharProportional;
    mutable std::vector<uint8_t> d_glyphCache[sd_glyphCacheSize];
    mutable uint32_t d_currentGlyphCacheIdx;
    FontABTypeSet d_fontType;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
