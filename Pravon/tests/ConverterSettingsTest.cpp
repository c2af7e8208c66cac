// Emulation modes, the published raster hints and the preamble that the
// converter's settings produce.
#include "ConverterHarness.h"
#include "VeskKrelConverterFactory.h"

#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IPageEndAction.h>

#include <gtest/gtest.h>

#include <functional>

namespace com {
namespace veskora {
namespace pravon {
namespace test {
namespace {

using configuration::IConfigurationSet;
using configuration::ISetting;

// Fills the two sets before the converter sees them: the system set comes first, the temporary set
// second.
typedef std::function<void(AutoRefCounted<IConfigurationSet> system,
                           AutoRefCounted<IConfigurationSet> temp)>
    Settings;

// What a batch holding one page end action (which itself produces nothing)
// gives: exactly the preamble.
std::vector<Bytes> preambleFor(const Settings& settings) {
    AutoRefCounted<IConfigurationSet> system = makeSet();
    AutoRefCounted<IConfigurationSet> temp = makeSet();
    // The settings must be in place before makeConverter, which configures the converter at once.
    settings(system, temp);
    AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(system, temp);
    // The batch needs an entry, because an empty one gives a null result instead of the preamble.
    AutoRefCounted<dravik::IPageEndAction> pageEnd = dravikFactory()->createPageEndAction();
    pageEnd->setBreakType(dravik::IPageEndAction::endPageBreakType);
    std::vector<Bytes> blocks;
    for (const Output& output :
         outputs(converter->produceHurvels(vectorOf({static_pointer_cast<dravik::IDravik>(pageEnd)})))) {
        // EXPECT is used because ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(output.status);
        blocks.push_back(output.bytes);
    }
    return blocks;
}

// Holds the three blocks that depend on settings; the first preamble block is the same in every
// case.
struct PreambleCase {
    const char* name;
    Settings settings;
    const char* widthBlock;
    const char* compressBlock;
    const char* backFeedBlock;
};

class PreambleTest : public ::testing::TestWithParam<PreambleCase> {};

TEST_P(PreambleTest, BlocksFollowTheSettings) {
    const PreambleCase& c = GetParam();
    // The order is part of the check: the fixed block, then width, compression and back feed.
    std::vector<Bytes> expected = {hex("1b 2a 72 61"), hex(c.widthBlock), hex(c.compressBlock),
                                   hex(c.backFeedBlock)};
    std::vector<Bytes> actual = preambleFor(c.settings);
    // Equal sizes are required before the loop indexes both lists.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(toHex(expected[i]), toHex(actual[i])) << "block " << i;
    }
}

// Narrow appears for a paper width text that reads as 58, and also when a horizontal compression
// of 67 is set; the other cases here give wide.
const char* kNarrow = "1b 1e 41 01";
const char* kWide = "1b 1e 41 00";
const char* kNoCompress = "1b 1d 63 00 00";
const char* kNoBackFeed = "1b 2a 72 74 30 00";

// Leaves both sets empty, so the case shows the converter's defaults.
Settings none = [](AutoRefCounted<IConfigurationSet>, AutoRefCounted<IConfigurationSet>) {};

INSTANTIATE_TEST_SUITE_P(
    Settings, PreambleTest,
    ::testing::Values(
        PreambleCase{"defaults", none, kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"modeInOtherCase",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // Mode names are matched with their case. This one is not recognised and
                         // the default raster mode applies; a match with lineMode would give no
                         // preamble at all.
                         putText(s, "Pravon/Emulation", "LineMode");
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"paperWidthAsNumber",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // The paper width is read only as text, so a numeric 58 counts as not
                         // set.
                         putUint32(s, "Pravon/Paper Width", 58);
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"paperWidthDigitsThenLetters",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // Reading stops at the first character that is not a digit, so the unit
                         // does no harm.
                         putText(s, "Pravon/Paper Width", "58mm");
                     },
                     kNarrow, kNoCompress, kNoBackFeed},
        PreambleCase{"paperWidthBlanksAndSign",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // Leading blanks and a plus sign are accepted.
                         putText(s, "Pravon/Paper Width", "  +58");
                     },
                     kNarrow, kNoCompress, kNoBackFeed},
        // Numbers that do not fit 32 bits are unreadable (76), not wrapped to 58.
        PreambleCase{"paperWidthWrapsTo58",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // 2^32 + 58, which would become 58 if cut to 32 bits.
                         putText(s, "Pravon/Paper Width", "4294967354");
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"paperWidthNegativeWrapsTo58",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // -2^32 + 58, the same trap from the negative side.
                         putText(s, "Pravon/Paper Width", "-4294967238");
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"paperWidthBeyond64Bits",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // 2^64 + 58, too large even for a 64-bit parse, so overflow has to be
                         // noticed while reading the digits.
                         putText(s, "Pravon/Paper Width", "18446744073709551674");
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"paperWidthOther",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // A readable width other than 58 also gives the wide block.
                         putText(s, "Pravon/Paper Width", "80");
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"compressV75H67",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // The compression block ends with the horizontal step and then the
                         // vertical one: 67 gives 01 and 75 gives 02. The horizontal 67 also
                         // selects the narrow width, although no paper width is set.
                         putUint32(s, "Pravon/CompressV", 75);
                         putUint32(s, "Pravon/CompressH", 67);
                     },
                     kNarrow, "1b 1d 63 01 02", kNoBackFeed},
        PreambleCase{"compressV50",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // 50 is vertical step 01. Vertical compression leaves the width block
                         // alone.
                         putUint32(s, "Pravon/CompressV", 50);
                     },
                     kWide, "1b 1d 63 00 01", kNoBackFeed},
        PreambleCase{"compressVAsText",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // The opposite of the paper width: this setting must be a number, and the
                         // text is ignored.
                         putText(s, "Pravon/CompressV", "75");
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"backFeed3",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // The lowest value accepted. It is sent as ASCII digits closed by 00, so
                         // 3 becomes 33 00.
                         putUint32(s, "Pravon/BackFeed", 3);
                     },
                     kWide, kNoCompress, "1b 2a 72 74 33 00"},
        PreambleCase{"backFeed10",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // Two digits take two bytes, 31 30, which makes the block one byte
                         // longer.
                         putUint32(s, "Pravon/BackFeed", 10);
                     },
                     kWide, kNoCompress, "1b 2a 72 74 31 30 00"},
        PreambleCase{"backFeed11",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // The highest value accepted.
                         putUint32(s, "Pravon/BackFeed", 11);
                     },
                     kWide, kNoCompress, "1b 2a 72 74 31 31 00"},
        PreambleCase{"backFeed2",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // Just below the range 3 to 11: the value falls back to 0 and is not
                         // raised to 3.
                         putUint32(s, "Pravon/BackFeed", 2);
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"backFeed12",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // Just above the range: again 0, not 11.
                         putUint32(s, "Pravon/BackFeed", 12);
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"compressibilityFromSystem",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet>) {
                         // This key narrows the width just as CompressH does, but leaves the
                         // compression block at zero.
                         putUint32(s, "Fennox/CompressibilityH", 67);
                     },
                     kNarrow, kNoCompress, kNoBackFeed},
        PreambleCase{"compressibilityZeroInTemporaryWins",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet> t) {
                         // The temporary set is asked first, and a 0 found there is an answer.
                         // Treating 0 as missing would let the 67 from the system set through and
                         // give the narrow block.
                         putUint32(t, "Fennox/CompressibilityH", 0);
                         putUint32(s, "Fennox/CompressibilityH", 67);
                     },
                     kWide, kNoCompress, kNoBackFeed},
        PreambleCase{"compressibilityFromTemporary",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet> t) {
                         // The system value alone would give the wide block, so narrow proves that
                         // the temporary one was used.
                         putUint32(t, "Fennox/CompressibilityH", 67);
                         putUint32(s, "Fennox/CompressibilityH", 100);
                     },
                     kNarrow, kNoCompress, kNoBackFeed},
        PreambleCase{"compressibilityTemporaryOfOtherType",
                     [](AutoRefCounted<IConfigurationSet> s, AutoRefCounted<IConfigurationSet> t) {
                         // A temporary setting of the wrong type does not hide the system one: the
                         // text is passed over and 67 is used.
                         putText(t, "Fennox/CompressibilityH", "0");
                         putUint32(s, "Fennox/CompressibilityH", 67);
                     },
                     kNarrow, kNoCompress, kNoBackFeed}),
    [](const ::testing::TestParamInfo<PreambleCase>& info) { return std::string(info.param.name); });

std::string textHint(AutoRefCounted<IConfigurationSet> set, const std::string& key) {
    const std::string* value = 0;
    set->retrieveLockedSetting(key)->getValue(&value);
    // Returns a copy, so callers do not depend on the setting's own string.
    return *value;
}

// The pointer's type selects the numeric form of getValue.
uint32_t numberHint(AutoRefCounted<IConfigurationSet> set, const std::string& key) {
    uint32_t value = 0;
    set->retrieveLockedSetting(key)->getValue(&value);
    return value;
}

TEST(ConverterHintsTest, RasterModeWritesTheThreeHints) {
    AutoRefCounted<IConfigurationSet> temp = makeSet();
    // The returned converter is dropped; the hints it wrote stay in the temporary set.
    makeConverter(makeSet(), temp);
    ASSERT_EQ(3u, temp->getSettingCount());
    EXPECT_EQ("Interleaved", textHint(temp, "Hints/Color Plane Hint"));
    EXPECT_EQ(9u, numberHint(temp, "Hints/Bytes Before Scan Line"));
    EXPECT_EQ(6u, numberHint(temp, "Hints/Bytes After Scan Line"));
}

// The two byte counts are left out in block mode, and the plane hint reads Block instead of
// Interleaved.
TEST(ConverterHintsTest, BlockModeWritesOnlyThePlaneHint) {
    AutoRefCounted<IConfigurationSet> system = makeSet();
    AutoRefCounted<IConfigurationSet> temp = makeSet();
    putText(system, "Pravon/Emulation", "blockLineMode");
    makeConverter(system, temp);
    ASSERT_EQ(1u, temp->getSettingCount());
    EXPECT_EQ("Block", textHint(temp, "Hints/Color Plane Hint"));
}

// These modes emit no commands, so they leave the temporary set untouched.
TEST(ConverterHintsTest, ModesWithoutCommandsWriteNoHint) {
    for (const char* mode : {"lineMode", "veskRasterMode"}) {
        AutoRefCounted<IConfigurationSet> system = makeSet();
        AutoRefCounted<IConfigurationSet> temp = makeSet();
        putText(system, "Pravon/Emulation", mode);
        makeConverter(system, temp);
        EXPECT_EQ(0u, temp->getSettingCount()) << mode;
    }
}

TEST(ConverterHintsTest, RepeatedConfigurationKeepsTheFirstHints) {
    AutoRefCounted<IConfigurationSet> system = makeSet();
    AutoRefCounted<IConfigurationSet> temp = makeSet();
    AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(system, temp);
    // The mode changes after the first configuration, so a second one that replaced the hints
    // would show up as Block.
    putText(system, "Pravon/Emulation", "blockLineMode");
    // The hints are already in the set by now, and failing to insert them again must not throw.
    EXPECT_NO_THROW(converter->setConfiguration(system, temp));
    EXPECT_EQ(3u, temp->getSettingCount());
    EXPECT_EQ("Interleaved", textHint(temp, "Hints/Color Plane Hint"));
}

TEST(ConverterHintsTest, FirstFailedInsertEndsTheSequence) {
    AutoRefCounted<IConfigurationSet> temp = makeSet();
    // Occupies the first key in advance. The insert of the plane hint then fails and the two byte
    // counts are not tried, so the count stays at 1.
    putText(temp, "Hints/Color Plane Hint", "Block");
    makeConverter(makeSet(), temp);
    EXPECT_EQ(1u, temp->getSettingCount());
    EXPECT_EQ("Block", textHint(temp, "Hints/Color Plane Hint"));
}

TEST(ConverterHintsTest, MissingSetsAreNotAnError) {
    // Uses the factory directly instead of makeConverter, so that initialize can also be called
    // before any configuration.
    AutoRefCounted<tolvane::ITargetConverter> converter =
        VeskKrelConverterFactory::instance()->createTargetConverter(
            AutoRefCounted<IConfigurationSet>());
    EXPECT_NO_THROW(converter->initialize());
    EXPECT_NO_THROW(converter->setConfiguration(AutoRefCounted<IConfigurationSet>(),
                                                AutoRefCounted<IConfigurationSet>()));
    // Initialising a second time, now after a configuration with null sets, must not throw either.
    EXPECT_NO_THROW(converter->initialize());
}

TEST(ConverterFactoryTest, KindStringAndExports) {
    EXPECT_EQ("TargetConverterFactory", VeskKrelConverterFactory::instance()->getFactoryType());
    // The cast to IFactory matches the type that getFactory returns. Both exports must hand out
    // the one shared factory object.
    EXPECT_EQ(static_cast<const IFactory*>(VeskKrelConverterFactory::instance()), getFactory());
    EXPECT_EQ(VeskKrelConverterFactory::instance(), getTargetConverterFactory());
}

}  // namespace
}  // namespace test
}  // namespace pravon
}  // namespace veskora
}  // namespace com
