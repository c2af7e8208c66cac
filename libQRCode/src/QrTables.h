// The encoder's fixed tables: symbol capacities of both models, character
// count lengths, partial group lengths, alignment spacing, format level
// indicators, the eight data masks, version information and the
// alphanumeric character set, with small accessors over them.
#ifndef VESKORA_QRCODE_QRTABLES_H
#define VESKORA_QRCODE_QRTABLES_H

#include <cstdint>

#include "QrCodeEncoder.h"

namespace com {
namespace veskora {
namespace qrcode {

// [model][version][0] total codewords, [1..4] data codewords for L, M, Q, H,
// [5] error-correction block counts packed L<<24 | M<<16 | Q<<8 | H.
extern const uint32_t sInformationTable[2][41][6];

// Character count indicator bits: [version class][mode], classes 1-9,
// 10-26 and 27-40.
extern const uint8_t sbyIndicaterLengthTable[3][4];

// Bits of a partial group: [0] numeric by 0, 1, 2 remaining digits,
// [1] alphanumeric by 0, 1 remaining character.
extern const uint8_t sbyBitLengthTable[2][3];

// Distance between alignment pattern centres of Model 2 by version (0: none).
extern const uint8_t sbyAlignmentStepTable[41];

// Error-correction level indicator of the format information by level.
extern const uint16_t swFormatTable[4];

// Data masks 0-7: 12 rows of 6 bytes (48 columns), repeating in both
// directions; a set bit inverts the module.
extern const uint8_t (&sbyMaskPatternTable)[8][12][6];

// 18-bit version information for versions 7-40 (index version - 7).
extern const uint32_t (&sdwVersionStreamTable)[34];

// True for the 45 characters of the alphanumeric mode.
extern const bool (&sbAnalyzeCharacterTable)[256];

// Alphanumeric values 0-44; 'a'-'z' take the values of 'A'-'Z', any other
// byte 0.
extern const uint8_t (&sbyConvAlnumTable)[256];

uint32_t TotalCodewords(uint8_t byModel, uint8_t byVersion);
uint32_t DataCodewords(uint8_t byModel, uint8_t byVersion, uint8_t byLevel);
uint32_t BlockCount(uint8_t byModel, uint8_t byVersion, uint8_t byLevel);

// Count indicator length of a mode at a version (1-40).
uint8_t IndicatorLength(uint8_t byVersion, uint8_t byMode);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
