/*
 * Holds an id and a boolean reading that are set independently; the setters overwrite without
 * checks, so an empty id is accepted.
 */
#include "Sensor.h"

namespace com {
namespace veskora {
namespace dravik {

Sensor::Sensor() : d_value(false) {}

void Sensor::setId(const std::string& id) { d_id = id; }

const std::string& Sensor::getId() const { return d_id; }

void Sensor::setValue(bool value) { d_value = value; }

bool Sensor::getValue() const { return d_value; }

}  // namespace dravik
}  // namespace veskora
}  // namespace com
