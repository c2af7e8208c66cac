#include "FormatInformation.h"

#include "QrCodeEncoder.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

uint16_t FormatInformation(uint8_t byModel, uint8_t byLevel, uint8_t byMask) {
    const uint32_t data = static_cast<uint32_t>(swFormatTable[byLevel]) << 3 | byMask;
    uint32_t rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    const uint32_t bits = (data << 10 | (rem & 0x3FF)) ^ (byModel == model1Model ? 0x2825 : 0x5412);
    return static_cast<uint16_t>(bits);
}

void SetFormatInformation(QrMatrix& matrix, int size, uint16_t wBits) {
    for (int i = 0; i < 15; ++i) {
        const bool dark = (wBits >> i) & 1;
        // Around the upper left finder: down column 8, then left along row 8.
        if (i < 6)
            SetModule(matrix, i, 8, dark);
        else if (i < 8)
            SetModule(matrix, i + 1, 8, dark);
        else if (i == 8)
            SetModule(matrix, 8, 7, dark);
        else
            SetModule(matrix, 8, 14 - i, dark);
        // The second copy: row 8 from the right edge, then up column 8.
        if (i < 8)
            SetModule(matrix, 8, size - 1 - i, dark);
        else
            SetModule(matrix, size - 15 + i, 8, dark);
    }
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
