/*
 * Lays the codeword stream into the symbol in fixed blocks, from the right edge over the middle
 * columns to the left side. The three placement functions draw on one thread-local counter, so
 * their order fixes which codeword lands where. Function modules are reserved first, and the
 * shared patterns and the dark corner are drawn after the codewords.
 */
#include "Model1Pattern.h"

#include "FunctionPatterns.h"
#include "QrMatrix.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

thread_local uint32_t sd_next;   // codewords of the stream placed so far
thread_local uint32_t sd_total;  // codewords of the stream

// Past the end of the stream this yields 0 but still counts, so sd_next ends as the number of
// blocks placed.
uint8_t NextCodeword() {
    const uint8_t codeword = sd_next < sd_total ? g_lpbyCode[sd_next] : 0;
    ++sd_next;
    return codeword;
}

// A vertical extension block: right column dark, left column light, unmasked.
void SetVerticalExtension(int x, int y) {
    FillModules(g_sbyCell, y - 3, x, 4, 1, true);
    ReserveModules(y - 3, x - 1, 4, 2);
}

// A horizontal extension block: bottom row dark, the row above light, unmasked.
void SetHorizontalExtension(int x, int y) {
    FillModules(g_sbyCell, y, x - 3, 1, 4, true);
    ReserveModules(y - 1, x - 3, 2, 4);
}

// Every second block along an edge is an extension, except near the finder. With edge 24, position
// 16 is one (8 / 4 = 2), 20 is not, and 12 is ruled out by the first test.
bool IsExtension(int edge, int position) {
    return position > 12 && ((edge - position) / 4) % 2 == 0;
}

void PlaceRightEdge(int size) {
    for (int y = size - 1; y > 8; y -= 4) {
        if (y != size - 1 && IsExtension(size - 1, y))
            SetVerticalExtension(size - 1, y);
        else
            SetVerticalCode(size - 1, y, NextCodeword());
    }
    for (int y = size - 1; y >= 9; y -= 4)
        SetVerticalCode(size - 3, y, NextCodeword());
    for (int y = size - 1; y >= 9; y -= 2)
        SetHorizontalCode(size - 5, y, NextCodeword());
}

void PlaceMiddle(int size) {
    for (int x = size - 9; x > 8; x -= 4) {
        if (IsExtension(size - 1, x))
            SetHorizontalExtension(x, size - 1);
        else
            SetHorizontalCode(x, size - 1, NextCodeword());
        for (int y = size - 3; y >= 7; y -= 2)
            SetHorizontalCode(x, y, NextCodeword());
        // Starting again at 5 steps over row 6, the horizontal timing pattern; the loop above
        // ended with rows 8 and 7.
        for (int y = 5; y >= 1; y -= 2)
            SetHorizontalCode(x, y, NextCodeword());
    }
}

void PlaceLeft(int size) {
    // The jump from 8 to 5 leaves out column 6, the vertical timing pattern.
    static const int columns[] = {8, 5, 3, 1};
    for (int x : columns)
        for (int y = size - 9; y >= 9; y -= 4)
            SetVerticalCode(x, y, NextCodeword());
}

}  // namespace

void SetVerticalCode(int x, int y, uint8_t byCode) {
    for (int bit = 0; bit < 8; ++bit)
        if ((byCode << bit) & 0x80)
            SetModule(g_sbyCell, y - bit / 2, x - bit % 2, true);
}

void SetHorizontalCode(int x, int y, uint8_t byCode) {
    for (int bit = 0; bit < 8; ++bit)
        if ((byCode << bit) & 0x80)
            SetModule(g_sbyCell, y - bit / 4, x - bit % 4, true);
}

uint32_t SetModel1Pattern() {
    const int size = g_bySize;
    ReserveCommonModules();
    // The first codeword's top four bits fall on this 2 x 2 corner. StreamBits counts 4 extra bits
    // for Model 1.
    ReserveModules(size - 2, size - 2, 2, 2);
    sd_next = 0;
    sd_total = TotalCodewords(model1Model, g_byVersion);
    PlaceRightEdge(size);
    PlaceMiddle(size);
    PlaceLeft(size);
    DrawCommonPatterns();
    SetModule(g_sbyCell, size - 1, size - 1, true);
    return sd_next;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
