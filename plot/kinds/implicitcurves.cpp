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

    /// Adds what the tracing finds and keepsSegment() keeps, each segment as a piece of its own.
    void addSegments()
    {
        for (const Segment& segment : buildGeometry()) {
            if (!keepsSegment(segment))
                continue;
            m_points << segment.line.p1() << segment.line.p2();
            m_jumps << m_points.size();
        }
    }

    /// Whether a segment that the tracing has found belongs to the plot.
    virtual bool keepsSegment(const Segment& segment) = 0;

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

    bool keepsSegment(const Segment& segment) override
    {
        const QPointF point = segment.line.center();
        return isInDomain(point.x(), point.y());
    }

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

    bool keepsSegment(const Segment& segment) override
    {
        const QPointF point = segment.line.center();
        const auto [radius, angle] = polarCoordinates(point.x(), point.y());
        const double first = firstAngle();
        const double last = first + fullTurn;
        const double middle = first + pi;
        // A curve on the seam is traced with segments that reach past the end by up to half a cell.
        const double slack = minCellSize() / 2 / radius;
        const bool isInHalf = m_half == FirstHalf ? first - slack <= angle && angle <= middle
                                                  : middle < angle && angle <= last + slack;
        if (!isInHalf || !isInDomain(radius, std::clamp(angle, first, last)))
            return false;
        return holdsWithin(segment.square);
    }

    /// Whether the equation holds somewhere near a square, for the angles that the plot takes. Past the
    /// end of the turn the tracing follows the field on, which is not what the angles there mean, and
    /// beyond the interval the angles are not the plot's; near the origin, where all angles meet, that can
    /// be so for a square whose segment lies at an angle of the plot. So where a corner lies at another
    /// angle, each corner takes the field at the nearest angle of the plot, and the square holds the curve
    /// if they are not all of one sign.
    bool holdsWithin(const QRectF& square)
    {
        const double first = firstAngle();
        const double last = std::min(first + fullTurn, m_domain[1].max);
        const QPointF corners[] = {square.topLeft(), square.topRight(), square.bottomLeft(),
                                   square.bottomRight()};
        std::array<std::pair<double, double>, 4> coordinates;
        std::transform(std::begin(corners), std::end(corners), coordinates.begin(),
                       [this](const QPointF& corner) { return polarCoordinates(corner.x(), corner.y()); });
        if (std::all_of(coordinates.begin(), coordinates.end(),
                        [&](const auto& point) { return isInRange(point.second, first, last); }))
            return true;

        std::array<double, 4> values;
        std::transform(coordinates.begin(), coordinates.end(), values.begin(), [&](const auto& point) {
            return valueAt(point.first, std::clamp(point.second, first, last));
        });
        // Where the curve lies along the end of the turn, the field there is rounding, of either sign, beside
        // what it is at the corners.
        double largest = 0;
        for (const auto& [radius, angle] : coordinates)
            largest = std::max(largest, std::abs(valueAt(radius, angle)));
        const double rounding = std::ldexp(largest, -30);
        const auto count = [&values](auto predicate) {
            return std::count_if(values.begin(), values.end(), predicate);
        };
        return count([&](double value) { return value >= -rounding; }) != 0
               && count([&](double value) { return value <= rounding; }) != 0;
    }

    double fieldValue(double x, double y) override
    {
        const auto [radius, angle] = polarCoordinates(x, y);
        return valueAt(radius, angle);
    }

    double firstAngle() const { return std::isfinite(m_domain[1].min) ? m_domain[1].min : -pi; }

    /// The angle runs over a turn that reaches a quarter of a turn past the end of the half being traced.
    /// Every angle meets at the origin, which takes the one in the middle of the half, so that it has a
    /// value of the field however the turn lies.
    std::pair<double, double> polarCoordinates(double x, double y) const
    {
        const double from = firstAngle() + (m_half == FirstHalf ? -fullTurn : fullTurn) / 4;
        if (x == 0 && y == 0)
            return {0, from + fullTurn / 2};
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
