#include "PluginPath.h"

#include "IPlugin.h"

namespace com {
namespace veskora {
namespace tolvane {

std::string makePluginPath(const std::string& pluginDirPath, const std::string& pluginName) {
    static const std::string suffix(".so");
    // A name is a file name in the plug-in directory, never a path that
    // could reach a library outside it.
    if (pluginName.find('/') != std::string::npos || pluginName == "..") {
        throw IPlugin::canNotLoadPlugin;
    }
    std::string path(pluginDirPath);
    if (!path.empty() && path.back() != '/') path += '/';
    const bool hasSuffix = pluginName.size() >= suffix.size() &&
        pluginName.compare(pluginName.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (hasSuffix) return path + pluginName;
    return path + "lib" + pluginName + suffix;
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com
