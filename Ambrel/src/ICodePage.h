// The character tables and glyph source of the line-mode printer: selected
// code page, font A or B, international character set, slashed zero,
// double-byte encoding and set, Japanese JIS and Shift-JIS modes, download
// and blank-code-page glyphs. A glyph record is 52 bytes: width, height above
// the baseline, depth below it, flags (CharacterRenderFlags), then 24 rows of
// 2 bytes. Glyph pointers stay valid until the next change of the state they
// came from. No operation reports an error except saveBlankCodePage, which
// passes configuration-store failures on.
#ifndef AMBREL_ICODEPAGE_H
#define AMBREL_ICODEPAGE_H

#include <cstdint>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>

namespace com {
namespace veskora {
namespace ambrel {

class ICodePage : public IRefCounted {
public:
    enum FontABTypeSet : int32_t {
        not_set = -1,
        fontA = 0,  // 12 x 24 dots
        fontB = 1   // 9 x 24 dots
    };

    enum DBCSCharacterSet : uint32_t {
        DBCS_Chinese = 0,
        DBCS_Japanese = 1,
        DBCS_Korean = 2,
        DBCS_Taiwanese = 3
    };

    enum FontType : uint32_t {
        internalFontType = 0,
        scalableFontType = 1
    };

    // Bits of a glyph's flags byte.
    enum CharacterRenderFlags {
        blockGraphicCharacter = 1,
        doNotEmphasize = 2,
        doNotUnderline = 4,
        doNotUpperline = 8,
        doNotInvert = 16,
        halfWidthDBCSChar = 32
    };

    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    // The printer initialise, then every download character and both blank
    // code page stores cleared.
    virtual void initialize() = 0;
    // Reloads the printer default settings; download characters go out of use.
    virtual void executeVeskLineModeInitialize() = 0;

    virtual void setDBCSCharacterSetEncoding(bool enabled) = 0;
    virtual bool getDBCSCharacterSetEncoding() const = 0;
    virtual void setDBCSCharacterSet(DBCSCharacterSet characterSet) = 0;
    // Lead-byte test of the selected set; ignores the encoding switch.
    virtual bool isDBCSCharacter(uint8_t byte) const = 0;
    // Pair test; false while the encoding is off.
    virtual bool isDBCSCharacter(uint8_t first, uint8_t second) const = 0;
    virtual void setJISMode(bool enabled) = 0;
    virtual void setShiftJISMode(bool enabled) = 0;

    // Makes the selected font's tables and blank code page active.
    virtual void setCodePageData() = 0;
    // Stores the number; known numbers select their glyph tables, which
    // become active at the next setCodePageData.
    virtual void setCodePageNumber(uint32_t number) = 0;
    virtual uint32_t getCodePageNumber() const = 0;
    virtual void setInternationalCharacterSet(uint32_t characterSet) = 0;
    virtual uint32_t getInternationalCharacterSet() const = 0;
    // Takes effect at the next setCodePageData.
    virtual void setFontSelect(FontABTypeSet font) = 0;
    virtual FontABTypeSet getFontSelect() const = 0;
    virtual void setUseSlashedZero(bool enabled) = 0;
    virtual bool getUseSlashedZero() const = 0;

    // The header values of the glyph that a single-byte code prints with.
    virtual void getCharacterDimensions(uint16_t code, uint32_t* width, uint32_t* height,
                                        uint32_t* depth, uint32_t* flags) const = 0;
    virtual uint32_t getCharacterWidth(uint16_t code) const = 0;
    virtual uint32_t getCharacterHeight(uint16_t code) const = 0;
    virtual uint32_t getCharacterDepth(uint16_t code) const = 0;
    virtual FontType getFontType() const = 0;
    // The header values and the 48 bitmap bytes of that glyph.
    virtual const uint8_t* getCharacterBitmapData(uint16_t code, uint32_t* width, uint32_t* height,
                                                  uint32_t* depth, uint32_t* flags) const = 0;
    // The glyph of a double-byte pair (24 rows of 3 bytes, or of 2 bytes for
    // a half-width glyph); valid false means the pair prints nothing.
    virtual const uint8_t* getDBCSCharacterBitmapData(uint8_t first, uint8_t second,
                                                      uint32_t* width, uint32_t* height,
                                                      uint32_t* depth, uint32_t* flags,
                                                      bool* valid, uint32_t widthMag,
                                                      uint32_t heightMag, uint32_t* widthMagOut,
                                                      uint32_t* heightMagOut) const = 0;
    // A scalable single-byte glyph, already magnified: *height rows of
    // ceil(*width / 8) bytes.
    virtual const uint8_t* getScalableCharacterBitmapData(uint8_t code, uint32_t widthMag,
                                                          uint32_t heightMag, uint32_t* width,
                                                          uint32_t* height,
                                                          uint32_t* flags) const = 0;

    // Code 0x80-0xFF: the 48 bitmap bytes of that font's blank code page record.
    virtual void setBlankCodePageCharacter(uint16_t code, FontABTypeSet font,
                                           const uint8_t* data) = 0;
    // Writes both fonts' blank code pages into the system set.
    virtual void saveBlankCodePage() = 0;
    // Code 0x20-0x7F, 48 bitmap bytes: defined for the selected font and active.
    virtual void setDownloadCharacter(uint16_t code, const uint8_t* data) = 0;
    // The selected font's download characters become the active ones.
    virtual void copyDownloadCharacterFromOriginalToTemporary() = 0;
    virtual void delDownloadCharacter(uint16_t code) = 0;
    // 72 bytes into the pair's double-byte download slot, when it has one.
    virtual void setDBCSDownloadCharacter(uint8_t first, uint8_t second, const uint8_t* data) = 0;
    virtual void delDBCSDownloadCharacter(uint8_t first, uint8_t second) = 0;
    virtual void setUseDownloadCharacters(bool enabled) = 0;
    virtual bool getUseDownloadCharacters() const = 0;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
