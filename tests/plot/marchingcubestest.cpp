/*
 * Runs MarchingCubes on fields given at whole-number grid points and checks the meshes that come
 * out. Extraction does the whole run in its constructor, so a test just builds one and reads its
 * vertices and triangles. Random fields from noise() are checked for cracks, for independence of
 * scale, and cube by cube against the trilinear interpolant: piecesOfMesh and piecesOfInterpolant
 * find the pieces of surface in unrelated ways and must name the same crossed edges. The last
 * tests use small fields whose meshes can be worked out by hand.
 */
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
    // run() needs the override of fieldValue and a filled m_field, which is why the field is
    // stored first. While this constructor runs, a virtual call reaches the override here, but not
    // one in a class derived from this.
    explicit Extraction(Field field)
        : m_field(std::move(field))
    {
        const double box[] = {0, gridSize, 0, gridSize, 0, gridSize};
        setWorld(box);
        run();
    }

    const Point& position(unsigned vertex) const { return vertices()[vertex].position; }

private:
    // The conversion to int cuts off fractions. That loses nothing as long as the box in the
    // constructor puts the grid points on whole numbers.
    double fieldValue(double x, double y, double z) override { return m_field(int(x), int(y), int(z)); }

    Field m_field;
};

/// The side of the block of grid points that holds random values.
constexpr int noiseSize = 16;

/// Random values in a block of the grid that positive values surround, so that the surface is closed.
Field noise(const QString& flavour)
{
    // All values are drawn here, in a fixed order, so one seed gives one field, however often or
    // in whatever order the field is read later.
    QRandomGenerator random(testSeed(34));
    std::map<GridPoint, double> values;
    for (int i = 0; i < noiseSize * noiseSize * noiseSize; ++i) {
        // The block starts at 1, which leaves a positive layer at 0. For example, i = 17 gives the
        // point (2, 2, 1).
        const GridPoint point = {1 + i % noiseSize, 1 + i / noiseSize % noiseSize,
                                 1 + i / noiseSize / noiseSize};
        const bool alternate = flavour == "chequered";
        // In the chequered field the sign follows the parity of the sum: (1, 1, 1) is positive and
        // (2, 1, 1) negative. Neighbours along an edge then always differ, and the diagonals of
        // every face join equal signs.
        const bool positive = (alternate ? point[0] + point[1] + point[2] : random.bounded(2)) % 2;
        // Ties draws 0, 1 or 2, so zeros and equal values are common. Extremes runs from 1e-20 to
        // 1e308, still finite. Otherwise the size is at least 0.02, well away from 0.
        const double size = flavour == "ties"       ? random.bounded(3)
                            : flavour == "extremes" ? std::pow(10, random.bounded(-20, 309))
                                                    : 0.02 + random.generateDouble();
        values[point] = positive ? size : -size;
    }
    // The map is captured by value, because the field outlives this function.
    return [values](int x, int y, int z) {
        const auto found = values.find({x, y, z});
        return found == values.end() ? 1 : found->second;
    };
}

// Groups the numbers below a given size into sets that can be merged. Each member points towards a
// root, which is its own parent and stands for the set.
class DisjointSets
{
public:
    explicit DisjointSets(size_t size)
        : m_parents(size)
    {
        std::iota(m_parents.begin(), m_parents.end(), 0);
    }

    // Follows the parents to the root and points each visited member at its grandparent, which
    // shortens later searches. In the chain 3, 2, 1, 0 a search from 3 goes to 1 and then to 0.
    unsigned find(unsigned member)
    {
        while (m_parents[member] != member)
            member = m_parents[member] = m_parents[m_parents[member]];
        return member;
    }

    // Hangs one root under the other. Joining two members of the same set points a root at itself
    // and so changes nothing. Roots read earlier may be out of date after a join.
    void join(unsigned a, unsigned b) { m_parents[find(a)] = find(b); }

private:
    std::vector<unsigned> m_parents;
};

/// The crossed edges of a cube, each as its two corners, grouped by the piece of surface that crosses them.
using Pieces = std::set<std::set<std::pair<int, int>>>;

// The keys are dropped because they are numbers of vertices or of lattice regions, which mean
// nothing outside their own method. The sets of edges that remain can be compared.
template <typename Groups>
Pieces piecesIn(const Groups& groups)
{
    Pieces pieces;
    for (const auto& group : groups)
        pieces.insert(group.second);
    return pieces;
}

// Vertices that share a triangle are joined, so each connected part of the cube's triangles
// becomes one group. The group is then described by the cube's edges on which its vertices lie.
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
        // On an edge one axis has an offset between 0 and 1, and there the two corners differ. The
        // offsets (0.3, 1, 0) give low = 0b010 and high = 0b011, the edge from corner 2 to corner
        // 3.
        for (int axis = 0; axis < 3; ++axis) {
            const double offset = mesh.position(vertex)[axis] - cube[axis];
            low |= (offset == 1) << axis;
            high |= (offset > 0) << axis;
        }
        // A vertex with all three offsets between 0 and 1 lies on no edge. It has already helped
        // to join its neighbours, so it can be left out here.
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
    // The steps in the point number along x, y and z. With 10 steps a side has 11 points, and the
    // strides are 1, 11 and 121.
    const int strides[] = {1, side, side * side};
    std::vector<bool> positive(side * side * side);
    DisjointSets regions(positive.size());
    const auto between = [steps](double a, double b, int step) { return a + (b - a) * step / steps; };
    for (int point = 0; point < int(positive.size()); ++point) {
        const GridPoint at = {point % side, point / side % side, point / side / side};
        // Bit 0 of a corner's number is its x, bit 1 its y and bit 2 its z. So corner + 1 is the
        // neighbour along x, and corner + 2 the one along y.
        const auto alongX = [&](int corner) { return between(corners[corner], corners[corner + 1], at[0]); };
        const auto alongY = [&](int corner) { return between(alongX(corner), alongX(corner + 2), at[1]); };
        positive[point] = between(alongY(0), alongY(4), at[2]) > 0;
        // Comparing with the lower neighbours is enough: their signs are already known, and each
        // neighbouring pair comes up once.
        for (int axis = 0; axis < 3; ++axis) {
            if (at[axis] > 0 && positive[point] == positive[point - strides[axis]])
                regions.join(point, point - strides[axis]);
        }
    }

    // Turns a corner into its lattice point. With 10 steps corner 5, at x = 1 and z = 1, is the
    // point 10 * (1 + 121) = 1220. The flooding must be finished, since joins change the roots.
    const auto regionOf = [&](int corner) {
        return regions.find(steps
                            * ((corner & 1) + (corner >> 1 & 1) * strides[1] + (corner >> 2) * strides[2]));
    };
    std::map<std::set<unsigned>, Pieces::value_type> groups;
    for (int low = 0; low < 8; ++low) {
        // If low already has the bit, high equals low, the signs agree and nothing is added. Thus
        // each of the cube's edges is looked at once.
        for (int high : {low | 1, low | 2, low | 4}) {
            if ((corners[low] > 0) != (corners[high] > 0))
                groups[{regionOf(low), regionOf(high)}].insert({low, high});
        }
    }
    return piecesIn(groups);
}

/// The values of a cube's trilinear interpolant at its critical points within the cube, and of the
/// bilinear one of each face at its saddle within the face.
std::vector<double> saddleValues(const std::array<double, 8>& v)
{
    std::vector<double> values;
    const auto within = [](double t) { return t > 0 && t < 1; };
    // A face from the corners at the offsets 0, u, u+w and w of its first one, in order around it.
    for (const auto& [first, u, w] :
         {std::array{0, 1, 2}, {4, 1, 2}, {0, 1, 4}, {2, 1, 4}, {0, 2, 4}, {1, 2, 4}}) {
        const double a = v[first];
        const double b = v[first + u];
        const double c = v[first + u + w];
        const double d = v[first + w];
        // On the face f = a + (b-a)s + (d-a)t + twist*s*t, both derivatives vanish at s =
        // (a-d)/twist and t = (a-b)/twist. With a = c = 2 and b = d = -1, twist is 6, the saddle
        // is in the middle and its value is (4 - 1) / 6 = 0.5.
        const double twist = a - b + c - d;
        if (twist != 0 && within((a - d) / twist) && within((a - b) / twist))
            values.push_back((a * c - b * d) / twist);
    }

    // f = c0 + c1 x + c2 y + c3 z + c4 xy + c5 yz + c6 xz + c7 xyz. Where the derivatives by x and y vanish,
    // x and y follow from z, and the derivative by z is then a quadratic in z.
    const double c[] = {v[0],
                        v[1] - v[0],
                        v[2] - v[0],
                        v[4] - v[0],
                        v[3] - v[1] - v[2] + v[0],
                        v[6] - v[2] - v[4] + v[0],
                        v[5] - v[1] - v[4] + v[0],
                        v[7] - v[6] - v[5] - v[3] + v[1] + v[2] + v[4] - v[0]};
    // These coefficients come from putting x and y into the derivative by z and multiplying by the
    // square of their common denominator, c4 + c7 z.
    const double k = c[3] * c[7] - c[5] * c[6];
    const double quadratic = c[7] * k;
    const double linear = 2 * c[4] * k;
    const double constant = c[3] * c[4] * c[4] - c[4] * (c[1] * c[5] + c[2] * c[6]) + c[1] * c[2] * c[7];
    std::vector<double> heights;
    // Without a quadratic term the equation may still be linear. If both terms are 0, no single
    // height follows from it, and none is added.
    if (quadratic != 0) {
        const double discriminant = linear * linear - 4 * quadratic * constant;
        for (const double sign : {-1, 1}) {
            if (discriminant >= 0)
                heights.push_back((-linear + sign * std::sqrt(discriminant)) / (2 * quadratic));
        }
    } else if (linear != 0) {
        heights.push_back(-constant / linear);
    }
    for (const double z : heights) {
        // A denominator of 0 makes x and y infinite or NaN, and within() refuses both.
        const double denominator = c[4] + c[7] * z;
        const double x = -(c[2] + c[5] * z) / denominator;
        const double y = -(c[1] + c[6] * z) / denominator;
        if (within(x) && within(y) && within(z))
            values.push_back(c[0] + c[1] * x + c[2] * y + c[3] * z + c[4] * x * y + c[5] * y * z
                             + c[6] * x * z + c[7] * x * y * z);
    }
    return values;
}

// Vertices lie on edges that several cubes share, so a vertex cannot tell the cube. The centre of
// the triangle can: x values of 2.5, 3 and 3 average 2.83, which is cut to 2.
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
    // Three edges per triangle count an inner edge twice and an open one once. Adding the open
    // ones makes every count two. A single triangle has (3 + 3) / 2 = 3 edges, so the result is 3
    // + 1 - 3 = 1.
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
    // The names must be those that noise() compares with. Any other name quietly gives the plain
    // field.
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
        // An empty mesh has no cracks either, so the test first makes sure that there is a mesh to
        // judge.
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
        int unresolved = 0;
        const std::map<GridPoint, Triangles> cubes = trianglesByCube(mesh);
        for (const auto& [cube, triangles] : cubes) {
            std::array<double, 8> corners;
            // The corners are numbered by their bits, as piecesOfMesh and piecesOfInterpolant
            // expect.
            for (int i = 0; i < 8; ++i)
                corners[i] = field(cube[0] + (i & 1), cube[1] + (i >> 1 & 1), cube[2] + (i >> 2));

            // A narrow passage shows only in a fine lattice, which is too dear for every cube. A saddle
            // closer to 0 than a ten-thousandth of the largest corner makes a passage too narrow for any.
            const double largest =
                std::abs(*std::max_element(corners.begin(), corners.end(),
                                           [](double a, double b) { return std::abs(a) < std::abs(b); }));
            const std::vector<double> saddles = saddleValues(corners);
            if (std::any_of(saddles.begin(), saddles.end(),
                            [&](double saddle) { return std::abs(saddle) < largest / 10000; })) {
                ++unresolved;
                continue;
            }
            const Pieces pieces = piecesOfMesh(mesh, triangles, cube);
            // The coarse lattices are tried first, and a finer one is flooded only if those before
            // it disagree. The finest has 252 points to a side, about 16 million in all.
            const auto agrees = [&](int steps) { return pieces == piecesOfInterpolant(corners, steps); };
            QVERIFY2(agrees(10) || agrees(31) || agrees(83) || agrees(251),
                     qPrintable(QString("cube %1 %2 %3").arg(cube[0]).arg(cube[1]).arg(cube[2])));
            // A disc adds 1 to both numbers, while a tube is one piece with characteristic 0. A
            // cube with one disc and one tube therefore adds 2 - 1 = 1.
            tunnels += int(pieces.size()) - eulerCharacteristic(triangles);
        }
        QVERIFY2(tunnels > 0, "the field is meant to have tunnels");
        // Keeps the exception for narrow passages rare: if more cubes were skipped, the comparison
        // would say little.
        QVERIFY2(unresolved < int(cubes.size()) / 100, qPrintable(QString::number(unresolved)));
    }

    void aMultipleOfTheFieldHasItsMesh_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<bool>("onlyPowersOfTwo");
        QTest::newRow("random signs") << "plain" << false;
        QTest::newRow("every face is ambiguous") << "chequered" << false;
        // Other factors round the samples, which breaks exact ties either way; powers of two do not.
        QTest::newRow("zeros and tied saddles") << "ties" << true;
    }

    /// Any positive factor that keeps the samples finite and normal.
    void aMultipleOfTheFieldHasItsMesh()
    {
        QFETCH(QString, flavour);
        QFETCH(bool, onlyPowersOfTwo);
        const Field field = noise(flavour);
        const Extraction mesh(field);
        const auto near = [](const Point& a, const Point& b) {
            return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) < 1e-12;
        };
        QRandomGenerator random(testSeed(117));
        for (int round = 0; round < 4; ++round) {
            const double factor = onlyPowersOfTwo ? std::ldexp(1, random.bounded(-1000, 1000))
                                                  : std::pow(10, 600 * random.generateDouble() - 300);
            const Extraction scaled([&](int x, int y, int z) { return factor * field(x, y, z); });
            const QString where = QString("times %1").arg(factor);
            // The index lists must be equal, not just alike. This also allows the loop below to
            // compare vertices with the same number.
            QVERIFY2(scaled.triangles() == mesh.triangles(), qPrintable(where));
            for (size_t i = 0; i < mesh.vertices().size(); ++i) {
                QVERIFY2(near(scaled.vertices()[i].position, mesh.vertices()[i].position), qPrintable(where));
                QVERIFY2(near(scaled.vertices()[i].normal, mesh.vertices()[i].normal), qPrintable(where));
            }
        }
    }

    void zeroCountsAsPositive()
    {
        // The plane meets the grid points at z = 5 exactly. As 0 counts as positive, the sign
        // changes between 4 and 5, and the vertices lie just below 5.
        const Extraction mesh([](int, int, int z) { return z - 5; });
        // One layer of 63 by 63 cubes is crossed, with two triangles in each.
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
        // Three points with four cubes each take away 12 of the 3969 cubes in the layer, which
        // leaves 7914 triangles.
        QCOMPARE(mesh.triangles().size(), size_t(2 * (63 * 63 - 3 * 4)));
        for (const auto& [position, normal] : mesh.vertices()) {
            QCOMPARE(position[2], 5.5);
            QCOMPARE(normal, (Point{0, 0, 1}));
        }
    }

    void meshIsWrittenAsText()
    {
        // Just the origin is negative. Each of its three edges runs from -1 to 3 and crosses 0 at
        // 1 / (1 + 3) = 0.25, which gives one triangle.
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
        // The folder in this path does not exist, and writeMesh has to report that by returning
        // false.
        QVERIFY(!mesh.writeMesh(folder.filePath("missing/mesh.txt")));
    }
};

QTEST_GUILESS_MAIN(MarchingCubesTest)
#include "marchingcubestest.moc"
