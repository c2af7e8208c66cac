#include "LogoStore.h"

#include <cstdio>
#include <cstring>

#include <veskora/configuration/ISetting.h>

#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::ISetting;

LogoStore::LogoStore() {
    for (uint32_t i = 0; i < sd_numLogos; ++i) emptySlot(i);
}

LogoStore::~LogoStore() {}

uint64_t LogoStore::dataLength(uint32_t width, uint32_t height) {
    return static_cast<uint64_t>(width) * (height / 8);
}

std::string LogoStore::keyStem(uint32_t index) {
    char stem[32];
    std::snprintf(stem, sizeof(stem), "Ambrel/LogoStore/Logo%02X", index + 1);
    return stem;
}

void LogoStore::emptySlot(uint32_t index) {
    LogoInfo& logo = d_logoList[index];
    logo.width = 0;
    logo.height = 0;
    std::vector<uint8_t>().swap(logo.data);
}

void LogoStore::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig) {
    if (!systemConfig) return;
    d_config = systemConfig;
    for (uint32_t i = 0; i < sd_numLogos; ++i) loadSlot(i);
}

void LogoStore::loadSlot(uint32_t index) {
    const std::string stem = keyStem(index);
    try {
        uint32_t width = 0;
        uint32_t height = 0;
        const unsigned char* data = 0;
        size_t length = 0;
        // Slots without a logo are the normal case: looked up without an
        // exception.
        AutoRefCounted<const ISetting> widthSetting =
            SettingAccess::lookUp(*d_config, stem + "Width");
        AutoRefCounted<const ISetting> heightSetting =
            SettingAccess::lookUp(*d_config, stem + "Height");
        AutoRefCounted<const ISetting> dataSetting =
            SettingAccess::lookUp(*d_config, stem + "Data");
        if (!widthSetting || !heightSetting || !dataSetting) {
            emptySlot(index);
            return;
        }
        widthSetting->getValue(&width);
        heightSetting->getValue(&height);
        dataSetting->getLockedBinaryBuffer(&data, &length);
        const uint64_t wanted = dataLength(width, height);
        if (data && length != 0 && length == wanted) {
            LogoInfo& logo = d_logoList[index];
            logo.width = width;
            logo.height = height;
            logo.data.assign(data, data + length);
        } else {
            emptySlot(index);
        }
    } catch (IConfigurationSet::ConfigurationSetException e) {
        if (e != IConfigurationSet::noSettingAtPathException) throw;
        emptySlot(index);
    }
}

void LogoStore::beginLogoRegistration() {
    for (uint32_t i = 0; i < sd_numLogos; ++i) emptySlot(i);
}

void LogoStore::setLogoData(uint32_t index, uint32_t width, uint32_t height,
                            const uint8_t* data) {
    if (index >= sd_numLogos) return;
    emptySlot(index);
    const uint64_t length = dataLength(width, height);
    if (!data || length == 0) return;
    LogoInfo& logo = d_logoList[index];
    logo.width = width;
    logo.height = height;
    logo.data.assign(data, data + length);
}

void LogoStore::deleteLogo(uint32_t index) {
    if (index >= sd_numLogos) return;
    emptySlot(index);
    saveSlot(index);
}

void LogoStore::endLogoRegistration() {
    for (uint32_t i = 0; i < sd_numLogos; ++i) {
        const LogoInfo& logo = d_logoList[i];
        if (logo.data.empty() || logo.width == 0 || logo.height == 0) {
            deleteLogo(i);
        } else {
            saveSlot(i);
        }
    }
}

const uint8_t* LogoStore::getLogoData(uint32_t index, uint32_t* width, uint32_t* height) const {
    if (index >= sd_numLogos) return 0;
    const LogoInfo& logo = d_logoList[index];
    const bool present = !logo.data.empty();
    if (width) *width = present ? logo.width : 0;
    if (height) *height = present ? logo.height : 0;
    return present ? logo.data.data() : 0;
}

void LogoStore::saveSlot(uint32_t index) {
    if (!d_config) return;
    const std::string stem = keyStem(index);
    const LogoInfo& logo = d_logoList[index];
    if (logo.data.empty()) {
        const char* const suffixes[3] = {"Width", "Height", "Data"};
        for (int i = 0; i < 3; ++i) {
            try {
                d_config->removeSetting(stem + suffixes[i]);
            } catch (IConfigurationSet::ConfigurationSetException e) {
                if (e != IConfigurationSet::noSettingAtPathException) throw;
            }
        }
        return;
    }
    AutoRefCounted<ISetting> width =
        SettingAccess::obtainSetting(d_config, stem + "Width", ISetting::uint32Type);
    AutoRefCounted<ISetting> height =
        SettingAccess::obtainSetting(d_config, stem + "Height", ISetting::uint32Type);
    AutoRefCounted<ISetting> data =
        SettingAccess::obtainSetting(d_config, stem + "Data", ISetting::binaryType);
    width->setValue(logo.width);
    height->setValue(logo.height);
    size_t length = logo.data.size();
    data->resizeBinaryBuffer(&length);
    unsigned char* buffer = 0;
    data->getBinaryBuffer(&buffer, &length);
    if (buffer && length == logo.data.size()) {
        std::memcpy(buffer, logo.data.data(), length);
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
