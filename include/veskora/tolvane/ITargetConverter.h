// The target converter plug-in object: turns the final vector of device
// actions into the vector of target actions returned to the host.
#ifndef VESKORA_TOLVANE_ITARGETCONVERTER_H
#define VESKORA_TOLVANE_ITARGETCONVERTER_H

#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}
namespace dravik {
class IDravikVector;
}
namespace hurvel {
class IHurvelVector;
}

namespace tolvane {

class ITargetConverter : public IRefCounted {
public:
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    virtual void initialize() = 0;
    // The pipeline's result, handed unchanged to the caller; may be empty.
    virtual AutoRefCounted<hurvel::IHurvelVector> produceHurvels(
        AutoRefCounted<dravik::IDravikVector> draviks) = 0;

protected:
    ~ITargetConverter() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
