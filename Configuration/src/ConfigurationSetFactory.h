// The store's factory singleton (kind "ConfigurationSetFactory").
//
// Made by the library's static initialisation; creates sets by exact type
// name and free settings. Reached through the exported
// getConfigurationSetFactory() and getFactory().
#ifndef VESKORA_CONFIGURATION_CONFIGURATIONSETFACTORY_H
#define VESKORA_CONFIGURATION_CONFIGURATIONSETFACTORY_H

#include <memory>
#include <string>

#include <veskora/configuration/IConfigurationSetFactory.h>

namespace com {
namespace veskora {
namespace configuration {

class ConfigurationSetFactory : public IConfigurationSetFactory {
public:
    static const ConfigurationSetFactory* instance();

    const std::string& getFactoryType() const override;
    AutoRefCounted<IConfigurationSet> createConfigurationSet(
        const std::string& type) const override;
    AutoRefCounted<ISetting> createSetting() const override;

    virtual ~ConfigurationSetFactory();

private:
    static std::unique_ptr<const ConfigurationSetFactory> sd_singleton;
    static const std::string d_factoryType;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
