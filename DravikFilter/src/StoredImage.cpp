/*
 * Loads a stored image in two steps, from name to number and from number to size and bits, and
 * keeps it for reading in place. read gathers everything in locals and fills the members after the
 * last check, so a failed lookup leaves the state that clear has set. The data pointer comes from
 * the setting kept beside it, so the two are replaced together.
 */
#include "StoredImage.h"

#include <veskora/configuration/SettingReader.h>

#include <cstdio>

namespace com {
namespace veskora {
namespace dravikfilter {

using configuration::IConfigurationSet;
using configuration::ISetting;
using configuration::SettingReader;

StoredImage::StoredImage() : d_width(0), d_height(0), d_byteWidth(0), d_data(0) {}

void StoredImage::clear() {
    d_blackData = AutoRefCounted<const ISetting>();
    d_width = 0;
    d_height = 0;
    d_byteWidth = 0;
    d_data = 0;
}

bool StoredImage::read(const AutoRefCounted<IConfigurationSet>& systemConfig,
                       const std::string& name) {
    clear();
    uint32_t number = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!SettingReader::readUInt32(systemConfig, "Images/ImageNames/" + name, &number)) {
        return false;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%1u/", number);
    const std::string prefix = std::string("Images/Image") + digits;
    if (!SettingReader::readUInt32(systemConfig, prefix + "Width", &width) ||
        !SettingReader::readUInt32(systemConfig, prefix + "Height", &height) || width == 0 ||
        height == 0) {
        return false;
    }
    AutoRefCounted<const ISetting> blackData;
    const unsigned char* data = 0;
    size_t length = 0;
    try {
        blackData = systemConfig->retrieveLockedSetting(prefix + "Black Data");
        if (!blackData || blackData->getType() != ISetting::binaryType) return false;
        blackData->getLockedBinaryBuffer(&data, &length);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    } catch (ISetting::SettingException) {
        return false;
    }
    // Widened to 64 bits first, as width + 7 would wrap for the largest widths.
    const uint64_t byteWidth = (uint64_t(width) + 7) / 8;
    // Counts the whole rows present: a width of 11 takes 2 bytes a row, so 7 bytes hold 3 rows and
    // a height of 4 is refused. Longer data passes.
    if (!data || uint64_t(length) / byteWidth < height) return false;
    d_blackData = blackData;
    d_width = width;
    d_height = height;
    d_byteWidth = static_cast<uint32_t>(byteWidth);
    d_data = data;
    return true;
}

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com
