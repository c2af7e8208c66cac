/*
 * Keeps the boolean given at construction and returns it unchanged from every getValue call, with
 * the type reported as fixed.
 */
#include "FixedStatusField.h"

namespace com {
namespace veskora {
namespace dravik {

FixedStatusField::FixedStatusField(bool fixedValue) : d_fixedValue(fixedValue) {}

bool FixedStatusField::getValue() const { return d_fixedValue; }

LogicalStatusField::LogicalStatusFieldType FixedStatusField::getType() const { return fixed; }

}  // namespace dravik
}  // namespace veskora
}  // namespace com
