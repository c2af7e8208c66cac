// The function patterns both models share: finder patterns with their
// separators, timing patterns, the format information areas and the dark
// module beside the lower left finder.
#ifndef VESKORA_QRCODE_FUNCTIONPATTERNS_H
#define VESKORA_QRCODE_FUNCTIONPATTERNS_H

namespace com {
namespace veskora {
namespace qrcode {

// Marks a rectangle of g_sbyFunction as function modules (left unmasked).
void ReserveModules(int row, int column, int height, int width);

// Reserves the three 8 x 8 finder corners, row and column 6, and the format
// areas of row 8 and column 8 (the dark module's place included).
void ReserveCommonModules();

// Gives the shared function patterns their values in g_sbyCell.
void DrawCommonPatterns();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
