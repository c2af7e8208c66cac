// A target converter for the Java binding's tests that makes its output from
// the text of "PontraTest/Blocks" in the system set, whatever the actions:
// one output block for each part between ";", one segment for each piece
// between "," (an empty piece is a zero-length segment). The text "throw"
// makes every call throw; a missing key gives no result.
#include <veskora/CountedObject.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/SettingReader.h>
#include <veskora/hurvel/IHurvelFactory.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/ITargetConverterFactory.h>

#include <string>
#include <vector>

#include "TestPluginFactory.h"

using namespace com::veskora;
using configuration::IConfigurationSet;
using configuration::SettingReader;
using dravik::IDravikVector;
using hurvel::IHurvel;
using hurvel::IHurvelVector;
using hurvel::ITargetOutputData;

namespace {

// The pieces of text between separator, empty ones included.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

class PontraTestConverter : public CountedObject<tolvane::ITargetConverter> {
public:
    void setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                          AutoRefCounted<IConfigurationSet>) override {
        d_config = systemConfig;
    }
    void initialize() override {}
    AutoRefCounted<IHurvelVector> produceHurvels(AutoRefCounted<IDravikVector>) override {
        std::string blocks;
        if (!SettingReader::readText(d_config, "PontraTest/Blocks", &blocks)) {
            return AutoRefCounted<IHurvelVector>();
        }
        if (blocks == "throw") throw 1;
        AutoRefCounted<IHurvelVector> hurvels = getHurvelFactory()->createHurvelVector();
        for (const std::string& block : split(blocks, ';')) {
            AutoRefCounted<ITargetOutputData> output = getHurvelFactory()->createTargetOutputData();
            AutoRefCounted<tolvane::IBinaryDataBlock> bytes = output->getBuffer();
            for (const std::string& segment : split(block, ',')) {
                bytes->addDataCopy(reinterpret_cast<const unsigned char*>(segment.data()),
                                   static_cast<uint32_t>(segment.size()));
            }
            hurvels->putLast(static_pointer_cast<IHurvel>(output));
        }
        return hurvels;
    }

protected:
    virtual ~PontraTestConverter() {}

private:
    AutoRefCounted<IConfigurationSet> d_config;
};

class PontraTestConverterFactory
    : public tolvane::test::TestPluginFactory<tolvane::ITargetConverterFactory> {
public:
    PontraTestConverterFactory() : TestPluginFactory("TargetConverterFactory") {}
    AutoRefCounted<tolvane::ITargetConverter> createTargetConverter(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<tolvane::ITargetConverter>(new PontraTestConverter);
    }
};

}  // namespace

VESKORA_TEST_PLUGIN_FACTORY(PontraTestConverterFactory)
