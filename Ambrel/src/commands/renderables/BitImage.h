// The bit image commands and the renderable that draws them, 24 dots tall:
//   ESC K n1 n2 d..  n column bytes, each bit a 3 x 3 block (3 dots per column)
//   ESC L n1 n2 d..  n column bytes, each bit 1 dot wide and 3 tall
//   ESC k n1 n2 d..  24 rows of n bytes, one dot per bit
//   ESC X n1 n2 d..  n columns of 3 bytes, one dot per bit
// with n = n1 + 256 x n2. The image keeps what fits a buffer of the maximum
// printable width ("Ambrel/Defaults/Max Printable Width") and reads and drops
// the rest: for ESC k the excess of every row, for the others the excess at
// the end. "Ambrel/Graphics/Emphasize All" ORs the image one dot to the right
// (one dot wider). The image takes the colour and the inversion in force at
// its introducer. It is a fixed-position renderable: the print line draws it
// the moment it is executed, at the line's position, and so resets it.
#ifndef AMBREL_COMMANDS_RENDERABLES_BITIMAGE_H
#define AMBREL_COMMANDS_RENDERABLES_BITIMAGE_H

#include <cstdint>
#include <memory>
#include <string>

#include "IPageController.h"
#include "RenderableCommand.h"

namespace com {
namespace veskora {
namespace ambrel {

class BitImage : public RenderableCommand {
public:
    struct InitializeData {
        uint8_t d_command;
        IPageController::ColorState d_colorState;
        bool d_inverted;
    };

    static const uint32_t sd_imageHeight = 24;

    BitImage();

    // IRenderable
    VerticalAlignment getVerticalAlignment() const override;
    bool isHorizontalPositionFixed() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    uint32_t getDepth() const override;
    uint32_t getHeightMag() const override;
    bool canCauseLineWrap() const override;
    void render(AutoRefCounted<dravik::IRasterWindow> windows[], uint32_t numWindows) override;

    // ICommand
    // Reads the maximum printable width and the emphasis, and makes a new
    // cleared data buffer.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void reset() override;
    // Without a data buffer every command is refused.
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~BitImage();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    uint32_t takeParameterRun(uint32_t position, const uint8_t* bytes, uint32_t count) override;
    // The page controller draws the image at once; without one it is reset.
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    // Fixes the layout once both length bytes are known.
    void setLayout();
    // The source columns that the buffer holds.
    uint32_t drawableColumns() const;

    uint8_t d_command;
    std::unique_ptr<uint8_t[]> d_data;
    uint32_t d_maxPrintableWidth;
    uint32_t d_maxDataLength;
    int32_t d_n1;
    int32_t d_n2;
    uint32_t d_dataLength;
    uint32_t d_rowLength;       // ESC k: bytes of each source row
    uint32_t d_keptRowLength;   // ESC k: bytes of each row kept
    uint32_t d_keptLength;      // bytes kept in all
    dravik::IRasterWindow::BlockDataFormat d_dataFormat;
    uint32_t d_xMag;
    uint32_t d_yMag;
    uint32_t d_dataHeight;
    uint32_t d_sourceColumns;
    uint32_t d_width;
    bool d_emphasize;
    bool d_inverted;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
