// One named printer sensor with its boolean reading.
#ifndef VESKORA_DRAVIK_ISENSOR_H
#define VESKORA_DRAVIK_ISENSOR_H

#include <veskora/IRefCounted.h>

#include <string>

namespace com {
namespace veskora {
namespace dravik {

class ISensor : public IRefCounted {
public:
    virtual void setId(const std::string& id) = 0;
    virtual const std::string& getId() const = 0;
    virtual void setValue(bool value) = 0;
    virtual bool getValue() const = 0;

protected:
    ~ISensor() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
