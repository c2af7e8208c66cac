// Helpers of the filter tests: configuration sets with typed settings, the
// raster hints a source emulator and converter publish, device actions made
// by the device-action factory, rasters drawn from and read as dot texts,
// and action vectors described one action a line.
#ifndef VESKORA_DRAVIKFILTER_TESTS_FILTERTESTSUPPORT_H
#define VESKORA_DRAVIKFILTER_TESTS_FILTERTESTSUPPORT_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/tolvane/IDravikFilter.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace dravikfilter {
namespace test {

using configuration::IConfigurationSet;
using configuration::ISetting;
using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericMechAction;
using dravik::IGenericRaster;
using dravik::IPageEndAction;
using dravik::IPaperCutterAction;
using dravik::IPaperFeedMotorAction;
using dravik::IRasterWindow;

// A counted handle: copies share one set, and a const Set& still lets a helper change the set
// behind it.
typedef AutoRefCounted<IConfigurationSet> Set;
typedef AutoRefCounted<IDravik> Action;
typedef std::vector<std::string> Lines;

inline const dravik::IDravikFactory* factory() { return getDravikFactory(); }

inline Set makeSet() {
    return getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");
}

// Replaces any setting at key with a new one of the type.
inline AutoRefCounted<ISetting> put(const Set& set, const std::string& key, ISetting::Type type) {
    // An exception from the removal, as for a key that is not there yet, is ignored, so a first
    // put and a replacement work alike.
    try {
        set->removeSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    // A new object each time: a filter that kept a handle on the old setting does not see the new
    // one. The type is given before the insertion, and the callers write the value afterwards
    // through the returned handle.
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    set->insertSetting(key, setting);
    return setting;
}
inline void putBool(const Set& set, const std::string& key, bool value) {
    put(set, key, ISetting::boolType)->setValue(value);
}
inline void putUInt32(const Set& set, const std::string& key, uint32_t value) {
    put(set, key, ISetting::uint32Type)->setValue(value);
}
inline void putFloat(const Set& set, const std::string& key, float value) {
    put(set, key, ISetting::floatType)->setValue(value);
}
inline void putText(const Set& set, const std::string& key, const std::string& value) {
    put(set, key, ISetting::stringType)->setValue(value);
}
inline void putBinary(const Set& set, const std::string& key,
                      const std::vector<unsigned char>& value) {
    AutoRefCounted<ISetting> setting = put(set, key, ISetting::binaryType);
    size_t length = value.size();
    // The pointer is fetched after the resize, so it refers to the buffer at its final size. The
    // copy below runs over value.size(), and an empty value writes nothing.
    setting->resizeBinaryBuffer(&length);
    unsigned char* data = 0;
    setting->getBinaryBuffer(&data, &length);
    for (size_t i = 0; i < value.size(); ++i) data[i] = value[i];
}
// A null handle counts as missing, just like the set's exception; other exceptions reach the test.
inline bool has(const Set& set, const std::string& key) {
    try {
        return !!set->retrieveLockedSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    }
}
// Expects a string setting at key and catches nothing, so a test asks has() first where the key
// may be missing. The result is a copy, which stays valid when the setting is replaced later.
inline std::string text(const Set& set, const std::string& key) {
    const std::string* value = 0;
    set->retrieveLockedSetting(key)->getValue(&value);
    return *value;
}
inline uint32_t uint32(const Set& set, const std::string& key) {
    uint32_t value = 0;
    set->retrieveLockedSetting(key)->getValue(&value);
    return value;
}

// Dot-text rows ('#' a dot) as image rows of ceil(width / 8) bytes.
inline std::vector<unsigned char> imageBytes(const Lines& rows, uint32_t width) {
    const size_t rowBytes = (size_t(width) + 7) / 8;
    std::vector<unsigned char> bytes(rowBytes * rows.size(), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        // A row shorter than width is filled up with paper, and characters past width are dropped.
        for (size_t x = 0; x < rows[y].size() && x < width; ++x) {
            // The leftmost dot is the top bit: for a width of 11, the dot at x = 10 goes to byte 1
            // with the mask 0x80 >> 2 = 0x20. Characters other than '#' leave the bit clear, 'r'
            // and 'x' included.
            if (rows[y][x] == '#') bytes[y * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    return bytes;
}

// An image of the store under name and number.
inline void storeImage(const Set& system, const std::string& name, uint32_t number, uint32_t width,
                       uint32_t height, const std::vector<unsigned char>& data) {
    // Nothing checks data against width and height, so a test can store an image whose data is too
    // short for its rows. Number 7 puts the image's settings under "Images/Image7/".
    putUInt32(system, "Images/ImageNames/" + name, number);
    const std::string prefix = "Images/Image" + std::to_string(number) + "/";
    putUInt32(system, prefix + "Width", width);
    putUInt32(system, prefix + "Height", height);
    putBinary(system, prefix + "Black Data", data);
}
inline void storeImage(const Set& system, const std::string& name, uint32_t number, uint32_t width,
                       const Lines& rows) {
    // The height is the number of rows, so empty rows store a height of 0, which StoredImage::read
    // refuses.
    storeImage(system, name, number, width, uint32_t(rows.size()), imageBytes(rows, width));
}

// The hints of the raster converter and the line-mode plug-in.
struct Layout {
    std::string planeHint;  // empty: not published
    uint32_t before;
    uint32_t after;
};
inline Layout rasterLayout() { return Layout{"Interleaved", 9, 6}; }
inline Layout blockLayout() { return Layout{"Block", 0, 0}; }

inline void publishHints(const Set& temp, const Layout& layout, uint32_t lineWidth = 576,
                         uint32_t resolution = 203) {
    // The three layout hints are published together or not at all, so an empty planeHint gives a
    // set without any of them, whatever before and after hold. Line width and resolution are
    // published in either case; a test of missing ones has to fill its set by hand.
    if (!layout.planeHint.empty()) {
        putText(temp, "Hints/Color Plane Hint", layout.planeHint);
        putUInt32(temp, "Hints/Bytes Before Scan Line", layout.before);
        putUInt32(temp, "Hints/Bytes After Scan Line", layout.after);
    }
    putUInt32(temp, "Hints/Scan Line Width", lineWidth);
    putUInt32(temp, "Hints/Resolution", resolution);
}

// A filter configured with the two sets and initialised.
inline AutoRefCounted<tolvane::IDravikFilter> configured(AutoRefCounted<tolvane::IDravikFilter> filter,
                                                         const Set& system, const Set& temp) {
    // The sets have to be in place before initialize, which looks its settings up in them. The
    // handle returned is the one passed in.
    filter->setConfiguration(system, temp);
    filter->initialize();
    return filter;
}

// A raster of width x height in the layout; rows are dot texts, '#' black,
// 'r' alternate, 'x' both, anything else paper; colorPlanes 0 takes the
// planes the rows use (black at least).
inline AutoRefCounted<IGenericRaster> raster(uint32_t width, uint32_t height,
                                             const Lines& rows = Lines(),
                                             const Layout& layout = rasterLayout(),
                                             uint32_t colorPlanes = 0, bool protectMerge = false,
                                             bool protectCompress = false, uint32_t resolution = 203) {
    // Bit 1 stands for black and bit 2 for the alternate colour. Rows holding just 'r' still give
    // 3, as black is part of every derived value.
    if (colorPlanes == 0) {
        colorPlanes = 1;
        for (const std::string& row : rows) {
            if (row.find_first_of("rx") != std::string::npos) colorPlanes = 3;
        }
    }
    AutoRefCounted<IGenericRaster> made = factory()->createGenericRaster();
    // Any planeHint other than "Block" makes an interleaved raster, the empty one included. The
    // hints go in before initialize, since they describe the layout of the buffers that the raster
    // is set up with.
    made->setHints(layout.planeHint == "Block" ? IGenericRaster::blockHint
                                               : IGenericRaster::interleavedHint,
                   layout.before, layout.after);
    made->initialize(width, height, resolution, colorPlanes, protectMerge, protectCompress,
                     IGenericRaster::general);
    // The values 1 and 2 serve both as the bit tested in colorPlanes and as the key of the plane's
    // window.
    for (uint32_t plane = 1; plane <= 2; ++plane) {
        // A plane left out by an explicit colorPlanes is not drawn: with colorPlanes 1, an 'r'
        // disappears and an 'x' comes out as plain black.
        if (!(colorPlanes & plane)) continue;
        AutoRefCounted<IRasterWindow> canvas =
            made->getCanvas(0, 0, width, height, IRasterWindow::normalRotation,
                            static_cast<IRasterWindow::ColorPlaneKey>(plane));
        // Rows and characters beyond the raster are ignored, and those missing from the text are
        // left undrawn, so passing no rows gives a target for a copy.
        for (uint32_t y = 0; y < rows.size() && y < height; ++y) {
            for (uint32_t x = 0; x < rows[y].size() && x < width; ++x) {
                const char c = rows[y][x];
                const bool set = plane == 1 ? (c == '#' || c == 'x') : (c == 'r' || c == 'x');
                if (set) canvas->setPixel(x, y, true, IRasterWindow::equalsPixelOp);
            }
        }
    }
    return made;
}

// The raster's dots as texts, one a row, in the characters of raster().
inline Lines dots(const AutoRefCounted<IGenericRaster>& r) {
    // Every dot starts as paper and the planes are laid over it. A raster with an unused alternate
    // plane reads the same as one without it, so a test that cares about the planes must compare
    // getColorPlanes too.
    Lines rows(r->getHeight(), std::string(r->getWidth(), '.'));
    const uint32_t planes = r->getColorPlanes();
    for (uint32_t plane = 1; plane <= 2; ++plane) {
        if (!(planes & plane)) continue;
        AutoRefCounted<const IRasterWindow> window =
            r->getWindow(0, 0, r->getWidth(), r->getHeight(), IRasterWindow::normalRotation,
                         static_cast<IRasterWindow::ColorPlaneKey>(plane));
        for (uint32_t y = 0; y < r->getHeight(); ++y) {
            for (uint32_t x = 0; x < r->getWidth(); ++x) {
                if (!window->getPixel(x, y)) continue;
                char& c = rows[y][x];
                // Black has to be read first: the alternate plane then finds '#' where both are
                // set and makes it 'x', and elsewhere writes 'r'.
                c = plane == 1 ? '#' : (c == '#' ? 'x' : 'r');
            }
        }
    }
    return rows;
}

inline Action asAction(const AutoRefCounted<IGenericRaster>& r) { return static_pointer_cast<IDravik>(r); }

// The count is signed and goes on unchanged. The resolution belongs to the count, but describe
// leaves it out: 8 dots at 203 and 8 dots at 300 both read "feed 8".
inline Action feed(int32_t dots, uint32_t resolution = 203) {
    AutoRefCounted<IPaperFeedMotorAction> action = factory()->createPaperFeedMotorAction();
    action->setMotorAction(IPaperFeedMotorAction::feedDotsMotorAction);
    action->setDots(dots, resolution);
    return static_pointer_cast<IDravik>(action);
}
// For motor actions that need no distance; no dots are set here, so feeds are made with feed().
inline Action motor(IPaperFeedMotorAction::MotorAction motorAction) {
    AutoRefCounted<IPaperFeedMotorAction> action = factory()->createPaperFeedMotorAction();
    action->setMotorAction(motorAction);
    return static_pointer_cast<IDravik>(action);
}
// The defaults read "cut feed 100" in describe, and cut(false, 50) reads "cut nofeed 50".
inline Action cut(bool feedToCutter = true, uint32_t percentage = 100) {
    AutoRefCounted<IPaperCutterAction> action = factory()->createPaperCutterAction();
    action->setFeedToCutter(feedToCutter);
    action->setCutPercentage(percentage);
    return static_pointer_cast<IDravik>(action);
}
inline Action page(IPageEndAction::BreakType type) {
    AutoRefCounted<IPageEndAction> action = factory()->createPageEndAction();
    action->setBreakType(type);
    return static_pointer_cast<IDravik>(action);
}
inline Action beginDocument() { return page(IPageEndAction::beginDocumentBreakType); }
inline Action beginPage() { return page(IPageEndAction::beginPageBreakType); }
inline Action endPage() { return page(IPageEndAction::endPageBreakType); }
inline Action endDocument() { return page(IPageEndAction::endDocumentBreakType); }
inline Action printHead() { return static_pointer_cast<IDravik>(factory()->createThermalPrintHeadAction()); }
inline Action status() { return static_pointer_cast<IDravik>(factory()->createStatusSchemaAction()); }

inline AutoRefCounted<IDravikVector> vectorOf(std::initializer_list<Action> actions) {
    AutoRefCounted<IDravikVector> vector = factory()->createDravikVector();
    // Handles are put in, not copies, so a test can keep an action and later check whether a
    // filter passed on that same object.
    for (const Action& action : actions) vector->putLast(action);
    return vector;
}

// One line per action: "raster WxH", "feed D", "cut feed|nofeed P",
// "beginDocument", "beginPage", "endPage", "endDocument", "speed",
// "topSearch", "blackMark", "head", "status", "other".
inline std::string describe(const Action& action) {
    if (!action) return "null";
    switch (action->getType()) {
        case IDravik::rasterActionType: {
            AutoRefCounted<IGenericRaster> r = static_pointer_cast<IGenericRaster>(action);
            return "raster " + std::to_string(r->getWidth()) + "x" + std::to_string(r->getHeight());
        }
        case IDravik::statusActionType: return "status";
        // Mechanical actions leave the switch here and are told apart by their target below; the
        // other types have returned by then.
        case IDravik::mechActionType: break;
        default: return "other";
    }
    // The static casts here and below do no check of their own; they rely on the type or target
    // tested just before.
    AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
    switch (mech->getTarget()) {
        case IGenericMechAction::paperFeedMotorTarget: {
            AutoRefCounted<IPaperFeedMotorAction> f = static_pointer_cast<IPaperFeedMotorAction>(mech);
            switch (f->getMotorAction()) {
                case IPaperFeedMotorAction::feedDotsMotorAction:
                    return "feed " + std::to_string(f->getDots());
                case IPaperFeedMotorAction::setSpeedMotorAction: return "speed";
                case IPaperFeedMotorAction::topSearchMotorAction: return "topSearch";
                case IPaperFeedMotorAction::feedToBlackMarkMotorAction: return "blackMark";
            }
            // Reached by motor actions without a text of their own, so a new kind shows up as
            // "motor" in a failed comparison. The page case below ends in "page" for the same
            // reason.
            return "motor";
        }
        case IGenericMechAction::paperCutterTarget: {
            AutoRefCounted<IPaperCutterAction> c = static_pointer_cast<IPaperCutterAction>(mech);
            return std::string("cut ") + (c->getFeedToCutter() ? "feed " : "nofeed ") +
                   std::to_string(c->getCutPercentage());
        }
        case IGenericMechAction::pageTarget:
            switch (static_pointer_cast<IPageEndAction>(mech)->getBreakType()) {
                case IPageEndAction::beginDocumentBreakType: return "beginDocument";
                case IPageEndAction::beginPageBreakType: return "beginPage";
                case IPageEndAction::endPageBreakType: return "endPage";
                case IPageEndAction::endDocumentBreakType: return "endDocument";
            }
            return "page";
        case IGenericMechAction::thermalPrintHeadTarget: return "head";
        default: return "other";
    }
}

inline Lines describe(const AutoRefCounted<IDravikVector>& vector) {
    Lines lines;
    // A null vector gives no lines, the same as an empty one, so a test that must tell them apart
    // has to check the handle itself.
    if (!vector) return lines;
    for (size_t i = 0; i < vector->getSize(); ++i) lines.push_back(describe(vector->getAt(i)));
    return lines;
}

// The cast is unchecked: index must be below the vector's size and name a raster action. Comparing
// describe() of the vector first makes sure of both.
inline AutoRefCounted<IGenericRaster> rasterAt(const AutoRefCounted<IDravikVector>& vector,
                                               size_t index) {
    return static_pointer_cast<IGenericRaster>(vector->getAt(index));
}

}  // namespace test
}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com

#endif
