#include "kinds/abstractplanecurve.h"

#include "kinds/coordinates.h"

namespace Norvane {

namespace {

/// Segments whose directions differ by less than this many radians make one straight stretch.
constexpr double collinearAngle = 1e-7;

double direction(const QPointF& from, const QPointF& to)
{
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

} // namespace

void AbstractPlaneCurve::update(const QRectF& viewport)
{
    if (m_sampled && !followsViewport())
        return;

    m_points.clear();
    m_jumps.clear();
    sample(viewport);
    m_sampled = true;
}

bool AbstractPlaneCurve::followsViewport() const
{
    for (int index = parameters().size() - 1; index >= 0; --index) {
        if (!hasInterval(index))
            return true;
    }
    return false;
}

bool AbstractPlaneCurve::addPoint(const QPointF& point)
{
    const int count = m_points.size();
    if (count - pieceStart() < 2) {
        m_points.append(point);
        return false;
    }

    // An infinite point is drawn on the edge of the view, so it cannot stand in for a finite one.
    QPointF& last = m_points.last();
    if (isFinite(point)
        && isSimilar(direction(m_points.at(count - 2), last), direction(last, point), collinearAngle)) {
        last = point;
        return false;
    }
    m_points.append(point);
    return true;
}

void AbstractPlaneCurve::breakCurve()
{
    if (!m_points.isEmpty() && pieceStart() != m_points.size())
        m_jumps.append(m_points.size());
}

} // namespace Norvane
