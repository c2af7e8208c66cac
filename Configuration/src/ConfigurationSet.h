// The in-memory configuration set ("ConfigurationSet"), base of the binary
// and XML sets.
//
// Settings are kept in a map ordered byte-wise by path. The set owns one
// SharedFlag that every setting joins on insertion. The plain set cannot
// load, save or (un)serialise; subclasses with a format override serialize()
// and unserialize() and use the protected helpers: the readers build a
// SettingMap of new settings and hand it to mergeSettings().
#ifndef VESKORA_CONFIGURATION_CONFIGURATIONSET_H
#define VESKORA_CONFIGURATION_CONFIGURATIONSET_H

#include <veskora/CountedObject.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>

#include "SharedFlag.h"

namespace com {
namespace veskora {
namespace configuration {

class ConfigurationSet : public CountedObject<IConfigurationSet> {
public:
    typedef std::map<std::string, AutoRefCounted<ISetting> > SettingMap;

    ConfigurationSet();

    const std::string* getType() const override;
    bool capLoadAndSave() const override;
    void load(const std::string& filePath) override;
    void save(const std::string& filePath) override;
    bool capSerialize() const override;
    void unserialize(const unsigned char* in, size_t inLength) override;
    void serialize(unsigned char* out, size_t outLength, size_t* reqLength) override;
    bool checkModified() override;

    AutoRefCounted<ISetting> retrieveSetting(const std::string& path) override;
    AutoRefCounted<const ISetting> retrieveLockedSetting(const std::string& path) const override;
    AutoRefCounted<ISetting> retrieveSettingByIndex(const std::string& branch, uint32_t index,
                                                    std::string& settingPath) override;
    AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(
        const std::string& branch, uint32_t index, std::string& settingPath) const override;
    AutoRefCounted<ISetting> retrieveSettingByIndex(const char* branch, uint32_t index,
                                                    const std::string** settingPath) override;
    AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(
        const char* branch, uint32_t index, const std::string** settingPath) const override;

    // The setting at path, or null when none is stored: the lookup of
    // retrieveLockedSetting for readers that fall back to a default, which
    // never throws.
    AutoRefCounted<const ISetting> findLockedSetting(const std::string& path) const;

    // Hands take the path of every setting whose path begins with branch, in
    // ascending order, in one walk; take must not change the set.
    void forEachPath(const std::string& branch,
                     const std::function<void(const std::string&)>& take) const;

    void insertSetting(const std::string& path, AutoRefCounted<ISetting> setting) override;
    size_t getSettingCount() const override;
    void removeSetting(const std::string& path) override;
    void removeAllSettings() override;
    bool equals(AutoRefCounted<const IConfigurationSet> r_hand) const override;

    virtual ~ConfigurationSet();

protected:
    // For subclasses: a set of the given type name that can load, save and
    // (un)serialise.
    explicit ConfigurationSet(const std::string& type);

    const SettingMap& settings() const;

    // A new setting of the given type, already joined to this set's flag.
    AutoRefCounted<ISetting> createReadSetting(ISetting::Type type);

    // Runs read over an empty map of new settings (made by createReadSetting).
    // On success stores every entry under its path, replacing any setting
    // there and keeping the others, then clears the modified flag. When read
    // throws, the settings and the flag stay as they were and the exception
    // passes on.
    void readAndMerge(const std::function<void(SettingMap&)>& read);

    void clearModified();

private:
    ConfigurationSet(const ConfigurationSet&) = delete;
    ConfigurationSet& operator=(const ConfigurationSet&) = delete;

    // The index-th entry whose path begins with branch.
    SettingMap::const_iterator findByIndex(const std::string& branch, uint32_t index) const;
    SettingMap::const_iterator findByIndex(const char* branch, uint32_t index) const;
    SettingMap::const_iterator findPath(const std::string& path) const;

    std::string d_type;
    bool d_capLoadSave;
    bool d_capSerialize;
    SettingMap d_settings;
    AutoRefCounted<SharedFlag> d_modifiedFlag;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
