#include "kinds/abstractspacecurve.h"

namespace Norvane {

void AbstractSpaceCurve::setPolyline(QVector<QVector3D> points)
{
    m_points = std::move(points);
    m_jumps.clear();
    m_isStale = false;
}

} // namespace Norvane
