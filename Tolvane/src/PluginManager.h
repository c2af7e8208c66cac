// The plug-in manager singleton, made by the library's static initialisation;
// its destruction at exit releases every plug-in and so closes every library.
// Emulators of several threads load plug-ins at once: the table is locked.
#ifndef VESKORA_TOLVANE_PLUGINMANAGER_H
#define VESKORA_TOLVANE_PLUGINMANAGER_H

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "IPluginManager.h"

namespace com {
namespace veskora {
namespace tolvane {

class PluginManager : public IPluginManager {
public:
    static PluginManager* instance();

    AutoRefCounted<IPlugin> loadPlugin(const std::string& pluginPath) override;

    virtual ~PluginManager();

private:
    std::mutex d_lock;
    std::map<std::string, AutoRefCounted<IPlugin>> d_plugins;

    static std::unique_ptr<PluginManager> sd_singleton;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
