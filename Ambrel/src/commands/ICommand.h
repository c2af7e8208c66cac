// One command object of the line-mode language, reused from occurrence to
// occurrence. The parser starts an occurrence with setCommandData, feeds
// parameter bytes with addData until the object is completed or aborted, and
// the emulator executes a completed object (or resets an aborted one).
// Renderable commands execute by handing themselves to the page controller
// and stay completed until the print line renders or discards them.
// Errors are thrown as CommandException values.
#ifndef AMBREL_COMMANDS_ICOMMAND_H
#define AMBREL_COMMANDS_ICOMMAND_H

#include <cstdint>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/tolvane/IBinaryDataBlock.h>

namespace com {
namespace veskora {
namespace ambrel {

class IPageController;

class ICommand : public IRefCounted {
public:
    enum CommandState {
        resetState = 0,        // free
        initializedState = 1,  // a command is set, parameter bytes still wanted
        completedState = 2,    // all bytes taken and valid
        abortedState = 3       // refused; has no effect
    };

    enum CommandType {
        fixedLengthType = 0,
        parameterType = 1,
        variableLengthType = 2,
        characterTerminatedType = 3
    };

    enum CommandException {
        notResetException = 0,
        notInitializedException = 1,
        notCharacterTerminatedCommandException = 2,
        badDataException = 3,
        noMoreDataRequiredException = 4,
        notCompletedException = 5,
        commandAbortedException = 6
    };

    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    virtual void initialize() = 0;
    virtual void insertPreparatoryDraviks(AutoRefCounted<dravik::IDravikVector> resultStore) const = 0;
    // The introducer bytes of the current command (null and 0 when it has none).
    virtual const uint8_t* getCommandHeader(uint32_t* headerLength) const = 0;
    virtual CommandType getCommandType() const = 0;
    virtual CommandState getCommandState() const = 0;
    virtual void reset() = 0;
    virtual void setCommandData(const void* data, uint32_t length) = 0;
    virtual uint8_t getTerminatingCharacter() = 0;
    // 0 when completed; 0xFFFFFFFF while the count is still open.
    virtual uint32_t requiredRemainingDataLength() const = 0;
    // Takes bytes from idx on, never beyond the block; answers how many.
    virtual uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) = 0;
    virtual void executeCommand(AutoRefCounted<IPageController> pageController,
                                AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
