// One device action: something the emulated printer was told to do, in a
// form independent of any printer's command language. Actions are created by
// the device-action factory and always handled through counted pointers.
#ifndef VESKORA_DRAVIK_IDRAVIK_H
#define VESKORA_DRAVIK_IDRAVIK_H

#include <veskora/IRefCounted.h>

namespace com {
namespace veskora {
namespace dravik {

class IDravik : public IRefCounted {
public:
    enum Type {
        rasterActionType = 0,
        mechActionType = 1,
        statusActionType = 2,
        dynamicQueryActionType = 3,
        fixedQueryActionType = 4,
        deviceActionType = 5
    };

    virtual Type getType() const = 0;

    // True for actions that a filter holding actions back (to assemble a
    // page) must pass on at once, in their place in the stream.
    virtual bool doNotBuffer() const = 0;

protected:
    ~IDravik() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
