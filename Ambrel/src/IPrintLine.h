// The line under composition: horizontal geometry (printable width, margins,
// print region, position), horizontal tabs, alignment and rotation, and the
// renderables placed so far with what they ask of the line (height above and
// below the baseline, height magnification, colour planes, protect flags).
// Margins, printable width and rotation change only while the line is empty.
// Lengths are dots; margins and tabs count from the left edge of the
// printable width, positions from the left margin.
#ifndef AMBREL_IPRINTLINE_H
#define AMBREL_IPRINTLINE_H

#include <cstdint>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IRasterWindow.h>

#include "IRenderable.h"

namespace com {
namespace veskora {
namespace ambrel {

class IPrintLine : public IRefCounted {
public:
    enum Alignment : uint32_t {
        leftAlignment = 0,
        centerAlignment = 1,
        rightAlignment = 2
    };

    // Keeps both sets, publishes "Hints/Scan Line Width" and makes the
    // fixed-position buffer.
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    // Reads the raster layout hints, then the printer initialise.
    virtual void initialize() = 0;
    virtual void executeVeskLineModeInitialize() = 0;
    // 0 or above the maximum gives the maximum; margins follow the width.
    virtual void setPrintableWidth(uint32_t printableWidth) = 0;
    // The print region must stay at least 288 dots wide.
    virtual void setLineLeftMargin(uint32_t leftMargin) = 0;
    virtual void setLineRightMargin(uint32_t rightMargin) = 0;
    // 0 for an empty line.
    virtual uint32_t getDynamicHeight() const = 0;
    // The magnification of the line spacing: above 1 only when baseline
    // renderables make the line's height.
    virtual uint32_t getDynamicHeightMag() const = 0;
    virtual void setHorizontalTabPositions(const uint32_t tabs[], uint32_t numTabs) = 0;
    virtual void clearHorizontalTabs() = 0;
    virtual void setAbsolutePosition(uint32_t position) = 0;
    virtual void moveRelativeLeft(uint32_t dots) = 0;
    virtual void moveRelativeRight(uint32_t dots) = 0;
    virtual void executeHT() = 0;
    virtual void setAlignment(Alignment alignment) = 0;
    virtual void setRotation(dravik::IRasterWindow::Rotation rotation) = 0;
    // Places the renderable; answers the finished line when it wrapped, else null.
    virtual AutoRefCounted<dravik::IGenericRaster> addRenderable(
        AutoRefCounted<IRenderable> renderable) = 0;
    // The line as a raster of at most vertDots rows (null for 0); the line
    // is empty afterwards.
    virtual AutoRefCounted<dravik::IGenericRaster> finalizePrintLine(uint32_t vertDots) = 0;
    // Empties the line; its renderables return to resetState undrawn.
    virtual void resetPrintLine() = 0;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
