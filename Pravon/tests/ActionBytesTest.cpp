// The command bytes of every non-raster action in both command modes, the
// order of the output, and the modes that emit no commands.
#include "ConverterHarness.h"
#include "VeskKrelConverter.h"

#include <veskora/dravik/IGenericDeviceAction.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPanelSwitchConfigurationAction.h>
#include <veskora/dravik/IPaperCutterAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IPeripheralActivateAction.h>
#include <veskora/dravik/IStatusSchema.h>
#include <veskora/dravik/IThermalPrintHeadAction.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace com {
namespace veskora {
namespace pravon {
namespace test {
namespace {

using namespace dravik;

// Deferring construction to the call means the action is built when a test runs, not while the
// static case table is set up, and each test that calls make gets a fresh object.
typedef std::function<AutoRefCounted<IDravik>()> MakeAction;

// The cast to IDravik gives every helper below the same return type, which MakeAction and the list
// passed to vectorOf both need.
AutoRefCounted<IDravik> deviceRequest(IGenericDeviceAction::Request request) {
    AutoRefCounted<IGenericDeviceAction> action = dravikFactory()->createGenericDeviceAction();
    action->setRequest(request);
    return static_pointer_cast<IDravik>(action);
}

// Raster mode sends the cut as a number in ASCII digits closed by 00. A 0 percent cut is 1 without
// feed and 3 with it, 100 percent is 8 and 9, and the values between that the table tries (50 and
// 99) are 12 and 13. Block mode sends a single character after 1b 64 instead, so a full cut is 30
// without feed and 32 with it.
AutoRefCounted<IDravik> cut(bool feed, uint32_t percentage) {
    AutoRefCounted<IPaperCutterAction> action = dravikFactory()->createPaperCutterAction();
    action->setFeedToCutter(feed);
    action->setCutPercentage(percentage);
    return static_pointer_cast<IDravik>(action);
}

// The percentage falls into three steps with the same bytes in both modes: 100 and 80 end in 30,
// 79 and 60 in 31, 59 and 0 in 32. The lower limit belongs to the faster step.
AutoRefCounted<IDravik> speed(uint32_t percentage) {
    AutoRefCounted<IPaperFeedMotorAction> action = dravikFactory()->createPaperFeedMotorAction();
    action->setMotorAction(IPaperFeedMotorAction::setSpeedMotorAction);
    action->setSpeed(percentage);
    return static_pointer_cast<IDravik>(action);
}

// The dots are first converted from the given resolution to 203, so 406 at 406 feeds 203 (cb in
// block mode). Raster mode then splits the distance into ASCII numbers of at most 999, padded to
// three digits, and closes with 1b 0c 0a: 1200 becomes 999 and 201, and 7 becomes 007. Block mode
// splits it into single bytes of at most 255: 1200 becomes four times ff and then b4 (180). A
// distance that converts to zero or is negative still gets the raster ending.
AutoRefCounted<IDravik> feed(int32_t dots, uint32_t resolution) {
    AutoRefCounted<IPaperFeedMotorAction> action = dravikFactory()->createPaperFeedMotorAction();
    action->setMotorAction(IPaperFeedMotorAction::feedDotsMotorAction);
    action->setDots(dots, resolution);
    return static_pointer_cast<IDravik>(action);
}

// For motor actions that need no distance or speed.
AutoRefCounted<IDravik> motor(IPaperFeedMotorAction::MotorAction motorAction) {
    AutoRefCounted<IPaperFeedMotorAction> action = dravikFactory()->createPaperFeedMotorAction();
    action->setMotorAction(motorAction);
    return static_pointer_cast<IDravik>(action);
}

// The last byte rises by one for each ten percent lost: 130 gives 30, 129 and 120 give 31, and so
// on down to 80 with 35; 79 and 0 share 36. Each limit belongs to the denser step, so 120 is still
// 31 while 119 is 32.
AutoRefCounted<IDravik> density(uint32_t percentage) {
    AutoRefCounted<IThermalPrintHeadAction> action =
        dravikFactory()->createThermalPrintHeadAction();
    action->setMode(IThermalPrintHeadAction::densityMode);
    action->setDensity(percentage);
    return static_pointer_cast<IDravik>(action);
}

AutoRefCounted<IDravik> head(IThermalPrintHeadAction::Mode mode) {
    AutoRefCounted<IThermalPrintHeadAction> action =
        dravikFactory()->createThermalPrintHeadAction();
    action->setMode(mode);
    return static_pointer_cast<IDravik>(action);
}

// Each duration has to fit one byte, so it is divided by a number that depends on the mode and
// rounded down. The pulse duration case divides by 10 (100 and 2559 become 0a ff), the timed drive
// and the buzzer pulse by 20 (200 and 5119 become 0a ff, 40 and 60 become 02 03). 2559 and 5119
// are the largest values whose quotient still fits. The timed buzzer sends 3 unchanged and 1280 as
// 05, a division by 256.
AutoRefCounted<IDravik> peripheral(IPeripheralActivateAction::Mode mode, uint32_t number,
                                   uint32_t active, uint32_t idle) {
    AutoRefCounted<IPeripheralActivateAction> action =
        dravikFactory()->createPeripheralActivateAction();
    action->setMode(mode);
    action->setPeripheralNumber(number);
    // A plain drive has no durations to set, so active and idle are ignored in that mode and the
    // table passes zeros.
    if (mode != IPeripheralActivateAction::drivePeripheralMode) {
        action->setPulseDuration(active, idle);
    }
    return static_pointer_cast<IDravik>(action);
}

AutoRefCounted<IDravik> panel(IPanelSwitchConfigurationAction::PanelSwitch panelSwitch,
                              IPanelSwitchConfigurationAction::Configuration configuration) {
    AutoRefCounted<IPanelSwitchConfigurationAction> action =
        dravikFactory()->createPanelSwitchConfigurationAction();
    action->setPanelSwitch(panelSwitch);
    action->setConfiguration(configuration);
    return static_pointer_cast<IDravik>(action);
}

// Used where a batch must hold something but the page end itself should add no output entry.
AutoRefCounted<IDravik> pageEnd() {
    AutoRefCounted<IPageEndAction> action = dravikFactory()->createPageEndAction();
    action->setBreakType(IPageEndAction::endPageBreakType);
    return static_pointer_cast<IDravik>(action);
}

// Status actions pass through as status objects in every mode, which lets the tests below check
// positions and the preamble rule without command bytes.
AutoRefCounted<IDravik> statusAction() {
    return static_pointer_cast<IDravik>(dravikFactory()->createStatusSchemaAction());
}

// The expected bytes are hex text for hex(). Text without any bytes stands for an output data that
// is empty, not for a missing one, because expectBytes counts one entry for the action in either
// case.
struct ActionCase {
    const char* name;
    MakeAction make;
    const char* rasterBytes;  // modifiedVeskRasterMode
    const char* lineBytes;    // blockLineMode
};

class ActionBytesTest : public ::testing::TestWithParam<ActionCase> {};

// One action in a batch gives the preamble (raster mode only) and then one
// output data with the action's bytes.
void expectBytes(const char* mode, size_t preamble, const ActionCase& c, const char* bytes) {
    AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(mode);
    std::vector<Output> all = outputs(converter->produceHurvels(vectorOf({c.make()})));
    // The count has to be right before all.back() is read, since an empty list has no last entry.
    // ASSERT_EQ returns from this function only, which works because the function returns void.
    ASSERT_EQ(preamble + 1, all.size()) << mode;
    EXPECT_FALSE(all.back().status);
    // The expected text goes through hex and back so that its spacing matches toHex, and a failure
    // prints readable bytes.
    EXPECT_EQ(toHex(hex(bytes)), toHex(all.back().bytes)) << mode;
}

// Raster mode puts its four preamble blocks first, so the action's bytes are the fifth entry.
TEST_P(ActionBytesTest, RasterMode) {
    expectBytes("modifiedVeskRasterMode", 4, GetParam(), GetParam().rasterBytes);
}

// Block mode has no preamble, so the action's output data is the only entry.
TEST_P(ActionBytesTest, BlockLineMode) {
    expectBytes("blockLineMode", 0, GetParam(), GetParam().lineBytes);
}

// The result must be a vector that exists and is empty. That differs from an empty batch, which
// gives a null result.
TEST_P(ActionBytesTest, ModesWithoutCommandsEmitNothing) {
    for (const char* mode : {"lineMode", "veskRasterMode"}) {
        AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(mode);
        AutoRefCounted<hurvel::IHurvelVector> hurvels =
            converter->produceHurvels(vectorOf({GetParam().make()}));
        // The negation is the reference's null test; stopping here keeps the next check from
        // following a null reference.
        ASSERT_FALSE(!hurvels) << mode;
        EXPECT_EQ(0u, hurvels->getSize()) << mode;
    }
}

// Every row runs through the three tests above. Values that switch a command come in neighbouring
// pairs, such as 80 and 79 or 999 and 1000, so a limit moved by one fails a case. Keep both sides
// when a limit changes.
const ActionCase kActionCases[] = {
    // Device requests.
    {"hardwareReset", [] { return deviceRequest(IGenericDeviceAction::hardwareResetRequest); },
     "1b 3f 40 0a 00", "1b 3f 40 0a 00"},
    {"resetAndTestPrint",
     [] { return deviceRequest(IGenericDeviceAction::hardwareResetAndTestPrintRequest); },
     "1b 3f 0a 00", "1b 3f 0a 00"},
    {"testPrint", [] { return deviceRequest(IGenericDeviceAction::testPrintRequest); }, "", ""},
    {"clearBuffers",
     [] { return deviceRequest(IGenericDeviceAction::clearPrintAndReceiveBuffersRequest); },
     "1b 2a 72 43", "18"},
    {"etb", [] { return deviceRequest(IGenericDeviceAction::etbCommandRequest); }, "17", "17"},
    // Cuts.
    {"cutNoFeed0", [] { return cut(false, 0); }, "1b 2a 72 65 31 00 1b 0c 19", ""},
    {"cutNoFeed100", [] { return cut(false, 100); }, "1b 2a 72 65 38 00 1b 0c 19", "1b 64 30"},
    {"cutNoFeed50", [] { return cut(false, 50); }, "1b 2a 72 65 31 32 00 1b 0c 19", "1b 64 31"},
    {"cutFeed0", [] { return cut(true, 0); }, "1b 2a 72 65 33 00 1b 0c 19", "1b 64 74"},
    {"cutFeed100", [] { return cut(true, 100); }, "1b 2a 72 65 39 00 1b 0c 19", "1b 64 32"},
    {"cutFeed99", [] { return cut(true, 99); }, "1b 2a 72 65 31 33 00 1b 0c 19", "1b 64 33"},
    // Speeds.
    {"speed100", [] { return speed(100); }, "1b 1e 72 30", "1b 1e 72 30"},
    {"speed80", [] { return speed(80); }, "1b 1e 72 30", "1b 1e 72 30"},
    {"speed79", [] { return speed(79); }, "1b 1e 72 31", "1b 1e 72 31"},
    {"speed60", [] { return speed(60); }, "1b 1e 72 31", "1b 1e 72 31"},
    {"speed59", [] { return speed(59); }, "1b 1e 72 32", "1b 1e 72 32"},
    {"speed0", [] { return speed(0); }, "1b 1e 72 32", "1b 1e 72 32"},
    // Feeds.
    {"feed600", [] { return feed(600, 203); },
     "1b 2a 72 59 36 30 30 00 1b 0c 0a", "1b 49 ff 1b 49 ff 1b 49 5a"},
    {"feed1200", [] { return feed(1200, 203); },
     "1b 2a 72 59 39 39 39 00 1b 2a 72 59 32 30 31 00 1b 0c 0a",
     "1b 49 ff 1b 49 ff 1b 49 ff 1b 49 ff 1b 49 b4"},
    {"feed999", [] { return feed(999, 203); }, "1b 2a 72 59 39 39 39 00 1b 0c 0a",
     "1b 49 ff 1b 49 ff 1b 49 ff 1b 49 ea"},
    {"feed1000", [] { return feed(1000, 203); },
     "1b 2a 72 59 39 39 39 00 1b 2a 72 59 30 30 31 00 1b 0c 0a",
     "1b 49 ff 1b 49 ff 1b 49 ff 1b 49 eb"},
    {"feed255", [] { return feed(255, 203); }, "1b 2a 72 59 32 35 35 00 1b 0c 0a", "1b 49 ff"},
    {"feed7", [] { return feed(7, 203); }, "1b 2a 72 59 30 30 37 00 1b 0c 0a", "1b 49 07"},
    {"feedToZeroDots", [] { return feed(1, 406); }, "1b 0c 0a", ""},
    {"feedAt406", [] { return feed(406, 406); }, "1b 2a 72 59 32 30 33 00 1b 0c 0a", "1b 49 cb"},
    {"feedBackwards", [] { return feed(-24, 203); }, "1b 0c 0a", ""},
    {"feedWithoutResolution", [] { return feed(24, 0); }, "1b 0c 0a", ""},
    {"feedToBlackMark", [] { return motor(IPaperFeedMotorAction::feedToBlackMarkMotorAction); },
     "", ""},
    {"topSearch", [] { return motor(IPaperFeedMotorAction::topSearchMotorAction); }, "", ""},
    // Print head.
    {"monoColor", [] { return head(IThermalPrintHeadAction::monoColorMode); }, "1b 1e 43 30",
     "1b 1e 43 30"},
    {"multipleColor", [] { return head(IThermalPrintHeadAction::multipleColorMode); },
     "1b 1e 43 31", "1b 1e 43 31"},
    {"highHeat", [] { return head(IThermalPrintHeadAction::highHeatMode); }, "", ""},
    {"density130", [] { return density(130); }, "1b 1e 64 30", "1b 1e 64 30"},
    {"density129", [] { return density(129); }, "1b 1e 64 31", "1b 1e 64 31"},
    {"density120", [] { return density(120); }, "1b 1e 64 31", "1b 1e 64 31"},
    {"density119", [] { return density(119); }, "1b 1e 64 32", "1b 1e 64 32"},
    {"density110", [] { return density(110); }, "1b 1e 64 32", "1b 1e 64 32"},
    {"density109", [] { return density(109); }, "1b 1e 64 33", "1b 1e 64 33"},
    {"density100", [] { return density(100); }, "1b 1e 64 33", "1b 1e 64 33"},
    {"density99", [] { return density(99); }, "1b 1e 64 34", "1b 1e 64 34"},
    {"density90", [] { return density(90); }, "1b 1e 64 34", "1b 1e 64 34"},
    {"density89", [] { return density(89); }, "1b 1e 64 35", "1b 1e 64 35"},
    {"density80", [] { return density(80); }, "1b 1e 64 35", "1b 1e 64 35"},
    {"density79", [] { return density(79); }, "1b 1e 64 36", "1b 1e 64 36"},
    {"density0", [] { return density(0); }, "1b 1e 64 36", "1b 1e 64 36"},
    // Peripheral drive.
    {"drivePeripheral1",
     [] { return peripheral(IPeripheralActivateAction::drivePeripheralMode, 1, 0, 0); }, "07",
     "07"},
    {"drivePeripheral2",
     [] { return peripheral(IPeripheralActivateAction::drivePeripheralMode, 2, 0, 0); }, "1a",
     "1a"},
    {"pulseDuration",
     [] { return peripheral(IPeripheralActivateAction::setPulseDurationMode, 1, 100, 2559); },
     "1b 07 0a ff", "1b 07 0a ff"},
    {"timedDrive",
     [] { return peripheral(IPeripheralActivateAction::timedDrivePeripheralMode, 2, 200, 5119); },
     "1b 1d 07 02 0a ff", "1b 1d 07 02 0a ff"},
    {"buzzerPulseDuration",
     [] { return peripheral(IPeripheralActivateAction::setBuzzerPulseDurationMode, 3, 40, 60); },
     "1b 1d 19 11 03 02 03", "1b 1d 19 11 03 02 03"},
    {"timedBuzzer",
     [] { return peripheral(IPeripheralActivateAction::timedDriveBuzzerMode, 1, 3, 5 * 256); },
     "1b 1d 19 12 01 03 05", "1b 1d 19 12 01 03 05"},
    // Panel switches.
    {"allEnabled",
     [] {
         // The last byte is 30 for enabled and 31 for disabled, in both command modes.
         return panel(IPanelSwitchConfigurationAction::allPanelSwitches,
                      IPanelSwitchConfigurationAction::enabledConfiguration);
     },
     "1b 65 30", "1b 65 30"},
    {"allDisabled",
     [] {
         return panel(IPanelSwitchConfigurationAction::allPanelSwitches,
                      IPanelSwitchConfigurationAction::disabledConfiguration);
     },
     "1b 65 31", "1b 65 31"},
    {"onlineOnly",
     [] {
         // The cases with a single switch go through the same count check, so the converter has to
         // return one output data for them as well.
         return panel(IPanelSwitchConfigurationAction::onlinePanelSwitch,
                      IPanelSwitchConfigurationAction::disabledConfiguration);
     },
     "", ""},
    {"paperFeedOnly",
     [] {
         return panel(IPanelSwitchConfigurationAction::paperFeedPanelSwitch,
                      IPanelSwitchConfigurationAction::enabledConfiguration);
     },
     "", ""},
    {"powerOnly",
     [] {
         return panel(IPanelSwitchConfigurationAction::powerPanelSwitch,
                      IPanelSwitchConfigurationAction::disabledConfiguration);
     },
     "", ""},
};

// The row names become the ends of test names such as Actions/ActionBytesTest.RasterMode/feed600.
// GoogleTest takes only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Actions, ActionBytesTest, ::testing::ValuesIn(kActionCases),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                             return std::string(info.param.name);
                         });

// An empty vector and a null one are treated alike: both give a null result, so outputs() must not
// be used on it.
TEST(ProduceHurvelsTest, EmptyOrMissingInputGivesNoResult) {
    AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter("");
    EXPECT_TRUE(!converter->produceHurvels(vectorOf({})));
    EXPECT_TRUE(!converter->produceHurvels(AutoRefCounted<IDravikVector>()));
}

// A batch with nothing but status actions gets no preamble, not even in raster mode: two actions
// give exactly two entries.
TEST(ProduceHurvelsTest, OnlyStatusActionsGiveStatusObjectsWithoutPreamble) {
    for (const char* mode : {"modifiedVeskRasterMode", "blockLineMode", "lineMode",
                             "veskRasterMode"}) {
        AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(mode);
        std::vector<Output> all =
            outputs(converter->produceHurvels(vectorOf({statusAction(), statusAction()})));
        ASSERT_EQ(2u, all.size()) << mode;
        EXPECT_TRUE(all[0].status && all[1].status) << mode;
    }
}

// The status action comes first in the batch, yet the preamble still precedes it. The converter
// therefore has to know that a command follows before it emits the leading status object. Four
// preamble blocks and four actions make eight entries, with the actions in their input order from
// index 4 on.
TEST(ProduceHurvelsTest, PreambleStandsAheadOfLeadingStatusActions) {
    AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter("");
    std::vector<Output> all = outputs(converter->produceHurvels(
        vectorOf({statusAction(), deviceRequest(IGenericDeviceAction::etbCommandRequest),
                  statusAction(), speed(59)})));
    std::vector<Bytes> preamble = defaultPreamble();
    ASSERT_EQ(8u, all.size());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(toHex(preamble[i]), toHex(all[i].bytes));
    EXPECT_TRUE(all[4].status);
    EXPECT_EQ(hex("17"), all[5].bytes);
    EXPECT_TRUE(all[6].status);
    EXPECT_EQ(hex("1b 1e 72 32"), all[7].bytes);
}

// The preamble belongs to the batch and not to the converter: the second call on the same object
// again gives four blocks and one command.
TEST(ProduceHurvelsTest, EveryCallOpensWithThePreamble) {
    AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter("");
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(5u, outputs(converter->produceHurvels(vectorOf({speed(80)}))).size());
    }
}

// The feed and the cut vanish without leaving empty entries, so the status object between them is
// the only one left.
TEST(ProduceHurvelsTest, ModesWithoutCommandsKeepOnlyStatusObjects) {
    for (const char* mode : {"lineMode", "veskRasterMode"}) {
        AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(mode);
        std::vector<Output> all = outputs(
            converter->produceHurvels(vectorOf({feed(24, 203), statusAction(), cut(true, 100)})));
        ASSERT_EQ(1u, all.size()) << mode;
        EXPECT_TRUE(all[0].status) << mode;
    }
}

// Unlike an action without a command, a page end or a null entry adds no output data at all. The
// batch still counts as having non-status content, so raster mode opens with its four blocks.
TEST(ProduceHurvelsTest, PageEndsAndNullEntriesProduceNothing) {
    for (const char* mode : {"modifiedVeskRasterMode", "blockLineMode"}) {
        AutoRefCounted<tolvane::ITargetConverter> converter = makeConverter(mode);
        std::vector<Output> all = outputs(converter->produceHurvels(
            vectorOf({pageEnd(), AutoRefCounted<IDravik>(), pageEnd()})));
        // The mode is turned into a std::string because comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(std::string(mode) == "blockLineMode" ? 0u : 4u, all.size()) << mode;
    }
}

TEST(ConvertResolutionTest, ConvertsToThePrinterResolution) {
    // The cast reaches the concrete class, so the conversion can be checked directly instead of
    // through feed bytes.
    VeskKrelConverter* converter = static_cast<VeskKrelConverter*>(makeConverter("").get());
    struct Case {
        int32_t dots;
        uint32_t resolution;
        int32_t expected;
    };
    // The result is dots * 203 / resolution, cut toward zero: 1 at 406 is 0 and -3 at 406 is -1.
    // Resolution 0 gives 0 instead of a division, and results beyond 32 bits stop at INT32_MAX or
    // INT32_MIN. In the last row the product, 6090000000, already exceeds 32 bits although the
    // result, 20300000, fits, so the multiplication needs a wider type. Negative distances keep
    // their sign here.
    const Case cases[] = {
        {600, 203, 600},         {1, 406, 0},          {406, 406, 203},
        {-24, 203, -24},         {-3, 406, -1},        {100, 0, 0},
        {INT32_MAX, 203, INT32_MAX}, {INT32_MAX, 1, INT32_MAX}, {INT32_MIN, 1, INT32_MIN},
        {30000000, 300, 20300000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, converter->convertResolution(c.dots, c.resolution))
            << c.dots << " at " << c.resolution;
    }
    converter->release();
}

}  // namespace
}  // namespace test
}  // namespace pravon
}  // namespace veskora
}  // namespace com
