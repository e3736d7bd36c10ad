// Simplifies equations, and solves the plainest of those that have one unknown.

#include "analyzer/analyzerprivate.h"
#include "tree/binding.h"
#include "tree/treeutils.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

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

/// The candidates that prove to be roots of @p expression, each once.
QVector<Cn> AnalyzerPrivate::confirmedRoots(const QString& variable, const Object* expression, Roots wanted)
{
    QVector<Cn> roots;
    for (const Cn& candidate : findRoots(expression, wanted).value_or(QVector<Cn>())) {
        const auto isSame = [&candidate](const Cn& root) {
            return root.complexValue() == candidate.complexValue();
        };
        if (std::none_of(roots.begin(), roots.end(), isSame) && isRoot(expression, variable, candidate))
            roots.append(candidate);
    }
    return roots;
}

/// Whether @p expression is 0 at @p candidate, up to what rounding the candidate in its last bits would
/// change. Where the expression is steep, as tan(x) is near its pole, that is much.
bool AnalyzerPrivate::isRoot(const Object* expression, const QString& variable, const Cn& candidate)
{
    using Complex = std::complex<double>;
    const auto valueAt = [&](Complex x) -> std::optional<Complex> {
        const std::optional<Cn> value =
            testResult(expression, variable, x.imag() == 0 ? Cn(x.real()) : Cn(x));
        return value && std::isfinite(std::abs(value->complexValue())) ? std::optional(value->complexValue())
                                                                       : std::nullopt;
    };
    constexpr double tolerance = 1e-9;
    const Complex root = candidate.complexValue();
    const std::optional<Complex> residue = valueAt(root);
    if (!residue || std::abs(*residue) <= tolerance)
        return residue.has_value();

    constexpr double roundings = 4;
    const double step = roundings * std::numeric_limits<double>::epsilon() * std::abs(root);
    double change = 0;
    for (const double beside : {-step, step}) {
        if (const std::optional<Complex> value = valueAt(root + beside))
            change = std::max(change, std::abs(*value - *residue));
    }
    return std::abs(*residue) <= tolerance + change;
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
