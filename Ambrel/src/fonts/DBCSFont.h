// The double-byte glyph lookup over the built-in 24 x 24 fonts.
//
// getDBCSCharacterBitmapData resolves a lead/trail pair under one double-byte
// set (GB2312, Big5, KS X 1001 or JIS with its Japanese mode) to a glyph and
// its metrics. The code page service supplies what it owns through Context:
// the pair's download slot and glyph, and the scalable font for Japanese
// pairs. Every pair yields a glyph (at worst the route's blank glyph); only
// the JIS route reports valid false. Nothing is allocated.
#ifndef AMBREL_FONTS_DBCSFONT_H
#define AMBREL_FONTS_DBCSFONT_H

#include <cstdint>

namespace com {
namespace veskora {
namespace ambrel {

class DBCSFont {
public:
    // The values of ICodePage::DBCSCharacterSet and CodePage::jisMode.
    enum CharacterSet : uint32_t { chinese = 0, japanese = 1, korean = 2, taiwanese = 3 };
    enum JapaneseMode : uint32_t { jisNone = 0, jisJIS = 1, jisShiftJIS = 2 };

    // The halfWidthDBCSChar bit of ICodePage::CharacterRenderFlags.
    static constexpr uint32_t halfWidthFlag = 32;

    // Scalable glyphs for Japanese pairs; implemented by the code page while
    // its scalable font is in use.
    class ScalableSource {
    public:
        // The glyph of a JIS code (row in the high byte), or null when the
        // code has no Unicode value or the font lacks it. On success reports
        // the glyph's width, height and depth.
        virtual const uint8_t* getJISScalableGlyph(uint16_t jis, uint32_t widthMag,
                                                   uint32_t heightMag, uint32_t* width,
                                                   uint32_t* height, uint32_t* depth) const = 0;

    protected:
        ~ScalableSource() = default;
    };

    // The code page state a lookup depends on.
    struct Context {
        uint32_t characterSet;          // a CharacterSet value; others act as chinese
        uint32_t japaneseMode;          // a JapaneseMode value
        bool hasDownloadSlot;           // the raw pair has a download slot
        const uint8_t* downloadGlyph;   // that slot's 72 bytes when defined, else null
        const ScalableSource* scalable; // null unless the scalable font is in use
    };

    // The glyph of the pair (first, second). Reports width 24, height 20,
    // depth 4, flags 0, valid true and the magnifications unchanged unless a
    // route says otherwise. No output pointer may be null.
    static const uint8_t* getDBCSCharacterBitmapData(const Context& context, uint8_t first,
                                                     uint8_t second, uint32_t* width,
                                                     uint32_t* height, uint32_t* depth,
                                                     uint32_t* flags, bool* valid,
                                                     uint32_t widthMag, uint32_t heightMag,
                                                     uint32_t* widthMagOut,
                                                     uint32_t* heightMagOut);

    // Shift-JIS to JIS in place: first becomes the row, second the cell.
    static void convertShiftJIStoJIS(uint8_t& first, uint8_t& second);

    // True for bytes that cannot lead a Shift-JIS pair: below 0x80, 0xA0-0xDF,
    // 0xF0-0xF9 and above 0xFC.
    static bool isOutOfRangeShiftJis(uint8_t lead);

    // The blank glyph of a set's route (the first glyph of its main table).
    static const uint8_t* blankGlyph(uint32_t characterSet);

private:
    static const uint8_t* gb2312Glyph(uint8_t first, uint8_t second);
    static const uint8_t* big5Glyph(uint8_t first, uint8_t second);
    static const uint8_t* ksx1001Glyph(uint8_t first, uint8_t second);
    static const uint8_t* jisGlyph(uint8_t row, uint8_t cell, uint32_t* width, uint32_t* flags,
                                   bool* valid);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
