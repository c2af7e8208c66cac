// A status value combining its operands with "and", "or" or "not" ("not" is
// true only when every operand is false). Every operand is evaluated; the
// operands are owned by the schema, not by this field.
#ifndef VESKORA_DRAVIK_COMPUTEDSTATUSFIELD_H
#define VESKORA_DRAVIK_COMPUTEDSTATUSFIELD_H

#include "LogicalStatusField.h"

#include <cstddef>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace dravik {

class ComputedStatusField : public LogicalStatusField {
public:
    enum Operator {
        AND = 0,
        OR = 1,
        NOT = 2
    };

    enum ComputedStatusFieldException {
        unsupportedOperator = 0,
        noOperands = 1,
        nullOperandNotAllowed = 2,
        selfOperandNotAllowed = 3
    };

    // Throws unsupportedOperator for a text other than "and", "or", "not".
    explicit ComputedStatusField(const std::string& op);

    // Throws noOperands when the field has none.
    bool getValue() const override;
    LogicalStatusFieldType getType() const override;
    void setOperand(const LogicalStatusField* operand);
    size_t getNumOperands() const;

private:
    Operator d_operator;
    std::vector<const LogicalStatusField*> d_operands;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
