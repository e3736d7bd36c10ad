#pragma once

#include <algorithm>
#include <cmath>

namespace Norvane {

/// The values that a parameter runs through. They come from users: the ends may be anything.
struct Range
{
    double min;
    double max;

    double length() const { return max - min; }
    /// Whether there is something to sample: the length is finite and positive.
    bool isProper() const { return length() > 0 && std::isfinite(length()); }
};

/// Calls @p visit for the start of @p range and for every @p step beyond it that stays below the end; not at
/// all unless the range is proper and the step positive. The calls number at most twice length / step,
/// plus 1.
template <typename Visit>
void sweep(Range range, double step, Visit visit)
{
    if (!range.isProper() || !(step > 0))
        return;
    for (double value = range.min; value < range.max;) {
        visit(value);
        // Far from 0 a step can be too small to change a double.
        const double next = value + step;
        value = next > value ? next : std::nextafter(value, range.max);
    }
}

/// How parametric curves are sampled, in the plane and in space.
constexpr Range defaultCurveRange{-15.7075, 15.7075};
constexpr int curveSteps = 5000;

inline bool isSimilar(double a, double b, double diff)
{
    return std::abs(a - b) < diff;
}

/// Whether three consecutive samples turn round with a leap, as they do across a pole.
inline bool isJump(double y0, double y1, double y2)
{
    constexpr double leap = 3;
    const double before = y1 - y0;
    const double after = y2 - y1;
    return (before > 0 && after < -leap) || (before < 0 && after > leap);
}

/// Whether one value is positive and the other is negative or 0.
inline bool crossesZero(double a, double b)
{
    return (a > 0 && b <= 0) || (b > 0 && a <= 0);
}

inline bool isInRange(double x, double min, double max)
{
    return min <= x && x <= max;
}

} // namespace Norvane
