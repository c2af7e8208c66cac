// Helpers shared by the converter tests: sets with settings, a configured
// converter, and the output vector flattened into byte strings.
#ifndef VESKORA_PRAVON_TESTS_CONVERTERHARNESS_H
#define VESKORA_PRAVON_TESTS_CONVERTERHARNESS_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravik.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/hurvel/IHurvel.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/tolvane/ITargetConverter.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace pravon {
namespace test {

typedef std::vector<unsigned char> Bytes;

// "1b 2a 72" -> the three bytes.
Bytes hex(const std::string& text);
Bytes concat(std::initializer_list<Bytes> parts);
std::string toHex(const Bytes& bytes);

AutoRefCounted<configuration::IConfigurationSet> makeSet();
void putText(AutoRefCounted<configuration::IConfigurationSet> set, const std::string& key,
             const std::string& value);
void putUint32(AutoRefCounted<configuration::IConfigurationSet> set, const std::string& key,
               uint32_t value);

// A converter from the plug-in's factory, configured and initialised.
AutoRefCounted<tolvane::ITargetConverter> makeConverter(
    AutoRefCounted<configuration::IConfigurationSet> systemConfig,
    AutoRefCounted<configuration::IConfigurationSet> tempConfig);
// The same with only "Pravon/Emulation" set (nothing for an empty mode).
AutoRefCounted<tolvane::ITargetConverter> makeConverter(const std::string& emulation);

const dravik::IDravikFactory* dravikFactory();
AutoRefCounted<dravik::IDravikVector> vectorOf(
    std::initializer_list<AutoRefCounted<dravik::IDravik>> actions);

// One entry of an output vector: the bytes of an output data, or a status.
struct Output {
    bool status;
    Bytes bytes;
};
std::vector<Output> outputs(AutoRefCounted<hurvel::IHurvelVector> hurvels);
Bytes blockBytes(AutoRefCounted<hurvel::IHurvel> hurvel);

// The four preamble blocks of the raster mode with default settings.
std::vector<Bytes> defaultPreamble();

}  // namespace test
}  // namespace pravon
}  // namespace veskora
}  // namespace com

#endif
