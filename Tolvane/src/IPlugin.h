// One opened plug-in library. getFactory looks up the library's exported
// getFactory and hands out its factory only if its kind string equals the
// one asked for; errors are thrown as PluginException values.
#ifndef VESKORA_TOLVANE_IPLUGIN_H
#define VESKORA_TOLVANE_IPLUGIN_H

#include <string>

#include "veskora/IFactory.h"
#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace tolvane {

class IPlugin : public IRefCounted {
public:
    enum PluginException {
        canNotLoadPlugin = 0,
        factoryNotAvailable = 1
    };

    virtual const std::string& getPluginPath() const = 0;
    virtual const IFactory* getFactory(const std::string& factoryType) const = 0;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
