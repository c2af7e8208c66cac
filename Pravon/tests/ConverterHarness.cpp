/*
 * Turns configuration settings and lists of actions into a ready converter and its input, and
 * turns the converter's output back into plain bytes that tests can compare. A test fills sets
 * with putText and putUint32, passes them to makeConverter, feeds the converter a batch from
 * vectorOf and flattens the result with outputs. Expected values are written as hex text and read
 * by hex, while toHex makes both sides printable. The helpers keep no state of their own, so each
 * test starts from fresh sets and a fresh converter.
 */
#include "ConverterHarness.h"

#include "VeskKrelConverterFactory.h"

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/IBinaryDataBlock.h>

#include <cstdio>
#include <sstream>

namespace com {
namespace veskora {
namespace pravon {
namespace test {

using configuration::IConfigurationSet;
using configuration::ISetting;

Bytes hex(const std::string& text) {
    std::istringstream in(text);
    Bytes bytes;
    // Reading into an unsigned char would take a single character instead of a hex number. Reading
    // stops at the first word that is not hex.
    unsigned int value = 0;
    while (in >> std::hex >> value) bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string toHex(const Bytes& bytes) {
    std::string text;
    // Room for two digits, the blank and the terminating zero.
    char digits[4];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x ", byte);
        text += digits;
    }
    return text;
}

AutoRefCounted<IConfigurationSet> makeSet() {
    return getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");
}

void putText(AutoRefCounted<IConfigurationSet> set, const std::string& key,
             const std::string& value) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    // The type is fixed before the value is set. It matters to the tests, because the converter
    // ignores some settings that arrive with the wrong type.
    setting->initialize(ISetting::stringType);
    setting->setValue(value);
    set->insertSetting(key, setting);
}

void putUint32(AutoRefCounted<IConfigurationSet> set, const std::string& key, uint32_t value) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(ISetting::uint32Type);
    setting->setValue(value);
    set->insertSetting(key, setting);
}

// The converter is configured before it is initialised. Configuring may also write hints into
// tempConfig, which the caller can then inspect.
AutoRefCounted<tolvane::ITargetConverter> makeConverter(
    AutoRefCounted<IConfigurationSet> systemConfig, AutoRefCounted<IConfigurationSet> tempConfig) {
    AutoRefCounted<tolvane::ITargetConverter> converter =
        VeskKrelConverterFactory::instance()->createTargetConverter(systemConfig);
    converter->setConfiguration(systemConfig, tempConfig);
    converter->initialize();
    return converter;
}

AutoRefCounted<tolvane::ITargetConverter> makeConverter(const std::string& emulation) {
    AutoRefCounted<IConfigurationSet> system = makeSet();
    if (!emulation.empty()) putText(system, "Pravon/Emulation", emulation);
    return makeConverter(system, makeSet());
}

const dravik::IDravikFactory* dravikFactory() { return getDravikFactory(); }

AutoRefCounted<dravik::IDravikVector> vectorOf(
    std::initializer_list<AutoRefCounted<dravik::IDravik>> actions) {
    AutoRefCounted<dravik::IDravikVector> vector = dravikFactory()->createDravikVector();
    // Null entries are added like the others, and an empty list gives an empty vector, not a null
    // one.
    for (const AutoRefCounted<dravik::IDravik>& action : actions) vector->putLast(action);
    return vector;
}

// The cast is unchecked, so the caller must have ruled out status objects. A block may consist of
// several buffers, which are joined in order.
Bytes blockBytes(AutoRefCounted<hurvel::IHurvel> hurvel) {
    AutoRefCounted<hurvel::ITargetOutputData> output =
        static_pointer_cast<hurvel::ITargetOutputData>(hurvel);
    AutoRefCounted<const tolvane::IBinaryDataBlock> block = output->getLockedBuffer();
    Bytes bytes;
    for (uint32_t i = 0; i < block->getNumDataBuffers(); ++i) {
        uint32_t length = 0;
        const unsigned char* data = block->getDataBuffer(i, &length);
        bytes.insert(bytes.end(), data, data + length);
    }
    return bytes;
}

// Needs a non-null vector; tests that expect a null result check for it themselves.
std::vector<Output> outputs(AutoRefCounted<hurvel::IHurvelVector> hurvels) {
    std::vector<Output> all;
    for (uint32_t i = 0; i < hurvels->getSize(); ++i) {
        AutoRefCounted<hurvel::IHurvel> hurvel = hurvels->getAt(i);
        if (hurvel->getType() == hurvel::IHurvel::statusActionType) {
            all.push_back(Output{true, Bytes()});
        } else {
            all.push_back(Output{false, blockBytes(hurvel)});
        }
    }
    return all;
}

// Has to agree with kWide, kNoCompress and kNoBackFeed in the settings tests.
std::vector<Bytes> defaultPreamble() {
    return {hex("1b 2a 72 61"), hex("1b 1e 41 00"), hex("1b 1d 63 00 00"),
            hex("1b 2a 72 74 30 00")};
}

}  // namespace test
}  // namespace pravon
}  // namespace veskora
}  // namespace com
