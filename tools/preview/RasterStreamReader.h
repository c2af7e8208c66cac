// Splits a raster printer stream (the converter's raster mode output) into
// commands. Reading is strict: a byte that begins no known command, or a
// command cut off by the end of the stream, stops the reader with the
// offset and value of the offending byte.
#ifndef VESKORA_PREVIEW_RASTERSTREAMREADER_H
#define VESKORA_PREVIEW_RASTERSTREAMREADER_H

#include "RasterCommand.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace preview {

struct StreamError {
    size_t offset;         // the offending byte (the stream length when it ended early)
    int byte;              // its value, -1 when the stream ended inside a command
    size_t commandOffset;  // where the command being read began
    std::string describe() const;
};

class RasterStreamReader {
public:
    // Appends the commands of the stream to commands; false with error set
    // at the first byte that cannot be read (the commands before it stay).
    static bool read(const uint8_t* bytes, size_t length, std::vector<RasterCommand>& commands,
                     StreamError& error);
};

}  // namespace preview
}  // namespace veskora
}  // namespace com

#endif
