/*
 * Traces the zero surface of a function of three numbers inside a box and hands it on as a mesh.
 * An update reads the three intervals, sets the box and runs the tracing, which samples the
 * function through fieldValue(). Only then can extractedMesh() copy the result, since it reads
 * what the run left in the base class.
 */
#include "kinds/abstractsurface.h"
#include "kinds/marchingcubes.h"

using namespace Norvane;

namespace {

/// The points where a function of x, y and z is 0.
class ImplicitSurf final : public AbstractSurface, private MarchingCubes
{
public:
    using AbstractSurface::AbstractSurface;

    void update(const QVector3D&, const QVector3D&) override
    {
        constexpr Range defaultRange{-6, 6};
        const Range x = range(0, defaultRange);
        const Range y = range(1, defaultRange);
        const Range z = range(2, defaultRange);
        // A bound can be finite as a double and still overflow the mesh's float coordinates, as
        // 1e39 does. Such a box gets an empty mesh and is not traced.
        if (!isFinite(narrowed({x.min, y.min, z.min})) || !isFinite(narrowed({x.max, y.max, z.max}))) {
            setMesh({});
            return;
        }

        const double box[] = {x.min, x.max, y.min, y.max, z.min, z.max};
        setWorld(box);
        run();
        setMesh(extractedMesh());
    }

private:
    // A failed sample is not finite, so the cubes around it stay empty.
    double fieldValue(double x, double y, double z) override { return valueAt(x, y, z); }

    Mesh extractedMesh() const
    {
        Mesh mesh;
        mesh.vertices.reserve(static_cast<int>(vertices().size()));
        mesh.normals.reserve(static_cast<int>(vertices().size()));
        mesh.indexes.reserve(static_cast<int>(3 * triangles().size()));
        // Positions and normals are appended in step and in their original order, so a triangle's
        // numbers stay valid as indexes into both.
        for (const Vertex& vertex : vertices()) {
            mesh.vertices.append(narrowed(vertex.position));
            mesh.normals.append(narrowed(vertex.normal));
        }
        for (const Triangle& triangle : triangles())
            mesh.indexes << triangle[0] << triangle[1] << triangle[2];
        return mesh;
    }
};

// clang-format off
[[maybe_unused]] const bool registered[] = {
    PlotKindRegistry::registerKind<ImplicitSurf>({
        QT_TRANSLATE_NOOP("QCoreApplication", "Implicit Surface"),
        "draw-square-inverted-corners", Cartesian, "xyz", 1, {}}),
};
// clang-format on

} // namespace
