// Draws a barcode as a run of elements from x = 0 at the window's top row:
// bar, space, bar, ... alternating, each element as wide as given. Spaces
// are not drawn. Without a window the run only advances, so a symbology can
// measure with the same code.
//
// Bars are collected as dot rows, one per bar height; finish draws them as
// one row per band of equal bars copied down the band's height (the dots of
// each bar as one filled box of its own height, the dots between them left
// as they are). In a window turned a quarter, where a window row is a raster
// column, each bar is drawn as its own box at once. box draws at once too.
#ifndef AMBREL_BARCODES_ELEMENTRUN_H
#define AMBREL_BARCODES_ELEMENTRUN_H

#include <cstdint>
#include <vector>

#include <veskora/dravik/IRasterWindow.h>

namespace com {
namespace veskora {
namespace ambrel {

class ElementRun {
public:
    struct Box {
        uint32_t x;
        uint32_t y;
        uint32_t width;
        uint32_t height;
    };

    // boxes, when given, receives every bar and box drawn, in window
    // coordinates, as a check of the drawing.
    explicit ElementRun(dravik::IRasterWindow* window, std::vector<Box>* boxes = 0);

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
    // Draws the bars collected so far and forgets them.
    void finish();

    // Dots covered so far.
    uint32_t position() const { return d_x; }
    // Elements placed so far; an even count means the next one is a bar.
    uint32_t count() const { return d_count; }

private:
    // The bars of one height as a row of the window's columns.
    struct Band {
        uint32_t height;
        std::vector<unsigned char> row;
    };

    void bar(uint32_t x, uint32_t width, uint32_t height);

    dravik::IRasterWindow* d_window;
    std::vector<Box>* d_boxes;
    bool d_byRows;     // a window whose rows are raster rows
    uint32_t d_limit;  // its columns: the dots a row can hold
    uint32_t d_end;    // one past the last dot of a collected bar
    std::vector<Band> d_bands;
    uint32_t d_x;
    uint32_t d_count;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
