/*
 * Feeds a 2D plotter from its item model and paints the curves it finds there. Model signals
 * arrive at Plotter2DPrivate and lead to updateFunctions(), which samples visible curves for the
 * current viewport and then asks for a repaint. Drawing samples nothing: it reads the points and
 * jumps a curve already holds, maps them to the widget and clips each line. The grid is painted
 * before the curves, so they lie on top of it.
 */
#include <norvane/plot/plotter2d.h>

#include "kinds/coordinates.h"
#include "models/plotrows.h"
#include "plane/clipping.h"
#include "plane/lentpainter.h"
#include "plane/plotter2dprivate.h"

#include <norvane/plot/planecurve.h>

#include <QDebug>
#include <QPainter>

namespace Norvane {

void Plotter2DPrivate::setModel(QAbstractItemModel* model)
{
    if (model == m_model)
        return;
    // A replaced model may live on, and its signals would otherwise keep updating rows that are
    // now looked up in another model.
    if (m_model)
        m_model->disconnect(this);

    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    m_plotter->updateFunctions({}, first.row(), last.row());
                });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    m_plotter->updateFunctions(parent, first, last);
                });
        // The remaining curves keep their points, so a removal needs a repaint but no sampling.
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { m_plotter->forceRepaint(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_plotter->updateAllFunctions(); });
    }
    m_plotter->updateAllFunctions();
}

QAbstractItemModel* Plotter2D::model() const
{
    return m_private->model();
}

void Plotter2D::setModel(QAbstractItemModel* model)
{
    m_private->setModel(model);
}

PlotItem* Plotter2D::itemAt(int row) const
{
    return plotInRow(model(), row, Dim2D);
}

// Gives null for a missing item, for one that is no PlaneCurve and for a hidden curve, so callers
// need a single test.
PlaneCurve* Plotter2D::visibleCurveAt(int row) const
{
    auto* curve = dynamic_cast<PlaneCurve*>(itemAt(row));
    return curve && curve->isVisible() ? curve : nullptr;
}

void Plotter2D::updateFunctions(const QModelIndex& parent, int first, int last)
{
    if (!model() || parent.isValid())
        return;

    // The range is cut to the rows that exist: -1 to 10 in a model of three rows visits 0 to 2,
    // and an empty model ends at -1, which visits none.
    for (int row = std::max(first, 0); row <= std::min(last, model()->rowCount() - 1); ++row) {
        if (PlaneCurve* curve = visibleCurveAt(row))
            curve->update(m_viewport.normalized());
    }
    forceRepaint();
}

void Plotter2D::updateAllFunctions()
{
    if (model())
        updateFunctions({}, 0, model()->rowCount() - 1);
    else
        forceRepaint();
}

void Plotter2D::drawFunctions(QPaintDevice* device)
{
    drawGrid(device);
    // The grid has painted with a painter of its own, which must have ended by now, because a
    // device takes one active painter at a time.
    QPainter painter;
    if (painter.begin(device))
        drawCurves(&painter);
}

void Plotter2D::drawFunctions(QPainter* painter)
{
    LentPainterDevice grid(painter);
    drawGrid(&grid);
    drawCurves(painter);
}

void Plotter2D::drawCurves(QPainter* painter) const
{
    if (!model())
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // At 96 dpi this gives 2, at 220 dpi 4. The current curve is drawn one wider.
    const int width = 2 * std::max(1, qRound(painter->device()->logicalDpiX() / 100.0));
    const int current = currentFunction();
    for (int row = 0; row < model()->rowCount(); ++row) {
        if (const PlaneCurve* curve = visibleCurveAt(row)) {
            painter->setPen(QPen(curve->color(), row == current ? width + 1 : width));
            drawCurve(painter, *curve);
        }
    }
    painter->restore();
}

/// Each jump starts a piece of the curve, which is not joined to the others. A piece of one point is a dot.
void Plotter2D::drawCurve(QPainter* painter, const PlaneCurve& curve) const
{
    const QSizeF size = widgetSize();
    const auto drawPiece = [&](const QPointF* first, const QPointF* end) {
        QPointF previous = toWidget(*first);
        for (const QPointF* point = first; point != end; ++point) {
            const QPointF current = toWidget(*point);
            if (std::isinf(current.y()) && !std::exchange(m_private->hasLoggedInfinity, true))
                qDebug() << "trying to plot from a NaN value" << current << previous;
            // The first of several points has no predecessor and draws nothing; a lone point is
            // joined to itself.
            if (point != first || end - first == 1)
                drawClippedLine(painter, {previous, current}, size);
            previous = current;
        }
    };

    const QVector<QPointF>& points = curve.points();
    const QVector<int>& jumps = curve.jumps();
    // The last piece runs from the last jump to the end.
    int start = 0;
    for (int piece = 0; start < points.size(); ++piece) {
        // The clamp keeps a piece inside the points and stops it from running backwards. Ten
        // points with jumps 4, 4 and 7 give the pieces 0 to 3, an empty one that is skipped, 4 to
        // 6 and 7 to 9.
        const int end =
            piece < jumps.size() ? std::clamp(jumps.at(piece), start, points.size()) : points.size();
        if (end > start)
            drawPiece(points.constData() + start, points.constData() + end);
        start = end;
    }
}

QPair<QPointF, QString> Plotter2D::calcImage(const QPointF& point) const
{
    PlaneCurve* curve = visibleCurveAt(currentFunction());
    return curve ? curve->image(point) : QPair<QPointF, QString>();
}

QLineF Plotter2D::slope(const QPointF& point) const
{
    PlaneCurve* curve = visibleCurveAt(currentFunction());
    if (!curve)
        return {};
    if (const QLineF tangent = curve->tangent(point); !tangent.isNull())
        return tangent;

    // A curve that offers no tangent is approximated by the chord between its images on both
    // sides. If these are (0.9, 0.81) and (1.1, 1.21), the slope is 0.4 / 0.2 = 2.
    constexpr QPointF reach(0.1, 0.1);
    const QLineF chord(curve->image(point - reach).first, curve->image(point + reach).first);
    return slopeToLine(chord.dy() / chord.dx());
}

} // namespace Norvane
