/*
 * Builds 3D plots from function texts and checks their meshes and curves against known geometry:
 * equations, bounds, triangle counts, volumes and gaps. The plot helper creates an item of the
 * expected kind and updates it once, so a test can read its points straight away. After a change
 * of interval, the test has to call update again before it reads them. Most checks are driven by
 * tables, in which a Residue function gives the distance from the exact surface or the side of a
 * border on which a point lies. The tests share no state, as each one makes its own plots.
 */
#include "support/meshes.h"
#include "support/seed.h"

#include <norvane/plot/plotsfactory.h>
#include <norvane/plot/spacecurve.h>
#include <norvane/plot/surface.h>

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Norvane;

/// How far a point is from satisfying the equation of a surface.
using Residue = double (*)(double x, double y, double z);
// Needed so that a function pointer can be a column of a test table and be fetched from it.
Q_DECLARE_METATYPE(Residue)

namespace {

constexpr double pi = 3.141592653589793;

// Hands the item to the caller, already computed. A text that gives no plot, or one of another
// kind, stops the whole program through qFatal rather than failing one test, so the callers
// needn't check for null.
template <typename Item>
std::unique_ptr<Item> plot(const QString& text)
{
    const PlotBuilder builder = PlotsFactory::self()->requestPlot(Expression(text), Dim3D);
    auto* item = dynamic_cast<Item*>(builder.create(Qt::red, "f"));
    if (!item)
        qFatal("No such plot for %s: %s", qPrintable(text), qPrintable(builder.errors().join("; ")));
    item->update({}, {});
    return std::unique_ptr<Item>(item);
}

// Takes the indexes three at a time, so their number has to be a multiple of 3.
Triangles trianglesOf(const Surface& surface)
{
    const QVector<uint> indexes = surface.indexes();
    Triangles triangles;
    for (int i = 0; i < indexes.size(); i += 3)
        triangles.push_back({indexes[i], indexes[i + 1], indexes[i + 2]});
    return triangles;
}

/// The lowest and the highest corner of the box around the points, to three digits.
QString boundsOf(const QVector<QVector3D>& points)
{
    // With no points the result is an empty string, which the tables use to expect an empty plot.
    QStringList ranges;
    for (int axis = 0; axis < 3 && !points.isEmpty(); ++axis) {
        const auto [min, max] = std::minmax_element(points.begin(), points.end(),
                                                    [axis](auto a, auto b) { return a[axis] < b[axis]; });
        // Adding 0.0 turns a negative zero into a plain one, so a bound never reads "-0".
        ranges << QString::asprintf("%.3g..%.3g", (*min)[axis] + 0.0, (*max)[axis] + 0.0);
    }
    return ranges.join(' ');
}

// Also true for an empty list, so a test that needs points has to check for them separately.
bool allFinite(const QVector<QVector3D>& vectors)
{
    return std::all_of(vectors.begin(), vectors.end(),
                       [](QVector3D v) { return qIsFinite(v.x()) && qIsFinite(v.y()) && qIsFinite(v.z()); });
}

} // namespace

class SpaceKindsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void verticesLieOnTheSurface_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<Residue>("residue");

        // Each row joins type name, icon, coordinate system and parameters into one string. The
        // lowest z here is -3.98 and not -4, because the grid has no point at x=0: the nearest is
        // 4/31 = 0.129 away, and 0.129^2 - 4 = -3.983. The plus sign before each lambda turns it
        // into a function pointer, the type that the column expects.
        QTest::newRow("z of x and y")
            << "x*x+y"
            << "Surface z=F(x,y)|newfunction3d|1|xy"
            << "-4..4 -4..4 -3.98..20" << +[](double x, double y, double z) { return x * x + y - z; };
        // The parameters are reported as "xy" although the text names y first, and the values
        // still have to reach the right axes.
        QTest::newRow("parameters in another order")
            << "(y,x)->x-2*y"
            << "Surface z=F(x,y)|newfunction3d|1|xy"
            << "-4..4 -4..4 -12..12" << +[](double x, double y, double z) { return x - 2 * y - z; };
        QTest::newRow("y of x and z")
            << "x+2*z"
            << "Surface y=F(x,z)|newfunction3d|1|xz"
            << "-4..4 -12..12 -4..4" << +[](double x, double y, double z) { return x + 2 * z - y; };
        QTest::newRow("x of y and z")
            << "y+2*z"
            << "Surface x=F(y,z)|newfunction3d|1|yz"
            << "-12..12 -4..4 -4..4" << +[](double x, double y, double z) { return y + 2 * z - x; };
        // Since y = r*sin(p), the surface is the plane z = y + 1.
        QTest::newRow("cylindrical") << "r*sin(p)+1"
                                     << "Cylindrical Surface z=F(r: Radial, p: Polar)|newcylindrical|3|rp"
                                     << "-3.99..3.99 -3.98..3.98 -2.98..4.98"
                                     << +[](double, double y, double z) { return y + 1 - z; };
        // From radius = 2*cos(p) follows radius^2 = 2*z, which is the sphere of radius 1 around
        // (0, 0, 1).
        QTest::newRow("spherical") << "(t,p)->2*cos(p)"
                                   << "Spherical Surface Radial=F(t:Azimuth, p: Polar)|newspherical|1|tp"
                                   << "-0.986..0.986 -0.984..0.984 0.0227..1.99"
                                   << +[](double x, double y, double z) {
                                          return std::hypot(x, y, z - 1) - 1;
                                      };
        QTest::newRow("parametric") << "vector{u,2*v,u*v}"
                                    << "Parametric Surface|draw-donut|1|uv"
                                    << "-4..4 -8..8 -16..16"
                                    << +[](double x, double y, double z) { return x * y / 2 - z; };
        // The bounds fit 64 grid points at steps of 12/64 = 0.1875 from -6, so the last one is at
        // -6 + 63 * 0.1875 = 5.8125 and the upper end of the box is not reached.
        QTest::newRow("implicit") << "x+2*y=4*z"
                                  << "Implicit Surface|draw-square-inverted-corners|1|xyz"
                                  << "-6..5.81 -6..5.81 -4.5..4.36"
                                  << +[](double x, double y, double z) { return x + 2 * y - 4 * z; };
    }

    void verticesLieOnTheSurface()
    {
        QFETCH(QString, text);
        QFETCH(Residue, residue);
        const auto surface = plot<Surface>(text);
        const QStringList kind = {surface->typeName(), surface->iconName(),
                                  QString::number(surface->coordinateSystem()),
                                  surface->parameters().join("")};
        QTEST(kind.join('|'), "kind");
        QTEST(boundsOf(surface->vertices()), "bounds");
        for (const QVector3D& vertex : surface->vertices())
            QVERIFY(std::abs(residue(vertex.x(), vertex.y(), vertex.z())) < 1e-4);
    }

    void gridTrianglesAreWoundAlike_data()
    {
        // The same tilted plane at three scales. Products of two lengths near 1e30 exceed the
        // largest float, 3.4e38, so normals worked out in float would fail there.
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary") << "vector{u,v,u}";
        QTest::newRow("tiny") << "vector{u,v,u}/1e9";
        QTest::newRow("huge") << "vector{u,v,u}*1e30";
    }

    void gridTrianglesAreWoundAlike()
    {
        QFETCH(QString, text);
        const auto surface = plot<Surface>(text);
        // This is the second update of the same surface. It has to replace the mesh: if it
        // appended, the counts below would double.
        surface->update({}, {});
        // There are 31 * 31 cells of two triangles, so 1922 triangles with one normal each.
        // Triangles don't share vertices, which gives 3 * 1922 = 5766 of them.
        QCOMPARE(surface->vertices().size(), 5766);
        QCOMPARE(surface->indexes().size(), 5766);
        QCOMPARE(surface->normals().size(), 1922);
        // A step in u moves by (1, 0, 1) and a step in v by (0, 1, 0). Their cross product is (-1,
        // 0, 1), so a triangle wound the other way would have the opposite normal.
        for (const QVector3D& normal : surface->normals())
            QVERIFY(normal.distanceToPoint(QVector3D(-1, 0, 1).normalized()) < 1e-4);
    }

    void closedSurfaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("eulerCharacteristic");
        QTest::addColumn<double>("volume");
        QTest::newRow("sphere") << "x^2+y^2+z^2-4" << 2 << 4 * pi * 8 / 3;
        // With grid steps of 0.1875 the radius is exactly 16 steps, so the field is zero at some
        // grid points themselves and not just between them.
        QTest::newRow("sphere through grid points") << "x^2+y^2+z^2=9" << 2 << 4 * pi * 27 / 3;
        // The torus has a ring radius of 3 and a tube radius of 1: 3^2 - 1^2 = 8 and 4 * 3^2 = 36.
        // Its volume is 2 * pi^2 * 3 * 1^2.
        QTest::newRow("torus") << "(x^2+y^2+z^2+8)^2-36*(x^2+y^2)" << 0 << 2 * pi * pi * 3;
    }

    void closedSurfaces()
    {
        QFETCH(QString, text);
        QFETCH(double, volume);
        const auto surface = plot<Surface>(text);
        const Triangles triangles = trianglesOf(*surface);
        const MeshSeams seams(triangles);
        // The seams come first because the count of edges below holds for a closed mesh only.
        QCOMPARE(seams.open.size(), size_t(0));
        QCOMPARE(seams.clashes, 0);
        // A closed mesh has three edges to every two triangles.
        QTEST(surface->vertices().size() - int(triangles.size()) / 2, "eulerCharacteristic");

        // The volume is positive only if the triangles face outwards.
        const QVector<QVector3D> at = surface->vertices();
        // Adds up the signed volumes of the tetrahedra between the origin and each triangle; what
        // lies outside the surface cancels out. A mesh turned inside out gives a ratio near -1 and
        // fails. As for the count above, a tetrahedron has 4 vertices and 4 triangles, and 4 - 4 /
        // 2 = 2, the value for a sphere.
        double enclosed = 0;
        for (const auto& [a, b, c] : triangles)
            enclosed += QVector3D::dotProduct(at[a], QVector3D::crossProduct(at[b], at[c])) / 6;
        QVERIFY2(std::abs(enclosed / volume - 1) < 0.02, qPrintable(QString::number(enclosed)));
    }

    void anImplicitSurfaceIsTheSameForAnyMultipleOfItsField_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::newRow("large") << "1e200";
        // The field is largest at the corner (-6, -6, -6), where it is 3 * 36 - 4 = 104. Times
        // 1.7e306 that is 1.77e308, just below the largest double, 1.8e308, so adding or doubling
        // such values would overflow.
        QTest::newRow("near the largest") << "1.7e306";
        QTest::newRow("small") << "1e-10";
        QTest::newRow("near the smallest") << "3e-305";
        QTest::newRow("no power of ten") << "0.7";
    }

    void anImplicitSurfaceIsTheSameForAnyMultipleOfItsField()
    {
        QFETCH(QString, factor);
        const QString sphere = "x^2+y^2+z^2-4";
        const auto unscaled = plot<Surface>(sphere);
        const auto scaled = plot<Surface>(QString("%1*(%2)").arg(factor, sphere));
        // The triangles have to be identical, not just similar, since the loop compares the
        // vertices one by one under the same index.
        QCOMPARE(scaled->indexes(), unscaled->indexes());
        QCOMPARE(scaled->vertices().size(), unscaled->vertices().size());
        for (int i = 0; i < scaled->vertices().size(); ++i) {
            QVERIFY(scaled->vertices()[i].distanceToPoint(unscaled->vertices()[i]) < 1e-5);
            QVERIFY(std::abs(scaled->vertices()[i].length() - 2) < 0.003);
        }
    }

    void implicitNormalsFollowTheGradientInAnyBox()
    {
        const auto sphere = plot<Surface>("x^2+y^2+z^2-1");
        // Narrowing x alone makes the grid cells four times as long in y and z as in x.
        // Differences between neighbouring grid values then have to be divided by the step of
        // their own axis, or the normals lean.
        QVERIFY(sphere->setInterval("x", -1.5, 1.5));
        sphere->update({}, {});
        const QVector<QVector3D> vertices = sphere->vertices();
        const QVector<QVector3D> normals = sphere->normals();
        // Without this check an empty mesh would pass, as the loop would have nothing to compare.
        QVERIFY(!vertices.isEmpty());
        QCOMPARE(normals.size(), vertices.size());
        // The gradient of x^2+y^2+z^2 points away from the origin, so on this sphere the normal is
        // the direction of the vertex itself.
        for (int i = 0; i < vertices.size(); ++i)
            QVERIFY(normals[i].distanceToPoint(vertices[i].normalized()) < 1e-3);
    }

    void meshesAreFinite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isEmpty");
        QTest::newRow("outside the domain") << "root(1-x^2-y^2, 2)" << false;
        // At x = 4 the value is e^160, about 3e69, which a double holds and a float doesn't.
        QTest::newRow("beyond a float") << "exp(40*x)+y" << false;
        QTest::newRow("field outside its domain") << "root(9-x^2-y^2, 2)-z" << false;
        // The logarithm has its pole at the origin, which is a grid point: -6 + 32 * 0.1875 = 0.
        QTest::newRow("field with a pole") << "ln(x^2+y^2+z^2)+3" << false;
        // For large x and y both exponentials are infinite as doubles, and their difference is
        // NaN.
        QTest::newRow("field that overflows") << "exp(200*x)-exp(200*y)+z" << false;
        QTest::newRow("field of one sign") << "x^2+y^2+z^2+1" << true;
    }

    void meshesAreFinite()
    {
        QFETCH(QString, text);
        const auto surface = plot<Surface>(text);
        QTEST(surface->indexes().isEmpty(), "isEmpty");
        QVERIFY(allFinite(surface->vertices()));
        QVERIFY(allFinite(surface->normals()));
    }

    void leavesOutWhereTheFunctionFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Residue>("residue");
        QTest::addColumn<double>("tolerance");
        /// Positive where the function has a value.
        QTest::addColumn<Residue>("domain");
        // The number of triangles expected, or -1 where the row doesn't fix it.
        QTest::addColumn<int>("triangles");

        // Of the 31 columns of grid cells, 15 lie where the function has a value, with 2 triangles to a cell.
        const int halfGrid = 15 * 31 * 2;
        QTest::newRow("z of x and y")
            << "piecewise{x>0 ? x*y}" << +[](double x, double y, double z) { return x * y - z; } << 1e-4
            << +[](double x, double, double) { return x; } << halfGrid;
        // For z from 0 up to 100 the floor is 0, and 0/0 fails. For the negative z of the grid it
        // is -1, and the added term is 0.
        QTest::newRow("y of x and z, failing otherwise")
            << "x+z+0/floor(z/100)" << +[](double x, double y, double z) { return x + z - y; } << 1e-4
            << +[](double, double, double z) { return -z; } << halfGrid;
        QTest::newRow("x of y and z")
            << "piecewise{y<0 ? y*z}" << +[](double x, double y, double z) { return y * z - x; } << 1e-4
            << +[](double, double y, double) { return -y; } << halfGrid;
        QTest::newRow("cylindrical") << "piecewise{p>0 ? r}" << +[](double x, double y, double z) {
            return std::hypot(x, y) - std::abs(z);
        } << 1e-4 << +[](double x, double y, double z) {
            // The angle runs from -4 to 4, and the height is the radius.
            const double angle = std::atan2(y / z, x / z);
            // Dividing by z, which equals r, undoes the half turn that a negative radius makes. As
            // atan2 gives at most pi, the angles from pi to 4 come back less a full turn: 4 turns
            // into 4 - 2 * pi = -2.283. Those values are therefore accepted along with the
            // positive ones.
            return angle > 0 || angle < 4 - 2 * pi + 1e-4 ? 1.0 : -1.0;
        } << halfGrid;
        // The domain function accepts every point here, so the number of triangles is what shows
        // that half of the grid was left out.
        QTest::newRow("spherical") << "(t,p)->piecewise{t>0 ? 2}"
                                   << +[](double x, double y, double z) { return std::hypot(x, y, z) - 2; }
                                   << 1e-4 << +[](double, double, double) { return 1.0; } << halfGrid;
        QTest::newRow("parametric") << "(u,v)->piecewise{u>0 ? vector{u,v,u*v}}"
                                    << +[](double x, double y, double z) { return x * y - z; } << 1e-4
                                    << +[](double x, double, double) { return x; } << halfGrid;
        // Cut in half by the plane x=0, and not closed by a disc there.
        QTest::newRow("implicit") << "piecewise{x>0 ? x^2+y^2+z^2-9}"
                                  << +[](double x, double y, double z) { return std::hypot(x, y, z) - 3; }
                                  << 0.01 << +[](double x, double, double) { return x; } << -1;

        // A number whose imaginary part is not 0 has no point in space. Of the grid cells, 15 by 15 lie in
        // each quadrant, and x*y is positive in two.
        QTest::newRow("z of x and y, complex")
            << "(x,y)->(x*y)^0.5" << +[](double x, double y, double z) { return std::sqrt(x * y) - z; }
            << 1e-4 << +[](double x, double y, double) { return x * y; } << 2 * 15 * 15 * 2;
        // The bracket is 0 for positive u. For u = -4 it is 2 - 2i, so the value has an imaginary
        // part and the point has to be dropped.
        QTest::newRow("parametric, complex")
            << "(u,v)->vector{u, v, 1+(abs(u)^0.5-u^0.5)}" << +[](double, double, double z) { return z - 1; }
            << 1e-6 << +[](double x, double, double) { return x; } << halfGrid;
        QTest::newRow("spherical, complex")
            << "(t,p)->2+(abs(t)^0.5-t^0.5)"
            << +[](double x, double y, double z) { return std::hypot(x, y, z) - 2; } << 1e-4
            << +[](double, double, double) { return 1.0; } << halfGrid;
        // The real part of the cube root of a negative z crosses 0.3 at z = -0.216.
        QTest::newRow("implicit, complex")
            << "(x,y,z)->z^(1/3)-0.3" << +[](double, double, double z) { return z - 0.027; } << 0.1
            << +[](double, double, double z) { return z + 1e-9; } << -1;
    }

    void leavesOutWhereTheFunctionFails()
    {
        QFETCH(QString, text);
        QFETCH(Residue, residue);
        QFETCH(double, tolerance);
        QFETCH(Residue, domain);
        QFETCH(int, triangles);
        const auto surface = plot<Surface>(text);
        QVERIFY(!surface->indexes().isEmpty());
        // Three indexes make a triangle. A negative count skips the check, as in the implicit
        // rows.
        if (triangles >= 0)
            QCOMPARE(surface->indexes().size(), 3 * triangles);
        QVERIFY(allFinite(surface->vertices()));
        QVERIFY(allFinite(surface->normals()));
        for (const QVector3D& vertex : surface->vertices()) {
            const QString where =
                QStringLiteral("%1, %2, %3").arg(vertex.x()).arg(vertex.y()).arg(vertex.z());
            QVERIFY2(domain(vertex.x(), vertex.y(), vertex.z()) > 0, qPrintable(where));
            QVERIFY2(std::abs(residue(vertex.x(), vertex.y(), vertex.z())) < tolerance, qPrintable(where));
        }
    }

    /// A plane, and a sphere, whose functions are complex on one side of another plane: no vertex lies there.
    void leavesOutWhereTheFunctionIsComplex()
    {
        QRandomGenerator random(testSeed(4116));
        // Two decimals keep each number short enough for arg() to write out in full, so the
        // function text and the checks below use the same values.
        const auto number = [&random](double from, double to) {
            return std::round((from + random.generateDouble() * (to - from)) * 100) / 100;
        };
        for (int round = 0; round < 20; ++round) {
            const double a = number(-1, 1);
            const double b = number(-1, 1);
            const double c = number(-1, 1);
            const double d = number(-2, 2);
            const QString cut = QStringLiteral("((%1)*x+(%2)*y+(%3)*z-(%4))").arg(a).arg(b).arg(c).arg(d);
            // Adds 0 where the cut is positive and a complex number where it is negative, so it
            // limits the domain without moving the surface. A cut of -4, for example, gives 2 -
            // 2i.
            const QString complex = QStringLiteral("(abs(%1)^0.5-%1^0.5)").arg(cut);
            const double slope = number(-2, 2);
            const double radius = number(2, 5);
            const auto side = [&](const QVector3D& p) { return a * p.x() + b * p.y() + c * p.z() - d; };

            // The plane is a function of x and y only, so the z in the cut is set to 0, and the
            // check below leaves out the c term. The replacement works on a copy, because the
            // sphere needs the text unchanged.
            const auto plane = plot<Surface>(
                QStringLiteral("(x,y)->(%1)*x+%2").arg(slope).arg(QString(complex).replace('z', "0")));
            const auto sphere =
                plot<Surface>(QStringLiteral("x^2+y^2+z^2-(%1)^2+%2").arg(radius).arg(complex));
            // A cut that is negative over the whole grid leaves no vertices, and the round then
            // has nothing to check here.
            for (const QVector3D& vertex : plane->vertices()) {
                QVERIFY2(a * vertex.x() + b * vertex.y() - d > -1e-5, qPrintable(cut));
                QVERIFY2(std::abs(vertex.z() - slope * vertex.x()) < 1e-4, qPrintable(cut));
            }
            // Each cube of the grid whose corners all have a value lies where the cut is positive.
            for (const QVector3D& vertex : sphere->vertices()) {
                QVERIFY2(side(vertex) > -1e-5, qPrintable(cut));
                QVERIFY2(std::abs(vertex.length() - radius) < 0.1, qPrintable(cut));
            }
        }
    }

    void oneIntervalLeavesTheOtherRanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("bounds");
        // With y from 1 to 2, the sum runs from -4 + 1 = -3 to 4 + 2 = 6, while x keeps its range.
        QTest::newRow("grid") << "x+y" << 1.0 << 2.0 << "-4..4 1..2 -3..6";
        // setInterval accepts a NaN or infinite end. It is the update that then has to produce an
        // empty mesh.
        QTest::newRow("grid, NaN") << "x+y" << qQNaN() << 2.0 << "";
        QTest::newRow("grid, infinite") << "x+y" << -qInf() << qInf() << "";
        // The 64 steps across 1 to 65 have length 1, so the last grid point is at 64.
        QTest::newRow("implicit") << "(x,y,z)->z-1" << 1.0 << 65.0 << "-6..5.81 1..64 1..1";
        QTest::newRow("implicit, NaN") << "(x,y,z)->z-1" << qQNaN() << 2.0 << "";
        QTest::newRow("implicit, beyond a float") << "(x,y,z)->z-1" << 0.0 << 1e300 << "";
    }

    void oneIntervalLeavesTheOtherRanges()
    {
        QFETCH(QString, text);
        QFETCH(double, min);
        QFETCH(double, max);
        const auto surface = plot<Surface>(text);
        // The helper has already updated the surface, so the flag has to be clear here, set by the
        // new interval, and acted on by the next update.
        QVERIFY(!surface->needsUpdate());
        QVERIFY(surface->setInterval("y", min, max));
        QVERIFY(surface->needsUpdate());
        surface->update({}, {});
        QTEST(boundsOf(surface->vertices()), "bounds");
    }

    void anglesAndRadiiAreBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("long radius") << "r+p"
                                     << "r" << 0.0 << 100.0 << true;
        QTest::newRow("negative radius") << "r+p"
                                         << "r" << -1.0 << 2.0 << false;
        QTest::newRow("almost a turn") << "r+p"
                                       << "p" << 0.0 << 6.28 << true;
        // An angle has to span less than a full turn: 6.28 is accepted above, and 2 * pi = 6.2832
        // is not.
        QTest::newRow("a turn") << "r+p"
                                << "p" << 0.0 << 2 * pi << false;
        QTest::newRow("reversed") << "r+p"
                                  << "p" << 2.0 << 1.0 << false;
        QTest::newRow("azimuth") << "t+p"
                                 << "t" << 1.0 << 6.0 << true;
        QTest::newRow("azimuth of a turn") << "t+p"
                                           << "t" << 0.0 << 2 * pi << false;
        // The polar angle of spherical coordinates is limited to 0 to pi, both ends included,
        // while in cylindrical ones p may go almost all the way round.
        QTest::newRow("pole to pole") << "t+p"
                                      << "p" << 0.0 << pi << true;
        QTest::newRow("past the pole") << "t+p"
                                       << "p" << 0.0 << 3.2 << false;
        QTest::newRow("before the pole") << "t+p"
                                         << "p" << -0.1 << 3.0 << false;
    }

    void anglesAndRadiiAreBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, parameter);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, accepted);
        const auto surface = plot<Surface>(text);
        // Starts from an interval that is valid for every parameter in the table. After a refusal
        // this one has to be still in place, whether the ends came as numbers or as expressions.
        QVERIFY(surface->setInterval(parameter, 0.5, 1));
        QCOMPARE(surface->setInterval(parameter, min, max), accepted);
        QCOMPARE(surface->setInterval(parameter, Expression(Cn(min)), Expression(Cn(max))), accepted);
        QCOMPARE(surface->interval(parameter), accepted ? qMakePair(min, max) : qMakePair(0.5, 1.0));
    }

    void curveFollowsItsParameter()
    {
        const auto curve = plot<SpaceCurve>("t->vector {t,t**2,-t}");
        QCOMPARE(curve->typeName(), "Parametric Curve 3D");
        QCOMPARE(curve->points().first(), QVector3D(-15.7075, 15.7075 * 15.7075, 15.7075));
        QVERIFY(curve->points().size() == 5000 || curve->points().size() == 5001);
        for (const QVector3D& point : curve->points())
            QVERIFY(point.distanceToPoint({point.x(), point.x() * point.x(), -point.x()}) < 1e-4);
        // No jumps means that the curve is one unbroken piece.
        QVERIFY(curve->jumps().isEmpty());

        // Works on the same curve each time, so a call that yields no points also shows that those
        // of the previous interval were cleared.
        const auto boundsOver = [&](double min, double max) {
            curve->setInterval("t", min, max);
            curve->update({}, {});
            return boundsOf(curve->points());
        };
        QCOMPARE(boundsOver(1, 2), "1..2 1..4 -2..-1");
        QCOMPARE(boundsOver(2, 2), "");
        QCOMPARE(boundsOver(0, qInf()), "");
        // Doubles near 1e17 are 16 apart, while 64 split into thousands of steps gives steps of
        // about 0.01. A loop that kept adding such a step to t would never advance, yet points are
        // expected here.
        QCOMPARE(boundsOver(1e17, 1e17 + 64), "1e+17..1e+17 1e+34..1e+34 -1e+17..-1e+17");
    }

    void aCurveIsBrokenWhereItsFunctionHasNoValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("gapFrom");
        QTest::addColumn<double>("gapTo");
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<bool>("isCorrect");

        // 1/floor(t/10) fails from 0 to 10, and the piecewise function between -1 and 1.
        QTest::newRow("failing") << "t->vector{t, piecewise{abs(t)>1 ? 2}, 1/floor(t/10)}" << -1.0 << 10.0
                                 << "-15.7..15.7 2..2 -1..1" << false;
        // Between -2 and 3 the root is of a negative number, so the value has an imaginary part.
        QTest::newRow("complex") << "t->vector{t, 2+(abs((t-3)*(t+2))^0.5-((t-3)*(t+2))^0.5), t^0}" << -2.0
                                 << 3.0 << "-15.7..15.7 2..2 1..1" << true;
    }

    void aCurveIsBrokenWhereItsFunctionHasNoValue()
    {
        QFETCH(QString, text);
        QFETCH(double, gapFrom);
        QFETCH(double, gapTo);
        const auto curve = plot<SpaceCurve>(text);
        const QVector<QVector3D> points = curve->points();
        const QVector<int> jumps = curve->jumps();
        QCOMPARE(jumps.size(), 1);
        // A jump is the index of the first point after a gap, so the point before it is the last
        // one of the previous piece.
        QVERIFY(points.at(jumps.first() - 1).x() <= gapFrom && points.at(jumps.first()).x() >= gapTo);
        for (const QVector3D& point : points) {
            QVERIFY2(point.x() <= gapFrom || point.x() >= gapTo, qPrintable(QString::number(point.x())));
            QCOMPARE(point.y(), 2);
        }
        QTEST(boundsOf(points), "bounds");
        QTEST(curve->isCorrect(), "isCorrect");
    }

    void everyExampleCanBePlotted()
    {
        const QStringList examples = PlotsFactory::self()->examples(Dim3D);
        QCOMPARE(examples, QStringList({"t->vector {t,t**2,t}", "x*x+y", "x+y*sin(x)", "x*y", "x+z", "y+z"}));
        // The helper stops the program if an example gives another kind of plot, so the curve has
        // to stay first in the list and the surfaces after it.
        QVERIFY(plot<SpaceCurve>(examples.first())->isCorrect());
        for (const QString& example : examples.mid(1))
            QVERIFY(plot<Surface>(example)->isCorrect());
    }
};

// Plots are computed without a window system, so a plain QCoreApplication is enough to run these
// tests.
QTEST_GUILESS_MAIN(SpaceKindsTest)
#include "spacekindstest.moc"
