// The ordered vector of read-only sensors given to a status schema; the same
// operations and rules as the action vector.
#ifndef VESKORA_DRAVIK_ISENSORVECTOR_H
#define VESKORA_DRAVIK_ISENSORVECTOR_H

#include <veskora/IRefCounted.h>
#include <veskora/dravik/ISensor.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class ISensorVector : public IRefCounted {
public:
    enum ISensorVectorException {
        indexOutOfRangeException = 0
    };

    virtual uint32_t getSize() const = 0;
    virtual AutoRefCounted<const ISensor> getAt(uint32_t index) const = 0;
    virtual void putAt(uint32_t index, AutoRefCounted<const ISensor> sensor) = 0;
    virtual void putFirst(AutoRefCounted<const ISensor> sensor) = 0;
    virtual void putLast(AutoRefCounted<const ISensor> sensor) = 0;
    virtual void removeAt(uint32_t index) = 0;

protected:
    ~ISensorVector() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
