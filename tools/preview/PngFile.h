// A page as an RGB PNG, one pixel per dot: white paper, black dots, red for
// the alternate colour and dark red where both planes mark a dot.
#ifndef VESKORA_PREVIEW_PNGFILE_H
#define VESKORA_PREVIEW_PNGFILE_H

#include "Page.h"

#include <cstdint>
#include <string>

namespace com {
namespace veskora {
namespace preview {

struct Rgb {
    uint8_t red, green, blue;
};

// The colour a dot is drawn in.
Rgb colourOf(uint8_t dot);

// False when the file cannot be written (the message names the reason).
bool writePng(const Page& page, const std::string& path, std::string& message);

// Reads back a page that writePng wrote; false for any other file or a pixel
// of a colour that no dot is drawn in.
bool readPng(const std::string& path, Page& page, std::string& message);

}  // namespace preview
}  // namespace veskora
}  // namespace com

#endif
