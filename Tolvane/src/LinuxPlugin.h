// A plug-in library opened with the dynamic loader, with immediate binding
// and global symbol visibility so that later plug-ins see its libraries.
// Construction throws canNotLoadPlugin when the file cannot be opened (a
// path that names no regular file is not opened at all); the
// last release closes the library. Emulators of several threads share a
// plug-in object, so its count is atomic.
#ifndef VESKORA_TOLVANE_LINUXPLUGIN_H
#define VESKORA_TOLVANE_LINUXPLUGIN_H

#include <veskora/CountedObject.h>
#include <atomic>
#include <cstdint>
#include <string>

#include "IPlugin.h"

namespace com {
namespace veskora {
namespace tolvane {

class LinuxPlugin : public CountedObject<IPlugin, std::atomic<uint32_t> > {
public:
    explicit LinuxPlugin(const std::string& pluginPath);

    const std::string& getPluginPath() const override;
    const IFactory* getFactory(const std::string& factoryType) const override;

    virtual ~LinuxPlugin();

private:
    LinuxPlugin(const LinuxPlugin&) = delete;
    LinuxPlugin& operator=(const LinuxPlugin&) = delete;

    const std::string d_pluginPath;
    void* d_pluginHandle;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
