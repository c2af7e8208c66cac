// A preprocessor plug-in object: turns one input block into the block for the
// next stage. It gets setConfiguration after creation, then initialize and
// setCommandParser once the source emulator exists.
#ifndef VESKORA_TOLVANE_IPREPROCESSOR_H
#define VESKORA_TOLVANE_IPREPROCESSOR_H

#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IBinaryDataBlock.h"
#include "veskora/tolvane/ICommandParser.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {

class IPreprocessor : public IRefCounted {
public:
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    virtual void initialize() = 0;
    virtual void setCommandParser(AutoRefCounted<ICommandParser> parser) = 0;
    // An empty result ends the emulate call with no result.
    virtual AutoRefCounted<IBinaryDataBlock> preprocess(AutoRefCounted<IBinaryDataBlock> data) = 0;

protected:
    ~IPreprocessor() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
