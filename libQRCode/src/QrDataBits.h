// Sizes in the bit stream: the data bits that a run of bytes costs in a mode
// (mode indicator and count excluded) and the character count of a block.
#ifndef VESKORA_QRCODE_QRDATABITS_H
#define VESKORA_QRCODE_QRDATABITS_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// Numeric 10 bits per 3 digits (a final 2 take 7, a final 1 takes 4),
// alphanumeric 11 per 2 characters (a final one 6), 8-bit byte 8 per byte,
// Kanji 13 per byte pair.
uint32_t DataBits(uint8_t byMode, uint32_t wLength);

// Characters of wLength bytes in a mode: Kanji counts pairs, the others bytes.
uint32_t CharacterCount(uint8_t byMode, uint32_t wLength);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
