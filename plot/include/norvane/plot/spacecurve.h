#pragma once

#include <norvane/plot/functiongraph.h>

#include <QVector3D>
#include <QVector>

namespace Norvane {

class AbstractSpaceCurve;

/// A curve in space, sampled as a polyline.
class NORVANE_PLOT_EXPORT SpaceCurve : public FunctionGraph
{
public:
    /// Takes @p curve over.
    explicit SpaceCurve(AbstractSpaceCurve* curve);

    /// Empty until the first update(). A coordinate may be infinite or NaN.
    const QVector<QVector3D>& points() const;
    /// The indexes of the points that are not joined to the point before them.
    QVector<int> jumps() const;

    /// Samples the curve anew. The arguments are opposite corners of the box in view; a parametric curve
    /// does not depend on them.
    void update(const QVector3D& corner, const QVector3D& oppositeCorner);
    /// Whether there are no points, or only points from before a change of the intervals.
    bool needsUpdate() const;

private:
    AbstractSpaceCurve* curve() const;
};

} // namespace Norvane
