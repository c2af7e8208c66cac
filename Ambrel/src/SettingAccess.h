// Reading and writing the typed settings that the line-mode classes keep in
// the configuration sets. The readers are the configuration store's shared
// ones (false, value untouched, when the set is empty, the key is missing or
// the setting has another type). obtainSetting reuses the setting stored
// under a key, or makes one of the given type and inserts it; failures other
// than a missing key pass to the caller. insertSetting makes a setting of the
// given type and inserts it under a key known to be free. listPaths walks
// the keys under a branch once, for a set that the store made.
#ifndef AMBREL_SETTINGACCESS_H
#define AMBREL_SETTINGACCESS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/configuration/SettingReader.h>

namespace com {
namespace veskora {
namespace ambrel {

class SettingAccess : public configuration::SettingReader {
public:
    static AutoRefCounted<configuration::ISetting> obtainSetting(
        const AutoRefCounted<configuration::IConfigurationSet>& config, const std::string& key,
        configuration::ISetting::Type type);
    static AutoRefCounted<configuration::ISetting> insertSetting(
        const AutoRefCounted<configuration::IConfigurationSet>& config, const std::string& key,
        configuration::ISetting::Type type);

    // Hands take (with context) every key of the set that begins with branch,
    // in ascending order, in one walk; take must neither throw nor change the
    // set. False when the set cannot be walked so (one the store did not
    // make): then no key, or not every key, was handed.
    static bool listPaths(const configuration::IConfigurationSet& config, const std::string& branch,
                          void (*take)(void* context, const unsigned char* path, uint32_t length),
                          void* context);

private:
    static const configuration::IConfigurationSetFactory* sd_configFactory;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
