// A status value that follows the sensor of one id, with a default while no
// reading of that id is bound.
#ifndef VESKORA_DRAVIK_SENSORSTATUSFIELD_H
#define VESKORA_DRAVIK_SENSORSTATUSFIELD_H

#include "LogicalStatusField.h"
#include "SensorBoundStatusField.h"

#include <veskora/dravik/ISensorVector.h>

#include <map>
#include <string>

namespace com {
namespace veskora {
namespace dravik {

class SensorStatusField : public LogicalStatusField, public SensorBoundStatusField {
public:
    enum SensorStatusFieldException {
        zeroLengthId = 0,
        bindingIdMismatch = 1
    };

    // Sensor-bound fields by id; the map does not own them.
    typedef std::map<std::string, SensorBoundStatusField*> FieldMap;

    // Throws zeroLengthId for an empty id.
    SensorStatusField(const std::string& id, bool unboundDefault);

    bool getValue() const override;
    LogicalStatusFieldType getType() const override;
    const std::string& getId() const override;
    // Throws bindingIdMismatch for a sensor of another id.
    void bindSensorReading(AutoRefCounted<const ISensor> sensor) override;
    void restoreDefault() override;

    // Binds each sensor of the vector, in order, to the field of its id;
    // sensors without a field are ignored and a later one of an id wins.
    static void bindSensorReadings(const FieldMap& fields,
                                   AutoRefCounted<const ISensorVector> sensorReadings);
    static void restoreDefaults(const FieldMap& fields);

private:
    std::string d_id;
    bool d_unboundDefault;
    bool d_value;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
