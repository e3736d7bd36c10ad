#pragma once

#include "tree/nodes/nodes.h"

// How each operator is written, and the one decision on where parentheses go that the infix, HTML and
// presentation writers share.

namespace Norvane {

/// How tightly a written node holds together, from the loosest to the tightest.
enum class Binding {
    Open, ///< Takes in all that follows it, as a lambda does.
    Comparison,
    Sum,
    Product,
    Signed, ///< Has a minus sign that would take in a following power, as -a and a^-b do.
    Power,
    Primary ///< A name, a number without a sign, a call, a subscript or a block.
};

/// The infix language, shown as plain text or as HTML; or presentation MathML, which draws some operators
/// that the infix language writes as calls.
enum class Notation { Infix, Presentation };

/// How presentation MathML lays out the applications of an operator.
enum class Layout {
    // These give several elements.
    Function,
    Between,
    Prefix,
    Postfix,
    // These give one.
    Fenced,
    Fraction,
    Power,
    Exponential,
    Root,
    Subscript,
    Series,
    Derivative
};

/// How the applications of an operator are drawn in presentation MathML.
struct Form
{
    Operator::OperatorType type;
    Layout layout;
    /// How tightly the drawing holds together, where that is less than the infix text does.
    Binding binding;
    /// An operand that stands in the line and is looser than this goes into parentheses.
    Binding operand;
    const char* markup = "";
    const char* closing = "";
};

/// The form of @p apply. A form relies on its number of operands, so an application that has another is
/// drawn as a function.
const Form& formOf(const Apply* apply);

Binding bindingOf(const Object* node, Notation notation = Notation::Infix);

/// Whether @p node goes into parentheses in a place that takes bare only what holds together as tightly as
/// @p required: a limit, a subscripted value, the condition of a piece.
bool needsParentheses(const Object* node, Binding required, Notation notation = Notation::Infix);

/// Whether the operand of @p parent at @p position goes into parentheses, where it is written in the line
/// beside the operator: between the operands, after a prefix, before a postfix, as the base of a power or a
/// subscript, or as the body of a series. This is the one decision of all notations.
bool needsParentheses(const Apply* parent, int position, Notation notation = Notation::Infix);

/// The symbol that stands between the operands of @p type; null if it is written as a function.
const char* infixSymbol(Operator::OperatorType type);

/// Whether @p apply is a minus with one operand.
bool isNegation(const Apply* apply);

/// Whether @p apply is written with its operator's symbol in infix text: between several operands, or as a
/// negation.
bool isWrittenWithSymbol(const Apply* apply);

} // namespace Norvane
