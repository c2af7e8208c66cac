// The stored-logo commands and the renderable that prints a logo:
//   ESC FS q n [xL xH yL yH d1..dk] x n   defines the whole set of logos:
//       logo i is (xL + 256 xH) x 8 dots wide and (yL + 256 yH) x 8 tall,
//       k = width x height / 8 bytes in columns of height / 8 bytes
//   ESC FS p n m                          prints logo n (1-255) at scale m
//       (0 normal, 1 double width, 2 double height, 3 both; raw or digit)
// ESC FS q empties the store at its introducer, stores each logo as it
// arrives and, when executed, saves the defined slots and deletes every
// other; a logo of size 0 ends the command with the logos read so far. A
// logo of more than sd_maxLogoDataLength bytes (or one whose buffer cannot
// be had) is refused before any allocation: its bytes are read and dropped,
// its slot stays empty and the next logo follows. ESC FS p prints the
// pending line, then the logo on a line of its own fed by exactly its height;
// n = 0 or another scale aborts it, an empty slot prints only the pending
// line. In the two-colour mode the logo's partner (n + 1 for odd n, n - 1 for
// even n; 255 has none) is drawn on the alternate plane. Logos wider or
// taller than their window are clipped. Without a logo store the bytes are
// read and nothing is stored or printed.
#ifndef AMBREL_COMMANDS_RENDERABLES_LOGO_H
#define AMBREL_COMMANDS_RENDERABLES_LOGO_H

#include <cstdint>
#include <memory>

#include "ILogoStore.h"
#include "IPageController.h"
#include "RenderableCommand.h"

namespace com {
namespace veskora {
namespace ambrel {

class Logo : public RenderableCommand {
public:
    struct InitializeData {
        InitializeData();

        uint8_t d_command;  // 'p' or 'q'
        AutoRefCounted<ILogoStore> d_logoStore;
        IPageController::ColorMode d_colorMode;  // read for 'p'
    };

    // The largest logo that ESC FS q stores, in data bytes.
    static constexpr uint32_t sd_maxLogoDataLength = 1u << 20;
    static constexpr uint32_t sd_numLogos = 255;

    Logo();

    // IRenderable
    VerticalAlignment getVerticalAlignment() const override;
    bool isHorizontalPositionFixed() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    uint32_t getDepth() const override;
    uint32_t getHeightMag() const override;
    bool canCauseLineWrap() const override;
    dravik::IRasterWindow::ColorPlaneKey getRequiredColorPlanes() const override;
    void render(AutoRefCounted<dravik::IRasterWindow> windows[], uint32_t numWindows) override;

    // ICommand
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;
    uint32_t requiredRemainingDataLength() const override;
    uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) override;

    virtual ~Logo();

protected:
    // ESC FS p: n, then m.
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;
    // The logo's line is printed within perform, which draws and frees it.
    bool heldAfterPerform() const override;

private:
    // ESC FS q: the count or a size byte.
    void takeDefinitionByte(uint8_t byte);
    // All four size bytes are in: the data follow, or the command ends.
    void beginLogoData();
    // The logo's data are all in: stored (unless refused), then the next.
    void endLogoData();
    void clearLogoSize();
    // The slot's logo: its data, or null with 0 x 0.
    const uint8_t* slotData(int32_t slot, uint32_t* width, uint32_t* height) const;
    uint32_t xMag() const;
    uint32_t yMag() const;
    void drawSlot(dravik::IRasterWindow* window, int32_t slot) const;

    uint8_t d_command;
    AutoRefCounted<ILogoStore> d_logoStore;
    IPageController::ColorMode d_colorMode;
    int32_t d_printLogoNumber;  // slot index
    int32_t d_printLogoScale;
    int32_t d_numberOfLogosToStore;
    int32_t d_xn1;
    int32_t d_xn2;
    int32_t d_yn1;
    int32_t d_yn2;
    int32_t d_logosRead;
    uint32_t d_logoWidth;
    uint32_t d_logoHeight;
    // Counted in 64 bits: a refused logo may announce more than 4 GB.
    uint64_t d_totalLogoBytes;
    uint64_t d_readIdx;
    bool d_readingData;
    std::unique_ptr<uint8_t[]> d_logoBuffer;  // null while a refused logo is read
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
