/*
 * Walks the rectangle row by row and looks up a character for each dot, testing the bounds before
 * it touches the page.
 */
#include "DotText.h"

namespace com {
namespace veskora {
namespace preview {

std::string dotText(const Page& page, size_t x, size_t y, size_t width, size_t height) {
    // Indexed by Page::Dot values, so the order must match that enum.
    static const char kDots[] = {'.', '#', 'r', 'x'};
    std::string text;
    text.reserve((width + 1) * height);
    for (size_t row = y; row < y + height; ++row) {
        for (size_t column = x; column < x + width; ++column) {
            const bool inside = row < page.height && column < page.width;
            text += kDots[inside ? page.at(column, row) & 3 : 0];
        }
        text += '\n';
    }
    return text;
}

}  // namespace preview
}  // namespace veskora
}  // namespace com
