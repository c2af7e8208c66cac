// The page state of the line-mode printer and the only IPageController. It
// owns one CodePage, one PrintLine and one LogoStore for its whole life.
//
// Vertical position bookkeeping: every feed and line raster advances the
// position, which wraps at the page length (a page length of 0 keeps it at
// 0). With the contextual cut on (2 to 16 line feeds), blank line feeds are
// held back; N of them become a cut and a page end, and fewer are fed before
// whatever is printed or fed next.
#ifndef AMBREL_PAGECONTROLLER_H
#define AMBREL_PAGECONTROLLER_H

#include <veskora/CountedObject.h>
#include <cstdint>

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>

#include "IPageController.h"
#include "IPrintLine.h"

namespace com {
namespace veskora {
namespace ambrel {

class PageController : public CountedObject<IPageController> {
public:
    static constexpr uint32_t sd_maxVerticalTabs = 16;
    static constexpr uint32_t sd_maxHorizontalTabs = 16;
    static constexpr uint32_t sd_resolution = 203;

    PageController();

    // The PDF417 record after the printer initialise.
    static PDF417Attributes defaultPdf417Attributes();

    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void initialize() override;
    void executeVeskLineModeInitialize() override;

    void setPrintableWidth(uint32_t dots) override;
    void setLineFeedAmount(uint32_t dots) override;
    void setPageLineLength(uint32_t lines) override;
    void setPageLineLengthMM(uint32_t millimeters) override;
    void setCurrentPositionAsPageTop() override;
    void setVerticalTabPositions(const uint8_t tabs[], uint32_t numTabs) override;
    void clearVerticalTabs() override;
    void setLeftCharacterMargin(uint32_t leftMarginNumChars) override;
    void setRightCharacterMargin(uint32_t rightMarginNumChars) override;
    void setHorizontalTabPositions(const uint8_t tabs[], uint32_t numTabs) override;
    void clearHorizontalTabs() override;
    void setAlignment(Alignment alignment) override;
    void setRotation(Rotation rotation) override;

    const CharacterAttributes& getCharacterAttributes() const override;
    void setCharacterAttributes(const CharacterAttributes& attributes) override;
    const PDF417Attributes& getPdf417Attributes() const override;
    void setPdf417Attributes(const PDF417Attributes& attributes) override;
    void changeColorMode(ColorMode colorMode,
                         AutoRefCounted<dravik::IDravikVector> resultStore) override;
    ColorMode getColorMode() const override;
    void setColorState(ColorState colorState) override;
    ColorState getColorState() const override;
    bool getInvertedPrint() const override;
    void setInvertedPrint(bool inverted) override;
    AutoRefCounted<ICodePage> getCodePage() const override;
    AutoRefCounted<ILogoStore> getLogoStore() const override;

    void moveAbsoluteHorizontalPosition(uint32_t dotsFromLeftMargin,
                                        AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void moveRelativeLeft(uint32_t dots, AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void moveRelativeRight(uint32_t dots,
                           AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void executeHT(AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void printLineBuffer(bool lfEquivalent,
                         AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void feedDots(uint32_t dots, AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void executeLF(AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void feedLines(uint32_t lines, AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void executeVT(AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void executeFF(AutoRefCounted<dravik::IDravikVector> resultStore) override;
    void addRenderable(AutoRefCounted<IRenderable> renderable,
                       AutoRefCounted<dravik::IDravikVector> resultStore) override;

    virtual ~PageController();

    // A line feed; doContextualCut false skips the holding of blank lines.
    void executeLF(bool doContextualCut, AutoRefCounted<dravik::IDravikVector> resultStore);
    // Holds lfCount more blank line feeds, cutting for every N held.
    void incrementContextualCutLFCount(uint32_t lfCount,
                                       AutoRefCounted<dravik::IDravikVector> resultStore);
    // Feeds the held blank line feeds.
    void clearContextualCutLFCount(AutoRefCounted<dravik::IDravikVector> resultStore);
    void appendPaperFeedResult(AutoRefCounted<dravik::IPaperFeedMotorAction> paperFeed,
                               AutoRefCounted<dravik::IDravikVector> resultStore);
    void appendRasterResult(AutoRefCounted<dravik::IGenericRaster> raster,
                            AutoRefCounted<dravik::IDravikVector> resultStore);

private:
    PageController(const PageController&);
    PageController& operator=(const PageController&);

    // Reads the printer defaults and resets the page records to them.
    void applyPrinterDefaults();
    bool contextualCutOn() const;
    uint32_t characterCell() const;
    void advancePosition(uint64_t dots);
    // One or more feeds of dots in all (none for 0).
    void appendFeed(uint64_t dots, AutoRefCounted<dravik::IDravikVector>& resultStore);
    void appendCut(bool full, AutoRefCounted<dravik::IDravikVector>& resultStore);
    void appendPageEnd(AutoRefCounted<dravik::IDravikVector>& resultStore);

    static const dravik::IDravikFactory* sd_dravikFactory;
    static const configuration::IConfigurationSetFactory* sd_configFactory;

    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    uint32_t d_defaultLineSpacing;
    bool d_defaultFormFeedFunctionCut;
    bool d_defaultFormFeedCutMethodFull;
    uint32_t d_defaultContextualCutLFCount;
    bool d_defaultContextualCutTypeFull;
    uint32_t d_contextualCutLFCount;
    uint32_t d_lineFeedAmount;
    uint32_t d_numVerticalTabs;
    uint32_t d_verticalTabPositions[sd_maxVerticalTabs];
    uint32_t d_verticalPositionDots;
    uint32_t d_pageLengthDots;
    CharacterAttributes d_characterAttributes;
    PDF417Attributes d_pdf417Attributes;
    ColorMode d_colorMode;
    ColorState d_colorState;
    bool d_inverted;
    AutoRefCounted<IPrintLine> d_printLine;
    AutoRefCounted<ICodePage> d_codePage;
    AutoRefCounted<ILogoStore> d_logoStore;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
