#include "ElementRun.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IRasterWindow;

ElementRun::ElementRun(IRasterWindow* window) : d_window(window), d_x(0), d_count(0) {}

void ElementRun::element(uint32_t width, uint32_t height) {
    if (d_count % 2 == 0) box(d_x, 0, width, height);
    d_x += width;
    ++d_count;
}

void ElementRun::modules(const char* widths, uint32_t count, uint32_t unit, uint32_t height) {
    for (uint32_t i = 0; i < count; ++i) element(static_cast<uint32_t>(widths[i] - '0') * unit, height);
}

void ElementRun::narrowWide(uint32_t wideBits, uint32_t count, uint32_t narrow, uint32_t wide,
                            uint32_t height) {
    for (uint32_t i = count; i > 0; --i) element((wideBits >> (i - 1)) & 1u ? wide : narrow, height);
}

void ElementRun::box(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    if (d_window && width && height) d_window->drawBox(x, y, width, height, IRasterWindow::fillBox);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
