/*
 * Defines the per-thread state. The two pointers own nothing, and the matrices start zeroed in
 * each thread.
 */
#include "QrState.h"

namespace com {
namespace veskora {
namespace qrcode {

thread_local QrCodeStruct* g_lpQrCode = nullptr;
thread_local uint8_t* g_lpbyCode = nullptr;
thread_local uint8_t g_byVersion = 0;
thread_local uint8_t g_bySize = 0;
thread_local uint8_t g_sbyCell[184][23];
thread_local uint8_t g_sbyFunction[184][23];

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
