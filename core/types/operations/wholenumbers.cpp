#include "types/operations/wholenumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Norvane::WholeNumbers {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/// The spare digits keep the steps of a long product exact while its result fits a double, and keep their
/// rounding errors out of a larger one.
using Wide = long double;

/// Takes @p count steps from 1, each of which gives the next value from the last one and the number of steps
/// before it. The values must grow at least geometrically, so that a huge count ends in an early overflow.
template <class Step>
double countUp(double count, Step step)
{
    Wide value = 1;
    for (int done = 0; done < count; ++done) {
        value = step(value, done);
        if (value > std::numeric_limits<double>::max())
            return infinity;
    }
    return static_cast<double>(value);
}

} // namespace

Cn toNumber(double value)
{
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? Cn(static_cast<int>(value)) : Cn(value);
}

double quotient(double a, double b)
{
    const double rounded = std::floor(a / b);
    // Fractions stand for the decimals that were typed: quotient(1, 0.1) is 10, though 0.1 is stored larger.
    if (a != std::floor(a) || b != std::floor(b))
        return rounded;

    // The division may have rounded up to a whole number, which the sign of the exact remainder betrays.
    constexpr double exactLimit = 0x1p53;
    const bool overshoots = std::abs(rounded) < exactLimit && std::fma(-rounded, b, a) * b < 0;
    return overshoots ? rounded - 1 : rounded;
}

double gcd(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return notANumber;
    while (b != 0) {
        const double remainder = std::fmod(a, b);
        a = b;
        b = remainder;
    }
    return std::abs(a);
}

double lcm(double a, double b)
{
    return std::abs(a / gcd(a, b) * b);
}

double permutations(double n, double k)
{
    if (std::isunordered(n, k))
        return notANumber;
    if (k < 0 || k > n)
        return 0;
    return countUp(k, [n](Wide value, int picked) { return value * (Wide(n) - picked); });
}

double combinations(double n, double k)
{
    if (std::isnan(n - k))
        return notANumber;
    if (k < 0 || k > n)
        return 0;
    // Every step gives a binomial coefficient, so the division leaves nothing over.
    const double fewer = std::min(k, n - k);
    return countUp(fewer, [rest = Wide(n) - fewer](Wide value, int picked) {
        return value * (rest + (picked + 1)) / (picked + 1);
    });
}

double factorial(double n)
{
    return n < 2 ? 1 : permutations(n, n);
}

} // namespace Norvane::WholeNumbers
