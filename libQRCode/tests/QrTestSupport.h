// Helpers for the encoder tests: records with blocks over string storage and
// the module state pointed at them, as the entry points do.
#ifndef VESKORA_QRCODE_QRTESTSUPPORT_H
#define VESKORA_QRCODE_QRTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "QrCodeEncoder.h"
#include "QrMatrix.h"
#include "QrState.h"

namespace com {
namespace veskora {
namespace qrcode {
namespace test {

inline const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// A record of its own on the heap (it is large) with room for 256 blocks.
struct Record {
    std::unique_ptr<QrCodeStruct> qr = std::make_unique<QrCodeStruct>();
    std::vector<QrBlockStruct> blocks = std::vector<QrBlockStruct>(256);

    Record(uint8_t model, uint8_t level) {
        *qr = QrCodeStruct{};
        qr->lpBlock = blocks.data();
        qr->byModel = model;
        qr->byLevel = level;
    }

    void Add(uint8_t mode, const std::string& text) {
        blocks[qr->wBlock++] = {static_cast<uint16_t>(text.size()), mode, Bytes(text)};
    }

    // Points the module state at this record, as the entry points do.
    void Attach() {
        g_lpQrCode = qr.get();
        g_lpbyCode = &qr->sbyCell[0][0];
    }
};

// Sets the module state to a version without the version choice.
inline void UseVersion(uint8_t version) {
    g_byVersion = version;
    g_bySize = static_cast<uint8_t>(4 * version + 17);
}

// The Shift JIS bytes of n Kanji characters (a run through the first rows).
inline std::string KanjiText(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += static_cast<char>(0x88 + (i / 94) % 8);
        s += static_cast<char>(0x9F + i % 94);
    }
    return s;
}

}  // namespace test
}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
