// A chain of byte segments (a rope) with an index mark: the container in
// which input, intermediate and output bytes travel. Bytes can be inserted,
// appended and removed anywhere without copying what is already there; memory
// owned by a counted object can join a block without a copy. Every index is a
// byte index over the whole block. A bad index or range throws
// outOfBoundsException and leaves the block unchanged.
#ifndef VESKORA_TOLVANE_IBINARYDATABLOCK_H
#define VESKORA_TOLVANE_IBINARYDATABLOCK_H

#include <cstdint>

#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace tolvane {

class IBinaryDataBlock : public IRefCounted {
public:
    enum ITargetOutputDataException {
        zeroDataLengthException = 0,
        nullPointerException = 1,
        outOfBoundsException = 2,
        setOperationNotAvailableException = 3
    };

    virtual uint32_t getTotalLength() const = 0;
    // The number of segments, zero-length segments included.
    virtual uint32_t getNumDataBuffers() const = 0;
    // Segment idx: its bytes, with its length stored in *length.
    virtual const unsigned char* getDataBuffer(uint32_t idx, uint32_t* length) const = 0;
    virtual unsigned char getByte(uint32_t idx) const = 0;
    // Inserts length uninitialised owned bytes at idx for the caller to fill.
    virtual unsigned char* addData(uint32_t idx, uint32_t length) = 0;
    virtual unsigned char* addData(uint32_t length) = 0;
    // Inserts the caller's bytes without a copy; owner keeps them alive and
    // unchanged for as long as the block lives.
    virtual void addData(uint32_t idx, AutoRefCounted<IRefCounted> owner,
                         const unsigned char* data, uint32_t length) = 0;
    virtual void addData(AutoRefCounted<IRefCounted> owner, const unsigned char* data,
                         uint32_t length) = 0;
    virtual void addDataCopy(uint32_t idx, const unsigned char* data, uint32_t length) = 0;
    virtual void addDataCopy(const unsigned char* data, uint32_t length) = 0;
    virtual void removeData(uint32_t idx, uint32_t length) = 0;
    virtual void setIndexMark(uint32_t idx) = 0;
    virtual uint32_t getCurrentIndexMark() const = 0;

protected:
    ~IBinaryDataBlock() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
