// The process-wide cache of opened plug-in libraries, keyed by the exact path
// string. A library stays open until the process ends.
#ifndef VESKORA_TOLVANE_IPLUGINMANAGER_H
#define VESKORA_TOLVANE_IPLUGINMANAGER_H

#include <string>

#include "IPlugin.h"
#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace tolvane {

class IPluginManager {
public:
    // The cached plug-in for this path, or a newly opened one; a library that
    // cannot be opened throws canNotLoadPlugin and is not cached.
    virtual AutoRefCounted<IPlugin> loadPlugin(const std::string& pluginPath) = 0;
};

// The process's plug-in manager.
IPluginManager* getPluginManager();

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
