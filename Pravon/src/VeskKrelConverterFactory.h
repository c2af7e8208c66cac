// The target converter plug-in's factory (kind "TargetConverterFactory"): one
// object made when the plug-in is loaded, returned by the exported getFactory
// and getTargetConverterFactory. Each converter it creates holds its first
// reference for the caller.
#ifndef VESKORA_PRAVON_VESKKRELCONVERTERFACTORY_H
#define VESKORA_PRAVON_VESKKRELCONVERTERFACTORY_H

#include <veskora/IFactory.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/ITargetConverter.h>
#include <veskora/tolvane/ITargetConverterFactory.h>

#include <memory>
#include <string>

namespace com {
namespace veskora {
namespace pravon {

class VeskKrelConverterFactory : public tolvane::ITargetConverterFactory {
public:
    static const VeskKrelConverterFactory* instance();

    const std::string& getFactoryType() const override;
    // The configuration set is not used.
    AutoRefCounted<tolvane::ITargetConverter> createTargetConverter(
        AutoRefCounted<configuration::IConfigurationSet> config) const override;

    virtual ~VeskKrelConverterFactory();

private:
    static std::unique_ptr<const VeskKrelConverterFactory> sd_singleton;
    static const std::string d_factoryType;
};

}  // namespace pravon
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::ITargetConverterFactory* getTargetConverterFactory();
}

#endif
