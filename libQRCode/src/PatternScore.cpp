#include "PatternScore.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

// Row bits moved one module to the left: bit of column c holds column c + 1.
inline uint8_t NextColumn(const uint8_t* row, int b) {
    const uint8_t following = b + 1 < kMatrixRowBytes ? row[b + 1] : 0;
    return static_cast<uint8_t>(row[b] << 1 | following >> 7);
}

// Mask of the columns below `limit` within byte b.
inline uint8_t ColumnsBelow(int b, int limit) {
    const int columns = limit - 8 * b;
    if (columns >= 8)
        return 0xFF;
    if (columns <= 0)
        return 0;
    return static_cast<uint8_t>(0xFF << (8 - columns));
}

uint32_t ScoreLine(const QrMatrix& matrix, int size, int line, bool vertical) {
    auto module = [&](int i) {
        return vertical ? GetModule(matrix, i, line) : GetModule(matrix, line, i);
    };
    if (!module(0))
        return 0;
    uint8_t runs[kMatrixRows];
    int count = 0;
    runs[0] = 1;
    for (int i = 1; i < size; ++i) {
        if (module(i) == module(i - 1))
            ++runs[count];
        else
            runs[++count] = 1;
    }
    ++count;
    uint32_t score = 0;
    for (int k = 0; k < count; ++k)
        if (runs[k] >= 5)
            score += runs[k] - 2;
    for (int k = 0; k + 4 < count; k += 2) {
        const int n = runs[k];
        if (runs[k + 1] == n && runs[k + 2] == 3 * n && runs[k + 3] == n && runs[k + 4] == n)
            score += 40;
    }
    return score;
}

}  // namespace

uint32_t CheckPatternEasy(const QrMatrix& matrix, int size) {
    const int bytes = (size + 7) / 8;
    uint32_t squares = 0;
    for (int r = 0; r + 1 < size; ++r) {
        const uint8_t* upper = matrix[r];
        const uint8_t* lower = matrix[r + 1];
        for (int b = 0; b < bytes; ++b) {
            const uint8_t same = static_cast<uint8_t>(~(upper[b] ^ lower[b]));
            const uint8_t sameNext = static_cast<uint8_t>(~(NextColumn(upper, b) ^ NextColumn(lower, b)));
            const uint8_t sameAcross = static_cast<uint8_t>(~(upper[b] ^ NextColumn(upper, b)));
            const uint8_t square = same & sameNext & sameAcross & ColumnsBelow(b, size - 1);
            squares += static_cast<uint32_t>(__builtin_popcount(square));
        }
    }
    return 3 * squares;
}

uint32_t CheckPatternHard(const QrMatrix& matrix, int size) {
    if (size <= 0)
        return 0;
    uint32_t score = 0;
    for (int line = 0; line < size; ++line)
        score += ScoreLine(matrix, size, line, false);
    for (int line = 0; line < size; ++line)
        score += ScoreLine(matrix, size, line, true);
    uint32_t dark = 0;
    for (int r = 0; r < size; ++r)
        for (int b = 0; b < (size + 7) / 8; ++b)
            dark += static_cast<uint32_t>(__builtin_popcount(matrix[r][b] & ColumnsBelow(b, size)));
    const int k = static_cast<int>(dark * 100 / static_cast<uint32_t>(size * size));
    score += 2 * static_cast<uint32_t>(k > 50 ? k - 50 : 50 - k);
    return score;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
