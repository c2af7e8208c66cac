// The counted interface base and the owning pointer shared by every library.
//
// Every interface that crosses a library boundary derives from IRefCounted.
// A concrete object is born with one reference; release() deletes it when the
// count reaches 0, through the concrete class's virtual destructor. Nothing is
// deleted through an interface pointer, so the interfaces' destructors are
// protected and not virtual (no vtable slot). AutoRefCounted<T> adopts a
// pointer without addRef, takes a reference on copy and gives one back on
// destruction. Counts are plain integers for objects of one emulator (one
// thread at a time); CountedObject takes an atomic count for the objects that
// several emulators share.
#ifndef VESKORA_IREFCOUNTED_H
#define VESKORA_IREFCOUNTED_H

#include <cstdint>
#include <type_traits>

namespace com {
namespace veskora {

class IRefCounted {
public:
    virtual uint32_t addRef() const = 0;
    virtual uint32_t release() const = 0;

protected:
    ~IRefCounted() = default;
};

template <class T>
class AutoRefCounted {
public:
    AutoRefCounted() : d_refCounted(0) {}

    // Adopts p: no addRef, so a fresh object is owned exactly once.
    AutoRefCounted(T* p) : d_refCounted(p) {}

    AutoRefCounted(const AutoRefCounted& other) : d_refCounted(other.d_refCounted) {
        if (d_refCounted) d_refCounted->addRef();
    }

    ~AutoRefCounted() {
        if (d_refCounted) d_refCounted->release();
    }

    AutoRefCounted& operator=(const AutoRefCounted& other) {
        T* p = other.d_refCounted;
        if (p) p->addRef();  // before the release, so self-assignment is safe
        if (d_refCounted) d_refCounted->release();
        d_refCounted = p;
        return *this;
    }

    T* operator->() const { return d_refCounted; }
    T& operator*() const { return *d_refCounted; }
    bool operator!() const { return d_refCounted == 0; }

    // Hands out the raw pointer with one added reference for the caller.
    T* get() const {
        if (d_refCounted) d_refCounted->addRef();
        return d_refCounted;
    }

private:
    T* d_refCounted;
};

// The pointer argument is not deduced, so `p == 0` compiles.
template <class T>
bool operator==(const AutoRefCounted<T>& a, typename std::common_type<T*>::type b) {
    AutoRefCounted<T> held(a.get());  // drops the extra reference at once
    return held.operator->() == b;
}

template <class T>
bool operator!=(const AutoRefCounted<T>& a, typename std::common_type<T*>::type b) {
    return !(a == b);
}

template <class T, class U>
AutoRefCounted<T> static_pointer_cast(const AutoRefCounted<U>& u) {
    return AutoRefCounted<T>(static_cast<T*>(u.get()));
}

template <class T, class U>
AutoRefCounted<T> const_pointer_cast(const AutoRefCounted<U>& u) {
    return AutoRefCounted<T>(const_cast<T*>(u.get()));
}

template <class T>
AutoRefCounted<T> make_autorefcounted_this(T* self) {
    self->addRef();
    return AutoRefCounted<T>(self);
}

}  // namespace veskora
}  // namespace com

#endif
