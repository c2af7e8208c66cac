// Reads a typed setting out of a configuration set for a plug-in that falls
// back to its own default: each reader answers false, leaving the value
// untouched, when the set is empty, the key is missing, the setting has
// another type or the store refuses the read. A missing key is the normal
// case: the store's own sets answer it without throwing (lookUp).
#ifndef VESKORA_CONFIGURATION_SETTINGREADER_H
#define VESKORA_CONFIGURATION_SETTINGREADER_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/ConfigurationExports.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace com {
namespace veskora {
namespace configuration {

class SettingReader {
public:
    static bool readText(const AutoRefCounted<IConfigurationSet>& config, const std::string& key,
                         std::string* value) {
        if (!value) return false;
        return readTyped(config, key, ISetting::stringType, [value](const ISetting& setting) {
            const std::string* text = 0;
            setting.getValue(&text);
            if (!text) return false;
            *value = *text;
            return true;
        });
    }

    static bool readBool(const AutoRefCounted<IConfigurationSet>& config, const std::string& key,
                         bool* value) {
        if (!value) return false;
        return readTyped(config, key, ISetting::boolType, [value](const ISetting& setting) {
            setting.getValue(value);
            return true;
        });
    }

    static bool readUInt32(const AutoRefCounted<IConfigurationSet>& config,
                           const std::string& key, uint32_t* value) {
        if (!value) return false;
        return readTyped(config, key, ISetting::uint32Type, [value](const ISetting& setting) {
            setting.getValue(value);
            return true;
        });
    }

    static bool readFloat(const AutoRefCounted<IConfigurationSet>& config, const std::string& key,
                          float* value) {
        if (!value) return false;
        return readTyped(config, key, ISetting::floatType, [value](const ISetting& setting) {
            setting.getValue(value);
            return true;
        });
    }

    // Copies the binary value into out when it is exactly length bytes long.
    static bool readBinary(const AutoRefCounted<IConfigurationSet>& config,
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

    // The setting at key, or null when none is stored. Sets that the store
    // made are asked without an exception; any other set through
    // retrieveLockedSetting, whose errors pass to the caller.
    static AutoRefCounted<const ISetting> lookUp(const IConfigurationSet& config,
                                                 const std::string& key) {
        const void* found = 0;
        const ConfigurationResult result = ConfigurationSet_findLockedSetting(
            &config, reinterpret_cast<const unsigned char*>(key.data()),
            static_cast<uint32_t>(key.size()), &found);
        if (result == successResult) {
            return AutoRefCounted<const ISetting>(static_cast<const ISetting*>(found));
        }
        if (result == noSettingAtPathResult) return AutoRefCounted<const ISetting>();
        return config.retrieveLockedSetting(key);
    }

private:
    // Hands the setting at key to take when it has the given type.
    template <class Take>
    static bool readTyped(const AutoRefCounted<IConfigurationSet>& config, const std::string& key,
                          ISetting::Type type, Take take) {
        if (!config) return false;
        try {
            AutoRefCounted<const ISetting> setting = lookUp(*config, key);
            if (!setting || setting->getType() != type) return false;
            return take(*setting);
        } catch (IConfigurationSet::ConfigurationSetException) {
            return false;
        } catch (ISetting::SettingException) {
            return false;
        }
    }
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
