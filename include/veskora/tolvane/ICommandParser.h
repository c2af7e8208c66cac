// Finds one whole command of the source language in a block without
// executing it. Made by the source emulator's factory for each preprocessor,
// which uses it to find command boundaries.
#ifndef VESKORA_TOLVANE_ICOMMANDPARSER_H
#define VESKORA_TOLVANE_ICOMMANDPARSER_H

#include <cstdint>

#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IBinaryDataBlock.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {

class ICommandParser : public IRefCounted {
public:
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    virtual void initialize() = 0;
    // True when a whole command starts at dataIdx, its length stored in
    // *consumed; false when the block ends inside a command, whose beginning
    // the parser keeps for the next call.
    virtual bool parse(AutoRefCounted<IBinaryDataBlock> data, uint32_t dataIdx,
                       uint32_t* consumed) = 0;
    // A run of the one-byte commands that parse would find one by one from
    // dataIdx on, taken in one step: printable bytes that are each a
    // character of their own, up to the first byte of any other kind or the
    // first whose bit is set in stopBytes (bit b % 8 of stopBytes[b / 8]).
    // The parser is left as that many parse calls would leave it; answers
    // the run's length. A parser that cannot tell answers 0, and the caller
    // goes on with parse.
    virtual uint32_t parseCharacterRun(AutoRefCounted<IBinaryDataBlock> /*data*/,
                                       uint32_t /*dataIdx*/, const uint8_t* /*stopBytes*/) {
        return 0;
    }

protected:
    ~ICommandParser() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
