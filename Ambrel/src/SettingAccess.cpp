#include "SettingAccess.h"

#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::IConfigurationSetFactory;
using configuration::ISetting;

const IConfigurationSetFactory* SettingAccess::sd_configFactory = getConfigurationSetFactory();

namespace {

// Hands the setting at key to take when it has the given type; false when
// the set is empty, the key is missing, the type differs or the store fails.
template <class Take>
bool readTyped(const AutoRefCounted<IConfigurationSet>& config, const std::string& key,
               ISetting::Type type, Take take) {
    if (!config) return false;
    try {
        AutoRefCounted<const ISetting> setting = config->retrieveLockedSetting(key);
        if (!setting || setting->getType() != type) return false;
        return take(*setting);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    } catch (ISetting::SettingException) {
        return false;
    }
}

}  // namespace

bool SettingAccess::readText(const AutoRefCounted<IConfigurationSet>& config,
                             const std::string& key, std::string* value) {
    if (!value) return false;
    return readTyped(config, key, ISetting::stringType, [value](const ISetting& setting) {
        const std::string* text = 0;
        setting.getValue(&text);
        if (!text) return false;
        *value = *text;
        return true;
    });
}

bool SettingAccess::readBool(const AutoRefCounted<IConfigurationSet>& config,
                             const std::string& key, bool* value) {
    if (!value) return false;
    return readTyped(config, key, ISetting::boolType, [value](const ISetting& setting) {
        setting.getValue(value);
        return true;
    });
}

bool SettingAccess::readUInt32(const AutoRefCounted<IConfigurationSet>& config,
                               const std::string& key, uint32_t* value) {
    if (!value) return false;
    return readTyped(config, key, ISetting::uint32Type, [value](const ISetting& setting) {
        setting.getValue(value);
        return true;
    });
}

bool SettingAccess::readBinary(const AutoRefCounted<IConfigurationSet>& config,
                               const std::string& key, uint8_t* out, size_t length) {
    if (!out) return false;
    return readTyped(config, key, ISetting::binaryType, [out, length](const ISetting& setting) {
        const unsigned char* data = 0;
        size_t dataLength = 0;
        setting.getLockedBinaryBuffer(&data, &dataLength);
        if (!data || dataLength != length) return false;
        std::memcpy(out, data, length);
        return true;
    });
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
