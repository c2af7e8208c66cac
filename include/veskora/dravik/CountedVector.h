// The one implementation of the ordered vector operations shared by the
// action, sensor and target action vectors. Interface is the vector
// interface; the element and index types are taken from its own operations,
// so each vector keeps its exact signatures. Elements are counted pointers
// (null allowed); putAt at or beyond the size appends; getAt and removeAt at
// or beyond it throw Interface::indexOutOfRangeException; putFirst and
// putLast go through the virtual putAt.
#ifndef VESKORA_DRAVIK_COUNTEDVECTOR_H
#define VESKORA_DRAVIK_COUNTEDVECTOR_H

#include <veskora/IRefCounted.h>
#include <veskora/CountedObject.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace com {
namespace veskora {
namespace dravik {

// The index and element types of a vector interface's operations.
template <class Method>
struct VectorMethodTypes;

template <class C, class R, class Index>
struct VectorMethodTypes<R (C::*)(Index) const> {
    typedef Index IndexType;
};

template <class C, class R, class Index>
struct VectorMethodTypes<R (C::*)(Index)> {
    typedef Index IndexType;
};

template <class C, class R, class Index, class Element>
struct VectorMethodTypes<R (C::*)(Index, Element)> {
    typedef Index IndexType;
    typedef Element ElementType;
};

template <class Interface>
class CountedVector : public CountedObject<Interface> {
public:
    typedef decltype(std::declval<const Interface&>().getSize()) SizeType;
    typedef typename VectorMethodTypes<decltype(&Interface::getAt)>::IndexType GetIndex;
    typedef typename VectorMethodTypes<decltype(&Interface::putAt)>::IndexType PutIndex;
    typedef typename VectorMethodTypes<decltype(&Interface::putAt)>::ElementType Element;
    typedef typename VectorMethodTypes<decltype(&Interface::removeAt)>::IndexType RemoveIndex;

    SizeType getSize() const override { return static_cast<SizeType>(d_vector.size()); }

    Element getAt(GetIndex index) const override {
        if (static_cast<size_t>(index) >= d_vector.size()) throw Interface::indexOutOfRangeException;
        return d_vector[index];
    }

    void putAt(PutIndex index, Element element) override {
        if (static_cast<size_t>(index) >= d_vector.size()) {
            d_vector.push_back(element);
        } else {
            d_vector.insert(d_vector.begin() + index, element);
        }
    }

    void putFirst(Element element) override { this->putAt(0, element); }

    void putLast(Element element) override {
        this->putAt(static_cast<PutIndex>(this->getSize()), element);
    }

    void removeAt(RemoveIndex index) override {
        if (static_cast<size_t>(index) >= d_vector.size()) throw Interface::indexOutOfRangeException;
        d_vector.erase(d_vector.begin() + index);
    }

private:
    std::vector<Element> d_vector;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
