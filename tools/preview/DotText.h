// A rectangle of a page as text, one character per dot: '.' paper, '#'
// black, 'r' the alternate colour, 'x' both. Dots beyond the page are
// paper. The expected dot patterns of the end-to-end tests use this form.
#ifndef VESKORA_PREVIEW_DOTTEXT_H
#define VESKORA_PREVIEW_DOTTEXT_H

#include "Page.h"

#include <cstddef>
#include <string>

namespace com {
namespace veskora {
namespace preview {

// height lines of width characters, each line ending in a newline.
std::string dotText(const Page& page, size_t x, size_t y, size_t width, size_t height);

}  // namespace preview
}  // namespace veskora
}  // namespace com

#endif
