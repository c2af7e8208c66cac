// Turns a configured plug-in name into a file path in the plug-in directory:
// a name ending in ".so" is used as it is, any other becomes lib<name>.so. An
// empty directory gives the bare file name for the loader's own search. A
// name holding "/" or naming ".." throws IPlugin::canNotLoadPlugin, as for a
// missing plug-in, so that no library outside the directory is opened.
#ifndef VESKORA_TOLVANE_PLUGINPATH_H
#define VESKORA_TOLVANE_PLUGINPATH_H

#include <string>

namespace com {
namespace veskora {
namespace tolvane {

std::string makePluginPath(const std::string& pluginDirPath, const std::string& pluginName);

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
