#include "kinds/abstractplanecurve.h"
#include "kinds/coordinates.h"

using namespace Norvane;

namespace {

/// (x, y) = f(t)
class FunctionParametric final : public AbstractPlaneCurve
{
public:
    using AbstractPlaneCurve::AbstractPlaneCurve;

    QPair<QPointF, QString> image(const QPointF&) override { return {pointAt(0), {}}; }

private:
    void sample(const QRectF&) override
    {
        const Range span = range(0, defaultCurveRange);
        m_points.reserve(curveSteps);
        sweep(span, span.length() / curveSteps, [this](double t) {
            // Where the function has no value the curve is broken.
            if (const auto coordinates = definedVectorAt(t))
                addPoint({coordinates->at(0), coordinates->at(1)});
            else
                breakCurve();
        });
    }

    /// The origin if the function has no value there.
    QPointF pointAt(double t)
    {
        const auto coordinates = definedVectorAt(t).value_or(std::array<double, 3>{});
        return {coordinates[0], coordinates[1]};
    }
};

/// r = f(q)
class FunctionPolar final : public AbstractPlaneCurve
{
public:
    using AbstractPlaneCurve::AbstractPlaneCurve;

    QPair<QPointF, QString> image(const QPointF& point) override { return {point, {}}; }

private:
    static constexpr double stepsPerInterval = 16 * pi * pi;
    static constexpr double minHalfTurns = 16;
    static constexpr int maxSteps = 65'536;
    /// The step of a square view about the origin. Any coarser, and a circle would no longer look round.
    static constexpr double maxStep = 2 / (pi * pi);

    void sample(const QRectF& viewport) override
    {
        if (hasInterval(0)) {
            const Range angles = range(0, {});
            sampleAngles(angles, angles.length() / stepsPerInterval);
        } else {
            sampleView(viewport);
        }
    }

    /// Turns often enough for a spiral to fill the view, in steps that stay about even on the screen.
    void sampleView(const QRectF& viewport)
    {
        if (!horizontalRange(viewport).isProper() || !verticalRange(viewport).isProper())
            return;

        const double halfTurns =
            std::max({minHalfTurns, std::abs(viewport.left()), std::abs(viewport.right()),
                      std::abs(viewport.top()), std::abs(viewport.bottom())});
        const double evenStep = std::min(viewport.width(), viewport.height()) / (pi * pi * halfTurns);

        // Where that takes too many steps they grow, and once they can grow no more the turns are cut short.
        const double step = std::min(std::max(evenStep, 2 * pi * halfTurns / maxSteps), maxStep);
        const double end = std::min(pi * halfTurns, step * maxSteps / 2);
        sampleAngles({-end, end}, step);
    }

    void sampleAngles(Range angles, double step)
    {
        sweep({angles.min, angles.max - step}, step, [this](double angle) {
            // Where the function has no value the curve is broken.
            if (const std::optional<Cn> radius = definedValueAt(angle))
                addPoint(polarToCartesian(radius->value(), angle));
            else
                breakCurve();
        });
    }
};

// clang-format off
[[maybe_unused]] const bool registered[] = {
    PlotKindRegistry::registerKind<FunctionParametric>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Parametric Curve 2D"),
        "newparametric", Cartesian, "t", 2, {"t->vector {t,t**2}"}}),
    PlotKindRegistry::registerKind<FunctionPolar>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Polar Curve r=F(p: Polar)"),
        "newpolar", Polar, "q", 1, {"q->3*sin(q/0.142)", "q->q+3"}}),
};
// clang-format on

} // namespace
