/*
 * Builds a binary configuration set in memory, serialises it and feeds the bytes to an emulator,
 * and cuts from the test log what a step wrote. SetUp must run first: it creates the set the other
 * methods use and clears the log. A test may call it again to start afresh with just the two
 * required plug-in paths.
 */
#include "PipelineFixture.h"

#include "veskora/configuration/ISetting.h"

namespace com {
namespace veskora {
namespace tolvane {
namespace test {

using configuration::IConfigurationSet;
using configuration::ISetting;

const std::string PipelineFixture::sd_pluginDir(VESKORA_PLUGIN_DIR);

void PipelineFixture::SetUp() {
    TestLog::clear();
    d_config = getConfigurationSetFactory()->createConfigurationSet("BinaryConfigurationSet");
    setString("Tolvane/Source Emulator Plugin Path", "TolvaneTestSource");
    setString("Tolvane/Target Converter Plugin Path", "libTolvaneTestConverter.so");
}

void PipelineFixture::setString(const std::string& key, const std::string& value) {
    // Removing first lets a test replace a value that SetUp put in.
    remove(key);
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(ISetting::stringType);
    setting->setValue(value);
    d_config->insertSetting(key, setting);
}

void PipelineFixture::setNumber(const std::string& key, uint32_t value) {
    remove(key);
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(ISetting::uint32Type);
    setting->setValue(value);
    d_config->insertSetting(key, setting);
}

void PipelineFixture::remove(const std::string& key) {
    try {
        d_config->removeSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
}

std::vector<unsigned char> PipelineFixture::serialized() const {
    size_t length = 0;
    try {
        // Called without a buffer to learn the length. The exception this raises is expected; one
        // from the second call passes out.
        d_config->serialize(nullptr, 0, &length);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    std::vector<unsigned char> data(length);
    d_config->serialize(data.data(), data.size(), &length);
    return data;
}

void PipelineFixture::initialize(ITolvane& tolvane) const {
    const std::vector<unsigned char> data = serialized();
    tolvane.initialize("BinaryConfigurationSet", data.data(), data.size(), sd_pluginDir);
}

// Other exception types, such as a SettingException, pass through.
int PipelineFixture::initializeError(ITolvane& tolvane) const {
    try {
        initialize(tolvane);
    } catch (ITolvane::TolvaneException e) {
        return e;
    }
    return -1;
}

PipelineFixture::Lines PipelineFixture::logFrom(size_t from) {
    const Lines& lines = TestLog::lines();
    // Beyond the end, the iterator arithmetic below would be undefined.
    if (from >= lines.size()) return Lines();
    return Lines(lines.begin() + long(from), lines.end());
}

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com
