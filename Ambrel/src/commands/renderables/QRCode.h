// The QR Code commands and the renderable that draws the symbol:
//   ESC GS y S 0 n   model: 1 or 2 (raw or digit)
//   ESC GS y S 1 n   error-correction level: 0-3 for L, M, Q, H
//   ESC GS y S 2 n   cell size: 1-8 dots per module
//   ESC GS y D 1 m nL nH d..            data, mode analysis by the encoder
//   ESC GS y D 2 k (b nL nH d..) x k    data as k blocks of mode b (1 numeric,
//                                       2 alphanumeric, 3 8-bit byte, 4 Kanji)
//   ESC GS y P       print the symbol
// The settings and the data outlive every command and are restored only by
// initialize (Model 1, level L, 3-dot cells, no data). S ignores a value out
// of range. D 1 keeps at most 7,089 bytes and leaves the excess to the parser;
// D 1 with no data completes and leaves none. D 2 aborts at a block count of
// 0, a bad mode, an odd Kanji length or a byte its block's mode refuses; data
// beyond 7,089 bytes in all are read to the end of the command and then
// abort it; an empty block ends at once and adds nothing. P prints the pending
// line, then the symbol on a line of its own fed by exactly its height; it
// prints nothing without complete data or when no version holds the data.
// The symbol is drawn on the black plane, only when its window is wide
// enough, and is protected from merging and compressing.
#ifndef AMBREL_COMMANDS_RENDERABLES_QRCODE_H
#define AMBREL_COMMANDS_RENDERABLES_QRCODE_H

#include <cstdint>

#include "QrCodeEncoder.h"
#include "RenderableCommand.h"

namespace com {
namespace veskora {
namespace ambrel {

class QRCode : public RenderableCommand {
public:
    struct InitializeData {
        uint8_t d_command;     // 'P', 'S' or 'D'
        uint8_t d_subCommand;  // S: '0'-'2', D: '1' or '2'
    };

    enum qrDataMode {
        automatic = 0,  // D 1
        manual = 1      // D 2
    };

    static constexpr uint32_t sd_maxDataLength = 7089;
    static constexpr uint32_t sd_maxBlocks = 256;
    static constexpr uint8_t sd_defaultCellSize = 3;

    QRCode();

    // IRenderable
    VerticalAlignment getVerticalAlignment() const override;
    bool isHorizontalPositionFixed() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    uint32_t getDepth() const override;
    uint32_t getHeightMag() const override;
    bool canCauseLineWrap() const override;
    bool protectFromMerge() const override;
    bool protectFromCompress() const override;
    dravik::IRasterWindow::ColorPlaneKey getRequiredColorPlanes() const override;
    void render(AutoRefCounted<dravik::IRasterWindow> windows[], uint32_t numWindows) override;

    // ICommand
    void initialize() override;
    void setCommandData(const void* data, uint32_t length) override;
    // D 2 answers the open length until its last block is in.
    uint32_t requiredRemainingDataLength() const override;

    virtual ~QRCode();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    bool parametersComplete() override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;
    // P hands the symbol to a line it prints at once, so the object is free
    // again when perform returns.
    bool heldAfterPerform() const override;

private:
    void takeSetting(uint8_t byte);
    void takeAutomaticByte(uint32_t position, uint8_t byte);
    void takeManualByte(uint8_t byte);
    void takeBlockParameter(uint8_t byte);
    // A data byte of the current manual block, tested by the block's mode.
    void takeBlockData(uint8_t byte);
    bool acceptsBlockByte(uint8_t byte);
    // The current block has all its bytes: the next one, or the end.
    void endBlock();
    // Refuses the data in hand: the command aborts and leaves no data.
    void refuseData();
    bool encode();

    uint8_t d_command[2];
    qrcode::QrCodeStruct qrCode;
    qrcode::QrBlockStruct qrBlocks[sd_maxBlocks];
    uint8_t d_cellSize;
    uint8_t d_data[sd_maxDataLength];
    uint32_t d_dataLength;
    uint32_t d_dataRead;
    uint8_t d_totalBlocks;
    uint8_t d_blockRead;
    uint8_t d_blockParametersRead;
    uint32_t d_blockDataStart;
    uint32_t d_blockLength;
    qrDataMode d_dataMode;
    bool d_qrDataComplete;
    // D 2 data beyond the store: the rest is read and dropped, then refused.
    bool d_dataOverflow;
    uint8_t d_d1;
    bool d_kanjiByte1Consumed;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
