// The target converter plug-in's factory, kind string "TargetConverterFactory".
#ifndef VESKORA_TOLVANE_ITARGETCONVERTERFACTORY_H
#define VESKORA_TOLVANE_ITARGETCONVERTERFACTORY_H

#include "veskora/IFactory.h"
#include "veskora/IRefCounted.h"
#include "veskora/tolvane/ITargetConverter.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {

class ITargetConverterFactory : public IFactory {
public:
    virtual AutoRefCounted<ITargetConverter> createTargetConverter(
        AutoRefCounted<configuration::IConfigurationSet> config) const = 0;

protected:
    ~ITargetConverterFactory() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
