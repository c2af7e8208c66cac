/*
 * Builds the symbol by reserving every function area, running the codewords along the free
 * modules, and then drawing the function patterns. The reservation map steers the placement, so it
 * must be complete before the first codeword is placed. CodewordIndex turns placement order into
 * positions in the block-ordered stream, and NextFreeModule supplies the module for each bit. The
 * same path can also be walked from outside with a separate thread-local position.
 */
#include "Model2Pattern.h"

#include "FunctionPatterns.h"
#include "QrMatrix.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

// A place on the placement path: the right column of the current column
// pair and the modules of the pair already passed (two per row).
struct PathPosition {
    int right;
    int step;
};

// Used only by the Reset and Update functions; PlaceCodewords keeps its own position.
thread_local PathPosition sd_position;

// Moves position to the next free module of the path; false at its end.
bool NextFreeModule(PathPosition& position, const QrMatrix& function, int size, int* lpRow,
                    int* lpColumn) {
    while (position.right >= 1) {
        const int column = position.right - position.step % 2;
        // The last column is 4 * version + 16, so this bit is clear for the first pair, which runs
        // upward, and it flips with each step of 2.
        const bool upward = ((position.right + 1) & 2) == 0;
        const int row = upward ? size - 1 - position.step / 2 : position.step / 2;
        // The position advances before the module is tested, so the next call resumes behind the
        // module returned here.
        if (++position.step == 2 * size) {
            position.step = 0;
            // For size 21 the right columns run 20, 18, ... 10, 8, 5, 3, 1. Going from 6 to 5
            // skips the timing column and keeps the directions alternating; -1 ends the path.
            position.right -= 2;
            if (position.right == 6)
                position.right = 5;
        }
        if (!GetModule(function, row, column)) {
            *lpRow = row;
            *lpColumn = column;
            return true;
        }
    }
    return false;
}

// The alignment centres that do not fall on a finder pattern.
template <typename Visit>
void ForEachAlignment(Visit visit) {
    uint8_t position[7];
    const int count = AlignmentPositions(g_byVersion, position);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            // Version 2 has the coordinates 6 and 18, so of the four centres only (18, 18) is
            // left.
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == count - 1) ||
                                  (i == count - 1 && j == 0);
            if (!onFinder)
                visit(position[i], position[j]);
        }
}

void ReserveVersionAreas() {
    if (g_byVersion < 7)
        return;
    ReserveModules(0, g_bySize - 11, 6, 3);
    ReserveModules(g_bySize - 11, 0, 3, 6);
}

void DrawVersion() {
    if (g_byVersion < 7)
        return;
    // The table starts at version 7, the first that carries version information.
    const uint32_t bits = sdwVersionStreamTable[g_byVersion - 7];
    for (int i = 0; i < 18; ++i) {
        // The lowest bit comes first, and the second area is the transpose of the first: bit 17
        // goes to row 5, column size - 9, and to row size - 9, column 5.
        const bool dark = (bits >> i) & 1;
        SetModule(g_sbyCell, i / 3, g_bySize - 11 + i % 3, dark);
        SetModule(g_sbyCell, g_bySize - 11 + i % 3, i / 3, dark);
    }
}

void DrawAlignment(int row, int column) {
    FillModules(g_sbyCell, row - 2, column - 2, 5, 5, true);
    FillModules(g_sbyCell, row - 1, column - 1, 3, 3, false);
    SetModule(g_sbyCell, row, column, true);
}

// Writes dark bits only, highest bit first. Free modules left after the last codeword keep the
// value they had.
void PlaceCodewords() {
    const QrCodeStruct& qrCode = *g_lpQrCode;
    const uint32_t total = TotalCodewords(qrCode.byModel, g_byVersion);
    // The module state is thread-local: the loop works on local copies of
    // what it needs, so that it is looked up once.
    const int size = g_bySize;
    const uint8_t* code = g_lpbyCode;
    QrMatrix& cells = g_sbyCell;
    const QrMatrix& function = g_sbyFunction;
    PathPosition position = {size - 1, 0};
    int row = 0;
    int column = 0;
    for (uint32_t n = 0; n < total; ++n) {
        const uint8_t codeword = code[CodewordIndex(n)];
        for (int bit = 7; bit >= 0; --bit) {
            if (!NextFreeModule(position, function, size, &row, &column))
                return;
            if ((codeword >> bit) & 1)
                SetModule(cells, row, column, true);
        }
    }
}

}  // namespace

int AlignmentPositions(uint8_t byVersion, uint8_t lpbyPosition[7]) {
    const int step = sbyAlignmentStepTable[byVersion];
    if (step == 0)
        return 0;
    const int size = 4 * byVersion + 17;
    int count = 0;
    // The bound is 8 because the steps need not meet the fixed first centre at 6: version 32 gives
    // 138, 112, 86, 60, 34 and then 8, which must not count.
    for (int p = size - 7; p > 8; p -= step)
        ++count;
    lpbyPosition[0] = 6;
    for (int i = 0; i < count; ++i)
        lpbyPosition[count - i] = static_cast<uint8_t>(size - 7 - i * step);
    return count + 1;
}

// Example with 46 data codewords of 134 in 4 blocks: the short length is 11 and firstLong is 2, so
// the blocks start at 0, 11, 22 and 34. Then n = 3 gives 34, n = 44 gives 33 (the last of block
// 2), and n = 47 gives 46 + 22 = 68.
uint32_t CodewordIndex(uint32_t n) {
    const QrCodeStruct& qrCode = *g_lpQrCode;
    const uint32_t data = DataCodewords(qrCode.byModel, g_byVersion, qrCode.byLevel);
    const uint32_t total = TotalCodewords(qrCode.byModel, g_byVersion);
    const uint32_t blocks = BlockCount(qrCode.byModel, g_byVersion, qrCode.byLevel);
    const uint32_t shortLength = data / blocks;
    // When the data divide evenly this equals blocks, no block is long, and the second case below
    // is never reached.
    const uint32_t firstLong = blocks - data % blocks;
    if (n < shortLength * blocks) {
        const uint32_t block = n % blocks;
        const uint32_t start = block * shortLength + (block > firstLong ? block - firstLong : 0);
        return start + n / blocks;
    }
    if (n < data) {
        const uint32_t block = firstLong + (n - shortLength * blocks);
        return block * shortLength + (block - firstLong) + shortLength;
    }
    const uint32_t count = (total - data) / blocks;
    const uint32_t m = n - data;
    return data + (m % blocks) * count + m / blocks;
}

// Needs g_bySize to be set, and the walk that follows needs the finished function map.
void ResetSymbolCharacterPosition() {
    sd_position.right = g_bySize - 1;
    sd_position.step = 0;
}

bool UpdateSymbolCharacterPosition(int* lpRow, int* lpColumn) {
    return NextFreeModule(sd_position, g_sbyFunction, g_bySize, lpRow, lpColumn);
}

void SetModel2Pattern() {
    ReserveCommonModules();
    ForEachAlignment([](int row, int column) { ReserveModules(row - 2, column - 2, 5, 5); });
    ReserveVersionAreas();
    PlaceCodewords();
    DrawCommonPatterns();
    ForEachAlignment(DrawAlignment);
    DrawVersion();
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
