// An image of the store in the system set: "Images/ImageNames/" + name gives
// its number n, and "Images/Image<n>/" holds its "Width", "Height" (uint32)
// and "Black Data" (binary: Height rows of ceil(Width / 8) bytes, top row
// first, most significant bit leftmost). The data is read in place; the
// image keeps the stored setting alive while it is held. An image whose
// lookups fail, whose width or height is 0, or whose Black Data is shorter
// than its rows is not available.
#ifndef VESKORA_DRAVIKFILTER_STOREDIMAGE_H
#define VESKORA_DRAVIKFILTER_STOREDIMAGE_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace com {
namespace veskora {
namespace dravikfilter {

class StoredImage {
public:
    StoredImage();

    // Looks the image up; false leaves this image empty.
    bool read(const AutoRefCounted<configuration::IConfigurationSet>& systemConfig,
              const std::string& name);
    void clear();

    bool empty() const { return d_data == 0; }
    uint32_t width() const { return d_width; }
    uint32_t height() const { return d_height; }
    uint32_t byteWidth() const { return d_byteWidth; }
    // Height x byteWidth bytes.
    const unsigned char* data() const { return d_data; }
    const unsigned char* row(uint32_t y) const { return d_data + size_t(y) * d_byteWidth; }

private:
    AutoRefCounted<const configuration::ISetting> d_blackData;
    uint32_t d_width;
    uint32_t d_height;
    uint32_t d_byteWidth;
    const unsigned char* d_data;
};

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com

#endif
