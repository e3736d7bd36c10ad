#pragma once

#include <QVector3D>

#include <array>
#include <cmath>

namespace Norvane {

/// A point or a direction in double precision.
using SpaceVector = std::array<double, 3>;

/// A coordinate beyond the range of a float becomes infinite.
inline QVector3D narrowed(const SpaceVector& vector)
{
    return {static_cast<float>(vector[0]), static_cast<float>(vector[1]), static_cast<float>(vector[2])};
}

inline bool isFinite(const QVector3D& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::isfinite(point.z());
}

/// Of length 1, or zero if @p vector has no direction that can be told.
inline SpaceVector normalized(const SpaceVector& vector)
{
    const double length = std::hypot(vector[0], vector[1], vector[2]);
    if (!std::isnormal(length))
        return {};
    return {vector[0] / length, vector[1] / length, vector[2] / length};
}

/// The unit normal on the side from which the corners run anticlockwise; zero for a triangle without area.
/// QVector3D::normal() would give zero for a small triangle too, and NaN for a large one.
inline QVector3D triangleNormal(const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    const auto towards = [&a](const QVector3D& to) {
        return SpaceVector{double(to.x()) - a.x(), double(to.y()) - a.y(), double(to.z()) - a.z()};
    };
    const SpaceVector u = towards(b);
    const SpaceVector v = towards(c);
    return narrowed(
        normalized({u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}));
}

} // namespace Norvane
