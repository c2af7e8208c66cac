/*
 * Builds a pipeline of plug-in objects from a configuration set and runs command buffers through
 * it. Both public initialize overloads call reset, load a set in their own way and pass it to the
 * private overload, which reads the settings, opens the plug-ins and wires them. d_ready is set
 * only after that returns, and until then the other public calls throw notReadyException.
 * Preprocessors and filters are dropped when their plug-in fails, while a failing source emulator
 * or target converter ends the initialisation.
 */
#include "Tolvane.h"

#include <cctype>

#include "BinaryDataBlock.h"
#include "IPluginManager.h"
#include "PluginPath.h"
#include "veskora/dravik/IDravikVector.h"
#include "veskora/hurvel/IHurvelVector.h"
#include "veskora/tolvane/IDravikFilterFactory.h"
#include "veskora/tolvane/IPreprocessorFactory.h"
#include "veskora/tolvane/ISourceEmulatorFactory.h"
#include "veskora/tolvane/ITargetConverterFactory.h"

namespace com {
namespace veskora {
namespace tolvane {

using configuration::IConfigurationSet;
using configuration::IConfigurationSetFactory;
using configuration::ISetting;

const IConfigurationSetFactory* Tolvane::sd_configFactory = getConfigurationSetFactory();

namespace {

// The two list keys end in "#" because readPluginList appends one index character to them; the two
// single paths are looked up as they stand.
const char* const sd_preprocessorListKey = "Tolvane/PreprocessorPluginPaths/#";
const char* const sd_filterListKey = "Tolvane/DravikFilterPluginPaths/#";
const char* const sd_sourceEmulatorKey = "Tolvane/Source Emulator Plugin Path";
const char* const sd_targetConverterKey = "Tolvane/Target Converter Plugin Path";

// A factory that hands out no object is treated like a plug-in without a
// usable factory, so the caller's plug-in error handling decides.
template <class T>
AutoRefCounted<T> requireCreated(const AutoRefCounted<T>& object) {
    if (!object) throw IPlugin::factoryNotAvailable;
    return object;
}

// The factory of the plug-in at path, checked against its kind string.
template <class F>
const F* loadFactory(const std::string& path, const std::string& factoryType) {
    // The local handle goes when this returns, but the manager's table still holds the plug-in, so
    // its library stays open and the factory pointer stays valid. The static_cast checks nothing:
    // it relies on getFactory having compared the kind string, so F and factoryType must name the
    // same kind at every call.
    AutoRefCounted<IPlugin> plugin = getPluginManager()->loadPlugin(path);
    return static_cast<const F*>(plugin->getFactory(factoryType));
}

}  // namespace

// -2 marks the auto-retry value as not yet fetched from the source emulator.
Tolvane::Tolvane() : d_autoRetryTime(-2), d_ready(false) {}

Tolvane::~Tolvane() {}

void Tolvane::initialize(const std::string& filePath, const std::string& pluginDirPath) {
    reset();
    // At least one character must precede the ending: ".bin" is refused and "a.bin" is accepted.
    // The test also keeps size() - 4 from wrapping below zero for shorter names.
    if (filePath.size() <= 4) throw configurationSerializationException;
    std::string ending = filePath.substr(filePath.size() - 4);
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // cast to unsigned char. "SET.BIN" and "set.bin" are treated alike.
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string type;
    if (ending == ".bin") {
        type = "BinaryConfigurationSet";
    } else if (ending == ".xml") {
        type = "XMLConfigurationSet";
    } else {
        throw configurationSerializationException;
    }
    ConfigurationSetPtr systemConfig = sd_configFactory->createConfigurationSet(type);
    try {
        systemConfig->load(filePath);
    } catch (IConfigurationSet::ConfigurationSetException) {
        throw configurationSerializationException;
    }
    initialize(systemConfig, pluginDirPath);
    // Set last, so a throw from any step above leaves the object not ready.
    d_ready = true;
}

void Tolvane::initialize(const std::string& type, const unsigned char* in, size_t inLength,
                         const std::string& pluginDirPath) {
    reset();
    ConfigurationSetPtr systemConfig;
    try {
        // The type name comes from the caller and goes to the factory unchanged, so a refused type
        // is reported in the same way as data that cannot be read.
        systemConfig = sd_configFactory->createConfigurationSet(type);
    } catch (IConfigurationSetFactory::ConfigurationSetFactoryException) {
        throw configurationSerializationException;
    }
    try {
        systemConfig->unserialize(in, inLength);
    } catch (IConfigurationSet::ConfigurationSetException) {
        throw configurationSerializationException;
    }
    initialize(systemConfig, pluginDirPath);
    d_ready = true;
}

void Tolvane::saveConfiguration(const std::string& filePath) {
    checkReady();
    try {
        d_systemConfig->save(filePath);
        // Inside the try as well: a ConfigurationSetException thrown by a plug-in while it takes
        // the sets has the same effect as a failed save. The pipeline is dropped and the caller
        // must initialise again.
        passConfiguration();
    } catch (IConfigurationSet::ConfigurationSetException) {
        reset();
        throw configurationSerializationException;
    }
}

void Tolvane::serializeConfiguration(unsigned char* out, size_t outLength, size_t* reqLength) {
    checkReady();
    try {
        d_systemConfig->serialize(out, outLength, reqLength);
        passConfiguration();
    } catch (IConfigurationSet::ConfigurationSetException) {
        // A failed serialisation costs the whole pipeline, not just this call, because reset
        // releases the sets and every plug-in object.
        reset();
        throw configurationSerializationException;
    }
}

bool Tolvane::checkConfigurationModified() {
    checkReady();
    return d_systemConfig->checkModified();
}

AutoRefCounted<hurvel::IHurvelVector> Tolvane::emulate(const unsigned char* commands,
                                                       uint32_t length) {
    checkReady();
    AutoRefCounted<IBinaryDataBlock> block(new BinaryDataBlock);
    block->addDataCopy(0, commands, length);
    for (const AutoRefCounted<IPreprocessor>& preprocessor : d_preprocessors) {
        block = preprocessor->preprocess(block);
        // A stage that returns null ends the run: the later stages are not called and the caller
        // gets a null handle, not an exception.
        if (!block) return AutoRefCounted<hurvel::IHurvelVector>();
    }
    AutoRefCounted<dravik::IDravikVector> draviks = d_sourceEmulator->produceDraviks(block);
    if (!draviks) return AutoRefCounted<hurvel::IHurvelVector>();
    for (const AutoRefCounted<IDravikFilter>& filter : d_dravikFilters) {
        draviks = filter->filter(draviks);
        if (!draviks) return AutoRefCounted<hurvel::IHurvelVector>();
    }
    return d_targetConverter->produceHurvels(draviks);
}

int Tolvane::getAutoRetrySetting() {
    checkReady();
    // Asked for on the first call and then kept until the next reset. An emulator that itself
    // answers -2 is asked again each time.
    if (d_autoRetryTime == -2) d_autoRetryTime = d_sourceEmulator->getAutoRetrySetting();
    return d_autoRetryTime;
}

// Returns the object to its newly constructed state. It also clears the plug-in lists that a
// failed initialisation may have left partly filled, since the next one appends to them.
void Tolvane::reset() {
    d_ready = false;
    d_autoRetryTime = -2;
    d_systemConfig = ConfigurationSetPtr();
    d_tempConfig = ConfigurationSetPtr();
    d_preprocessors.clear();
    d_sourceEmulator = AutoRefCounted<ISourceEmulator>();
    d_dravikFilters.clear();
    d_targetConverter = AutoRefCounted<ITargetConverter>();
}

void Tolvane::initialize(ConfigurationSetPtr systemConfig, const std::string& pluginDirPath) {
    ConfigurationSetPtr tempConfig = sd_configFactory->createConfigurationSet("ConfigurationSet");
    // All four settings are read before any library is opened, so a missing required path throws
    // without loading a plug-in.
    const std::vector<LockedSettingPtr> preprocessorNames =
        readPluginList(*systemConfig, sd_preprocessorListKey);
    const std::vector<LockedSettingPtr> filterNames =
        readPluginList(*systemConfig, sd_filterListKey);
    const LockedSettingPtr sourceEmulatorName =
        readRequiredPath(*systemConfig, sd_sourceEmulatorKey);
    const LockedSettingPtr targetConverterName =
        readRequiredPath(*systemConfig, sd_targetConverterKey);

    for (const LockedSettingPtr& name : preprocessorNames) {
        try {
            const std::string path = makePluginPath(pluginDirPath, stringValue(name));
            const IPreprocessorFactory* factory =
                loadFactory<IPreprocessorFactory>(path, "PreprocessorFactory");
            AutoRefCounted<IPreprocessor> preprocessor =
                requireCreated(factory->createPreprocessor(systemConfig));
            preprocessor->setConfiguration(systemConfig, tempConfig);
            // Added only after setConfiguration has succeeded, so an object that throws a
            // PluginException there never joins the pipeline. A name listed twice gives two
            // objects from the same cached library.
            d_preprocessors.push_back(preprocessor);
        } catch (IPlugin::PluginException) {
            // An unusable preprocessor is left out of the pipeline.
        }
    }

    for (const LockedSettingPtr& name : filterNames) {
        try {
            const std::string path = makePluginPath(pluginDirPath, stringValue(name));
            const IDravikFilterFactory* factory =
                loadFactory<IDravikFilterFactory>(path, "DravikFilterFactory");
            AutoRefCounted<IDravikFilter> filter =
                requireCreated(factory->createDravikFilter(systemConfig));
            filter->setConfiguration(systemConfig, tempConfig);
            d_dravikFilters.push_back(filter);
        } catch (IPlugin::PluginException) {
            // An unusable filter is left out of the pipeline.
        }
    }

    AutoRefCounted<ISourceEmulator> sourceEmulator;
    try {
        const std::string path = makePluginPath(pluginDirPath, stringValue(sourceEmulatorName));
        const ISourceEmulatorFactory* factory =
            loadFactory<ISourceEmulatorFactory>(path, "SourceEmulatorFactory");
        sourceEmulator = requireCreated(factory->createSourceEmulator(systemConfig));
        sourceEmulator->setConfiguration(systemConfig, tempConfig);
        // The source emulator's factory makes a separate parser for each preprocessor, which is
        // why this wiring waits until the preprocessors exist. Each parser is configured and
        // initialised before it is handed over. A PluginException from a preprocessor here is no
        // longer ignored: it becomes badSourceEmulator.
        for (const AutoRefCounted<IPreprocessor>& preprocessor : d_preprocessors) {
            AutoRefCounted<ICommandParser> parser =
                requireCreated(factory->createCommandParser(systemConfig));
            parser->setConfiguration(systemConfig, tempConfig);
            parser->initialize();
            preprocessor->initialize();
            preprocessor->setCommandParser(parser);
        }
    } catch (IPlugin::PluginException) {
        throw badSourceEmulator;
    }

    AutoRefCounted<ITargetConverter> targetConverter;
    try {
        const std::string path = makePluginPath(pluginDirPath, stringValue(targetConverterName));
        const ITargetConverterFactory* factory =
            loadFactory<ITargetConverterFactory>(path, "TargetConverterFactory");
        targetConverter = requireCreated(factory->createTargetConverter(systemConfig));
        targetConverter->setConfiguration(systemConfig, tempConfig);
    } catch (IPlugin::PluginException) {
        throw badTargetConverter;
    }

    // The members are filled only when both required plug-ins exist. The initialize calls below
    // use them and stand outside the try blocks, so their exceptions reach the caller unchanged.
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
    d_sourceEmulator = sourceEmulator;
    d_targetConverter = targetConverter;

    d_sourceEmulator->initialize();
    for (const AutoRefCounted<IDravikFilter>& filter : d_dravikFilters) filter->initialize();
    d_targetConverter->initialize();
}

void Tolvane::passConfiguration() {
    for (const AutoRefCounted<IPreprocessor>& preprocessor : d_preprocessors) {
        preprocessor->setConfiguration(d_systemConfig, d_tempConfig);
    }
    for (const AutoRefCounted<IDravikFilter>& filter : d_dravikFilters) {
        filter->setConfiguration(d_systemConfig, d_tempConfig);
    }
    d_sourceEmulator->setConfiguration(d_systemConfig, d_tempConfig);
    d_targetConverter->setConfiguration(d_systemConfig, d_tempConfig);
}

void Tolvane::checkReady() const {
    if (!d_ready) throw notReadyException;
}

std::vector<Tolvane::LockedSettingPtr> Tolvane::readPluginList(
    const IConfigurationSet& systemConfig, const std::string& prefix) {
    std::vector<LockedSettingPtr> entries;
    // The index is a single character, '0' + i: 1 to 9 give the digits, 10 gives ':' and 20 gives
    // 'D' (48 + 20 = 68). The first missing entry ends the list, so with "#1", "#2" and "#4"
    // present only two are read.
    for (int i = 1; i <= sd_maxListEntries; ++i) {
        LockedSettingPtr entry;
        try {
            entry = systemConfig.retrieveLockedSetting(prefix + static_cast<char>('0' + i));
        } catch (IConfigurationSet::ConfigurationSetException) {
            break;
        }
        if (!entry) break;
        entries.push_back(entry);
    }
    return entries;
}

Tolvane::LockedSettingPtr Tolvane::readRequiredPath(const IConfigurationSet& systemConfig,
                                                    const std::string& key) {
    LockedSettingPtr setting;
    try {
        setting = systemConfig.retrieveLockedSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        throw requiredSettingMissingException;
    }
    // The type is checked here because stringValue later reads the setting as a string without a
    // check of its own.
    if (!setting || setting->getType() != ISetting::stringType) {
        throw requiredSettingMissingException;
    }
    return setting;
}

// Returns the string that getValue points to, without a copy; callers keep their handle on the
// setting while they use it.
const std::string& Tolvane::stringValue(const LockedSettingPtr& setting) {
    const std::string* value = nullptr;
    setting->getValue(&value);
    return *value;
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com
