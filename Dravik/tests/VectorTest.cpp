// The shared vector operations, run over the action and sensor vectors.
#include <veskora/dravik/IDravikFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace com::veskora;
using namespace com::veskora::dravik;

// Exercises the insert, remove, index and sharing rules of the action and sensor vectors, with all
// objects made by the one factory that factory() returns. The action tests flatten a vector
// through contents, so order and identity are compared in one expression. Each test builds its own
// vectors, so none depends on another having run first.
const IDravikFactory* factory() { return getDravikFactory(); }

// The pointers returned carry no reference, because element drops its own at the end of each pass.
// They are good for comparing only while the vector or the caller still holds the objects.
std::vector<IDravik*> contents(const AutoRefCounted<IDravikVector>& v) {
    std::vector<IDravik*> out;
    for (size_t i = 0; i < v->getSize(); ++i) {
        AutoRefCounted<IDravik> element = v->getAt(i);
        out.push_back(element.operator->());
    }
    return out;
}

TEST(DravikVectorTest, PutAtInsertsOrAppends) {
    AutoRefCounted<IDravikVector> v = factory()->createDravikVector();
    AutoRefCounted<IDravik> x = factory()->createDravik("PageEndAction");
    AutoRefCounted<IDravik> y = factory()->createDravik("PaperCutterAction");
    AutoRefCounted<IDravik> z = factory()->createDravik("GenericDeviceAction");
    AutoRefCounted<IDravik> a = factory()->createDravik("GenericRaster");
    AutoRefCounted<IDravik> b = factory()->createDravik("ThermalPrintHeadAction");
    v->putLast(y);
    v->putFirst(x);
    // Index 2 equals the size here, so this insert is an append.
    v->putAt(2, z);
    EXPECT_EQ(contents(v), (std::vector<IDravik*>{x.operator->(), y.operator->(), z.operator->()}));
    // An index past the end does not throw on insert: 7 with three elements stored lands at index
    // 3.
    v->putAt(7, a);
    EXPECT_EQ(v->getSize(), 4u);
    EXPECT_EQ(contents(v).back(), a.operator->());
    v->removeAt(3);
    // Removing index 3 took a out again, so b goes in at 1 and moves y and z up by one.
    v->putAt(1, b);
    EXPECT_EQ(contents(v), (std::vector<IDravik*>{x.operator->(), b.operator->(), y.operator->(),
                                                  z.operator->()}));
    v->putLast(AutoRefCounted<IDravik>());  // null elements are stored too
    EXPECT_EQ(v->getSize(), 5u);
    EXPECT_TRUE(!v->getAt(4));
}

TEST(DravikVectorTest, IndexErrors) {
    AutoRefCounted<IDravikVector> v = factory()->createDravikVector();
    EXPECT_THROW(v->removeAt(0), IDravikVector::IDravikVectorException);
    EXPECT_THROW(v->getAt(0), IDravikVector::IDravikVectorException);
    // With three elements the last valid index is 2, so 3 is the first one that must fail.
    for (int i = 0; i < 3; ++i) v->putLast(factory()->createDravik("PageEndAction"));
    try {
        v->getAt(3);
        FAIL();
    } catch (IDravikVector::IDravikVectorException e) {
        EXPECT_EQ(e, IDravikVector::indexOutOfRangeException);
    }
    EXPECT_THROW(v->removeAt(3), IDravikVector::IDravikVectorException);
    EXPECT_EQ(v->getSize(), 3u);
}

TEST(DravikVectorTest, SharedElementOutlivesRemoval) {
    AutoRefCounted<IDravikVector> first = factory()->createDravikVector();
    AutoRefCounted<IDravikVector> second = factory()->createDravikVector();
    IPageEndAction* raw;
    {
        AutoRefCounted<IPageEndAction> page = factory()->createPageEndAction();
        page->setBreakType(IPageEndAction::endDocumentBreakType);
        raw = page.operator->();
        first->putLast(static_pointer_cast<IDravik>(page));
        second->putLast(static_pointer_cast<IDravik>(page));
        second->putLast(static_pointer_cast<IDravik>(page));
    }
    // addRef answers the new count: one reference in first, two in second as the same object is
    // stored twice, plus this one. page gave up its own at the end of the block.
    EXPECT_EQ(raw->addRef(), 4u);
    raw->release();
    first->removeAt(0);
    second->removeAt(0);
    // Still alive through the second vector (ASan reports a use after free).
    EXPECT_EQ(raw->getBreakType(), IPageEndAction::endDocumentBreakType);
    // Each vector lost one entry, so a single stored reference and this one make 2.
    EXPECT_EQ(raw->addRef(), 2u);
    raw->release();
}

TEST(SensorVectorTest, SameRules) {
    AutoRefCounted<ISensorVector> v = factory()->createSensorVector();
    AutoRefCounted<ISensor> s = factory()->createSensor();
    s->setId("S");
    v->putAt(5, const_pointer_cast<const ISensor>(s));
    EXPECT_EQ(v->getSize(), 1u);
    EXPECT_EQ(v->getAt(0)->getId(), "S");
    EXPECT_THROW(v->getAt(1), ISensorVector::ISensorVectorException);
    EXPECT_THROW(v->removeAt(1), ISensorVector::ISensorVectorException);

    // The returned sensor is ignored: passing v is enough to have the new sensor appended to it.
    factory()->createSensor("Paper End", true, v);
    ASSERT_EQ(v->getSize(), 2u);
    EXPECT_EQ(v->getAt(1)->getId(), "Paper End");
    EXPECT_TRUE(v->getAt(1)->getValue());
    v->removeAt(0);
    EXPECT_EQ(v->getAt(0)->getId(), "Paper End");
}

}  // namespace
