/*
 * Goes over the command list twice: the first pass finds the widest scan line, which fixes the
 * width of every page, and the second replays the commands onto a Paper. The Paper grows as lines
 * and moves arrive; finish() turns it into a Page and leaves an empty Paper of the same width for
 * what follows the cut.
 */
#include "PageRenderer.h"

#include <algorithm>

namespace com {
namespace veskora {
namespace preview {

namespace {

// Paper rolls as wide as the printer's widest line, when no line says.
const size_t kDefaultWidth = 576;

// The paper between two cuts, with rows in order of printing.
class Paper {
public:
    explicit Paper(size_t width) : d_row(0), d_width(width) {}

    // A held line on the first row leaves d_row at 0, so the rows are checked too. A cut with
    // neither lines nor movement before it gives no page.
    bool used() const { return d_row > 0 || !d_rows.empty(); }

    void line(const RasterCommand& command, uint8_t planeBit) {
        std::vector<uint8_t>& row = rowAt(d_row);
        const size_t bits = command.dataLength * 8;
        if (row.size() < bits) row.resize(bits, Page::whiteDot);
        // The highest bit is the leftmost dot: 0x81 marks columns 0 and 7. OR keeps the other
        // plane's mark, so 1 and 2 on one dot give 3.
        for (size_t x = 0; x < bits; ++x) {
            if (command.data[x / 8] & (0x80 >> (x % 8))) row[x] |= planeBit;
        }
    }

    void down(size_t dots) { d_row += dots; }

    Page finish() {
        Page page;
        page.width = d_width;
        // Moves add no rows and held lines do not advance d_row: after a line held at row 4, d_row
        // is 4 but five rows exist, so the height is 5.
        page.height = std::max(d_row, d_rows.size());
        page.dots.assign(page.width * page.height, Page::whiteDot);
        for (size_t y = 0; y < d_rows.size(); ++y) {
            // A row fits because the page width is the maximum over the whole list; a shorter row
            // stays white on its right.
            std::copy(d_rows[y].begin(), d_rows[y].end(), page.dots.begin() + y * page.width);
        }
        *this = Paper(d_width);
        return page;
    }

private:
    std::vector<uint8_t>& rowAt(size_t y) {
        if (d_rows.size() <= y) d_rows.resize(y + 1);
        return d_rows[y];
    }

    size_t d_row;
    size_t d_width;
    std::vector<std::vector<uint8_t> > d_rows;
};

}  // namespace

std::vector<Page> PageRenderer::render(const std::vector<RasterCommand>& commands) {
    size_t width = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        width = std::max(width, commands[i].dataLength * 8);
    }
    std::vector<Page> pages;
    Paper paper(width > 0 ? width : kDefaultWidth);
    // Black until a command selects otherwise; the selection carries over a cut.
    uint8_t planeBit = Page::blackDot;
    for (size_t i = 0; i < commands.size(); ++i) {
        const RasterCommand& command = commands[i];
        switch (command.kind) {
        case RasterCommand::selectPlaneKind:
            planeBit = command.value == 0 ? Page::blackDot : Page::alternateDot;
            break;
        case RasterCommand::lineAdvanceKind:
            paper.line(command, planeBit);
            paper.down(1);
            break;
        case RasterCommand::lineHoldKind:
            paper.line(command, planeBit);
            break;
        case RasterCommand::moveDownKind:
            paper.down(command.value);
            break;
        case RasterCommand::endDocumentKind:
            if (paper.used()) pages.push_back(paper.finish());
            break;
        default:
            break;
        }
    }
    if (paper.used()) pages.push_back(paper.finish());
    return pages;
}

}  // namespace preview
}  // namespace veskora
}  // namespace com
