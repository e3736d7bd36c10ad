/*
 * Gives a FunctionGraph the space-curve calls; update() refills the points and jumps, and
 * needsUpdate() tells when that is due.
 */
#include <norvane/plot/spacecurve.h>

#include "kinds/abstractspacecurve.h"

namespace Norvane {

SpaceCurve::SpaceCurve(AbstractSpaceCurve* curve)
    : FunctionGraph(curve)
{
}

AbstractSpaceCurve* SpaceCurve::curve() const
{
    return static_cast<AbstractSpaceCurve*>(graph());
}

const QVector<QVector3D>& SpaceCurve::points() const
{
    return curve()->points();
}

QVector<int> SpaceCurve::jumps() const
{
    return curve()->jumps();
}

void SpaceCurve::update(const QVector3D& corner, const QVector3D& oppositeCorner)
{
    curve()->update(corner, oppositeCorner);
}

bool SpaceCurve::needsUpdate() const
{
    // True after an interval or the resolution has changed, and also while the curve has no
    // points.
    return curve()->needsUpdate();
}

} // namespace Norvane
