// Simplifies equations, and solves the plainest of those that have one unknown.

#include "analyzer/analyzerprivate.h"
#include "tree/binding.h"
#include "tree/treeutils.h"

#include <algorithm>

namespace Norvane {

using NorvaneUtils::makeApply;

namespace {

/// Whether @p side is sure to be no truth value, character, list or function, and so can be subtracted.
bool isArithmetic(const Object* side)
{
    if (const Cn* number = objectCast<Cn>(side))
        return number->format() != Cn::Boolean && number->format() != Cn::Char;

    const Apply* apply = objectCast<Apply>(side);
    const Operator::OperatorType op = apply ? apply->operatorType() : Operator::onone;
    return (op >= Operator::plus && op <= Operator::factorial) || (op >= Operator::gcd && op <= Operator::rem)
           || op == Operator::max || op == Operator::min || (op >= Operator::abs && op <= Operator::product)
           || op == Operator::card;
}

ObjectPtr equate(Object* left, const Cn& right)
{
    return makeApply(Operator::eq, {left, right.copy()});
}

} // namespace

ObjectPtr AnalyzerPrivate::simpEquation(std::unique_ptr<Apply> equation, Roots wanted)
{
    const QStringList unknowns = NorvaneUtils::dependencies(equation.get());
    simpChildren(equation.get());
    if (m_run.hasFailed() || equation->size() != 2 || !NorvaneUtils::hasFreeVariables(equation.get()))
        return simpIfClosed(std::move(equation));

    const Object* left = equation->at(0);
    const Object* right = equation->at(1);
    if (NorvaneUtils::identicalTree(left, right))
        return std::make_unique<Cn>(true);

    // Sides that differ only by what may be rounding are neither the same nor different for sure.
    if (unknowns.size() != 1 || objectCast<Ci>(left) || objectCast<Ci>(right)
        || NorvaneUtils::equalTree(left, right))
        return equation;
    if ((!isArithmetic(left) && !isArithmetic(right)) || shapeOf(left) == Shape::Compound
        || shapeOf(right) == Shape::Compound)
        return equation;

    ObjectPtr difference = objectCast<Cn>(right) && right->isZero()
                               ? ObjectPtr(left->copy())
                               : simpPolynomials(makeApply(Operator::minus, {left->copy(), right->copy()}));
    return solve(unknowns.first(), std::move(difference), wanted);
}

/// The simplest form of difference=0.
ObjectPtr AnalyzerPrivate::solve(const QString& variable, ObjectPtr difference, Roots wanted)
{
    if (objectCast<Cn>(difference.get()))
        return std::make_unique<Cn>(difference->isZero());

    const QVector<Cn> roots = confirmedRoots(variable, difference.get(), wanted);
    if (roots.isEmpty())
        return equate(difference.release(), Cn(0.0));
    if (roots.size() == 1)
        return equate(new Ci(variable), roots.first());

    auto alternatives = std::make_unique<Apply>(Operator::or_);
    for (const Cn& root : roots)
        alternatives->appendBranch(equate(new Ci(variable), root).release());
    return alternatives;
}

/// The candidates at which @p expression has a value, each once; none if one of them proves not to be a root.
QVector<Cn> AnalyzerPrivate::confirmedRoots(const QString& variable, const Object* expression, Roots wanted)
{
    constexpr double tolerance = 1e-9;

    QVector<Cn> roots;
    for (const Cn& candidate : findRoots(expression, wanted).value_or(QVector<Cn>())) {
        const std::optional<Cn> residue = testResult(expression, variable, candidate);
        if (!residue)
            continue;
        if (!(std::abs(residue->complexValue()) <= tolerance))
            return {};
        const auto isSame = [&candidate](const Cn& root) {
            return root.complexValue() == candidate.complexValue();
        };
        if (std::none_of(roots.begin(), roots.end(), isSame))
            roots.append(candidate);
    }
    return roots;
}

/// The number that @p expression gives for a value of its only variable; nothing if it fails there.
std::optional<Cn> AnalyzerPrivate::testResult(const Object* expression, const QString& variable,
                                              const Cn& value)
{
    auto lambda = NorvaneUtils::makeLambda({variable}, ObjectPtr(expression->copy()));
    const auto call = makeApply(Operator::function, {lambda.release(), value.copy()});

    Run::Attempt attempt(m_run);
    Value result = calcClosed(call.get());
    return attempt.withdrawFailures() || !result.isNumber() ? std::nullopt : std::optional(result.number());
}

} // namespace Norvane
