// The substitution preprocessor in the whole pipeline: loaded by the core
// ahead of the line-mode source emulator and the converter, a substituted
// word prints as the new word, whether the input comes in one call or one
// byte per call.
#include "e2e_support.h"

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/tolvane/IPreprocessorFactory.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <utility>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::IFactory;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::preview::Page;
using com::veskora::tolvane::IPreprocessorFactory;

typedef std::vector<std::pair<std::string, std::string>> Settings;

TEST(SubstitutionPipelineTest, ExportedFactoriesAreOneObject) {
    void* handle = dlopen(VESKORA_PLUGIN_DIR "/libWendrix.so", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_TRUE(handle != nullptr) << dlerror();
    typedef const IFactory* (*GetFactory)();
    typedef const IPreprocessorFactory* (*GetTyped)();
    GetFactory factory = reinterpret_cast<GetFactory>(dlsym(handle, "getFactory"));
    GetTyped typed = reinterpret_cast<GetTyped>(dlsym(handle, "getPreprocessorFactory"));
    ASSERT_TRUE(factory && typed);
    EXPECT_EQ("PreprocessorFactory", factory()->getFactoryType());
    EXPECT_EQ(static_cast<const IFactory*>(typed()), factory());
    EXPECT_TRUE(!!typed()->createPreprocessor(AutoRefCounted<IConfigurationSet>()));
}

// The default configuration with the preprocessor and the key settings
// (texts), or the default configuration itself without keys.
std::string configuration(const std::string& name, const Settings& keys) {
    if (keys.empty()) return VESKORA_DEFAULT_CONFIG;
    return e2e::configurationWith(name, [&keys](const AutoRefCounted<IConfigurationSet>& set) {
        Settings settings = keys;
        settings.push_back({"Tolvane/PreprocessorPluginPaths/#1", "Wendrix"});
        for (const auto& s : settings) {
            AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
            setting->initialize(ISetting::stringType);
            setting->setValue(s.second);
            set->insertSetting(s.first, setting);
        }
    });
}

bool samePages(const std::vector<Page>& a, const std::vector<Page>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].dots != b[i].dots) {
            return false;
        }
    }
    return true;
}

bool anyInk(const std::vector<Page>& pages) {
    for (const Page& page : pages) {
        for (uint8_t dot : page.dots) {
            if (dot != Page::whiteDot) return true;
        }
    }
    return false;
}

// The bytes of a literal, NULs included.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

std::vector<std::string> oneByteCalls(const std::string& input) {
    std::vector<std::string> calls;
    for (char c : input) calls.push_back(std::string(1, c));
    return calls;
}

// input through the keys prints what printed prints without them, and
// differs from input printed without them.
void expectPrintedAs(const std::string& input, const std::string& printed, const Settings& keys) {
    const std::vector<Page> expected = e2e::pages(e2e::emulatePieces({printed}));
    ASSERT_TRUE(anyInk(expected));
    ASSERT_FALSE(samePages(expected, e2e::pages(e2e::emulatePieces({input}))));
    const std::string config = configuration("keys", keys);
    EXPECT_TRUE(samePages(expected, e2e::pages(e2e::emulatePieces({input}, config))));
    EXPECT_TRUE(samePages(expected, e2e::pages(e2e::emulatePieces(oneByteCalls(input), config))));
}

TEST(SubstitutionPipelineTest, SubstitutedWordPrintsAsTheNewWord) {
    expectPrintedAs(bytes("\x1b@Total \x1b" "E\x01OLD\x1b" "E\x00 due\n\n\x1b" "d\x01"),
                    bytes("\x1b@Total \x1b" "E\x01NEW\x1b" "E\x00 due\n\n\x1b" "d\x01"),
                    {{"Wendrix/Key0/Key Type", "Text"},
                     {"Wendrix/Key0/Search", "OLD"},
                     {"Wendrix/Key0/Substitute", "NEW"}});
}

TEST(SubstitutionPipelineTest, CommandKeyPrintsAsItsSubstitute) {
    // Emphasis on becomes underline on.
    expectPrintedAs(bytes("A\x1b" "E\x01" "BC\x1b" "E\x00\n"),
                    bytes("A\x1b-\x01" "BC\x1b" "E\x00\n"),
                    {{"Wendrix/Key0/Key Type", "Text"},
                     {"Wendrix/Key0/Search", "\\1BE\\01"},
                     {"Wendrix/Key0/Substitute", "\\1B-\\01"}});
}

}  // namespace
