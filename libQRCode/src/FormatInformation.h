// Format information: level and mask with their BCH(15,5) bits, in the two
// copies beside the finder patterns.
#ifndef VESKORA_QRCODE_FORMATINFORMATION_H
#define VESKORA_QRCODE_FORMATINFORMATION_H

#include <cstdint>

#include "QrMatrix.h"

namespace com {
namespace veskora {
namespace qrcode {

// The 15 bits: level indicator x 8 + mask, then the remainder of division by
// 0x537, XORed with 0x5412 (Model 2) or 0x2825 (Model 1).
uint16_t FormatInformation(uint8_t byModel, uint8_t byLevel, uint8_t byMask);

// Writes the bits into both format areas of a matrix of the given size.
void SetFormatInformation(QrMatrix& matrix, int size, uint16_t wBits);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
