/*
 * Exercises the action objects made by the Hurvel factory and the plain functions that pass them
 * out as untyped handles. Each test builds its objects through the factory, fills vectors or
 * blocks, and reads them back through one interface or the other. Identity is checked by comparing
 * raw pointers, ownership by reading the reference count. The expected counts therefore depend on
 * which handles are alive at that very line, and moving a declaration or a release can change
 * them.
 */
#include <veskora/CountedObject.h>
#include <veskora/hurvel/HurvelExports.h>
#include <veskora/hurvel/IHurvelFactory.h>
#include <veskora/hurvel/ITargetStatus.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace com::veskora;
using namespace com::veskora::hurvel;
using tolvane::IBinaryDataBlock;

// A status action as the converter makes them; only its type matters here.
class FakeStatus : public CountedObject<ITargetStatus> {
public:
    Type getType() const override { return statusActionType; }
    dravik::IStatusSchema::SupportStatusCommandType getStatusCommandType() const override {
        return dravik::IStatusSchema::EnqCmdType;
    }
    const unsigned char* getRequestCmd(size_t* length) const override {
        *length = 0;
        return 0;
    }
    size_t getMinimumResponseLength() const override { return 0; }
    size_t getCompleteResponseLength(const unsigned char*, size_t) const override { return 0; }
    bool isTranslatedStatusFixedLength() const override { return true; }
    size_t getTranslatedStatusLength() const override { return 0; }
    void translateResponse(const unsigned char*, size_t, unsigned char*, size_t,
                           size_t*) const override {}
};

const IHurvelFactory* factory() { return getHurvelFactory(); }

// Reads the count without a getter: addRef raises it by one, and release returns what is left once
// that one is taken away again. The caller must hold a reference of its own, or the release would
// destroy the object.
uint32_t countOf(const IRefCounted* object) {
    object->addRef();
    return object->release();
}

TEST(HurvelFactoryTest, KindAndCreateByName) {
    ASSERT_NE(factory(), nullptr);
    EXPECT_EQ(factory()->getFactoryType(), "HurvelFactory");
    AutoRefCounted<IHurvel> output = factory()->createHurvel("TargetOutputData");
    EXPECT_EQ(output->getType(), IHurvel::outputDataActionType);
    // The match is exact: an empty name, two names that createHurvel does not make and a
    // lower-case spelling are all refused.
    for (const char* bad : {"", "TargetStatus", "HurvelVector", "targetoutputdata"}) {
        try {
            factory()->createHurvel(bad);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining names, and the
            // streamed text tells which one was wrongly accepted.
            ADD_FAILURE() << bad;
        } catch (IHurvelFactory::HurvelFactoryException e) {
            EXPECT_EQ(e, IHurvelFactory::actionTypeNotSupported);
        }
    }
}

TEST(TargetOutputDataTest, BothGettersShareOneBlock) {
    AutoRefCounted<ITargetOutputData> output = factory()->createTargetOutputData();
    // A fresh output already has a block of length 0, so a reader need not expect null before the
    // first write.
    EXPECT_EQ(output->getLockedBuffer()->getTotalLength(), 0u);
    const unsigned char bytes[] = {0x1B, 0x40, 0x0A};
    output->getBuffer()->addDataCopy(bytes, 3);
    AutoRefCounted<const IBinaryDataBlock> locked = output->getLockedBuffer();
    EXPECT_EQ(locked->getTotalLength(), 3u);
    EXPECT_EQ(locked->getByte(2), 0x0A);
    // One getter gives a const block and the other a writable one, so the cast brings both to one
    // pointer type. Equal addresses show one shared object, where equal bytes could also come from
    // a copy.
    EXPECT_EQ(static_cast<const IBinaryDataBlock*>(output->getBuffer().operator->()),
              locked.operator->());
}

TEST(HurvelVectorTest, PutAtAndIndexErrors) {
    AutoRefCounted<IHurvelVector> v = factory()->createHurvelVector();
    EXPECT_THROW(v->getAt(0), IHurvelVector::IHurvelVectorException);
    EXPECT_THROW(v->removeAt(0), IHurvelVector::IHurvelVectorException);
    AutoRefCounted<IHurvel> a = factory()->createHurvel("TargetOutputData");
    AutoRefCounted<IHurvel> b = factory()->createHurvel("TargetOutputData");
    AutoRefCounted<IHurvel> c = factory()->createHurvel("TargetOutputData");
    v->putLast(a);
    v->putFirst(b);  // [b, a]
    // Index 9 lies far past the size of 2. putAt appends in that case, while getAt and removeAt
    // throw, so c lands at index 2.
    v->putAt(9, c);  // appended
    ASSERT_EQ(v->getSize(), 3u);
    EXPECT_EQ(v->getAt(0).operator->(), b.operator->());
    EXPECT_EQ(v->getAt(1).operator->(), a.operator->());
    EXPECT_EQ(v->getAt(2).operator->(), c.operator->());
    // EXPECT_THROW checks only the exception's type; the explicit catch also checks its value.
    // With three items, 3 is the first index out of range.
    try {
        v->getAt(3);
        FAIL();
    } catch (IHurvelVector::IHurvelVectorException e) {
        EXPECT_EQ(e, IHurvelVector::indexOutOfRangeException);
    }
    // Removal closes the gap, so a moves from index 1 to 0.
    v->removeAt(0);
    EXPECT_EQ(v->getAt(0).operator->(), a.operator->());
    // The vector has dropped its reference to b, which leaves the local handle as the one holder.
    EXPECT_EQ(countOf(b.operator->()), 1u);
}

TEST(HurvelExportsTest, OutputDataHandles) {
    AutoRefCounted<IHurvelVector> v = factory()->createHurvelVector();
    EXPECT_EQ(HurvelVector_getSize(v.operator->()), 0u);
    // Where getAt throws, the exported function answers an index out of range with null.
    EXPECT_EQ(HurvelVector_getTargetOutputDataAt(v.operator->(), 0), nullptr);

    AutoRefCounted<ITargetOutputData> first = factory()->createTargetOutputData();
    AutoRefCounted<ITargetOutputData> last = factory()->createTargetOutputData();
    v->putLast(static_pointer_cast<IHurvel>(first));
    // Placed between the two outputs, so that index 1 is in range but holds an action of the wrong
    // type.
    v->putLast(AutoRefCounted<IHurvel>(new FakeStatus));
    v->putLast(static_pointer_cast<IHurvel>(last));
    EXPECT_EQ(HurvelVector_getSize(v.operator->()), 3u);

    // The null at index 1 stands for the status action, the one at index 3 for the first index
    // past the end.
    const std::vector<ITargetOutputData*> expected = {first.operator->(), nullptr,
                                                      last.operator->(), nullptr};
    for (uint32_t i = 0; i < expected.size(); ++i) {
        void* handle = HurvelVector_getTargetOutputDataAt(v.operator->(), i);
        EXPECT_EQ(handle, expected[i]) << i;
        if (handle == nullptr) continue;
        EXPECT_EQ(countOf(expected[i]), 3u);  // ours, the vector's, the host's
        // The handle came with a reference of its own. Without this release the object would
        // outlive the test.
        TargetOutputData_release(handle);
    }

    const unsigned char bytes[] = {1, 2, 3, 4};
    last->getBuffer()->addDataCopy(bytes, 4);
    void* block = TargetOutputData_getBinaryDataBlock(last.operator->());
    ASSERT_NE(block, nullptr);
    IBinaryDataBlock* raw = static_cast<IBinaryDataBlock*>(block);
    EXPECT_EQ(raw->getTotalLength(), 4u);
    // The host's handle keeps the block after the output data and vector go.
    v = AutoRefCounted<IHurvelVector>();
    last = AutoRefCounted<ITargetOutputData>();
    EXPECT_EQ(raw->getByte(3), 4);
    // This was the last reference, so the count reaches 0 and raw must not be used afterwards.
    EXPECT_EQ(raw->release(), 0u);
}

TEST(HurvelExportsTest, CountsAndNullHandles) {
    AutoRefCounted<IHurvelVector> v = factory()->createHurvelVector();
    HurvelVector_addRef(v.operator->());
    EXPECT_EQ(countOf(v.operator->()), 2u);
    HurvelVector_release(v.operator->());
    AutoRefCounted<ITargetOutputData> output = factory()->createTargetOutputData();
    TargetOutputData_addRef(output.operator->());
    EXPECT_EQ(countOf(output.operator->()), 2u);
    TargetOutputData_release(output.operator->());
    EXPECT_EQ(countOf(output.operator->()), 1u);

    EXPECT_EQ(HurvelVector_getSize(nullptr), 0u);
    EXPECT_EQ(HurvelVector_getTargetOutputDataAt(nullptr, 0), nullptr);
    EXPECT_EQ(TargetOutputData_getBinaryDataBlock(nullptr), nullptr);
    // These four calls have no result to check; they pass by returning normally on a null handle.
    HurvelVector_addRef(nullptr);
    HurvelVector_release(nullptr);
    TargetOutputData_addRef(nullptr);
    TargetOutputData_release(nullptr);
}

}  // namespace
