/*
 * Holds one byte array whose size is fixed by a single call of initialize. Until that call has
 * succeeded, the length and both buffer getters throw notInitializedException.
 */
#include "BinaryDataBuffer.h"

namespace com {
namespace veskora {
namespace tolvane {

BinaryDataBuffer::BinaryDataBuffer()
    : d_initialized(false), d_buffer(nullptr), d_length(0) {}

BinaryDataBuffer::~BinaryDataBuffer() { delete[] d_buffer; }

unsigned char* BinaryDataBuffer::initialize(uint32_t length) {
    if (d_initialized) throw alreadyInitializedException;
    if (length == 0) throw zeroLengthException;
    d_buffer = new unsigned char[length];
    d_length = length;
    // Set after the allocation, so if new throws, initialize can be called again.
    d_initialized = true;
    return d_buffer;
}

uint32_t BinaryDataBuffer::getLength() const {
    if (!d_initialized) throw notInitializedException;
    return d_length;
}

// The array stays owned by this object and is deleted with it.
unsigned char* BinaryDataBuffer::getBuffer(uint32_t* length) {
    if (!d_initialized) throw notInitializedException;
    if (length) *length = d_length;
    return d_buffer;
}

const unsigned char* BinaryDataBuffer::getLockedBuffer(uint32_t* length) const {
    if (!d_initialized) throw notInitializedException;
    if (length) *length = d_length;
    return d_buffer;
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com
