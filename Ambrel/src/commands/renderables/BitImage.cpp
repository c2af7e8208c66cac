/*
 * Collects a bit image from the byte stream into one reusable buffer and draws it as a block of
 * pixels. setConfiguration sizes and allocates that buffer, and must have succeeded before
 * setCommandData accepts a command. The two length bytes then arrive through takeParameter, the
 * second of which runs setLayout to fix the format, magnification, kept size and total parameter
 * count. Data bytes follow singly or in runs, and both paths must place a byte at the same spot.
 * perform passes the image on to be drawn, and render ends by resetting it for the next command.
 */
#include "BitImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PrintLine.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using dravik::IRasterWindow;

namespace {
const uint32_t kLengthBytes = 2;  // n1 n2
const uint32_t kColumnBandRows = 8;
const uint32_t kColumnBytes = 3;  // ESC X: 24 rows of one column
const uint32_t kBigDotSize = 3;
}  // namespace

// The length bytes start at -1, which no received byte can equal. The buffer stays null until
// setConfiguration runs, so commands before that are refused.
BitImage::BitImage()
    : d_command(0),
      d_maxPrintableWidth(0),
      d_maxDataLength(0),
      d_n1(-1),
      d_n2(-1),
      d_dataLength(0),
      d_rowLength(0),
      d_keptRowLength(0),
      d_keptLength(0),
      d_dataFormat(IRasterWindow::vertLong),
      d_xMag(1),
      d_yMag(1),
      d_dataHeight(kColumnBandRows),
      d_sourceColumns(0),
      d_width(0),
      d_emphasize(false),
      d_inverted(false) {}

BitImage::~BitImage() {}

IRenderable::VerticalAlignment BitImage::getVerticalAlignment() const { return topAlignment; }

bool BitImage::isHorizontalPositionFixed() const { return true; }

uint32_t BitImage::getWidth() const { return d_width; }

// This needs no layout: 8 data rows magnified by 3 and 24 rows at 1 both come to 24.
uint32_t BitImage::getHeight() const { return sd_imageHeight; }

uint32_t BitImage::getDepth() const { return 0; }

uint32_t BitImage::getHeightMag() const { return 1; }

bool BitImage::canCauseLineWrap() const { return false; }

uint32_t BitImage::drawableColumns() const {
    // A buffer replaced by a later configuration may be smaller than the
    // layout fixed before it: draw only what it holds.
    switch (d_dataFormat) {
        case IRasterWindow::horizLong:
            // The buffer holds 24 rows, so its size divided by 24 gives bytes per row, at 8
            // columns a byte: 1728 bytes give 72 a row, or 576 columns.
            return std::min(d_sourceColumns, 8 * (d_maxDataLength / sd_imageHeight));
        case IRasterWindow::vertTall:
            return std::min(d_sourceColumns, d_maxDataLength / kColumnBytes);
        default:
            return std::min(d_sourceColumns, d_maxDataLength);
    }
}

void BitImage::render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) {
    IRasterWindow* window = windowOfPlane(windows, numWindows);
    if (window) {
        const uint32_t columns = d_data ? drawableColumns() : 0;
        if (columns > 0) {
            window->setPixelBlock(0, 0, d_data.get(), columns, d_dataHeight, d_dataFormat, d_xMag,
                                  d_yMag, IRasterWindow::equalsPixelOp);
            // The second pass ORs the same data one dot to the right, so dots set by the first
            // pass survive. setLayout has already widened d_width for this extra column.
            if (d_emphasize) {
                window->setPixelBlock(1, 0, d_data.get(), columns, d_dataHeight, d_dataFormat,
                                      d_xMag, d_yMag, IRasterWindow::orEqualsPixelOp);
            }
        }
        // Inversion comes last and covers the full box, including the column that emphasis adds.
        if (d_inverted) window->drawBox(0, 0, d_width, sd_imageHeight, IRasterWindow::invertBox);
    }
    reset();
}

void BitImage::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                AutoRefCounted<IConfigurationSet>) {
    d_maxPrintableWidth = PrintLine::maxPrintableWidth(systemConfig);
    // The width is rounded up to whole bytes before multiplying by the 24 rows: 576 dots give 72 x
    // 24 = 1728 bytes, 577 dots give 73 x 24 = 1752.
    d_maxDataLength = (d_maxPrintableWidth + 7) / 8 * sd_imageHeight;
    d_data.reset(new (std::nothrow) uint8_t[d_maxDataLength]());
    // A failed allocation must also zero the length, because the bounds checks on writing and
    // drawing rely on it rather than on the pointer alone.
    if (!d_data) d_maxDataLength = 0;
    bool emphasize = false;
    d_emphasize =
        SettingAccess::readBool(systemConfig, "Ambrel/Graphics/Emphasize All", &emphasize) &&
        emphasize;
}

// The buffer, its size and the emphasis come from the configuration and outlive the occurrence.
// Format and magnifications keep their old values too, which does no harm: with d_sourceColumns at
// 0 no block is drawn until setLayout sets them again.
void BitImage::reset() {
    Command::reset();
    if (d_data) std::memset(d_data.get(), 0, d_maxDataLength);
    d_command = 0;
    d_n1 = -1;
    d_n2 = -1;
    d_dataLength = 0;
    d_rowLength = 0;
    d_keptRowLength = 0;
    d_keptLength = 0;
    d_sourceColumns = 0;
    d_width = 0;
    d_colorState = IPageController::blackColorState;
    d_inverted = false;
}

void BitImage::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const InitializeData* record = static_cast<const InitializeData*>(data);
    d_command = record->d_command;
    d_colorState = record->d_colorState;
    d_inverted = record->d_inverted;
    switch (d_command) {
        case 'K':
        case 'L':
        case 'k':
        case 'X':
            break;
        default:
            refuse();
            return;
    }
    if (!d_data) {
        refuse();
        return;
    }
    setHeader(0x1B, d_command);
    setCommandType(variableLengthType);
    // Only the two length bytes can be asked for here; setLayout raises the count once they tell
    // how much data follows.
    expectParameters(kLengthBytes);
}

void BitImage::setLayout() {
    const uint32_t n = twoByteNumber(static_cast<uint8_t>(d_n1), static_cast<uint8_t>(d_n2));
    const uint32_t M = d_maxDataLength;
    switch (d_command) {
        case 'K':
        case 'L':
            d_dataLength = n;
            d_keptLength = std::min(n, M);
            d_dataFormat = IRasterWindow::vertLong;
            d_xMag = d_command == 'K' ? kBigDotSize : 1;
            d_yMag = kBigDotSize;
            d_dataHeight = kColumnBandRows;
            d_sourceColumns = d_keptLength;
            // For n = 100, ESC K gives 100 columns of 3 dots, 300 wide, while ESC L gives 100.
            d_width = d_xMag * d_keptLength;
            break;
        case 'k':
            d_dataLength = sd_imageHeight * n;
            d_rowLength = n;
            // Rows are shortened equally when the data exceeds the buffer. With M = 1728 and n =
            // 80, the 1920 bytes do not fit, so 72 of each row's 80 are kept, giving 576 columns.
            d_keptRowLength = d_dataLength <= M ? n : M / sd_imageHeight;
            d_keptLength = sd_imageHeight * d_keptRowLength;
            d_dataFormat = IRasterWindow::horizLong;
            d_xMag = 1;
            d_yMag = 1;
            d_dataHeight = sd_imageHeight;
            d_sourceColumns = 8 * d_keptRowLength;
            d_width = d_sourceColumns;
            break;
        default:  // 'X'
            d_dataLength = kColumnBytes * n;
            d_keptLength = std::min(d_dataLength, M);
            d_dataFormat = IRasterWindow::vertTall;
            d_xMag = 1;
            d_yMag = 1;
            d_dataHeight = sd_imageHeight;
            // M is a multiple of 24 and so of 3, which means the cut never splits a column: n =
            // 600 gives 1800 bytes, 1728 kept and 576 columns.
            d_sourceColumns = d_keptLength / kColumnBytes;
            d_width = d_sourceColumns;
            break;
    }
    if (d_emphasize) ++d_width;
    // Counts the full data length, not the kept one, so that the excess is consumed as image data
    // too.
    d_paramsWanted = kLengthBytes + d_dataLength;
}

void BitImage::takeParameter(uint32_t position, uint8_t byte) {
    if (position == 0) {
        d_n1 = byte;
        return;
    }
    if (position == 1) {
        d_n2 = byte;
        setLayout();
        return;
    }
    // Data: ESC k keeps the first bytes of every row, the others the first
    // bytes of all; the rest is taken and dropped.
    const uint32_t index = position - kLengthBytes;
    uint32_t target = index;
    if (d_command == 'k') {
        const uint32_t column = index % d_rowLength;
        if (column >= d_keptRowLength) return;
        // Closes the gaps left by dropped row ends. With rows of 80 bytes of which 72 are kept,
        // index 75 is dropped and index 85, column 5 of row 1, goes to 72 + 5 = 77.
        target = index / d_rowLength * d_keptRowLength + column;
    }
    // The second test matters when a new configuration has swapped in a smaller buffer since
    // setLayout computed d_keptLength.
    if (target < d_keptLength && target < d_maxDataLength) d_data[target] = byte;
}

uint32_t BitImage::takeParameterRun(uint32_t position, const uint8_t* bytes, uint32_t count) {
    // Returning 0 takes nothing. The length bytes have to go through takeParameter, which is what
    // calls setLayout, and a row length of 0 would divide by zero below.
    if (position < kLengthBytes || (d_command == 'k' && d_rowLength == 0)) return 0;
    const uint32_t kept = std::min(d_keptLength, d_maxDataLength);
    uint32_t index = position - kLengthBytes;
    for (uint32_t done = 0; done < count;) {
        // A stretch that lands in one row of the buffer (all of it but for
        // ESC k), or is dropped.
        uint32_t stretch = count - done;
        uint32_t target = index;
        uint32_t keep = stretch;
        if (d_command == 'k') {
            const uint32_t column = index % d_rowLength;
            stretch = std::min(stretch, d_rowLength - column);
            target = index / d_rowLength * d_keptRowLength + column;
            // With rows of 80 bytes, 72 kept, a run of 100 from index 70 splits into stretches of
            // 10, 80 and 10, of which 2, 72 and 10 bytes are copied to 70, 72 and 144. Past the
            // kept columns target already points into the next row, so keep must be 0 there.
            keep = column < d_keptRowLength ? std::min(stretch, d_keptRowLength - column) : 0;
        }
        if (target < kept) {
            std::memcpy(&d_data[target], bytes + done, std::min(keep, kept - target));
        }
        done += stretch;
        index += stretch;
    }
    // Dropped bytes count as taken, too.
    return count;
}

void BitImage::perform(AutoRefCounted<IPageController> pageController,
                       AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (!pageController) {
        // Nothing will draw it: free the object for the next image.
        reset();
        return;
    }
    // The print line draws a fixed-position image at once, which resets it.
    RenderableCommand::perform(pageController, resultStore);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
