// The data bytes of a barcode, kept in blocks of 500 bytes: byte i lies in
// block i / 500 at offset i % 500. Blocks are added as the data grows and
// kept for later symbols; clear only forgets the bytes.
#ifndef AMBREL_BARCODES_SYMBOLDATA_H
#define AMBREL_BARCODES_SYMBOLDATA_H

#include <cstdint>
#include <memory>
#include <vector>

namespace com {
namespace veskora {
namespace ambrel {

class SymbolData {
public:
    static const uint32_t sd_blockSize = 500;

    struct DataBlock {
        uint8_t d_data[sd_blockSize];
    };

    SymbolData();

    void append(uint8_t byte);
    void clear();

    uint32_t size() const { return d_dataLength; }
    // i must be below size().
    uint8_t operator[](uint32_t i) const { return d_dataVector[i / sd_blockSize]->d_data[i % sd_blockSize]; }
    // True when every byte is an ASCII digit.
    bool digitsOnly() const;
    // Blocks allocated so far.
    uint32_t blocks() const { return static_cast<uint32_t>(d_dataVector.size()); }

private:
    std::vector<std::unique_ptr<DataBlock> > d_dataVector;
    uint32_t d_dataLength;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
