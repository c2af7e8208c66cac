// An outline font file opened with FreeType, rendering one-bit glyphs into
// character cells. A cell of height H has its baseline on row (H / 6) x 5;
// the glyph's bitmap stands bitmap_top rows above it and starts at the left
// edge of the cell (its left bearing is not applied). Rows are
// ceil(width / 8) bytes, most significant bit leftmost; what falls outside
// the cell is cut. A glyph that FreeType cannot size, load or render as one
// bit per dot leaves its cell blank. Rendered glyphs are kept by Unicode
// value and cell size until the font is opened or closed again, or until
// they fill sd_maxCachedBytes, which empties the store.
#ifndef AMBREL_SCALABLEFONT_H
#define AMBREL_SCALABLEFONT_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StreamRec_;

namespace com {
namespace veskora {
namespace ambrel {

class ScalableFont {
public:
    ScalableFont();
    ~ScalableFont();

    // Opens face 0 of the file, closing an open font first; false, with the
    // font closed, when the name is not that of a regular file (a FIFO, a
    // device or a directory is never waited on or read) or FreeType cannot
    // open it. A name holding a zero byte names no file.
    bool open(const std::string& fileName);
    void close();
    bool isOpen() const;
    // The file of the open font; empty while closed.
    const std::string& fileName() const;

    // Whether the font maps unicode to a glyph of its own (not glyph 0).
    bool hasCharacter(uint32_t unicode) const;

    // The glyph of unicode (glyph 0 when the font lacks it) in a cell
    // width x height dots; *cellWidth is width, or the glyph's advance in
    // whole dots when proportional (width when the glyph cannot be loaded).
    // The bytes stay valid until the next call.
    const std::vector<uint8_t>& glyph(uint32_t unicode, uint32_t width, uint32_t height,
                                      bool proportional, uint32_t* cellWidth) const;

private:
    ScalableFont(const ScalableFont&);
    ScalableFont& operator=(const ScalableFont&);

    struct Rendered {
        uint32_t width;
        std::vector<uint8_t> rows;
    };
    typedef std::tuple<uint32_t, uint32_t, uint32_t, bool> GlyphKey;

    static constexpr size_t sd_maxCachedBytes = 4 << 20;

    void render(uint32_t unicode, uint32_t width, uint32_t height, bool proportional,
                Rendered* out) const;

    FT_LibraryRec_* d_freeTypeLib;
    FT_FaceRec_* d_freeTypeFace;
    // The font file, read through its descriptor while the font is open.
    FT_StreamRec_* d_fileStream;
    std::string d_fileName;
    mutable std::map<GlyphKey, Rendered> d_rendered;
    mutable size_t d_renderedBytes;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
