// The PDF417 commands and the renderable that draws the symbol:
//   ESC GS x S 0 n p1 p2  n = 0: aspect limits p1:p2 (1-99 each); n = 1:
//                         rows p1 (0 or 3-90) and columns p2 (0 or 1-30),
//                         not both 0, p1 x p2 < 929
//   ESC GS x S 1 n        error-correction level 0-8
//   ESC GS x S 2 n        module width 1-10 dots
//   ESC GS x S 3 n        row height 1-10 module widths
//   ESC GS x D nL nH d..  data, 1-1024 bytes
//   ESC GS x P            print the symbol
// Parameters are raw byte values. The settings and the data live in the page
// controller's PDF417 record, so they last until the printer initialise; a
// completed S or D writes only its own part of it, and a refused value or
// length leaves it unchanged (a D of more than 1024 bytes takes its bytes
// first). P prints the pending line with a line feed, encodes the record and
// prints the symbol on a line of its own, fed by exactly its height; no data,
// an encoder refusal or a symbol of 641 dots or more in either direction
// prints nothing. A print window narrower than the symbol draws nothing.
// resetState and abortedState both give notInitializedException, and
// executeCommand gives notCompletedException in every state but completed.
#ifndef AMBREL_COMMANDS_RENDERABLES_PDF417_H
#define AMBREL_COMMANDS_RENDERABLES_PDF417_H

#include <cstdint>

#include "IPageController.h"
#include "RenderableCommand.h"

namespace com {
namespace veskora {
namespace ambrel {

class Pdf417 : public RenderableCommand {
public:
    struct InitializeData {
        uint8_t d_command;                         // 'P', 'D' or 'S'
        uint8_t d_subCommand;                      // S: '0' to '3'
        IPageController::ColorState d_colorState;  // P
    };

    static const uint32_t sd_maxDataLength = 1024;
    // The symbol must stay below this many dots in both directions.
    static const uint32_t sd_sizeLimit = 641;

    Pdf417();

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
    void render(AutoRefCounted<dravik::IRasterWindow> windows[], uint32_t numWindows) override;

    // ICommand
    // Restores the working copy to the printer's defaults.
    void initialize() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~Pdf417();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    bool parametersComplete() override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;
    bool heldAfterPerform() const override;

private:
    // Copies the part of the working copy that this command set into the
    // page controller's record.
    void storeSettings(const AutoRefCounted<IPageController>& pageController);
    // Encodes the record into the encoder's image; false when nothing prints.
    bool encodeSymbol();
    void printSymbol(const AutoRefCounted<IPageController>& pageController,
                     const AutoRefCounted<dravik::IDravikVector>& resultStore);

    uint8_t d_command[2];  // command byte and sub-command digit
    bool d_accurateDataLength;
    IPageController::PDF417Attributes d_templates;   // the working copy
    IPageController::PDF417Attributes d_attributes;  // the record at execution
    const uint8_t* d_address;  // the last encoded image, 80 bytes a row
    uint32_t d_height;         // its rows
    uint32_t d_width;          // its columns
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
