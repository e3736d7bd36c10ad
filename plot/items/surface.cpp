/*
 * Gives a FunctionGraph the surface calls, with the mesh of its AbstractSurface handed out as
 * three separate lists.
 */
#include <norvane/plot/surface.h>

#include "kinds/abstractsurface.h"

namespace Norvane {

Surface::Surface(AbstractSurface* surface)
    : FunctionGraph(surface)
{
}

AbstractSurface* Surface::surface() const
{
    return static_cast<AbstractSurface*>(graph());
}

QVector<QVector3D> Surface::vertices() const
{
    return surface()->mesh().vertices;
}

QVector<QVector3D> Surface::normals() const
{
    // A mesh from buildParametricSurface() has one normal per triangle, so it has a third as many
    // normals as vertices.
    return surface()->mesh().normals;
}

QVector<uint> Surface::indexes() const
{
    return surface()->mesh().indexes;
}

void Surface::update(const QVector3D& corner, const QVector3D& oppositeCorner)
{
    surface()->update(corner, oppositeCorner);
}

bool Surface::needsUpdate() const
{
    return surface()->needsUpdate();
}

} // namespace Norvane
