// A filter plug-in's factory, kind string "DravikFilterFactory".
#ifndef VESKORA_TOLVANE_IDRAVIKFILTERFACTORY_H
#define VESKORA_TOLVANE_IDRAVIKFILTERFACTORY_H

#include "veskora/IFactory.h"
#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IDravikFilter.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {

class IDravikFilterFactory : public IFactory {
public:
    virtual AutoRefCounted<IDravikFilter> createDravikFilter(
        AutoRefCounted<configuration::IConfigurationSet> config) const = 0;

protected:
    ~IDravikFilterFactory() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
