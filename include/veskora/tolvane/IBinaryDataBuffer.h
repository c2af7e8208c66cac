// One owned byte array with a reference count: it keeps the memory of a block
// segment or of a raster plane alive. It is created empty and can be
// initialised exactly once; its bytes are not zeroed.
#ifndef VESKORA_TOLVANE_IBINARYDATABUFFER_H
#define VESKORA_TOLVANE_IBINARYDATABUFFER_H

#include <cstdint>

#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace tolvane {

class IBinaryDataBuffer : public IRefCounted {
public:
    enum BinaryDataBufferException {
        alreadyInitializedException = 0,
        notInitializedException = 1,
        zeroLengthException = 2
    };

    virtual unsigned char* initialize(uint32_t length) = 0;
    virtual uint32_t getLength() const = 0;
    virtual unsigned char* getBuffer(uint32_t* length) = 0;
    virtual const unsigned char* getLockedBuffer(uint32_t* length) const = 0;

protected:
    ~IBinaryDataBuffer() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
