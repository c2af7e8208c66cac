// A constant status value.
#ifndef VESKORA_DRAVIK_FIXEDSTATUSFIELD_H
#define VESKORA_DRAVIK_FIXEDSTATUSFIELD_H

#include "LogicalStatusField.h"

namespace com {
namespace veskora {
namespace dravik {

class FixedStatusField : public LogicalStatusField {
public:
    explicit FixedStatusField(bool fixedValue);

    bool getValue() const override;
    LogicalStatusFieldType getType() const override;

private:
    bool d_fixedValue;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
