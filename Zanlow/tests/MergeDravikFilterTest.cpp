// The merge filter on action vectors: the fixed and per-job modes, pages held
// to their end with and without the root printer driver marker, the image
// rows running on across rasters and feeds, and the per-job keys removed
// when the filter finds itself disabled.
#include "FilterTestSupport.h"
#include "MergeDravikFilter.h"
#include "MergeDravikFilterFactory.h"
#include "ThrowCount.h"

#include <gtest/gtest.h>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;

namespace {

// An image 8 dots high whose row r holds one dot at column r + offset.
Lines diagonal(uint32_t offset) {
    Lines rows;
    for (uint32_t r = 0; r < 8; ++r) {
        std::string row(32, '.');
        row[r + offset] = '#';
        rows.push_back(row);
    }
    return rows;
}

// For each row of a raster, the image row it got from a diagonal image at
// offset (-1 for none): its first dot at or after offset, less offset.
std::vector<int> imageRows(const AutoRefCounted<IGenericRaster>& r, uint32_t offset) {
    std::vector<int> result;
    for (const std::string& row : dots(r)) {
        const size_t at = row.find('#', offset);
        result.push_back(at == std::string::npos || at >= offset + 8 ? -1 : int(at - offset));
    }
    return result;
}

std::vector<int> cycle(int first, int count) {
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) rows.push_back((first + i) % 8);
    return rows;
}

class MergeTest : public ::testing::Test {
protected:
    MergeTest() : system(makeSet()), temp(makeSet()) {
        publishHints(temp, rasterLayout());
        storeImage(system, "A", 1, 32, diagonal(0));
        storeImage(system, "B", 2, 32, diagonal(16));
    }

    AutoRefCounted<tolvane::IDravikFilter> merge() {
        return configured(zanlow::MergeDravikFilterFactory::instance()->createDravikFilter(system),
                          system, temp);
    }

    void perJob(const std::string& sequence, bool root) {
        putBool(temp, "Zanlow/Enable Filter", true);
        putText(temp, "Zanlow/Sequence", sequence);
        putBool(temp, "Zanlow/printSpooler", root);
    }

    Set system;
    Set temp;
};

TEST_F(MergeTest, WithTheRootMarkerEachPageTakesTheNextEntryAtItsEnd) {
    perJob("A;B;", true);
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    AutoRefCounted<IDravikVector> input = vectorOf({asAction(raster(576, 8)), status()});
    EXPECT_EQ(Lines({"status"}), describe(filter->filter(input)));
    EXPECT_EQ(0u, input->getSize());
    AutoRefCounted<IDravikVector> out = filter->filter(
        vectorOf({endPage(), asAction(raster(576, 8)), endPage(), asAction(raster(576, 8))}));
    ASSERT_EQ(Lines({"raster 576x8", "endPage", "raster 576x8", "endPage"}), describe(out));
    EXPECT_EQ(cycle(0, 8), imageRows(rasterAt(out, 0), 0));
    EXPECT_EQ(cycle(0, 8), imageRows(rasterAt(out, 2), 16));
    EXPECT_EQ(std::vector<int>(8, -1), imageRows(rasterAt(out, 2), 0));
    EXPECT_EQ("", text(temp, "Zanlow/Sequence"));
}

TEST_F(MergeTest, WithTheRootMarkerADocumentStartReleasesTheHeldDocument) {
    perJob("A;B;", true);
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    // Jobs that never send an end document: each goes out, merged with its
    // entry, at the next one's start, which goes with it; the held actions
    // never grow past one job. The set-up actions ahead of the first job
    // are no document of their own: they go out with its start and take no
    // entry.
    std::vector<std::vector<int> > merged;
    for (int n = 0; n < 50; ++n) {
        SCOPED_TRACE(n);
        AutoRefCounted<IDravikVector> input =
            vectorOf({beginDocument(), asAction(raster(576, 8)), cut()});
        if (n == 0) {
            input->putFirst(motor(IPaperFeedMotorAction::setSpeedMotorAction));
            input->putFirst(printHead());
        }
        AutoRefCounted<IDravikVector> out = filter->filter(input);
        const Lines expected = n == 0 ? Lines({"head", "speed", "beginDocument"})
                                      : Lines({"raster 576x8", "cut feed 100", "beginDocument"});
        ASSERT_EQ(expected, describe(out));
        if (n >= 1 && n <= 3) merged.push_back(imageRows(rasterAt(out, 0), n == 2 ? 16 : 0));
    }
    EXPECT_EQ(std::vector<std::vector<int> >({cycle(0, 8), cycle(0, 8), std::vector<int>(8, -1)}),
              merged);
    EXPECT_EQ("", text(temp, "Zanlow/Sequence"));
}

TEST_F(MergeTest, WithTheRootMarkerADocumentStartIsNeverHeld) {
    perJob("A;B;", true);
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    // Jobs that end their document: each goes out at its end, and the next
    // one's start at once.
    for (const char* entry : {"B;", ""}) {
        AutoRefCounted<IDravikVector> out =
            filter->filter(vectorOf({beginDocument(), asAction(raster(576, 8)), endDocument()}));
        EXPECT_EQ(Lines({"beginDocument", "raster 576x8", "endDocument"}), describe(out));
        EXPECT_EQ(entry, text(temp, "Zanlow/Sequence"));
    }
    EXPECT_EQ(Lines({"beginDocument"}), describe(filter->filter(vectorOf({beginDocument()}))));
    EXPECT_EQ("", text(temp, "Zanlow/Sequence"));
}

TEST_F(MergeTest, WithoutTheRootMarkerAPageRunsToTheNextDocumentStart) {
    perJob("A;B;", false);
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    EXPECT_EQ(Lines(), describe(filter->filter(vectorOf({asAction(raster(576, 8)), endPage(),
                                                         asAction(raster(576, 8)), endPage()}))));
    AutoRefCounted<IDravikVector> out = filter->filter(vectorOf({beginDocument()}));
    ASSERT_EQ(Lines({"raster 576x8", "endPage", "raster 576x8", "endPage", "beginDocument"}),
              describe(out));
    EXPECT_EQ(cycle(0, 8), imageRows(rasterAt(out, 2), 0));
    EXPECT_EQ("B;", text(temp, "Zanlow/Sequence"));
}

TEST_F(MergeTest, EntryOfAMissingOrEmptyImageIsConsumedUnmerged) {
    perJob("gone;;A;", true);
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    for (const char* sequence : {";A;", "A;"}) {
        AutoRefCounted<IDravikVector> out = filter->filter(vectorOf({asAction(raster(576, 8)), endPage()}));
        EXPECT_EQ(std::vector<int>(8, -1), imageRows(rasterAt(out, 0), 0));
        EXPECT_EQ(sequence, text(temp, "Zanlow/Sequence"));
    }
}

TEST_F(MergeTest, ImageRowsRunOnAcrossRastersFeedsAndProtectedRasters) {
    putBool(system, "Zanlow/Enable Filter", true);
    putText(system, "Zanlow/Image", "A");
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    const Lines own = {"", "", "....................................#"};
    AutoRefCounted<IGenericRaster> guarded = raster(576, 24, own, rasterLayout(), 1, true);
    AutoRefCounted<IDravikVector> input =
        vectorOf({asAction(raster(576, 24)), asAction(guarded), asAction(raster(576, 20)), feed(5),
                  feed(-3), asAction(raster(576, 4, Lines(), rasterLayout(), 2))});
    AutoRefCounted<IDravikVector> out = filter->filter(input);
    EXPECT_TRUE(out == input.operator->());
    ASSERT_EQ(Lines({"raster 576x24", "raster 576x24", "raster 576x20", "raster 576x5", "feed -3",
                     "raster 576x4"}),
              describe(out));
    EXPECT_EQ(cycle(0, 24), imageRows(rasterAt(out, 0), 0));
    EXPECT_EQ(own[2] + std::string(576 - own[2].size(), '.'), dots(rasterAt(out, 1))[2]);
    EXPECT_EQ(std::vector<int>(24, -1), imageRows(rasterAt(out, 1), 0));
    EXPECT_EQ(cycle(0, 20), imageRows(rasterAt(out, 2), 0));  // 48 rows on: row 0 again
    EXPECT_EQ(cycle(4, 5), imageRows(rasterAt(out, 3), 0));
    EXPECT_EQ(IGenericRaster::general, rasterAt(out, 3)->getContentType());
    // An alternate-only raster has no plane to merge into: it stays as it was.
    EXPECT_EQ(2u, rasterAt(out, 5)->getColorPlanes());
    // The row position stays with the cached image across calls.
    out = filter->filter(vectorOf({asAction(raster(576, 3))}));
    EXPECT_EQ(cycle(5, 3), imageRows(rasterAt(out, 0), 0));
}

TEST_F(MergeTest, DisabledFilterRemovesThePerJobKeys) {
    putBool(temp, "Zanlow/Enable Filter", false);
    putText(temp, "Zanlow/Sequence", "A;");
    putBool(system, "Zanlow/Enable Filter", true);
    putText(system, "Zanlow/Image", "A");
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    AutoRefCounted<IDravikVector> input = vectorOf({asAction(raster(576, 8))});
    EXPECT_TRUE(filter->filter(input) == input.operator->());
    EXPECT_EQ(std::vector<int>(8, -1), imageRows(rasterAt(input, 0), 0));
    EXPECT_FALSE(has(temp, "Zanlow/Sequence"));
    EXPECT_FALSE(has(temp, "Zanlow/Enable Filter"));
    // From the next call on the system switch merges the fixed image.
    input = vectorOf({asAction(raster(576, 8))});
    EXPECT_TRUE(filter->filter(input) == input.operator->());
    EXPECT_EQ(cycle(0, 8), imageRows(rasterAt(input, 0), 0));
}

// Also without an exception, in the first call and the next: a job without
// a merge key leaves no per-job keys to remove, which is no failure.
TEST_F(MergeTest, NoSwitchAtAllPassesEverythingThrough) {
    AutoRefCounted<tolvane::IDravikFilter> filter = merge();
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        AutoRefCounted<IDravikVector> input = vectorOf({asAction(raster(576, 8)), endPage()});
        EXPECT_EQ(0u, veskora_test::ThrowCount::during(
                          [&] { EXPECT_TRUE(filter->filter(input) == input.operator->()); }));
        EXPECT_EQ(2u, input->getSize());
    }
}

}  // namespace
