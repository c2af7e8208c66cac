// Arithmetic of GF(256) with the polynomial x^8 + x^4 + x^3 + x^2 + 1 and the
// Reed-Solomon generator polynomials of every error-correction codeword count
// the two models use. All tables are computed at compile time.
#ifndef VESKORA_QRCODE_QRGALOISFIELD_H
#define VESKORA_QRCODE_QRGALOISFIELD_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

// Logarithm: swTransTable[a^i] = i for the 255 non-zero elements.
extern const uint16_t (&swTransTable)[256];
// Antilogarithm: sbyAlphaTable[i] = a^i for i = 0..254 (index 255 repeats 1).
extern const uint8_t (&sbyAlphaTable)[256];

// The generator for wCount codewords, the product of (x - a^i) for
// i = 0..wCount-1, as the exponents of its wCount coefficients below the
// leading x^wCount, highest first. Null for a count no symbol uses.
const uint8_t* GetCorrectionTable(uint32_t wCount);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
