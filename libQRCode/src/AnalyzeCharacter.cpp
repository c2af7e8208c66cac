#include "AnalyzeCharacter.h"

#include "QrDataBits.h"
#include "QrState.h"
#include "QrTables.h"

namespace com {
namespace veskora {
namespace qrcode {

namespace {

// One pass of the analysis: the mode it cuts out, the bytes per character,
// the bits a block of its own costs beyond its data (mode indicator and
// count, as the analysis reckons them), and the blocks it looks into.
struct ModePass {
    uint8_t byMode;
    uint8_t byUnit;
    uint8_t byOverhead;
    bool (*isCharacter)(const uint8_t* p);
    bool (*scans)(uint8_t byBlockMode);
};

constexpr uint8_t kAlphanumericOverhead = 17;

bool IsKanjiAt(const uint8_t* p) { return IsKanjiPair(p[0], p[1]); }
bool IsAlphanumericAt(const uint8_t* p) { return sbAnalyzeCharacterTable[*p]; }
bool IsDigitAt(const uint8_t* p) { return *p >= '0' && *p <= '9'; }
bool ScansByte(uint8_t byBlockMode) { return byBlockMode == byteMode; }
bool ScansByteOrAlphanumeric(uint8_t byBlockMode) {
    return byBlockMode == byteMode || byBlockMode == alphanumericMode;
}

constexpr ModePass kPasses[] = {
    {kanjiMode, 2, 16, IsKanjiAt, ScansByte},
    {alphanumericMode, 1, kAlphanumericOverhead, IsAlphanumericAt, ScansByte},
    {numericMode, 1, 18, IsDigitAt, ScansByteOrAlphanumeric},
};

thread_local uint32_t sd_count;  // blocks in use

bool InsertBlock(uint32_t index, const QrBlockStruct& block) {
    QrBlockStruct* blocks = g_lpQrCode->lpBlock;
    if (sd_count >= g_lpQrCode->wBlock)
        return false;
    for (uint32_t i = sd_count; i > index; --i)
        blocks[i] = blocks[i - 1];
    blocks[index] = block;
    ++sd_count;
    return true;
}

void RemoveBlock(uint32_t index) {
    QrBlockStruct* blocks = g_lpQrCode->lpBlock;
    for (uint32_t i = index; i + 1 < sd_count; ++i)
        blocks[i] = blocks[i + 1];
    --sd_count;
}

// Makes bytes [start, end) of block `index` a block of mode byMode: the bytes
// after the run become a new block of the old mode, the bytes before it stay.
void CutRun(uint32_t index, uint32_t start, uint32_t end, uint8_t byMode) {
    QrBlockStruct* blocks = g_lpQrCode->lpBlock;
    if (end < blocks[index].wLength) {
        const QrBlockStruct tail = {static_cast<uint16_t>(blocks[index].wLength - end),
                                    blocks[index].byMode, blocks[index].lpbyCharacter + end};
        if (!InsertBlock(index + 1, tail))
            return;
        blocks[index].wLength = static_cast<uint16_t>(end);
    }
    if (start == 0) {
        blocks[index].byMode = byMode;
        return;
    }
    const QrBlockStruct run = {static_cast<uint16_t>(end - start), byMode,
                               blocks[index].lpbyCharacter + start};
    if (InsertBlock(index + 1, run))
        blocks[index].wLength = static_cast<uint16_t>(start);
}

bool Qualifies(const ModePass& pass, const QrBlockStruct& block, uint32_t start, uint32_t end) {
    if (start == 0 && end == block.wLength)
        return true;
    const uint32_t runBytes = end - start;
    return DataBits(pass.byMode, runBytes) + pass.byOverhead <= DataBits(block.byMode, runBytes);
}

// Cuts the first qualifying run of the pass's characters out of the block.
void ScanBlock(const ModePass& pass, uint32_t index) {
    const QrBlockStruct block = g_lpQrCode->lpBlock[index];
    uint32_t start = 0;
    while (start + pass.byUnit <= block.wLength) {
        if (!pass.isCharacter(block.lpbyCharacter + start)) {
            ++start;
            continue;
        }
        uint32_t end = start;
        while (end + pass.byUnit <= block.wLength && pass.isCharacter(block.lpbyCharacter + end))
            end += pass.byUnit;
        if (Qualifies(pass, block, start, end)) {
            CutRun(index, start, end, pass.byMode);
            return;
        }
        start = end;
    }
}

void RunPass(const ModePass& pass) {
    for (uint32_t i = 0; i < sd_count; ++i)
        if (pass.scans(g_lpQrCode->lpBlock[i].byMode))
            ScanBlock(pass, i);
}

// An alphanumeric block beside a byte block joins it when the block of its
// own costs more than its bytes would.
void MergePass() {
    QrBlockStruct* blocks = g_lpQrCode->lpBlock;
    for (uint32_t i = 0; i + 1 < sd_count; ++i) {
        const uint8_t first = blocks[i].byMode;
        const uint8_t second = blocks[i + 1].byMode;
        uint32_t alphanumericLength;
        if (first == alphanumericMode && second == byteMode)
            alphanumericLength = blocks[i].wLength;
        else if (first == byteMode && second == alphanumericMode)
            alphanumericLength = blocks[i + 1].wLength;
        else
            continue;
        if (DataBits(byteMode, alphanumericLength) <
            DataBits(alphanumericMode, alphanumericLength) + kAlphanumericOverhead) {
            blocks[i].wLength = static_cast<uint16_t>(blocks[i].wLength + blocks[i + 1].wLength);
            blocks[i].byMode = byteMode;
            RemoveBlock(i + 1);
        }
    }
}

}  // namespace

void AnalyzeCharacter(const uint8_t* lpbyCharacter, uint16_t wLength) {
    g_lpQrCode->lpBlock[0] = {wLength, byteMode, lpbyCharacter};
    sd_count = 1;
    for (const ModePass& pass : kPasses)
        RunPass(pass);
    MergePass();
    g_lpQrCode->wBlock = sd_count;
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
