/*
 * Holds the printer's logos in memory and mirrors them to three configuration keys per slot.
 * Setting the configuration walks the stored keys once, giving each slot a byte of held bits, and
 * loads just the slots with a bit set. Registration runs as begin, set, end: the first two change
 * memory alone, and the end writes the result out through saveSlot. Deleting a logo changes memory
 * and configuration at once. The slot's vector decides everything: an empty one means no logo, and
 * saving it removes keys instead of writing them.
 */
#include "LogoStore.h"

#include <cstring>

#include <veskora/configuration/ISetting.h>

#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::ISetting;

namespace {

const char sd_keyBranch[] = "Ambrel/LogoStore/Logo";
// The position in these two arrays is also the bit number in a held byte and the index of the
// setting in saveSlot, so both must keep the same order.
const char* const sd_keySuffixes[3] = {"Width", "Height", "Data"};
const ISetting::Type sd_keyTypes[3] = {ISetting::uint32Type, ISetting::uint32Type,
                                       ISetting::binaryType};

// The value of an upper-case hexadecimal digit, or -1.
int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Marks the key in the held bits of its slot when it is one of the three
// keys of a slot: the branch, two digits "01" to "FF", then a suffix.
void noteHeldKey(void* context, const unsigned char* path, uint32_t length) {
    // The branch text is not compared here; the function relies on being handed paths listed under
    // sd_keyBranch.
    const size_t branch = sizeof(sd_keyBranch) - 1;
    if (length < branch + 2) return;
    const int high = hexDigit(path[branch]);
    const int low = hexDigit(path[branch + 1]);
    // "00" is refused because its slot index would be -1.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return;
    const char* suffix = reinterpret_cast<const char*>(path) + branch + 2;
    const size_t suffixLength = length - branch - 2;
    for (uint8_t key = 0; key < 3; ++key) {
        if (std::strlen(sd_keySuffixes[key]) == suffixLength &&
            std::memcmp(sd_keySuffixes[key], suffix, suffixLength) == 0) {
            // For example "Ambrel/LogoStore/Logo0AHeight" gives high 0, low 10 and key 1, so
            // held[9] gains the value 2; "FF" reaches the last index, 254.
            static_cast<uint8_t*>(context)[high * 16 + low - 1] |= uint8_t(1u << key);
        }
    }
}

}  // namespace

LogoStore::LogoStore() {
    for (uint32_t i = 0; i < sd_numLogos; ++i) emptySlot(i);
}

LogoStore::~LogoStore() {}

// The product is taken in 64 bits so that large stored sizes cannot wrap to a small match. Height
// rounds down to whole bytes: 384 x 20 gives 384 * 2 = 768, and any height below 8 gives 0.
uint64_t LogoStore::dataLength(uint32_t width, uint32_t height) {
    return static_cast<uint64_t>(width) * (height / 8);
}

// The digits show index + 1: index 9 ends in "0A" and index 254 in "FF". noteHeldKey reverses
// this, so the two must change together.
std::string LogoStore::keyStem(uint32_t index) {
    static const char digits[] = "0123456789ABCDEF";
    std::string stem(sd_keyBranch, sizeof(sd_keyBranch) - 1);
    stem += digits[(index + 1) >> 4];
    stem += digits[(index + 1) & 15];
    return stem;
}

void LogoStore::emptySlot(uint32_t index) {
    LogoInfo& logo = d_logoList[index];
    logo.width = 0;
    logo.height = 0;
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::vector<uint8_t>().swap(logo.data);
}

void LogoStore::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig) {
    if (!systemConfig) return;
    d_config = systemConfig;
    uint8_t held[sd_numLogos];
    findHeldKeys(held);
    for (uint32_t i = 0; i < sd_numLogos; ++i) {
        if (held[i] == 0) {
            emptySlot(i);  // none of its keys
        } else {
            loadSlot(i);
        }
    }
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
        // A slot loads only when the stored length fits the stored size exactly; the bytes are
        // then copied, so the slot does not depend on the setting afterwards.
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
    // The old logo goes first, so null data or a zero length leaves the slot empty. The data must
    // not point into this slot's own bytes, which are released here.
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
    // No walk has been made here, so the held bits are passed as unknown.
    saveSlot(index, sd_keysUnknown);
}

void LogoStore::endLogoRegistration() {
    // The keys saved now, found in one walk, so that each slot costs only
    // the keys it has or gets.
    uint8_t held[sd_numLogos];
    findHeldKeys(held);
    for (uint32_t i = 0; i < sd_numLogos; ++i) {
        const LogoInfo& logo = d_logoList[i];
        if (logo.data.empty() || logo.width == 0 || logo.height == 0) emptySlot(i);
        // Each save touches only its own slot's keys, so the bits from the single walk stay true
        // for the slots still to come.
        saveSlot(i, held[i]);
    }
}

void LogoStore::findHeldKeys(uint8_t held[sd_numLogos]) const {
    std::memset(held, 0, sd_numLogos);
    if (!!d_config && SettingAccess::listPaths(*d_config, sd_keyBranch, noteHeldKey, held)) return;
    // Without a configuration or a successful listing, any bits already noted are overwritten, so
    // that no slot is taken to have no keys.
    std::memset(held, sd_keysUnknown, sd_numLogos);
}

// The pointer leads into the slot's own vector and ends with the next load, set, delete or begin
// that touches the slot.
const uint8_t* LogoStore::getLogoData(uint32_t index, uint32_t* width, uint32_t* height) const {
    if (index >= sd_numLogos) return 0;
    const LogoInfo& logo = d_logoList[index];
    const bool present = !logo.data.empty();
    if (width) *width = present ? logo.width : 0;
    if (height) *height = present ? logo.height : 0;
    return present ? logo.data.data() : 0;
}

void LogoStore::saveSlot(uint32_t index, uint8_t held) {
    const LogoInfo& logo = d_logoList[index];
    if (!d_config || (logo.data.empty() && held == 0)) return;
    const std::string stem = keyStem(index);
    if (logo.data.empty()) {
        for (uint8_t key = 0; key < 3; ++key) {
            if (!(held & (1u << key))) continue;
            // The try block sits inside the loop so that one missing key does not keep the others
            // from being removed.
            try {
                d_config->removeSetting(stem + sd_keySuffixes[key]);
            } catch (IConfigurationSet::ConfigurationSetException e) {
                if (e != IConfigurationSet::noSettingAtPathException) throw;
            }
        }
        return;
    }
    AutoRefCounted<ISetting> settings[3];
    // All three settings are obtained before any value is written, so a failure here leaves the
    // values already stored unchanged.
    for (uint8_t key = 0; key < 3; ++key) {
        const std::string path = stem + sd_keySuffixes[key];
        if (held == sd_keysUnknown) {
            settings[key] = SettingAccess::obtainSetting(d_config, path, sd_keyTypes[key]);
        } else if (held & (1u << key)) {
            settings[key] = d_config->retrieveSetting(path);
        } else {
            settings[key] = SettingAccess::insertSetting(d_config, path, sd_keyTypes[key]);
        }
    }
    settings[0]->setValue(logo.width);
    settings[1]->setValue(logo.height);
    size_t length = logo.data.size();
    settings[2]->resizeBinaryBuffer(&length);
    unsigned char* buffer = 0;
    settings[2]->getBinaryBuffer(&buffer, &length);
    // The copy needs a buffer of exactly the logo's size, which keeps memcpy within bounds.
    if (buffer && length == logo.data.size()) {
        std::memcpy(buffer, logo.data.data(), length);
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
