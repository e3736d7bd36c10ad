/*
 * Takes over a finished polyline and marks it as up to date.
 */
#include "kinds/abstractspacecurve.h"

namespace Norvane {

void AbstractSpaceCurve::setPolyline(QVector<QVector3D> points, QVector<int> jumps)
{
    m_points = std::move(points);
    m_jumps = std::move(jumps);
    m_isStale = false;
}

} // namespace Norvane
