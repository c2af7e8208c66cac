// A plain counted vector for the test plug-ins, serving as the device-action
// vector and as the target-action vector (their interfaces differ only in
// the index type of getAt).
#ifndef VESKORA_TOLVANE_TESTS_TESTVECTOR_H
#define VESKORA_TOLVANE_TESTS_TESTVECTOR_H

#include <veskora/CountedObject.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "veskora/dravik/IDravikVector.h"
#include "veskora/hurvel/IHurvelVector.h"

namespace com {
namespace veskora {
namespace tolvane {
namespace test {

template <class Interface, class Element, class GetIndex>
class TestVector : public CountedObject<Interface> {
public:
    explicit TestVector(size_t size) : d_elements(size) {}

    size_t getSize() const override { return d_elements.size(); }
    AutoRefCounted<Element> getAt(GetIndex index) const override {
        if (index >= d_elements.size()) throw Interface::indexOutOfRangeException;
        return d_elements[index];
    }
    void putAt(size_t index, AutoRefCounted<Element> element) override {
        if (index > d_elements.size()) index = d_elements.size();
        d_elements.insert(d_elements.begin() + long(index), element);
    }
    void putFirst(AutoRefCounted<Element> element) override { putAt(0, element); }
    void putLast(AutoRefCounted<Element> element) override {
        putAt(d_elements.size(), element);
    }
    void removeAt(uint32_t index) override {
        if (index >= d_elements.size()) throw Interface::indexOutOfRangeException;
        d_elements.erase(d_elements.begin() + long(index));
    }
    virtual ~TestVector() {}

private:
    std::vector<AutoRefCounted<Element>> d_elements;
};

typedef TestVector<dravik::IDravikVector, dravik::IDravik, size_t> TestDravikVector;
typedef TestVector<hurvel::IHurvelVector, hurvel::IHurvel, uint32_t> TestHurvelVector;

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
