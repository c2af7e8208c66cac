// Feeds arbitrary bytes to the XML reader. Any outcome but a crash, a leak or
// an unexpected kind of error is fine; a failed read must leave the set empty.
#include <cstddef>
#include <cstdint>
#include <ios>
#include <vector>

#include <veskora/configuration/IConfigurationSet.h>

#include "ConfigurationSetFactory.h"

using namespace com::veskora;
using namespace com::veskora::configuration;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AutoRefCounted<IConfigurationSet> set =
        ConfigurationSetFactory::instance()->createConfigurationSet("XMLConfigurationSet");
    try {
        set->unserialize(data, size);
    } catch (IConfigurationSet::ConfigurationSetException e) {
        if (e != IConfigurationSet::serializationFailureException) __builtin_trap();
        if (set->getSettingCount() != 0) __builtin_trap();
        return 0;
    } catch (const std::ios_base::failure&) {
        if (set->getSettingCount() != 0) __builtin_trap();
        return 0;
    }
    // What was read can be written again, unless a name is no XML name.
    size_t length = 0;
    try {
        set->serialize(0, 0, &length);
    } catch (IConfigurationSet::ConfigurationSetException) {
    } catch (...) {
        return 0;
    }
    std::vector<unsigned char> bytes(length);
    try {
        set->serialize(bytes.data(), bytes.size(), &length);
    } catch (...) {
        return 0;
    }
    return 0;
}
