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

// Dark modules of each byte value.
struct BitCounts {
    uint8_t v[256];
};

constexpr BitCounts MakeBitCounts() {
    BitCounts t{};
    for (int i = 1; i < 256; ++i)
        t.v[i] = static_cast<uint8_t>(t.v[i >> 1] + (i & 1));
    return t;
}

constexpr BitCounts kBitCounts = MakeBitCounts();

// Scores one line given as one byte per module (1 = dark). The loops avoid
// branches on the module values, which are close to random.
uint32_t ScoreLine(const uint8_t* line, int size) {
    if (!line[0])
        return 0;
    // End of every run: written at each module, kept where the colour changes.
    uint8_t end[kMatrixRows + 1];
    int count = 0;
    for (int i = 1; i < size; ++i) {
        end[count] = static_cast<uint8_t>(i);
        count += line[i] != line[i - 1];
    }
    end[count++] = static_cast<uint8_t>(size);

    int runs[kMatrixRows];
    uint32_t score = 0;
    for (int k = 0, start = 0; k < count; start = end[k], ++k) {
        runs[k] = end[k] - start;
        score += static_cast<uint32_t>(runs[k] >= 5) * static_cast<uint32_t>(runs[k] - 2);
    }
    for (int k = 0; k + 4 < count; k += 2) {
        const int n = runs[k];
        const bool finder = (runs[k + 1] == n) & (runs[k + 2] == 3 * n) & (runs[k + 3] == n) & (runs[k + 4] == n);
        score += 40 * static_cast<uint32_t>(finder);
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
            squares += kBitCounts.v[square];
        }
    }
    return 3 * squares;
}

uint32_t CheckPatternHard(const QrMatrix& matrix, int size) {
    if (size <= 0)
        return 0;
    uint32_t score = 0;
    uint8_t line[kMatrixRows];
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c)
            line[c] = GetModule(matrix, r, c);
        score += ScoreLine(line, size);
    }
    for (int c = 0; c < size; ++c) {
        for (int r = 0; r < size; ++r)
            line[r] = GetModule(matrix, r, c);
        score += ScoreLine(line, size);
    }
    uint32_t dark = 0;
    for (int r = 0; r < size; ++r)
        for (int b = 0; b < (size + 7) / 8; ++b)
            dark += kBitCounts.v[matrix[r][b] & ColumnsBelow(b, size)];
    const int k = static_cast<int>(dark * 100 / static_cast<uint32_t>(size * size));
    score += 2 * static_cast<uint32_t>(k > 50 ? k - 50 : 50 - k);
    return score;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
