// Anything that takes room on a print line and draws itself into raster
// windows. The print line measures a renderable when it is added (the sizes
// stay fixed until render), places it at the current position and, when the
// line is finished, hands it one window per colour plane of the line, black
// first. A renderable draws into the window of its own colour plane from the
// window's origin and then returns its command to resetState; render with no
// window only resets it.
#ifndef AMBREL_COMMANDS_RENDERABLES_IRENDERABLE_H
#define AMBREL_COMMANDS_RENDERABLES_IRENDERABLE_H

#include <cstdint>

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IRasterWindow.h>

namespace com {
namespace veskora {
namespace ambrel {

class IRenderable : public IRefCounted {
public:
    enum VerticalAlignment : uint32_t {
        topAlignment = 0,       // its top on the line's top row
        baselineAlignment = 1,  // its baseline on the line's common baseline
        bottomAlignment = 2     // its height ends where the tallest one's ends
    };

    virtual VerticalAlignment getVerticalAlignment() const = 0;
    // True: drawn at once into the line's fixed-position buffer (at most 24
    // rows tall) instead of being stored.
    virtual bool isHorizontalPositionFixed() const = 0;
    virtual uint32_t getWidth() const = 0;
    // Rows above the baseline (all rows for top- and bottom-aligned ones).
    virtual uint32_t getHeight() const = 0;
    // Rows below the baseline.
    virtual uint32_t getDepth() const = 0;
    virtual uint32_t getHeightMag() const = 0;
    // True: the line is finished first when the renderable does not fit.
    virtual bool canCauseLineWrap() const = 0;
    virtual bool protectFromMerge() const = 0;
    virtual bool protectFromCompress() const = 0;
    // A bit set of ColorPlaneKey values: 1 black, 2 alternate, 3 both.
    virtual dravik::IRasterWindow::ColorPlaneKey getRequiredColorPlanes() const = 0;
    virtual void render(AutoRefCounted<dravik::IRasterWindow> windows[], uint32_t numWindows) = 0;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
