// The library's C functions: handles, references and the 0/NULL results.
#include "PipelineFixture.h"

#include "veskora/IFactory.h"
#include "veskora/hurvel/IHurvelVector.h"
#include "veskora/tolvane/ITolvaneFactory.h"
#include "veskora/tolvane/TolvaneExports.h"

// Declared by hand, so it must stay in step with the definition: C linkage carries no parameter or
// return types, and the linker would accept a mismatch.
extern "C" const com::veskora::IFactory* getFactory();

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::hurvel::IHurvelVector;
using com::veskora::tolvane::IBinaryDataBlock;
using com::veskora::tolvane::IBinaryDataBuffer;
using com::veskora::tolvane::ITolvane;
using com::veskora::tolvane::test::PipelineFixture;

const unsigned char sd_bytes[] = {'a', 'b', 'c'};

TEST(TolvaneFactory, CreatesObjects) {
    const com::veskora::tolvane::ITolvaneFactory* factory = getTolvaneFactory();
    ASSERT_NE(nullptr, factory);
    // Both entry points must hand out the same object. The cast brings the pointer to the base
    // type before the addresses are compared.
    EXPECT_EQ(static_cast<const com::veskora::IFactory*>(factory), getFactory());
    EXPECT_EQ("TolvaneFactory", factory->getFactoryType());

    AutoRefCounted<IBinaryDataBlock> block = factory->createBinaryDataBlock();
    EXPECT_EQ(0u, block->getNumDataBuffers());
    AutoRefCounted<IBinaryDataBuffer> buffer = factory->createBinaryDataBuffer();
    EXPECT_THROW(buffer->getLength(), IBinaryDataBuffer::BinaryDataBufferException);
    AutoRefCounted<ITolvane> tolvane = factory->createTolvane();
    EXPECT_THROW(tolvane->emulate(sd_bytes, 3), ITolvane::TolvaneException);
    // Each create operation hands out the object's only reference.
    EXPECT_EQ(2u, block->addRef());
    // Takes back the reference added just above, so that block's destructor drops the last one.
    EXPECT_EQ(1u, block->release());
}

TEST(BinaryDataBlockExports, ReadsSegments) {
    AutoRefCounted<IBinaryDataBlock> block = getTolvaneFactory()->createBinaryDataBlock();
    // get adds a reference of its own, so the handle owns one count beside block's. The count runs
    // 2 here, 3 after BinaryDataBlock_addRef, 2 once block is emptied, 1 after the first release
    // and 0 after the second.
    IBinaryDataBlock* handle = block.get();
    uint32_t length = 99;
    EXPECT_EQ(0u, BinaryDataBlock_getNumDataBuffers(handle));
    EXPECT_EQ(nullptr, BinaryDataBlock_getDataBuffer(handle, 0, &length));

    block->addDataCopy(sd_bytes, 3);
    // A bare 0 is also a null pointer constant; the explicit type makes this a length and adds a
    // segment of zero bytes.
    block->addData(uint32_t(0));
    block->addDataCopy(sd_bytes, 2);
    EXPECT_EQ(3u, BinaryDataBlock_getNumDataBuffers(handle));
    // Three segments have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(nullptr, BinaryDataBlock_getDataBuffer(handle, 3, &length));
    EXPECT_EQ(nullptr, BinaryDataBlock_getDataBuffer(handle, 0, nullptr));
    const unsigned char* third = BinaryDataBlock_getDataBuffer(handle, 2, &length);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(2u, length);
    EXPECT_EQ('a', third[0]);
    // Set back to a value no segment has, so that the 0 read below must have been written by the
    // call.
    length = 99;
    // An empty segment still gives a pointer, which keeps it apart from the NULL of a bad index.
    EXPECT_NE(nullptr, BinaryDataBlock_getDataBuffer(handle, 1, &length));
    EXPECT_EQ(0u, length);

    // The host's reference keeps the block after the library lets go.
    BinaryDataBlock_addRef(handle);
    block = AutoRefCounted<IBinaryDataBlock>();
    BinaryDataBlock_release(handle);
    EXPECT_EQ(3u, BinaryDataBlock_getNumDataBuffers(handle));
    BinaryDataBlock_release(handle);
}

TEST(TolvaneExports, RefusesBadCalls) {
    void* tolvane = Tolvane_create();
    ASSERT_NE(nullptr, tolvane);
    EXPECT_EQ(nullptr, Tolvane_emulate(tolvane, sd_bytes, 3));
    // The .txt ending names no known set type, and the C function reports that as 0 instead of
    // letting an exception out.
    EXPECT_EQ(0u, Tolvane_initializeFromFile(tolvane, "configuration.txt", VESKORA_PLUGIN_DIR));
    EXPECT_EQ(0u, Tolvane_initializeFromFile(tolvane, nullptr, VESKORA_PLUGIN_DIR));
    EXPECT_EQ(0u, Tolvane_initializeFromFile(tolvane, "conf.bin", nullptr));
    EXPECT_EQ(0u, Tolvane_initializeFromData(tolvane, nullptr, sd_bytes, 3, VESKORA_PLUGIN_DIR));
    // The type is valid here, but the three bytes are not a serialised set.
    EXPECT_EQ(0u, Tolvane_initializeFromData(tolvane, "BinaryConfigurationSet", sd_bytes, 3,
                                             VESKORA_PLUGIN_DIR));
    EXPECT_EQ(0u, Tolvane_initializeFromData(tolvane, "BinaryConfigurationSet", nullptr, 3,
                                             VESKORA_PLUGIN_DIR));
    // None of the failed initialisations may leave the emulator ready.
    EXPECT_EQ(nullptr, Tolvane_emulate(tolvane, sd_bytes, 3));
    EXPECT_EQ(0u, Tolvane_initializeFromFile(nullptr, "conf.bin", VESKORA_PLUGIN_DIR));
    EXPECT_EQ(nullptr, Tolvane_emulate(nullptr, sd_bytes, 3));
    Tolvane_release(tolvane);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the fixture get a
// suite name of their own.
class TolvaneExportsPipeline : public PipelineFixture {};

TEST_F(TolvaneExportsPipeline, EmulatesThroughHandles) {
    void* tolvane = Tolvane_create();
    const std::vector<unsigned char> data = serialized();
    ASSERT_EQ(1u, Tolvane_initializeFromData(tolvane, "BinaryConfigurationSet", data.data(),
                                             data.size(), VESKORA_PLUGIN_DIR));
    // NULL is refused with a length of 3 but accepted further down with a length of 0.
    EXPECT_EQ(nullptr, Tolvane_emulate(tolvane, nullptr, 3));

    void* result = Tolvane_emulate(tolvane, sd_bytes, 3);
    ASSERT_NE(nullptr, result);
    IHurvelVector* vector = static_cast<IHurvelVector*>(result);
    // No preprocessor is configured, so the three input bytes reach the source emulator unchanged
    // and give three elements.
    EXPECT_EQ(3u, vector->getSize());
    // The handle carries the only reference left.
    EXPECT_EQ(0u, vector->release());

    result = Tolvane_emulate(tolvane, nullptr, 0);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(0u, static_cast<IHurvelVector*>(result)->getSize());
    static_cast<IHurvelVector*>(result)->release();

    // The host's own reference outlives the library's.
    Tolvane_addRef(tolvane);
    // Creation and Tolvane_addRef make two references. This release leaves one, which must keep
    // the emulator working until the last line.
    Tolvane_release(tolvane);
    void* again = Tolvane_emulate(tolvane, sd_bytes, 1);
    ASSERT_NE(nullptr, again);
    static_cast<IHurvelVector*>(again)->release();
    Tolvane_release(tolvane);
}

TEST_F(TolvaneExportsPipeline, EmptyPipelineResultIsNull) {
    // Makes the test converter return no result. Initialisation still succeeds, and the empty
    // reference from emulate comes out of the C function as NULL.
    setString("Test/Converter/Empty", "");
    void* tolvane = Tolvane_create();
    const std::vector<unsigned char> data = serialized();
    ASSERT_EQ(1u, Tolvane_initializeFromData(tolvane, "BinaryConfigurationSet", data.data(),
                                             data.size(), VESKORA_PLUGIN_DIR));
    EXPECT_EQ(nullptr, Tolvane_emulate(tolvane, sd_bytes, 3));
    Tolvane_release(tolvane);
}

}  // namespace
