#pragma once

#include "kinds/abstractfunctiongraph.h"

#include <norvane/plot/spacecurve.h>

namespace Norvane {

/// The base of the curves in space. SpaceCurve documents the functions that it forwards.
class AbstractSpaceCurve : public AbstractFunctionGraph
{
public:
    using Item = SpaceCurve;
    static constexpr Dimension dimension = Dim3D;

    using AbstractFunctionGraph::AbstractFunctionGraph;

    virtual void update(const QVector3D& corner, const QVector3D& oppositeCorner) = 0;
    bool needsUpdate() const { return m_isStale || m_points.isEmpty(); }

    const QVector<QVector3D>& points() const { return m_points; }
    const QVector<int>& jumps() const { return m_jumps; }

protected:
    /// Replaces the points, and the indexes of those that are not joined to the point before them.
    void setPolyline(QVector<QVector3D> points, QVector<int> jumps);

private:
    // The points stay until the next update, so that a frame drawn meanwhile still shows the curve.
    void invalidateSamples() override { m_isStale = true; }

    QVector<QVector3D> m_points;
    QVector<int> m_jumps;
    bool m_isStale = false;
};

} // namespace Norvane
