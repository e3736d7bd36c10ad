#pragma once

#include "kinds/spacevectors.h"

#include <QString>

#include <array>
#include <vector>

/// Extracts the zero set of a scalar field from a regular grid of samples, as a mesh without cracks that
/// has, in each cube of the grid, the topology of the cube's trilinear interpolant (Marching Cubes 33).
class MarchingCubes
{
public:
    /// The number of samples along each axis.
    static constexpr int gridSize = 64;

    using Point = Norvane::SpaceVector;

    struct Vertex
    {
        Point position;
        /// Of length 1 and pointing to where the field grows, or zero where the field has no gradient.
        Point normal;
    };

    /// Three vertex numbers, anticlockwise as seen from the positive side.
    using Triangle = std::array<unsigned, 3>;

    struct Triangulation
    {
        std::vector<Vertex> vertices;
        std::vector<Triangle> triangles;
    };

    virtual ~MarchingCubes() = default;

    /// Drops the mesh and sets the box: xmin, xmax, ymin, ymax, zmin, zmax. The samples start at the lower
    /// bounds and end one step below the upper ones.
    void setWorld(const double* box);

    /// Samples the field and builds the mesh, the same for any positive multiple of the field. A sample of 0
    /// counts as positive. A cube with a corner where
    /// the field is not finite stays empty.
    void run();

    const std::vector<Vertex>& vertices() const { return m_mesh.vertices; }
    const std::vector<Triangle>& triangles() const { return m_mesh.triangles; }
    /// Writes the two counts, the positions and the triangles as lines of text; false on failure.
    bool writeMesh(const QString& fileName) const;

protected:
    virtual double fieldValue(double x, double y, double z) = 0;

private:
    std::vector<double> sampleField();

    Point m_origin = {};
    Point m_step = {};
    Triangulation m_mesh;
};
