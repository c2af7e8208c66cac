// Arbitrary data through both entry points: the first byte picks the model,
// the level and the entry point, the second the block capacity; manual blocks
// are cut from the rest with a mode byte and a length byte each, unchecked.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "QrCodeEncoder.h"

using namespace com::veskora::qrcode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 0xFFFF)
        return 0;
    static QrCodeStruct qr;
    static QrBlockStruct blocks[256];
    qr = QrCodeStruct{};
    qr.lpBlock = blocks;
    qr.byModel = data[0] & 1;
    qr.byLevel = (data[0] >> 1) & 3;
    const uint8_t* rest = data + 2;
    const size_t length = size - 2;

    if ((data[0] & 8) == 0) {
        qr.wBlock = data[1];
        if (MakeQrCodeEx(&qr, rest, static_cast<uint16_t>(length)) && (qr.wBlock == 0 || qr.wBlock > data[1]))
            __builtin_trap();
        return 0;
    }
    size_t at = 0;
    while (at + 2 <= length && qr.wBlock < data[1] && qr.wBlock < 256) {
        const uint8_t mode = rest[at] & 3;
        size_t blockLength = rest[at + 1];
        at += 2;
        if (blockLength > length - at)
            blockLength = length - at;
        blocks[qr.wBlock++] = {static_cast<uint16_t>(blockLength), mode, rest + at};
        at += blockLength;
    }
    if (MakeQrCode(&qr) && (qr.bySize < 21 || qr.bySize > 177 || (qr.bySize - 17) % 4 != 0))
        __builtin_trap();
    return 0;
}
