/*
 * Appends Reed-Solomon error correction to the data codewords by polynomial division over GF(256).
 * SetCorrectionCode derives the block sizes from the tables and has ComputeRemainder write each
 * block's check codewords behind the data. g_lpQrCode, g_byVersion and the data in g_lpbyCode must
 * be set beforehand.
 */
#include "SetCorrectionCode.h"

#include <cstring>

#include "QrGaloisField.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

void ComputeRemainder(const uint8_t* lpbyData, uint32_t wLength, const uint8_t* lpbyGenerator,
                      uint32_t wCount, uint8_t* lpbyRemainder) {
    std::memset(lpbyRemainder, 0, wCount);
    if (lpbyGenerator == nullptr || wCount == 0)
        return;
    for (uint32_t i = 0; i < wLength; ++i) {
        // The byte about to be shifted out, combined with the next data byte, is the quotient term
        // that scales the generator.
        const uint8_t factor = lpbyData[i] ^ lpbyRemainder[0];
        std::memmove(lpbyRemainder, lpbyRemainder + 1, wCount - 1);
        lpbyRemainder[wCount - 1] = 0;
        // Zero has no logarithm, and a zero term subtracts nothing.
        if (factor == 0)
            continue;
        const uint32_t exponent = swTransTable[factor];
        // The generator holds exponents, so adding them multiplies; 200 + 100 wraps to 45 because
        // a^255 is 1.
        for (uint32_t j = 0; j < wCount; ++j)
            lpbyRemainder[j] ^= sbyAlphaTable[(lpbyGenerator[j] + exponent) % 255];
    }
}

void SetCorrectionCode() {
    const QrCodeStruct& qrCode = *g_lpQrCode;
    const uint32_t data = DataCodewords(qrCode.byModel, g_byVersion, qrCode.byLevel);
    const uint32_t total = TotalCodewords(qrCode.byModel, g_byVersion);
    const uint32_t blocks = BlockCount(qrCode.byModel, g_byVersion, qrCode.byLevel);
    const uint32_t count = (total - data) / blocks;
    const uint32_t shortLength = data / blocks;
    // With 62 codewords in 4 blocks, blocks 0 and 1 take 15 and blocks 2 and 3 take 16.
    const uint32_t firstLong = blocks - data % blocks;
    const uint8_t* generator = GetCorrectionTable(count);

    uint32_t offset = 0;
    for (uint32_t b = 0; b < blocks; ++b) {
        const uint32_t length = shortLength + (b >= firstLong ? 1 : 0);
        ComputeRemainder(g_lpbyCode + offset, length, generator, count, g_lpbyCode + data + b * count);
        offset += length;
    }
    for (uint32_t i = data + blocks * count, pad = 0; i < total; ++i, ++pad)
        g_lpbyCode[i] = (pad % 2 == 0) ? 0xEC : 0x11;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
