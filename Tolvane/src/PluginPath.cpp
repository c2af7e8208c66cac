#include "PluginPath.h"

namespace com {
namespace veskora {
namespace tolvane {

std::string makePluginPath(const std::string& pluginDirPath, const std::string& pluginName) {
    static const std::string suffix(".so");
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
