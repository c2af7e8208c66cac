// Byte buffers: one initialisation, and every misuse reported.
#include "BinaryDataBuffer.h"

#include <gtest/gtest.h>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::tolvane::BinaryDataBuffer;
using com::veskora::tolvane::IBinaryDataBuffer;

// Turns the exception an operation throws into a number that EXPECT_EQ can compare. The operation
// is a plain function pointer, so a lambda must capture nothing to convert to it, and the buffer
// travels as an argument.
int thrownBy(void (*operation)(IBinaryDataBuffer&),
                                                      IBinaryDataBuffer& buffer) {
    try {
        operation(buffer);
    } catch (IBinaryDataBuffer::BinaryDataBufferException e) {
        return e;
    }
    // Reached when the operation returned normally. The failure is non-fatal, so the function can
    // still return a value.
    ADD_FAILURE() << "no exception";
    return -1;
}

TEST(BinaryDataBuffer, UninitialisedRefusesAccess) {
    AutoRefCounted<IBinaryDataBuffer> buffer(new BinaryDataBuffer);
    EXPECT_EQ(IBinaryDataBuffer::notInitializedException,
              thrownBy([](IBinaryDataBuffer& b) { b.getLength(); }, *buffer));
    EXPECT_EQ(IBinaryDataBuffer::notInitializedException, thrownBy([](IBinaryDataBuffer& b) {
                  uint32_t length;
                  b.getBuffer(&length);
              }, *buffer));
    EXPECT_EQ(IBinaryDataBuffer::notInitializedException, thrownBy([](IBinaryDataBuffer& b) {
                  uint32_t length;
                  static_cast<const IBinaryDataBuffer&>(b).getLockedBuffer(&length);
              }, *buffer));
    // Tried on a fresh buffer, so the code reported is about the length and not about a second
    // initialisation.
    EXPECT_EQ(IBinaryDataBuffer::zeroLengthException,
              thrownBy([](IBinaryDataBuffer& b) { b.initialize(0); }, *buffer));
}

TEST(BinaryDataBuffer, InitialisesOnce) {
    AutoRefCounted<IBinaryDataBuffer> buffer(new BinaryDataBuffer);
    unsigned char* bytes = buffer->initialize(16);
    // The first and last of the 16 bytes, indexes 0 and 15, are marked so that the final checks
    // show the refused initialize(4) left storage and contents alone.
    bytes[0] = 0x5a;
    bytes[15] = 0xa5;
    EXPECT_EQ(IBinaryDataBuffer::alreadyInitializedException,
              thrownBy([](IBinaryDataBuffer& b) { b.initialize(4); }, *buffer));
    uint32_t length = 0;
    EXPECT_EQ(bytes, buffer->getBuffer(&length));
    EXPECT_EQ(16u, length);
    EXPECT_EQ(bytes, buffer->getLockedBuffer(&length));
    EXPECT_EQ(16u, buffer->getLength());
    EXPECT_EQ(0x5a, bytes[0]);
    EXPECT_EQ(0xa5, bytes[15]);
}

}  // namespace
