// The per-job settings for the merge and coupon filters that each full match
// of a key writes into the temporary set.
#include "PreprocessorHarness.h"

#include <gtest/gtest.h>

#include "ThrowCount.h"

using veskora_test::ThrowCount;
using wendrix_test::PreprocessorHarness;

namespace {

// Holds each page's merge image, if it has one, followed by a semicolon for the delimiter that
// ended the page.
const char kMergeSequence[] = "Zanlow/Sequence";
// Holds a C for each coupon and a D for each page delimiter in order of arrival, so the count
// below equals the number of C in the text.
const char kCouponSequence[] = "Borvik/Coupons/Sequence";
const char kCouponCount[] = "Borvik/Coupons/Count";

// Key i: the one character search, of the given type, with the setting
// name = value pairs given (texts).
void key(PreprocessorHarness& h, uint32_t i, const std::string& search, const std::string& type,
         std::initializer_list<std::pair<const char*, const char*>> settings = {}) {
    // With an empty substitute the harness writes no Substitute setting. The search then replaces
    // itself and the fed bytes stay the same, so only the temporary set is of interest here.
    h.key(i, search, "", type);
    for (const auto& s : settings) {
        h.text("Wendrix/Key" + std::to_string(i) + "/" + s.first, s.second);
    }
}

// Each input character is one key. In MXNdM, M enters m, X clears it and blocks N, d closes the
// empty page with a semicolon, and M counts again on the new page, which gives ;m.
TEST(JobSettingsTest, MergeSequence) {
    const struct {
        const char* name;
        const char* input;
        const char* sequence;
        bool enabled;
    } cases[] = {
        {"a second Modify replaces the page's entry", "MNd", "n;", true},
        {"pages without a merge key stay empty", "dMdd", ";m;;", true},
        {"Disable empties the page and blocks later Modify keys", "MXNdM", ";m", true},
        {"a key that is delimiter and Modify ends the page after its image", "MdP", "m;p;", true},
        {"a key without actions makes an empty sequence", "t", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness brings its own empty temporary set. The sequences grow from block to block
        // and would otherwise run on into the next case.
        PreprocessorHarness h;
        key(h, 0, "M", "Text", {{"Merge Action", "Modify"}, {"Merge Image", "m"}});
        key(h, 1, "N", "Text", {{"Merge Action", "Modify"}, {"Merge Image", "n"}});
        key(h, 2, "d", "Delimiter");
        key(h, 3, "X", "Text", {{"Merge Action", "Disable"}});
        key(h, 4, "P", "Form Feed", {{"Merge Action", "Modify"}, {"Merge Image", "p"}});
        key(h, 5, "t", "Text");
        h.start();
        h.feed(c.input);
        EXPECT_EQ(c.sequence, h.tempText(kMergeSequence));
        EXPECT_EQ(c.enabled, h.tempFlag("Zanlow/Enable Filter", false));
    }
}

TEST(JobSettingsTest, FirstCouponOfAJob) {
    PreprocessorHarness h;
    key(h, 0, "C", "Text",
        {{"Coupon Action", "Modify"}, {"Coupon Image", "c1"}, {"Coupon Alignment", "Right"}});
    h.start();
    EXPECT_FALSE(h.tempHas("Borvik/Coupons/Enable Filter"));
    h.feed("xC");
    EXPECT_TRUE(h.tempFlag("Borvik/Coupons/Enable Filter", false));
    // The default 99 tells a missing count from a stored zero. A coupon is numbered by the count
    // before it, so this one is Image 0 and the next Image 1.
    EXPECT_EQ(1u, h.tempNumber(kCouponCount, 99));
    EXPECT_EQ("c1", h.tempText("Borvik/Coupons/Image 0"));
    EXPECT_EQ("Right", h.tempText("Borvik/Coupons/Image 0 Alignment"));
    EXPECT_EQ("C", h.tempText(kCouponSequence));
    // A filter that turned the flag off keeps it off.
    h.tempSet()->retrieveSetting("Borvik/Coupons/Enable Filter")->setValue(false);
    h.feed("C");
    // The default is true here, so a flag that had vanished would fail the check as well as one
    // turned on again.
    EXPECT_FALSE(h.tempFlag("Borvik/Coupons/Enable Filter", true));
    EXPECT_EQ(2u, h.tempNumber(kCouponCount, 99));
    EXPECT_EQ("c1", h.tempText("Borvik/Coupons/Image 1"));
}

// In dABXA, d gives D, A and B add CC, X takes the page's coupons back to D with count 0, and the
// last A is blocked because no delimiter came in between. In AdABX only the C before the D
// survives, so the count falls from 3 to 1.
TEST(JobSettingsTest, CouponSequence) {
    const struct {
        const char* name;
        const char* input;
        const char* sequence;
        uint32_t count;
    } cases[] = {
        {"two coupons with one image both count", "AA", "CC", 2},
        {"after a single coupon key the same image is left out", "SA", "C", 1},
        {"another image still counts after a single key", "SB", "CC", 2},
        {"a page delimiter lets the image in again", "SdA", "CDC", 2},
        {"Disable drops the page's coupons and blocks later ones", "dABXA", "D", 0},
        {"Disable keeps earlier pages", "AdABX", "CD", 1},
        {"Disable without a delimiter empties everything", "ABX", "", 0},
        {"a delimiter coupon key ends the page first", "AE", "CDC", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreprocessorHarness h;
        key(h, 0, "A", "Text", {{"Coupon Action", "Modify"}, {"Coupon Image", "a"}});
        key(h, 1, "B", "Text", {{"Coupon Action", "Modify"}, {"Coupon Image", "b"}});
        // Shares its image with key A, so SA tests the repeated image and SB a different one.
        key(h, 2, "S", "Text", {{"Coupon Action", "ModifySingle"}, {"Coupon Image", "a"}});
        key(h, 3, "d", "Delimiter");
        key(h, 4, "X", "Text", {{"Coupon Action", "Disable"}});
        // A key that is both delimiter and coupon writes D before C, so its coupon belongs to the
        // new page. The merge sequence has the other order: image first, then semicolon.
        key(h, 5, "E", "Line Feeds", {{"Coupon Action", "Modify"}, {"Coupon Image", "e"}});
        h.start();
        h.feed(c.input);
        EXPECT_EQ(c.sequence, h.tempText(kCouponSequence));
        EXPECT_EQ(c.count, h.tempNumber(kCouponCount, 99));
    }
}

TEST(JobSettingsTest, PageEndMarkerChangesDelimiters) {
    // The letter p is no hexadecimal digit, so the escape before it ends at 1F and the marker is
    // the four bytes 1B 1F 70 02.
    const std::string marker = "\x1b\x1fp\x02";
    PreprocessorHarness h;
    key(h, 0, "K", "Cut");
    h.key(1, "\\03", "", "Delimiter");
    key(h, 2, "L", "Delimiter");
    h.start();
    h.feed("K\x03" + marker);
    EXPECT_EQ("", h.tempText(kMergeSequence));
    EXPECT_EQ("D", h.tempText(kCouponSequence));
    // Both sequences run on from the first block: this one adds one semicolon and one D to what
    // was there.
    h.feed("L" + marker);
    EXPECT_EQ(";", h.tempText(kMergeSequence));
    EXPECT_EQ("DD", h.tempText(kCouponSequence));
    // Without the marker a Cut key and a key holding 03 end pages.
    h.feed("K\x03");
    EXPECT_EQ(";;;", h.tempText(kMergeSequence));
    EXPECT_EQ("DDDD", h.tempText(kCouponSequence));
}

// Made without an exception, as a missing setting is no failure: in the
// first block, which finds none of them, and after a filter consumed them.
TEST(JobSettingsTest, RemovedSettingsAreMadeAgain) {
    PreprocessorHarness h;
    key(h, 0, "A", "Delimiter",
        {{"Coupon Action", "Modify"}, {"Coupon Image", "a"}, {"Merge Action", "Modify"},
         {"Merge Image", "m"}});
    h.start();
    EXPECT_EQ(0u, ThrowCount::during([&] { h.feed("A"); }));
    EXPECT_EQ("m;", h.tempText(kMergeSequence));
    EXPECT_EQ("DC", h.tempText(kCouponSequence));
    // A filter consumed the sequences and one of the coupon's two settings.
    h.tempSet()->removeSetting(kMergeSequence);
    h.tempSet()->removeSetting(kCouponSequence);
    h.tempSet()->removeSetting(kCouponCount);
    // With the count gone the numbering starts at 0 again, and the next coupon finds its image
    // missing but its alignment still present. Both must end up filled.
    h.tempSet()->removeSetting("Borvik/Coupons/Image 0");
    EXPECT_EQ(0u, ThrowCount::during([&] { h.feed("A"); }));
    EXPECT_EQ("m;", h.tempText(kMergeSequence));
    EXPECT_EQ("DC", h.tempText(kCouponSequence));
    EXPECT_EQ(1u, h.tempNumber(kCouponCount, 99));
    EXPECT_EQ("a", h.tempText("Borvik/Coupons/Image 0"));
    EXPECT_EQ("", h.tempText("Borvik/Coupons/Image 0 Alignment"));
}

}  // namespace
