// The line under composition. Renderables are placed at the current position
// and stored (up to 200; later ones take their room but are never drawn);
// fixed-position renderables are drawn at once into a line-wide buffer of 24
// rows that is merged into the line's raster. A renderable that may wrap and
// does not fit finishes the line first. finalizePrintLine draws the stored
// renderables into a raster of the printable width at their aligned
// positions, upside down for an inverted line, and empties the line.
// The printable width is published as "Hints/Scan Line Width".
#ifndef AMBREL_PRINTLINE_H
#define AMBREL_PRINTLINE_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <string>

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IDravikFactory.h>

#include "IPrintLine.h"

namespace com {
namespace veskora {
namespace ambrel {

class PrintLine final : public CountedObject<IPrintLine> {
public:
    struct PositionedRenderable {
        uint32_t position;  // dots from the left margin
        AutoRefCounted<IRenderable> renderable;
    };

    static constexpr uint32_t sd_maxRenderables = 200;
    static constexpr uint32_t sd_maxHorizontalTabs = 16;
    // The narrowest print region the margins may leave.
    static constexpr uint32_t sd_minPrintRegionWidth = 288;
    static constexpr uint32_t sd_defaultMaxPrintableWidth = 576;
    static constexpr uint32_t sd_resolution = 203;

    PrintLine();

    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void initialize() override;
    void executeVeskLineModeInitialize() override;
    void setPrintableWidth(uint32_t printableWidth) override;
    void setLineLeftMargin(uint32_t leftMargin) override;
    void setLineRightMargin(uint32_t rightMargin) override;
    uint32_t getDynamicHeight() const override;
    uint32_t getDynamicHeightMag() const override;
    void setHorizontalTabPositions(const uint32_t tabs[], uint32_t numTabs) override;
    void clearHorizontalTabs() override;
    void setAbsolutePosition(uint32_t position) override;
    void moveRelativeLeft(uint32_t dots) override;
    void moveRelativeRight(uint32_t dots) override;
    void executeHT() override;
    void setAlignment(Alignment alignment) override;
    void setRotation(dravik::IRasterWindow::Rotation rotation) override;
    AutoRefCounted<dravik::IGenericRaster> addRenderable(
        AutoRefCounted<IRenderable> renderable) override;
    AutoRefCounted<dravik::IGenericRaster> finalizePrintLine(uint32_t vertDots) override;
    void resetPrintLine() override;

    // A width text of the printer defaults in dots: the decimal number at
    // its start, cut to its low 8 bits, times 8 (0 when it has none).
    static uint32_t millimetreTextToDots(const std::string& text);
    // The maximum printable width in dots that a system set gives:
    // "Ambrel/Defaults/Max Printable Width" through millimetreTextToDots, or
    // sd_defaultMaxPrintableWidth when that is 0, missing or not text.
    static uint32_t maxPrintableWidth(
        const AutoRefCounted<configuration::IConfigurationSet>& systemConfig);

private:
    PrintLine(const PrintLine&);
    PrintLine& operator=(const PrintLine&);

    ~PrintLine();

    uint32_t fixedPrintBufferHeight() const;
    uint32_t readPrintableWidth() const;
    void publishPrintableWidth();
    uint32_t alignmentOffset() const;
    void drawRenderable(dravik::IGenericRaster* raster, const PositionedRenderable& entry,
                        uint32_t offset, uint32_t rows);
    void renderInto(IRenderable* renderable, dravik::IGenericRaster* raster, uint32_t x,
                    uint32_t y, uint32_t width, uint32_t height,
                    dravik::IRasterWindow::Rotation rotation, uint32_t colorPlanes);
    void mergeFixedPrintBuffer(dravik::IGenericRaster* raster, uint32_t offset, uint32_t rows);

    static const dravik::IDravikFactory* sd_dravikFactory;
    static const configuration::IConfigurationSetFactory* sd_configFactory;

    dravik::IGenericRaster::ColorPlaneHint d_colorPlaneHint;
    uint32_t d_hintBytesBeforeScanLine;
    uint32_t d_hintBytesAfterScanLine;
    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    AutoRefCounted<configuration::ISetting> d_printableWidthHintSetting;
    uint32_t d_maxPrintableWidth;
    uint32_t d_printableWidth;
    bool d_lineReset;
    uint32_t d_requiredColorPlanes;
    uint32_t d_lineLeftMargin;
    uint32_t d_lineRightMargin;
    uint32_t d_numHorizontalTabs;
    uint32_t d_horizontalTabPositions[sd_maxHorizontalTabs];
    uint32_t d_lineHeight;
    uint32_t d_lineDepth;
    uint32_t d_dynamicHeight;
    uint32_t d_dynamicBaselineHeight;
    uint32_t d_dynamicBaselineDepth;
    uint32_t d_dynamicHeightMag;
    bool d_dynamicProtectFromMerge;
    bool d_dynamicProtectFromCompress;
    uint32_t d_printRegionWidth;
    uint32_t d_printRegionPosition;
    uint32_t d_printRegionMaxPosition;
    Alignment d_alignment;
    dravik::IRasterWindow::Rotation d_rotation;
    PositionedRenderable d_renderables[sd_maxRenderables];
    uint32_t d_renderablesIdx;
    AutoRefCounted<dravik::IGenericRaster> d_fixedPrintBuffer;
    // Something was drawn into the fixed-position buffer since it was cleared.
    bool d_fixedPrintBufferUsed;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
