// Helpers of the layout, character set and bit image command tests: a page
// controller with its configuration sets, one command occurrence driven the
// way the parser drives it (record, then parameter bytes block by block,
// then execution), a compact description of the actions, and a marker that
// shows where the print line's position stands.
#ifndef AMBREL_TESTS_CMDS13_SUPPORT_H
#define AMBREL_TESTS_CMDS13_SUPPORT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <veskora/dravik/IPageEndAction.h>

#include "ICommand.h"
#include "PageController.h"
#include "interp_support.h"
#include "pagecomp_support.h"

namespace cmds13 {

using com::veskora::AutoRefCounted;
using com::veskora::static_pointer_cast;
using com::veskora::ambrel::ICommand;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::dravik::IDravik;
using com::veskora::dravik::IDravikVector;
using com::veskora::dravik::IGenericMechAction;
using com::veskora::dravik::IGenericRaster;
using com::veskora::dravik::IPageEndAction;
using com::veskora::dravik::IPaperCutterAction;
using com::veskora::dravik::IPaperFeedMotorAction;
using com::veskora::dravik::IRasterWindow;

typedef std::vector<std::pair<std::string, std::string> > Texts;
typedef std::vector<std::string> Blocks;
typedef std::vector<std::string> Actions;

// "R24" a raster of 24 rows, "F32" a feed of 32 dots, "C100" a cut,
// "E2" a page end of break type 2, "?" anything else.
inline std::vector<std::string> describe(const AutoRefCounted<IDravikVector>& actions) {
    std::vector<std::string> out;
    for (size_t i = 0; i < actions->getSize(); ++i) {
        AutoRefCounted<IDravik> action = actions->getAt(i);
        if (action->getType() == IDravik::rasterActionType) {
            out.push_back("R" + std::to_string(
                                    static_pointer_cast<IGenericRaster>(action)->getHeight()));
            continue;
        }
        if (action->getType() != IDravik::mechActionType) {
            out.push_back("?");
            continue;
        }
        AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
        switch (mech->getTarget()) {
            case IGenericMechAction::paperFeedMotorTarget:
                out.push_back("F" + std::to_string(
                                        static_pointer_cast<IPaperFeedMotorAction>(action)->getDots()));
                break;
            case IGenericMechAction::paperCutterTarget:
                out.push_back("C" + std::to_string(static_pointer_cast<IPaperCutterAction>(action)
                                                       ->getCutPercentage()));
                break;
            case IGenericMechAction::pageTarget:
                out.push_back("E" + std::to_string(static_cast<int>(
                                        static_pointer_cast<IPageEndAction>(action)->getBreakType())));
                break;
            default:
                out.push_back("?");
                break;
        }
    }
    return out;
}

// A configured and initialised page controller with the vector of the call.
class Page {
public:
    explicit Page(const Texts& texts = Texts())
        : d_system(interp::textSet(texts)),
          d_temp(interp::emptySet()),
          d_controller(new PageController),
          d_actions(pagecomp::makeVector()) {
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
        command->setCommandData(&record, sizeof(record));
        d_taken = 0;
        for (size_t b = 0; b < blocks.size(); ++b) {
            AutoRefCounted<com::veskora::tolvane::IBinaryDataBlock> data =
                interp::block(blocks[b]);
            uint32_t idx = 0;
            while (idx < blocks[b].size() &&
                   command->getCommandState() == ICommand::initializedState) {
                const uint32_t taken = command->addData(data, idx);
                if (taken == 0) break;
                idx += taken;
                d_taken += taken;
            }
        }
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
        d_actions = pagecomp::makeVector();
        return out;
    }

    // The vector itself, for looking at rasters; cleared by actions().
    AutoRefCounted<IDravikVector> vector() const { return d_actions; }

    // Places a one-dot marker at the current position, prints the line and
    // answers the marker's column (-1 when not drawn). The actions stay.
    int markerColumn() {
        pagecomp::Fake marker(1, 1);
        marker->d_paint = pagecomp::FakeRenderable::originPaint;
        AutoRefCounted<IDravikVector> actions = pagecomp::makeVector();
        d_controller->addRenderable(marker.handle, actions);
        d_controller->printLineBuffer(false, actions);
        if (actions->getSize() == 0) return -1;
        return pagecomp::inkColumns(pagecomp::rasterAt(actions, actions->getSize() - 1), 0).first;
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

// The bytes of a string literal that holds NULs.
template <size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

}  // namespace cmds13

#endif
