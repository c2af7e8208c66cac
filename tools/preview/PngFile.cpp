/*
 * Converts between dots and RGB pixels through one colour table, and lets libpng do the encoding
 * and decoding. Both directions follow the same path: open the file, create the libpng structures,
 * set the setjmp point that libpng's errors return to, then handle one row at a time. PngWriter
 * and PngReader own the file and the structures, so each early return releases them through the
 * destructor. Failures come back as false with a message.
 */
#include "PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace com {
namespace veskora {
namespace preview {

namespace {

// Indexed by Page::Dot. The four colours must stay distinct, because dotOf() searches this table
// to turn a pixel back into its dot.
const Rgb kColours[4] = {
    {255, 255, 255},  // white paper
    {0, 0, 0},        // black
    {220, 0, 0},      // alternate colour
    {110, 0, 0},      // both planes
};

// Closes the file and frees libpng's structures on every path out; a file
// that was not finished is removed, so no partial picture stays behind.
struct PngWriter {
    std::FILE* file;
    png_structp png;
    png_infop info;
    // Borrowed from the caller's string, which must outlive the writer.
    const char* path;  // set while the file is unfinished
    int writeError;    // errno of a failed write, 0 while none failed
    PngWriter() : file(0), png(0), info(0), path(0), writeError(0) {}
    ~PngWriter() {
        if (png) png_destroy_write_struct(&png, info ? &info : 0);
        // Closed before the removal below; writePng() sets file to 0 once it has closed the file
        // itself, so it is not closed twice.
        if (file) std::fclose(file);
        if (path) std::remove(path);
    }
};

struct PngReader {
    std::FILE* file;
    png_structp png;
    png_infop info;
    PngReader() : file(0), png(0), info(0) {}
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : 0, 0);
        if (file) std::fclose(file);
    }
};

// libpng's output functions over the writer's file: a failed write keeps
// its errno for the message and stops the encoder.
void writeData(png_structp png, png_bytep data, size_t length) {
    PngWriter* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, writer->file) != length) {
        // Saved at once, since later library calls may change errno before the message is made.
        writer->writeError = errno;
        // Does not return: it jumps to the setjmp point in writePng(), which then reports
        // writeError.
        png_error(png, "write error");
    }
}

void flushData(png_structp png) {
    PngWriter* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    if (std::fflush(writer->file) != 0) {
        writer->writeError = errno;
        png_error(png, "write error");
    }
}

// Needs an exact match in all three channels; dot is left as it was when none is found.
bool dotOf(const png_byte* pixel, uint8_t& dot) {
    for (uint8_t d = 0; d < 4; ++d) {
        if (pixel[0] == kColours[d].red && pixel[1] == kColours[d].green &&
            pixel[2] == kColours[d].blue) {
            dot = d;
            return true;
        }
    }
    return false;
}

}  // namespace

// The mask keeps the index within the four entries whatever the byte holds.
Rgb colourOf(uint8_t dot) { return kColours[dot & 3]; }

bool writePng(const Page& page, const std::string& path, std::string& message) {
    if (page.width == 0 || page.height == 0) {
        message = "empty page";
        return false;
    }
    PngWriter writer;
    writer.file = std::fopen(path.c_str(), "wb");
    if (!writer.file) {
        message = std::strerror(errno);
        return false;
    }
    // Set only after the open succeeded, so a file that could not be opened is not removed.
    writer.path = path.c_str();
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, 0, 0, 0);
    if (writer.png) writer.info = png_create_info_struct(writer.png);
    // One test covers both allocations, as info stays null when png could not be created.
    if (!writer.info) {
        message = "out of memory";
        return false;
    }
    // Three bytes a pixel, so 576 dots take 1728 bytes. The vector is built before setjmp, so an
    // error jump does not skip its destructor.
    std::vector<png_byte> row(page.width * 3);
    // libpng errors in the calls below land here with a nonzero value. A writeError of 0 means
    // that the encoder itself failed, not the file.
    if (setjmp(png_jmpbuf(writer.png))) {
        message = writer.writeError ? std::strerror(writer.writeError) : "PNG encoding failed";
        return false;
    }
    png_set_write_fn(writer.png, &writer, writeData, flushData);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(page.width),
                 static_cast<png_uint_32>(page.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    for (size_t y = 0; y < page.height; ++y) {
        for (size_t x = 0; x < page.width; ++x) {
            const Rgb colour = colourOf(page.at(x, y));
            row[3 * x] = colour.red;
            row[3 * x + 1] = colour.green;
            row[3 * x + 2] = colour.blue;
        }
        png_write_row(writer.png, row.data());
    }
    png_write_end(writer.png, writer.info);
    // Closing can still write buffered bytes, so its result counts as part of the write. On
    // failure path is still set and the destructor removes the file.
    const int closed = std::fclose(writer.file);
    writer.file = 0;
    if (closed != 0) {
        message = std::strerror(errno);
        return false;
    }
    // The picture is complete: clearing path keeps the destructor from deleting it.
    writer.path = 0;
    return true;
}

}  // namespace preview
}  // namespace veskora
}  // namespace com

namespace com {
namespace veskora {
namespace preview {

// Once the header is accepted, page is resized and filled in place, so a later failure leaves it
// partly filled. Callers should use it only when the result is true.
bool readPng(const std::string& path, Page& page, std::string& message) {
    PngReader reader;
    reader.file = std::fopen(path.c_str(), "rb");
    if (!reader.file) {
        message = std::strerror(errno);
        return false;
    }
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, 0, 0, 0);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.info) {
        message = "out of memory";
        return false;
    }
    // Declared ahead of setjmp for the same reason as in writePng(); its size is known only after
    // the header is read.
    std::vector<png_byte> row;
    if (setjmp(png_jmpbuf(reader.png))) {
        message = "not a readable PNG";
        return false;
    }
    png_init_io(reader.png, reader.file);
    png_read_info(reader.png, reader.info);
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    // The loop below relies on this format: three one-byte channels a pixel, and rows that arrive
    // complete in a single pass from top to bottom.
    if (png_get_color_type(reader.png, reader.info) != PNG_COLOR_TYPE_RGB ||
        png_get_bit_depth(reader.png, reader.info) != 8 ||
        png_get_interlace_type(reader.png, reader.info) != PNG_INTERLACE_NONE) {
        message = "not an 8-bit RGB PNG";
        return false;
    }
    row.resize(size_t(width) * 3);
    page.width = width;
    page.height = height;
    page.dots.assign(page.width * page.height, Page::whiteDot);
    for (size_t y = 0; y < height; ++y) {
        png_read_row(reader.png, row.data(), 0);
        for (size_t x = 0; x < width; ++x) {
            if (!dotOf(&row[3 * x], page.dots[y * width + x])) {
                message = "a pixel of a colour no dot is drawn in";
                return false;
            }
        }
    }
    return true;
}

}  // namespace preview
}  // namespace veskora
}  // namespace com
