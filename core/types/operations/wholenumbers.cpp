#include "types/operations/wholenumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Norvane::WholeNumbers {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/// A number held as the unevaluated sum of two doubles, which gives it about 106 bits on every platform. They
/// keep the steps of a long product exact while its result fits a double, and keep their rounding errors out
/// of a larger one.
class Wide
{
public:
    explicit Wide(double value)
        : m_high(value)
    {
    }

    /// Exact for a whole number of at most 53 bits.
    Wide& operator*=(double factor)
    {
        const double high = m_high * factor;
        // What the rounded product lost, exactly.
        setSum(high, std::fma(m_high, factor, -high) + m_low * factor);
        return *this;
    }

    /// Exact for a whole number of at most 53 bits.
    Wide& operator/=(double divisor)
    {
        const double high = m_high / divisor;
        // The remainder of a rounded quotient is exact.
        setSum(high, (std::fma(-high, divisor, m_high) + m_low) / divisor);
        return *this;
    }

    /// Rounded to the nearest double.
    double value() const { return m_high; }

private:
    /// For |low| <= |high|.
    void setSum(double high, double low)
    {
        m_high = high + low;
        m_low = low - (m_high - high);
    }

    double m_high;
    double m_low = 0;
};

/// Takes @p count steps from 1, each of which changes the value by the number of steps before it. The values
/// must grow at least geometrically, so that a huge count ends in an early overflow.
template <class Step>
double countUp(double count, Step step)
{
    Wide value(1);
    for (int done = 0; done < count; ++done) {
        step(value, done);
        if (!std::isfinite(value.value()))
            return infinity;
    }
    return value.value();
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
    return countUp(k, [n](Wide& value, int picked) { value *= n - picked; });
}

double combinations(double n, double k)
{
    if (std::isnan(n - k))
        return notANumber;
    if (k < 0 || k > n)
        return 0;
    // Every step gives a binomial coefficient, so the division leaves nothing over.
    const double fewer = std::min(k, n - k);
    return countUp(fewer, [rest = n - fewer](Wide& value, int picked) {
        value *= rest + (picked + 1);
        value /= picked + 1;
    });
}

double factorial(double n)
{
    return n < 2 ? 1 : permutations(n, n);
}

} // namespace Norvane::WholeNumbers
