#include "Pdf417Encoder.h"

#include <zint.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace com {
namespace veskora {
namespace pdf417 {

thread_local PS10xxDef ps1000 = {1};
thread_local uint8_t image[sd_imageRows * sd_imageRowBytes];
thread_local uint16_t image_width = 0;
thread_local uint16_t image_height = 0;

namespace {

const int kMaxRows = 90;
const int kMinRows = 3;
const int kMaxColumns = 30;
const int kMaxCodewords = 928;
const int kMaxLevel = 8;
const int kMaxModuleAspect = 10;
const int kMaxAspectTerm = 99;

// How the next symbol is built; the defaults match the printer's.
struct Settings {
    DimType dimType = limitsDimType;
    bool truncate = false;
    int rows = 0;
    int columns = 0;
    int aspectHeight = 1;  // p1 of "p1:p2"
    int aspectWidth = 2;   // p2
    int level = 1;
    int moduleAspect = 3;
};

thread_local Settings t_settings;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
typedef std::unique_ptr<zint_symbol, SymbolDeleter> Symbol;

// The module at (row, column) of zint's bitmap: rows of bytes, least
// significant bit first.
bool isDark(const zint_symbol& symbol, int row, int column) {
    return ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
}

// The symbol of the data with the given columns and rows (0: zint chooses
// them); empty when zint refuses it or would have to change anything asked.
Symbol encode(const uint8_t* data, int length, int columns, int rows) {
    Symbol symbol(ZBarcode_Create());
    if (!symbol) return symbol;
    symbol->symbology = t_settings.truncate ? BARCODE_PDF417COMP : BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = t_settings.level;
    symbol->option_2 = columns;
    symbol->option_3 = rows;
    symbol->warn_level = WARN_FAIL_ALL;
    if (ZBarcode_Encode(symbol.get(), data, length) != 0 || symbol->rows <= 0 ||
        symbol->width <= 0) {
        symbol.reset();
    }
    return symbol;
}

// The size of the drawn symbol in image dots.
struct Size {
    uint64_t width;
    uint64_t height;
};

Size drawnSize(int modulesAcross, int rows, int xDim) {
    const uint64_t x = static_cast<uint64_t>(xDim);
    const uint64_t rowHeight = static_cast<uint64_t>(t_settings.moduleAspect) * x;
    return Size{static_cast<uint64_t>(modulesAcross) * x, static_cast<uint64_t>(rows) * rowHeight};
}

Size drawnSize(const zint_symbol& symbol, int xDim) {
    return drawnSize(symbol.width, symbol.rows, xDim);
}

bool fits(const Size& size) {
    return size.width <= sd_imageColumns && size.height <= sd_imageRows;
}

// The factor by which a symbol's height:width misses p1:p2, as the fraction
// *numerator / *denominator (1 when it meets it exactly).
void aspectMiss(const Size& size, uint64_t* numerator, uint64_t* denominator) {
    const uint64_t tall = size.height * static_cast<uint64_t>(t_settings.aspectWidth);
    const uint64_t wide = size.width * static_cast<uint64_t>(t_settings.aspectHeight);
    *numerator = tall > wide ? tall : wide;
    *denominator = tall > wide ? wide : tall;
}

// True when a meets p1:p2 strictly better than b.
bool nearerAspect(const Size& a, const Size& b) {
    uint64_t na, da, nb, db;
    aspectMiss(a, &na, &da);
    aspectMiss(b, &nb, &db);
    return na * db < nb * da;
}

// How zint lays out a symbol of a given codeword count (data, length
// descriptor and error correction, before padding) at a given column count:
// the rows fill the columns, at least 3; it refuses more than 90 rows or a
// padded matrix of more than 928 codewords. Each row holds the start
// pattern, two row indicators (one when truncated), the data columns and
// the stop pattern.
int rowsOf(int codewords, int columns) {
    const int rows = std::max(kMinRows, (codewords + columns - 1) / columns);
    return rows <= kMaxRows && rows * columns <= kMaxCodewords ? rows : 0;
}

int modulesAcross(int columns) { return 17 * columns + (t_settings.truncate ? 35 : 69); }

// The most codewords that zint takes at a column count.
int capacity(int columns) { return columns * std::min(kMaxRows, kMaxCodewords / columns); }

// Among the column counts whose symbol fits the image, the one that best
// meets the aspect limits (the first on a tie); 0 when none fits. rowsAt(
// columns) gives a column count's rows, 0 when that count is refused.
template <typename Rows>
int bestColumns(int xDim, Rows rowsAt) {
    int best = 0;
    Size bestSize = {0, 0};
    for (int columns = 1; columns <= kMaxColumns; ++columns) {
        const int rows = rowsAt(columns);
        if (rows <= 0) continue;
        const Size size = drawnSize(modulesAcross(columns), rows, xDim);
        if (!fits(size)) continue;
        if (!best || nearerAspect(size, bestSize)) {
            best = columns;
            bestSize = size;
        }
    }
    return best;
}

int bestColumnsFor(int codewords, int xDim) {
    return bestColumns(xDim, [codewords](int columns) { return rowsOf(codewords, columns); });
}

// Encodes every column count, keeping only the sizes, and then the best once
// more: for data whose symbols do not follow the layout above.
Symbol searchEveryColumnCount(const uint8_t* data, int length, int xDim) {
    int rows[kMaxColumns + 1] = {0};
    for (int columns = 1; columns <= kMaxColumns; ++columns) {
        Symbol symbol = encode(data, length, columns, 0);
        if (symbol && symbol->width == modulesAcross(columns)) rows[columns] = symbol->rows;
    }
    const int best = bestColumns(xDim, [&rows](int columns) { return rows[columns]; });
    return best ? encode(data, length, best, 0) : Symbol();
}

// The symbol that best meets the aspect limits among those that fit the
// image, with one symbol alive at a time. An encode at some column count
// bounds the codeword count by its rows; when every count in the bounds
// gives the same best column count, the symbol is encoded once more at it
// (not at all when it is the one made). The first column count is the
// narrowest whose capacity holds about one codeword per data byte, so the
// bounds are tight; a refusal raises the lower bound past that capacity.
Symbol encodeForAspect(const uint8_t* data, int length, int xDim) {
    const int kMaxAttempts = 6;
    int low = 1;
    int high = kMaxCodewords;
    const int guess =
        std::min(kMaxCodewords, std::min(length, kMaxCodewords) + (2 << t_settings.level) + 2);
    int columns = 1;
    while (columns < kMaxColumns && capacity(columns) < guess) ++columns;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        Symbol symbol = encode(data, length, columns, 0);
        if (!symbol) {
            low = std::max(low, capacity(columns) + 1);
            if (low > high) return Symbol();
            // Next the column count of the largest capacity: a refusal
            // there refuses every count.
            for (int c = 1; c <= kMaxColumns; ++c) {
                if (capacity(c) > capacity(columns)) columns = c;
            }
            continue;
        }
        const int rows = symbol->rows;
        if (symbol->width != modulesAcross(columns) || rows < kMinRows) break;
        low = std::max(low, rows > kMinRows ? (rows - 1) * columns + 1 : 1);
        high = std::min(high, rows * columns);
        if (low > high) break;
        const int choice = bestColumnsFor(low, xDim);
        int other = choice;
        for (int codewords = low + 1; codewords <= high && other == choice; ++codewords) {
            other = bestColumnsFor(codewords, xDim);
        }
        if (other == choice) {
            if (choice == columns) return symbol;
            if (choice == 0) return Symbol();
            symbol.reset();
            symbol = encode(data, length, choice, 0);
            if (symbol && symbol->width == modulesAcross(choice) &&
                symbol->rows >= rowsOf(low, choice) && symbol->rows <= rowsOf(high, choice)) {
                return symbol;
            }
            break;
        }
        // The counts disagree: encode at a choice other than this one.
        columns = choice != columns ? choice : other;
        if (columns == 0) break;
    }
    return searchEveryColumnCount(data, length, xDim);
}

// Draws the symbol into the cleared image: each module xDim dots wide, each
// symbol row drawn once and copied below itself to its full height.
void draw(const zint_symbol& symbol, int xDim) {
    const uint32_t rowHeight = static_cast<uint32_t>(t_settings.moduleAspect * xDim);
    for (int row = 0; row < symbol.rows; ++row) {
        uint8_t* first = image + static_cast<uint32_t>(row) * rowHeight * sd_imageRowBytes;
        for (int column = 0; column < symbol.width; ++column) {
            if (!isDark(symbol, row, column)) continue;
            for (int dot = column * xDim; dot < (column + 1) * xDim; ++dot) {
                first[dot >> 3] |= static_cast<uint8_t>(0x80u >> (dot & 7));
            }
        }
        for (uint32_t line = 1; line < rowHeight; ++line) {
            std::memcpy(first + line * sd_imageRowBytes, first, sd_imageRowBytes);
        }
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One or two decimal digits from *text on, 1-99; moves *text past them.
bool readAspectTerm(const char** text, int* value) {
    const char* p = *text;
    if (!isDigit(p[0])) return false;
    int n = p[0] - '0';
    ++p;
    if (isDigit(p[0])) {
        n = 10 * n + (p[0] - '0');
        ++p;
    }
    if (n < 1 || n > kMaxAspectTerm) return false;
    *text = p;
    *value = n;
    return true;
}

}  // namespace

void PDFSetDimType(DimType type) {
    if (type == fixedDimType || type == limitsDimType) t_settings.dimType = type;
}

void PDFTruncate(unsigned char flag) { t_settings.truncate = flag != 0; }

Bool PDFSetRowCol(int rows, int cols) {
    if (rows != 0 && (rows < kMinRows || rows > kMaxRows)) return 0;
    if (cols < 0 || cols > kMaxColumns) return 0;
    if (rows * cols > kMaxCodewords) return 0;
    t_settings.rows = rows;
    t_settings.columns = cols;
    return 1;
}

Bool PDFSetAspect(const char* str) {
    if (!str) return 0;
    int height = 0;
    int width = 0;
    if (!readAspectTerm(&str, &height) || *str != ':') return 0;
    ++str;
    if (!readAspectTerm(&str, &width) || *str != '\0') return 0;
    t_settings.aspectHeight = height;
    t_settings.aspectWidth = width;
    return 1;
}

Bool PDFSetECCLevel(int level) {
    if (level < 0 || level > kMaxLevel) return 0;
    t_settings.level = level;
    return 1;
}

Bool PDFSetModuleAspect(int modaspect) {
    if (modaspect < 1 || modaspect > kMaxModuleAspect) return 0;
    t_settings.moduleAspect = modaspect;
    return 1;
}

Bool pdf417_image(PBYTE pbyBuffer, unsigned int wLength) {
    std::memset(image, 0, sizeof(image));
    image_width = 0;
    image_height = 0;
    const int xDim = ps1000.x_dim;
    if (!pbyBuffer || wLength == 0 || wLength > static_cast<unsigned int>(INT_MAX) || xDim < 1 ||
        static_cast<uint32_t>(xDim) > sd_imageColumns) {
        return 0;
    }
    const int length = static_cast<int>(wLength);
    Symbol symbol = t_settings.dimType == fixedDimType
                        ? encode(pbyBuffer, length, t_settings.columns, t_settings.rows)
                        : encodeForAspect(pbyBuffer, length, xDim);
    if (!symbol) return 0;
    const Size size = drawnSize(*symbol, xDim);
    if (!fits(size)) return 0;
    draw(*symbol, xDim);
    image_width = static_cast<uint16_t>(size.width);
    image_height = static_cast<uint16_t>(size.height);
    return 1;
}

}  // namespace pdf417
}  // namespace veskora
}  // namespace com
