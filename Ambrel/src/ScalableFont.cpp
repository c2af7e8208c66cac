#include "ScalableFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include <veskora/RegularFile.h>

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO: a hinted
// glyph rendered at one bit per dot.
const FT_Int32 sd_loadFlags = FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO;

// Maps the whole of a regular file for reading; null for any other file
// (never waiting on a FIFO or a device) and for an empty one.
void* mapRegularFile(const std::string& fileName, size_t* length) {
    struct stat status;
    const int fd = openRegularFile(fileName, &status);
    if (fd < 0) return 0;
    void* bytes = 0;
    if (status.st_size > 0) {
        *length = static_cast<size_t>(status.st_size);
        bytes = ::mmap(0, *length, PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes == MAP_FAILED) bytes = 0;
    }
    ::close(fd);
    return bytes;
}

}  // namespace

ScalableFont::ScalableFont()
    : d_freeTypeLib(0), d_freeTypeFace(0), d_fileBytes(0), d_fileLength(0), d_renderedBytes(0) {}

ScalableFont::~ScalableFont() { close(); }

bool ScalableFont::open(const std::string& fileName) {
    close();
    d_fileBytes = mapRegularFile(fileName, &d_fileLength);
    if (!d_fileBytes) return false;
    if (FT_Init_FreeType(&d_freeTypeLib) != 0) {
        d_freeTypeLib = 0;
        close();
        return false;
    }
    if (FT_New_Memory_Face(d_freeTypeLib, static_cast<const FT_Byte*>(d_fileBytes),
                           static_cast<FT_Long>(d_fileLength), 0, &d_freeTypeFace) != 0) {
        d_freeTypeFace = 0;
        close();
        return false;
    }
    d_fileName = fileName;
    return true;
}

void ScalableFont::close() {
    // Releasing the library also releases its face, which reads the mapped
    // file until then.
    if (d_freeTypeLib) FT_Done_FreeType(d_freeTypeLib);
    d_freeTypeLib = 0;
    d_freeTypeFace = 0;
    if (d_fileBytes) ::munmap(d_fileBytes, d_fileLength);
    d_fileBytes = 0;
    d_fileLength = 0;
    d_fileName.clear();
    d_rendered.clear();
    d_renderedBytes = 0;
}

bool ScalableFont::isOpen() const { return d_freeTypeFace != 0; }

const std::string& ScalableFont::fileName() const { return d_fileName; }

bool ScalableFont::hasCharacter(uint32_t unicode) const {
    return d_freeTypeFace && FT_Get_Char_Index(d_freeTypeFace, unicode) != 0;
}

const std::vector<uint8_t>& ScalableFont::glyph(uint32_t unicode, uint32_t width,
                                                uint32_t height, bool proportional,
                                                uint32_t* cellWidth) const {
    const GlyphKey key(unicode, width, height, proportional);
    std::map<GlyphKey, Rendered>::iterator found = d_rendered.find(key);
    if (found == d_rendered.end()) {
        Rendered rendered;
        render(unicode, width, height, proportional, &rendered);
        if (d_renderedBytes + rendered.rows.size() > sd_maxCachedBytes) {
            d_rendered.clear();
            d_renderedBytes = 0;
        }
        d_renderedBytes += rendered.rows.size();
        found = d_rendered.insert(std::make_pair(key, std::move(rendered))).first;
    }
    *cellWidth = found->second.width;
    return found->second.rows;
}

void ScalableFont::render(uint32_t unicode, uint32_t width, uint32_t height, bool proportional,
                          Rendered* out) const {
    const FT_Bitmap* bitmap = 0;
    int bitmapTop = 0;
    if (d_freeTypeFace && FT_Set_Pixel_Sizes(d_freeTypeFace, width, height) == 0 &&
        FT_Load_Glyph(d_freeTypeFace, FT_Get_Char_Index(d_freeTypeFace, unicode), sd_loadFlags) ==
            0) {
        const FT_GlyphSlot slot = d_freeTypeFace->glyph;
        if (proportional) {
            const FT_Pos advance = slot->advance.x >> 6;
            width = advance > 0 ? static_cast<uint32_t>(advance) : 0;
        }
        if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO && slot->bitmap.buffer) {
            bitmap = &slot->bitmap;
            bitmapTop = slot->bitmap_top;
        }
    }

    const uint32_t rowBytes = (width + 7) / 8;
    out->width = width;
    out->rows.assign(static_cast<size_t>(rowBytes) * height, 0);
    if (!bitmap) return;

    const long baseline = static_cast<long>(height / 6) * 5;
    const long top = baseline - bitmapTop;
    const long pitch = std::labs(static_cast<long>(bitmap->pitch));
    const size_t copied = std::min(static_cast<size_t>(pitch), static_cast<size_t>(rowBytes));
    for (long r = std::max(0L, top); r < top + static_cast<long>(bitmap->rows) &&
                                      r < static_cast<long>(height);
         ++r) {
        const unsigned char* from = bitmap->buffer + (r - top) * pitch;
        std::copy(from, from + copied, out->rows.begin() + r * rowBytes);
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
