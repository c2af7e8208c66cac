// Mask choice: builds the symbol under each of the eight masks, ranks them by
// the 2 x 2 score, scores the three best in full and keeps the lowest.
#ifndef VESKORA_QRCODE_ANALYZEPATTERN_H
#define VESKORA_QRCODE_ANALYZEPATTERN_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// The finished matrix for mask byNumber in g_lpQrCode->sbyCell: the template
// XOR the mask outside the function modules, rows and columns beyond the
// size cleared, and the format information of the model, level and mask.
void MakePattern(uint8_t byNumber);

// The three masks with the lowest scores, lowest first; a mask displaces a
// candidate only with a strictly lower score.
void RankCandidates(const uint32_t lpdwScore[8], uint8_t lpbyCandidate[3]);

// Leaves the symbol with the chosen mask in g_lpQrCode->sbyCell; returns it.
uint8_t AnalyzePattern();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
