// The encoder's module state, shared by its stages for one symbol at a time:
// the record being encoded, its codeword buffer (the record's own matrix
// storage), the chosen version and size, the unmasked template and the map
// of function modules that masking leaves alone. Each thread has its own, so
// that emulators on different threads encode symbols at the same time.
#ifndef VESKORA_QRCODE_QRSTATE_H
#define VESKORA_QRCODE_QRSTATE_H

#include <cstdint>

#include "QrCodeEncoder.h"

namespace com {
namespace veskora {
namespace qrcode {

extern thread_local QrCodeStruct* g_lpQrCode;
extern thread_local uint8_t* g_lpbyCode;
extern thread_local uint8_t g_byVersion;
extern thread_local uint8_t g_bySize;
extern thread_local uint8_t g_sbyCell[184][23];
extern thread_local uint8_t g_sbyFunction[184][23];

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
