/*
 * Builds the triangles of a surface from a grid of points. buildParametricSurface() samples
 * fromParameters() over two ranges, splits each cell into two triangles and hands the result to
 * setMesh().
 */
#include "kinds/abstractsurface.h"

#include "kinds/spacevectors.h"

namespace Norvane {

namespace {

constexpr Range defaultRange{-4, 4};
constexpr int gridCells = 31;

/// Rounded like a vertex, so that a parameter that is also a coordinate has one value in both roles.
float gridValue(Range range, int line)
{
    return static_cast<float>(range.min + line * range.length() / gridCells);
}

void addTriangle(AbstractSurface::Mesh& mesh, const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    if (!isFinite(a) || !isFinite(b) || !isFinite(c))
        return;
    for (const QVector3D& corner : {a, b, c}) {
        // Read before the append, so the size is the index of the corner about to be added.
        mesh.indexes.append(mesh.vertices.size());
        mesh.vertices.append(corner);
    }
    mesh.normals.append(triangleNormal(a, b, c));
}

} // namespace

void AbstractSurface::setMesh(Mesh mesh)
{
    m_mesh = std::move(mesh);
    m_isStale = false;
}

QVector3D AbstractSurface::fromParameters(double, double)
{
    return {};
}

bool AbstractSurface::buildParametricSurface()
{
    const Range u = range(0, defaultRange);
    const Range v = range(1, defaultRange);
    QVector3D grid[gridCells + 1][gridCells + 1];
    for (int i = 0; i <= gridCells; ++i) {
        for (int j = 0; j <= gridCells; ++j)
            grid[i][j] = fromParameters(gridValue(u, i), gridValue(v, j));
    }

    Mesh mesh;
    for (int i = 0; i < gridCells; ++i) {
        for (int j = 0; j < gridCells; ++j) {
            // Both triangles go round the cell the same way, so their normals point to the same
            // side.
            addTriangle(mesh, grid[i][j], grid[i + 1][j], grid[i][j + 1]);
            addTriangle(mesh, grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]);
        }
    }
    setMesh(std::move(mesh));
    // The local mesh has been moved from, so the stored one is asked.
    return !m_mesh.indexes.isEmpty();
}

} // namespace Norvane
