// The ordered vector of target actions returned to the host. It holds one
// reference per element; putAt at or beyond the size appends; getAt and
// removeAt at or beyond it throw indexOutOfRangeException.
#ifndef VESKORA_HURVEL_IHURVELVECTOR_H
#define VESKORA_HURVEL_IHURVELVECTOR_H

#include <veskora/IRefCounted.h>
#include <veskora/hurvel/IHurvel.h>

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace hurvel {

class IHurvelVector : public IRefCounted {
public:
    enum IHurvelVectorException {
        indexOutOfRangeException = 0
    };

    virtual size_t getSize() const = 0;
    virtual AutoRefCounted<IHurvel> getAt(uint32_t index) const = 0;
    virtual void putAt(size_t index, AutoRefCounted<IHurvel> hurvel) = 0;
    virtual void putFirst(AutoRefCounted<IHurvel> hurvel) = 0;
    virtual void putLast(AutoRefCounted<IHurvel> hurvel) = 0;
    virtual void removeAt(uint32_t index) = 0;

protected:
    ~IHurvelVector() = default;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
