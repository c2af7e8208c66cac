// The ordered vector of device actions.
#ifndef VESKORA_DRAVIK_DRAVIKVECTOR_H
#define VESKORA_DRAVIK_DRAVIKVECTOR_H

#include <veskora/dravik/CountedVector.h>
#include <veskora/dravik/IDravikVector.h>

namespace com {
namespace veskora {
namespace dravik {

class DravikVector : public CountedVector<IDravikVector> {};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
