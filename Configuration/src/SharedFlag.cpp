/*
 * Holds one boolean that stays raised, however often flag() is called, until checkFlagged() lowers
 * it and returns the earlier state.
 */
#include "SharedFlag.h"

namespace com {
namespace veskora {
namespace configuration {

SharedFlag::SharedFlag(bool flag) : d_flag(flag) {}

SharedFlag::~SharedFlag() {}

void SharedFlag::flag() { d_flag = true; }

bool SharedFlag::isFlagged() const { return d_flag; }

bool SharedFlag::checkFlagged() {
    bool was = d_flag;
    d_flag = false;
    return was;
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com
