// The frame every filter shares: the hinted layout of the rasters it makes,
// the kept handles on the line width and resolution, the enable switch read
// from the temporary set and then the system set, and the gate.
#include "DravikFilterBase.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;

namespace {

// The frame with its protected parts in reach.
class FrameFilter : public dravikfilter::DravikFilterBase {
public:
    explicit FrameFilter(const std::string& key) : DravikFilterBase(key) {}
    AutoRefCounted<IDravikVector> filter(AutoRefCounted<IDravikVector> draviks) override {
        return draviks;
    }
    using DravikFilterBase::gateOpen;
    using DravikFilterBase::lineWidth;
    using DravikFilterBase::makeRaster;
    using DravikFilterBase::resolution;
    // Shows the switch by itself, which gateOpen alone could not tell from a missing hint.
    bool enabled() const { return d_enabled; }
};

// Settings that initialize looks up must be in the sets before this call; one added later under a
// key that was missing goes unseen.
AutoRefCounted<FrameFilter> frame(const Set& system, const Set& temp,
                                  const std::string& key = "Dulvor/Enable Filter") {
    AutoRefCounted<FrameFilter> filter(new FrameFilter(key));
    filter->setConfiguration(system, temp);
    filter->initialize();
    return filter;
}

TEST(DravikFilterBaseTest, RastersFollowTheHintedLayout) {
    const struct {
        const char* name;
        Layout layout;
        bool interleaved;
        // Bytes before the line, 2 for the 10 dots, and bytes after. In raster mode that is 17, so
        // two planes of 3 rows share 2 x 3 x 17 = 102 bytes; in "other text" it is 5, so each
        // plane has a buffer of 15.
        uint32_t lineBytes;
    } cases[] = {
        {"raster mode", rasterLayout(), true, 9 + 2 + 6},
        {"block", blockLayout(), false, 2},
        {"no hints", Layout{"", 0, 0}, true, 2},
        {"other text", Layout{"interleaved", 1, 2}, false, 1 + 2 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set temp = makeSet();
        publishHints(temp, c.layout);
        AutoRefCounted<IGenericRaster> made = frame(makeSet(), temp)->makeRaster(
            10, 3, 203, 3, false, true, IGenericRaster::logoData);
        if (c.interleaved) {
            EXPECT_EQ(2 * 3 * c.lineBytes, made->getInterleavedRasterData()->getLength());
        } else {
            EXPECT_EQ(3 * c.lineBytes, made->getBlackRasterData()->getLength());
            EXPECT_EQ(3 * c.lineBytes, made->getAlternateRasterData()->getLength());
        }
        // The two protect flags were given different values, so handing them on swapped would fail
        // here.
        EXPECT_TRUE(made->getProtectFromCompress());
        EXPECT_EQ(IGenericRaster::logoData, made->getContentType());
    }
}

TEST(DravikFilterBaseTest, EnableSwitchTemporarySetFirst) {
    const struct {
        const char* name;
        int temp, system;  // -1 missing, 0 false, 1 true, 2 a uint32 setting
        bool expected;
    } cases[] = {
        {"neither", -1, -1, false},
        {"system true", -1, 1, true},
        {"temporary false wins", 0, 1, false},
        {"temporary true", 1, 0, true},
        {"temporary of another type", 2, 1, true},
        {"both of another type", 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set system = makeSet();
        Set temp = makeSet();
        // Line width and resolution are published non-zero, so the gate depends on the switch
        // alone here.
        publishHints(temp, rasterLayout());
        const std::pair<Set, int> values[] = {{temp, c.temp}, {system, c.system}};
        for (const auto& v : values) {
            // The number is 1, so a filter that took it for true would fail the case where both
            // sets hold another type.
            if (v.second == 2) putUInt32(v.first, "Dulvor/Enable Filter", 1);
            else if (v.second >= 0) putBool(v.first, "Dulvor/Enable Filter", v.second == 1);
        }
        AutoRefCounted<FrameFilter> filter = frame(system, temp);
        EXPECT_EQ(c.expected, filter->enabled());
        EXPECT_EQ(c.expected, filter->gateOpen());
    }
    // A filter without a switch of its own is on.
    EXPECT_TRUE(frame(makeSet(), makeSet(), "")->enabled());
}

TEST(DravikFilterBaseTest, HandlesFollowTheStoredSettings) {
    Set temp = makeSet();
    publishHints(temp, rasterLayout(), 0, 203);
    AutoRefCounted<FrameFilter> filter = frame(makeSet(), temp, "");
    EXPECT_FALSE(filter->gateOpen());
    // Changed in place after initialize, so the filter has to read through its kept handle. The
    // put helpers would swap in a new setting object, which that handle does not follow.
    temp->retrieveSetting("Hints/Scan Line Width")->setValue(uint32_t(432));
    EXPECT_EQ(432u, filter->lineWidth());
    EXPECT_TRUE(filter->gateOpen());
    // A zero resolution closes the gate again, although the line width is still 432.
    temp->retrieveSetting("Hints/Resolution")->setValue(uint32_t(0));
    EXPECT_FALSE(filter->gateOpen());
}

TEST(DravikFilterBaseTest, MissingOrMistypedHintsKeepTheGateClosed) {
    Set temp = makeSet();
    putUInt32(temp, "Hints/Resolution", 203);
    AutoRefCounted<FrameFilter> filter = frame(makeSet(), temp, "");
    // Published after initialize: the filter never sees it.
    putUInt32(temp, "Hints/Scan Line Width", 576);
    EXPECT_EQ(0u, filter->lineWidth());
    EXPECT_FALSE(filter->gateOpen());

    putText(temp, "Hints/Resolution", "203");
    // A second filter is needed, as the first keeps what it found at initialize. This one finds
    // the width of 576, but the resolution is now a text, so it reads as 0 and the gate stays
    // closed.
    filter = frame(makeSet(), temp, "");
    EXPECT_EQ(576u, filter->lineWidth());
    EXPECT_EQ(0u, filter->resolution());
    EXPECT_FALSE(filter->gateOpen());
}

}  // namespace
