// The default configuration: it loads as an XML set, names the plug-ins and
// settings the demo relies on with their exact texts, spells out printer
// defaults that change nothing, and initialises the pipeline with the real
// plug-ins.
#include "e2e_support.h"

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <gtest/gtest.h>

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;

namespace {

TEST(DefaultConfigurationTest, HoldsTheDemoSettingsAsTexts) {
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    ASSERT_NO_THROW(set->load(VESKORA_DEFAULT_CONFIG));
    const struct {
        const char* key;
        const char* text;
    } settings[] = {
        {"Tolvane/Source Emulator Plugin Path", "Ambrel"},
        {"Tolvane/Target Converter Plugin Path", "Pravon"},
        {"Pravon/Emulation", "modifiedVeskRasterMode"},
        {"Ambrel/Defaults/Printable Width", "72mm"},
        {"Ambrel/Defaults/Max Printable Width", "72mm"},
    };
    for (const auto& expected : settings) {
        SCOPED_TRACE(expected.key);
        AutoRefCounted<const ISetting> setting;
        ASSERT_NO_THROW(setting = set->retrieveLockedSetting(expected.key));
        ASSERT_EQ(ISetting::stringType, setting->getType());
        const std::string* text = 0;
        setting->getValue(&text);
        EXPECT_EQ(expected.text, *text);
    }
    // Every printer default is a text.
    const std::string* path = 0;
    uint32_t i = 0;
    for (;; ++i) {
        AutoRefCounted<const ISetting> setting;
        try {
            setting = set->retrieveLockedSettingByIndex("Ambrel/Defaults/", i, &path);
        } catch (IConfigurationSet::ConfigurationSetException) {
            break;
        }
        EXPECT_EQ(ISetting::stringType, setting->getType()) << *path;
    }
    EXPECT_GE(i, 19u);
}

TEST(DefaultConfigurationTest, SpelledOutDefaultsArePowerOnValues) {
    // The same receipt with only the settings that differ from the printer's
    // own defaults prints the same stream.
    const std::string minimal = e2e::scratchPath("minimal.xml");
    e2e::writeFile(minimal,
                   "<configuration><Tolvane>"
                   "<setting name=\"Source Emulator Plugin Path\" type=\"string\">Ambrel</setting>"
                   "<setting name=\"Target Converter Plugin Path\" type=\"string\">Pravon</setting>"
                   "</Tolvane><Pravon>"
                   "<setting name=\"Emulation\" type=\"string\">modifiedVeskRasterMode</setting>"
                   "</Pravon></configuration>");
    const std::string withDefaults = e2e::scratchPath("defaults.prn");
    const std::string withMinimal = e2e::scratchPath("minimal.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, withDefaults));
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, withMinimal, false, minimal));
    const std::string expected = e2e::readFile(withMinimal);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(expected == e2e::readFile(withDefaults));
}

// A printer default that the configuration does not name is its power-on
// value at every printer initialise: what a job chose before ESC @ does not
// print after it.
TEST(DefaultConfigurationTest, AbsentDefaultsArePowerOnValuesAtInitialise) {
    const std::string plugins =
        "<Tolvane>"
        "<setting name=\"Source Emulator Plugin Path\" type=\"string\">Ambrel</setting>"
        "<setting name=\"Target Converter Plugin Path\" type=\"string\">Pravon</setting>"
        "</Tolvane>";
    const std::string doubleByte =
        "<Ambrel><Defaults>"
        "<setting name=\"Character Set Encoding\" type=\"string\">double byte</setting>"
        "</Defaults></Ambrel>";
    const struct {
        const char* name;
        std::string settings;
        std::string before;  // the job's own choice, then ESC @
        std::string probe;
    } cases[] = {
        {"international set", "", "\x1b" "R\x03", "#\n"},
        {"slashed zero", "", "\x1b/\x01", "0\n"},
        {"double-byte set", doubleByte, "\x1b\x1f" "f\x01", "\xb0\xa1\n"},
        {"JIS mode", doubleByte, "\x1b\x1f" "f\x01\x1bp", "\x1b\x1f" "f\x01\x30\x21\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string config = e2e::scratchPath("absent.xml");
        e2e::writeFile(config, "<configuration>" + plugins + c.settings + "</configuration>");
        const std::string afterChoice = e2e::scratchPath("after-choice.bin");
        const std::string fresh = e2e::scratchPath("fresh.bin");
        e2e::writeFile(afterChoice, c.before + "\x1b@" + c.probe);
        e2e::writeFile(fresh, "\x1b@" + c.probe);
        const std::string afterChoiceOut = e2e::scratchPath("after-choice.prn");
        const std::string freshOut = e2e::scratchPath("fresh.prn");
        ASSERT_EQ(0, e2e::emulate({afterChoice}, afterChoiceOut, false, config));
        ASSERT_EQ(0, e2e::emulate({fresh}, freshOut, false, config));
        const std::string expected = e2e::withoutPreambles(e2e::readFile(freshOut));
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(expected == e2e::withoutPreambles(e2e::readFile(afterChoiceOut)));
    }
}

TEST(DefaultConfigurationTest, InitialisesThePipeline) {
    void* emulator = Tolvane_create();
    ASSERT_TRUE(emulator != 0);
    EXPECT_EQ(1u, Tolvane_initializeFromFile(emulator, VESKORA_DEFAULT_CONFIG, VESKORA_PLUGIN_DIR));
    // Without the plug-ins the same file fails to initialise.
    EXPECT_EQ(0u, Tolvane_initializeFromFile(emulator, VESKORA_DEFAULT_CONFIG, "/nonexistent"));
    Tolvane_release(emulator);
}

}  // namespace
