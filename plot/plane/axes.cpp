/*
 * Draws the axes of the plane view: tick marks, lines with arrowheads, names, edge coordinates and
 * the numbers at the ticks. A position on an axis becomes a point through onAxis() and a pixel
 * through toWidget(). Tick lengths and text offsets are added after that, so they stay the same
 * size at any zoom. The origin may lie far outside the widget, so lines are clipped and texts and
 * arrowheads are dropped when out of reach. Apart from drawCartesianTickLabels(), the methods that
 * change the painter's pen, brush or hints leave them changed.
 */
#include <norvane/plot/plotter2d.h>

#include "plane/clipping.h"
#include "plane/gridinfo.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace Norvane {

namespace {

constexpr double tickLength = 3;
/// Between a text and the right edge. It also covers the blank that a text starts with, which its width
/// omits.
constexpr double rightMargin = 5;
/// An arrowhead is a slice of an ellipse that is centred on its tip.
constexpr QSizeF arrowEllipse(30, 8);
constexpr int arrowSpan = 60;
// QPainter::drawPie() counts angles in sixteenths of a degree.
constexpr int anglesPerDegree = 16;

/// False for NaN, and for places so far outside any widget that QPainter should not be given them.
bool isWithinReach(const QPointF& point)
{
    // The distances along both axes add up, so (20000, 15000) gives 35000 and is refused.
    return point.manhattanLength() < 30'000;
}

QColor textColor()
{
    // Read from the palette at each call, so a change of theme shows at the next painting.
    return QGuiApplication::palette().color(QPalette::Text);
}

QPointF onAxis(Qt::Orientation axis, double position)
{
    return axis == Qt::Horizontal ? QPointF(position, 0) : QPointF(0, position);
}

int textWidth(const QPainter* painter, const QString& text)
{
    return painter->fontMetrics().boundingRect(text).width();
}

/// Starts the text on a whole pixel, which keeps it sharp.
void drawText(QPainter* painter, double x, double y, const QString& text)
{
    if (isWithinReach({x, y}))
        painter->drawText(static_cast<int>(x), static_cast<int>(y), text);
}

/// @p tail is the direction, in degrees, from the tip back along the axis.
void drawArrowhead(QPainter* painter, const QPointF& tip, const QSizeF& ellipse, int tail)
{
    if (!isWithinReach(tip))
        return;
    QRectF bounds({}, ellipse);
    // The ellipse is centred on the tip, so only half its length, 15 pixels of 30, reaches back
    // along the axis.
    bounds.moveCenter(tip);
    // The slice lies evenly about the tail: for 180 degrees it starts at 150 and spans 60, which
    // is 2400 and 960 in sixteenths.
    painter->drawPie(bounds, (tail - arrowSpan / 2) * anglesPerDegree, arrowSpan * anglesPerDegree);
}

} // namespace

const QColor Plotter2D::m_axeColor(100, 100, 255);

void Plotter2D::drawTickMarks(QPainter* painter, const GridInfo& grid, Qt::Orientations axes) const
{
    painter->setPen(textColor());
    for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        if (!axes.testFlag(axis))
            continue;
        // Widget y grows downwards, so the minus sign makes marks on the horizontal axis point up.
        // Those on the vertical axis point right.
        const QPointF mark = axis == Qt::Horizontal ? QPointF(0, -tickLength) : QPointF(tickLength, 0);
        grid.forEachPosition(axis, [&](qint64 index, double position) {
            const QPointF foot = toWidget(onAxis(axis, position));
            if (m_showMinorTicks || grid.isMajor(index))
                drawClippedLine(painter, {foot, foot + mark}, widgetSize());
        });
    }
}

void Plotter2D::drawMainAxes(QPainter* painter) const
{
    const QSizeF size = widgetSize();
    const QPointF origin = toWidget(QPointF());
    // Each axis must run towards its arrow, as p2() is the tip. The line is drawn without
    // antialiasing to stay crisp, the slanted head with it.
    const auto drawAxis = [&](const QLineF& axis, const QSizeF& arrow, int tail) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        drawClippedLine(painter, axis, size);
        painter->setRenderHint(QPainter::Antialiasing);
        drawArrowhead(painter, axis.p2(), arrow, tail);
    };

    painter->setPen(m_axeColor);
    painter->setBrush(m_axeColor);
    if (m_axesShown.testFlag(Qt::Horizontal))
        drawAxis({0, origin.y(), size.width(), origin.y()}, arrowEllipse, 180);
    // The vertical axis ends at y = 0, the top of the widget. Its tail points down, at 270
    // degrees, because pie angles run anticlockwise from the right.
    if (m_axesShown.testFlag(Qt::Vertical))
        drawAxis({origin.x(), size.height(), origin.x(), 0}, arrowEllipse.transposed(), 270);
}

/// The names of the axes, and the coordinates of the view's four edges.
void Plotter2D::drawAxisTexts(QPainter* painter) const
{
    const double width = widgetSize().width();
    const double height = widgetSize().height();
    const QPointF origin = toWidget(QPointF());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_axeColor);

    // In a widget 400 wide, a text of 40 starts at 400 - 40 - 5 = 355.
    const auto drawAtRightEdge = [&](double y, const QString& text) {
        drawText(painter, width - textWidth(painter, text) - rightMargin, y, text);
    };

    drawAtRightEdge(origin.y() - 20, m_xAxisLabel);
    drawText(painter, origin.x() + 5, painter->fontMetrics().height() + 15, m_yAxisLabel);

    drawText(painter, width / 2 + 3, 13, QString::number(m_viewport.top()));
    drawText(painter, width / 2 + 3, height - 5, QString::number(m_viewport.bottom()));
    drawText(painter, 8, height / 2 - 5, QString::number(m_viewport.left()));
    drawAtRightEdge(height / 2 - 5, QString::number(m_viewport.right()));
}

void Plotter2D::drawGridTickLabels(QPainter* painter, const GridInfo& grid) const
{
    for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        if (m_tickLabels.testFlag(axis))
            drawCartesianTickLabels(painter, grid, axis);
    }
}

void Plotter2D::drawCartesianTickLabels(QPainter* painter, const GridInfo& grid, Qt::Orientation axis) const
{
    // Taken before the font changes, so the spacing follows the painter's former font while
    // textWidth() below measures the small one.
    const int lineHeight = painter->fontMetrics().height();
    painter->save();
    painter->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    painter->setPen(textColor());

    grid.forEachPosition(axis, [&](qint64 index, double position) {
        // With 5 subdivisions and a skip of 2, only indices divisible by 10 get a number, among
        // them 0 and negative ones.
        if (index % (grid.subdivisions * grid.labelSkip) != 0)
            return;
        const QString text = QString::number(position);
        const int width = textWidth(painter, text);
        // Centres the text below a horizontal tick, or puts it left of a vertical one. Width 21
        // and line height 16 give (-10, 16) and (-29, 8).
        const QPoint offset = axis == Qt::Horizontal ? QPoint(-width / 2, lineHeight)
                                                     : QPoint(-width - lineHeight / 2, lineHeight / 2);
        const QPointF start = toWidget(onAxis(axis, position)) + offset;
        drawText(painter, start.x(), start.y(), text);
    });
    // Brings back the font and pen, on which later texts and their measurements depend.
    painter->restore();
}

} // namespace Norvane
