/*
 * Creates typed settings in a configuration set on demand and bridges the key walk to the store's
 * C entry point. Creation goes through one shared factory pointer, and obtainSetting ends in
 * insertSetting when its lookup finds nothing.
 */
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::IConfigurationSetFactory;
using configuration::ISetting;

// Set during static initialisation, so code that runs earlier, such as a static object of another
// file, must not create settings.
const IConfigurationSetFactory* SettingAccess::sd_configFactory = getConfigurationSetFactory();

AutoRefCounted<ISetting> SettingAccess::obtainSetting(const AutoRefCounted<IConfigurationSet>& config,
                                                      const std::string& key, ISetting::Type type) {
    try {
        AutoRefCounted<ISetting> setting = config->retrieveSetting(key);
        if (!!setting) return setting;
    } catch (IConfigurationSet::ConfigurationSetException e) {
        // An empty handle and the missing-key code both lead to the insertion below; other codes
        // go on to the caller unchanged.
        if (e != IConfigurationSet::noSettingAtPathException) throw;
    }
    return insertSetting(config, key, type);
}

AutoRefCounted<ISetting> SettingAccess::insertSetting(const AutoRefCounted<IConfigurationSet>& config,
                                                      const std::string& key, ISetting::Type type) {
    AutoRefCounted<ISetting> setting = sd_configFactory->createSetting();
    setting->initialize(type);
    config->insertSetting(key, setting);
    return setting;
}

bool SettingAccess::listPaths(const IConfigurationSet& config, const std::string& branch,
                              void (*take)(void* context, const unsigned char* path,
                                           uint32_t length),
                              void* context) {
    // The length travels with the pointer, so branch needs no terminator.
    return ConfigurationSet_listPaths(&config,
                                      reinterpret_cast<const unsigned char*>(branch.data()),
                                      static_cast<uint32_t>(branch.size()), take,
                                      context) == successResult;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
