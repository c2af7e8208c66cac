// The crop filter on action vectors: the top and bottom lengths in dots over
// rasters and feeds, the page boundaries that release a held page, actions
// that pass at once, and the cropped rasters' dots in every layout.
#include "CropDravikFilter.h"
#include "CropDravikFilterFactory.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;
using com::veskora::dulvor::CropDravikFilter;

namespace {

// Rows whose dots tell each row apart: row y has the dots 0 to y % 32 and
// dot 40 + y / 32.
Lines numberedRows(uint32_t height, uint32_t width = 576) {
    Lines rows;
    for (uint32_t y = 0; y < height; ++y) {
        std::string row(width, '.');
        // Row 0 has dots 0 and 40, row 33 has dots 0, 1 and 41, so a crop that is off by one row,
        // or by 32, shows in the comparison.
        for (uint32_t x = 0; x <= y % 32 && x < width; ++x) row[x] = '#';
        if (40 + y / 32 < width) row[40 + y / 32] = 'r';
        rows.push_back(row);
    }
    return rows;
}

// Copies count rows starting at from; the range must lie within rows, as nothing checks it.
Lines slice(const Lines& rows, size_t from, size_t count) {
    return Lines(rows.begin() + from, rows.begin() + from + count);
}

// Gives each test its own system and temporary set. The temporary one carries the layout hints and
// the enabling switch, so a filter from crop() is open unless a test changes the sets.
class CropTest : public ::testing::Test {
protected:
    CropTest() : system(makeSet()), temp(makeSet()) {
        publishHints(temp, rasterLayout());
        putBool(temp, "Dulvor/Enable Filter", true);
    }

    AutoRefCounted<tolvane::IDravikFilter> crop(float top, float bottom) {
        // The lengths go in before the filter is configured, because it reads them once in
        // initializeSettings() and then works with the dot counts.
        putFloat(temp, "Dulvor/Top Length", top);
        putFloat(temp, "Dulvor/Bottom Length", bottom);
        return configured(dulvor::CropDravikFilterFactory::instance()->createDravikFilter(system),
                          system, temp);
    }

    Set system;
    Set temp;
};

// With a top of 2.5 mm, 20 dots go: a raster of 24 keeps 4 lines, a feed of 30 keeps 10 dots, and
// a feed of exactly 20 vanishes. A feed of 12 leaves 8 dots to cut from the raster behind it. With
// 5 mm, 40 dots use up the first raster and 16 lines of the second.
TEST_F(CropTest, TopLengthsInDotsOverRastersAndFeeds) {
    const struct {
        float top;
        std::initializer_list<int> input;  // > 0 raster height, < 0 feed dots
        Lines expected;
    } cases[] = {
        {2.5f, {24, 24}, {"raster 576x4", "raster 576x24"}},
        {5.0f, {24, 24}, {"raster 576x8"}},
        {2.5f, {-30, 24}, {"feed 10", "raster 576x24"}},
        {2.5f, {-20, 24}, {"raster 576x24"}},
        {2.5f, {-12, 24}, {"raster 576x16"}},
        {0.0f, {24, -30}, {"raster 576x24", "feed 30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        AutoRefCounted<tolvane::IDravikFilter> filter = crop(c.top, 0);
        AutoRefCounted<IDravikVector> input = vectorOf({beginPage()});
        // The sign picks the kind of action, which lets one list of numbers mix rasters and feeds.
        for (int item : c.input) input->putLast(item > 0 ? asAction(raster(576, item)) : feed(-item));
        input->putLast(endPage());
        // The page marks have no length, so they must come through around whatever the crop
        // leaves.
        Lines expected = {"beginPage"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back("endPage");
        EXPECT_EQ(expected, describe(filter->filter(input)));
    }
}

TEST_F(CropTest, CroppedRastersKeepTheRightRowsInEveryLayout) {
    const struct {
        const char* name;
        Layout filterLayout;
        Layout sourceLayout;
    } layouts[] = {
        {"interleaved", rasterLayout(), rasterLayout()},
        {"block", blockLayout(), blockLayout()},
        {"source in another layout", rasterLayout(), Layout{"Block", 2, 5}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        // A fresh set for each layout keeps hints of the previous round from leaking into this
        // one.
        temp = makeSet();
        publishHints(temp, l.filterLayout);
        putBool(temp, "Dulvor/Enable Filter", true);
        // The top loses 20 dots and the bottom 8, so each raster is cut at one end only.
        AutoRefCounted<tolvane::IDravikFilter> filter = crop(2.5f, 1.0f);
        const Lines first = numberedRows(24, 100);
        const Lines last = numberedRows(30, 100);
        AutoRefCounted<IDravikVector> out = filter->filter(vectorOf(
            {beginPage(), asAction(raster(100, 24, first, l.sourceLayout)),
             asAction(raster(100, 30, last, l.sourceLayout)), endPage()}));
        ASSERT_EQ(Lines({"beginPage", "raster 100x4", "raster 100x22", "endPage"}), describe(out));
        // The first raster must keep its last 4 rows, 20 to 23, and the second its first 22.
        // Comparing the dots catches a crop of the right height that took the wrong rows.
        EXPECT_EQ(slice(first, 20, 4), dots(rasterAt(out, 1)));
        EXPECT_EQ(slice(last, 0, 22), dots(rasterAt(out, 2)));
        // The color planes must come from the source raster.
        EXPECT_EQ(3u, rasterAt(out, 1)->getColorPlanes());
    }
}

// 3 mm are 24 dots. The feed of 16 is used up first, and the other 8 come off the raster, which
// keeps its upper 16 rows.
TEST_F(CropTest, BottomLengthOverTheEndOfThePage) {
    AutoRefCounted<tolvane::IDravikFilter> filter = crop(0, 3);
    const Lines rows = numberedRows(24);
    AutoRefCounted<IDravikVector> out = filter->filter(
        vectorOf({beginPage(), asAction(raster(576, 24, rows)), feed(16), endPage()}));
    ASSERT_EQ(Lines({"beginPage", "raster 576x16", "endPage"}), describe(out));
    EXPECT_EQ(slice(rows, 0, 16), dots(rasterAt(out, 1)));

    // The same filter starts again with the full 24 dots for its second page; this time the feed
    // of 30 covers them all and keeps 6, so both rasters stay whole.
    out = filter->filter(vectorOf({beginPage(), asAction(raster(576, 24)),
                                   asAction(raster(576, 24)), feed(30), endPage()}));
    EXPECT_EQ(Lines({"beginPage", "raster 576x24", "raster 576x24", "feed 6", "endPage"}),
              describe(out));
}

TEST_F(CropTest, CroppedRasterTakesTheCurrentResolutionAndNoFlags) {
    AutoRefCounted<tolvane::IDravikFilter> filter = crop(1, 0);
    // The line-mode plug-in changes the value in the kept setting.
    temp->retrieveSetting("Hints/Resolution")->setValue(uint32_t(180));
    // The source raster has both flags set and a resolution of 300, so values merely copied from
    // it would fail the checks below.
    AutoRefCounted<IDravikVector> out = filter->filter(
        vectorOf({beginPage(), asAction(raster(576, 24, Lines(), rasterLayout(), 1, true, true, 300)),
                  endPage()}));
    ASSERT_EQ(Lines({"beginPage", "raster 576x16", "endPage"}), describe(out));
    AutoRefCounted<IGenericRaster> cropped = rasterAt(out, 1);
    EXPECT_FALSE(cropped->getProtectFromMerge());
    EXPECT_FALSE(cropped->getProtectFromCompress());
    EXPECT_EQ(IGenericRaster::general, cropped->getContentType());
    // 180 was set after the filter was configured, so the resolution must be looked up when the
    // raster is cropped, not remembered from the start.
    EXPECT_EQ(180u, cropped->getResolution());
    EXPECT_EQ(1u, cropped->getColorPlanes());
}

TEST_F(CropTest, PageBoundariesReleaseTheHeldPage) {
    // With both lengths 0 nothing is cropped, so the results show only when actions leave and in
    // what order.
    AutoRefCounted<tolvane::IDravikFilter> filter = crop(0, 0);
    // A status request passes at once, ahead of the held page.
    EXPECT_EQ(Lines({"status"}),
              describe(filter->filter(vectorOf({beginPage(), asAction(raster(576, 8)), status()}))));
    // An end document joins the begun page; a document start after a cut
    // does not release it while the page is open; the end page does.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({cut(), endDocument(), beginDocument()}))));
    // All that was held over three calls leaves together, in the order of arrival and with the end
    // page last.
    EXPECT_EQ(Lines({"beginPage", "raster 576x8", "cut feed 100", "endDocument", "beginDocument",
                     "endPage"}),
              describe(filter->filter(vectorOf({endPage()}))));
    // Without a begun page a document start after a cut releases.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({asAction(raster(576, 8)), cut(), endDocument()}))));
    // An end page with no page begun is merely held; it doesn't release.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({endPage()}))));
    // The document start that triggers the release leaves in the same vector, at its end.
    EXPECT_EQ(Lines({"raster 576x8", "cut feed 100", "endDocument", "endPage", "beginDocument"}),
              describe(filter->filter(vectorOf({beginDocument()}))));
    // A document start without a cut since the last release holds on.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({asAction(raster(576, 8)), beginDocument()}))));
}

// Each begin page loads the 8 dots again: 24 lines become 16 and 20 become 12. The first page must
// leave before the second is held, or their actions would mix.
TEST_F(CropTest, TwoPagesInOneCallLeaveInOrderEachCroppedAtTheTop) {
    AutoRefCounted<tolvane::IDravikFilter> filter = crop(1, 0);
    EXPECT_EQ(Lines({"beginPage", "raster 576x16", "endPage", "beginPage", "raster 576x12", "endPage"}),
              describe(filter->filter(vectorOf({beginPage(), asAction(raster(576, 24)), endPage(),
                                                beginPage(), asAction(raster(576, 20)), endPage()}))));
}

TEST_F(CropTest, FirstPageOfAJobIsCroppedWithoutABeginAction) {
    // The counter already holds 8 dots after configuration, so the raster of 24 loses them with no
    // page or document start before it.
    AutoRefCounted<tolvane::IDravikFilter> filter = crop(1, 0);
    // The cut alone releases nothing; the document start in the next call does.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({asAction(raster(576, 24)), cut()}))));
    EXPECT_EQ(Lines({"raster 576x16", "cut feed 100", "beginDocument"}),
              describe(filter->filter(vectorOf({beginDocument()}))));
}

TEST_F(CropTest, ClosedFilterReturnsItsInput) {
    const struct {
        const char* name;
        bool tempSwitch, systemSwitch;
        bool publishWidth;
    } cases[] = {
        {"temporary false wins over system true", false, true, true},
        {"no line width published", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New sets drop what the fixture published, so each case has just the switches and hints
        // it names.
        system = makeSet();
        temp = makeSet();
        if (c.publishWidth) publishHints(temp, rasterLayout());
        putBool(temp, "Dulvor/Enable Filter", c.tempSwitch);
        putBool(system, "Dulvor/Enable Filter", c.systemSwitch);
        // At 40 dots from each end an open filter would swallow the raster of 24, so a filter
        // wrongly left open can't go unnoticed.
        AutoRefCounted<tolvane::IDravikFilter> filter = crop(5, 5);
        AutoRefCounted<IDravikVector> input = vectorOf({asAction(raster(576, 24)), cut(), endPage()});
        AutoRefCounted<IDravikVector> out = filter->filter(input);
        // Compares the pointers: the very same vector must come back, not an equal copy.
        EXPECT_TRUE(out == input.operator->());
        EXPECT_EQ(3u, out->getSize());
    }
}

// 0.2 mm is 1.6 dots and must be cut to 1, not rounded to 2. Negative lengths and NaN give 0, and
// a value beyond 32 bits stops at the largest count.
TEST(CropLengthTest, MillimetresToDots) {
    EXPECT_EQ(20u, CropDravikFilter::lengthToDots(2.5f));
    EXPECT_EQ(40u, CropDravikFilter::lengthToDots(5.0f));
    EXPECT_EQ(1u, CropDravikFilter::lengthToDots(0.2f));
    EXPECT_EQ(0u, CropDravikFilter::lengthToDots(-3.0f));
    EXPECT_EQ(0u, CropDravikFilter::lengthToDots(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(UINT32_MAX, CropDravikFilter::lengthToDots(1e30f));
}

}  // namespace
