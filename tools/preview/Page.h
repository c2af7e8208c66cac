// One printed page: a grid of dots, each holding the planes that mark it.
#ifndef VESKORA_PREVIEW_PAGE_H
#define VESKORA_PREVIEW_PAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace com {
namespace veskora {
namespace preview {

struct Page {
    enum Dot { whiteDot = 0, blackDot = 1, alternateDot = 2, bothDot = 3 };

    size_t width;                // dots per row
    size_t height;               // rows
    std::vector<uint8_t> dots;   // width x height, row by row, Dot values

    uint8_t at(size_t x, size_t y) const { return dots[y * width + x]; }
};

}  // namespace preview
}  // namespace veskora
}  // namespace com

#endif
