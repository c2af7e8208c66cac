// The binding side of a field that follows a named sensor: it takes a
// reading for the length of one evaluation and then returns to its default.
#ifndef VESKORA_DRAVIK_SENSORBOUNDSTATUSFIELD_H
#define VESKORA_DRAVIK_SENSORBOUNDSTATUSFIELD_H

#include <veskora/IRefCounted.h>
#include <veskora/dravik/ISensor.h>

#include <string>

namespace com {
namespace veskora {
namespace dravik {

class SensorBoundStatusField {
public:
    virtual ~SensorBoundStatusField() {}
    virtual const std::string& getId() const = 0;
    virtual void bindSensorReading(AutoRefCounted<const ISensor> sensor) = 0;
    virtual void restoreDefault() = 0;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
