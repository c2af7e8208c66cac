// Bytes the interpreter passes over without effect: a count given by the
// parser, the bytes up to a terminating byte (left in the input), or the
// command form whose two parameter bytes n1 n2 give n1 + 256 x n2 bytes to
// skip after them. It never aborts: resetState and abortedState both give
// notInitializedException.
#ifndef AMBREL_COMMANDS_IGNOREBYTES_H
#define AMBREL_COMMANDS_IGNOREBYTES_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class IgnoreBytes : public Command {
public:
    enum IgnoreType : uint32_t {
        commandIgnoreType = 0,
        countingIgnoreType = 1,
        characterTerminatedIgnoreType = 2
    };

    struct InitializeData {
        IgnoreType d_ignoreType;
        uint32_t d_ignoreCount;
        uint8_t d_terminatingCharacter;
    };

    IgnoreBytes();

    CommandType getCommandType() const override;
    void reset() override;
    // Throws badDataException for a null or short record or an unknown form.
    void setCommandData(const void* data, uint32_t length) override;
    uint8_t getTerminatingCharacter() override;
    uint32_t requiredRemainingDataLength() const override;
    uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) override;

    virtual ~IgnoreBytes();

private:
    IgnoreType d_ignoreType;
    bool d_paramN1Received;
    uint32_t d_ignoreCount;
    uint8_t d_terminatingCharacter;
    bool d_terminated;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
