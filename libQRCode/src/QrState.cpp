#include "QrState.h"

namespace com {
namespace veskora {
namespace qrcode {

QrCodeStruct* g_lpQrCode = nullptr;
uint8_t* g_lpbyCode = nullptr;
uint8_t g_byVersion = 0;
uint8_t g_bySize = 0;
uint8_t g_sbyCell[184][23];
uint8_t g_sbyFunction[184][23];

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
