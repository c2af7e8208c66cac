// Version choice: the smallest version whose data capacity at the model and
// level holds the blocks of g_lpQrCode.
#ifndef VESKORA_QRCODE_GETVERSION_H
#define VESKORA_QRCODE_GETVERSION_H

#include <cstdint>

#include "QrCodeEncoder.h"

namespace com {
namespace veskora {
namespace qrcode {

// Bits of the whole stream with the count lengths of the version class that
// byVersion belongs to (terminator and padding excluded).
uint64_t StreamBits(const QrCodeStruct& qrCode, uint8_t byVersion);

// Sets g_byVersion and g_bySize; false when no version 1-40 holds the data.
BOOL GetVersion();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
