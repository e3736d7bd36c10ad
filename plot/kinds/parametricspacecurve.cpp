/*
 * Samples a function of t at about curveSteps even steps and hands setPolyline() one list of
 * points plus the indices at which a new piece begins.
 */
#include "kinds/abstractspacecurve.h"
#include "kinds/spacevectors.h"

#include <utility>

using namespace Norvane;

namespace {

/// t -> (x, y, z)
class ParametricCurve3D final : public AbstractSpaceCurve
{
public:
    using AbstractSpaceCurve::AbstractSpaceCurve;

    // Both arguments are ignored, so the samples depend only on the function and its interval.
    void update(const QVector3D&, const QVector3D&) override
    {
        const Range times = range(0, defaultCurveRange);
        QVector<QVector3D> points;
        QVector<int> jumps;
        // Rounding can add one step.
        points.reserve(curveSteps + 1);
        bool isBroken = false;
        sweep(times, times.length() / curveSteps, [&](double t) {
            // Where the function has no value the curve is broken.
            const auto coordinates = definedVectorAt(t);
            if (!coordinates) {
                // Gaps before the first point are no break, as there is nothing to separate yet.
                isBroken = !points.isEmpty();
                return;
            }
            // A gap of any length gives one jump: after points 0 to 9 and a gap, 10 is stored.
            if (std::exchange(isBroken, false))
                jumps.append(points.size());
            points.append(narrowed(*coordinates));
        });
        setPolyline(std::move(points), std::move(jumps));
    }
};

// clang-format off
[[maybe_unused]] const bool registered[] = {
    PlotKindRegistry::registerKind<ParametricCurve3D>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Parametric Curve 3D"),
        "newparametric3d", Cartesian, "t", 3, {"t->vector {t,t**2,t}"}}),
};
// clang-format on

} // namespace
