// An outline font file opened with FreeType, rendering one-bit glyphs into
// character cells. A cell of height H has its baseline on row (H / 6) x 5;
// the glyph's bitmap stands bitmap_top rows above it and starts at the left
// edge of the cell (its left bearing is not applied). Rows are
// ceil(width / 8) bytes, most significant bit leftmost; what falls outside
// the cell is cut. A glyph that FreeType cannot size, load or render as one
// bit per dot leaves its cell blank.
#ifndef AMBREL_SCALABLEFONT_H
#define AMBREL_SCALABLEFONT_H

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace com {
namespace veskora {
namespace ambrel {

class ScalableFont {
public:
    ScalableFont();
    ~ScalableFont();

    // Opens face 0 of the file, closing an open font first; false, with the
    // font closed, when FreeType cannot open it.
    bool open(const std::string& fileName);
    void close();
    bool isOpen() const;

    // Whether the font maps unicode to a glyph of its own (not glyph 0).
    bool hasCharacter(uint32_t unicode) const;

    // Renders unicode (glyph 0 when the font lacks it) into a cell width x
    // height dots into out, and answers the cell's width: width, or the
    // glyph's advance in whole dots when proportional (width when the glyph
    // cannot be loaded).
    uint32_t render(uint32_t unicode, uint32_t width, uint32_t height, bool proportional,
                    std::vector<uint8_t>* out) const;

private:
    ScalableFont(const ScalableFont&);
    ScalableFont& operator=(const ScalableFont&);

    FT_LibraryRec_* d_freeTypeLib;
    FT_FaceRec_* d_freeTypeFace;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
