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
        readDomain();
        setWorld(x, y);
        addSegments();
    }

    /// Calculates the intervals.
    void readDomain() { m_domain = {range(0, unbounded), range(1, unbounded)}; }

    /// Adds what the tracing finds and keepsSegmentAt() keeps, each segment as a piece of its own.
    void addSegments()
    {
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

    /// The intervals, read once for each update.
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
        const std::optional<Cn> value = numberAt(x, y);
        if (!value)
            return noValue;
        return value->format() == Cn::Real ? value->value() : 0;
    }
};

/// f(r, p) = 0, for the angles of one turn: from the start of their interval, or else from -pi.
///
/// Where the turn's two ends meet, the angle leaps by a turn, and the field with it; traced as it is, that
/// leap would look like a line, and could hide a true one beside it. So the turn is traced in two halves. For
/// each, the angle runs on past the nearer end of the turn, smoothly across the seam, and only what lies in
/// that half is kept. The leap of the angle then lies in the other half, a quarter of a turn away.
class ImplicitPolar final : public ImplicitCurve
{
public:
    using ImplicitCurve::ImplicitCurve;

    QPair<QPointF, QString> image(const QPointF& point) override { return {point, {}}; }

private:
    enum Half { FirstHalf, SecondHalf };

    void sample(const QRectF& viewport) override
    {
        readDomain();
        const Range x = horizontalRange(viewport);
        const Range y = verticalRange(viewport);
        for (const Half half : {FirstHalf, SecondHalf}) {
            m_half = half;
            setWorld(x, y);
            // For a turn from -pi, each half is a half plane, below or above the x axis.
            if (firstAngle() == -pi) {
                const double margin = firstCellSize();
                confine(x, half == FirstHalf ? Range{y.min, margin} : Range{-margin, y.max});
            }
            addSegments();
        }
    }

    bool followsViewport() const override { return true; }

    bool keepsSegmentAt(const QPointF& point) override
    {
        const auto [radius, angle] = polarCoordinates(point.x(), point.y());
        const double middle = firstAngle() + pi;
        // Segments that reach past the end by less than half a cell lie on the seam, where the field is 0.
        const double slack = minCellSize() / 2 / radius;
        const bool isInHalf = m_half == FirstHalf
                                  ? firstAngle() - slack <= angle && angle <= middle
                                  : middle < angle && angle <= firstAngle() + fullTurn + slack;
        return isInHalf && isInDomain(radius, std::clamp(angle, firstAngle(), firstAngle() + fullTurn));
    }

    double fieldValue(double x, double y) override
    {
        const auto [radius, angle] = polarCoordinates(x, y);
        return valueAt(radius, angle);
    }

    double firstAngle() const { return std::isfinite(m_domain[1].min) ? m_domain[1].min : -pi; }

    /// The angle runs over a turn that reaches a quarter of a turn past the end of the half being traced.
    std::pair<double, double> polarCoordinates(double x, double y) const
    {
        const double from = firstAngle() + (m_half == FirstHalf ? -fullTurn : fullTurn) / 4;
        double radius = 0;
        double angle = 0;
        cartesianToPolar(x, y, radius, angle);
        if (!isInRange(angle, from, from + fullTurn))
            angle += fullTurn * std::ceil((from - angle) / fullTurn);
        return {radius, angle};
    }

    Half m_half = FirstHalf;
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
