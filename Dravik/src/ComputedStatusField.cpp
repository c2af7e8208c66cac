/*
 * Evaluates "and", "or" or "not" over other status fields by counting the operands that are true.
 * The constructor decodes the operator text, setOperand adds operands one at a time, and getValue
 * recurses through them, so the links between fields must not form a loop.
 */
#include "ComputedStatusField.h"

namespace com {
namespace veskora {
namespace dravik {

namespace {

ComputedStatusField::Operator parseOperator(const std::string& op) {
    if (op == "and") return ComputedStatusField::AND;
    if (op == "or") return ComputedStatusField::OR;
    if (op == "not") return ComputedStatusField::NOT;
    throw ComputedStatusField::unsupportedOperator;
}

}  // namespace

ComputedStatusField::ComputedStatusField(const std::string& op) : d_operator(parseOperator(op)) {}

bool ComputedStatusField::getValue() const {
    // Without this check an empty "and" or "not" would come out true, since the count of 0
    // satisfies both.
    if (d_operands.empty()) throw noOperands;
    size_t trueCount = 0;
    for (size_t i = 0; i < d_operands.size(); ++i) {
        if (d_operands[i]->getValue()) ++trueCount;
    }
    // With three operands of which one is true, trueCount is 1: "and" gives false, "or" true and
    // "not" false.
    switch (d_operator) {
        case AND: return trueCount == d_operands.size();
        case OR: return trueCount != 0;
        case NOT: return trueCount == 0;
    }
    return false;
}

LogicalStatusField::LogicalStatusFieldType ComputedStatusField::getType() const {
    return computed;
}

void ComputedStatusField::setOperand(const LogicalStatusField* operand) {
    if (operand == 0) throw nullOperandNotAllowed;
    if (operand == this) throw selfOperandNotAllowed;
    d_operands.push_back(operand);
}

size_t ComputedStatusField::getNumOperands() const { return d_operands.size(); }

}  // namespace dravik
}  // namespace veskora
}  // namespace com
