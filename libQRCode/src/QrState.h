// The encoder's module state, shared by its stages for one symbol at a time:
// the record being encoded, its codeword buffer (the record's own matrix
// storage), the chosen version and size, the unmasked template and the map
// of function modules that masking leaves alone.
#ifndef VESKORA_QRCODE_QRSTATE_H
#define VESKORA_QRCODE_QRSTATE_H

#include <cstdint>

#include "QrCodeEncoder.h"

namespace com {
namespace veskora {
namespace qrcode {

extern QrCodeStruct* g_lpQrCode;
extern uint8_t* g_lpbyCode;
extern uint8_t g_byVersion;
extern uint8_t g_bySize;
extern uint8_t g_sbyCell[184][23];
extern uint8_t g_sbyFunction[184][23];

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
