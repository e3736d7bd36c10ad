/*
 * Gives a FunctionGraph the plane-curve calls by casting its graph back to AbstractPlaneCurve,
 * which keeps the points and jumps that update() samples.
 */
#include <norvane/plot/planecurve.h>

#include "kinds/abstractplanecurve.h"

namespace Norvane {

PlaneCurve::PlaneCurve(AbstractPlaneCurve* curve)
    : FunctionGraph(curve)
{
}

AbstractPlaneCurve* PlaneCurve::curve() const
{
    // The constructor takes nothing but an AbstractPlaneCurve, so the cast needs no check.
    return static_cast<AbstractPlaneCurve*>(graph());
}

const QVector<QPointF>& PlaneCurve::points() const
{
    return curve()->points();
}

QVector<int> PlaneCurve::jumps() const
{
    return curve()->jumps();
}

void PlaneCurve::update(const QRectF& viewport)
{
    curve()->update(viewport);
}

QPair<QPointF, QString> PlaneCurve::image(const QPointF& point)
{
    return curve()->image(point);
}

QLineF PlaneCurve::tangent(const QPointF& point)
{
    return curve()->tangent(point);
}

} // namespace Norvane
