#pragma once

#include <norvane/plot/functiongraph.h>

#include <QVector3D>
#include <QVector>

namespace Norvane {

class AbstractSurface;

/// A surface in space, sampled as a mesh of triangles that are all wound the same way. The mesh is empty
/// until the first update(), and has holes where the function is not finite.
class NORVANE_PLOT_EXPORT Surface : public FunctionGraph
{
public:
    /// Takes @p surface over.
    explicit Surface(AbstractSurface* surface);

    QVector<QVector3D> vertices() const;
    /// One for each vertex of an implicit surface, and one for each triangle of any other. They have length
    /// 1, or 0 where the surface has no direction.
    QVector<QVector3D> normals() const;
    /// Three positions in vertices() for each triangle.
    QVector<uint> indexes() const;

    /// Samples the surface anew. The arguments are opposite corners of the box in view; the kinds of surface
    /// go by their intervals instead.
    void update(const QVector3D& corner, const QVector3D& oppositeCorner);
    /// Whether there is no mesh, or only a mesh from before a change of the intervals.
    bool needsUpdate() const;

private:
    AbstractSurface* surface() const;
};

} // namespace Norvane
