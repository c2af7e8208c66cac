// QR Code symbol encoder with a plain function interface.
//
// The caller fills a QrCodeStruct with mode blocks (or hands raw bytes to
// MakeQrCodeEx, which splits them into blocks itself), a model and a level.
// The encoder picks the smallest version that holds the data, adds the
// Reed-Solomon codewords, places them, chooses a mask and leaves the finished
// module matrix in sbyCell. Nothing is allocated; each thread encodes one
// symbol at a time (the encoder keeps module state of its own per thread and
// is not reentrant).
#ifndef VESKORA_QRCODE_QRCODEENCODER_H
#define VESKORA_QRCODE_QRCODEENCODER_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

using BOOL = bool;

// Values of QrBlockStruct::byMode.
enum QrMode : uint8_t {
    numericMode = 0,
    alphanumericMode = 1,
    byteMode = 2,
    kanjiMode = 3
};

// Values of QrCodeStruct::byModel.
enum QrModel : uint8_t {
    model1Model = 0,
    model2Model = 1
};

// Values of QrCodeStruct::byLevel.
enum QrLevel : uint8_t {
    lowLevel = 0,       // L
    mediumLevel = 1,    // M
    quartileLevel = 2,  // Q
    highLevel = 3       // H
};

// One mode block: wLength data bytes (a Kanji character counts two, as a
// Shift JIS pair). The encoder does not check that the bytes suit the mode.
struct QrBlockStruct {
    uint16_t wLength;
    uint8_t byMode;
    const uint8_t* lpbyCharacter;
};

// Input and output record, owned by the caller. The matrix has no quiet zone:
// row r is sbyCell[r], module c is bit 7 - (c % 8) of byte c / 8, 1 = dark.
// While a symbol is built the same storage holds its codewords.
struct QrCodeStruct {
    QrBlockStruct* lpBlock;
    uint32_t wBlock;        // block count (MakeQrCodeEx: capacity in, count out)
    uint8_t byModel;        // QrModel
    uint8_t byLevel;        // QrLevel
    uint8_t bySize;         // output: modules per side, 4 x version + 17
    uint8_t sbyCell[184][23];
};

// Encodes the caller's blocks. False when no version holds the data (or the
// record is unusable); sbyCell is then undefined.
BOOL MakeQrCode(QrCodeStruct* lpQrCode);

// Splits wLength raw bytes into at most wBlock blocks in lpBlock (the blocks
// point into lpbyCharacter, which must outlive the call), then encodes them as
// MakeQrCode. False at once when wBlock is 0.
BOOL MakeQrCodeEx(QrCodeStruct* lpQrCode, const uint8_t* lpbyCharacter, uint16_t wLength);

// The character tests of the mode analysis, for callers that check manual
// blocks: a Shift JIS pair of the Kanji mode, and one of the 45 characters of
// the alphanumeric mode ('0'-'9', 'A'-'Z', space, $ % * + - . / :).
BOOL IsKanjiPair(uint8_t b1, uint8_t b2);
BOOL IsAlphanumericCharacter(uint8_t c);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
