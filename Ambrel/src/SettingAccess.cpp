#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::IConfigurationSetFactory;
using configuration::ISetting;

const IConfigurationSetFactory* SettingAccess::sd_configFactory = getConfigurationSetFactory();

AutoRefCounted<ISetting> SettingAccess::obtainSetting(const AutoRefCounted<IConfigurationSet>& config,
                                                      const std::string& key, ISetting::Type type) {
    try {
        AutoRefCounted<ISetting> setting = config->retrieveSetting(key);
        if (!!setting) return setting;
    } catch (IConfigurationSet::ConfigurationSetException e) {
        if (e != IConfigurationSet::noSettingAtPathException) throw;
    }
    AutoRefCounted<ISetting> setting = sd_configFactory->createSetting();
    setting->initialize(type);
    config->insertSetting(key, setting);
    return setting;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
