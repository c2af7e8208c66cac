// The preprocessor plug-in's factory (kind "PreprocessorFactory"): one object
// made when the plug-in is loaded, returned by the exported getFactory and
// getPreprocessorFactory. Each preprocessor it creates holds its first
// reference for the caller.
#ifndef VESKORA_WENDRIX_CMDSUBPREPROCESSORFACTORY_H
#define VESKORA_WENDRIX_CMDSUBPREPROCESSORFACTORY_H

#include <veskora/IFactory.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/IPreprocessor.h>
#include <veskora/tolvane/IPreprocessorFactory.h>

#include <memory>
#include <string>

namespace com {
namespace veskora {
namespace wendrix {

class CmdSubPreprocessorFactory : public tolvane::IPreprocessorFactory {
public:
    static const CmdSubPreprocessorFactory* instance();

    const std::string& getFactoryType() const override;
    // The configuration set is not used.
    AutoRefCounted<tolvane::IPreprocessor> createPreprocessor(
        AutoRefCounted<configuration::IConfigurationSet> config) const override;

    virtual ~CmdSubPreprocessorFactory();

private:
    static std::unique_ptr<const CmdSubPreprocessorFactory> sd_singleton;
    static const std::string d_factoryType;
};

}  // namespace wendrix
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::IPreprocessorFactory* getPreprocessorFactory();
}

#endif
