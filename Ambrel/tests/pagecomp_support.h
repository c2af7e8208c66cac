// Helpers of the page composition tests: a renderable of chosen metrics that
// records how it was drawn, and a compact description of actions. The
// helpers of all suites (sets, settings, raster readers) come with the
// namespace.
#ifndef AMBREL_TESTS_PAGECOMP_SUPPORT_H
#define AMBREL_TESTS_PAGECOMP_SUPPORT_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <string>
#include <vector>

#include <veskora/dravik/IGenericMechAction.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperCutterAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IRasterWindow.h>

#include "IRenderable.h"
#include "ambrel_test_support.h"

namespace pagecomp {

using namespace com::veskora::ambrel::test;
using com::veskora::ambrel::IRenderable;
using com::veskora::dravik::IGenericMechAction;
using com::veskora::dravik::IPageEndAction;
using com::veskora::dravik::IPaperCutterAction;
using com::veskora::dravik::IPaperFeedMotorAction;

// One window a renderable was drawn through.
struct DrawnWindow {
    uint32_t width;
    uint32_t height;
    IRasterWindow::Rotation rotation;
    IRasterWindow::ColorPlaneKey plane;
};

// A renderable of fixed metrics. When drawn it fills its whole window of its
// own plane, or only the window's origin dot.
class FakeRenderable final : public com::veskora::CountedObject<IRenderable> {
public:
    enum Paint { fillPaint, originPaint, nothingPaint };

    FakeRenderable(uint32_t width, uint32_t height, uint32_t depth = 0,
                   VerticalAlignment alignment = topAlignment)
        : d_width(width), d_height(height), d_depth(depth), d_heightMag(1),
          d_alignment(alignment), d_fixed(false), d_wraps(false), d_protectMerge(false),
          d_protectCompress(false), d_planes(IRasterWindow::blackColorPlaneKey),
          d_paint(fillPaint), d_renders(0) {}

    VerticalAlignment getVerticalAlignment() const override { return d_alignment; }
    bool isHorizontalPositionFixed() const override { return d_fixed; }
    uint32_t getWidth() const override { return d_width; }
    uint32_t getHeight() const override { return d_height; }
    uint32_t getDepth() const override { return d_depth; }
    uint32_t getHeightMag() const override { return d_heightMag; }
    bool canCauseLineWrap() const override { return d_wraps; }
    bool protectFromMerge() const override { return d_protectMerge; }
    bool protectFromCompress() const override { return d_protectCompress; }
    IRasterWindow::ColorPlaneKey getRequiredColorPlanes() const override { return d_planes; }

    void render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) override {
        ++d_renders;
        for (uint32_t i = 0; i < numWindows; ++i) {
            IRasterWindow* w = windows[i].operator->();
            d_windows.push_back({w->getWidth(), w->getHeight(), w->getRotation(), w->getColorPlane()});
            if (!(static_cast<uint32_t>(w->getColorPlane()) & static_cast<uint32_t>(d_planes))) continue;
            if (d_paint == fillPaint) {
                w->drawBox(0, 0, d_width, d_height + d_depth, IRasterWindow::fillBox);
            } else if (d_paint == originPaint) {
                w->setPixel(0, 0, true, IRasterWindow::equalsPixelOp);
            }
        }
    }

    uint32_t d_width, d_height, d_depth, d_heightMag;
    VerticalAlignment d_alignment;
    bool d_fixed, d_wraps, d_protectMerge, d_protectCompress;
    IRasterWindow::ColorPlaneKey d_planes;
    Paint d_paint;
    uint32_t d_renders;
    std::vector<DrawnWindow> d_windows;
};

// A new fake renderable: a plain pointer for the test and the counted handle
// that owns it.
struct Fake {
    Fake(uint32_t width, uint32_t height, uint32_t depth = 0,
         IRenderable::VerticalAlignment alignment = IRenderable::topAlignment)
        : object(new FakeRenderable(width, height, depth, alignment)), handle(object) {}
    FakeRenderable* operator->() const { return object; }

    FakeRenderable* object;
    AutoRefCounted<IRenderable> handle;
};

// A compact description of an action: "R48" a raster of 48 rows, "F8" a
// feed of 8 dots, "C100" a cut (percentage, "c" without feed to the cutter),
// "E" a page end, "?" anything else.
inline std::string describe(const AutoRefCounted<IDravik>& action) {
    if (action->getType() == IDravik::rasterActionType) {
        AutoRefCounted<IGenericRaster> raster = static_pointer_cast<IGenericRaster>(action);
        return "R" + std::to_string(raster->getHeight());
    }
    if (action->getType() != IDravik::mechActionType) return "?";
    AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
    switch (mech->getTarget()) {
    case IGenericMechAction::paperFeedMotorTarget: {
        AutoRefCounted<IPaperFeedMotorAction> feed =
            static_pointer_cast<IPaperFeedMotorAction>(action);
        return "F" + std::to_string(feed->getDots());
    }
    case IGenericMechAction::paperCutterTarget: {
        AutoRefCounted<IPaperCutterAction> cut = static_pointer_cast<IPaperCutterAction>(action);
        return std::string(cut->getFeedToCutter() ? "C" : "c") +
               std::to_string(cut->getCutPercentage());
    }
    case IGenericMechAction::pageTarget: {
        AutoRefCounted<IPageEndAction> end = static_pointer_cast<IPageEndAction>(action);
        return end->getBreakType() == IPageEndAction::endPageBreakType ? "E" : "e?";
    }
    default:
        return "?";
    }
}

inline std::vector<std::string> describe(const AutoRefCounted<IDravikVector>& actions) {
    std::vector<std::string> out;
    for (size_t i = 0; i < actions->getSize(); ++i) out.push_back(describe(actions->getAt(i)));
    return out;
}

}  // namespace pagecomp

#endif
