/*
 * Keeps a status value that a sensor reading replaces for a while. bindSensorReadings finds the
 * field for each reading by id and passes the reading on. A bound value stays until the next bind
 * or restore, so restoreDefaults has to run after an evaluation.
 */
#include "SensorStatusField.h"

namespace com {
namespace veskora {
namespace dravik {

SensorStatusField::SensorStatusField(const std::string& id, bool unboundDefault)
    : d_id(id), d_unboundDefault(unboundDefault), d_value(unboundDefault) {
    if (id.empty()) throw zeroLengthId;
}

bool SensorStatusField::getValue() const { return d_value; }

LogicalStatusField::LogicalStatusFieldType SensorStatusField::getType() const { return sensor; }

const std::string& SensorStatusField::getId() const { return d_id; }

void SensorStatusField::bindSensorReading(AutoRefCounted<const ISensor> sensor) {
    // A null sensor gives the same exception as a wrong id, and d_value is still unchanged at that
    // point.
    if (!sensor || sensor->getId() != d_id) throw bindingIdMismatch;
    d_value = sensor->getValue();
}

void SensorStatusField::restoreDefault() { d_value = d_unboundDefault; }

void SensorStatusField::bindSensorReadings(const FieldMap& fields,
                                           AutoRefCounted<const ISensorVector> sensorReadings) {
    if (!sensorReadings) return;
    const uint32_t size = sensorReadings->getSize();
    for (uint32_t i = 0; i < size; ++i) {
        AutoRefCounted<const ISensor> sensor = sensorReadings->getAt(i);
        if (!sensor) continue;
        FieldMap::const_iterator field = fields.find(sensor->getId());
        // The field compares the id again, so a field filed under a key other than its own id
        // throws here, with earlier fields already bound.
        if (field != fields.end()) field->second->bindSensorReading(sensor);
    }
}

void SensorStatusField::restoreDefaults(const FieldMap& fields) {
    for (FieldMap::const_iterator field = fields.begin(); field != fields.end(); ++field) {
        field->second->restoreDefault();
    }
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
