// Bit stream: the blocks of g_lpQrCode as data codewords in g_lpbyCode, with
// terminator and pad codewords up to the data capacity of the version.
#ifndef VESKORA_QRCODE_CONVERTTOCHARACTER_H
#define VESKORA_QRCODE_CONVERTTOCHARACTER_H

#include "QrCodeEncoder.h"

namespace com {
namespace veskora {
namespace qrcode {

// Writes the data codewords of the chosen version and level. Each block is
// its mode indicator, character count and data, most significant bit first;
// Model 1 streams begin after four zero bits.
void ConvertToCharacter();

// The data of one block, appended to the stream.
void ConvertNumber(const QrBlockStruct& block);
void ConvertAlnum(const QrBlockStruct& block);
void ConvertBinary(const QrBlockStruct& block);
void ConvertKanji(const QrBlockStruct& block);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
