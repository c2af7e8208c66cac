// The printer's stored logos: 255 slots, slot i holding logo number i + 1,
// kept in memory and saved in the system configuration set under
// "Ambrel/LogoStore/LogoNN{Width,Height,Data}" (NN two upper-case hex digits).
// Logo data is width x (height / 8) bytes in the vertTall column layout.
// Configuration-store errors other than a missing key pass to the caller.
#ifndef AMBREL_ILOGOSTORE_H
#define AMBREL_ILOGOSTORE_H

#include <cstdint>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>

namespace com {
namespace veskora {
namespace ambrel {

class ILogoStore : public IRefCounted {
public:
    // Keeps the system set and loads every slot from it; a null set is ignored.
    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig) = 0;
    // Empties every slot in memory.
    virtual void beginLogoRegistration() = 0;
    // Index below 255: the slot keeps a copy of width x (height / 8) bytes.
    virtual void setLogoData(uint32_t index, uint32_t width, uint32_t height,
                             const uint8_t* data) = 0;
    // Index below 255: empties the slot and removes its saved keys.
    virtual void deleteLogo(uint32_t index) = 0;
    // Saves every slot that holds a logo and deletes every other.
    virtual void endLogoRegistration() = 0;
    // Index above 254: null, outputs untouched; empty slot: null with 0 x 0.
    virtual const uint8_t* getLogoData(uint32_t index, uint32_t* width,
                                       uint32_t* height) const = 0;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
