#pragma once

#include "tree/nodes/nodes.h"

#include <optional>

// Where parentheses go, for every notation that has them.

namespace Norvane {

/// How tightly the infix text of a node holds together, from the loosest to the tightest.
enum class Binding {
    Open, ///< Takes in all that follows it, as a lambda does.
    Comparison,
    Sum,
    Product,
    Signed, ///< Has a minus sign that would take in a following power, as -a and a^-b do.
    Power,
    Primary ///< A name, a number without a sign, a call, a subscript or a block.
};

Binding bindingOf(const Object* node);

/// The symbol that stands between the operands of @p type; null if it is written as a function.
const char* infixSymbol(Operator::OperatorType type);

/// Whether @p apply is a minus with one operand.
bool isNegation(const Apply* apply);

/// Whether @p apply is written with its operator's symbol: between several operands, or as a negation.
bool isWrittenWithSymbol(const Apply* apply);

/// Tells which operands of an application that is written with its symbol go into parentheses.
class OperandParentheses
{
public:
    explicit OperandParentheses(const Apply* apply)
        : m_apply(apply)
    {
    }

    bool areNeededAt(int position);

private:
    /// The loosest binding with which an operand still reads back with the same value.
    Binding requiredAt(int position) const;
    bool mustKeepGrouping();

    const Apply* m_apply;
    std::optional<bool> m_involvesVectors;
};

} // namespace Norvane
