// The source emulator plug-in object: interprets one input block into a new
// vector of device actions. The core calls setConfiguration once after
// creation (and again after each save of the system set), initialize once
// after every plug-in object exists, then produceDraviks once per emulate.
#ifndef VESKORA_TOLVANE_ISOURCEEMULATOR_H
#define VESKORA_TOLVANE_ISOURCEEMULATOR_H

#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IBinaryDataBlock.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}
namespace dravik {
class IDravikVector;
}

namespace tolvane {

class ISourceEmulator : public IRefCounted {
public:
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    virtual void initialize() = 0;
    // An empty result ends the emulate call with no result.
    virtual AutoRefCounted<dravik::IDravikVector> produceDraviks(
        AutoRefCounted<IBinaryDataBlock> data) = 0;
    virtual int getAutoRetrySetting() = 0;

protected:
    ~ISourceEmulator() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
