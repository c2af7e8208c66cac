// A plug-in library opened with the dynamic loader, with immediate binding
// and global symbol visibility so that later plug-ins see its libraries.
// Construction throws canNotLoadPlugin when the file cannot be opened; the
// last release closes the library.
#ifndef VESKORA_TOLVANE_LINUXPLUGIN_H
#define VESKORA_TOLVANE_LINUXPLUGIN_H

#include <cstdint>
#include <string>

#include "IPlugin.h"

namespace com {
namespace veskora {
namespace tolvane {

class LinuxPlugin : public IPlugin {
public:
    explicit LinuxPlugin(const std::string& pluginPath);

    uint32_t addRef() const override;
    uint32_t release() const override;

    const std::string& getPluginPath() const override;
    const IFactory* getFactory(const std::string& factoryType) const override;

    virtual ~LinuxPlugin();

private:
    LinuxPlugin(const LinuxPlugin&) = delete;
    LinuxPlugin& operator=(const LinuxPlugin&) = delete;

    mutable uint32_t d_refCount;
    const std::string d_pluginPath;
    void* d_pluginHandle;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
