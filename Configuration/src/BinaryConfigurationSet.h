// A configuration set stored as flat binary records ("BinaryConfigurationSet").
//
// One record per setting, no header: an 8-byte path length, the path bytes,
// a 4-byte type code, then the value (fixed width for scalars; an 8-byte
// length and the bytes for strings, binaries and wide strings, whose length
// counts bytes). All integers little-endian. The reader checks every length
// against the bytes left before using it and merges only a complete input.
// A path, string or wide string that the reader would cut at a zero byte or
// character fails the write with serializationFailureException.
#ifndef VESKORA_CONFIGURATION_BINARYCONFIGURATIONSET_H
#define VESKORA_CONFIGURATION_BINARYCONFIGURATIONSET_H

#include <cstddef>

#include "ConfigurationSet.h"

namespace com {
namespace veskora {
namespace configuration {

class BinaryConfigurationSet : public ConfigurationSet {
public:
    BinaryConfigurationSet();

    void unserialize(const unsigned char* in, size_t inLength) override;
    void serialize(unsigned char* out, size_t outLength, size_t* reqLength) override;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
