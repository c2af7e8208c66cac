// The emulator object. An initialisation loads the system configuration set,
// creates the temporary set the plug-ins share, reads the plug-in lists and
// the two required plug-in paths, loads and wires the plug-ins in a fixed
// order and initialises them. emulate then runs one buffer through the
// preprocessors, the source emulator, the filters and the target converter.
// A failed initialisation, save or serialisation leaves it not ready.
#ifndef VESKORA_TOLVANE_TOLVANE_H
#define VESKORA_TOLVANE_TOLVANE_H

#include <veskora/CountedObject.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/configuration/IConfigurationSetFactory.h"
#include "veskora/configuration/ISetting.h"
#include "veskora/tolvane/IDravikFilter.h"
#include "veskora/tolvane/IPreprocessor.h"
#include "veskora/tolvane/ISourceEmulator.h"
#include "veskora/tolvane/ITargetConverter.h"
#include "veskora/tolvane/ITolvane.h"

namespace com {
namespace veskora {
namespace tolvane {

class Tolvane : public CountedObject<ITolvane> {
public:
    Tolvane();

    void initialize(const std::string& filePath, const std::string& pluginDirPath) override;
    void initialize(const std::string& type, const unsigned char* in, size_t inLength,
                    const std::string& pluginDirPath) override;
    void saveConfiguration(const std::string& filePath) override;
    void serializeConfiguration(unsigned char* out, size_t outLength, size_t* reqLength) override;
    bool checkConfigurationModified() override;
    AutoRefCounted<hurvel::IHurvelVector> emulate(const unsigned char* commands,
                                                  uint32_t length) override;
    int getAutoRetrySetting() override;

    virtual ~Tolvane();

    // Plug-in lists hold at most this many entries, "#1" up to "#D".
    static const int sd_maxListEntries = 20;

private:
    typedef AutoRefCounted<configuration::IConfigurationSet> ConfigurationSetPtr;
    typedef AutoRefCounted<const configuration::ISetting> LockedSettingPtr;

    Tolvane(const Tolvane&) = delete;
    Tolvane& operator=(const Tolvane&) = delete;

    void reset();
    // Builds the pipeline over the loaded system set.
    void initialize(ConfigurationSetPtr systemConfig, const std::string& pluginDirPath);
    // Gives every plug-in object both sets again, in pipeline order.
    void passConfiguration();
    void checkReady() const;

    static std::vector<LockedSettingPtr> readPluginList(
        const configuration::IConfigurationSet& systemConfig, const std::string& prefix);
    static LockedSettingPtr readRequiredPath(
        const configuration::IConfigurationSet& systemConfig, const std::string& key);
    static const std::string& stringValue(const LockedSettingPtr& setting);

    ConfigurationSetPtr d_systemConfig;
    ConfigurationSetPtr d_tempConfig;
    std::vector<AutoRefCounted<IPreprocessor>> d_preprocessors;
    AutoRefCounted<ISourceEmulator> d_sourceEmulator;
    std::vector<AutoRefCounted<IDravikFilter>> d_dravikFilters;
    AutoRefCounted<ITargetConverter> d_targetConverter;
    int d_autoRetryTime;
    bool d_ready;

    static const configuration::IConfigurationSetFactory* sd_configFactory;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
