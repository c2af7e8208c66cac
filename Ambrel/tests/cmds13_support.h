// Helpers of the layout, character set and bit image command tests: a page
// controller with its configuration sets, one command occurrence driven the
// way the parser drives it (record, then parameter bytes block by block,
// then execution), a compact description of the actions, and a marker that
// shows where the print line's position stands. The helpers of all suites
// come with the namespace.
#ifndef AMBREL_TESTS_CMDS13_SUPPORT_H
#define AMBREL_TESTS_CMDS13_SUPPORT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <veskora/dravik/IPageEndAction.h>

#include "ICommand.h"
#include "PageController.h"
#include "ambrel_test_support.h"
#include "pagecomp_support.h"

namespace cmds13 {

using namespace com::veskora::ambrel::test;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;
using com::veskora::dravik::IGenericMechAction;
using com::veskora::dravik::IPageEndAction;
using com::veskora::dravik::IPaperCutterAction;
using com::veskora::dravik::IPaperFeedMotorAction;

// "R24" a raster of 24 rows, "F32" a feed of 32 dots, "C100" a cut,
// "E2" a page end of break type 2, "?" anything else.
inline std::string describe(const AutoRefCounted<IDravik>& action) {
    if (action->getType() == IDravik::mechActionType) {
        AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
        if (mech->getTarget() == IGenericMechAction::paperCutterTarget) {
            return "C" + std::to_string(
                             static_pointer_cast<IPaperCutterAction>(action)->getCutPercentage());
        }
        if (mech->getTarget() == IGenericMechAction::pageTarget) {
            return "E" + std::to_string(static_cast<int>(
                             static_pointer_cast<IPageEndAction>(action)->getBreakType()));
        }
    }
    return pagecomp::describe(action);
}

inline std::vector<std::string> describe(const AutoRefCounted<IDravikVector>& actions) {
    std::vector<std::string> out;
    for (size_t i = 0; i < actions->getSize(); ++i) out.push_back(describe(actions->getAt(i)));
    return out;
}

// A configured and initialised page controller with the vector of the call.
class Page {
public:
    explicit Page(const Settings& texts = Settings())
        : d_system(textSet(texts)),
          d_temp(emptySet()),
          d_controller(new PageController),
          d_actions(makeVector()) {
        d_controller->setConfiguration(d_system, d_temp);
        d_controller->initialize();
    }

    // A new command object configured and initialised with this page's sets.
    template <class C>
    AutoRefCounted<ICommand> make() const {
        C* command = new C;
        AutoRefCounted<ICommand> handle(command);
        command->setConfiguration(d_system, d_temp);
        command->initialize();
        return handle;
    }

    // One occurrence: the record, then the blocks one after the other, as
    // the parser hands them; the command executes when it completes. Answers
    // the state it reached before execution; bytesTaken() the bytes it took.
    template <class Record>
    ICommand::CommandState run(const AutoRefCounted<ICommand>& command, const Record& record,
                               const Blocks& blocks = Blocks()) {
        d_taken = feedCommand(command, record, blocks);
        const ICommand::CommandState state = command->getCommandState();
        if (state == ICommand::completedState) {
            command->executeCommand(d_controller, d_actions);
        } else if (state == ICommand::abortedState) {
            command->reset();
        }
        return state;
    }

    uint32_t bytesTaken() const { return d_taken; }

    // The actions appended since the last call, described.
    std::vector<std::string> actions() {
        std::vector<std::string> out = describe(d_actions);
        d_actions = makeVector();
        return out;
    }

    // The vector itself, for looking at rasters; cleared by actions().
    AutoRefCounted<IDravikVector> vector() const { return d_actions; }

    // Places a one-dot marker at the current position, prints the line and
    // answers the marker's column (-1 when not drawn). The actions stay.
    int markerColumn() {
        pagecomp::Fake marker(1, 1);
        marker->d_paint = pagecomp::FakeRenderable::originPaint;
        AutoRefCounted<IDravikVector> actions = makeVector();
        d_controller->addRenderable(marker.handle, actions);
        d_controller->printLineBuffer(false, actions);
        if (actions->getSize() == 0) return -1;
        return inkColumns(rasterAt(actions, actions->getSize() - 1), 0).first;
    }

    AutoRefCounted<IConfigurationSet> system() const { return d_system; }
    AutoRefCounted<IConfigurationSet> temp() const { return d_temp; }
    AutoRefCounted<IPageController> controller() const { return d_controller; }

private:
    AutoRefCounted<IConfigurationSet> d_system;
    AutoRefCounted<IConfigurationSet> d_temp;
    AutoRefCounted<IPageController> d_controller;
    AutoRefCounted<IDravikVector> d_actions;
    uint32_t d_taken = 0;
};

}  // namespace cmds13

#endif
