/*
 * Chooses the mask in two rounds, building each trial from the template g_sbyCell into the
 * caller's sbyCell. All eight masks get a first score, the ranking keeps three, and those are
 * built again for a second score that is added to the first. The template, the function map and
 * g_bySize must be complete beforehand.
 */
#include "AnalyzePattern.h"

#include <cstring>

#include "FormatInformation.h"
#include "PatternScore.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

void MakePattern(uint8_t byNumber) {
    QrCodeStruct& qrCode = *g_lpQrCode;
    const int size = g_bySize;
    const int bytes = (size + 7) / 8;
    // Thread-local matrices: their addresses are looked up once.
    const uint8_t(&cells)[184][23] = g_sbyCell;
    const uint8_t(&function)[184][23] = g_sbyFunction;
    std::memset(qrCode.sbyCell, 0, sizeof qrCode.sbyCell);
    for (int r = 0; r < size; ++r) {
        // The table repeats every 12 rows and every 6 bytes (48 columns): row 13, byte 7 reads
        // entry [1][1].
        const uint8_t* mask = sbyMaskPatternTable[byNumber][r % 12];
        for (int b = 0; b < bytes; ++b)
            qrCode.sbyCell[r][b] = static_cast<uint8_t>(cells[r][b] ^ (mask[b % 6] & ~function[r][b]));
    }
    // Comes last so that it replaces whatever the template holds in the format areas.
    SetFormatInformation(qrCode.sbyCell, size, FormatInformation(qrCode.byModel, qrCode.byLevel, byNumber));
}

void RankCandidates(const uint32_t lpdwScore[8], uint8_t lpbyCandidate[3]) {
    int count = 0;
    for (uint8_t mask = 0; mask < 8; ++mask) {
        int position = count;
        while (position > 0 && lpdwScore[mask] < lpdwScore[lpbyCandidate[position - 1]])
            --position;
        if (position >= 3)
            continue;
        // With three candidates held, the shift starts at the last slot and the third one drops
        // out.
        for (int i = (count < 3 ? count : 2); i > position; --i)
            lpbyCandidate[i] = lpbyCandidate[i - 1];
        lpbyCandidate[position] = mask;
        if (count < 3)
            ++count;
    }
}

uint8_t AnalyzePattern() {
    const int size = g_bySize;
    uint32_t easy[8];
    for (uint8_t mask = 0; mask < 8; ++mask) {
        MakePattern(mask);
        easy[mask] = CheckPatternEasy(g_lpQrCode->sbyCell, size);
    }
    uint8_t candidate[3];
    RankCandidates(easy, candidate);

    uint8_t best = candidate[0];
    uint32_t bestTotal = 0;
    for (int k = 0; k < 3; ++k) {
        MakePattern(candidate[k]);
        const uint32_t total = easy[candidate[k]] + CheckPatternHard(g_lpQrCode->sbyCell, size);
        // On equal totals the earlier candidate, ranked better by its first score, stays.
        if (k == 0 || total < bestTotal) {
            best = candidate[k];
            bestTotal = total;
        }
    }
    // The loop leaves the third candidate in sbyCell, so only another winner is built again.
    if (best != candidate[2])
        MakePattern(best);
    return best;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
