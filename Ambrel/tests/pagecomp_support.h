// Shared helpers of the page composition tests: configuration sets with
// settings, a renderable of chosen metrics that records how it was drawn,
// and raster readers.
#ifndef AMBREL_TESTS_PAGECOMP_SUPPORT_H
#define AMBREL_TESTS_PAGECOMP_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPaperCutterAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IRasterWindow.h>

#include "IRenderable.h"

namespace pagecomp {

using com::veskora::AutoRefCounted;
using com::veskora::static_pointer_cast;
using com::veskora::ambrel::IRenderable;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::dravik::IDravik;
using com::veskora::dravik::IDravikVector;
using com::veskora::dravik::IGenericMechAction;
using com::veskora::dravik::IGenericRaster;
using com::veskora::dravik::IPageEndAction;
using com::veskora::dravik::IPaperCutterAction;
using com::veskora::dravik::IPaperFeedMotorAction;
using com::veskora::dravik::IRasterWindow;

inline AutoRefCounted<IConfigurationSet> makeSet() {
    return getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");
}

inline AutoRefCounted<ISetting> putSetting(const AutoRefCounted<IConfigurationSet>& set,
                                           const std::string& key, ISetting::Type type) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    try {
        set->removeSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    set->insertSetting(key, setting);
    return setting;
}

inline void putText(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                    const std::string& value) {
    putSetting(set, key, ISetting::stringType)->setValue(value);
}

inline void putUInt32(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                      uint32_t value) {
    putSetting(set, key, ISetting::uint32Type)->setValue(value);
}

inline void putBinary(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                      const std::vector<uint8_t>& value) {
    AutoRefCounted<ISetting> setting = putSetting(set, key, ISetting::binaryType);
    size_t length = value.size();
    setting->resizeBinaryBuffer(&length);
    unsigned char* buffer = 0;
    setting->getBinaryBuffer(&buffer, &length);
    for (size_t i = 0; i < length; ++i) buffer[i] = value[i];
}

inline bool hasKey(const AutoRefCounted<IConfigurationSet>& set, const std::string& key) {
    try {
        return !!set->retrieveLockedSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    }
}

inline std::vector<uint8_t> binaryValue(const AutoRefCounted<IConfigurationSet>& set,
                                        const std::string& key) {
    const unsigned char* data = 0;
    size_t length = 0;
    set->retrieveLockedSetting(key)->getLockedBinaryBuffer(&data, &length);
    return std::vector<uint8_t>(data, data + length);
}

inline uint32_t uint32Value(const AutoRefCounted<IConfigurationSet>& set, const std::string& key) {
    uint32_t value = 0;
    set->retrieveLockedSetting(key)->getValue(&value);
    return value;
}

inline AutoRefCounted<IDravikVector> makeVector() {
    return getDravikFactory()->createDravikVector();
}

// One window a renderable was drawn through.
struct DrawnWindow {
    uint32_t width;
    uint32_t height;
    IRasterWindow::Rotation rotation;
    IRasterWindow::ColorPlaneKey plane;
};

// A renderable of fixed metrics. When drawn it fills its whole window of its
// own plane, or only the window's origin dot.
class FakeRenderable final : public IRenderable {
public:
    enum Paint { fillPaint, originPaint, nothingPaint };

    FakeRenderable(uint32_t width, uint32_t height, uint32_t depth = 0,
                   VerticalAlignment alignment = topAlignment)
        : d_refCount(1), d_width(width), d_height(height), d_depth(depth), d_heightMag(1),
          d_alignment(alignment), d_fixed(false), d_wraps(false), d_protectMerge(false),
          d_protectCompress(false), d_planes(IRasterWindow::blackColorPlaneKey),
          d_paint(fillPaint), d_renders(0) {}

    uint32_t addRef() const override { return ++d_refCount; }
    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }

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

    mutable uint32_t d_refCount;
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

inline bool dot(const AutoRefCounted<IGenericRaster>& raster, uint32_t x, uint32_t y,
                IRasterWindow::ColorPlaneKey plane = IRasterWindow::blackColorPlaneKey) {
    return raster->getWindow(0, 0, raster->getWidth(), raster->getHeight(),
                             IRasterWindow::normalRotation, plane)
        ->getPixel(x, y);
}

// The columns of a raster row that hold dots, as [first, last]; {-1, -1} when none.
inline std::pair<int, int> inkColumns(const AutoRefCounted<IGenericRaster>& raster, uint32_t y,
                                      IRasterWindow::ColorPlaneKey plane =
                                          IRasterWindow::blackColorPlaneKey) {
    AutoRefCounted<const IRasterWindow> w = raster->getWindow(
        0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation, plane);
    int first = -1, last = -1;
    for (uint32_t x = 0; x < raster->getWidth(); ++x) {
        if (w->getPixel(x, y)) {
            if (first < 0) first = static_cast<int>(x);
            last = static_cast<int>(x);
        }
    }
    return {first, last};
}

// The rows of a raster column that hold dots, as [first, last].
inline std::pair<int, int> inkRows(const AutoRefCounted<IGenericRaster>& raster, uint32_t x,
                                   IRasterWindow::ColorPlaneKey plane =
                                       IRasterWindow::blackColorPlaneKey) {
    AutoRefCounted<const IRasterWindow> w = raster->getWindow(
        0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation, plane);
    int first = -1, last = -1;
    for (uint32_t y = 0; y < raster->getHeight(); ++y) {
        if (w->getPixel(x, y)) {
            if (first < 0) first = static_cast<int>(y);
            last = static_cast<int>(y);
        }
    }
    return {first, last};
}

// A compact description of an action vector: "R48" a raster of 48 rows,
// "F8" a feed of 8 dots, "C100" a cut (percentage, feed to cutter), "E" a
// page end, "?" anything else.
inline std::vector<std::string> describe(const AutoRefCounted<IDravikVector>& actions) {
    std::vector<std::string> out;
    for (size_t i = 0; i < actions->getSize(); ++i) {
        AutoRefCounted<IDravik> action = actions->getAt(i);
        if (action->getType() == IDravik::rasterActionType) {
            AutoRefCounted<IGenericRaster> raster = static_pointer_cast<IGenericRaster>(action);
            out.push_back("R" + std::to_string(raster->getHeight()));
            continue;
        }
        if (action->getType() != IDravik::mechActionType) {
            out.push_back("?");
            continue;
        }
        AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
        switch (mech->getTarget()) {
        case IGenericMechAction::paperFeedMotorTarget: {
            AutoRefCounted<IPaperFeedMotorAction> feed =
                static_pointer_cast<IPaperFeedMotorAction>(action);
            out.push_back("F" + std::to_string(feed->getDots()));
            break;
        }
        case IGenericMechAction::paperCutterTarget: {
            AutoRefCounted<IPaperCutterAction> cut = static_pointer_cast<IPaperCutterAction>(action);
            out.push_back(std::string(cut->getFeedToCutter() ? "C" : "c") +
                          std::to_string(cut->getCutPercentage()));
            break;
        }
        case IGenericMechAction::pageTarget: {
            AutoRefCounted<IPageEndAction> end = static_pointer_cast<IPageEndAction>(action);
            out.push_back(end->getBreakType() == IPageEndAction::endPageBreakType ? "E" : "e?");
            break;
        }
        default:
            out.push_back("?");
        }
    }
    return out;
}

inline AutoRefCounted<IGenericRaster> rasterAt(const AutoRefCounted<IDravikVector>& actions,
                                               size_t index) {
    return static_pointer_cast<IGenericRaster>(actions->getAt(index));
}

}  // namespace pagecomp

#endif
