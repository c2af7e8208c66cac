// The add-image filter on action vectors: top and bottom lists in both print
// modes, alignment on the line, the held cut and its feed, and the coupons
// of the temporary set consumed page by page.
#include "AddImageDravikFilter.h"
#include "AddImageDravikFilterFactory.h"
#include "FilterTestSupport.h"
#include "ThrowCount.h"

#include <gtest/gtest.h>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;

namespace {

// Gives each test its own pair of sets: system holds the switch, the stored images and the lists,
// temp holds the layout hints, the turn counter and the coupons. Tests fill them through list and
// coupons, build a filter with addImage and compare the described output.
class AddImageTest : public ::testing::Test {
protected:
    AddImageTest() : system(makeSet()), temp(makeSet()) {
        publishHints(temp, rasterLayout());
        putBool(system, "Borvik/Enable Filter", true);
        // Images 8 dots high whose width names them.
        for (uint32_t width : {8u, 16u, 24u, 200u, 600u}) {
            storeImage(system, "w" + std::to_string(width), width, width,
                       Lines(8, std::string(width, '#')));
        }
    }

    // Goes through the plug-in's factory as a host would. Lists and coupons are read while
    // filtering, so a test may add coupons to temp after this call and the same filter finds them.
    AutoRefCounted<tolvane::IDravikFilter> addImage() {
        return configured(borvik::AddImageDravikFilterFactory::instance()->createDravikFilter(system),
                          system, temp);
    }

    // Numbers the entries from 1, as the filter expects. An empty mode leaves "Print Mode" unset,
    // which tests the default, one entry per page in turn.
    void list(const std::string& prefix, const std::string& mode, const Lines& names) {
        if (!mode.empty()) putText(system, prefix + "/Print Mode", mode);
        for (size_t k = 0; k < names.size(); ++k) {
            putText(system, prefix + "/Image " + std::to_string(k + 1), names[k]);
        }
    }

    // Numbers the coupons from 0. The count comes from the names and not from the letters in the
    // sequence, so a test can make the two disagree. Each coupon gets an alignment, so that its
    // removal can be checked as well.
    void coupons(const std::string& sequence, const Lines& names) {
        putText(temp, "Borvik/Coupons/Sequence", sequence);
        putBool(temp, "Borvik/Coupons/Enable Filter", true);
        putUInt32(temp, "Borvik/Coupons/Count", uint32_t(names.size()));
        for (size_t n = 0; n < names.size(); ++n) {
            putText(temp, "Borvik/Coupons/Image " + std::to_string(n), names[n]);
            putText(temp, "Borvik/Coupons/Image " + std::to_string(n) + " Alignment", "left");
        }
    }

    // The column of the first dot of each raster's top row, "-" for none.
    static Lines firstDots(const AutoRefCounted<IDravikVector>& out) {
        // Actions other than rasters are skipped. The page's own test raster has no dots and shows
        // up as "-", which tells it from an added image.
        Lines result;
        for (size_t i = 0; i < out->getSize(); ++i) {
            if (out->getAt(i)->getType() != IDravik::rasterActionType) continue;
            const std::string row = dots(rasterAt(out, i))[0];
            const size_t at = row.find('#');
            result.push_back(at == std::string::npos ? "-" : std::to_string(at));
        }
        return result;
    }

    Set system;
    Set temp;
};

// One filter serves all the calls, so what one call holds back shows in the next. With no images
// the cut keeps its own feed setting and only its place can change.
TEST_F(AddImageTest, WithoutImagesOnlyTheCutWaitsForTheNextPrintOrPageEnd) {
    AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
    EXPECT_EQ(Lines({"raster 576x24", "cut feed 100", "endPage"}),
              describe(filter->filter(vectorOf({asAction(raster(576, 24)), cut(), endPage()}))));
    // The status action does not release the cut, so the cut is missing from this output and is
    // still held when the next call begins.
    EXPECT_EQ(Lines({"raster 576x24", "status"}),
              describe(filter->filter(vectorOf({asAction(raster(576, 24)), cut(false, 0), status()}))));
    // Two cuts in a row: the first is replaced.
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({cut(true, 50)}))));
    // The cut held since the call before comes out ahead of the dot feed.
    EXPECT_EQ(Lines({"cut feed 50", "feed 10"}), describe(filter->filter(vectorOf({feed(10)}))));
}

TEST_F(AddImageTest, HeldCutGoesOutBeforeTheNextPageOrDocumentStart) {
    list("Borvik/Bottom", "all", {"w8"});
    // Each inner vector of calls is passed to the same filter in turn, and expected has one list
    // for each. A cut given without feed but expected as "cut feed 50" shows that the bottom image
    // forced the feed. In the last case the second document only feeds, so it gets no bottom, and
    // the start before it has already reset the force.
    const struct {
        const char* name;
        std::vector<std::vector<Action> > calls;
        std::vector<Lines> expected;
    } cases[] = {
        // A start ends the printed page as its end would: the bottom, then
        // the cut fed to the cutter.
        {"document start in the same call",
         {{asAction(raster(576, 24)), cut(false, 50), beginDocument(), asAction(raster(576, 24))}},
         {{"raster 576x24", "raster 576x8", "cut feed 50", "beginDocument", "raster 576x24"}}},
        {"page start in the next call",
         {{asAction(raster(576, 24)), cut(true, 50)}, {beginPage(), asAction(raster(576, 24))}},
         {{"raster 576x24"}, {"raster 576x8", "cut feed 50", "beginPage", "raster 576x24"}}},
        // The page got its bottom at its end: the cut after it is fed to the
        // cutter, and the next document's, which printed nothing, is not.
        {"cut after a page end with a bottom",
         {{asAction(raster(576, 24)), endPage(), cut(false, 50), beginDocument(), feed(10),
           cut(false, 50), beginDocument()}},
         {{"raster 576x24", "raster 576x8", "endPage", "cut feed 50", "beginDocument", "feed 10",
           "cut nofeed 50", "beginDocument"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
        for (size_t i = 0; i < c.calls.size(); ++i) {
            AutoRefCounted<IDravikVector> input = factory()->createDravikVector();
            for (const Action& action : c.calls[i]) input->putLast(action);
            EXPECT_EQ(c.expected[i], describe(filter->filter(input)));
        }
    }
}

// Both images are expected as 576x8 because an added raster takes the width of the line and only
// the height of the image.
TEST_F(AddImageTest, BottomImagesInModeAllFeedTheCut) {
    list("Borvik/Bottom", "all", {"w8", "w16"});
    // The middle case is the exception: no feed at 0 percent stays without feed although the page
    // got bottom images, while 50 percent without feed is turned into a feeding cut.
    const struct {
        bool feedToCutter;
        uint32_t percentage;
        const char* expectedCut;
    } cases[] = {{true, 100, "cut feed 100"}, {false, 0, "cut nofeed 0"}, {false, 50, "cut feed 50"}};
    for (const auto& c : cases) {
        AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
        AutoRefCounted<IDravikVector> out = filter->filter(
            vectorOf({asAction(raster(576, 24)), cut(c.feedToCutter, c.percentage), endPage()}));
        EXPECT_EQ(Lines({"raster 576x24", "raster 576x8", "raster 576x8", c.expectedCut, "endPage"}),
                  describe(out));
        // Images from the lists carry the logo content type, unlike coupons.
        EXPECT_EQ(IGenericRaster::logoData, rasterAt(out, 1)->getContentType());
    }
}

TEST_F(AddImageTest, TopImagesOncePerPageBeforeTheFirstPrint) {
    list("Borvik/Top", "all", {"w8"});
    AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
    // The dot feed is the first print of the page, so the image comes before it, and the raster
    // after it brings no second one.
    EXPECT_EQ(Lines({"raster 576x8", "feed 5", "raster 576x24", "endPage"}),
              describe(filter->filter(vectorOf({feed(5), asAction(raster(576, 24)), endPage()}))));
    // No page start has come since the last call, and a page end alone does not ask for new top
    // images, so the raster passes by itself. The page start in the next call brings the image
    // back.
    EXPECT_EQ(Lines({"raster 576x24"}), describe(filter->filter(vectorOf({asAction(raster(576, 24))}))));
    EXPECT_EQ(Lines({"beginPage", "raster 576x8", "raster 576x24"}),
              describe(filter->filter(vectorOf({beginPage(), asAction(raster(576, 24))}))));
}

// Each page passes without an exception: the turn's counter is absent
// before the first, and a job without coupons holds no coupon sequence.
TEST_F(AddImageTest, CycleModeTakesOneEntryPerPageInTurn) {
    list("Borvik/Top", "", {"w8", "w16", "w24"});
    AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
    Lines widths;
    // Four pages over three entries, so that the last page shows the return to the first entry.
    for (int page = 0; page < 4; ++page) {
        AutoRefCounted<IDravikVector> out;
        EXPECT_EQ(0u, veskora_test::ThrowCount::during([&] {
            out = filter->filter(vectorOf({beginPage(), asAction(raster(576, 24)), endPage()}));
        }));
        // The page start, the top image, the print and the page end.
        ASSERT_EQ(4u, out->getSize());
        // The span from the first to the last dot gives the image's width, which tells the entries
        // apart since their rasters are equally wide.
        const std::string row = dots(rasterAt(out, 1))[0];
        widths.push_back(std::to_string(row.find_last_of('#') - row.find('#') + 1));
    }
    EXPECT_EQ(Lines({"8", "16", "24", "8"}), widths);
    // The third page stored 4; the fourth found no such entry, took 1 and stored 2.
    EXPECT_EQ(2u, uint32(temp, "Borvik/Top/Cycle Number"));
}

TEST_F(AddImageTest, AlignmentPlacesTheImageOnTheLine) {
    // The line has 576 dots. For w200 the centre is 288 - 100 = 188 and the right is 576 - 200 =
    // 376; "middle" is no known name and so is centred. w600 is wider than the line and is left
    // out under each alignment, as is a name under which no image was stored.
    const struct {
        const char* image;
        const char* alignment;  // empty: none given
        const char* expected;   // column of the first dot, empty: not added
    } cases[] = {
        {"w200", "", "188"},      {"w200", "centre", "188"}, {"w200", "middle", "188"},
        {"w200", "left", "0"},    {"w200", "right", "376"},  {"w600", "centre", ""},
        {"w600", "left", ""},     {"w600", "right", ""},     {"missing", "left", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + c.alignment);
        // A new set for each case, so that an alignment from the case before does not carry over
        // to one that gives none.
        system = makeSet();
        putBool(system, "Borvik/Enable Filter", true);
        storeImage(system, "w200", 1, 200, Lines(8, std::string(200, '#')));
        storeImage(system, "w600", 2, 600, Lines(8, std::string(600, '#')));
        list("Borvik/Top", "all", {c.image});
        if (*c.alignment) putText(system, "Borvik/Top/Image 1 Alignment", c.alignment);
        AutoRefCounted<IDravikVector> out = addImage()->filter(vectorOf({asAction(raster(576, 24))}));
        // The "-" stands for the page's own raster; an added image comes before it, as it is in
        // the top list.
        Lines expected = {"-"};
        if (*c.expected) expected.insert(expected.begin(), c.expected);
        EXPECT_EQ(expected, firstDots(out));
    }
}

TEST_F(AddImageTest, ImageWithShortDataIsLeftOut) {
    // A row of 16 dots takes 2 bytes, so 8 rows need 16 bytes, one more than is given here.
    storeImage(system, "short", 3, 16, 8, std::vector<unsigned char>(15, 0xFF));
    list("Borvik/Bottom", "all", {"short", "w8"});
    AutoRefCounted<IDravikVector> out =
        addImage()->filter(vectorOf({asAction(raster(576, 24)), endPage()}));
    // Only w8 is added: an entry that cannot be read does not end the list, so the entry after it
    // still prints.
    EXPECT_EQ(Lines({"raster 576x24", "raster 576x8", "endPage"}), describe(out));
}

TEST_F(AddImageTest, CouponsAtThePageEndConsumeTheirSettings) {
    // Both letters "C" belong to the first page, and the "D" after them is taken with them.
    coupons("CCD", {"w8", "w16"});
    AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
    AutoRefCounted<IDravikVector> out =
        filter->filter(vectorOf({asAction(raster(576, 24)), cut(false, 0), endPage()}));
    // The coupons force the feed, yet this cut neither feeds nor cuts and so stays "nofeed 0".
    EXPECT_EQ(Lines({"raster 576x24", "raster 576x8", "raster 576x8", "cut nofeed 0", "endPage"}),
              describe(out));
    EXPECT_EQ(IGenericRaster::couponData, rasterAt(out, 1)->getContentType());
    EXPECT_EQ("", text(temp, "Borvik/Coupons/Sequence"));
    // The count and the switch go with the last coupon, each coupon's name and alignment when it
    // is drawn.
    for (const char* key : {"Borvik/Coupons/Count", "Borvik/Coupons/Enable Filter",
                            "Borvik/Coupons/Image 0", "Borvik/Coupons/Image 1 Alignment"}) {
        EXPECT_FALSE(has(temp, key)) << key;
    }
    // The next job's coupons are numbered from 0 again.
    coupons("C", {"w24"});
    // A document end serves as well as a page end, and no start is needed in between: the new
    // raster alone makes the page count as printed. The sequence has no closing delimiter, so it
    // simply runs out.
    out = filter->filter(vectorOf({asAction(raster(576, 24)), endDocument()}));
    EXPECT_EQ(Lines({"raster 576x24", "raster 576x8", "endDocument"}), describe(out));
}

TEST_F(AddImageTest, CouponSequencesPageByPage) {
    // "DCD" has no coupon for the first page: its "D" is taken alone, and the second page takes
    // "CD". "CDCD" gives one coupon to each of two pages. In "CCCD" the first page leaves "D",
    // which the second page takes although the count has already been removed.
    const struct {
        const char* sequence;
        uint32_t count;
        std::vector<size_t> perPage;  // coupon rasters at each of three page ends
        const char* after;
    } cases[] = {
        {"CC", 2, {2, 0, 0}, ""},
        {"DCD", 1, {0, 1, 0}, ""},
        {"CDCD", 2, {1, 1, 0}, ""},
        {"CCCD", 2, {2, 0, 0}, ""},  // the count runs out: the third letter goes as the delimiter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        temp = makeSet();
        publishHints(temp, rasterLayout());
        coupons(c.sequence, Lines(c.count, "w8"));
        AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
        std::vector<size_t> perPage;
        for (int page = 0; page < 3; ++page) {
            // Two of the actions are the print and the page end; what remains are the coupons.
            perPage.push_back(filter->filter(vectorOf({asAction(raster(576, 24)), endPage()}))
                                  ->getSize() - 2);
        }
        EXPECT_EQ(c.perPage, perPage);
        EXPECT_EQ(c.after, text(temp, "Borvik/Coupons/Sequence"));
    }
}

// Documents that a start ends take their own coupons there, also when their
// start comes after their print and their end after the cut, as a wall-mount
// filter ahead of this one releases them.
TEST_F(AddImageTest, CouponsOfDocumentsEndedByTheNextStart) {
    const Action print = asAction(raster(576, 24));
    // Both cases use "CDDCD": the first document takes "CD", the second only "D", the third "CD",
    // so w8 and w16 come with the first and third. In the second case the first document's coupon
    // stands before its start, since that start closes the page. Its end then takes no delimiter,
    // or the second document would get the coupon of the third.
    const struct {
        const char* name;
        std::vector<Action> actions;
        Lines expected;
    } cases[] = {
        {"documents without an end",
         {beginDocument(), print, cut(), beginDocument(), print, cut(), beginDocument(), print,
          cut(), beginDocument()},
         {"beginDocument", "raster 576x24", "raster 576x8", "cut feed 100", "beginDocument",
          "raster 576x24", "cut feed 100", "beginDocument", "raster 576x24", "raster 576x8",
          "cut feed 100", "beginDocument"}},
        {"each start after its print",
         {print, beginDocument(), cut(), endDocument(), beginDocument(), print, cut(),
          endDocument(), beginDocument(), print, cut(), endDocument(), beginDocument()},
         {"raster 576x24", "raster 576x8", "beginDocument", "cut feed 100", "endDocument",
          "beginDocument", "raster 576x24", "cut feed 100", "endDocument", "beginDocument",
          "raster 576x24", "raster 576x8", "cut feed 100", "endDocument", "beginDocument"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp = makeSet();
        publishHints(temp, rasterLayout());
        coupons("CDDCD", {"w8", "w16"});
        AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
        AutoRefCounted<IDravikVector> input = factory()->createDravikVector();
        for (const Action& action : c.actions) input->putLast(action);
        EXPECT_EQ(c.expected, describe(filter->filter(input)));
        EXPECT_EQ("", text(temp, "Borvik/Coupons/Sequence"));
    }
}

TEST_F(AddImageTest, PageEndWithoutPrintConsumesItsDelimiter) {
    coupons("DC", {"w8"});
    list("Borvik/Bottom", "all", {"w8"});
    AutoRefCounted<tolvane::IDravikFilter> filter = addImage();
    // A dot feed is not a printed page, so neither the bottom image nor the coupon comes out.
    EXPECT_EQ(Lines({"feed 10", "endPage"}), describe(filter->filter(vectorOf({feed(10), endPage()}))));
    // The page end took its own delimiter, and the coupon waits for the next page that prints.
    EXPECT_EQ("C", text(temp, "Borvik/Coupons/Sequence"));
}

TEST_F(AddImageTest, DisabledFilterReturnsItsInput) {
    // Set before the filter is built and configured, with a top list in place, so that only the
    // switch keeps the image out.
    putBool(system, "Borvik/Enable Filter", false);
    list("Borvik/Top", "all", {"w8"});
    AutoRefCounted<IDravikVector> input = vectorOf({asAction(raster(576, 24)), cut(), endPage()});
    // Compares the pointers: a disabled filter returns the same vector, not a copy with equal
    // contents. The cut in it is not held back either.
    EXPECT_TRUE(addImage()->filter(input) == input.operator->());
    EXPECT_EQ(Lines({"raster 576x24", "cut feed 100", "endPage"}), describe(input));
}

}  // namespace
