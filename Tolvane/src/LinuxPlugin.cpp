#include "LinuxPlugin.h"

#include <dlfcn.h>

#include <veskora/RegularFile.h>

namespace com {
namespace veskora {
namespace tolvane {

LinuxPlugin::LinuxPlugin(const std::string& pluginPath)
    : d_pluginPath(pluginPath), d_pluginHandle(nullptr) {
    // A path in a directory is opened only when it names a regular file: the
    // loader would wait for ever on a FIFO. A bare name is left to the
    // loader's own search.
    if (d_pluginPath.find('/') != std::string::npos && !isReadableRegularFile(d_pluginPath)) {
        throw canNotLoadPlugin;
    }
    d_pluginHandle = dlopen(d_pluginPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!d_pluginHandle) {
        dlerror();  // fetching the text clears it
        throw canNotLoadPlugin;
    }
}

LinuxPlugin::~LinuxPlugin() { dlclose(d_pluginHandle); }

const std::string& LinuxPlugin::getPluginPath() const { return d_pluginPath; }

const IFactory* LinuxPlugin::getFactory(const std::string& factoryType) const {
    typedef const IFactory* (*GetFactoryFunction)();
    dlerror();
    void* symbol = dlsym(d_pluginHandle, "getFactory");
    if (dlerror() != nullptr || symbol == nullptr) throw factoryNotAvailable;
    const IFactory* factory = reinterpret_cast<GetFactoryFunction>(symbol)();
    if (factory == nullptr || factory->getFactoryType() != factoryType) throw factoryNotAvailable;
    return factory;
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com
