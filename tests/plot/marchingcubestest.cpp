#include "kinds/marchingcubes.h"
#include "support/meshes.h"
#include "support/seed.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <numeric>
#include <set>

namespace {

using Point = MarchingCubes::Point;
using GridPoint = std::array<int, 3>;
using Field = std::function<double(int, int, int)>;

/// The mesh of a field whose grid points are the whole numbers from 0.
class Extraction : public MarchingCubes
{
public:
    explicit Extraction(Field field)
        : m_field(std::move(field))
    {
        const double box[] = {0, gridSize, 0, gridSize, 0, gridSize};
        setWorld(box);
        run();
    }

    const Point& position(unsigned vertex) const { return vertices()[vertex].position; }

private:
    double fieldValue(double x, double y, double z) override { return m_field(int(x), int(y), int(z)); }

    Field m_field;
};

/// The side of the block of grid points that holds random values.
constexpr int noiseSize = 16;

/// Random values in a block of the grid that positive values surround, so that the surface is closed.
Field noise(const QString& flavour)
{
    // Most seeds would do, but not one that gives a saddle too close to 0 for a lattice to resolve.
    QRandomGenerator random(testSeed(34));
    std::map<GridPoint, double> values;
    for (int i = 0; i < noiseSize * noiseSize * noiseSize; ++i) {
        const GridPoint point = {1 + i % noiseSize, 1 + i / noiseSize % noiseSize,
                                 1 + i / noiseSize / noiseSize};
        const bool alternate = flavour == "chequered";
        const bool positive = (alternate ? point[0] + point[1] + point[2] : random.bounded(2)) % 2;
        const double size = flavour == "ties"       ? random.bounded(3)
                            : flavour == "extremes" ? std::pow(10, random.bounded(-20, 309))
                                                    : 0.02 + random.generateDouble();
        values[point] = positive ? size : -size;
    }
    return [values](int x, int y, int z) {
        const auto found = values.find({x, y, z});
        return found == values.end() ? 1 : found->second;
    };
}

class DisjointSets
{
public:
    explicit DisjointSets(size_t size)
        : m_parents(size)
    {
        std::iota(m_parents.begin(), m_parents.end(), 0);
    }

    unsigned find(unsigned member)
    {
        while (m_parents[member] != member)
            member = m_parents[member] = m_parents[m_parents[member]];
        return member;
    }

    void join(unsigned a, unsigned b) { m_parents[find(a)] = find(b); }

private:
    std::vector<unsigned> m_parents;
};

/// The crossed edges of a cube, each as its two corners, grouped by the piece of surface that crosses them.
using Pieces = std::set<std::set<std::pair<int, int>>>;

template <typename Groups>
Pieces piecesIn(const Groups& groups)
{
    Pieces pieces;
    for (const auto& group : groups)
        pieces.insert(group.second);
    return pieces;
}

Pieces piecesOfMesh(const Extraction& mesh, const Triangles& triangles, const GridPoint& cube)
{
    DisjointSets connected(mesh.vertices().size());
    std::set<unsigned> vertices;
    for (const auto& [a, b, c] : triangles) {
        connected.join(a, b);
        connected.join(a, c);
        vertices.insert({a, b, c});
    }

    std::map<unsigned, Pieces::value_type> groups;
    for (unsigned vertex : vertices) {
        int low = 0;
        int high = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const double offset = mesh.position(vertex)[axis] - cube[axis];
            low |= (offset == 1) << axis;
            high |= (offset > 0) << axis;
        }
        const bool isInsideCube = (low ^ high) == 0b111;
        if (!isInsideCube)
            groups[connected.find(vertex)].insert({low, high});
    }
    return piecesIn(groups);
}

/// Floods a lattice of samples of the interpolant. A piece of surface is what parts two flooded regions.
Pieces piecesOfInterpolant(const std::array<double, 8>& corners, int steps)
{
    const int side = steps + 1;
    const int strides[] = {1, side, side * side};
    std::vector<bool> positive(side * side * side);
    DisjointSets regions(positive.size());
    const auto between = [steps](double a, double b, int step) { return a + (b - a) * step / steps; };
    for (int point = 0; point < int(positive.size()); ++point) {
        const GridPoint at = {point % side, point / side % side, point / side / side};
        const auto alongX = [&](int corner) { return between(corners[corner], corners[corner + 1], at[0]); };
        const auto alongY = [&](int corner) { return between(alongX(corner), alongX(corner + 2), at[1]); };
        positive[point] = between(alongY(0), alongY(4), at[2]) > 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (at[axis] > 0 && positive[point] == positive[point - strides[axis]])
                regions.join(point, point - strides[axis]);
        }
    }

    const auto regionOf = [&](int corner) {
        return regions.find(steps
                            * ((corner & 1) + (corner >> 1 & 1) * strides[1] + (corner >> 2) * strides[2]));
    };
    std::map<std::set<unsigned>, Pieces::value_type> groups;
    for (int low = 0; low < 8; ++low) {
        for (int high : {low | 1, low | 2, low | 4}) {
            if ((corners[low] > 0) != (corners[high] > 0))
                groups[{regionOf(low), regionOf(high)}].insert({low, high});
        }
    }
    return piecesIn(groups);
}

std::map<GridPoint, Triangles> trianglesByCube(const Extraction& mesh)
{
    std::map<GridPoint, Triangles> cubes;
    for (const auto& [a, b, c] : mesh.triangles()) {
        GridPoint cube;
        for (int axis = 0; axis < 3; ++axis)
            cube[axis] = int((mesh.position(a)[axis] + mesh.position(b)[axis] + mesh.position(c)[axis]) / 3);
        cubes[cube].push_back({a, b, c});
    }
    return cubes;
}

/// 1 for each disc, and 0 for a tube.
int eulerCharacteristic(const Triangles& triangles)
{
    std::set<unsigned> vertices;
    for (const auto& triangle : triangles)
        vertices.insert(triangle.begin(), triangle.end());
    const size_t edges = (3 * triangles.size() + MeshSeams(triangles).open.size()) / 2;
    return int(vertices.size() + triangles.size()) - int(edges);
}

bool isSound(const MarchingCubes::Vertex& vertex)
{
    return Norvane::isFinite(Norvane::narrowed(vertex.position))
           && Norvane::isFinite(Norvane::narrowed(vertex.normal));
}

} // namespace

class MarchingCubesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noiseHasNoCracks_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::newRow("random signs") << "plain";
        QTest::newRow("every face is ambiguous") << "chequered";
        QTest::newRow("zeros and tied saddles") << "ties";
        QTest::newRow("values of every size") << "extremes";
    }

    void noiseHasNoCracks()
    {
        QFETCH(QString, flavour);
        const Extraction mesh(noise(flavour));
        QVERIFY(mesh.triangles().size() > 5000);
        const MeshSeams seams(mesh.triangles());
        QCOMPARE(seams.open.size(), size_t(0));
        QCOMPARE(seams.clashes, 0);
        QVERIFY(std::all_of(mesh.vertices().begin(), mesh.vertices().end(), isSound));
    }

    void cubesAreConnectedLikeTheirInterpolants_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::newRow("random signs") << "plain";
        QTest::newRow("every face is ambiguous") << "chequered";
    }

    void cubesAreConnectedLikeTheirInterpolants()
    {
        QFETCH(QString, flavour);
        const Field field = noise(flavour);
        const Extraction mesh(field);
        int tunnels = 0;
        for (const auto& [cube, triangles] : trianglesByCube(mesh)) {
            std::array<double, 8> corners;
            for (int i = 0; i < 8; ++i)
                corners[i] = field(cube[0] + (i & 1), cube[1] + (i >> 1 & 1), cube[2] + (i >> 2));

            // A narrow passage shows only in a fine lattice, which is too dear for every cube.
            const Pieces pieces = piecesOfMesh(mesh, triangles, cube);
            const auto agrees = [&](int steps) { return pieces == piecesOfInterpolant(corners, steps); };
            QVERIFY2(agrees(10) || agrees(31) || agrees(83) || agrees(251),
                     qPrintable(QString("cube %1 %2 %3").arg(cube[0]).arg(cube[1]).arg(cube[2])));
            tunnels += int(pieces.size()) - eulerCharacteristic(triangles);
        }
        QVERIFY2(tunnels > 0, "the field is meant to have tunnels");
    }

    void zeroCountsAsPositive()
    {
        const Extraction mesh([](int, int, int z) { return z - 5; });
        QCOMPARE(mesh.triangles().size(), size_t(2 * 63 * 63));
        for (const auto& [position, normal] : mesh.vertices()) {
            QVERIFY(position[2] < 5 && position[2] > 4.999);
            QCOMPARE(normal, (Point{0, 0, 1}));
        }
    }

    void samplesThatAreNotFiniteLeaveHoles()
    {
        // Each of the three points spoils the four cubes of the plane that meet in it.
        const std::map<GridPoint, double> spoilt = {
            {{10, 10, 5}, qQNaN()}, {{20, 20, 5}, qInf()}, {{30, 30, 6}, -qInf()}};
        const Extraction mesh([&](int x, int y, int z) {
            return spoilt.count({x, y, z}) ? spoilt.at({x, y, z}) : z - 5.5;
        });
        QCOMPARE(mesh.triangles().size(), size_t(2 * (63 * 63 - 3 * 4)));
        for (const auto& [position, normal] : mesh.vertices()) {
            QCOMPARE(position[2], 5.5);
            QCOMPARE(normal, (Point{0, 0, 1}));
        }
    }

    void meshIsWrittenAsText()
    {
        const Extraction mesh([](int x, int y, int z) { return x + y + z == 0 ? -1 : 3; });
        const QTemporaryDir folder;
        QFile file(folder.filePath("mesh.txt"));
        QVERIFY(mesh.writeMesh(file.fileName()));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(file.readAll(), "3 1\n"
                                 "0.250000 0.000000 0.000000\n"
                                 "0.000000 0.250000 0.000000\n"
                                 "0.000000 0.000000 0.250000\n"
                                 "0 1 2 \n");
        QVERIFY(!mesh.writeMesh(folder.filePath("missing/mesh.txt")));
    }
};

QTEST_GUILESS_MAIN(MarchingCubesTest)
#include "marchingcubestest.moc"
