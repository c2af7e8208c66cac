// The plug-in as the core sees it: opened by path, its exported factory, and
// substitution in a pipeline run from line-mode bytes through the real
// source emulator and converter to the printed pages of the preview.
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/hurvel/IHurvel.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/IPreprocessorFactory.h>
#include <veskora/tolvane/ITolvane.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include "PageRenderer.h"
#include "RasterStreamReader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace com::veskora;
using configuration::IConfigurationSet;
using configuration::ISetting;
using hurvel::IHurvel;
using hurvel::IHurvelVector;
using hurvel::ITargetOutputData;
using preview::Page;
using tolvane::ITolvane;

namespace {

// Pairs of setting path and value. pipeline stores each value as a text setting, so a bool or
// number cannot be given this way.
typedef std::vector<std::pair<std::string, std::string>> Settings;

TEST(WendrixPipelineTest, ExportedFactoriesAreOneObject) {
    void* handle = dlopen(VESKORA_PLUGIN_DIR "/libWendrix.so", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_TRUE(handle != nullptr) << dlerror();
    typedef const IFactory* (*GetFactory)();
    typedef const tolvane::IPreprocessorFactory* (*GetTyped)();
    // dlsym answers an untyped pointer, so the signature must agree with the export by hand; the
    // linker does not check it.
    GetFactory factory = reinterpret_cast<GetFactory>(dlsym(handle, "getFactory"));
    GetTyped typed = reinterpret_cast<GetTyped>(dlsym(handle, "getPreprocessorFactory"));
    ASSERT_TRUE(factory && typed);
    EXPECT_EQ("PreprocessorFactory", factory()->getFactoryType());
    // Compared as IFactory pointers, because the two exports answer different static types and a
    // base conversion may shift the address.
    EXPECT_EQ(static_cast<const IFactory*>(typed()), factory());
    // An empty configuration handle will do, as the factory does not use it.
    AutoRefCounted<tolvane::IPreprocessor> made =
        typed()->createPreprocessor(AutoRefCounted<IConfigurationSet>());
    EXPECT_TRUE(!!made);
}

// An emulator over the default configuration with the preprocessor first in
// the list when keys are given, and the extra text settings.
AutoRefCounted<ITolvane> pipeline(const Settings& keys) {
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    set->load(VESKORA_DEFAULT_CONFIG);
    Settings settings = keys;
    // With no keys this adds no preprocessor, so pipeline({}) serves as the reference that the
    // substituting runs are compared with.
    if (!keys.empty()) settings.push_back({"Tolvane/PreprocessorPluginPaths/#1", "Wendrix"});
    for (const auto& s : settings) {
        AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
        setting->initialize(ISetting::stringType);
        setting->setValue(s.second);
        set->insertSetting(s.first, setting);
    }
    size_t length = 0;
    // The first call has no buffer and only asks for the length; the exception raised for the
    // missing room is expected. The second call fills a buffer of exactly that size.
    try {
        set->serialize(0, 0, &length);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    std::vector<unsigned char> bytes(length);
    set->serialize(bytes.data(), bytes.size(), &length);
    AutoRefCounted<ITolvane> emulator = getTolvaneFactory()->createTolvane();
    // The type name must be that of the set serialized above, since the emulator rebuilds its
    // configuration from these bytes.
    emulator->initialize("XMLConfigurationSet", bytes.data(), length, VESKORA_PLUGIN_DIR);
    return emulator;
}

// The printer stream of one emulate call per piece.
std::string stream(const AutoRefCounted<ITolvane>& emulator,
                   const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& piece : pieces) {
        AutoRefCounted<IHurvelVector> result = emulator->emulate(
            reinterpret_cast<const unsigned char*>(piece.data()), uint32_t(piece.size()));
        for (uint32_t i = 0; !!result && i < result->getSize(); ++i) {
            AutoRefCounted<IHurvel> action = result->getAt(i);
            // Only output actions carry printer bytes; an empty result or an action of another
            // type adds nothing to the stream.
            if (!action || action->getType() != IHurvel::outputDataActionType) continue;
            AutoRefCounted<const tolvane::IBinaryDataBlock> data =
                static_pointer_cast<ITargetOutputData>(action)->getLockedBuffer();
            // A block may consist of several segments, which make up the stream only when joined
            // in order.
            for (uint32_t s = 0; s < data->getNumDataBuffers(); ++s) {
                uint32_t length = 0;
                const unsigned char* segment = data->getDataBuffer(s, &length);
                out.append(reinterpret_cast<const char*>(segment), length);
            }
        }
    }
    return out;
}

std::vector<Page> pages(const std::string& bytes) {
    std::vector<preview::RasterCommand> commands;
    preview::StreamError error = {0, 0, 0};
    if (!preview::RasterStreamReader::read(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           bytes.size(), commands, error)) {
        // A non-fatal failure, since the fatal assertions of gtest need a function that returns
        // void. Rendering goes on with the commands at hand.
        ADD_FAILURE() << error.describe();
    }
    return preview::PageRenderer::render(commands);
}

// Compares the picture and not the stream, so a different division of the output over emulate
// calls does not count as a difference.
bool samePages(const std::vector<Page>& a, const std::vector<Page>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].dots != b[i].dots) {
            return false;
        }
    }
    return true;
}

// Guards the comparisons: two blank results would be equal and prove nothing.
bool inked(const std::vector<Page>& p) {
    for (const Page& page : p) {
        for (uint8_t dot : page.dots) {
            if (dot != Page::whiteDot) return true;
        }
    }
    return false;
}

// The bytes of a literal, NULs included.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
    // N counts the literal's closing NUL, which is dropped. For the literal E, 00, newline, N is 4
    // and three bytes remain, where the plain string constructor would stop after the E.
    return std::string(literal, N - 1);
}

std::vector<std::string> oneByteCalls(const std::string& bytes) {
    std::vector<std::string> calls;
    for (char c : bytes) calls.push_back(std::string(1, c));
    return calls;
}

TEST(WendrixPipelineTest, SubstitutedWordPrintsAsTheNewWord) {
    // The literals are split after \x1b because E and d are hexadecimal digits and would otherwise
    // be read as part of the escape.
    const std::string input =
        bytes("\x1b@Total \x1b" "E\x01OLD\x1b" "E\x00 due\n\n\x1b" "d\x01");
    const std::string printed =
        bytes("\x1b@Total \x1b" "E\x01NEW\x1b" "E\x00 due\n\n\x1b" "d\x01");
    const Settings keys = {{"Wendrix/Key0/Key Type", "Text"},
                           {"Wendrix/Key0/Search", "OLD"},
                           {"Wendrix/Key0/Substitute", "NEW"}};
    const std::vector<Page> expected = pages(stream(pipeline({}), {printed}));
    ASSERT_TRUE(inked(expected));
    // The old word must print differently from the new one, or the checks below would also pass
    // with no substitution at all.
    const std::vector<Page> unchanged = pages(stream(pipeline({}), {input}));
    ASSERT_FALSE(samePages(expected, unchanged));

    EXPECT_TRUE(samePages(expected, pages(stream(pipeline(keys), {input}))));
    // With one byte per call the O and then the L are held back as a partial match, until the D
    // completes the key and NEW goes out.
    EXPECT_TRUE(samePages(expected, pages(stream(pipeline(keys), oneByteCalls(input)))));
}

TEST(WendrixPipelineTest, CommandKeyThroughTheCore) {
    // Emphasis on is turned into underline on; the parameter byte stays.
    const std::string input = bytes("A\x1b" "E\x01" "BC\x1b" "E\x00\n");
    const std::string printed = bytes("A\x1b-\x01" "BC\x1b" "E\x00\n");
    // The text value x counts as false, so key 0 must match a whole command and its two bytes 1B
    // 45 do not fit the three of 1B 45 01. Key 1 does fit and gives 1B 2D 01. The closing 1B 45 00
    // matches neither key and stays.
    const Settings keys = {{"Wendrix/Key0/Key Type", "Text"},
                           {"Wendrix/Key0/Search", "\\1BE"},
                           {"Wendrix/Key0/Substitute", "\\1B-"},
                           {"Wendrix/Key0/Match Header Only", "x"},  // a text: no bool
                           {"Wendrix/Key1/Key Type", "Text"},
                           {"Wendrix/Key1/Search", "\\1BE\\01"},
                           {"Wendrix/Key1/Substitute", "\\1B-\\01"}};
    const std::vector<Page> expected = pages(stream(pipeline({}), {printed}));
    ASSERT_TRUE(inked(expected));
    EXPECT_TRUE(samePages(expected, pages(stream(pipeline(keys), {input}))));
    // Here a call may end inside a command, whose bytes must wait until the parser sees it
    // complete.
    EXPECT_TRUE(samePages(expected, pages(stream(pipeline(keys), oneByteCalls(input)))));
}

}  // namespace
