/*
 * Advances through alternating bars and spaces, and gathers the bars of an upright or inverted
 * window in one bit row per height. Those bars reach the window only when finish runs, while box
 * and the bars of a quarter-turned window are drawn at once. Position and element count advance in
 * every case, so measuring and drawing agree.
 */
#include "ElementRun.h"

#include <algorithm>
#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IRasterWindow;

namespace {

// Sets the dots [first, end) of a row, most significant bit first.
void setDots(unsigned char* row, uint32_t first, uint32_t end) {
    const uint32_t firstByte = first / 8;
    const uint32_t lastByte = (end - 1) / 8;
    const unsigned head = 0xFFu >> (first % 8);
    const unsigned tail = 0xFFu << (7 - (end - 1) % 8);
    if (firstByte == lastByte) {
        row[firstByte] |= static_cast<unsigned char>(head & tail);
        return;
    }
    row[firstByte] |= static_cast<unsigned char>(head);
    std::memset(row + firstByte + 1, 0xFF, lastByte - firstByte - 1);
    row[lastByte] |= static_cast<unsigned char>(tail);
}

}  // namespace

ElementRun::ElementRun(IRasterWindow* window, std::vector<Box>* boxes)
    : d_window(window), d_boxes(boxes), d_byRows(false), d_limit(0), d_end(0), d_x(0), d_count(0) {
    if (!window) return;
    const IRasterWindow::Rotation rotation = window->getRotation();
    d_byRows = rotation == IRasterWindow::normalRotation ||
               rotation == IRasterWindow::invertedRotation;
    if (d_byRows) d_limit = window->getWidth();
}

void ElementRun::element(uint32_t width, uint32_t height) {
    // The parity of d_count alone tells bar from space, so even an element of width 0 must be
    // counted.
    if (d_count % 2 == 0) bar(d_x, width, height);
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
    if (!d_window || !width || !height) return;
    if (d_boxes) d_boxes->push_back(Box{x, y, width, height});
    d_window->drawBox(x, y, width, height, IRasterWindow::fillBox);
}

void ElementRun::bar(uint32_t x, uint32_t width, uint32_t height) {
    if (!d_window || !width || !height) return;
    if (!d_byRows) {
        box(x, 0, width, height);
        return;
    }
    // Recorded before clipping, so the list holds the full width even where the bar passes the
    // window's edge.
    if (d_boxes) d_boxes->push_back(Box{x, 0, width, height});
    if (x >= d_limit) return;  // outside the window, as a box would be
    // The sum is made in 64 bits so that a large x + width cannot wrap round and shorten the bar.
    const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(d_limit, uint64_t(x) + width));
    Band* band = 0;
    for (Band& b : d_bands) {
        if (b.height == height) band = &b;
    }
    if (!band) {
        d_bands.push_back(Band{height, std::vector<unsigned char>((d_limit + 7) / 8, 0)});
        band = &d_bands.back();
    }
    setDots(band->row.data(), x, end);
    d_end = std::max(d_end, end);
}

void ElementRun::finish() {
    // Without a window no band is ever made, so this return also keeps the null d_window from
    // being used below.
    if (d_bands.empty()) return;
    // From the tallest band down: the dot rows [lower height, height) hold
    // the bars of this height and of every taller one.
    std::sort(d_bands.begin(), d_bands.end(),
              [](const Band& a, const Band& b) { return a.height > b.height; });
    std::vector<unsigned char> row(d_bands.front().row.size(), 0);
    for (size_t i = 0; i < d_bands.size(); ++i) {
        const std::vector<unsigned char>& bars = d_bands[i].row;
        // The row accumulates. With heights 100 and 90, the first pass draws the tall bars in dot
        // rows 90-99, the second draws both sets in rows 0-89.
        for (size_t k = 0; k < row.size(); ++k) row[k] |= bars[k];
        const uint32_t top = i + 1 < d_bands.size() ? d_bands[i + 1].height : 0;
        d_window->setPixelBlock(0, top, row.data(), d_end, 1, IRasterWindow::horizLong, 1,
                                d_bands[i].height - top, IRasterWindow::orEqualsPixelOp);
    }
    // Only the bars are forgotten; d_x and d_count stay, so further elements continue where the
    // run stopped.
    d_bands.clear();
    d_end = 0;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
