// A preprocessor for the end-to-end tests that stands in for a plug-in which
// publishes per-job settings: at setConfiguration it copies every bool,
// uint32, float and text setting of the system set under "Tests/Temporary/"
// into the temporary set, without that prefix. Blocks pass unchanged.
#include <veskora/CountedObject.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/tolvane/IPreprocessorFactory.h>

#include <string>

using namespace com::veskora;
using configuration::IConfigurationSet;
using configuration::ISetting;

namespace {

// The closing slash belongs to the prefix: setConfiguration cuts off exactly this many characters
// to form the new key.
const char* const kBranch = "Tests/Temporary/";

// Makes a separate setting of the same type and value, so the temporary set does not share an
// object with the system set. The type is set by initialize before the value goes in.
AutoRefCounted<ISetting> copyOf(const ISetting& setting) {
    AutoRefCounted<ISetting> copy = getConfigurationSetFactory()->createSetting();
    copy->initialize(setting.getType());
    switch (setting.getType()) {
        case ISetting::boolType: {
            bool value = false;
            setting.getValue(&value);
            copy->setValue(value);
            break;
        }
        case ISetting::uint32Type: {
            uint32_t value = 0;
            setting.getValue(&value);
            copy->setValue(value);
            break;
        }
        case ISetting::floatType: {
            float value = 0;
            setting.getValue(&value);
            copy->setValue(value);
            break;
        }
        case ISetting::stringType: {
            const std::string* value = 0;
            setting.getValue(&value);
            copy->setValue(*value);
            break;
        }
        default:
            // Null tells the caller to skip a setting of any other type; the walk then goes on
            // with the next index.
            return AutoRefCounted<ISetting>();
    }
    return copy;
}

// All the work happens in setConfiguration, so the settings are in place before a plug-in
// configured later looks for them. The other methods are there only to satisfy the interface.
class TemporarySettings : public CountedObject<tolvane::IPreprocessor> {
public:
    void setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                          AutoRefCounted<IConfigurationSet> tempConfig) override {
        // There is no count to loop to: the index rises until the lookup throws, and that
        // exception is the normal way out.
        for (uint32_t i = 0;; ++i) {
            const std::string* path = 0;
            AutoRefCounted<const ISetting> setting;
            try {
                setting = systemConfig->retrieveLockedSettingByIndex(kBranch, i, &path);
            } catch (IConfigurationSet::ConfigurationSetException) {
                return;
            }
            AutoRefCounted<ISetting> copy = copyOf(*setting);
            // "Tests/Temporary/" has 16 characters, so "Tests/Temporary/Depth" is published as
            // "Depth".
            const std::string key = path->substr(std::string(kBranch).size());
            // This try sits inside the loop so that one refused key does not keep the remaining
            // settings from being copied.
            try {
                if (!!copy) tempConfig->insertSetting(key, copy);
            } catch (IConfigurationSet::ConfigurationSetException) {
                // published already by an earlier call
            }
        }
    }
    void initialize() override {}
    void setCommandParser(AutoRefCounted<tolvane::ICommandParser>) override {}
    AutoRefCounted<tolvane::IBinaryDataBlock> preprocess(
        AutoRefCounted<tolvane::IBinaryDataBlock> data) override {
        return data;
    }
};

class TemporarySettingsFactory : public tolvane::IPreprocessorFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }
    AutoRefCounted<tolvane::IPreprocessor> createPreprocessor(
        AutoRefCounted<IConfigurationSet>) const override {
        // Each call makes a new preprocessor, owned by the handle returned; the configuration
        // passed in is not used.
        return AutoRefCounted<tolvane::IPreprocessor>(new TemporarySettings);
    }

private:
    // Must match the kind text a loader compares before it casts the factory. It is a member
    // because getFactoryType returns a reference.
    const std::string d_factoryType = "PreprocessorFactory";
};

// One factory serves the whole library; getFactory lends out its address, so callers must not
// delete it.
const TemporarySettingsFactory sd_factory;

}  // namespace

// C linkage keeps the symbol name plain, which lets dlsym find it as "getFactory".
extern "C" VESKORA_EXPORT const IFactory* getFactory() { return &sd_factory; }
