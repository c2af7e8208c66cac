/*
 * Stores bytes in fixed blocks addressed by the running length, which append raises and clear
 * resets.
 */
#include "SymbolData.h"

namespace com {
namespace veskora {
namespace ambrel {

SymbolData::SymbolData() : d_dataLength(0) {}

void SymbolData::append(uint8_t byte) {
    // True only when the length reaches a block not yet allocated, as at byte 500 with one block;
    // after clear the old blocks are refilled.
    if (d_dataLength / sd_blockSize == d_dataVector.size()) {
        d_dataVector.push_back(std::unique_ptr<DataBlock>(new DataBlock));
    }
    d_dataVector[d_dataLength / sd_blockSize]->d_data[d_dataLength % sd_blockSize] = byte;
    ++d_dataLength;
}

void SymbolData::clear() { d_dataLength = 0; }

// Empty data gives true.
bool SymbolData::digitsOnly() const {
    for (uint32_t i = 0; i < d_dataLength; ++i) {
        const uint8_t byte = (*this)[i];
        if (byte < '0' || byte > '9') return false;
    }
    return true;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
