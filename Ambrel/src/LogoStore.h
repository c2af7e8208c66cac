// The 255 stored logos of the printer, in memory and in the system set.
// Slot i holds logo i + 1; its saved form is three keys under
// "Ambrel/LogoStore/LogoNN" (NN = i + 1 in two upper-case hex digits):
// "Width" and "Height" (uint32) and "Data" (binary, width x (height / 8)
// bytes). An empty slot has none of the keys.
#ifndef AMBREL_LOGOSTORE_H
#define AMBREL_LOGOSTORE_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <string>
#include <vector>

#include "ILogoStore.h"

namespace com {
namespace veskora {
namespace ambrel {

class LogoStore : public CountedObject<ILogoStore> {
public:
    static constexpr uint32_t sd_numLogos = 255;

    struct LogoInfo {
        uint32_t width;
        uint32_t height;
        std::vector<uint8_t> data;  // empty for an empty slot
    };

    LogoStore();

    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig) override;
    void beginLogoRegistration() override;
    void setLogoData(uint32_t index, uint32_t width, uint32_t height,
                     const uint8_t* data) override;
    void deleteLogo(uint32_t index) override;
    void endLogoRegistration() override;
    const uint8_t* getLogoData(uint32_t index, uint32_t* width, uint32_t* height) const override;

    virtual ~LogoStore();

    // The bytes of a logo of the given size.
    static uint64_t dataLength(uint32_t width, uint32_t height);

private:
    LogoStore(const LogoStore&);
    LogoStore& operator=(const LogoStore&);

    static std::string keyStem(uint32_t index);
    void emptySlot(uint32_t index);
    void loadSlot(uint32_t index);
    // Saves the slot, or removes its keys when it is empty. held has one bit
    // per key (Width 1, Height 2, Data 4) that the set holds for the slot,
    // or is sd_keysUnknown.
    void saveSlot(uint32_t index, uint8_t held);
    // The held bits of every slot, from one walk of the logo keys; all
    // sd_keysUnknown when the set cannot be walked so.
    void findHeldKeys(uint8_t held[sd_numLogos]) const;

    static constexpr uint8_t sd_keysUnknown = 0xFF;

    AutoRefCounted<configuration::IConfigurationSet> d_config;
    LogoInfo d_logoList[sd_numLogos];
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
