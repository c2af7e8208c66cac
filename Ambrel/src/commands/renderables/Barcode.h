// The one-dimensional barcode command and the renderable that draws it:
//   ESC b n1 n2 n3 n4 d1 ... dk RS
// n1 the symbology (0 UPC-E, 1 UPC-A, 2 EAN-8, 3 EAN-13, 4 Code39, 5 ITF,
// 6 Code128, 7 Code93, 8 NW-7), n2 1-4 (HRI text off / on; 1 and 2 print the
// line right after the symbol, 3 and 4 let it go on), n3 1-9 the element
// widths, n4 1-255 the bar height; each of n1-n3 also as its ASCII digit. A
// refused parameter aborts the command at that byte, which stays in the
// input. The data runs to RS without a length limit, over any number of
// input blocks; at RS the symbology checks it and fixes the width, and data
// it refuses aborts the command (everything up to RS is consumed). The
// symbol is top-aligned and never wraps; with HRI it is 26 dots taller and
// the text starts two dots under the bars. A window narrower than the
// symbol, or none of its colour plane, gets nothing drawn. The parser keeps
// a pool of these: each stays completed from its execution until its line is
// drawn. resetState and abortedState give notInitializedException, and
// executeCommand gives notCompletedException in every state but completed.
#ifndef AMBREL_COMMANDS_RENDERABLES_BARCODE_H
#define AMBREL_COMMANDS_RENDERABLES_BARCODE_H

#include <cstdint>

#include "ICodePage.h"
#include "IPageController.h"
#include "RenderableCommand.h"
#include "barcodes/Code128.h"
#include "barcodes/SymbolData.h"
#include "barcodes/SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Barcode : public RenderableCommand {
public:
    struct InitializeData {
        IPageController::ColorState d_colorState;
    };

    typedef SymbolData::DataBlock DataBlock;

    enum Symbology : uint8_t {
        upcE = 0,
        upcA = 1,
        ean8 = 2,
        ean13 = 3,
        code39 = 4,
        itf = 5,
        code128 = 6,
        code93 = 7,
        nw7 = 8
    };

    // Rows added under the bars for the HRI text.
    static const uint32_t sd_hriHeight = 26;

    Barcode();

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
    // Keeps the system set and reads the "Ambrel/Barcodes/" settings; a
    // missing setting, or one of another type, leaves the value as it was.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    const uint8_t* getCommandHeader(uint32_t* headerLength) const override;
    CommandType getCommandType() const override;
    uint8_t getTerminatingCharacter() override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;
    uint32_t requiredRemainingDataLength() const override;
    uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) override;

    virtual ~Barcode();

protected:
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;
    bool heldAfterPerform() const override;

private:
    // Takes parameter byte for the parameter that remaining counts down to;
    // false when it is refused.
    bool takeBarcodeParameter(uint8_t byte);
    // At RS: completed, or aborted when the symbology refuses the data.
    void barcodeDataObtained();
    SymbolRequest request() const;
    bool hriShown() const;
    void drawHri(dravik::IRasterWindow* window, const HriText& hri) const;

    AutoRefCounted<ICodePage> d_codePage;
    SymbolData d_data;
    uint32_t d_reqRemainingDataLength;
    uint8_t d_n1;
    uint8_t d_n2;
    uint8_t d_n3;
    uint8_t d_n4;
    uint32_t d_width;
    uint32_t d_barcodeHeight;
    uint8_t d_formattedData[Code128::code128MaxFormattedDataLength];
    uint32_t d_formattedDataLength;
    bool d_protectFromMerge;
    bool d_protectFromCompress;
    bool d_handedOver;
    bool d_optionITFRenderBearerBars;
    uint32_t d_optionUPCAGuardBarHeight;
    uint32_t d_optionEAN13GuardBarHeight;
    uint32_t d_optionCODE39GuardBarHeight;
    bool d_optionCODE39FullASCII;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
