// A filter plug-in object: turns one vector of device actions into the vector
// for the next stage.
#ifndef VESKORA_TOLVANE_IDRAVIKFILTER_H
#define VESKORA_TOLVANE_IDRAVIKFILTER_H

#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}
namespace dravik {
class IDravikVector;
}

namespace tolvane {

class IDravikFilter : public IRefCounted {
public:
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    virtual void initialize() = 0;
    // An empty result ends the emulate call with no result.
    virtual AutoRefCounted<dravik::IDravikVector> filter(
        AutoRefCounted<dravik::IDravikVector> draviks) = 0;

protected:
    ~IDravikFilter() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
