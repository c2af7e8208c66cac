/*
 * Draws the finders, the timing lines and one fixed dark module into the template g_sbyCell, and
 * marks areas in g_sbyFunction, the map that keeps the mask off them. Both steps place everything
 * from g_bySize, which must be set first.
 */
#include "FunctionPatterns.h"

#include "QrMatrix.h"
#include "QrState.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

// 7 x 7: dark outer ring, light ring, dark 3 x 3 centre.
void DrawFinder(int row, int column) {
    // Each fill overwrites the middle of the one before, so the order matters.
    FillModules(g_sbyCell, row, column, 7, 7, true);
    FillModules(g_sbyCell, row + 1, column + 1, 5, 5, false);
    FillModules(g_sbyCell, row + 2, column + 2, 3, 3, true);
}

}  // namespace

void ReserveModules(int row, int column, int height, int width) {
    FillModules(g_sbyFunction, row, column, height, width, true);
}

void ReserveCommonModules() {
    const int size = g_bySize;
    ReserveModules(0, 0, 9, 9);
    ReserveModules(0, size - 8, 9, 8);
    ReserveModules(size - 8, 0, 8, 9);
    ReserveModules(6, 0, 1, size);
    ReserveModules(0, 6, size, 1);
}

void DrawCommonPatterns() {
    const int size = g_bySize;
    DrawFinder(0, 0);
    DrawFinder(0, size - 7);
    DrawFinder(size - 7, 0);
    // The side is odd, so the even steps end dark at size - 9: 8, 10, 12 for size 21.
    for (int i = 8; i <= size - 9; i += 2) {
        SetModule(g_sbyCell, 6, i, true);
        SetModule(g_sbyCell, i, 6, true);
    }
    SetModule(g_sbyCell, size - 8, 8, true);
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
