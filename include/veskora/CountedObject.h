// The reference count of a concrete counted class: born with one reference,
// deleted through its virtual destructor by the release that reaches 0.
// Counts are plain integers; an object is used by one thread at a time.
#ifndef VESKORA_COUNTEDOBJECT_H
#define VESKORA_COUNTEDOBJECT_H

#include <veskora/IRefCounted.h>

#include <cstdint>

namespace com {
namespace veskora {

template <class Interface>
class CountedObject : public Interface {
public:
    uint32_t addRef() const override { return ++d_refCount; }

    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }

    CountedObject(const CountedObject&) = delete;
    CountedObject& operator=(const CountedObject&) = delete;

protected:
    CountedObject() : d_refCount(1) {}
    virtual ~CountedObject() {}

    // The current count, for an owner that reuses an object no one else holds.
    uint32_t refCount() const { return d_refCount; }

private:
    mutable uint32_t d_refCount;
};

}  // namespace veskora
}  // namespace com

#endif
