#include "GetVersion.h"

#include "QrDataBits.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

uint64_t StreamBits(const QrCodeStruct& qrCode, uint8_t byVersion) {
    uint64_t bits = qrCode.byModel == model1Model ? 4 : 0;
    for (uint32_t i = 0; i < qrCode.wBlock; ++i) {
        const QrBlockStruct& block = qrCode.lpBlock[i];
        bits += 4 + IndicatorLength(byVersion, block.byMode) + DataBits(block.byMode, block.wLength);
    }
    return bits;
}

BOOL GetVersion() {
    const QrCodeStruct& qrCode = *g_lpQrCode;
    // The count lengths grow with the version class; a class is tried only
    // when the data overflow the largest version of the class before it.
    static const uint8_t lastOfClass[] = {9, 26, 40};
    uint64_t codewords = 0;
    for (uint8_t last : lastOfClass) {
        codewords = (StreamBits(qrCode, last) + 7) / 8;
        if (codewords <= DataCodewords(qrCode.byModel, last, qrCode.byLevel))
            break;
    }
    for (uint8_t version = 1; version <= 40; ++version) {
        if (DataCodewords(qrCode.byModel, version, qrCode.byLevel) >= codewords) {
            g_byVersion = version;
            g_bySize = static_cast<uint8_t>(4 * version + 17);
            return true;
        }
    }
    return false;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
