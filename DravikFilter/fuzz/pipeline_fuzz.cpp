// Random line-mode input, split into emulate calls at random points, through
// the core with the real plug-ins and all four filters enabled: the
// preprocessor's keys announce coupons and merge images, the add-image
// filter prints top and bottom images, the merge filter merges per job or a
// fixed image, the crop filter cuts both ends and the wall-mount filter turns
// every page. The first byte chooses the filter order and the page-end
// marker's use; nothing may crash, leak or throw.
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/tolvane/ITolvane.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace com::veskora;
using configuration::IConfigurationSet;
using configuration::ISetting;

namespace {

// Feeds fuzz input through an emulator that is configured from a serialized set. The helpers put,
// text and image fill a configuration set, and pipelineConfiguration turns it into bytes, once per
// filter order, when the entry point first runs. Each input then supplies a two-byte header, a
// list of chunk lengths and the data itself. A new emulator takes the data chunk by chunk and gets
// a fixed closing sequence last, so state carries over between chunks but not between inputs.
AutoRefCounted<ISetting> put(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                             ISetting::Type type) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    set->insertSetting(key, setting);
    return setting;
}

void text(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
          const std::string& value) {
    put(set, key, ISetting::stringType)->setValue(value);
}

// The number ties the two places together: the name maps to it under ImageNames, and the size and
// dots sit under the Image key that ends in it. Two images must not share a number.
void image(const AutoRefCounted<IConfigurationSet>& set, const std::string& name, uint32_t number,
           uint32_t width, uint32_t height) {
    put(set, "Images/ImageNames/" + name, ISetting::uint32Type)->setValue(number);
    const std::string prefix = "Images/Image" + std::to_string(number) + "/";
    put(set, prefix + "Width", ISetting::uint32Type)->setValue(width);
    put(set, prefix + "Height", ISetting::uint32Type)->setValue(height);
    AutoRefCounted<ISetting> data = put(set, prefix + "Black Data", ISetting::binaryType);
    // Rows are padded to whole bytes: 20 dots take 3 bytes, so 5 rows need 15.
    size_t length = size_t(height) * ((width + 7) / 8);
    data->resizeBinaryBuffer(&length);
    unsigned char* bytes = 0;
    data->getBinaryBuffer(&bytes, &length);
    // The pattern follows the low byte of i, giving 0x5A, 0x5B, 0x58 and so on, and repeats after
    // 256 bytes. The bound is whatever length holds after the two calls above, which both receive
    // its address.
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(0x5A ^ i);
}

// The binary configuration of one filter order.
std::vector<unsigned char> pipelineConfiguration(bool reversed) {
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("BinaryConfigurationSet");
    text(set, "Tolvane/Source Emulator Plugin Path", "Ambrel");
    text(set, "Tolvane/Target Converter Plugin Path", "Pravon");
    text(set, "Tolvane/PreprocessorPluginPaths/#1", "Wendrix");
    const char* order[] = {"Borvik", "Zanlow", "Dulvor", "Rettisk"};
    for (int i = 0; i < 4; ++i) {
        // The keys run from #1 to #4 in either case; reversed only changes the names behind them,
        // so #1 then gets Rettisk.
        text(set, "Tolvane/DravikFilterPluginPaths/#" + std::string(1, char('1' + i)),
             order[reversed ? 3 - i : i]);
    }
    for (const char* filter : {"Borvik", "Zanlow", "Dulvor", "Rettisk"}) {
        put(set, std::string(filter) + "/Enable Filter", ISetting::boolType)->setValue(true);
    }
    put(set, "Dulvor/Top Length", ISetting::floatType)->setValue(2.5f);
    put(set, "Dulvor/Bottom Length", ISetting::floatType)->setValue(3.0f);
    image(set, "small", 1, 20, 5);
    image(set, "wide", 2, 700, 3);
    image(set, "line", 3, 576, 9);
    text(set, "Zanlow/Image", "line");
    text(set, "Borvik/Top/Print Mode", "all");
    text(set, "Borvik/Top/Image 1", "small");
    text(set, "Borvik/Top/Image 2", "wide");
    text(set, "Borvik/Bottom/Image 1", "small");
    text(set, "Borvik/Bottom/Image 1 Alignment", "right");
    text(set, "Borvik/Bottom/Image 2", "line");
    // A row holds the key type, the search text and up to two pairs of setting name and value. An
    // empty name ends the row.
    const char* const keys[][6] = {
        {"Coupon", "\\1BF", "Coupon Action", "Modify", "Coupon Image", "small"},
        {"Coupon", "\\1B-\\00", "Coupon Action", "ModifySingle", "Coupon Image", "line"},
        {"Merge", "\\1BE", "Merge Action", "Modify", "Merge Image", "line"},
        {"Merge", "\\1B4", "Merge Action", "Disable", "Coupon Action", "Disable"},
        {"Delimiter", "\\1B\\1Fp\\02", "", "", "", ""},
        {"Cut", "\\1Bd3", "", "", "", ""},
    };
    for (size_t k = 0; k < sizeof keys / sizeof keys[0]; ++k) {
        const std::string prefix = "Wendrix/Key" + std::to_string(k) + "/";
        text(set, prefix + "Key Type", keys[k][0]);
        text(set, prefix + "Search", keys[k][1]);
        // s visits 2 and 4, the name columns. The Delimiter and Cut rows stop at once and write no
        // more than their type and search text.
        for (int s = 2; s < 6 && *keys[k][s]; s += 2) text(set, prefix + keys[k][s], keys[k][s + 1]);
    }
    size_t length = 0;
    try {
        // This call offers no buffer and serves to learn the length needed. The exception is
        // dropped because length is the result that matters.
        set->serialize(0, 0, &length);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    std::vector<unsigned char> bytes(length);
    // Outside the try block on purpose of the size now being known: an exception here leaves the
    // function instead of being dropped.
    set->serialize(bytes.data(), bytes.size(), &length);
    bytes.resize(length);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and kept for later ones, so the cost of building and serializing is
    // not paid per input.
    static const std::vector<unsigned char> configurations[2] = {pipelineConfiguration(false),
                                                                 pipelineConfiguration(true)};
    if (size < 2) return 0;
    const bool reversed = data[0] & 1;
    const size_t splits = data[1] % 8;
    // The whole length list must be present. This also keeps the subtraction for inputSize from
    // wrapping below zero.
    if (size < 2 + splits) return 0;
    const uint8_t* lengths = data + 2;
    const uint8_t* input = data + 2 + splits;
    const size_t inputSize = size - 2 - splits;

    AutoRefCounted<tolvane::ITolvane> emulator = getTolvaneFactory()->createTolvane();
    const std::vector<unsigned char>& config = configurations[reversed ? 1 : 0];
    emulator->initialize("BinaryConfigurationSet", config.data(), config.size(),
                         VESKORA_PLUGIN_DIR);
    size_t offset = 0;
    // There is one chunk more than there are splits, and the last takes what is left.
    for (size_t i = 0; i <= splits; ++i) {
        size_t length = i < splits ? lengths[i] : inputSize - offset;
        // A length byte may ask for more than remains, so it is cut down. With 10 input bytes and
        // lengths 4 and 9 the chunks are 4, 6 and 0; the empty chunk is still passed to emulate.
        if (length > inputSize - offset) length = inputSize - offset;
        AutoRefCounted<hurvel::IHurvelVector> output =
            emulator->emulate(input + offset, uint32_t(length));
        offset += length;
    }
    // A document start after a cut releases what the filters still hold.
    const unsigned char release[] = {0x1b, 'd', '3', 0x1b, 0x1f, 'p', 0x02, 0x1b, 0x1f, 'p', 0x00};
    // The sequence opens with the bytes of the Cut and Delimiter searches configured above, and
    // goes to the same emulator so that it acts on state left by the input.
    emulator->emulate(release, sizeof release);
    return 0;
}
