/*
 * Runs bytes through a chain of plug-ins loaded straight from their shared libraries and gives
 * back the printer stream. The constructor does all the loading through build, which shares one
 * system set and one temporary set among the plug-ins, so the order of its calls decides what each
 * of them finds there. emulate then passes one block along the chain, and a stage that returns
 * null ends the call with an empty stream. A null d_source marks a pipeline that could not be
 * built.
 */
#include "plugin_pipeline.h"

#include "e2e_support.h"

#include <veskora/IFactory.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/SettingReader.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/IDravikFilterFactory.h>
#include <veskora/tolvane/IPreprocessorFactory.h>
#include <veskora/tolvane/ISourceEmulatorFactory.h>
#include <veskora/tolvane/ITargetConverterFactory.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace e2e {

using com::veskora::AutoRefCounted;
using com::veskora::IFactory;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::SettingReader;
using namespace com::veskora::tolvane;

namespace {

// The factory of the plug-in called name, when it is of the kind asked for.
template <class F>
const F* factoryOf(const std::string& name, const std::string& kind) {
    // The library is never closed again: the factory returned here, and the code of each object it
    // makes, live inside it.
    const std::string path = std::string(VESKORA_PLUGIN_DIR) + "/lib" + name + ".so";
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) return 0;
    typedef const IFactory* (*GetFactory)();
    GetFactory getFactory = reinterpret_cast<GetFactory>(::dlsym(handle, "getFactory"));
    const IFactory* factory = getFactory ? getFactory() : 0;
    // The static_cast below checks nothing at run time, so the type text is the only guard that
    // the factory really is an F. A caller must pass the kind that belongs to F.
    if (!factory || factory->getFactoryType() != kind) return 0;
    return static_cast<const F*>(factory);
}

// Reads list + "1", list + "2" and so on up to "9", stopping at the first that cannot be read.
// Entries #1 and #3 without #2 give only the first name.
std::vector<std::string> names(const AutoRefCounted<IConfigurationSet>& set,
                               const std::string& list) {
    std::vector<std::string> result;
    std::string name;
    for (char n = '1'; n <= '9' && SettingReader::readText(set, list + n, &name); ++n) {
        result.push_back(name);
    }
    return result;
}

}  // namespace

PluginPipeline::PluginPipeline(const std::string& config) {
    if (!build(config)) {
        ADD_FAILURE() << "the plug-ins of " << config << " cannot all be made";
        // build can fail after the source emulator was made, for example when the target converter
        // is not. Dropping it here is what makes emulate return early instead of running half a
        // chain.
        d_source = AutoRefCounted<ISourceEmulator>();
    }
}

// Returns false at the first plug-in that cannot be made and leaves the members as far as they
// were filled; the constructor deals with that.
bool PluginPipeline::build(const std::string& config) {
    d_system = getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    d_temp = getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");
    try {
        d_system->load(config);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    }
    for (const std::string& name : names(d_system, "Tolvane/PreprocessorPluginPaths/#")) {
        const IPreprocessorFactory* factory =
            factoryOf<IPreprocessorFactory>(name, "PreprocessorFactory");
        if (!factory) return false;
        d_preprocessors.push_back(factory->createPreprocessor(d_system));
        if (!d_preprocessors.back()) return false;
        // Preprocessors get their sets before any other plug-in does, so a setting that one
        // publishes in d_temp at this point is there for later preprocessors, the filters, the
        // source emulator and the target converter.
        d_preprocessors.back()->setConfiguration(d_system, d_temp);
    }
    for (const std::string& name : names(d_system, "Tolvane/DravikFilterPluginPaths/#")) {
        const IDravikFilterFactory* factory =
            factoryOf<IDravikFilterFactory>(name, "DravikFilterFactory");
        if (!factory) return false;
        d_filters.push_back(factory->createDravikFilter(d_system));
        if (!d_filters.back()) return false;
        d_filters.back()->setConfiguration(d_system, d_temp);
    }
    std::string source, target;
    if (!SettingReader::readText(d_system, "Tolvane/Source Emulator Plugin Path", &source) ||
        !SettingReader::readText(d_system, "Tolvane/Target Converter Plugin Path", &target)) {
        return false;
    }
    const ISourceEmulatorFactory* sourceFactory =
        factoryOf<ISourceEmulatorFactory>(source, "SourceEmulatorFactory");
    const ITargetConverterFactory* targetFactory =
        factoryOf<ITargetConverterFactory>(target, "TargetConverterFactory");
    if (!sourceFactory || !targetFactory) return false;
    d_source = sourceFactory->createSourceEmulator(d_system);
    d_target = targetFactory->createTargetConverter(d_system);
    if (!d_source || !d_target) return false;
    d_source->setConfiguration(d_system, d_temp);
    // Every preprocessor gets a parser of its own, made by the source emulator's factory, so this
    // has to wait until that factory is known. The parser is configured and initialised before it
    // is handed over.
    for (const AutoRefCounted<IPreprocessor>& preprocessor : d_preprocessors) {
        AutoRefCounted<ICommandParser> parser = sourceFactory->createCommandParser(d_system);
        if (!parser) return false;
        parser->setConfiguration(d_system, d_temp);
        parser->initialize();
        preprocessor->initialize();
        preprocessor->setCommandParser(parser);
    }
    d_target->setConfiguration(d_system, d_temp);
    // The source emulator, filters and target converter are initialised only after the last
    // setConfiguration, when all plug-ins have had their chance to fill d_temp.
    d_source->initialize();
    for (const AutoRefCounted<IDravikFilter>& filter : d_filters) filter->initialize();
    d_target->initialize();
    return true;
}

// The same plug-in objects serve every call, so whatever state they keep carries over from one
// call to the next.
std::string PluginPipeline::emulate(const std::string& bytes) {
    std::string stream;
    if (!d_source) return stream;
    AutoRefCounted<IBinaryDataBlock> block = getTolvaneFactory()->createBinaryDataBlock();
    block->addDataCopy(0, reinterpret_cast<const unsigned char*>(bytes.data()),
                       uint32_t(bytes.size()));
    for (const AutoRefCounted<IPreprocessor>& preprocessor : d_preprocessors) {
        block = preprocessor->preprocess(block);
        if (!block) return stream;
    }
    AutoRefCounted<com::veskora::dravik::IDravikVector> draviks = d_source->produceDraviks(block);
    // Each filter replaces the vector with its own result; a null result stops the loop before the
    // next filter would be given it.
    for (size_t i = 0; i < d_filters.size() && !!draviks; ++i) {
        draviks = d_filters[i]->filter(draviks);
    }
    if (!draviks) return stream;
    AutoRefCounted<com::veskora::hurvel::IHurvelVector> result = d_target->produceHurvels(draviks);
    if (!!result) appendResult(result.get(), stream);
    return stream;
}

}  // namespace e2e
