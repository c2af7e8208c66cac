// Reading the keys and options: the escape notation of the key texts, the
// numbered key list and the fallbacks of each per-key setting.
#include "PreprocessorHarness.h"

#include <gtest/gtest.h>

using com::veskora::wendrix::CmdSubPreprocessor;
using wendrix_test::PreprocessorHarness;

namespace {

TEST(KeyConfigurationTest, UnescapesKeyTexts) {
    const struct {
        const char* text;
        bool ok;
        std::string bytes;
    } cases[] = {
        {"\\1B\\40", true, std::string("\x1b\x40")},
        {"\\\\", true, "\\"},
        {"a\\\\b", true, "a\\b"},
        {"\\41BC", true, "ABC"},
        {"\\5C41", true, "\\41"},          // a produced byte is not read again
        {"\\4z", true, std::string("\x04")},  // the z goes with the digit
        {"\\ A", true, "\n"},              // leading white space
        {"\\-1", true, "\xff"},            // a sign, low 8 bits kept
        {"\\00", true, std::string(1, '\0')},
        {"plain", true, "plain"},
        {"", false, ""},
        {"abc\\", false, ""},
        {"\\4", false, ""},
        {"\\zz", false, ""},  // no hexadecimal digit
        {"\\+z", false, ""},
        {"\\  ", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(c.ok, CmdSubPreprocessor::unEscapeString(text));
        if (c.ok) {
            EXPECT_EQ(c.bytes, text);
        }
    }
}

TEST(KeyConfigurationTest, KeyListEndsAtTheFirstMissingOrBrokenKey) {
    PreprocessorHarness h;
    h.key(0, "A");
    h.key(1, "B");
    h.key(3, "D");  // after the gap: never read
    h.start();
    ASSERT_EQ(2u, h.preprocessor().keys().size());
    EXPECT_EQ("B", h.preprocessor().keys()[1].d_search);

    PreprocessorHarness broken;
    broken.key(0, "\\1B\\40");
    broken.key(1, "AB\\");  // a single backslash at the end
    broken.key(2, "C");
    broken.text("Wendrix/Key3/Search", "E");  // no "Key Type"
    broken.start();
    ASSERT_EQ(1u, broken.preprocessor().keys().size());
    EXPECT_EQ("\x1b\x40", broken.preprocessor().keys()[0].d_search);

    PreprocessorHarness typed;
    typed.text("Wendrix/Key0/Key Type", "Text");
    typed.flag("Wendrix/Key0/Search", true);  // another type counts as absent
    typed.start();
    EXPECT_TRUE(typed.preprocessor().keys().empty());
}

TEST(KeyConfigurationTest, PerKeySettingsAndTheirFallbacks) {
    PreprocessorHarness h;
    h.flag("Wendrix/Disable Safety Checking", true);
    h.text("Wendrix/Reverse Process Keys", "true");  // a text is no bool: false
    // 0: only a search.
    h.key(0, "A");
    // 1: every setting.
    h.key(1, "\\1Bd", "\\1Bi", "Delimiter");
    h.flag("Wendrix/Key1/Match Header Only", true);
    h.flag("Wendrix/Key1/Substitute Header Only", true);
    h.number("Wendrix/Key1/Trim Final Bytes", 2);
    h.text("Wendrix/Key1/Substitute Suffix", "\\0A");
    h.text("Wendrix/Key1/Merge Action", "Modify");
    h.text("Wendrix/Key1/Merge Image", "logo");
    h.text("Wendrix/Key1/Coupon Action", "ModifySingle");
    h.text("Wendrix/Key1/Coupon Image", "c1");
    h.text("Wendrix/Key1/Coupon Alignment", "Center");
    // 2: actions without their images; a suffix that fails to unescape.
    h.key(2, "C", "\\zz");
    h.text("Wendrix/Key2/Substitute Suffix", "xy\\");
    h.text("Wendrix/Key2/Merge Action", "Modify");
    h.text("Wendrix/Key2/Coupon Action", "ModifySingle");
    // 3: a coupon image without alignment; texts compare exactly.
    h.key(3, "D");
    h.text("Wendrix/Key3/Coupon Action", "Modify");
    h.text("Wendrix/Key3/Coupon Image", "c3");
    h.text("Wendrix/Key3/Merge Action", "disable");
    h.text("Wendrix/Key3/Substitute Suffix", "");
    // 4: Disable actions need no image.
    h.key(4, "E");
    h.text("Wendrix/Key4/Merge Action", "Disable");
    h.text("Wendrix/Key4/Coupon Action", "Disable");
    h.start();

    const CmdSubPreprocessor& p = h.preprocessor();
    EXPECT_TRUE(p.disableSafetyChecks());
    EXPECT_FALSE(p.reverseProcessKeys());
    ASSERT_EQ(5u, p.keys().size());

    const CmdSubPreprocessor::Key& k0 = p.keys()[0];
    EXPECT_EQ("Text", k0.d_type);
    EXPECT_EQ("A", k0.d_substitute);  // the search itself
    EXPECT_FALSE(k0.d_matchHeaderOnly);
    EXPECT_EQ(0u, k0.d_trimFinalBytes);
    EXPECT_EQ("", k0.d_substituteSuffix);
    EXPECT_EQ(CmdSubPreprocessor::NoAction, k0.d_mergeAction);
    EXPECT_EQ(CmdSubPreprocessor::NoAction, k0.d_couponAction);

    const CmdSubPreprocessor::Key& k1 = p.keys()[1];
    EXPECT_EQ("Delimiter", k1.d_type);
    EXPECT_EQ("\x1b" "d", k1.d_search);
    EXPECT_EQ("\x1b" "i", k1.d_substitute);
    EXPECT_TRUE(k1.d_matchHeaderOnly);
    EXPECT_TRUE(k1.d_substituteHeaderOnly);
    EXPECT_EQ(2u, k1.d_trimFinalBytes);
    EXPECT_EQ("\n", k1.d_substituteSuffix);
    EXPECT_EQ(CmdSubPreprocessor::ChangeAction, k1.d_mergeAction);
    EXPECT_EQ("logo", k1.d_mergeImage);
    EXPECT_EQ(CmdSubPreprocessor::ChangeActionSingle, k1.d_couponAction);
    EXPECT_EQ("c1", k1.d_couponImage);
    EXPECT_EQ("Center", k1.d_couponAlignment);

    const CmdSubPreprocessor::Key& k2 = p.keys()[2];
    EXPECT_EQ("C", k2.d_substitute);  // a substitute that fails: the search
    EXPECT_EQ("", k2.d_substituteSuffix);
    EXPECT_EQ(CmdSubPreprocessor::NoAction, k2.d_mergeAction);
    EXPECT_EQ(CmdSubPreprocessor::NoAction, k2.d_couponAction);

    const CmdSubPreprocessor::Key& k3 = p.keys()[3];
    EXPECT_EQ(CmdSubPreprocessor::ChangeAction, k3.d_couponAction);
    EXPECT_EQ("", k3.d_couponAlignment);
    EXPECT_EQ(CmdSubPreprocessor::NoAction, k3.d_mergeAction);
    EXPECT_EQ("", k3.d_substituteSuffix);

    EXPECT_EQ(CmdSubPreprocessor::DisableAction, p.keys()[4].d_mergeAction);
    EXPECT_EQ(CmdSubPreprocessor::DisableAction, p.keys()[4].d_couponAction);
}

TEST(KeyConfigurationTest, ReconfigureRebuildsKeysAndKeepsHeldBytes) {
    PreprocessorHarness h;
    h.key(0, "AB", "Z");
    h.start();
    EXPECT_EQ("x", h.feed("xA"));  // the A may begin a match: held
    h.key(0, "AC", "Y");
    h.reconfigure();
    EXPECT_EQ("ABC", h.feed("BC"));  // held bytes go out in front; counts start again
    EXPECT_EQ("Y", h.feed("AC"));
}

}  // namespace
