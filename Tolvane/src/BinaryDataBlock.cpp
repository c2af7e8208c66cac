/*
 * Stores bytes that can be inserted, read and removed at any index without moving those already
 * held. An insertion checks its range, takes a segment from the pool, links it through
 * insertElement and then calls incrementTotalLength, which adjusts the mark, the cached read
 * position and the total. This order matters, because insertElement compares the index with the
 * old total to tell an append from a split. Removal updates the same state through
 * decrementTotalLength and then shortens or splits segments.
 */
#include "BinaryDataBlock.h"

#include <cstring>

namespace com {
namespace veskora {
namespace tolvane {

BinaryDataBlock::BinaryDataBlock()
    : d_totalLength(0),
      d_mark(0),
      d_headElement(nullptr),
      d_tailElement(nullptr),
      d_cachedElement(nullptr),
      d_cachedElementStartingIdx(0),
      d_numElements(0),
      d_dataElements(nullptr),
      d_availableDataElements(0) {}

// A split part points into the array of the segment it was cut from and is not marked dynamic. The
// first part keeps the array's start and the mark, even at length 0, so each array is deleted
// once.
BinaryDataBlock::~BinaryDataBlock() {
    for (DataElement* e = d_headElement; e; e = e->d_next) {
        if (e->d_isDynamic) delete[] e->d_data;
    }
    // The pool arrays go with d_dataElementSets, releasing every owner.
}

uint32_t BinaryDataBlock::getTotalLength() const { return d_totalLength; }

uint32_t BinaryDataBlock::getNumDataBuffers() const { return d_numElements; }

// Here idx counts segments, empty ones included, and the chain is walked from the head on each
// call. A null length pointer is allowed.
const unsigned char* BinaryDataBlock::getDataBuffer(uint32_t idx, uint32_t* length) const {
    if (idx >= d_numElements) throw outOfBoundsException;
    const DataElement* e = d_headElement;
    for (uint32_t i = 0; i < idx; ++i) e = e->d_next;
    if (length) *length = e->d_dataLength;
    return e->d_data;
}

unsigned char BinaryDataBlock::getByte(uint32_t idx) const {
    if (idx >= d_totalLength) throw outOfBoundsException;
    const uint32_t start = d_cachedElementStartingIdx;
    // The cached segment is null only until the first insertion, and the range check above throws
    // for an empty block before it could be used.
    if (idx >= start && idx - start < d_cachedElement->d_dataLength) {
        return d_cachedElement->d_data[idx - start];
    }
    DataElement* e;
    uint32_t offset;
    uint32_t begin;
    if (idx >= start) {
        e = d_cachedElement;
        offset = idx - start;
        begin = start;
    } else {
        e = d_headElement;
        offset = idx;
        begin = 0;
    }
    // Also steps over empty segments. With segments of 3, 0 and 4 bytes, index 5 read from the
    // head ends at offset 2 of the third, which begins at 3.
    while (offset >= e->d_dataLength) {
        offset -= e->d_dataLength;
        begin += e->d_dataLength;
        e = e->d_next;
    }
    d_cachedElement = e;
    d_cachedElementStartingIdx = begin;
    return e->d_data[offset];
}

// Returns uninitialized bytes for the caller to fill; the block keeps ownership. Unlike the other
// insertions, a length of 0 still links an empty segment.
unsigned char* BinaryDataBlock::addData(uint32_t idx, uint32_t length) {
    checkInsertion(idx, length);
    std::unique_ptr<unsigned char[]> data(new unsigned char[length]);
    DataElement* e = getNewDataElement();
    e->d_data = data.get();
    e->d_dataLength = length;
    insertElement(idx, e);
    // Set only after insertElement, which can throw while allocating. Until then the unique_ptr
    // alone owns the array.
    e->d_isDynamic = true;
    incrementTotalLength(idx, length);
    return data.release();
}

unsigned char* BinaryDataBlock::addData(uint32_t length) {
    return addData(getTotalLength(), length);
}

// Refers to the caller's bytes without copying them. The segment keeps its reference to the owner
// until the block is destroyed, even if the bytes are removed earlier. With a null owner the
// caller must keep the bytes alive.
void BinaryDataBlock::addData(uint32_t idx, AutoRefCounted<IRefCounted> owner,
                              const unsigned char* data, uint32_t length) {
    checkInsertion(idx, length);
    if (length == 0) return;
    DataElement* e = getNewDataElement();
    insertElement(idx, e);
    // The segment never writes through d_data; the owner's bytes stay as given.
    e->d_data = const_cast<unsigned char*>(data);
    e->d_dataLength = length;
    e->d_owner = owner;
    incrementTotalLength(idx, length);
}

void BinaryDataBlock::addData(AutoRefCounted<IRefCounted> owner, const unsigned char* data,
                              uint32_t length) {
    addData(getTotalLength(), owner, data, length);
}

void BinaryDataBlock::addDataCopy(uint32_t idx, const unsigned char* data, uint32_t length) {
    checkInsertion(idx, length);
    if (length == 0) return;
    std::unique_ptr<unsigned char[]> copy(new unsigned char[length]);
    std::memcpy(copy.get(), data, length);
    DataElement* e = getNewDataElement();
    e->d_data = copy.get();
    e->d_dataLength = length;
    insertElement(idx, e);
    e->d_isDynamic = true;
    copy.release();
    incrementTotalLength(idx, length);
}

void BinaryDataBlock::addDataCopy(const unsigned char* data, uint32_t length) {
    addDataCopy(getTotalLength(), data, length);
}

void BinaryDataBlock::removeData(uint32_t idx, uint32_t length) {
    // The sum is made in 64 bits because a 32-bit one could wrap: 4294967295 + 2 would become 1
    // and pass.
    if (uint64_t(idx) + length > d_totalLength) throw outOfBoundsException;
    if (length == 0) return;
    // A split may need a segment: take it first so a failed allocation
    // leaves the chain as it was.
    DataElement* spare = getNewDataElement();
    decrementTotalLength(idx, length);
    uint32_t offset;
    DataElement* e = findElement(idx, &offset);
    uint32_t remaining = length;
    // Removing 6 bytes at index 2 from segments of 4, 3 and 5 shortens the first to 2 and the
    // second to 0, leaving 1 byte to take from the third. That one is split into an empty segment
    // and a part of 4, so 6 bytes remain.
    while (remaining > 0) {
        if (offset + remaining >= e->d_dataLength) {
            remaining -= e->d_dataLength - offset;
            e->d_dataLength = offset;
            offset = 0;
            e = e->d_next;
        } else {
            DataElement* part = spare;
            spare = nullptr;
            part->d_data = e->d_data + offset + remaining;
            part->d_dataLength = e->d_dataLength - offset - remaining;
            e->d_dataLength = offset;
            part->d_next = e->d_next;
            e->d_next = part;
            if (!part->d_next) d_tailElement = part;
            ++d_numElements;
            break;
        }
    }
    // Works because the pool hands out from the top down and nothing else was taken since: raising
    // the count makes the same, still blank segment the next one.
    if (spare) ++d_availableDataElements;  // unused: give it back to the pool
}

// The mark is not checked against the total length.
void BinaryDataBlock::setIndexMark(uint32_t idx) { d_mark = idx; }

uint32_t BinaryDataBlock::getCurrentIndexMark() const { return d_mark; }

// Hands out the current array from its last segment down. Full arrays stay in d_dataElementSets,
// and growing that vector moves only the pointers, so addresses of segments in the chain stay
// valid.
BinaryDataBlock::DataElement* BinaryDataBlock::getNewDataElement() {
    if (d_availableDataElements == 0) {
        const uint32_t size = d_dataElementSets.empty() ? sd_firstElementSet : sd_elementsPerSet;
        std::unique_ptr<DataElement[]> set(new DataElement[size]);
        d_dataElementSets.push_back(std::move(set));
        d_dataElements = d_dataElementSets.back().get();
        d_availableDataElements = size;
    }
    --d_availableDataElements;
    return &d_dataElements[d_availableDataElements];
}

// An index equal to the total is allowed and means append.
void BinaryDataBlock::checkInsertion(uint32_t idx, uint32_t length) const {
    // The total must stay representable, or every index above would be lost.
    if (idx > d_totalLength || length > UINT32_MAX - d_totalLength) throw outOfBoundsException;
}

void BinaryDataBlock::insertElement(uint32_t idx, DataElement* element) {
    if (!d_headElement) {
        d_headElement = d_tailElement = element;
        ++d_numElements;
        return;
    }
    if (idx == d_totalLength) {
        d_tailElement->d_next = element;
        d_tailElement = element;
        ++d_numElements;
        return;
    }
    // Take the second segment before touching the chain.
    DataElement* part = getNewDataElement();
    uint32_t offset;
    DataElement* e = findElement(idx, &offset);
    // Inserting at 4 in a 10-byte segment gives 4 bytes, the new segment, then 6. At 0 the first
    // piece is empty but stays, since it still holds the array or owner that the second piece
    // relies on.
    part->d_data = e->d_data + offset;
    part->d_dataLength = e->d_dataLength - offset;
    e->d_dataLength = offset;
    part->d_next = e->d_next;
    element->d_next = part;
    e->d_next = element;
    if (!part->d_next) d_tailElement = part;
    d_numElements += 2;
}

// The index must lie inside the chain, as there is no end test. On a boundary the later segment is
// chosen, and empty ones are skipped.
BinaryDataBlock::DataElement* BinaryDataBlock::findElement(uint32_t idx, uint32_t* offset) const {
    DataElement* e = d_headElement;
    while (idx >= e->d_dataLength) {
        idx -= e->d_dataLength;
        e = e->d_next;
    }
    *offset = idx;
    return e;
}

void BinaryDataBlock::incrementTotalLength(uint32_t idx, uint32_t length) {
    // An insertion exactly at the mark leaves it in place, so the new bytes come after it.
    if (idx < d_mark) d_mark += length;
    // A cached segment that starts before idx keeps its start even if it is split, so only later
    // or equal positions are dropped.
    if (d_cachedElementStartingIdx >= idx) resetCache();
    d_totalLength += length;
}

void BinaryDataBlock::decrementTotalLength(uint32_t idx, uint32_t length) {
    if (idx < d_mark) d_mark = length < d_mark ? d_mark - length : 0;
    if (d_cachedElementStartingIdx >= idx) resetCache();
    d_totalLength -= length;
}

void BinaryDataBlock::resetCache() const {
    d_cachedElement = d_headElement;
    d_cachedElementStartingIdx = 0;
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com
