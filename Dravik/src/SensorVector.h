// The ordered vector of read-only sensors.
#ifndef VESKORA_DRAVIK_SENSORVECTOR_H
#define VESKORA_DRAVIK_SENSORVECTOR_H

#include <veskora/dravik/CountedVector.h>
#include <veskora/dravik/ISensorVector.h>

namespace com {
namespace veskora {
namespace dravik {

class SensorVector : public CountedVector<ISensorVector> {};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
