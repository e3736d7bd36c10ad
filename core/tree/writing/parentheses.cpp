#include "tree/writing/parentheses.h"

#include "tree/writing/expressionwriter.h"
#include "tree/writing/numbertext.h"

#include <algorithm>

namespace Norvane {
namespace {

struct InfixOperator
{
    Operator::OperatorType type;
    const char* symbol;
    Binding binding;
    /// What the first operand and the later ones need in order to read back.
    Binding first;
    Binding later;
};

// The later terms of a sum and the later factors of a product may be regrouped: a+(b-c) is a+b-c.
constexpr InfixOperator infixOperators[] = {
    {Operator::plus, "+", Binding::Sum, Binding::Sum, Binding::Sum},
    {Operator::minus, "-", Binding::Sum, Binding::Sum, Binding::Product},
    {Operator::times, "*", Binding::Product, Binding::Product, Binding::Product},
    {Operator::divide, "/", Binding::Product, Binding::Product, Binding::Signed},
    {Operator::power, "^", Binding::Power, Binding::Power, Binding::Signed},
    {Operator::eq, "=", Binding::Comparison, Binding::Comparison, Binding::Sum},
    {Operator::neq, "!=", Binding::Comparison, Binding::Comparison, Binding::Sum},
    {Operator::lt, "<", Binding::Comparison, Binding::Comparison, Binding::Sum},
    {Operator::leq, "<=", Binding::Comparison, Binding::Comparison, Binding::Sum},
    {Operator::gt, ">", Binding::Comparison, Binding::Comparison, Binding::Sum},
    {Operator::geq, ">=", Binding::Comparison, Binding::Comparison, Binding::Sum},
};

const InfixOperator* findInfix(Operator::OperatorType type)
{
    for (const InfixOperator& infix : infixOperators) {
        if (infix.type == type)
            return &infix;
    }
    return nullptr;
}

/// An operation of several operands that weighs less than its parent goes into parentheses. That gives
/// a^(b^c), and some that only help the eye, such as (a+b)-c and (a*b)/c.
int weight(Operator::OperatorType type, int position = 0)
{
    switch (type) {
    case Operator::plus:
        return 2;
    case Operator::minus:
        return 3;
    case Operator::times:
        return 4;
    case Operator::divide:
        return position == 0 ? 6 : 5;
    case Operator::and_:
    case Operator::or_:
    case Operator::xor_:
        return 6;
    case Operator::power:
        return position == 0 ? 8 : 7;
    default:
        const bool isComparison = findInfix(type);
        return isComparison ? 1 : 1000;
    }
}

bool weighsLess(const Object* operand, int position, const Apply* parent)
{
    const Apply* apply = objectCast<Apply>(operand);
    return apply && apply->size() > 1
           && weight(apply->operatorType(), position) < weight(parent->operatorType());
}

/// Whether arithmetic in @p node works on a written-out vector or matrix.
bool involvesVectors(const Object* node)
{
    if (objectCast<Vector>(node) || objectCast<Matrix>(node))
        return true;
    const Apply* apply = objectCast<Apply>(node);
    return apply && (findInfix(apply->operatorType()) || apply->operatorType() == Operator::transpose)
           && std::any_of(apply->begin(), apply->end(), involvesVectors);
}

Binding numberBinding(const Cn* number)
{
    if (number->isComplex())
        return bindingOf(complexFormula(number).get());
    return number->value() < 0 ? Binding::Signed : Binding::Primary;
}

Binding containerBinding(const Container* container)
{
    return container->containerType() == Container::piecewise ? Binding::Primary : Binding::Open;
}

Binding applyBinding(const Apply* apply)
{
    if (!isWrittenWithSymbol(apply))
        return Binding::Primary;

    // The negation of a*b is written -a*b, which is a product.
    const Object* last = apply->last();
    if (isNegation(apply))
        return bindingOf(last) == Binding::Product ? Binding::Product : Binding::Signed;

    const bool hasSignedExponent = apply->operatorType() == Operator::power && !asApply(last, Operator::power)
                                   && bindingOf(last) == Binding::Signed;
    return hasSignedExponent ? Binding::Signed : findInfix(apply->operatorType())->binding;
}

} // namespace

Binding bindingOf(const Object* node)
{
    node = shownNode(node);
    if (const Cn* number = objectCast<Cn>(node))
        return numberBinding(number);
    if (const Apply* apply = objectCast<Apply>(node))
        return applyBinding(apply);
    if (const Container* container = objectCast<Container>(node))
        return containerBinding(container);
    return Binding::Primary;
}

const char* infixSymbol(Operator::OperatorType type)
{
    const InfixOperator* infix = findInfix(type);
    return infix ? infix->symbol : nullptr;
}

bool isNegation(const Apply* apply)
{
    return apply->operatorType() == Operator::minus && apply->size() == 1;
}

bool isWrittenWithSymbol(const Apply* apply)
{
    return isNegation(apply) || (apply->size() > 1 && findInfix(apply->operatorType()));
}

bool OperandParentheses::areNeededAt(int position)
{
    const Object* operand = shownNode(m_apply->at(position));
    const Binding binding = bindingOf(operand);
    if (binding < requiredAt(position) || weighsLess(operand, position, m_apply))
        return true;
    return position > 0 && binding == Binding::Product && mustKeepGrouping();
}

Binding OperandParentheses::requiredAt(int position) const
{
    const InfixOperator* infix = findInfix(m_apply->operatorType());
    return position == 0 && !isNegation(m_apply) ? infix->first : infix->later;
}

bool OperandParentheses::mustKeepGrouping()
{
    // Products of vectors and matrices do not associate.
    if (!m_involvesVectors)
        m_involvesVectors = m_apply->operatorType() == Operator::times && involvesVectors(m_apply);
    return *m_involvesVectors;
}

} // namespace Norvane
