#include "SettingAccess.h"

#include <cstring>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::IConfigurationSetFactory;
using configuration::ISetting;

const IConfigurationSetFactory* SettingAccess::sd_configFactory = getConfigurationSetFactory();

bool SettingAccess::readText(const AutoRefCounted<IConfigurationSet>& config,
                             const std::string& key, std::string* value) {
    return Command::readTextSetting(config, key, value);
}

bool SettingAccess::readUInt32(const AutoRefCounted<IConfigurationSet>& config,
                               const std::string& key, uint32_t* value) {
    if (!config || !value) return false;
    try {
        AutoRefCounted<const ISetting> setting = config->retrieveLockedSetting(key);
        if (!setting || setting->getType() != ISetting::uint32Type) return false;
        setting->getValue(value);
        return true;
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    } catch (ISetting::SettingException) {
        return false;
    }
}

bool SettingAccess::readBinary(const AutoRefCounted<IConfigurationSet>& config,
                               const std::string& key, uint8_t* out, size_t length) {
    if (!config || !out) return false;
    try {
        AutoRefCounted<const ISetting> setting = config->retrieveLockedSetting(key);
        if (!setting || setting->getType() != ISetting::binaryType) return false;
        const unsigned char* data = 0;
        size_t dataLength = 0;
        setting->getLockedBinaryBuffer(&data, &dataLength);
        if (!data || dataLength != length) return false;
        std::memcpy(out, data, length);
        return true;
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    } catch (ISetting::SettingException) {
        return false;
    }
}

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
