// Feeds arbitrary bytes to the binary reader; a set that took them must
// serialise again and read back equal.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <veskora/configuration/IConfigurationSet.h>

#include "ConfigurationSetFactory.h"

using namespace com::veskora;
using namespace com::veskora::configuration;

// The read under test is the first unserialize. The later calls check what it accepted, and an
// exception that escapes them ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IConfigurationSetFactory* factory = ConfigurationSetFactory::instance();
    AutoRefCounted<IConfigurationSet> set = factory->createConfigurationSet("BinaryConfigurationSet");
    try {
        set->unserialize(data, size);
    } catch (IConfigurationSet::ConfigurationSetException e) {
        if (e != IConfigurationSet::serializationFailureException) __builtin_trap();
        // The set was new, so a count above zero means a failed read left settings behind.
        if (set->getSettingCount() != 0) __builtin_trap();
        return 0;
    }
    size_t length = 0;
    try {
        // A set that is not empty throws here after storing its length. Any other failure leaves
        // length at 0 and comes back, uncaught, from the second call.
        set->serialize(0, 0, &length);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    std::vector<unsigned char> bytes(length);
    set->serialize(bytes.data(), bytes.size(), &length);
    AutoRefCounted<IConfigurationSet> again = factory->createConfigurationSet("BinaryConfigurationSet");
    again->unserialize(bytes.data(), bytes.size());
    if (again->getSettingCount() != set->getSettingCount()) __builtin_trap();
    return 0;
}
