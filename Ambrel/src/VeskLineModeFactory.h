// The line-mode plug-in's one factory, kind "SourceEmulatorFactory": makes
// the source emulator and, for each preprocessor, a parser joined to a page
// controller of its own that nobody configures (its commands are never
// executed, so it keeps the values of a new page controller).
#ifndef AMBREL_VESKLINEMODEFACTORY_H
#define AMBREL_VESKLINEMODEFACTORY_H

#include <memory>
#include <string>

#include <veskora/IFactory.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/ISourceEmulatorFactory.h>

namespace com {
namespace veskora {
namespace ambrel {

class VeskLineModeFactory : public tolvane::ISourceEmulatorFactory {
public:
    static const VeskLineModeFactory* instance();

    const std::string& getFactoryType() const override;
    AutoRefCounted<tolvane::ICommandParser> createCommandParser(
        AutoRefCounted<configuration::IConfigurationSet> config) const override;
    AutoRefCounted<tolvane::ISourceEmulator> createSourceEmulator(
        AutoRefCounted<configuration::IConfigurationSet> config) const override;

    virtual ~VeskLineModeFactory();

private:
    static std::unique_ptr<const VeskLineModeFactory> sd_singleton;
    static const std::string d_factoryType;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::ISourceEmulatorFactory* getSourceEmulatorFactory();
VESKORA_EXPORT const com::veskora::ambrel::VeskLineModeFactory* getVeskLineModeFactory();
}

#endif
