#include "analyzer/rootfinder.h"

#include "tree/nodes/nodes.h"
#include "types/operations/numbers.h"

#include <cmath>

namespace Norvane {

namespace {

using RootList = std::optional<QVector<Cn>>;

bool isFinite(const Cn& number)
{
    return std::isfinite(number.value()) && std::isfinite(number.imaginaryPart());
}

/// The principal x with op(x) = target: none where the inverse has no value for a real target, as arcsin has
/// none for 3 and sin(x) = 3 has no real root; nothing where the inverse cannot be worked out. Whether it
/// leads back to the target is left to the test of every root.
RootList invert(const Operator& op, const Cn& target)
{
    Cn x = target;
    if (Numbers::applyUnary(op.inverse().operatorType(), x) != Numbers::Failure::None)
        return std::nullopt;
    if (isFinite(x))
        return RootList({x});
    return target.isComplex() ? std::nullopt : RootList(QVector<Cn>());
}

/// Where @p term equals @p target, if it is the unknown or an invertible function of nothing but that.
RootList solveTerm(const Object* term, const Cn& target, Roots wanted)
{
    if (objectCast<Ci>(term))
        return isFinite(target) ? RootList({target}) : std::nullopt;

    const Apply* function = objectCast<Apply>(term);
    if (wanted != Roots::Principal || !function || !Operator::isTrigonometric(function->operatorType())
        || function->size() != 1 || !objectCast<Ci>(function->at(0)))
        return std::nullopt;

    return invert(function->applyOperator(), target);
}

RootList rootsOfAddition(const Apply* addition, Roots wanted)
{
    if (addition->size() != 2)
        return std::nullopt;

    const int numberIndex = objectCast<Cn>(addition->at(0)) ? 0 : 1;
    const Cn* number = objectCast<Cn>(addition->at(numberIndex));
    if (!number)
        return std::nullopt;
    const Cn target = addition->operatorType() == Operator::plus ? Cn(-number->complexValue()) : *number;
    return solveTerm(addition->at(1 - numberIndex), target, wanted);
}

RootList rootsOfProduct(const Apply* product, Roots wanted)
{
    QVector<Cn> roots;
    for (const Object* factor : *product) {
        const RootList found = findRoots(factor, wanted);
        if (!found)
            return std::nullopt;
        roots += *found;
    }
    return roots;
}

RootList findRootsApply(const Apply* apply, Roots wanted)
{
    switch (apply->operatorType()) {
    case Operator::plus:
    case Operator::minus:
        return rootsOfAddition(apply, wanted);
    case Operator::times:
        return rootsOfProduct(apply, wanted);
    case Operator::divide:
        return findRoots(apply->at(0), wanted);
    case Operator::exp:
        return QVector<Cn>();
    default:
        return solveTerm(apply, Cn(0.0), wanted);
    }
}

} // namespace

RootList findRoots(const Object* expression, Roots wanted)
{
    if (objectCast<Cn>(expression))
        return expression->isZero() ? std::nullopt : RootList(QVector<Cn>());
    const Apply* apply = objectCast<Apply>(expression);
    return apply && !apply->isEmpty() ? findRootsApply(apply, wanted)
                                      : solveTerm(expression, Cn(0.0), wanted);
}

} // namespace Norvane
