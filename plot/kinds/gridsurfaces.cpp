// The surfaces of two parameters. They differ only in where a sample goes and in the intervals they accept.

#include "kinds/abstractsurface.h"
#include "kinds/coordinates.h"
#include "kinds/spacevectors.h"

using namespace Norvane;

namespace {

class GridSurface : public AbstractSurface
{
public:
    using AbstractSurface::AbstractSurface;

    void update(const QVector3D&, const QVector3D&) override { buildParametricSurface(); }
};

/// A surface whose value is one cartesian coordinate, 0 for x, and whose parameters are the other two.
template <int valueAxis>
class ExplicitSurface final : public GridSurface
{
public:
    using GridSurface::GridSurface;

private:
    QVector3D fromParameters(double a, double b) override
    {
        SpaceVector point;
        point[valueAxis == 0 ? 1 : 0] = a;
        point[valueAxis == 2 ? 1 : 2] = b;
        point[valueAxis] = valueAt(a, b);
        return narrowed(point);
    }
};

using Fyz = ExplicitSurface<0>;
using Fxz = ExplicitSurface<1>;
using Fxy = ExplicitSurface<2>;

/// (u, v) -> (x, y, z)
class ParamSurf final : public GridSurface
{
public:
    using GridSurface::GridSurface;

private:
    QVector3D fromParameters(double u, double v) override { return narrowed(vectorAt(u, v)); }
};

/// Radii and angles are not negative, and the angle about the z axis stays below a full turn.
bool leavesPolarBounds(Range range, bool isAzimuth)
{
    return range.min < 0 || range.max < 0 || (isAzimuth && range.max >= 2 * pi);
}

/// The height over a radius and an angle.
class Frp final : public GridSurface
{
public:
    using GridSurface::GridSurface;

private:
    QVector3D fromParameters(double r, double p) override
    {
        return cylindricalToCartesian(r, p, valueAt(r, p));
    }

    bool acceptsInterval(const QString& parameter, Range range) const override
    {
        return !leavesPolarBounds(range, parameter == QLatin1String("p"));
    }
};

/// The distance from the origin for an azimuth and a polar angle.
class SphericalSurface final : public GridSurface
{
public:
    using GridSurface::GridSurface;

private:
    QVector3D fromParameters(double t, double p) override
    {
        return sphericalToCartesian(valueAt(t, p), t, p);
    }

    bool acceptsInterval(const QString& parameter, Range range) const override
    {
        const bool passesPole = parameter == QLatin1String("p") && range.max > pi;
        return !passesPole && !leavesPolarBounds(range, parameter == QLatin1String("t"));
    }
};

// clang-format off
[[maybe_unused]] const bool registered[] = {
    PlotKindRegistry::registerKind<Fxy>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Surface z=F(x,y)"),
        "newfunction3d", Cartesian, "xy", 1, {"x*x+y", "x+y*sin(x)", "x*y"}}),
    PlotKindRegistry::registerKind<Fxz>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Surface y=F(x,z)"),
        "newfunction3d", Cartesian, "xz", 1, {"x+z"}}),
    PlotKindRegistry::registerKind<Fyz>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Surface x=F(y,z)"),
        "newfunction3d", Cartesian, "yz", 1, {"y+z"}}),
    PlotKindRegistry::registerKind<ParamSurf>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Parametric Surface"),
        "draw-donut", Cartesian, "uv", 3, {}}),
    PlotKindRegistry::registerKind<Frp>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Cylindrical Surface z=F(r: Radial, p: Polar)"),
        "newcylindrical", Cylindrical, "rp", 1, {}}),
    PlotKindRegistry::registerKind<SphericalSurface>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Spherical Surface Radial=F(t:Azimuth, p: Polar)"),
        "newspherical", Cartesian, "tp", 1, {}}),
};
// clang-format on

} // namespace
