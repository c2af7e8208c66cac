#include "SharedFlag.h"

namespace com {
namespace veskora {
namespace configuration {

SharedFlag::SharedFlag(bool flag) : d_refCount(1), d_flag(flag) {}

SharedFlag::~SharedFlag() {}

uint32_t SharedFlag::addRef() const { return ++d_refCount; }

uint32_t SharedFlag::release() const {
    if (--d_refCount != 0) return d_refCount;
    delete this;
    return 0;
}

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
