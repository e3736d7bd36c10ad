/*
 * Supplies the number forms that the writers share: a real value becomes rounded text, and a
 * complex one becomes a small tree that each writer then walks in its own notation.
 */
#include "tree/writing/numbertext.h"

#include "tree/treeutils.h"

#include <cmath>

using NorvaneUtils::makeApply;

namespace Norvane {
namespace {

constexpr int significantDigits = 12;

/// Rounding leaves such remains where a part of a complex number should be 0.
bool isNegligible(double part)
{
    return std::abs(part) <= 1e-13;
}

ObjectPtr multipleOfI(double factor)
{
    auto unit = std::make_unique<Ci>(QStringLiteral("i"));
    if (qFuzzyCompare(factor, 1))
        return unit;
    // A factor of -1 gives -i and 1 gives i, while 2 gives 2*i.
    if (qFuzzyCompare(factor, -1))
        return makeApply(Operator::minus, {unit.release()});
    return makeApply(Operator::times, {new Cn(factor), unit.release()});
}

} // namespace

QString realText(double value)
{
    return QString::number(value, 'g', significantDigits);
}

ObjectPtr complexFormula(const Cn* number)
{
    const double real = number->value();
    const double imaginary = number->imaginaryPart();
    if (isNegligible(imaginary))
        return std::make_unique<Cn>(isNegligible(real) ? 0.0 : real);
    if (isNegligible(real))
        return multipleOfI(imaginary);
    // The sign moves into the operator and the factor loses it, which gives 3-2*i and not 3+-2*i.
    return makeApply(imaginary < 0 ? Operator::minus : Operator::plus,
                     {new Cn(real), multipleOfI(std::abs(imaginary)).release()});
}

} // namespace Norvane
