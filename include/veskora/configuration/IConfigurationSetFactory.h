// The configuration store's factory: sets by type name and free settings.
//
// Type names: "ConfigurationSet" (in memory only), "BinaryConfigurationSet"
// and "XMLConfigurationSet"; any other name throws unsupportedTypeException.
// A new setting is of boolType, reads false and belongs to no set. The
// factory is a process-wide singleton reached through the exported
// getConfigurationSetFactory().
#ifndef VESKORA_CONFIGURATION_ICONFIGURATIONSETFACTORY_H
#define VESKORA_CONFIGURATION_ICONFIGURATIONSETFACTORY_H

#include <string>

#include <veskora/IFactory.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>

namespace com {
namespace veskora {
namespace configuration {

class IConfigurationSetFactory : public IFactory {
public:
    enum ConfigurationSetFactoryException {
        unsupportedTypeException = 0
    };

    virtual AutoRefCounted<IConfigurationSet> createConfigurationSet(
        const std::string& type) const = 0;
    virtual AutoRefCounted<ISetting> createSetting() const = 0;

protected:
    ~IConfigurationSetFactory() = default;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

extern "C" VESKORA_EXPORT const com::veskora::configuration::IConfigurationSetFactory*
getConfigurationSetFactory();

#endif
