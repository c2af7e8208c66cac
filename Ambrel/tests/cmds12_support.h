// Helpers of the device, drive, feed, engine and status command tests: a
// readable line per action (with the values these commands set), a bench
// that drives one command object against a real page controller the way
// the parser does, and the same actions produced by calling the page
// controller directly, as the reference for the commands that delegate.
// The helpers of all suites come with the namespace.
#ifndef AMBREL_TESTS_CMDS12_SUPPORT_H
#define AMBREL_TESTS_CMDS12_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <veskora/dravik/IDravikFactory.h>

#include "ambrel_test_support.h"
#include "interp_support.h"

namespace cmds12 {

using namespace com::veskora::ambrel::test;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;
using com::veskora::dravik::IGenericDeviceAction;
using com::veskora::dravik::IGenericMechAction;
using com::veskora::dravik::IPanelSwitchConfigurationAction;
using com::veskora::dravik::IPaperCutterAction;
using com::veskora::dravik::IPaperFeedMotorAction;
using com::veskora::dravik::IPeripheralActivateAction;
using com::veskora::dravik::ISensorVector;
using com::veskora::dravik::IStatusSchema;
using com::veskora::dravik::IThermalPrintHeadAction;

// The status bytes a schema gives for the named sensors set true, as hex.
inline std::string statusBytes(const AutoRefCounted<IStatusSchema>& schema,
                               const std::vector<std::string>& trueSensors = {}) {
    AutoRefCounted<ISensorVector> sensors = getDravikFactory()->createSensorVector();
    for (const std::string& id : trueSensors) getDravikFactory()->createSensor(id, true, sensors);
    unsigned char out[16] = {0};
    size_t length = 0;
    schema->executeSchema(static_pointer_cast<const ISensorVector>(sensors), out, sizeof(out),
                          &length);
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof(hex), i ? " %02X" : "%02X", out[i]);
        text += hex;
    }
    return text;
}

inline std::string describe(const AutoRefCounted<IDravik>& action) {
    std::ostringstream out;
    if (!!action && action->getType() == IDravik::statusActionType) {
        AutoRefCounted<IStatusSchema> schema = static_pointer_cast<IStatusSchema>(action);
        static const char* const kinds[] = {"unknown", "ENQ", "EOT"};
        const int kind = schema->getStatusCommandType();
        out << "status " << (kind < 3 ? kinds[kind] : "other") << " " << statusBytes(schema);
        return out.str();
    }
    if (!!action && action->getType() == IDravik::deviceActionType) {
        static const char* const requests[] = {"hardware reset", "reset and test print",
                                               "test print", "clear buffers", "etb"};
        const int request = static_pointer_cast<IGenericDeviceAction>(action)->getRequest();
        out << "device " << (request < 5 ? requests[request] : "other");
        return out.str();
    }
    if (!action || action->getType() != IDravik::mechActionType) return interp::describe(action);
    AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
    switch (mech->getTarget()) {
        case IGenericMechAction::thermalPrintHeadTarget: {
            AutoRefCounted<IThermalPrintHeadAction> head =
                static_pointer_cast<IThermalPrintHeadAction>(action);
            switch (head->getMode()) {
                case IThermalPrintHeadAction::densityMode:
                    out << "head density " << head->getDensity();
                    break;
                case IThermalPrintHeadAction::monoColorMode:
                    out << "head mono";
                    break;
                case IThermalPrintHeadAction::multipleColorMode:
                    out << "head multiple";
                    break;
                default:
                    out << "head " << head->getMode();
                    break;
            }
            break;
        }
        case IGenericMechAction::paperFeedMotorTarget: {
            AutoRefCounted<IPaperFeedMotorAction> motor =
                static_pointer_cast<IPaperFeedMotorAction>(action);
            if (motor->getMotorAction() != IPaperFeedMotorAction::setSpeedMotorAction) {
                return interp::describe(action);
            }
            out << "speed " << motor->getSpeed();
            break;
        }
        case IGenericMechAction::paperCutterTarget: {
            AutoRefCounted<IPaperCutterAction> cut = static_pointer_cast<IPaperCutterAction>(action);
            out << "cut " << cut->getCutPercentage() << (cut->getFeedToCutter() ? " fed" : "");
            break;
        }
        case IGenericMechAction::peripheralDriveCircuitTarget: {
            AutoRefCounted<IPeripheralActivateAction> drive =
                static_pointer_cast<IPeripheralActivateAction>(action);
            static const char* const modes[] = {"drive", "pulse", "timed drive", "buzzer pulse",
                                                "timed buzzer"};
            out << modes[drive->getMode()] << " " << drive->getPeripheralNumber();
            if (drive->getMode() == IPeripheralActivateAction::drivePeripheralMode) {
                out << (drive->getDriveTiming() == IPeripheralActivateAction::sequentialTiming
                            ? " sequential"
                            : " immediate");
            } else {
                out << " " << drive->getActivePulseDuration() << "/"
                    << drive->getIdlePulseDuration();
            }
            break;
        }
        case IGenericMechAction::panelSwitchTarget: {
            AutoRefCounted<IPanelSwitchConfigurationAction> panel =
                static_pointer_cast<IPanelSwitchConfigurationAction>(action);
            out << "panel " << panel->getPanelSwitch()
                << (panel->getConfiguration() ==
                            IPanelSwitchConfigurationAction::enabledConfiguration
                        ? " enabled"
                        : " disabled");
            break;
        }
        default:
            return interp::describe(action);
    }
    return out.str();
}

inline Actions describe(const AutoRefCounted<IDravikVector>& actions) {
    Actions lines;
    for (size_t i = 0; i < actions->getSize(); ++i) lines.push_back(describe(actions->getAt(i)));
    return lines;
}

// What one occurrence of a command did.
struct Outcome {
    ICommand::CommandState state;  // after the last parameter byte
    uint32_t consumed;             // parameter bytes taken
    Actions actions;               // of executing a completed command
};

// A configured and initialised page controller with the system set the
// test gave; each run drives one command object over its parameter bytes.
class Bench {
public:
    explicit Bench(const Settings& settings = Settings())
        : d_settings(settings),
          d_system(textSet(settings)),
          d_temp(emptySet()),
          d_pageController(new PageController) {
        d_pageController->setConfiguration(d_system, d_temp);
        d_pageController->initialize();
    }

    // Gives command the record and the parameter bytes, as one block or one
    // block per byte, and executes it when it completes (resets it when not).
    template <class Record>
    Outcome run(const AutoRefCounted<ICommand>& command, const Record& record,
                const std::string& params, bool bytePerBlock = false) {
        Blocks blocks;
        if (bytePerBlock) {
            for (size_t i = 0; i < params.size(); ++i) blocks.push_back(params.substr(i, 1));
        } else {
            blocks.push_back(params);
        }
        const uint32_t consumed = feedCommand(command, record, blocks);
        Outcome outcome = {command->getCommandState(), consumed, Actions()};
        AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();
        if (outcome.state == ICommand::completedState) {
            command->executeCommand(d_pageController, actions);
        } else {
            command->reset();
        }
        outcome.actions = describe(actions);
        return outcome;
    }

    // The actions of calling the page controller of a fresh bench directly.
    Actions reference(const std::function<void(IPageController&, AutoRefCounted<IDravikVector>)>&
                          call) const {
        Bench fresh(d_settings);
        AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();
        call(*fresh.d_pageController, actions);
        return describe(actions);
    }

    AutoRefCounted<IConfigurationSet> system() const { return d_system; }
    AutoRefCounted<IConfigurationSet> temp() const { return d_temp; }
    AutoRefCounted<IPageController> pageController() const { return d_pageController; }

private:
    Settings d_settings;
    AutoRefCounted<IConfigurationSet> d_system;
    AutoRefCounted<IConfigurationSet> d_temp;
    AutoRefCounted<IPageController> d_pageController;
};

}  // namespace cmds12

#endif
