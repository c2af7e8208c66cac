// The byte block: a singly linked chain of segments taken from pool arrays
// (the first of sd_firstElementSet segments, then of sd_elementsPerSet: most
// blocks hold a segment or two, and one call's output holds a block for each
// line), with a cached lookup position for sequential reading and an index
// mark that follows insertions and removals. Segments are never unlinked or
// returned to the pool before the block dies; removal only shortens or
// splits them, so zero-length segments stay in the chain and are counted.
#ifndef VESKORA_TOLVANE_BINARYDATABLOCK_H
#define VESKORA_TOLVANE_BINARYDATABLOCK_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IBinaryDataBlock.h"

namespace com {
namespace veskora {
namespace tolvane {

class BinaryDataBlock : public CountedObject<IBinaryDataBlock> {
public:
    BinaryDataBlock();

    uint32_t getTotalLength() const override;
    uint32_t getNumDataBuffers() const override;
    const unsigned char* getDataBuffer(uint32_t idx, uint32_t* length) const override;
    unsigned char getByte(uint32_t idx) const override;
    unsigned char* addData(uint32_t idx, uint32_t length) override;
    unsigned char* addData(uint32_t length) override;
    void addData(uint32_t idx, AutoRefCounted<IRefCounted> owner, const unsigned char* data,
                 uint32_t length) override;
    void addData(AutoRefCounted<IRefCounted> owner, const unsigned char* data,
                 uint32_t length) override;
    void addDataCopy(uint32_t idx, const unsigned char* data, uint32_t length) override;
    void addDataCopy(const unsigned char* data, uint32_t length) override;
    void removeData(uint32_t idx, uint32_t length) override;
    void setIndexMark(uint32_t idx) override;
    uint32_t getCurrentIndexMark() const override;

    virtual ~BinaryDataBlock();

    static const uint32_t sd_firstElementSet = 2;
    static const uint32_t sd_elementsPerSet = 50;

private:
    // One segment. d_data is owned by the segment when d_isDynamic (an array
    // the block allocated) or kept alive by d_owner; split parts own nothing.
    struct DataElement {
        DataElement* d_prev = nullptr;  // unused: the chain is singly linked
        DataElement* d_next = nullptr;
        unsigned char* d_data = nullptr;
        uint32_t d_dataLength = 0;
        bool d_isDynamic = false;
        AutoRefCounted<IRefCounted> d_owner;
    };

    BinaryDataBlock(const BinaryDataBlock&) = delete;
    BinaryDataBlock& operator=(const BinaryDataBlock&) = delete;

    DataElement* getNewDataElement();
    // Throws outOfBoundsException unless length bytes can go in at idx.
    void checkInsertion(uint32_t idx, uint32_t length) const;
    // Links a new segment so that its first byte lands at block index idx.
    void insertElement(uint32_t idx, DataElement* element);
    // The segment holding byte idx; *offset receives idx's offset inside it.
    DataElement* findElement(uint32_t idx, uint32_t* offset) const;
    void incrementTotalLength(uint32_t idx, uint32_t length);
    void decrementTotalLength(uint32_t idx, uint32_t length);
    void resetCache() const;

    uint32_t d_totalLength;
    uint32_t d_mark;
    DataElement* d_headElement;
    DataElement* d_tailElement;
    mutable DataElement* d_cachedElement;
    mutable uint32_t d_cachedElementStartingIdx;
    uint32_t d_numElements;
    std::vector<std::unique_ptr<DataElement[]>> d_dataElementSets;
    DataElement* d_dataElements;
    uint32_t d_availableDataElements;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
