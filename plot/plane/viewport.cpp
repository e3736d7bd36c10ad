/*
 * Maps between plot coordinates and widget pixels, and moves and zooms the visible part. The
 * requested rectangle is kept in m_userViewport; updateScale() derives m_viewport and m_scale from
 * it and the painted size, so a resize starts again from the request and not from an earlier
 * adjustment. Panning and zooming go through setViewport(), which keeps the three in step.
 */
#include <norvane/plot/plotter2d.h>

#include "plane/plotter2dprivate.h"

#include <cmath>

namespace Norvane {

namespace {

QPoint centerOf(const QSizeF& size)
{
    return {static_cast<int>(size.width() / 2), static_cast<int>(size.height() / 2)};
}

/// Whether a side of the viewport leaves a double room for the scale in pixels and for panning. Beyond that
/// the viewport turns into NaN, from which no zoom returns.
bool isWorkableLength(double length)
{
    constexpr double headroom = 1e9;
    return std::isnormal(length * headroom) && std::isnormal(length / headroom);
}

} // namespace

Plotter2D::Plotter2D(const QSizeF& size)
    : m_size(size)
    , m_private(std::make_unique<Plotter2DPrivate>(this))
{
}

Plotter2D::~Plotter2D() = default;

void Plotter2D::setPaintedSize(const QSize& size)
{
    m_size = size;
    updateScale(true);
}

double Plotter2D::devicePixelRatio() const
{
    return m_private->devicePixelRatio;
}

void Plotter2D::setDevicePixelRatio(double ratio)
{
    // The scale needs no update, because it counts device pixels; the ratio is applied when points
    // are converted.
    m_private->devicePixelRatio = ratio;
}

QSizeF Plotter2D::widgetSize() const
{
    return m_size / devicePixelRatio();
}

void Plotter2D::setKeepAspectRatio(bool keep)
{
    m_keepAspectRatio = keep;
    updateScale(true);
}

QRectF Plotter2D::normalizeUserViewport(const QRectF& requested)
{
    const double width = std::trunc(m_size.width());
    const double height = std::trunc(m_size.height());
    m_scale = {width / requested.width(), height / requested.height()};
    if (!m_keepAspectRatio || m_scale.x() == m_scale.y())
        return requested;

    // The smaller scale keeps all that was asked for in view.
    const double scale = std::min(std::abs(m_scale.x()), std::abs(m_scale.y()));
    // The vertical scale is negative because widget coordinates grow downwards and plot
    // coordinates upwards. For 800 by 600 pixels and a request of x -10 to 10, y 10 to -10, the
    // scales are 40 and -30. With 30 for both, the width grows to 26.7, and half the excess moves
    // the left edge to -13.3, which keeps the centre.
    m_scale = {scale, -scale};
    const QSizeF shown(width / scale, -height / scale);
    const QSizeF excess = requested.size() - shown;
    return {requested.topLeft() + QPointF(excess.width(), excess.height()) / 2, shown};
}

void Plotter2D::updateScale(bool repaint)
{
    m_viewport = normalizeUserViewport(m_userViewport);
    if (repaint)
        updateAllFunctions();
}

void Plotter2D::setViewport(const QRectF& viewport, bool repaint)
{
    m_userViewport = viewport;
    updateScale(repaint);
    viewportChanged();
}

void Plotter2D::moveViewport(const QPoint& delta)
{
    // The view moves against the drag, so that the plot follows the pointer.
    setViewport(m_viewport.translated(-toViewport(delta)));
}

void Plotter2D::scaleViewport(double factor, const QPoint& center, bool repaint)
{
    const QSizeF size = m_viewport.size() * factor;
    if (!isWorkableLength(size.width()) || !isWorkableLength(size.height()))
        return;

    // The anchor must be read before the scale changes. Zooming x 0 to 10 by 0.5 around pixel 600
    // of 800, at ratio 1, has the anchor 7.5; the halved view shows 3.75 there, so it moves by
    // 3.75 and ends as 3.75 to 8.75. The first call asks for no repaint, as its view is not yet in
    // place.
    const QPointF anchor = fromWidget(center);
    setViewport({m_viewport.topLeft(), size}, false);
    setViewport(m_userViewport.translated(anchor - fromWidget(center)), repaint);
}

void Plotter2D::zoomIn(bool repaint)
{
    scaleViewport(ZoomInFactor, centerOf(widgetSize()), repaint);
}

void Plotter2D::zoomOut(bool repaint)
{
    scaleViewport(ZoomOutFactor, centerOf(widgetSize()), repaint);
}

QPointF Plotter2D::toWidget(const QPointF& point) const
{
    const QPointF offset = point - m_viewport.topLeft();
    return QPointF(offset.x() * m_scale.x(), offset.y() * m_scale.y()) / devicePixelRatio();
}

QLineF Plotter2D::toWidget(const QLineF& line) const
{
    return {toWidget(line.p1()), toWidget(line.p2())};
}

QPointF Plotter2D::fromWidget(const QPoint& point) const
{
    return m_viewport.topLeft() + toViewport(point) * devicePixelRatio();
}

// Converts a distance, not a position, so the viewport's corner plays no part; fromWidget() adds
// it.
QPointF Plotter2D::toViewport(const QPoint& delta) const
{
    return {delta.x() / m_scale.x(), delta.y() / m_scale.y()};
}

} // namespace Norvane
