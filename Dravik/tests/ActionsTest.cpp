/*
 * Tests the actions through the factory's interfaces: creation by class name, starting values, and
 * calls that a mode or a value range forbids. The mode tests walk one object through a sequence,
 * so a check can depend on the calls before it. Where the kind of error matters, the enum value is
 * caught and compared, because EXPECT_THROW checks only the type.
 */
#include <veskora/dravik/IDravikFactory.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace com::veskora;
using namespace com::veskora::dravik;

const IDravikFactory* factory() { return getDravikFactory(); }

TEST(DravikFactoryTest, KindAndSingleton) {
    ASSERT_NE(factory(), nullptr);
    EXPECT_EQ(factory()->getFactoryType(), "DravikFactory");
}

// One row: the name given to createDravik and what the new object must report. target is an int so
// that -1 can stand beside the enum values.
struct KindCase {
    const char* name;
    IDravik::Type type;
    int target;  // -1 when the action has no target
    bool doNotBuffer;
};

TEST(DravikFactoryTest, CreateDravikByClassName) {
    const KindCase cases[] = {
        {"BinaryStatusSchema", IDravik::statusActionType, -1, true},
        {"GenericRaster", IDravik::rasterActionType, -1, false},
        {"PaperCutterAction", IDravik::mechActionType, IGenericMechAction::paperCutterTarget, false},
        {"PaperFeedMotorAction", IDravik::mechActionType, IGenericMechAction::paperFeedMotorTarget,
         false},
        {"PeripheralActivateAction", IDravik::mechActionType,
         IGenericMechAction::peripheralDriveCircuitTarget, true},
        {"ThermalPrintHeadAction", IDravik::mechActionType,
         IGenericMechAction::thermalPrintHeadTarget, false},
        {"GenericDeviceAction", IDravik::deviceActionType, -1, true},
        {"PanelSwitchConfigurationAction", IDravik::mechActionType,
         IGenericMechAction::panelSwitchTarget, true},
        {"PageEndAction", IDravik::mechActionType, IGenericMechAction::pageTarget, false},
    };
    for (const KindCase& c : cases) {
        // Adds the class name to failures in this pass, as the checks below do not print it.
        SCOPED_TRACE(c.name);
        AutoRefCounted<IDravik> action = factory()->createDravik(c.name);
        // Fatal, because the next lines dereference the handle; a null also ends the test for the
        // remaining rows.
        ASSERT_FALSE(!action);
        EXPECT_EQ(action->getType(), c.type);
        EXPECT_EQ(action->doNotBuffer(), c.doNotBuffer);
        if (c.target >= 0) {
            // Only rows with a target are cast, and each of those expects mechActionType.
            AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
            EXPECT_EQ(mech->getTarget(), c.target);
        }
    }
    // Near misses such as a missing prefix, lower case or a trailing space must be refused: the
    // name has to match exactly.
    for (const char* bad : {"", "RasterWindow", "DeviceAction", "pageendaction", "PageEndAction "}) {
        EXPECT_THROW(factory()->createDravik(bad), IDravikFactory::DravikFactoryException) << bad;
    }
}

TEST(PaperFeedMotorActionTest, ModeChecks) {
    AutoRefCounted<IPaperFeedMotorAction> feed = factory()->createPaperFeedMotorAction();
    // A new action starts in the speed mode, so the speed can be used and the two dot getters
    // throw.
    EXPECT_EQ(feed->getMotorAction(), IPaperFeedMotorAction::setSpeedMotorAction);
    EXPECT_EQ(feed->getSpeed(), 100u);
    feed->setSpeed(250);
    EXPECT_EQ(feed->getSpeed(), 250u);
    EXPECT_THROW(feed->getDots(), IPaperFeedMotorAction::PaperFeedMotorActionException);
    EXPECT_THROW(feed->getYResolution(), IPaperFeedMotorAction::PaperFeedMotorActionException);
    try {
        feed->setDots(0, 203);  // the mode is tested before the length
        // Reached only when setDots does not throw; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (IPaperFeedMotorAction::PaperFeedMotorActionException e) {
        EXPECT_EQ(e, IPaperFeedMotorAction::parameterNotSupportedException);
    }

    // The mode change swaps what can be used. The dots now read 0, although setDots refuses 0 as
    // an argument.
    feed->setMotorAction(IPaperFeedMotorAction::feedDotsMotorAction);
    EXPECT_EQ(feed->getDots(), 0);
    EXPECT_EQ(feed->getYResolution(), 1u);
    try {
        feed->setDots(0, 203);
        FAIL();
    } catch (IPaperFeedMotorAction::PaperFeedMotorActionException e) {
        EXPECT_EQ(e, IPaperFeedMotorAction::zeroFeedLengthException);
    }
    EXPECT_EQ(feed->getYResolution(), 1u);  // unchanged by the failure
    // A negative length is accepted, and the resolution given with it replaces the starting 1.
    feed->setDots(-24, 203);
    EXPECT_EQ(feed->getDots(), -24);
    EXPECT_EQ(feed->getYResolution(), 203u);
    try {
        feed->getSpeed();
        FAIL();
    } catch (IPaperFeedMotorAction::PaperFeedMotorActionException e) {
        EXPECT_EQ(e, IPaperFeedMotorAction::parameterNotSupportedException);
    }
}

TEST(PaperCutterActionTest, PercentageRange) {
    AutoRefCounted<IPaperCutterAction> cut = factory()->createPaperCutterAction();
    EXPECT_EQ(cut->getCutPercentage(), 0u);
    EXPECT_FALSE(cut->getFeedToCutter());
    // 100 is the last value allowed and 101 the first one refused; the refused call leaves 100 in
    // place.
    cut->setCutPercentage(100);
    EXPECT_EQ(cut->getCutPercentage(), 100u);
    EXPECT_THROW(cut->setCutPercentage(101), IPaperCutterAction::PaperCutterActionException);
    EXPECT_EQ(cut->getCutPercentage(), 100u);
    cut->setFeedToCutter(true);
    EXPECT_TRUE(cut->getFeedToCutter());
}

TEST(ThermalPrintHeadActionTest, DensityOnlyInDensityMode) {
    AutoRefCounted<IThermalPrintHeadAction> head = factory()->createThermalPrintHeadAction();
    EXPECT_EQ(head->getMode(), IThermalPrintHeadAction::densityMode);
    EXPECT_EQ(head->getDensity(), 100u);
    // Differs from the default of 100, so the last check can tell a kept density from a reset one.
    head->setDensity(130);
    head->setMode(IThermalPrintHeadAction::monoColorMode);
    EXPECT_THROW(head->getDensity(), IThermalPrintHeadAction::ThermalPrintHeadActionException);
    EXPECT_THROW(head->setDensity(50), IThermalPrintHeadAction::ThermalPrintHeadActionException);
    // Still 130 after the round trip: neither the mode changes nor the refused 50 touched it.
    head->setMode(IThermalPrintHeadAction::densityMode);
    EXPECT_EQ(head->getDensity(), 130u);
}

// Runs call and returns the exception value it throws, for comparison by the caller. call is a
// plain function pointer, so the lambdas cannot capture and get the action as an argument. Without
// an exception the test is marked as failed, and the value returned then only satisfies the
// signature.
IPeripheralActivateAction::PeripheralActivateActionException peripheralError(
    void (*call)(IPeripheralActivateAction*), IPeripheralActivateAction* action) {
    try {
        call(action);
    } catch (IPeripheralActivateAction::PeripheralActivateActionException e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return IPeripheralActivateAction::peripheralIndexZeroException;
}

TEST(PeripheralActivateActionTest, ModeChecks) {
    AutoRefCounted<IPeripheralActivateAction> drive = factory()->createPeripheralActivateAction();
    // Borrowed for the helper; drive holds its reference until the test ends.
    IPeripheralActivateAction* p = drive.operator->();
    drive->setMode(IPeripheralActivateAction::drivePeripheralMode);
    // The pulse width is tested before the mode, the reverse of setDots: in this wrong mode (0, 0)
    // reports the zero width, while (10, 0) passes that test and reports the mode.
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) { a->setPulseDuration(0, 0); }, p),
              IPeripheralActivateAction::zeroPulseWidthException);
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) { a->setPulseDuration(10, 0); }, p),
              IPeripheralActivateAction::wrongModeException);
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) { a->getActivePulseDuration(); }, p),
              IPeripheralActivateAction::wrongModeException);
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) { a->getIdlePulseDuration(); }, p),
              IPeripheralActivateAction::wrongModeException);
    // The mode permits a peripheral number here, so the refusal comes from the index 0 itself.
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) { a->setPeripheralNumber(0); }, p),
              IPeripheralActivateAction::peripheralIndexZeroException);
    drive->setDriveTiming(IPeripheralActivateAction::immediateTiming);
    EXPECT_EQ(drive->getDriveTiming(), IPeripheralActivateAction::immediateTiming);
    drive->setPeripheralNumber(2);
    EXPECT_EQ(drive->getPeripheralNumber(), 2u);

    // From here the pulse durations can be used and the drive timing cannot. They still read 20
    // and 0, so the refused calls above stored nothing.
    drive->setMode(IPeripheralActivateAction::setPulseDurationMode);
    EXPECT_EQ(drive->getActivePulseDuration(), 20u);
    EXPECT_EQ(drive->getIdlePulseDuration(), 0u);
    drive->setPulseDuration(30, 40);
    EXPECT_EQ(drive->getActivePulseDuration(), 30u);
    EXPECT_EQ(drive->getIdlePulseDuration(), 40u);
    // The same setter worked in drivePeripheralMode above, so only the mode can be the cause.
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) {
                  a->setDriveTiming(IPeripheralActivateAction::sequentialTiming);
              }, p),
              IPeripheralActivateAction::wrongModeException);
    EXPECT_EQ(peripheralError([](IPeripheralActivateAction* a) { a->getDriveTiming(); }, p),
              IPeripheralActivateAction::wrongModeException);
}

// Covers objects without mode rules: starting values, and for the device request and the page
// break a value that is set and read back.
TEST(SimpleActionsTest, Defaults) {
    AutoRefCounted<IGenericDeviceAction> device = factory()->createGenericDeviceAction();
    EXPECT_EQ(device->getRequest(), IGenericDeviceAction::hardwareResetRequest);
    device->setRequest(IGenericDeviceAction::etbCommandRequest);
    EXPECT_EQ(device->getRequest(), IGenericDeviceAction::etbCommandRequest);

    AutoRefCounted<IPanelSwitchConfigurationAction> panel =
        factory()->createPanelSwitchConfigurationAction();
    EXPECT_EQ(panel->getPanelSwitch(), IPanelSwitchConfigurationAction::onlinePanelSwitch);
    EXPECT_EQ(panel->getConfiguration(), IPanelSwitchConfigurationAction::enabledConfiguration);

    AutoRefCounted<IPageEndAction> page = factory()->createPageEndAction();
    page->setBreakType(IPageEndAction::beginDocumentBreakType);
    EXPECT_EQ(page->getBreakType(), IPageEndAction::beginDocumentBreakType);

    // With no schema text given yet, the command type is unknown and the status counts as fixed
    // length.
    AutoRefCounted<IStatusSchema> schema = factory()->createStatusSchemaAction();
    EXPECT_EQ(schema->getStatusCommandType(), IStatusSchema::unknown);
    EXPECT_TRUE(schema->isStatusFixedLength());

    AutoRefCounted<ISensor> sensor = factory()->createSensor();
    EXPECT_EQ(sensor->getId(), "");
    EXPECT_FALSE(sensor->getValue());
}

}  // namespace
