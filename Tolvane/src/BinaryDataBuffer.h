// The byte buffer: one array allocated by its single successful initialize
// and freed with the object.
#ifndef VESKORA_TOLVANE_BINARYDATABUFFER_H
#define VESKORA_TOLVANE_BINARYDATABUFFER_H

#include <veskora/CountedObject.h>
#include <cstdint>

#include "veskora/tolvane/IBinaryDataBuffer.h"

namespace com {
namespace veskora {
namespace tolvane {

class BinaryDataBuffer : public CountedObject<IBinaryDataBuffer> {
public:
    BinaryDataBuffer();

    unsigned char* initialize(uint32_t length) override;
    uint32_t getLength() const override;
    unsigned char* getBuffer(uint32_t* length) override;
    const unsigned char* getLockedBuffer(uint32_t* length) const override;

    virtual ~BinaryDataBuffer();

private:
    BinaryDataBuffer(const BinaryDataBuffer&) = delete;
    BinaryDataBuffer& operator=(const BinaryDataBuffer&) = delete;

    bool d_initialized;
    unsigned char* d_buffer;
    uint32_t d_length;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
