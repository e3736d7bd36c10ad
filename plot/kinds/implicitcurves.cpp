#include "kinds/abstractplanecurve.h"
#include "kinds/coordinates.h"
#include "kinds/marchingsquares.h"

#include <limits>

using namespace Norvane;

namespace {

constexpr double fullTurn = 2 * pi;
constexpr Range unbounded{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

/// The points at which a function of two numbers is 0, as separate segments.
class ImplicitCurve : public AbstractPlaneCurve, public MarchingSquares
{
public:
    using AbstractPlaneCurve::AbstractPlaneCurve;

protected:
    void trace(Range x, Range y)
    {
        m_domain = {range(0, unbounded), range(1, unbounded)};
        setWorld(x, y);
        for (const QLineF& segment : buildGeometry()) {
            if (!keepsSegmentAt(segment.center()))
                continue;
            m_points << segment.p1() << segment.p2();
            m_jumps << m_points.size();
        }
    }

    /// Whether a segment that the tracing has found around @p point belongs to the plot.
    virtual bool keepsSegmentAt(const QPointF& point) = 0;

    bool isInDomain(double first, double second) const
    {
        return isInRange(first, m_domain[0].min, m_domain[0].max)
               && isInRange(second, m_domain[1].min, m_domain[1].max);
    }

    /// The intervals, calculated once for each update.
    std::array<Range, 2> m_domain{};
};

/// f(x, y) = 0
class FunctionImplicit final : public ImplicitCurve
{
public:
    using ImplicitCurve::ImplicitCurve;

    QPair<QPointF, QString> image(const QPointF&) override { return {}; }

private:
    void sample(const QRectF& viewport) override
    {
        trace(range(0, horizontalRange(viewport)), range(1, verticalRange(viewport)));
    }

    bool keepsSegmentAt(const QPointF& point) override { return isInDomain(point.x(), point.y()); }

    double fieldValue(double x, double y) override
    {
        const Cn value = numberIn(resultAt(x, y).tree());
        return value.format() == Cn::Real ? value.value() : 0;
    }
};

/// f(r, p) = 0, for the angles of one turn: from the start of their interval, or else from -pi.
class ImplicitPolar final : public ImplicitCurve
{
public:
    using ImplicitCurve::ImplicitCurve;

    QPair<QPointF, QString> image(const QPointF& point) override { return {point, {}}; }

private:
    void sample(const QRectF& viewport) override
    {
        trace(horizontalRange(viewport), verticalRange(viewport));
    }

    bool followsViewport() const override { return true; }

    bool keepsSegmentAt(const QPointF& point) override
    {
        const auto [radius, angle] = polarCoordinates(point.x(), point.y());
        const double gapToSeam = radius * std::min(angle - firstAngle(), firstAngle() + fullTurn - angle);
        return isInDomain(radius, angle)
               && !(gapToSeam < std::sqrt(2) * minCellSize() && leapsAtSeam(radius));
    }

    double fieldValue(double x, double y) override
    {
        const auto [radius, angle] = polarCoordinates(x, y);
        return valueAt(radius, angle);
    }

    double firstAngle() const { return std::isfinite(m_domain[1].min) ? m_domain[1].min : -pi; }

    std::pair<double, double> polarCoordinates(double x, double y) const
    {
        double radius = 0;
        double angle = 0;
        cartesianToPolar(x, y, radius, angle);
        if (!isInRange(angle, firstAngle(), firstAngle() + fullTurn))
            angle += fullTurn * std::ceil((firstAngle() - angle) / fullTurn);
        return {radius, angle};
    }

    /// Whether the field changes sign without passing 0 on the ray where the turn's two ends meet, as r+p
    /// does.
    bool leapsAtSeam(double radius)
    {
        // A field with the period of a turn differs between the ends by rounding alone, less than over this
        // angle.
        constexpr double nudge = 1e-6;
        const double atStart = valueAt(radius, firstAngle());
        const double atEnd = valueAt(radius, firstAngle() + fullTurn);
        return crossesZero(atStart, atEnd)
               && std::abs(atEnd - atStart) > std::abs(valueAt(radius, firstAngle() + nudge) - atStart);
    }
};

// clang-format off
[[maybe_unused]] const bool registered[] = {
    PlotKindRegistry::registerKind<FunctionImplicit>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Implicit Curve"),
        "newimplicit", Cartesian, "xy", 1, {"x^3-y^2+2", "y^2*(y^2-10)-x^2*(x^2-9)"}}),
    PlotKindRegistry::registerKind<ImplicitPolar>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Polar implicit Curve 0=F(r: Radial, p: Polar)"),
        "newpolar", Polar, "rp", 1, {"r+p=0"}}),
};
// clang-format on

} // namespace
