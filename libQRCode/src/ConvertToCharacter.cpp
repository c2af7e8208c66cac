/*
 * Turns the mode blocks into one continuous bit stream in g_lpbyCode. The converters pack their
 * characters into numbers and append them through PutBits, which shares a write position and a
 * limit per thread. ConvertToCharacter sets both before any block is written, and FinishStream
 * closes the stream from where the last block ended.
 */
#include "ConvertToCharacter.h"

#include <cstring>

#include "QrDataBits.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

thread_local uint32_t sd_bitPosition;  // next bit of the stream
thread_local uint32_t sd_bitLimit;     // bits of the data codewords

// Appends the low byCount bits of dwValue, most significant first. Bits past
// the data capacity are dropped; the version choice keeps the stream inside.
void PutBits(uint32_t dwValue, uint8_t byCount) {
    for (int bit = byCount - 1; bit >= 0; --bit, ++sd_bitPosition) {
        // The position advances for dropped bits too, so FinishStream then finds the stream full
        // and adds nothing.
        if (sd_bitPosition >= sd_bitLimit)
            continue;
        if ((dwValue >> bit) & 1)
            g_lpbyCode[sd_bitPosition >> 3] |= static_cast<uint8_t>(0x80 >> (sd_bitPosition & 7));
    }
}

uint32_t Digit(uint8_t c) { return static_cast<uint32_t>(c - '0'); }

// Up to four zero bits where capacity remains, then zeros to the byte
// boundary and the alternating pad codewords.
void FinishStream(uint32_t dwDataCodewords) {
    if (sd_bitPosition < sd_bitLimit) {
        const uint32_t free = sd_bitLimit - sd_bitPosition;
        sd_bitPosition += free < 4 ? free : 4;
    }
    // The skipped bits are already zero. A stream ending at bit 45 moves to 49, and (49 + 7) / 8 =
    // 7 leaves codeword 6 as it is and pads from codeword 7.
    for (uint32_t i = (sd_bitPosition + 7) / 8, pad = 0; i < dwDataCodewords; ++i, ++pad)
        g_lpbyCode[i] = (pad % 2 == 0) ? 0xEC : 0x11;
}

}  // namespace

void ConvertNumber(const QrBlockStruct& block) {
    const uint8_t* p = block.lpbyCharacter;
    uint32_t i = 0;
    // Three digits make at most 999, which fits 10 bits; one or two left over take a shorter
    // field.
    for (; i + 3 <= block.wLength; i += 3)
        PutBits(Digit(p[i]) * 100 + Digit(p[i + 1]) * 10 + Digit(p[i + 2]), 10);
    if (block.wLength - i == 2)
        PutBits(Digit(p[i]) * 10 + Digit(p[i + 1]), sbyBitLengthTable[0][2]);
    else if (block.wLength - i == 1)
        PutBits(Digit(p[i]), sbyBitLengthTable[0][1]);
}

void ConvertAlnum(const QrBlockStruct& block) {
    const uint8_t* p = block.lpbyCharacter;
    uint32_t i = 0;
    // The largest pair is 44 * 45 + 44 = 2024, which fits 11 bits.
    for (; i + 2 <= block.wLength; i += 2)
        PutBits(45u * sbyConvAlnumTable[p[i]] + sbyConvAlnumTable[p[i + 1]], 11);
    if (i < block.wLength)
        PutBits(sbyConvAlnumTable[p[i]], sbyBitLengthTable[1][1]);
}

void ConvertBinary(const QrBlockStruct& block) {
    for (uint32_t i = 0; i < block.wLength; ++i)
        PutBits(block.lpbyCharacter[i], 8);
}

void ConvertKanji(const QrBlockStruct& block) {
    const uint8_t* p = block.lpbyCharacter;
    for (uint32_t i = 0; i + 2 <= block.wLength; i += 2) {
        const uint32_t b1 = p[i];
        const uint32_t b2 = p[i + 1];
        // Closes the gap between the two lead byte ranges: 0x9F gives 30 and 0xE0 gives 31. The
        // pair 0x88 0x9F becomes 7 * 192 + 95 = 1439.
        const uint32_t row = b1 <= 0xDF ? b1 - 0x81 : b1 - 0xC1;
        PutBits(row * 0xC0 + (b2 - 0x40), 13);
    }
}

void ConvertToCharacter() {
    static const uint8_t modeIndicator[] = {0x1, 0x2, 0x4, 0x8};
    const QrCodeStruct& qrCode = *g_lpQrCode;
    const uint32_t dataCodewords = DataCodewords(qrCode.byModel, g_byVersion, qrCode.byLevel);
    // PutBits only sets one bits, so zeros in the data, the terminator and the Model 1 prefix rely
    // on this clearing.
    std::memset(g_lpbyCode, 0, dataCodewords);
    sd_bitLimit = 8 * dataCodewords;
    sd_bitPosition = qrCode.byModel == model1Model ? 4 : 0;
    for (uint32_t i = 0; i < qrCode.wBlock; ++i) {
        const QrBlockStruct& block = qrCode.lpBlock[i];
        // byMode indexes the table, so it must be 0 to 3.
        PutBits(modeIndicator[block.byMode], 4);
        PutBits(CharacterCount(block.byMode, block.wLength), IndicatorLength(g_byVersion, block.byMode));
        switch (block.byMode) {
        case numericMode: ConvertNumber(block); break;
        case alphanumericMode: ConvertAlnum(block); break;
        case byteMode: ConvertBinary(block); break;
        default: ConvertKanji(block); break;
        }
    }
    FinishStream(dataCodewords);
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
