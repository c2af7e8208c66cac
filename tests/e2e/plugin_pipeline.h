// The pipeline of one emulator rebuilt in the test from the plug-ins
// themselves, without the core: each plug-in is opened by path, made, given
// the two configuration sets and initialised in the core's order, and every
// call runs the preprocessors, the source emulator, each filter of the list
// on the vector the one before it returned, and the target converter. Its
// stream is what the core's pipeline must give for the same configuration.
#ifndef VESKORA_E2E_PLUGIN_PIPELINE_H
#define VESKORA_E2E_PLUGIN_PIPELINE_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/IDravikFilter.h>
#include <veskora/tolvane/IPreprocessor.h>
#include <veskora/tolvane/ISourceEmulator.h>
#include <veskora/tolvane/ITargetConverter.h>

#include <string>
#include <vector>

namespace e2e {

class PluginPipeline {
public:
    // The plug-ins that the configuration file names; a test failure, and a
    // pipeline that prints nothing, when one of them cannot be made.
    explicit PluginPipeline(const std::string& config);

    // The printer stream of one call.
    std::string emulate(const std::string& bytes);

private:
    typedef com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet> Set;

    bool build(const std::string& config);

    Set d_system;
    Set d_temp;
    std::vector<com::veskora::AutoRefCounted<com::veskora::tolvane::IPreprocessor> > d_preprocessors;
    com::veskora::AutoRefCounted<com::veskora::tolvane::ISourceEmulator> d_source;
    std::vector<com::veskora::AutoRefCounted<com::veskora::tolvane::IDravikFilter> > d_filters;
    com::veskora::AutoRefCounted<com::veskora::tolvane::ITargetConverter> d_target;
};

}  // namespace e2e

#endif
