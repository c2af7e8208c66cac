// The encoder's entry points: each runs the stages in order over the module
// state, from the blocks to the finished matrix.
#include "QrCodeEncoder.h"

#include "AnalyzeCharacter.h"
#include "AnalyzePattern.h"
#include "ConvertToCharacter.h"
#include "GetVersion.h"
#include "QrState.h"
#include "SetCorrectionCode.h"
#include "SetPattern.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

// Model and level index the capacity tables without a further range check, so larger values must
// be refused here.
bool SettingsUsable(const QrCodeStruct& qrCode) {
    return qrCode.byModel <= model2Model && qrCode.byLevel <= highLevel;
}

// A record with no blocks passes, and a block of length 0 may have a null character pointer.
bool BlocksUsable(const QrCodeStruct& qrCode) {
    if (qrCode.wBlock > 0 && qrCode.lpBlock == nullptr)
        return false;
    for (uint32_t i = 0; i < qrCode.wBlock; ++i) {
        const QrBlockStruct& block = qrCode.lpBlock[i];
        if (block.byMode > kanjiMode || (block.wLength > 0 && block.lpbyCharacter == nullptr))
            return false;
    }
    return true;
}

// Points the module state at the record. GetVersion reads it from there, so this must run before
// it.
void Attach(QrCodeStruct* lpQrCode) {
    g_lpQrCode = lpQrCode;
    g_lpbyCode = &lpQrCode->sbyCell[0][0];
}

}  // namespace

BOOL MakeQrCode(QrCodeStruct* lpQrCode) {
    if (lpQrCode == nullptr || !SettingsUsable(*lpQrCode) || !BlocksUsable(*lpQrCode))
        return false;
    Attach(lpQrCode);
    // On failure bySize is left unwritten, while the module state stays attached to the record.
    if (!GetVersion())
        return false;
    lpQrCode->bySize = g_bySize;
    // Error correction is computed from the finished data codewords, and the pattern stages need
    // the complete stream.
    ConvertToCharacter();
    SetCorrectionCode();
    SetPattern();
    AnalyzePattern();
    return true;
}

BOOL MakeQrCodeEx(QrCodeStruct* lpQrCode, const uint8_t* lpbyCharacter, uint16_t wLength) {
    if (lpQrCode == nullptr || lpQrCode->wBlock == 0 || lpQrCode->lpBlock == nullptr)
        return false;
    if (!SettingsUsable(*lpQrCode) || (wLength > 0 && lpbyCharacter == nullptr))
        return false;
    Attach(lpQrCode);
    AnalyzeCharacter(lpbyCharacter, wLength);
    // MakeQrCode attaches the same record again and makes the block checks that were not made
    // above.
    return MakeQrCode(lpQrCode);
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
