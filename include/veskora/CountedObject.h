// The reference count of a concrete counted class: born with one reference,
// deleted through its virtual destructor by the release that reaches 0.
// Counts are plain integers for objects of one emulator, used by one thread
// at a time; an object that several emulators share (and so several
// threads) counts with Count = std::atomic<uint32_t>.
#ifndef VESKORA_COUNTEDOBJECT_H
#define VESKORA_COUNTEDOBJECT_H

#include <veskora/IRefCounted.h>

#include <cstdint>

namespace com {
namespace veskora {

template <class Interface, class Count = uint32_t>
class CountedObject : public Interface {
public:
    uint32_t addRef() const override { return ++d_refCount; }

    uint32_t release() const override {
        const uint32_t left = --d_refCount;
        if (left != 0) return left;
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
    mutable Count d_refCount;
};

}  // namespace veskora
}  // namespace com

#endif
