// A set of settings under "/"-separated path keys.
//
// Keys are kept in byte-wise ascending order; every walk of the set follows
// it. Retrieval hands out the stored setting itself. Retrieval by index
// counts the keys that begin with a branch (a plain byte prefix). The set
// shares one modified flag with its settings: changes raise it, checkModified
// returns and clears it. Plain sets ("ConfigurationSet") cannot load, save or
// (un)serialise; the binary and XML sets can, and loading merges into the set.
// Errors are thrown as ConfigurationSetException values; besides, load and
// save pass on the stream library's failure for file errors, the XML set's
// unserialize passes it on for a value text that does not read as its type,
// and its serialize passes on the XML library's exception for a path part
// that is no element name or a text XML cannot carry.
#ifndef VESKORA_CONFIGURATION_ICONFIGURATIONSET_H
#define VESKORA_CONFIGURATION_ICONFIGURATIONSET_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/ISetting.h>

namespace com {
namespace veskora {
namespace configuration {

class IConfigurationSet : public IRefCounted {
public:
    enum ConfigurationSetException {
        unsupportedException = 0,
        serializationFailureException = 1,
        outBufferTooSmallException = 2,
        noSettingAtPathException = 3,
        settingExistsAtPathException = 4
    };

    virtual const std::string* getType() const = 0;

    virtual bool capLoadAndSave() const = 0;
    virtual void load(const std::string& filePath) = 0;
    virtual void save(const std::string& filePath) = 0;

    virtual bool capSerialize() const = 0;
    virtual void unserialize(const unsigned char* in, size_t inLength) = 0;
    // Always stores the serialised length in *reqLength; a null out with
    // outLength 0 measures the set.
    virtual void serialize(unsigned char* out, size_t outLength, size_t* reqLength) = 0;

    virtual bool checkModified() = 0;

    virtual AutoRefCounted<ISetting> retrieveSetting(const std::string& path) = 0;
    virtual AutoRefCounted<const ISetting> retrieveLockedSetting(
        const std::string& path) const = 0;
    virtual AutoRefCounted<ISetting> retrieveSettingByIndex(
        const std::string& branch, uint32_t index, std::string& settingPath) = 0;
    virtual AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(
        const std::string& branch, uint32_t index, std::string& settingPath) const = 0;
    // *settingPath points at the key inside the set, valid while the entry stays.
    virtual AutoRefCounted<ISetting> retrieveSettingByIndex(
        const char* branch, uint32_t index, const std::string** settingPath) = 0;
    virtual AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(
        const char* branch, uint32_t index, const std::string** settingPath) const = 0;

    // The set takes its own reference; the setting joins the set's flag. Only
    // settings made by the store; a null handle throws unsupportedException.
    virtual void insertSetting(const std::string& path, AutoRefCounted<ISetting> setting) = 0;
    virtual size_t getSettingCount() const = 0;
    virtual void removeSetting(const std::string& path) = 0;
    virtual void removeAllSettings() = 0;

    // Same paths with equal settings; the type names are not compared.
    virtual bool equals(AutoRefCounted<const IConfigurationSet> r_hand) const = 0;

protected:
    ~IConfigurationSet() = default;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
