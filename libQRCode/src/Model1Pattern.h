// Model 1 template: finder and timing patterns, the corner module, and the
// codewords in stream order in fixed 2 x 4 and 4 x 2 cell blocks, with the
// extension patterns along the right and bottom edges.
#ifndef VESKORA_QRCODE_MODEL1PATTERN_H
#define VESKORA_QRCODE_MODEL1PATTERN_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// Sets the dark bits of a codeword in the 2-wide, 4-high block whose bottom
// right module is at (row y, column x): rows y to y - 3, right module first.
void SetVerticalCode(int x, int y, uint8_t byCode);

// Sets the dark bits of a codeword in the 4-wide, 2-high block whose bottom
// right module is at (row y, column x): row y then y - 1, right to left.
void SetHorizontalCode(int x, int y, uint8_t byCode);

// Builds the Model 1 template in g_sbyCell and the function map in
// g_sbyFunction for g_bySize; returns the number of codeword blocks of the
// placement sequence (the version's total codewords).
uint32_t SetModel1Pattern();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
