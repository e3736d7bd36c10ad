#pragma once

#include "kinds/abstractfunctiongraph.h"

#include <norvane/plot/planecurve.h>

namespace Norvane {

/// The base of the kinds of curve in the plane. PlaneCurve documents the functions that it forwards.
class AbstractPlaneCurve : public AbstractFunctionGraph
{
public:
    using Item = PlaneCurve;
    static constexpr Dimension dimension = Dim2D;

    using AbstractFunctionGraph::AbstractFunctionGraph;

    const QVector<QPointF>& points() const { return m_points; }
    const QVector<int>& jumps() const { return m_jumps; }

    void update(const QRectF& viewport);
    virtual QPair<QPointF, QString> image(const QPointF& point) = 0;
    virtual QLineF tangent(const QPointF&) { return {}; }

protected:
    /// Fills the points and the jumps, which are empty.
    virtual void sample(const QRectF& viewport) = 0;
    /// Whether another viewport may give other points.
    virtual bool followsViewport() const;

    /// Extends the polyline to @p point. If the last segment of the piece points that way already it is made
    /// longer, so that a straight stretch keeps only its ends. True if the polyline has gained a corner.
    bool addPoint(const QPointF& point);
    /// Makes the next point the first of a new piece, not joined to the last one.
    void breakCurve();
    /// The index of the first point of the last piece.
    int pieceStart() const { return m_jumps.isEmpty() ? 0 : m_jumps.last(); }

    static Range horizontalRange(const QRectF& viewport) { return {viewport.left(), viewport.right()}; }
    static Range verticalRange(const QRectF& viewport) { return {viewport.top(), viewport.bottom()}; }

    QVector<QPointF> m_points;
    QVector<int> m_jumps;

private:
    void invalidateSamples() override { m_sampled = false; }

    bool m_sampled = false;
};

} // namespace Norvane
