// The sixteen 16-bit memory switches of the emulated printer, a second view
// of fifteen printer default settings ("Ambrel/Defaults/..."). load rebuilds
// every switch from the system set: a missing key, a setting that is not
// text or an unlisted text gives the bits' default. save writes the fifteen
// texts back in a fixed order, every key on every save (the code page only
// when its number has a name); a setting of another type at a key is
// replaced by a text setting. Bits outside the map are kept but not saved.
// Errors of the set while saving reach the caller.
#ifndef AMBREL_COMMANDS_MEMORYSWITCHES_H
#define AMBREL_COMMANDS_MEMORYSWITCHES_H

#include <cstdint>
#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>

namespace com {
namespace veskora {
namespace ambrel {

class MemorySwitches {
public:
    static const uint32_t sd_numSwitches = 16;

    MemorySwitches();

    // Every switch 0.
    void clear();
    // Switch n (0-15); 0 for any other n.
    uint16_t get(uint32_t n) const;
    // Switch n (0-15) = value; any other n is ignored.
    void set(uint32_t n, uint16_t value);

    // Clears every switch, then reads each mapped setting; an empty set gives
    // the defaults.
    void load(const AutoRefCounted<configuration::IConfigurationSet>& config);
    // Writes the mapped settings; an empty set is left alone.
    void save(const AutoRefCounted<configuration::IConfigurationSet>& config) const;

    // The setting at path, of type type, ready for a value: the stored one
    // when its type matches, else a new one in its place.
    static AutoRefCounted<configuration::ISetting> getSetting(
        const AutoRefCounted<configuration::IConfigurationSet>& config, const std::string& path,
        configuration::ISetting::Type type);

private:
    uint16_t d_banks[sd_numSwitches];
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
