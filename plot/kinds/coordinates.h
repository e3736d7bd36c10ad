#pragma once

#include <QLineF>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace Norvane {

constexpr double pi = 3.141592653589793;

inline bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

constexpr double radiansToDegrees(double angle)
{
    return angle * 180 / pi;
}

constexpr double radiansToGradians(double angle)
{
    return angle * 200 / pi;
}

/// A fraction, such as a multiple of pi, in lowest terms. 0/0 stays as it is.
constexpr std::pair<unsigned, unsigned> simplifyFraction(unsigned numerator, unsigned denominator)
{
    const unsigned divisor = std::max(std::gcd(numerator, denominator), 1U);
    return {numerator / divisor, denominator / divisor};
}

inline QPointF polarToCartesian(double radius, double angle)
{
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

/// The angle lies between -pi and pi.
inline void cartesianToPolar(double x, double y, double& radius, double& angle)
{
    radius = std::sqrt(x * x + y * y);
    angle = std::atan2(y, x);
}

inline QVector3D cylindricalToCartesian(double radius, double angle, double z)
{
    const QPointF foot = polarToCartesian(radius, angle);
    return {static_cast<float>(foot.x()), static_cast<float>(foot.y()), static_cast<float>(z)};
}

/// The azimuth lies in the x-y plane; the polar angle is measured from the positive z axis.
inline QVector3D sphericalToCartesian(double radius, double azimuth, double polarAngle)
{
    return cylindricalToCartesian(radius * std::sin(polarAngle), azimuth, radius * std::cos(polarAngle));
}

/// A segment about the origin with this slope. The steeper it is the longer; for slope 0 it is a point.
inline QLineF slopeToLine(double slope)
{
    const QPointF end = polarToCartesian(6 * slope, std::atan(slope));
    return {end, -end};
}

/// The segment with x and y exchanged.
inline QLineF mirrorLine(const QLineF& line)
{
    return {line.p1().transposed(), line.p2().transposed()};
}

} // namespace Norvane
