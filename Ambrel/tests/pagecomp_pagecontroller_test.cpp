/*
 * Drives PageController with print commands and compares the device actions it appends to a
 * vector. A test puts its settings into sys, calls start(), issues commands and reads the outcome
 * with take(), which also begins a new vector. The expected strings give an action and its size: F
 * a feed in dots, R the rows of a raster, C50 and C100 a partial and a full cut. Many sums rest on
 * a line spacing of 32 dots, a text line of 24 rows and a page of 1344 dots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageController.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;

namespace {

// GoogleTest builds a new fixture for each test, so no position, held feed or setting carries
// over. Tests that loop over a table have to renew sys and page themselves.
class PageControllerTest : public ::testing::Test {
protected:
    PageControllerTest() : sys(emptySet()), temp(emptySet()), page(new PageController()) {}

    // Tests put their keys into sys before this call, because the settings are expected to be in
    // force once it returns.
    void start() {
        page->setConfiguration(sys, temp);
        page->initialize();
    }

    // Takes what the calls so far appended and starts a new vector.
    Actions take() {
        // The text form has to be made before the vector is replaced. For the same reason
        // rasterAt(actions, 0) has to run before take().
        Actions out = describe(actions);
        actions = makeVector();
        return out;
    }

    // A 24-row line: a character-like renderable (20 + 4, baseline).
    Fake text(uint32_t width = 12) {
        // d_wraps has to be set before the renderable is added, since adding it is what may finish
        // a full line. Such a wrap puts its raster and feed into actions as well.
        Fake character(width, 20, 4, IRenderable::baselineAlignment);
        character->d_wraps = true;
        page->addRenderable(character.handle, actions);
        return character;
    }

    // Holds the input settings; the controller publishes values such as the resolution into temp.
    AutoRefCounted<IConfigurationSet> sys;
    AutoRefCounted<IConfigurationSet> temp;
    AutoRefCounted<PageController> page;
    AutoRefCounted<IDravikVector> actions = makeVector();
};

TEST_F(PageControllerTest, PublishesTheResolution) {
    start();
    EXPECT_EQ(203u, uint32Value(temp, "Hints/Resolution"));
}

TEST_F(PageControllerTest, LineFeedOnAnEmptyLineFeedsTheSpacing) {
    const struct {
        const char* spacing;
        // At 8 dots a millimetre 4mm is 32 dots and 3mm is 24. The 5mm row expects the same 32 as
        // a missing key, not 40.
        const char* feed;
    } rows[] = {{0, "F32"}, {"4mm", "F32"}, {"3mm", "F24"}, {"5mm", "F32"}};
    for (const auto& row : rows) {
        // Renewing both keeps one row's setting out of the next. A null spacing leaves the key
        // missing, which is not the same as an empty text.
        sys = emptySet();
        page = AutoRefCounted<PageController>(new PageController());
        if (row.spacing) putText(sys, "Ambrel/Defaults/Line Spacing", row.spacing);
        start();
        page->executeLF(actions);
        EXPECT_EQ(Actions({row.feed}), take()) << (row.spacing ? row.spacing : "-");
    }
}

// With a count of n, line feeds on an empty line are held until n have come, and one cut goes out
// in their place. For 3 the three feeds give C50 and E but no F32. Counts of 1 and 17 act like a
// missing key, so the feeds go straight out. A missing type gives the partial cut.
TEST_F(PageControllerTest, ContextualCutTurnsHeldLineFeedsIntoACut) {
    const struct {
        const char* count;
        const char* type;
        Actions result;
    } rows[] = {
        {"3", 0, {"C50", "E"}},
        {"3", "full", {"C100", "E"}},
        {"1", 0, {"F32", "F32", "F32"}},
        {"17", 0, {"F32", "F32", "F32"}},
        {0, 0, {"F32", "F32", "F32"}},
        {"2", 0, {"C50", "E"}},  // the third is held
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count ? row.count : "-");
        sys = emptySet();
        page = AutoRefCounted<PageController>(new PageController());
        if (row.count) putText(sys, "Ambrel/Defaults/Contextual Cut LF Count", row.count);
        if (row.type) putText(sys, "Ambrel/Defaults/Contextual Cut Type", row.type);
        start();
        for (int i = 0; i < 3; ++i) page->executeLF(actions);
        EXPECT_EQ(row.result, take());
    }
}

TEST_F(PageControllerTest, HeldLineFeedsComeOutBeforeWhatFollows) {
    putText(sys, "Ambrel/Defaults/Contextual Cut LF Count", "3");
    start();
    page->executeLF(actions);
    page->executeLF(actions);
    // Two feeds stay below the count of 3, so nothing has reached the vector yet.
    EXPECT_TRUE(take().empty());
    Fake character = text();
    page->executeLF(actions);
    // The held feeds come out joined as 2 x 32 = 64 ahead of the raster, which keeps the text in
    // its place on the paper. The last line feed ends a line with content, so it prints 24 rows
    // plus the 8 dots missing to 32 instead of being held.
    EXPECT_EQ(Actions({"F64", "R24", "F8"}), take());

    // A cut resets the page position.
    page->feedDots(100, actions);
    for (int i = 0; i < 3; ++i) page->executeLF(actions);
    EXPECT_EQ(Actions({"F100", "C50", "E"}), take());
    // Without the reset the position would be 64 + 32 + 100 = 196, and this form feed would send
    // 1344 - 196 = 1148 dots.
    page->executeFF(actions);
    EXPECT_TRUE(take().empty());
}

TEST_F(PageControllerTest, FeedLinesFeedsOrHoldsTheRest) {
    start();
    Fake character = text();
    // The first of the three lines finishes the text with 24 + 8 dots. The other two have nothing
    // to print and are joined into one feed of 2 x 32 = 64.
    page->feedLines(3, actions);
    EXPECT_EQ(Actions({"R24", "F8", "F64"}), take());
    page->feedLines(0, actions);
    EXPECT_TRUE(take().empty());

    sys = emptySet();
    putText(sys, "Ambrel/Defaults/Contextual Cut LF Count", "3");
    page = AutoRefCounted<PageController>(new PageController());
    start();
    Fake again = text();
    page->feedLines(5, actions);  // the line, then 4 held: one cut, 1 held
    EXPECT_EQ(Actions({"R24", "F8", "C50", "E"}), take());
    // The line feed left over from the cut goes out first as F32, which shows that it was still
    // held; the 5 dots follow as a feed of their own.
    page->feedDots(5, actions);
    EXPECT_EQ(Actions({"F32", "F5"}), take());
}

TEST_F(PageControllerTest, VerticalTabs) {
    start();
    // No tabs: nothing, and the line stays pending.
    Fake character = text();
    page->executeVT(actions);
    EXPECT_TRUE(take().empty());
    // False leaves out the spacing after the line, so R24 comes without an F8.
    page->printLineBuffer(false, actions);
    EXPECT_EQ(Actions({"R24"}), take());

    const uint8_t tabs[] = {2, 3};  // 64 and 96 dots at 32 dots a line
    page->setVerticalTabPositions(tabs, 2);
    // Vertical tabs count from the page top. The 24 rows just printed would shift the sums below
    // if the position were not set to 0 here.
    page->setCurrentPositionAsPageTop();
    page->feedDots(32, actions);
    page->executeVT(actions);  // to the next tab
    EXPECT_EQ(Actions({"F32", "F32"}), take());
    page->executeVT(actions);  // at a tab: nothing
    EXPECT_EQ(Actions(), take());
    // The position is 32 + 32 + 40 = 104, past the tab at 96, and the page has 1344 - 104 = 1240
    // dots left.
    page->feedDots(40, actions);  // 104: below the last tab, a form feed
    page->executeVT(actions);
    EXPECT_EQ(Actions({"F40", "F1240"}), take());

    page->clearVerticalTabs();
    page->executeVT(actions);
    EXPECT_TRUE(take().empty());
}

// A form feed sends what is left of the page, and nothing at position 0. After the text line the
// position is 24 + 8 = 32, hence 1344 - 32 = 1312.
TEST_F(PageControllerTest, FormFeedFeedsToThePageTop) {
    start();
    page->executeFF(actions);
    EXPECT_TRUE(take().empty());
    Fake character = text();
    page->executeFF(actions);
    EXPECT_EQ(Actions({"R24", "F8", "F1312"}), take());
    page->executeFF(actions);
    EXPECT_TRUE(take().empty());

    // 42 lines of 32 dots is 1344; 1400 dots from the top leave position 56.
    page->feedDots(1000, actions);
    page->feedDots(400, actions);
    // Drops the two feeds so that the next expectation holds the form feed alone: 1344 - 56 =
    // 1288.
    take();
    page->executeFF(actions);
    EXPECT_EQ(Actions({"F1288"}), take());

    page->setPageLineLengthMM(10);  // 80 dots, position 0
    page->feedDots(100, actions);
    // 100 dots on a page of 80 leave position 20, so 80 - 20 = 60 remain to the next top.
    page->executeFF(actions);
    EXPECT_EQ(Actions({"F100", "F60"}), take());
}

// With this setting the form feed cuts where the paper stands: at position 100 no feed of 1244
// dots appears. It cuts on an empty page too, and unlike the contextual cut it adds no E.
TEST_F(PageControllerTest, FormFeedCanCut) {
    const struct {
        const char* method;
        const char* cut;
    } rows[] = {{"partial", "C50"}, {"full", "C100"}, {0, "C50"}};
    for (const auto& row : rows) {
        sys = emptySet();
        page = AutoRefCounted<PageController>(new PageController());
        putText(sys, "Ambrel/Defaults/Form Feed Function", "feed and cut");
        if (row.method) putText(sys, "Ambrel/Defaults/Form Feed Cut Method", row.method);
        start();
        page->executeFF(actions);
        EXPECT_EQ(Actions({row.cut}), take());
        Fake character = text();
        // feedDots() counts from the top of the pending line. The raster covers 24 of the 100
        // dots, so 76 are left to feed.
        page->feedDots(100, actions);
        page->executeFF(actions);
        EXPECT_EQ(Actions({"R24", "F76", row.cut}), take());
    }
}

TEST_F(PageControllerTest, FormFeedLeavesHeldLineFeeds) {
    putText(sys, "Ambrel/Defaults/Contextual Cut LF Count", "3");
    start();
    page->executeLF(actions);
    page->executeLF(actions);
    // Held feeds do not count as paper moved, so the position is still 0 and nothing is sent. They
    // are not dropped either: the next line feed is the third and brings the cut.
    page->executeFF(actions);
    EXPECT_TRUE(take().empty());
    page->executeLF(actions);
    EXPECT_EQ(Actions({"C50", "E"}), take());
}

TEST_F(PageControllerTest, LinesAdvanceByTheirHeightOrTheSpacing) {
    start();
    Fake image(100, 48);
    page->addRenderable(image.handle, actions);
    page->executeLF(actions);
    // The 48 rows exceed the spacing of 32, so no feed follows.
    EXPECT_EQ(Actions({"R48"}), take());

    Fake tall(24, 40, 8, IRenderable::baselineAlignment);
    // The magnification scales the spacing: 2 x 32 = 64, less the 40 + 8 = 48 rows printed, leaves
    // a feed of 16.
    tall->d_heightMag = 2;
    page->addRenderable(tall.handle, actions);
    page->executeLF(actions);
    EXPECT_EQ(Actions({"R48", "F16"}), take());

    Fake character = text();
    // Ten dots are fewer than the 24 rows of the line, so the raster itself is cut to 10 rows and
    // no feed is added.
    page->feedDots(10, actions);
    EXPECT_EQ(Actions({"R10"}), take());
    page->feedDots(0, actions);
    EXPECT_TRUE(take().empty());

    Fake other = text();
    page->printLineBuffer(true, actions);
    // The line is empty by now, so this call adds nothing, not even the spacing.
    page->printLineBuffer(true, actions);
    EXPECT_EQ(Actions({"R24", "F8"}), take());
}

TEST_F(PageControllerTest, AWrappedLineIsFollowedByTheRestOfTheSpacing) {
    start();
    std::vector<Fake> characters;
    // 48 x 12 = 576 dots fill the line exactly, so none of these wraps; one more character does.
    for (int i = 0; i < 48; ++i) characters.push_back(text());
    EXPECT_TRUE(take().empty());
    characters.push_back(text());
    EXPECT_EQ(Actions({"R24", "F8"}), take());

    // Double height: the wrap feed uses the magnification of the finished line.
    page->printLineBuffer(false, actions);
    // The 49th character was waiting on the new line. Its raster is dropped here, and the tall
    // characters start on an empty line.
    take();
    for (int i = 0; i < 24; ++i) {
        Fake tall(24, 40, 8, IRenderable::baselineAlignment);
        tall->d_wraps = true;
        tall->d_heightMag = 2;
        page->addRenderable(tall.handle, actions);
        characters.push_back(tall);
    }
    // 24 x 24 = 576 leaves no room, so this character ends the tall line, and 2 x 32 - 48 = 16
    // dots follow. With its own magnification of 1 the spacing of 32 would be less than the 48
    // rows and no feed would come.
    characters.push_back(text());
    EXPECT_EQ(Actions({"R48", "F16"}), take());
}

TEST_F(PageControllerTest, ColourStateAndMode) {
    start();
    // The alternate colour is refused in the mode that holds after start(), but accepted below
    // once the mode has two colours.
    page->setColorState(IPageController::alternateColorState);
    EXPECT_EQ(IPageController::blackColorState, page->getColorState());

    Fake character = text();
    // Asking for single colour mode leaves the pending line alone, whereas the change to two
    // colours first prints it with its spacing.
    page->changeColorMode(IPageController::singleColorMode, actions);
    EXPECT_TRUE(take().empty());
    page->changeColorMode(IPageController::twoColorMode, actions);
    EXPECT_EQ(Actions({"R24", "F8"}), take());
    page->setColorState(IPageController::alternateColorState);
    // This call keeps colour state and mode, while initialize() below sets the state back to black
    // and keeps the mode. The two are not interchangeable.
    page->executeVeskLineModeInitialize();
    EXPECT_EQ(IPageController::alternateColorState, page->getColorState());
    EXPECT_EQ(IPageController::twoColorMode, page->getColorMode());

    page->changeColorMode(IPageController::dotPrinterTwoColorMode, actions);
    page->setColorState(IPageController::alternateColorState);
    page->initialize();
    EXPECT_EQ(IPageController::blackColorState, page->getColorState());
    EXPECT_EQ(IPageController::dotPrinterTwoColorMode, page->getColorMode());
}

// The pitch is the space added to the 12 dot font: 15 dots give 3. A double byte width of 30
// leaves 3 dots on either side of 24, and the half width spaces split their 3 into 1 and 2.
// Without a width, double byte encoding gives a pitch of 1 for Chinese or no set and 0 for
// Japanese. The 13 dots row expects 0.
TEST_F(PageControllerTest, PrinterInitialiseSetsTheCharacterCell) {
    const struct {
        const char* encoding;
        const char* set;
        const char* sbcs;
        const char* dbcs;
        uint8_t pitch;
        uint8_t fullLeft, fullRight, halfLeft, halfRight;
    } rows[] = {
        {0, 0, 0, 0, 0, 1, 1, 0, 1},
        {0, 0, "15 dots", "30 dots", 3, 3, 3, 1, 2},
        {"double byte", "Chinese", 0, 0, 1, 1, 1, 0, 1},
        {"double byte", "Japanese", 0, 0, 0, 1, 1, 0, 1},
        {"double byte", 0, 0, 0, 1, 1, 1, 0, 1},
        {"double byte", "Korean", "15 dots", 0, 3, 1, 1, 0, 1},
        {"single byte", "Korean", "13 dots", 0, 0, 1, 1, 0, 1},
    };
    for (const auto& row : rows) {
        sys = emptySet();
        page = AutoRefCounted<PageController>(new PageController());
        if (row.encoding) putText(sys, "Ambrel/Defaults/Character Set Encoding", row.encoding);
        if (row.set) putText(sys, "Ambrel/Defaults/Double Byte Character Set", row.set);
        if (row.sbcs) putText(sys, "Ambrel/Defaults/SBCS Character Width", row.sbcs);
        if (row.dbcs) putText(sys, "Ambrel/Defaults/DBCS Character Width", row.dbcs);
        start();
        const IPageController::CharacterAttributes& a = page->getCharacterAttributes();
        SCOPED_TRACE(testing::Message() << (row.encoding ? row.encoding : "-") << " "
                                        << (row.set ? row.set : "-"));
        EXPECT_EQ(12, a.d_fontWidth);
        EXPECT_EQ(row.pitch, a.d_pitch);
        EXPECT_EQ(row.fullLeft, a.d_fullWidthDBCSLeftSpace);
        EXPECT_EQ(row.fullRight, a.d_fullWidthDBCSRightSpace);
        EXPECT_EQ(row.halfLeft, a.d_halfWidthDBCSLeftSpace);
        EXPECT_EQ(row.halfRight, a.d_halfWidthDBCSRightSpace);
        EXPECT_EQ(1, a.d_widthMag);
        EXPECT_EQ(1, a.d_heightMag);
        EXPECT_FALSE(a.d_bold || a.d_underline || a.d_upperline || a.d_inverted);
    }
}

TEST_F(PageControllerTest, PrinterInitialiseResetsTheRecords) {
    start();
    // This is a copy, so the changes below take effect through setCharacterAttributes().
    IPageController::CharacterAttributes a = page->getCharacterAttributes();
    a.d_bold = true;
    a.d_widthMag = 3;
    page->setCharacterAttributes(a);
    page->setInvertedPrint(true);
    EXPECT_TRUE(page->getCharacterAttributes().d_inverted);
    EXPECT_TRUE(page->getInvertedPrint());
    IPageController::PDF417Attributes p = page->getPdf417Attributes();
    p.d_level = 5;
    p.d_length = 3;
    page->setPdf417Attributes(p);
    EXPECT_EQ(5u, page->getPdf417Attributes().d_level);
    // Differs from the default so that the F32 at the end proves the reset.
    page->setLineFeedAmount(50);

    page->executeVeskLineModeInitialize();
    EXPECT_FALSE(page->getCharacterAttributes().d_bold);
    EXPECT_EQ(1, page->getCharacterAttributes().d_widthMag);
    EXPECT_FALSE(page->getInvertedPrint());
    const IPageController::PDF417Attributes& q = page->getPdf417Attributes();
    EXPECT_EQ(IPageController::USE_LIMITS, q.d_dimType);
    EXPECT_EQ(0u, q.d_length);
    EXPECT_EQ(1u, q.d_level);
    EXPECT_STREQ("01:02", reinterpret_cast<const char*>(q.d_limits));
    EXPECT_EQ(2, q.d_module);
    EXPECT_EQ(3, q.d_aspect);
    page->executeLF(actions);
    EXPECT_EQ(Actions({"F32"}), take());
}

TEST_F(PageControllerTest, CharacterMarginsAndTabsCountCells) {
    start();
    // This is also the largest left margin a 576 dot line accepts, since 288 dots have to remain
    // for printing.
    page->setLeftCharacterMargin(24);  // 24 x 12 = 288
    Fake marker(1, 1);
    page->addRenderable(marker.handle, actions);
    page->printLineBuffer(false, actions);
    EXPECT_EQ(288, inkColumns(rasterAt(actions, 0), 0).first);
    take();

    page->executeVeskLineModeInitialize();
    IPageController::CharacterAttributes a = page->getCharacterAttributes();
    a.d_widthMag = 2;
    a.d_pitch = 3;
    page->setCharacterAttributes(a);  // cell 2 x (12 + 3) = 30
    const uint8_t tabs[] = {3, 5};
    // The tabs lie at 3 x 30 = 90 and 5 x 30 = 150, and from position 100 the next one is 150. The
    // initialise above has to clear the margin of 288, or position 100 would be column 388, past
    // both.
    page->setHorizontalTabPositions(tabs, 2);
    page->moveAbsoluteHorizontalPosition(100, actions);
    page->executeHT(actions);
    Fake second(1, 1);
    page->addRenderable(second.handle, actions);
    page->printLineBuffer(false, actions);
    EXPECT_EQ(150, inkColumns(rasterAt(actions, 0), 0).first);
}

TEST_F(PageControllerTest, AlignmentAndRotationReachThePrintLine) {
    start();
    page->setAlignment(IPageController::rightAlignment);
    page->setRotation(IPageController::clockwise180Rotation);
    Fake item(10, 24);
    item->d_paint = FakeRenderable::originPaint;
    page->addRenderable(item.handle, actions);
    page->printLineBuffer(false, actions);
    ASSERT_EQ(1u, item->d_windows.size());
    // The page's 180 degree constant has to arrive as the inverted rotation of the raster window.
    EXPECT_EQ(IRasterWindow::invertedRotation, item->d_windows[0].rotation);
    // Right aligned at 566, mirrored to 0-9; the origin dot lands at 9, 23.
    EXPECT_TRUE(dot(rasterAt(actions, 0), 9, 23));
}

// A position taken modulo the page length would divide by zero here. Feeds and text go out as
// usual, and the form feed adds nothing of its own.
TEST_F(PageControllerTest, AZeroPageLengthNeverDivides) {
    start();
    page->setPageLineLength(0);
    page->feedDots(100, actions);
    Fake character = text();
    page->executeLF(actions);
    page->executeFF(actions);
    EXPECT_EQ(Actions({"F100", "R24", "F8"}), take());
}

// start() is left out: the constructor alone has to give the attributes, the colour state, the
// code page and the logo store usable values.
TEST_F(PageControllerTest, UnconfiguredControllerHasDefinedValues) {
    const IPageController::CharacterAttributes& a = page->getCharacterAttributes();
    EXPECT_EQ(12, a.d_fontWidth);
    EXPECT_EQ(1, a.d_widthMag);
    EXPECT_EQ(IPageController::blackColorState, page->getColorState());
    EXPECT_FALSE(!page->getCodePage());
    EXPECT_FALSE(!page->getLogoStore());
    EXPECT_EQ(12u, page->getCodePage()->getCharacterWidth(0x41));
}

}  // namespace
