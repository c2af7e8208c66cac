// The wall-mount filter on action vectors: documents reversed and released
// by the next document start, set-up actions ahead of them, actions that
// pass at once, cuts that feed, the end-of-page flag across calls, and the
// turned rasters' dots in every layout.
#include "FilterTestSupport.h"
#include "WallMountDravikFilter.h"
#include "WallMountDravikFilterFactory.h"

#include <gtest/gtest.h>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;

namespace {

// Holds the two settings sets from which each test's filter is configured. A test that needs other
// settings changes them before it calls wallMount.
class WallMountTest : public ::testing::Test {
protected:
    WallMountTest() : system(makeSet()), temp(makeSet()) {
        publishHints(temp, rasterLayout());
        putBool(system, "Rettisk/Enable Filter", true);
    }

    // Each call makes a new filter with empty holding vectors and a clear end-of-page flag,
    // configured from the sets as they stand at that moment.
    AutoRefCounted<tolvane::IDravikFilter> wallMount() {
        return configured(
            rettisk::WallMountDravikFilterFactory::instance()->createDravikFilter(system), system,
            temp);
    }

    Set system;
    Set temp;
};

// Each row reversed and the rows in reverse order.
Lines turned(const Lines& rows) {
    Lines result(rows.rbegin(), rows.rend());
    // The reversed string is built in full before the assignment, so the row is not overwritten
    // while it is read. The rows {"#.", ".."} become {"..", ".#"}.
    for (std::string& row : result) row = std::string(row.rbegin(), row.rend());
    return result;
}

// A pattern of w x h with dots that tell rows and columns apart.
Lines pattern(uint32_t width, uint32_t height) {
    Lines rows;
    for (uint32_t y = 0; y < height; ++y) {
        std::string row(width, '.');
        for (uint32_t x = 0; x < width; ++x) {
            // Within row y the value grows by 7 + y per column, modulo 11, so neighbouring rows
            // differ in more than a shift. Row 0 starts 0, 7, 3, 10, 6, 2, which gives "#.r..#";
            // in row 4 the step is 11, so the value stays 8 and the row is blank.
            const uint32_t v = (x * 7 + y * 13 + x * y) % 11;
            if (v < 3) row[x] = '#';
            else if (v == 3) row[x] = 'r';
            else if (v == 4) row[x] = 'x';
        }
        rows.push_back(row);
    }
    return rows;
}

// The first begin document comes before any cut, is put in front, and so ends up behind both
// rasters. The end document comes after the cut and stays behind it, and the last begin document
// triggers the release.
TEST_F(WallMountTest, DocumentReversedAndReleasedByTheNextDocumentStart) {
    AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
    AutoRefCounted<IDravikVector> out = filter->filter(
        vectorOf({beginDocument(), asAction(raster(576, 10)), feed(5), asAction(raster(576, 20)),
                  cut(), endDocument(), beginDocument()}));
    EXPECT_EQ(Lines({"raster 576x20", "feed 5", "raster 576x10", "beginDocument", "cut feed 100",
                     "endDocument", "beginDocument"}),
              describe(out));
    // The document is empty afterwards: the next one starts afresh.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({asAction(raster(576, 4)), cut()}))));
    EXPECT_EQ(Lines({"raster 576x4", "cut feed 100", "beginDocument"}),
              describe(filter->filter(vectorOf({beginDocument()}))));
}

// The cut arrives in the first call and the begin document in the second, so the release works
// only if the flag and the held actions outlive a call.
TEST_F(WallMountTest, CutAndDocumentStartInDifferentCallsRelease) {
    AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({beginDocument(), asAction(raster(576, 8)),
                                                         cut(), endDocument()}))));
    // The raster of height 9 follows the release and belongs to the next document, so it is held
    // and missing here.
    EXPECT_EQ(Lines({"raster 576x8", "beginDocument", "cut feed 100", "endDocument", "beginDocument"}),
              describe(filter->filter(vectorOf({beginDocument(), asAction(raster(576, 9))}))));
}

TEST_F(WallMountTest, SetUpActionsGoOutAtTheNextPageAction) {
    AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
    // Only the status action passes at once; the raster and the set-up actions on both sides of it
    // are held.
    EXPECT_EQ(Lines({"status"}),
              describe(filter->filter(vectorOf({printHead(), motor(IPaperFeedMotorAction::setSpeedMotorAction),
                                                asAction(raster(576, 8)), status(),
                                                motor(IPaperFeedMotorAction::topSearchMotorAction)}))));
    // The end page flushes the set-up actions in arrival order but is itself put in front of the
    // held raster, so it does not show yet.
    EXPECT_EQ(Lines({"head", "speed", "topSearch"}),
              describe(filter->filter(vectorOf({endPage()}))));
    // The black mark feed is put ahead of the end page held from the call before. The speed action
    // comes last because the set-up actions are moved after the document has been released.
    EXPECT_EQ(Lines({"blackMark", "endPage", "raster 576x8", "cut feed 100", "beginDocument",
                     "speed"}),
              describe(filter->filter(vectorOf({motor(IPaperFeedMotorAction::feedToBlackMarkMotorAction),
                                                cut(), motor(IPaperFeedMotorAction::setSpeedMotorAction),
                                                beginDocument()}))));
}

// Each case needs only a cut and a begin document, since the flag is set even by a cut of 0
// percent and the release follows. A new filter per case keeps them independent.
TEST_F(WallMountTest, CutsFeedToTheCutterUnlessTheyHaveNeitherFeedNorPercentage) {
    const struct {
        bool feedToCutter;
        uint32_t percentage;
        const char* expected;
    } cases[] = {
        {false, 50, "cut feed 50"},
        {false, 0, "cut nofeed 0"},
        {true, 0, "cut feed 0"},
        {true, 100, "cut feed 100"},
    };
    for (const auto& c : cases) {
        AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
        EXPECT_EQ(Lines({c.expected, "beginDocument"}),
                  describe(filter->filter(vectorOf({cut(c.feedToCutter, c.percentage), beginDocument()}))));
    }
}

// Before the cut, the begin page, raster and end document are each put in front of the last. The
// end page comes after the cut but still goes to the front, ahead of them all; the cut and the
// begin document are appended.
TEST_F(WallMountTest, PageActionsGoToTheFrontOnlyAnEndDocumentAfterTheCutFollowsIt) {
    AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
    EXPECT_EQ(Lines({"endPage", "endDocument", "raster 576x3", "beginPage", "cut feed 100",
                     "beginDocument"}),
              describe(filter->filter(vectorOf({beginPage(), asAction(raster(576, 3)), endDocument(),
                                                cut(), endPage(), beginDocument()}))));
}

// Widths 13, 77 and 130 are not multiples of eight, while 64 and 200 are, so rows that end inside
// a group of eight dots are turned as well as full ones. The last case gives the filter and its
// source different layouts.
TEST_F(WallMountTest, TurnedRastersInEveryLayout) {
    const struct {
        const char* name;
        Layout filterLayout;
        Layout sourceLayout;
        uint32_t width, height;
    } cases[] = {
        {"interleaved", rasterLayout(), rasterLayout(), 200, 7},
        {"block", blockLayout(), blockLayout(), 130, 5},
        {"narrow", rasterLayout(), rasterLayout(), 13, 3},
        {"word wide", blockLayout(), blockLayout(), 64, 2},
        {"source in another layout", rasterLayout(), Layout{"Block", 3, 1}, 77, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set keeps the hints of the previous case out. It must be filled before wallMount
        // configures the filter from it.
        temp = makeSet();
        publishHints(temp, c.filterLayout);
        AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
        const Lines rows = pattern(c.width, c.height);
        AutoRefCounted<IDravikVector> out = filter->filter(vectorOf(
            {asAction(raster(c.width, c.height, rows, c.sourceLayout, 0, true, false, 180)), cut(),
             beginDocument()}));
        // Stops the case here on a wrong count, before the first action is taken to be a raster.
        ASSERT_EQ(3u, out->getSize());
        AutoRefCounted<IGenericRaster> copy = rasterAt(out, 0);
        EXPECT_EQ(turned(rows), dots(copy));
        EXPECT_EQ(180u, copy->getResolution());
        // The source has the merge flag set and the compress flag clear, so a copy that swapped
        // the two would fail.
        EXPECT_TRUE(copy->getProtectFromMerge());
        EXPECT_FALSE(copy->getProtectFromCompress());
    }
}

// The smallest raster that tells a half turn from a mirror image: flipping only rows or only
// columns would put the dot in another corner.
TEST_F(WallMountTest, OneDotInTheCornerGoesToTheOtherCorner) {
    AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
    AutoRefCounted<IDravikVector> out =
        filter->filter(vectorOf({asAction(raster(2, 2, {"#.", ".."})), cut(), beginDocument()}));
    EXPECT_EQ(Lines({"..", ".#"}), dots(rasterAt(out, 0)));
}

TEST_F(WallMountTest, DisabledFilterReturnsItsInput) {
    // Overrides the fixture's setting and has to come before wallMount.
    putBool(system, "Rettisk/Enable Filter", false);
    AutoRefCounted<tolvane::IDravikFilter> filter = wallMount();
    AutoRefCounted<IDravikVector> input = vectorOf({asAction(raster(576, 3)), cut(false, 0)});
    // Compares pointers: the same vector object must come back, not an equal copy.
    EXPECT_TRUE(filter->filter(input) == input.operator->());
    EXPECT_EQ(Lines({"raster 576x3", "cut nofeed 0"}), describe(input));
}

}  // namespace
