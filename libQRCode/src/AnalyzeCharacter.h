// Mode analysis: splits raw bytes into numeric, alphanumeric, 8-bit byte and
// Kanji blocks where a mode of its own saves bits.
#ifndef VESKORA_QRCODE_ANALYZECHARACTER_H
#define VESKORA_QRCODE_ANALYZECHARACTER_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// Fills g_lpQrCode->lpBlock (capacity g_lpQrCode->wBlock, at least 1) with the
// blocks of the wLength bytes and sets wBlock to their number. The data start
// as one 8-bit byte block; Kanji, alphanumeric and numeric runs are cut out in
// three passes, then short alphanumeric blocks beside byte blocks are merged
// back. A cut that needs more blocks than the capacity is not made.
void AnalyzeCharacter(const uint8_t* lpbyCharacter, uint16_t wLength);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
