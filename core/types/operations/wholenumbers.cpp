#include "types/operations/wholenumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Norvane::WholeNumbers {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/// A whole number of any size, held exactly as digits of 32 bits from the lowest. Counts are worked out in it
/// and rounded once at the end, so that each is exact up to 2^53 and correctly rounded beyond.
class Natural
{
public:
    /// Exact for a whole, finite, non-negative @p value.
    explicit Natural(double value)
    {
        int exponent = 0;
        const double mantissa = std::frexp(value, &exponent);
        constexpr int mantissaBits = std::numeric_limits<double>::digits;
        const int shift = std::max(exponent - mantissaBits, 0);
        for (quint64 bits = quint64(std::ldexp(mantissa, exponent - shift)); bits != 0; bits >>= digitBits)
            m_digits.push_back(quint32(bits));
        shiftLeft(shift);
    }

    Natural& operator*=(const Natural& factor)
    {
        std::vector<quint32> product(m_digits.size() + factor.m_digits.size());
        for (size_t i = 0; i < m_digits.size(); ++i) {
            quint64 carry = 0;
            for (size_t j = 0; j < factor.m_digits.size(); ++j) {
                carry += quint64(m_digits[i]) * factor.m_digits[j] + product[i + j];
                product[i + j] = quint32(carry);
                carry >>= digitBits;
            }
            product[i + factor.m_digits.size()] = quint32(carry);
        }
        m_digits = std::move(product);
        trim();
        return *this;
    }

    /// Exact where @p divisor divides the number.
    Natural& operator/=(quint32 divisor)
    {
        quint64 remainder = 0;
        for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
            remainder = remainder << digitBits | *digit;
            *digit = quint32(remainder / divisor);
            remainder %= divisor;
        }
        trim();
        return *this;
    }

    void increment()
    {
        for (quint32& digit : m_digits) {
            if (++digit != 0)
                return;
        }
        m_digits.push_back(1);
    }

    /// For a number that is not 0.
    void decrement()
    {
        for (quint32& digit : m_digits) {
            if (digit-- != 0)
                break;
        }
        trim();
    }

    int bitCount() const
    {
        if (m_digits.empty())
            return 0;
        int top = 0;
        for (quint32 digit = m_digits.back(); digit != 0; digit >>= 1)
            ++top;
        return int(m_digits.size() - 1) * digitBits + top;
    }

    /// The nearest double, ties to the even one; infinite from 2^1024 on.
    double toDouble() const
    {
        // The 64 highest bits, and whether any below them are set, decide the rounding.
        const int dropped = std::max(bitCount() - 64, 0);
        quint64 top = bitsFrom(dropped);
        const bool belowTop = hasBitsBelow(dropped);
        const int extra = std::max(bitCount() - dropped - std::numeric_limits<double>::digits, 0);
        if (extra > 0) {
            const quint64 rest = top & ((quint64(1) << extra) - 1);
            const quint64 half = quint64(1) << (extra - 1);
            top >>= extra;
            if (rest > half || (rest == half && (belowTop || top % 2 == 1)))
                ++top;
        }
        return std::ldexp(double(top), dropped + extra);
    }

private:
    static constexpr int digitBits = 32;

    quint32 digit(size_t index) const { return index < m_digits.size() ? m_digits[index] : 0; }

    /// The 64 bits from bit @p low up.
    quint64 bitsFrom(int low) const
    {
        const size_t index = size_t(low / digitBits);
        const int offset = low % digitBits;
        const quint64 lower = (quint64(digit(index + 1)) << digitBits | digit(index)) >> offset;
        const quint64 upper = offset == 0 ? 0 : quint64(digit(index + 2)) << (2 * digitBits - offset);
        return lower | upper;
    }

    bool hasBitsBelow(int bit) const
    {
        const size_t index = size_t(bit / digitBits);
        const quint32 mask = (quint32(1) << (bit % digitBits)) - 1;
        return (digit(index) & mask) != 0
               || std::any_of(m_digits.begin(), m_digits.begin() + std::min(index, m_digits.size()),
                              [](quint32 lower) { return lower != 0; });
    }

    void shiftLeft(int bits)
    {
        const int whole = bits / digitBits;
        const int offset = bits % digitBits;
        if (offset != 0) {
            quint32 carry = 0;
            for (quint32& digit : m_digits) {
                const quint32 shifted = digit << offset | carry;
                carry = digit >> (digitBits - offset);
                digit = shifted;
            }
            if (carry != 0)
                m_digits.push_back(carry);
        }
        m_digits.insert(m_digits.begin(), size_t(whole), 0);
    }

    void trim()
    {
        while (!m_digits.empty() && m_digits.back() == 0)
            m_digits.pop_back();
    }

    std::vector<quint32> m_digits;
};

/// n (n - 1) ... (n - k + 1) for a whole n >= k >= 0, divided by k! if @p regardlessOfOrder: the ways to pick
/// k of n things. Each step gives the count for one more pick, so the division leaves nothing over; and it at
/// least doubles the count while fewer than a third of n are picked, so a count that overflows does so within
/// a few thousand steps.
double picks(double n, double k, bool regardlessOfOrder)
{
    if (k == 0)
        return 1;
    if (std::isinf(n))
        return infinity;
    // Beyond this a count is infinite as a double, and it only grows.
    constexpr int overflowBits = std::numeric_limits<double>::max_exponent;
    Natural value(1);
    Natural factor(n);
    for (quint32 picked = 1; picked <= k; ++picked, factor.decrement()) {
        value *= factor;
        if (regardlessOfOrder)
            value /= picked;
        if (value.bitCount() > overflowBits)
            return infinity;
    }
    return value.toDouble();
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
    return k < 0 || k > n ? 0 : picks(n, k, false);
}

double combinations(double n, double k)
{
    if (std::isnan(n - k))
        return notANumber;
    return k < 0 || k > n ? 0 : picks(n, std::min(k, n - k), true);
}

double factorial(double n)
{
    return n < 2 ? 1 : permutations(n, n);
}

} // namespace Norvane::WholeNumbers
