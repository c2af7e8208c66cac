/*
 * Writes the current value of one logical field into one bit of a status buffer, leaving the other
 * seven bits of that byte as they were.
 */
#include "BinaryStatusField.h"

namespace com {
namespace veskora {
namespace dravik {

BinaryStatusField::BinaryStatusField(uint32_t byteIndex, unsigned char bitIndex,
                                     const LogicalStatusField* statusField)
    : d_byteIndex(byteIndex), d_bitIndex(bitIndex), d_statusField(statusField) {}

void BinaryStatusField::insertBinaryStatusField(unsigned char* binaryStatus) const {
    // For example, d_bitIndex 3 gives mask 0x08, and clearing uses its complement 0xF7.
    const unsigned char mask = static_cast<unsigned char>(1u << d_bitIndex);
    if (d_statusField->getValue()) {
        binaryStatus[d_byteIndex] |= mask;
    } else {
        binaryStatus[d_byteIndex] &= static_cast<unsigned char>(~mask);
    }
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
