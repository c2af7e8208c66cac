// The ordered vector of target actions.
#ifndef VESKORA_HURVEL_HURVELVECTOR_H
#define VESKORA_HURVEL_HURVELVECTOR_H

#include <veskora/dravik/CountedVector.h>
#include <veskora/hurvel/IHurvelVector.h>

namespace com {
namespace veskora {
namespace hurvel {

class HurvelVector : public dravik::CountedVector<IHurvelVector> {};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
