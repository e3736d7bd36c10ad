#include "plane/clipping.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace Norvane {

namespace {

/// Lines are cut this far outside the widget, so that the caps of their ends do not show.
constexpr double margin = 16;

using Point = std::array<double, 2>;

/// Replaces an infinite coordinate by the bound on its side. False if there is no line to draw.
bool makeFinite(double& a, double& b, double min, double max)
{
    if (std::isnan(a) || std::isnan(b) || (std::isinf(a) && std::isinf(b)))
        return false;
    for (double* end : {&a, &b}) {
        if (std::isinf(*end))
            *end = *end > 0 ? max : min;
    }
    return true;
}

/// The point between @p a and @p b whose coordinate @p axis is @p bound.
Point crossing(Point a, Point b, int axis, double bound)
{
    // Measuring from a far end would lose the digits that matter.
    if (std::abs(a[axis] - bound) > std::abs(b[axis] - bound))
        std::swap(a, b);

    // Halves, because the difference of two doubles can overflow.
    const double share = (bound / 2 - a[axis] / 2) / (b[axis] / 2 - a[axis] / 2);
    const int other = 1 - axis;
    Point point;
    point[axis] = bound;
    point[other] = a[other] + 2 * share * (b[other] / 2 - a[other] / 2);
    return point;
}

/// Cuts the line down to where its coordinate @p axis is within the bounds. False if nothing is left.
bool clip(Point& a, Point& b, int axis, double min, double max)
{
    if ((a[axis] < min && b[axis] < min) || (a[axis] > max && b[axis] > max))
        return false;
    for (Point* end : {&a, &b}) {
        if ((*end)[axis] < min || (*end)[axis] > max)
            *end = crossing(a, b, axis, (*end)[axis] < min ? min : max);
    }
    return true;
}

} // namespace

void drawClippedLine(QPainter* painter, const QLineF& line, const QSizeF& size)
{
    Point a{line.x1(), line.y1()};
    Point b{line.x2(), line.y2()};
    const double right = size.width() + margin;
    const double bottom = size.height() + margin;
    if (makeFinite(a[0], b[0], -margin, right) && makeFinite(a[1], b[1], -margin, bottom)
        && clip(a, b, 0, -margin, right) && clip(a, b, 1, -margin, bottom))
        painter->drawLine(QLineF(a[0], a[1], b[0], b[1]));
}

} // namespace Norvane
