// Error correction: the Reed-Solomon codewords of every block, stored after
// the data codewords in g_lpbyCode.
#ifndef VESKORA_QRCODE_SETCORRECTIONCODE_H
#define VESKORA_QRCODE_SETCORRECTIONCODE_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// Remainder of data(x) * x^wCount divided by the generator for wCount
// codewords, written to lpbyRemainder (wCount bytes).
void ComputeRemainder(const uint8_t* lpbyData, uint32_t wLength, const uint8_t* lpbyGenerator,
                      uint32_t wCount, uint8_t* lpbyRemainder);

// Splits the data codewords of the chosen version and level into blocks (the
// last D mod B blocks one codeword longer), stores the error-correction
// codewords of block 1, 2, ... after the data and fills any codewords left
// over (some Model 1 versions) with 0xEC and 0x11 alternately.
void SetCorrectionCode();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
