#pragma once

#include <norvane/plot/functiongraph.h>

#include <QLineF>
#include <QRectF>
#include <QVector>

namespace Norvane {

class AbstractPlaneCurve;

/// A curve in the plane, sampled as a polyline with breaks. All coordinates are those of the plot.
class NORVANE_PLOT_EXPORT PlaneCurve : public FunctionGraph
{
public:
    /// Takes @p curve over.
    explicit PlaneCurve(AbstractPlaneCurve* curve);

    /// Empty until the first update(). A coordinate may be infinite or NaN.
    const QVector<QPointF>& points() const;
    /// The indexes, ascending, of the points that are not joined to the point before them.
    QVector<int> jumps() const;

    /// Samples the curve for @p viewport, whose width and height are positive. A curve that its intervals
    /// make independent of the viewport keeps its points until an interval or the resolution changes.
    void update(const QRectF& viewport);

    /// The point of the curve that goes with @p point, and a label for it, which may be empty.
    QPair<QPointF, QString> image(const QPointF& point);
    /// A segment about the origin in the curve's direction at @p point; null if the curve cannot tell.
    QLineF tangent(const QPointF& point);

private:
    AbstractPlaneCurve* curve() const;
};

} // namespace Norvane
