// Reading and writing the typed settings that the page composition classes
// keep in the configuration sets. Readers answer false, leaving the value
// untouched, when the set is empty, the key is missing or the setting has
// another type. obtainSetting reuses the setting stored under a key, or makes
// one of the given type and inserts it; failures other than a missing key
// pass to the caller.
#ifndef AMBREL_SETTINGACCESS_H
#define AMBREL_SETTINGACCESS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>

namespace com {
namespace veskora {
namespace ambrel {

class SettingAccess {
public:
    static bool readText(const AutoRefCounted<configuration::IConfigurationSet>& config,
                         const std::string& key, std::string* value);
    static bool readBool(const AutoRefCounted<configuration::IConfigurationSet>& config,
                         const std::string& key, bool* value);
    static bool readUInt32(const AutoRefCounted<configuration::IConfigurationSet>& config,
                           const std::string& key, uint32_t* value);
    // Copies the binary value into out when it is exactly length bytes long.
    static bool readBinary(const AutoRefCounted<configuration::IConfigurationSet>& config,
                           const std::string& key, uint8_t* out, size_t length);
    static AutoRefCounted<configuration::ISetting> obtainSetting(
        const AutoRefCounted<configuration::IConfigurationSet>& config, const std::string& key,
        configuration::ISetting::Type type);

private:
    static const configuration::IConfigurationSetFactory* sd_configFactory;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
