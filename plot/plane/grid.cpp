/*
 * Works out which grid positions fall into the view and paints the grid, the ticks, the axes and
 * their texts. drawAxes() computes one GridInfo and hands it to the steps that need positions, so
 * that lines, ticks and labels agree. Positions are whole indexes until they are drawn, which lets
 * a remainder tell major from minor and avoids adding up rounding errors. The grid is painted
 * first, so the axes and labels lie over it.
 */
#include <norvane/plot/plotter2d.h>

#include "kinds/coordinates.h"
#include "plane/clipping.h"
#include "plane/gridinfo.h"

#include <norvane/plot/plotitem.h>

#include <QPainter>

namespace Norvane {

namespace {

/// Further from the origin than this many steps, doubles can no longer tell one position from the next.
constexpr double maxIndex = 1e14;
/// QPainter is slow with circles that reach more pixels away than this, and then goes wrong.
constexpr double maxEllipseReach = 30'000;
constexpr int arcSegments = 128;
constexpr double crossArm = 5;

} // namespace

void Plotter2D::setShowGrid(bool show)
{
    // An unchanged value stops here, so showGridChanged() reports real changes only.
    if (show == m_showGrid)
        return;
    restyle(m_showGrid, show);
    showGridChanged();
}

QColor Plotter2D::computeSubGridColor() const
{
    // On a light background the minor colour is slightly darker than the background: 255 gives 255
    // - 55 / 8 = 249, and 230 gives 230 - 30 / 3 = 220. On a darker one it is derived from the
    // grid colour: 255 gives 120, 100 gives 90, and 10 would fall below zero and is held at 0.
    const int background = m_backgroundColor.value();
    const int grid = m_gridColor.value();
    int value = 0;
    if (background >= 200)
        value = background - (background - 200) / (background > 244 ? 8 : 3);
    else if (grid == 255)
        value = 120;
    else
        value = std::max(0, grid - (grid < 40 ? 15 : 10));
    return QColor::fromHsv(m_gridColor.hsvHue(), m_gridColor.hsvSaturation(), value);
}

GridStyle Plotter2D::gridStyle() const
{
    if (!m_autoGridStyle)
        return m_gridStyleHint;
    // Without a current item the automatic style is squares.
    const PlotItem* current = itemAt(currentFunction());
    return current && current->coordinateSystem() == Polar ? Circles : Squares;
}

Plotter2D::GridInfo Plotter2D::getGridInfo() const
{
    // The stored viewport can have a negative height, which would swap the vertical bounds below.
    const QRectF view = m_viewport.normalized();
    const double exponent = std::log10(std::max(view.width(), view.height()));

    GridInfo grid;
    // A longer side of 20 has the logarithm 1.3, so major positions are 1 apart and each may be
    // labelled. A side of 50 has 1.7: the distance is still 1, but the labels would crowd, so one
    // in three is kept.
    grid.inc = std::pow(10, std::floor(exponent) - 1);
    grid.labelSkip = exponent - std::floor(exponent) < 0.5 ? 1 : 3;
    grid.subdivisions = m_showMinorGrid || m_showMinorTicks ? 4 : 1;

    const auto indexesBetween = [&grid](double min, double max) -> GridInfo::Indexes {
        const double first = std::floor(min / grid.inc);
        const double last = std::ceil(max / grid.inc);
        // Written as a negation so that NaN is refused too; casting NaN or a huge value to an
        // integer is undefined.
        if (!(std::abs(first) < maxIndex && std::abs(last) < maxIndex))
            return {};
        // Rounding happens in major steps, so both ends are major positions. A view from -2.5 to
        // 3.2 with a distance of 1 and four subdivisions gives the indexes -12 to 16.
        return {static_cast<qint64>(first) * grid.subdivisions,
                static_cast<qint64>(last) * grid.subdivisions};
    };
    // An empty view has the logarithm minus infinity and thus a distance of 0. The indexes then
    // stay empty and no grid position is visited.
    if (std::isnormal(grid.inc)) {
        grid.horizontal = indexesBetween(view.left(), view.right());
        grid.vertical = indexesBetween(view.top(), view.bottom());
    }
    return grid;
}

void Plotter2D::drawGrid(QPaintDevice* device)
{
    QPainter painter;
    if (painter.begin(device))
        drawAxes(&painter, gridStyle());
}

void Plotter2D::drawAxes(QPainter* painter, GridStyle style) const
{
    const GridInfo grid = getGridInfo();
    if (m_showGrid && style == Circles)
        drawCircles(painter, grid);
    else if (m_showGrid)
        drawSquares(painter, grid, style);

    drawTickMarks(painter, grid, style == Circles ? m_tickLabels : m_tickMarks);
    drawMainAxes(painter);
    drawAxisTexts(painter);
    drawGridTickLabels(painter, grid);
}

/// Sets the pen for a major or a minor line of the grid. False if such a line is not shown.
bool Plotter2D::chooseGridPen(QPainter* painter, bool major, double width) const
{
    // Minor positions also exist when just the minor ticks are shown, so their presence in the
    // grid does not mean that they get lines.
    if (!major && !m_showMinorGrid)
        return false;
    painter->setPen(QPen(major ? m_gridColor : computeSubGridColor(), width));
    return true;
}

void Plotter2D::drawSquares(QPainter* painter, const GridInfo& grid, GridStyle style) const
{
    if (style == Crosses)
        drawCrosses(painter, grid);
    // Vertical lines stand at positions along the horizontal axis, and horizontal lines at
    // positions along the vertical one.
    if (style == Squares || style == VerticalLines)
        drawGridLines(painter, grid, Qt::Horizontal);
    if (style == Squares || style == HorizontalLines)
        drawGridLines(painter, grid, Qt::Vertical);
}

/// The lines that cross @p axis.
void Plotter2D::drawGridLines(QPainter* painter, const GridInfo& grid, Qt::Orientation axis) const
{
    const QSizeF size = widgetSize();
    grid.forEachPosition(axis, [&](qint64 index, double position) {
        if (!chooseGridPen(painter, grid.isMajor(index)))
            return;
        // The position fills both coordinates, since the line uses just the one along its axis.
        const QPointF at = toWidget(QPointF(position, position));
        drawClippedLine(painter,
                        axis == Qt::Horizontal ? QLineF(at.x(), size.height(), at.x(), 0)
                                               : QLineF(0, at.y(), size.width(), at.y()),
                        size);
    });
}

void Plotter2D::drawCrosses(QPainter* painter, const GridInfo& grid) const
{
    const QSizeF size = widgetSize();
    grid.forEachPosition(Qt::Horizontal, [&](qint64 column, double x) {
        grid.forEachPosition(Qt::Vertical, [&](qint64 row, double y) {
            // A cross is major only where both of its lines are: with four subdivisions, column 4
            // and row 2 make a minor one.
            if (!chooseGridPen(painter, grid.isMajor(column) && grid.isMajor(row), 2))
                return;
            const QPointF center = toWidget(QPointF(x, y));
            for (const QPointF arm : {QPointF(crossArm, 0), QPointF(0, crossArm)})
                drawClippedLine(painter, {center - arm, center + arm}, size);
        });
    });
}

void Plotter2D::drawCircles(QPainter* painter, const GridInfo& grid) const
{
    if (grid.horizontal.isEmpty() || grid.vertical.isEmpty())
        return;

    // Only the circles that meet the view. Distances are counted in steps.
    const auto nearest = [](GridInfo::Indexes along) {
        // A range that spans the origin gives 0, 8 to 20 gives 8, and -20 to -8 gives -8.
        return std::clamp<qint64>(0, along.first, along.last);
    };
    const auto farthest = [](GridInfo::Indexes along) { return std::max(-along.first, along.last); };
    // With 3 to 8 across and 4 to 6 down, the nearest corner is hypot(3, 4) = 5 steps away and the
    // farthest hypot(8, 6) = 10, so circles 5 to 10 are drawn. Starting at 1 leaves out the circle
    // without a radius.
    const auto first = static_cast<qint64>(std::hypot(nearest(grid.horizontal), nearest(grid.vertical)));
    const auto last = static_cast<qint64>(std::hypot(farthest(grid.horizontal), farthest(grid.vertical)));
    for (qint64 index = std::max<qint64>(first, 1); index <= last; ++index) {
        if (chooseGridPen(painter, grid.isMajor(index)))
            drawCircle(painter, static_cast<double>(index) * grid.step());
    }
}

void Plotter2D::drawCircle(QPainter* painter, double radius) const
{
    const QRectF bounds =
        QRectF(toWidget(QPointF(-radius, radius)), toWidget(QPointF(radius, -radius))).normalized();
    // The sum grows with the distance of both corners from the widget's own corner, so a small
    // circle that lies far outside also takes the path below. So do bounds that are infinite or
    // NaN, as the comparison is then false.
    if (bounds.topLeft().manhattanLength() + bounds.bottomRight().manhattanLength() < maxEllipseReach) {
        painter->drawEllipse(bounds);
        return;
    }

    // The arc within the angle under which the origin sees the view.
    double distance = 0;
    double direction = 0;
    cartesianToPolar(m_viewport.center().x(), m_viewport.center().y(), distance, direction);
    const double viewRadius = std::hypot(m_viewport.width(), m_viewport.height()) / 2;
    // The view is treated as the circle around its corners. At distance 10 with radius 5 it spans
    // asin(0.5), 30 degrees to either side, and all segments go into those 60 degrees, which keeps
    // a huge arc smooth. If the origin is inside that circle, asin() has no answer and the full
    // turn is drawn.
    const double spread = distance > viewRadius ? std::asin(viewRadius / distance) : pi;
    const auto pointAt = [&](int index) {
        return toWidget(polarToCartesian(radius, direction - spread + 2 * spread * index / arcSegments));
    };
    for (int index = 0; index < arcSegments; ++index)
        drawClippedLine(painter, {pointAt(index), pointAt(index + 1)}, widgetSize());
}

} // namespace Norvane
