// One target action: a unit of output for the real printer, either output
// data or a status request. Its type numbers differ from IDravik::Type.
#ifndef VESKORA_HURVEL_IHURVEL_H
#define VESKORA_HURVEL_IHURVEL_H

#include <veskora/IRefCounted.h>

namespace com {
namespace veskora {
namespace hurvel {

class IHurvel : public IRefCounted {
public:
    enum Type {
        outputDataActionType = 0,
        statusActionType = 1,
        queryActionType = 2
    };

    virtual Type getType() const = 0;

protected:
    ~IHurvel() = default;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
