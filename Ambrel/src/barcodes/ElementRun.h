// Draws a barcode as a run of elements from x = 0 at the window's top row:
// bar, space, bar, ... alternating, each element as wide as given. A bar is
// one filled box of its own height; spaces are not drawn. Without a window
// the run only advances, so a symbology can measure with the same code.
#ifndef AMBREL_BARCODES_ELEMENTRUN_H
#define AMBREL_BARCODES_ELEMENTRUN_H

#include <cstdint>

#include <veskora/dravik/IRasterWindow.h>

namespace com {
namespace veskora {
namespace ambrel {

class ElementRun {
public:
    explicit ElementRun(dravik::IRasterWindow* window);

    // The next element; height applies when it is a bar.
    void element(uint32_t width, uint32_t height);
    // One element per digit of widths ("3211"), each digit times unit.
    void modules(const char* widths, uint32_t count, uint32_t unit, uint32_t height);
    // count elements, the first taken from bit count - 1 of wideBits: a set
    // bit gives a wide element, a clear one a narrow element.
    void narrowWide(uint32_t wideBits, uint32_t count, uint32_t narrow, uint32_t wide,
                    uint32_t height);
    // A box outside the alternation (the bearer bars of ITF).
    void box(uint32_t x, uint32_t y, uint32_t width, uint32_t height);

    // Dots covered so far.
    uint32_t position() const { return d_x; }
    // Elements placed so far; an even count means the next one is a bar.
    uint32_t count() const { return d_count; }

private:
    dravik::IRasterWindow* d_window;
    uint32_t d_x;
    uint32_t d_count;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
