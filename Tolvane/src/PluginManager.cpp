/*
 * Keeps opened plug-ins in one map, so a second request for the same path string returns the
 * object made by the first.
 */
#include "PluginManager.h"

#include "LinuxPlugin.h"

namespace com {
namespace veskora {
namespace tolvane {

std::unique_ptr<PluginManager> PluginManager::sd_singleton(new PluginManager);

PluginManager* PluginManager::instance() { return sd_singleton.get(); }

IPluginManager* getPluginManager() { return PluginManager::instance(); }

PluginManager::~PluginManager() {}

AutoRefCounted<IPlugin> PluginManager::loadPlugin(const std::string& pluginPath) {
    // The lock covers the search, the opening and the insertion together, so two threads asking
    // for one new path cannot open it twice.
    std::lock_guard<std::mutex> hold(d_lock);
    std::map<std::string, AutoRefCounted<IPlugin>>::const_iterator found =
        d_plugins.find(pluginPath);
    if (found != d_plugins.end()) return found->second;
    AutoRefCounted<IPlugin> plugin(new LinuxPlugin(pluginPath));
    d_plugins[pluginPath] = plugin;
    return plugin;
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com
