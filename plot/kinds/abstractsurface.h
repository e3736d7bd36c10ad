#pragma once

#include "kinds/abstractfunctiongraph.h"

#include <norvane/plot/surface.h>

namespace Norvane {

/// The base of the surfaces. Surface documents the functions that it forwards.
class AbstractSurface : public AbstractFunctionGraph
{
public:
    using Item = Surface;
    static constexpr Dimension dimension = Dim3D;

    /// Every vertex is finite; the plotter and the exporters rely on it.
    struct Mesh
    {
        QVector<QVector3D> vertices;
        QVector<QVector3D> normals;
        QVector<uint> indexes;
    };

    using AbstractFunctionGraph::AbstractFunctionGraph;

    virtual void update(const QVector3D& corner, const QVector3D& oppositeCorner) = 0;
    bool needsUpdate() const { return m_isStale || m_mesh.indexes.isEmpty(); }

    const Mesh& mesh() const { return m_mesh; }

protected:
    void setMesh(Mesh mesh);

    /// The point for one value of each of two parameters, for the kinds that use buildParametricSurface().
    /// Where it is not finite, as where the function fails, the triangles that touch it are left out.
    virtual QVector3D fromParameters(double u, double v);
    /// Makes the mesh from a grid over the ranges of the first two parameters. False if it has no triangle.
    bool buildParametricSurface();

private:
    // The mesh stays until the next update, so that a frame drawn meanwhile still shows the surface.
    void invalidateSamples() override { m_isStale = true; }

    Mesh m_mesh;
    bool m_isStale = false;
};

} // namespace Norvane
