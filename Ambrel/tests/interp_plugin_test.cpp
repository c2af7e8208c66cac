// The plug-in as the core sees it: opened by path from the plug-in
// directory, its exported factory, and a pipeline run from line-mode bytes to
// converted printer output through the core with the raster converter.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <veskora/hurvel/IHurvel.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/ISourceEmulatorFactory.h>
#include <veskora/tolvane/ITolvane.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include "interp_support.h"

using namespace com::veskora;
using configuration::IConfigurationSet;
using configuration::ISetting;
using hurvel::IHurvel;
using hurvel::IHurvelVector;
using hurvel::ITargetOutputData;
using tolvane::ISourceEmulatorFactory;
using tolvane::ITolvane;

namespace {

typedef const IFactory* (*GetFactory)();

TEST(InterpPluginTest, ExportedFactoriesAreOneObject) {
    void* handle =
        dlopen(VESKORA_PLUGIN_DIR "/libAmbrel.so", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_TRUE(handle != nullptr) << dlerror();
    GetFactory factory = reinterpret_cast<GetFactory>(dlsym(handle, "getFactory"));
    void* typed = dlsym(handle, "getSourceEmulatorFactory");
    void* own = dlsym(handle, "getVeskLineModeFactory");
    ASSERT_TRUE(factory && typed && own);
    const IFactory* base = factory();
    ASSERT_TRUE(base != nullptr);
    EXPECT_EQ("SourceEmulatorFactory", base->getFactoryType());
    const ISourceEmulatorFactory* kind =
        reinterpret_cast<const ISourceEmulatorFactory* (*)()>(typed)();
    EXPECT_EQ(static_cast<const IFactory*>(kind), base);
    EXPECT_EQ(reinterpret_cast<const void*>(kind),
              reinterpret_cast<const void*>(reinterpret_cast<const void* (*)()>(own)()));
}

// A core emulator initialised from a binary set naming this plug-in and the
// raster converter, with extra text settings.
AutoRefCounted<ITolvane> pipeline(const interp::Settings& extra) {
    interp::Settings settings = extra;
    settings.push_back(std::make_pair("Tolvane/Source Emulator Plugin Path", "Ambrel"));
    settings.push_back(std::make_pair("Tolvane/Target Converter Plugin Path", "Pravon"));
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("BinaryConfigurationSet");
    for (size_t i = 0; i < settings.size(); ++i) {
        AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
        setting->initialize(ISetting::stringType);
        setting->setValue(settings[i].second);
        set->insertSetting(settings[i].first, setting);
    }
    size_t length = 0;
    try {
        set->serialize(0, 0, &length);  // measures; too small a buffer throws
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    std::vector<unsigned char> bytes(length);
    set->serialize(bytes.data(), bytes.size(), &length);
    AutoRefCounted<ITolvane> emulator = getTolvaneFactory()->createTolvane();
    emulator->initialize("BinaryConfigurationSet", bytes.data(), bytes.size(), VESKORA_PLUGIN_DIR);
    return emulator;
}

// The output bytes of every target action, one string each.
std::vector<std::string> output(const AutoRefCounted<IHurvelVector>& vector) {
    std::vector<std::string> blocks;
    if (!vector) return blocks;
    for (uint32_t i = 0; i < vector->getSize(); ++i) {
        AutoRefCounted<IHurvel> action = vector->getAt(i);
        if (!action || action->getType() != IHurvel::outputDataActionType) continue;
        AutoRefCounted<const tolvane::IBinaryDataBlock> data =
            static_pointer_cast<ITargetOutputData>(action)->getLockedBuffer();
        std::string bytes;
        for (uint32_t s = 0; s < data->getNumDataBuffers(); ++s) {
            uint32_t segmentLength = 0;
            const unsigned char* segment = data->getDataBuffer(s, &segmentLength);
            bytes.append(reinterpret_cast<const char*>(segment), segmentLength);
        }
        blocks.push_back(bytes);
    }
    return blocks;
}

AutoRefCounted<IHurvelVector> emulate(const AutoRefCounted<ITolvane>& emulator,
                                      const std::string& bytes) {
    return emulator->emulate(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
}

TEST(InterpPluginTest, TextRunsThroughTheCoreIntoPrinterOutput) {
    AutoRefCounted<ITolvane> emulator = pipeline(interp::Settings());
    // The first call after the initialise also carries the print engine's
    // preparatory actions; a NUL alone takes them.
    output(emulate(emulator, std::string(1, '\0')));
    const std::vector<std::string> text = output(emulate(emulator, "AB\x1B" "E\x1B-1CD\n"));
    // The converter's preamble, then the line's raster and its feed.
    ASSERT_GE(text.size(), 6u);
    size_t total = 0;
    for (size_t i = 0; i < text.size(); ++i) total += text[i].size();
    EXPECT_GT(total, 24u * (576 / 8));

    // The page state lasts between calls: a line begun in one call ends in the next.
    AutoRefCounted<ITolvane> split = pipeline(interp::Settings());
    output(emulate(split, "AB\x1B" "E\x1B"));
    const std::vector<std::string> rest = output(emulate(split, "-1CD\n"));
    EXPECT_EQ(text, rest);
}

TEST(InterpPluginTest, AutoRetrySettingThroughTheCore) {
    EXPECT_EQ(-1, pipeline(interp::Settings())->getAutoRetrySetting());
    EXPECT_EQ(5, pipeline(interp::Settings{{"Ambrel/Defaults/ETBSetting", "AutoRetry"}})
                     ->getAutoRetrySetting());
}

}  // namespace
