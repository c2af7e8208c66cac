// Model 2 template: function patterns, alignment patterns and version
// information, with the interleaved codewords along the standard zigzag path.
#ifndef VESKORA_QRCODE_MODEL2PATTERN_H
#define VESKORA_QRCODE_MODEL2PATTERN_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// Alignment pattern centre coordinates of a version, ascending; returns their
// number (0 for version 1, at most 7).
int AlignmentPositions(uint8_t byVersion, uint8_t lpbyPosition[7]);

// Index in g_lpbyCode of the n-th codeword in placement order: data
// codeword i of every block in block order, the extra codeword of the longer
// blocks, then error-correction codeword i of every block.
uint32_t CodewordIndex(uint32_t n);

// Starts the placement path at the bottom right corner.
void ResetSymbolCharacterPosition();

// Moves to the next free module of the path (two-module columns from the
// right, alternating up and down, right module first, column 6 skipped);
// false when the path is exhausted.
bool UpdateSymbolCharacterPosition(int* lpRow, int* lpColumn);

// Builds the Model 2 template in g_sbyCell and the function map in
// g_sbyFunction for g_byVersion.
void SetModel2Pattern();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
