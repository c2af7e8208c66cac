/*
 * Creates configuration sets by type name, and blank settings, through one shared factory object.
 * Both exported functions at the end hand out that same object, each as a different interface.
 */
#include "ConfigurationSetFactory.h"

#include "BinaryConfigurationSet.h"
#include "ConfigurationSet.h"
#include "Setting.h"
#include "XMLConfigurationSet.h"

namespace com {
namespace veskora {
namespace configuration {

// The kind string is defined before the singleton so that it exists when the
// singleton does.
const std::string ConfigurationSetFactory::d_factoryType("ConfigurationSetFactory");
// Statics are destroyed in reverse order, so the singleton also goes before the string. It owns
// the factory; callers of instance() must not delete the pointer.
std::unique_ptr<const ConfigurationSetFactory> ConfigurationSetFactory::sd_singleton(
    new ConfigurationSetFactory);

const ConfigurationSetFactory* ConfigurationSetFactory::instance() { return sd_singleton.get(); }

ConfigurationSetFactory::~ConfigurationSetFactory() {}

const std::string& ConfigurationSetFactory::getFactoryType() const { return d_factoryType; }

AutoRefCounted<IConfigurationSet> ConfigurationSetFactory::createConfigurationSet(
    const std::string& type) const {
    // Names must match exactly, including case; anything else, even an empty name, ends in the
    // throw.
    if (type == "ConfigurationSet") return AutoRefCounted<IConfigurationSet>(new ConfigurationSet);
    if (type == "BinaryConfigurationSet") {
        return AutoRefCounted<IConfigurationSet>(new BinaryConfigurationSet);
    }
    if (type == "XMLConfigurationSet") {
        return AutoRefCounted<IConfigurationSet>(new XMLConfigurationSet);
    }
    throw unsupportedTypeException;
}

AutoRefCounted<ISetting> ConfigurationSetFactory::createSetting() const {
    // Unlike createReadSetting(), this does not call initialize() or join a set's flag;
    // insertSetting() does the joining.
    return AutoRefCounted<ISetting>(new Setting);
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com

// C linkage keeps the symbol name unmangled, so it can be looked up by its plain name at run time.
extern "C" VESKORA_EXPORT const com::veskora::configuration::IConfigurationSetFactory*
getConfigurationSetFactory() {
    return com::veskora::configuration::ConfigurationSetFactory::instance();
}

extern "C" VESKORA_EXPORT const com::veskora::IFactory* getFactory() {
    return com::veskora::configuration::ConfigurationSetFactory::instance();
}
