#include "ScalableFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <unistd.h>

#include <veskora/RegularFile.h>

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO: a hinted
// glyph rendered at one bit per dot.
const FT_Int32 sd_loadFlags = FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO;

// FreeType's reader of the font file, by its descriptor: a seek (count 0)
// answers 0 within the file; a read answers the bytes it got, so a file that
// shrinks while the font is open gives FreeType a short read, which it
// reports as an error, never a fault.
unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

}  // namespace

ScalableFont::ScalableFont()
    : d_freeTypeLib(0), d_freeTypeFace(0), d_fileStream(0), d_renderedBytes(0) {}

ScalableFont::~ScalableFont() { close(); }

bool ScalableFont::open(const std::string& fileName) {
    close();
    // Only a regular file is opened (never waiting on a FIFO or a device);
    // an empty one holds no font.
    struct stat status;
    const int fd = openRegularFile(fileName, &status);
    if (fd < 0) return false;
    if (status.st_size <= 0) {
        ::close(fd);
        return false;
    }
    d_fileStream = new FT_StreamRec();
    d_fileStream->descriptor.value = fd;
    d_fileStream->size = static_cast<unsigned long>(status.st_size);
    d_fileStream->read = readFontFile;
    if (FT_Init_FreeType(&d_freeTypeLib) != 0) {
        d_freeTypeLib = 0;
        close();
        return false;
    }
    FT_Open_Args arguments = FT_Open_Args();
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = d_fileStream;
    if (FT_Open_Face(d_freeTypeLib, &arguments, 0, &d_freeTypeFace) != 0) {
        d_freeTypeFace = 0;
        close();
        return false;
    }
    d_fileName = fileName;
    return true;
}

void ScalableFont::close() {
    // Releasing the library also releases its face, which reads the file
    // until then; the stream is ours, so FreeType neither closes nor frees it.
    if (d_freeTypeLib) FT_Done_FreeType(d_freeTypeLib);
    d_freeTypeLib = 0;
    d_freeTypeFace = 0;
    if (d_fileStream) {
        ::close(static_cast<int>(d_fileStream->descriptor.value));
        delete d_fileStream;
        d_fileStream = 0;
    }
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
