// Access to packed module matrices: 23 bytes a row, module c of a row in bit
// 7 - (c % 8) of byte c / 8, 1 = dark.
#ifndef VESKORA_QRCODE_QRMATRIX_H
#define VESKORA_QRCODE_QRMATRIX_H

#include <cstdint>

namespace com {
namespace veskora {
namespace qrcode {

constexpr int kMatrixRows = 184;
constexpr int kMatrixRowBytes = 23;

using QrMatrix = uint8_t[kMatrixRows][kMatrixRowBytes];

inline bool GetModule(const QrMatrix& m, int row, int column) {
    return (m[row][column >> 3] >> (7 - (column & 7))) & 1;
}

inline void SetModule(QrMatrix& m, int row, int column, bool dark) {
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (column & 7));
    if (dark)
        m[row][column >> 3] |= bit;
    else
        m[row][column >> 3] &= static_cast<uint8_t>(~bit);
}

// Sets every module of the rectangle rows [row, row + height) and columns
// [column, column + width) to one value.
inline void FillModules(QrMatrix& m, int row, int column, int height, int width, bool dark) {
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c)
            SetModule(m, r, c, dark);
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
