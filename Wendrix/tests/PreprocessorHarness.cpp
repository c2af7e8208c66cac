/*
 * Runs a preprocessor without the core, on a system set filled by the test and a temporary set
 * that the preprocessor writes to. The setters and key fill the system set; start then builds the
 * preprocessor and gives it the line-mode plug-in's parser, so it has to come before feed and
 * reconfigure. Keys changed after start count only from the next reconfigure. feed answers the
 * rewritten bytes, and the temp getters read the settings left for the filters.
 */
#include "PreprocessorHarness.h"

#include <veskora/CountedObject.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/configuration/SettingReader.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/tolvane/ISourceEmulatorFactory.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

using com::veskora::AutoRefCounted;
using com::veskora::IFactory;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::configuration::SettingReader;
using com::veskora::tolvane::IBinaryDataBlock;
using com::veskora::tolvane::ICommandParser;
using com::veskora::tolvane::ISourceEmulatorFactory;
using com::veskora::wendrix::CmdSubPreprocessor;

namespace wendrix_test {

namespace {

// The line-mode plug-in's factory; the library stays open for the process.
const ISourceEmulatorFactory* lineModeFactory() {
    static const ISourceEmulatorFactory* factory = 0;
    if (!factory) {
        void* handle = dlopen(VESKORA_PLUGIN_DIR "/libAmbrel.so", RTLD_NOW | RTLD_GLOBAL);
        typedef const IFactory* (*GetFactory)();
        GetFactory get =
            handle ? reinterpret_cast<GetFactory>(dlsym(handle, "getFactory")) : nullptr;
        if (!get) {
            std::fprintf(stderr, "cannot open the line-mode plug-in: %s\n", dlerror());
            // No test can run without the parser, so the whole process ends here and not just one
            // test.
            std::abort();
        }
        // The export answers the base type. The cast down is unchecked and relies on this
        // library's factory being a source emulator factory.
        factory = static_cast<const ISourceEmulatorFactory*>(get());
    }
    return factory;
}

template <class T>
void put(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
         ISetting::Type type, const T& value) {
    // Removing first lets a test set the same key twice, as one does before reconfigure. The
    // exception for a key that is not there yet is the normal case and is ignored.
    try {
        set->removeSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    setting->setValue(value);
    set->insertSetting(key, setting);
}

// Each call makes a new block, because preprocess rewrites the one it is given in place.
AutoRefCounted<IBinaryDataBlock> blockOf(const std::string& bytes) {
    AutoRefCounted<IBinaryDataBlock> block = getTolvaneFactory()->createBinaryDataBlock();
    block->addDataCopy(0, reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<uint32_t>(bytes.size()));
    return block;
}

// The parser handed over, without its runs of characters: parse alone
// finds every command, one call each.
class CommandByCommand : public com::veskora::CountedObject<ICommandParser> {
public:
    explicit CommandByCommand(const AutoRefCounted<ICommandParser>& parser) : d_parser(parser) {}
    void setConfiguration(AutoRefCounted<IConfigurationSet> system,
                          AutoRefCounted<IConfigurationSet> temp) override {
        d_parser->setConfiguration(system, temp);
    }
    void initialize() override { d_parser->initialize(); }
    bool parse(AutoRefCounted<IBinaryDataBlock> data, uint32_t dataIdx,
               uint32_t* consumed) override {
        return d_parser->parse(data, dataIdx, consumed);
    }

private:
    // The counted handle keeps the wrapped parser alive as long as the wrapper.
    AutoRefCounted<ICommandParser> d_parser;
};

}  // namespace

// Both sets live as long as the harness, so a second start would still find the temporary settings
// written after the first.
PreprocessorHarness::PreprocessorHarness()
    : d_system(getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet")),
      d_temp(getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet")) {}

void PreprocessorHarness::text(const std::string& key, const std::string& value) {
    put(d_system, key, ISetting::stringType, value);
}

void PreprocessorHarness::flag(const std::string& key, bool value) {
    put(d_system, key, ISetting::boolType, value);
}

void PreprocessorHarness::number(const std::string& key, uint32_t value) {
    put(d_system, key, ISetting::uint32Type, value);
}

void PreprocessorHarness::key(uint32_t i, const std::string& search,
                              const std::string& substitute, const std::string& type) {
    // For i = 1 the settings are Wendrix/Key1/Key Type, Wendrix/Key1/Search and so on. Numbers
    // must run from 0 without a gap, as the key list ends at the first missing one.
    const std::string prefix = "Wendrix/Key" + std::to_string(i) + "/";
    text(prefix + "Key Type", type);
    text(prefix + "Search", search);
    // An empty substitute leaves the setting out, and the preprocessor then falls back to the
    // search.
    if (!substitute.empty()) text(prefix + "Substitute", substitute);
}

void PreprocessorHarness::start(bool withSourceEmulator, bool characterRuns) {
    d_preprocessor = AutoRefCounted<CmdSubPreprocessor>(new CmdSubPreprocessor);
    d_preprocessor->setConfiguration(d_system, d_temp);
    if (withSourceEmulator) {
        // Emulator, parser and preprocessor share the same two sets, so what one writes to the
        // temporary set the others can read.
        d_source = lineModeFactory()->createSourceEmulator(d_system);
        d_source->setConfiguration(d_system, d_temp);
    }
    AutoRefCounted<ICommandParser> parser = lineModeFactory()->createCommandParser(d_system);
    parser->setConfiguration(d_system, d_temp);
    parser->initialize();
    d_preprocessor->initialize();
    // Without character runs the parser is wrapped, so a test can feed the same input both ways
    // and compare the results.
    d_preprocessor->setCommandParser(
        characterRuns ? parser : AutoRefCounted<ICommandParser>(new CommandByCommand(parser)));
    if (withSourceEmulator) d_source->initialize();
}

void PreprocessorHarness::reconfigure() { d_preprocessor->setConfiguration(d_system, d_temp); }

// Bytes held back are missing from the answer: with the key AB, feeding xA gives x, and the A
// takes part in the next feed.
std::string PreprocessorHarness::feed(const std::string& bytes) {
    AutoRefCounted<IBinaryDataBlock> out = d_preprocessor->preprocess(blockOf(bytes));
    std::string result;
    for (uint32_t s = 0; !!out && s < out->getNumDataBuffers(); ++s) {
        uint32_t length = 0;
        const unsigned char* segment = out->getDataBuffer(s, &length);
        result.append(reinterpret_cast<const char*>(segment), length);
    }
    return result;
}

void PreprocessorHarness::emulate(const std::string& bytes) {
    // Does nothing unless start was asked for a source emulator. The result is dropped, so only
    // the emulator's side effects count.
    if (!!d_source) d_source->produceDraviks(blockOf(bytes));
}

std::string PreprocessorHarness::tempText(const std::string& key, const std::string& def) const {
    // The default survives when no value is read, so a test that picks a value which cannot occur
    // can tell an absent setting from a stored one.
    std::string value = def;
    SettingReader::readText(d_temp, key, &value);
    return value;
}

bool PreprocessorHarness::tempFlag(const std::string& key, bool def) const {
    bool value = def;
    SettingReader::readBool(d_temp, key, &value);
    return value;
}

uint32_t PreprocessorHarness::tempNumber(const std::string& key, uint32_t def) const {
    uint32_t value = def;
    SettingReader::readUInt32(d_temp, key, &value);
    return value;
}

bool PreprocessorHarness::tempHas(const std::string& key) const {
    // Asks for the setting whatever its type, unlike the typed getters above; the exception for a
    // missing one becomes false.
    try {
        return !!d_temp->retrieveLockedSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    }
}

}  // namespace wendrix_test
