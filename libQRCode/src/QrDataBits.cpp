/*
 * Works out bit and character counts from a block's length in bytes, taking whole groups first and
 * the remainder from a table.
 */
#include "QrDataBits.h"

#include "QrCodeEncoder.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

uint32_t DataBits(uint8_t byMode, uint32_t wLength) {
    switch (byMode) {
    // Eight digits take 10 * 2 + 7 = 27 bits.
    case numericMode: return 10 * (wLength / 3) + sbyBitLengthTable[0][wLength % 3];
    case alphanumericMode: return 11 * (wLength / 2) + sbyBitLengthTable[1][wLength % 2];
    case byteMode: return 8 * wLength;
    // An odd last byte adds nothing, as the division drops it.
    default: return 13 * (wLength / 2);
    }
}

uint32_t CharacterCount(uint8_t byMode, uint32_t wLength) {
    return byMode == kanjiMode ? wLength / 2 : wLength;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
