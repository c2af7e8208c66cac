// The ordered vector of device actions that travels from the source emulator
// through the filters to the target converter. It holds one reference per
// element; an action may stand in it more than once and in several vectors;
// null elements are stored like any other. putAt at or beyond the size
// appends; getAt and removeAt at or beyond it throw indexOutOfRangeException.
#ifndef VESKORA_DRAVIK_IDRAVIKVECTOR_H
#define VESKORA_DRAVIK_IDRAVIKVECTOR_H

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravik.h>

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IDravikVector : public IRefCounted {
public:
    enum IDravikVectorException {
        indexOutOfRangeException = 0
    };

    virtual size_t getSize() const = 0;
    virtual AutoRefCounted<IDravik> getAt(size_t index) const = 0;
    virtual void putAt(size_t index, AutoRefCounted<IDravik> dravik) = 0;
    virtual void putFirst(AutoRefCounted<IDravik> dravik) = 0;
    virtual void putLast(AutoRefCounted<IDravik> dravik) = 0;
    virtual void removeAt(uint32_t index) = 0;

protected:
    ~IDravikVector() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
