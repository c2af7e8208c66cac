// The placement of a logical field at one bit of one status byte (bit 0 is
// the least significant).
#ifndef VESKORA_DRAVIK_BINARYSTATUSFIELD_H
#define VESKORA_DRAVIK_BINARYSTATUSFIELD_H

#include "LogicalStatusField.h"

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class BinaryStatusField {
public:
    BinaryStatusField(uint32_t byteIndex, unsigned char bitIndex,
                      const LogicalStatusField* statusField);

    // Sets the bit of binaryStatus[byteIndex] when the field is true, else
    // clears it; binaryStatus must hold more than byteIndex bytes.
    void insertBinaryStatusField(unsigned char* binaryStatus) const;

private:
    uint32_t d_byteIndex;
    unsigned char d_bitIndex;
    const LogicalStatusField* d_statusField;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
