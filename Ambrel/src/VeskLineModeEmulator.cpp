/*
 * Drives the parser over each input block, one command at a time, and executes every completed
 * command before the next is read, so a command sees the page state its predecessors left. Parser
 * and page controller are joined at construction and share both configuration sets.
 * setConfiguration has to come before initialize, because the parser's initialize reads the system
 * set.
 */
#include "VeskLineModeEmulator.h"

#include <veskora/dravik/IGenericDeviceAction.h>

#include "ICommand.h"
#include "PageController.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericDeviceAction;

const dravik::IDravikFactory* VeskLineModeEmulator::sd_dravikFactory = getDravikFactory();

VeskLineModeEmulator::VeskLineModeEmulator()
    : d_parser(new VeskLineModeParser), d_pageController(new PageController) {
    d_parser->setPageController(d_pageController);
}

VeskLineModeEmulator::~VeskLineModeEmulator() {}

void VeskLineModeEmulator::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                            AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
    d_pageController->setConfiguration(systemConfig, tempConfig);
    d_parser->setConfiguration(systemConfig, tempConfig);
}

void VeskLineModeEmulator::initialize() {
    d_pageController->initialize();
    d_parser->initialize();
}

AutoRefCounted<IDravikVector> VeskLineModeEmulator::produceDraviks(
    AutoRefCounted<tolvane::IBinaryDataBlock> data) {
    AutoRefCounted<IDravikVector> actions = sd_dravikFactory->createDravikVector();
    const uint32_t total = !data ? 0 : data->getTotalLength();
    uint32_t index = 0;
    // The body runs at least once, so an empty or absent block still delivers pending preparatory
    // actions. After a reset request at the very end of a block they wait for the next call.
    do {
        // Right after an initialise the preparatory actions come before
        // whatever the next command produces.
        d_parser->insertPreparatoryDraviks(actions);
        if (index >= total) break;
        uint32_t consumed = 0;
        AutoRefCounted<ICommand> command = d_parser->produceCommand(data, index, &consumed);
        index += consumed;
        if (!command) break;  // the block is used up
        const ICommand::CommandState state = command->getCommandState();
        if (state == ICommand::completedState) {
            // Only the actions this command adds are searched: with 5 before and 7 after, indexes
            // 6 and 5 are looked at.
            const size_t before = actions->getSize();
            command->executeCommand(d_pageController, actions);
            // The interpreter starts again at once after a hardware reset
            // request, so that what follows it prints whatever the block
            // boundaries are.
            if (holdsHardwareReset(actions, before)) initialize();
        } else if (state == ICommand::abortedState) {
            // Nothing is executed, but the parser refuses a pooled Character or Barcode that is
            // not in resetState, so the object is put back for its next turn.
            command->reset();
        }
    } while (index < total);
    return actions;
}

bool VeskLineModeEmulator::holdsHardwareReset(const AutoRefCounted<IDravikVector>& actions,
                                              size_t from) {
    for (size_t i = actions->getSize(); i > from; --i) {
        AutoRefCounted<IDravik> action = actions->getAt(i - 1);
        if (!action || action->getType() != IDravik::deviceActionType) continue;
        // The check of the action type above is what this unchecked cast rests on.
        AutoRefCounted<IGenericDeviceAction> device =
            static_pointer_cast<IGenericDeviceAction>(action);
        if (device->getRequest() == IGenericDeviceAction::hardwareResetRequest) return true;
    }
    return false;
}

int VeskLineModeEmulator::getAutoRetrySetting() { return d_parser->getAutoRetrySetting(); }

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
