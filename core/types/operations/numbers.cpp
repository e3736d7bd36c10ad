#include "types/operations/numbers.h"

#include "types/operations/wholenumbers.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace Norvane::Numbers {

namespace {

using Complex = std::complex<double>;
using Detail::store;

/// Numbers that lie closer together than this are approximately equal.
constexpr double approxDistance = 0.001;
constexpr double ln10 = 2.302585092994046;

bool isTrue(double value)
{
    return value != 0;
}

bool isOdd(double value)
{
    return std::abs(std::fmod(value, 2)) == 1;
}

Failure storeWhole(Cn& number, double value)
{
    number = WholeNumbers::toNumber(value);
    return Failure::None;
}

Complex wholePower(Complex base, double exponent)
{
    if (exponent < 0)
        base = 1.0 / base;
    Complex result = 1;
    for (double rest = std::abs(exponent); rest > 0; rest = std::floor(rest / 2)) {
        if (isOdd(rest))
            result *= base;
        base *= base;
    }
    return result;
}

/// The turn by @p halfTurns times pi, exact where it ends on an axis.
Complex turn(double halfTurns)
{
    const double reduced = std::remainder(halfTurns, 2);
    const double quarters = 2 * reduced;
    if (quarters != std::floor(quarters))
        return std::polar(1.0, reduced * Cn::pi().value());
    static const Complex axes[] = {-1, {0, -1}, 1, {0, 1}, -1};
    return axes[int(quarters) + 2];
}

/// The principal value. The detour through the logarithm is avoided where it would leave a residue: the
/// square of i is -1, and not -1 + 1.2e-16i, and the power 0.5 of -1/4 is 2i, whose square is not just off
/// the negative axis, on either side of the cut of later powers.
Complex complexPower(Complex base, Complex exponent)
{
    if (Cn(exponent).isWhole())
        return wholePower(base, exponent.real());
    if (exponent == 0.5)
        return std::sqrt(base);
    if (base == 0.0 && exponent.real() > 0)
        return 0;
    if (base.imag() == 0 && base.real() < 0 && exponent.imag() == 0)
        return std::pow(-base.real(), exponent.real()) * turn(exponent.real());
    return std::exp(exponent * std::log(base));
}

/// The reciprocal of a degree such as 1/49, which is rounded twice on the way, as the whole number it
/// stands for.
double reciprocalOf(double degree)
{
    const double reciprocal = 1 / degree;
    const double whole = std::round(reciprocal);
    constexpr double roundings = 4 * std::numeric_limits<double>::epsilon();
    return std::abs(reciprocal - whole) <= roundings * std::abs(reciprocal) ? whole : reciprocal;
}

/// A negative number has a root of an odd whole degree, and none of an even one. A degree between -1 and 1
/// is a power by its reciprocal.
double realRoot(double radicand, double degree)
{
    if (degree == 2)
        return std::sqrt(radicand);
    if (radicand < 0 && std::abs(degree) < 1)
        return std::pow(radicand, reciprocalOf(degree));
    if (radicand < 0)
        return isOdd(degree) ? -realRoot(-radicand, degree) : std::numeric_limits<double>::quiet_NaN();

    // The reciprocal of the degree is rounded, so the power may just miss a root that is whole.
    const double root = std::pow(radicand, 1 / degree);
    const double whole = std::round(root);
    return std::pow(whole, degree) == radicand ? whole : root;
}

/// The operators of divisibility. They ignore the imaginary parts.
Failure divisibility(Operator::OperatorType op, Cn& a, double y)
{
    const double m = std::floor(a.value());
    const double n = std::floor(y);
    switch (op) {
    case Operator::gcd:
        return storeWhole(a, WholeNumbers::gcd(m, n));
    case Operator::lcm:
        return m == 0 || n == 0 ? Failure::LcmOfZero : storeWhole(a, WholeNumbers::lcm(m, n));
    case Operator::rem:
        return n == 0 ? Failure::RemainderOnZero : storeWhole(a, std::trunc(std::remainder(a.value(), y)));
    case Operator::factorof:
        return n == 0 ? Failure::FactorOnZero : store(a, std::fmod(m, n) == 0);
    default:
        return Failure::None;
    }
}

/// Complex numbers are ordered by their real parts first.
bool precedes(Complex z, Complex w)
{
    return z.real() < w.real() || (z.real() == w.real() && z.imag() < w.imag());
}

/// The operators that compare. A real number is compared as a complex one without an imaginary part.
Failure comparison(Operator::OperatorType op, Cn& a, Complex w)
{
    const Complex z = a.complexValue();
    switch (op) {
    case Operator::max:
        return store(a, precedes(w, z) ? z : w);
    case Operator::min:
        return store(a, precedes(z, w) ? z : w);
    case Operator::lt:
        return store(a, precedes(z, w));
    case Operator::gt:
        return store(a, precedes(w, z));
    case Operator::eq:
        return store(a, z == w);
    case Operator::neq:
        return store(a, z != w);
    case Operator::leq:
        return store(a, precedes(z, w) || z == w);
    case Operator::geq:
        return store(a, precedes(w, z) || z == w);
    case Operator::approx:
        return store(a, std::abs(z.real() - w.real()) + std::abs(z.imag() - w.imag()) < approxDistance);
    default:
        return divisibility(op, a, w.real());
    }
}

/// The functions that real and complex numbers have in common.
template <class Number>
Failure elementaryFunction(Operator::OperatorType op, Cn& a, Number x)
{
    switch (op) {
    case Operator::abs:
        return store(a, std::abs(x));
    case Operator::sin:
        return store(a, std::sin(x));
    case Operator::cos:
        return store(a, std::cos(x));
    case Operator::tan:
        return store(a, std::tan(x));
    case Operator::sinh:
        return store(a, std::sinh(x));
    case Operator::cosh:
        return store(a, std::cosh(x));
    case Operator::tanh:
        return store(a, std::tanh(x));
    case Operator::coth:
        // Not cosh over sinh, which both overflow where their ratio is 1.
        return store(a, 1.0 / std::tanh(x));
    case Operator::exp:
        return store(a, std::exp(x));
    case Operator::ln:
        return store(a, std::log(x));
    default:
        return Failure::NoRoutine;
    }
}

} // namespace

bool negativeBaseHasPower(double exponent)
{
    return exponent == std::floor(exponent) || std::abs(exponent) < 1;
}

Failure Detail::otherRealBinary(Operator::OperatorType op, Cn& a, double y)
{
    const double x = a.value();
    switch (op) {
    case Operator::quotient:
        return y == 0 ? Failure::DivisionByZero : storeWhole(a, WholeNumbers::quotient(x, y));
    case Operator::power:
        return x < 0 && std::abs(y) < 1 ? store(a, complexPower(x, y)) : store(a, std::pow(x, y));
    case Operator::root:
        return store(a, realRoot(x, y));
    case Operator::and_:
        return store(a, isTrue(x) && isTrue(y));
    case Operator::or_:
        return store(a, isTrue(x) || isTrue(y));
    case Operator::xor_:
        return store(a, isTrue(x) != isTrue(y));
    case Operator::implies:
        return store(a, !isTrue(x) || isTrue(y));
    default:
        return comparison(op, a, y);
    }
}

Failure Detail::complexBinary(Operator::OperatorType op, Cn& a, Complex w)
{
    const Complex z = a.complexValue();
    switch (op) {
    case Operator::plus:
        return store(a, z + w);
    case Operator::times:
        return store(a, z * w);
    case Operator::minus:
        return store(a, z - w);
    case Operator::divide:
        return w == 0.0 ? Failure::DivisionByZero : store(a, z / w);
    case Operator::quotient:
        return w == 0.0 ? Failure::DivisionByZero : storeWhole(a, std::floor((z / w).real()));
    case Operator::power:
        return store(a, complexPower(z, w));
    case Operator::root:
        return w == 2.0 ? store(a, std::sqrt(z)) : Failure::ComplexRoot;
    case Operator::and_:
    case Operator::or_:
    case Operator::xor_:
    case Operator::implies:
        return Failure::ComplexLogic;
    default:
        return comparison(op, a, w);
    }
}

Failure Detail::otherRealUnary(Operator::OperatorType op, Cn& a)
{
    const double x = a.value();
    switch (op) {
    case Operator::factorial:
        return storeWhole(a, WholeNumbers::factorial(std::trunc(x)));
    case Operator::not_:
        return store(a, !isTrue(x));
    case Operator::floor:
        return store(a, std::floor(x));
    case Operator::ceiling:
        return store(a, std::ceil(x));
    case Operator::sec:
        return store(a, 1 / std::cos(x));
    case Operator::csc:
        return store(a, 1 / std::sin(x));
    case Operator::cot:
        return store(a, 1 / std::tan(x));
    case Operator::sech:
        return store(a, 1 / std::cosh(x));
    case Operator::csch:
        return store(a, 1 / std::sinh(x));
    case Operator::arcsin:
        return store(a, std::asin(x));
    case Operator::arccos:
        return store(a, std::acos(x));
    case Operator::arctan:
        return store(a, std::atan(x));
    case Operator::arccot:
        // Also for a zero with a minus sign, whose reciprocal is negative.
        return store(a, x == 0 ? Cn::pi().value() / 2 : std::atan(1 / x));
    case Operator::arccsc:
        return store(a, std::asin(1 / x));
    case Operator::arcsec:
        return store(a, std::acos(1 / x));
    case Operator::arcsinh:
        return store(a, std::asinh(x));
    case Operator::arccosh:
        return store(a, std::acosh(x));
    case Operator::arctanh:
        return store(a, std::atanh(x));
    case Operator::arccsch:
        return store(a, std::asinh(1 / x));
    case Operator::arcsech:
        return store(a, std::acosh(1 / x));
    case Operator::log:
        return store(a, std::log10(x));
    default:
        return elementaryFunction(op, a, x);
    }
}

Failure Detail::complexUnary(Operator::OperatorType op, Cn& a)
{
    const Complex z = a.complexValue();
    switch (op) {
    case Operator::minus:
        return store(a, -z);
    case Operator::log:
        return store(a, std::log(z) / ln10);
    case Operator::conjugate:
        return store(a, std::conj(z));
    case Operator::arg:
        return store(a, std::arg(z));
    case Operator::real:
        return store(a, z.real());
    case Operator::imaginary:
        return store(a, z.imag());
    default:
        return elementaryFunction(op, a, z);
    }
}

QString message(Failure failure, Operator::OperatorType op)
{
    switch (failure) {
    case Failure::None:
        break;
    case Failure::DivisionByZero:
        return QCoreApplication::tr("Cannot divide by 0.");
    case Failure::LcmOfZero:
        return QCoreApplication::tr("Cannot calculate the lcm of 0.");
    case Failure::RemainderOnZero:
        return QCoreApplication::tr("Cannot calculate the remainder on 0.");
    case Failure::FactorOnZero:
        return QCoreApplication::tr("Cannot calculate the factor on 0.");
    case Failure::ComplexRoot:
        return QCoreApplication::tr("Only square root implemented for complex numbers");
    case Failure::ComplexLogic:
        return QCoreApplication::tr("Boolean operations on complex numbers not available");
    case Failure::NoRoutine:
        return QCoreApplication::tr("Could not calculate a value %1").arg(Operator(op).name());
    }
    return {};
}

} // namespace Norvane::Numbers
