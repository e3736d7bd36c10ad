/*
 * Checks the curves that planeCurve() makes from a formula: functions of x or y, parametric, polar
 * and implicit ones. A test sets intervals or a resolution, calls update() with a view, and then
 * reads points() and jumps(), which segmentsOf turns into the lines that are drawn. Where the true
 * curve is known, the checks go both ways: the points lie on the curve, and the curve is covered
 * by the segments. Many formulas and views are random, so the failure messages carry what is
 * needed to repeat a case.
 */
#include "support/planecurves.h"
#include "support/seed.h"

#include <QtTest>

#include <functional>

using namespace Norvane;

/// A curve worked out by hand, for a parameter from 0 to 1.
using Path = std::function<QPointF(double)>;
// Lets QFETCH carry the type. The macro specialises a Qt template and has to stand outside any
// namespace, so both types are declared before the anonymous one.
Q_DECLARE_METATYPE(Path)
/// Where the points of a curve may lie.
using Region = std::function<bool(const QPointF&)>;
Q_DECLARE_METATYPE(Region)

namespace {

// Reaches from -10 to 10 both ways. In these rectangles top is the smallest y, and bottom the
// largest.
constexpr QRectF usualView(-10, -10, 20, 20);

// A jump is the index of a point that is not joined to the one before it. Five points with a jump
// at 3 give the segments 0-1, 1-2 and 3-4. The binary search relies on jumps() being in ascending
// order.
QVector<QLineF> segmentsOf(const PlaneCurve& curve)
{
    const QVector<int> jumps = curve.jumps();
    QVector<QLineF> segments;
    for (int index = 1; index < curve.points().size(); ++index) {
        if (!std::binary_search(jumps.begin(), jumps.end(), index))
            segments.append({curve.points().at(index - 1), curve.points().at(index)});
    }
    return segments;
}

// The distance from a point to the nearest of the segments, or infinity if there are none, so a
// check against an empty curve fails. Squares are compared, and one root is taken at the end.
double distance(const QPointF& point, const QVector<QLineF>& segments)
{
    double nearest = qInf();
    for (const QLineF& segment : segments) {
        const QPointF along = segment.p2() - segment.p1();
        // The place of the foot of the perpendicular, with 0 at the start of the segment and 1 at
        // its end. For the point (3, 1) and the segment from (0, 0) to (2, 0) it is 1.5.
        const double share =
            QPointF::dotProduct(point - segment.p1(), along) / QPointF::dotProduct(along, along);
        // Feet beyond either end are moved to that end. A segment without length gives 0/0, and as
        // NaN > 0 is false, its first point is used.
        const QPointF gap = point - segment.pointAt(share > 0 ? std::min(share, 1.0) : 0);
        nearest = std::min(nearest, QPointF::dotProduct(gap, gap));
    }
    return std::sqrt(nearest);
}

/// A curve in a view, for a message.
QString described(const QString& text, const QRectF& view)
{
    // Seventeen digits bring back exactly the same double, so a failing view can be typed in
    // again.
    return QString("%1 in the view %2 %3 %4 %5")
        .arg(text)
        .arg(view.left(), 0, 'g', 17)
        .arg(view.top(), 0, 'g', 17)
        .arg(view.width(), 0, 'g', 17)
        .arg(view.height(), 0, 'g', 17);
}

// Takes in every point, without regard to jumps.
QRectF boundsOf(const PlaneCurve& curve)
{
    return QPolygonF(curve.points()).boundingRect();
}

bool isNear(const QRectF& actual, const QRectF& expected, double tolerance)
{
    const auto gap = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length(); };
    if (gap(actual.topLeft(), expected.topLeft()) < tolerance
        && gap(actual.bottomRight(), expected.bottomRight()) < tolerance)
        return true;
    // QVERIFY would report no more than "false", so the rectangles are written out here.
    qWarning() << actual << "is not" << expected;
    return false;
}

/// A random number from @p from to @p to, rounded to the two decimals that the text of a formula shows.
double decimal(QRandomGenerator& random, double from, double to)
{
    // QString::arg prints six digits by default. A number such as 3.14159 is cut to 3.14, so the
    // formula and the expected value use the same number.
    return std::round((from + random.generateDouble() * (to - from)) * 100) / 100;
}

/// A random circle and a random line through it, with the field of the circle on the side where
/// a*x+b*y > c.
struct CutCircle
{
    // Members are set in the order of their declaration, and c needs all those before it. It has
    // at most four decimals and stays below 15 in size, so its text in a formula is still exact.
    explicit CutCircle(QRandomGenerator& random)
        : center(decimal(random, -5, 5), decimal(random, -5, 5))
        , radius(decimal(random, 0.5, 4))
        , a(decimal(random, -1, 1))
        , b(decimal(random, -1, 1))
        , c(a * center.x() + b * center.y() + decimal(random, -radius, radius))
    {
    }

    QString field() const
    {
        // Negative inside the circle, 0 on it and positive outside. The brackets are needed
        // because the numbers may be negative.
        return QStringLiteral("(x-(%1))^2+(y-(%2))^2-(%3)^2").arg(center.x()).arg(center.y()).arg(radius);
    }
    /// Whether @p point lies on the side of the line where the field has a value, by at least @p slack.
    bool isDefinedAt(const QPointF& point, double slack = 0) const
    {
        // The slack is measured in units of a*x+b*y, which is the distance from the line times
        // hypot(a, b). A negative slack also admits points slightly beyond the line.
        return a * point.x() + b * point.y() - c > slack;
    }
    bool passesThrough(const QPointF& point) const
    {
        return std::abs(QLineF(point, center).length() - radius) < 0.01;
    }

    QPointF center;
    double radius;
    double a;
    double b;
    double c;
};

/// The path of @p point as its argument runs from @p from to @p to.
Path path(double from, double to, const Path& point)
{
    // Copies the function it is given, so the result can be kept in a test row after the arguments
    // are gone.
    return [=](double share) { return point(from + share * (to - from)); };
}

Path circle(const QPointF& center, double radius)
{
    return path(0, 2 * M_PI, [=](double angle) { return center + radius * QPointF(cos(angle), sin(angle)); });
}

QRectF square(const QPointF& center, double side)
{
    return {center - QPointF(side, side) / 2, QSizeF(side, side)};
}

/// Checks that no point of @p curve has a parameter between @p a and @p b, that no segment reaches across
/// them, and that there are points on both sides.
void checkGap(const PlaneCurve& curve, double a, double b,
              const std::function<double(const QPointF&)>& parameterOf, const QString& where)
{
    // A failing QVERIFY2 leaves this function but not its caller, which goes on to the next curve.
    // The failure is recorded all the same.
    bool before = false;
    bool after = false;
    for (const QPointF& point : curve.points()) {
        const double parameter = parameterOf(point);
        // The parameter is worked back from the rounded point, hence the small tolerance at both
        // ends of the gap.
        QVERIFY2(parameter <= a + 1e-9 || parameter >= b - 1e-9, qPrintable(where));
        before = before || parameter < a;
        after = after || parameter > b;
    }
    // A curve that is missing on one side would leave the gap empty too, so both pieces must
    // exist.
    QVERIFY2(before && after, qPrintable(where));
    for (const QLineF& segment : segmentsOf(curve)) {
        const double first = parameterOf(segment.p1());
        const double second = parameterOf(segment.p2());
        // The ends are sorted, so the check does not depend on the direction of the segment. With
        // a gap from 2 to 3, a segment from 1 to 4 fails: it ends after 2 and begins before 3.
        const double from = std::min(first, second);
        const double to = std::max(first, second);
        QVERIFY2(to <= a + 1e-9 || from >= b - 1e-9, qPrintable(where));
    }
}

} // namespace

class PlaneCurveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void liesOnItsCurveAndCoversIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("view");
        QTest::addColumn<Path>("expected");
        QTest::addColumn<double>("tolerance");

        const auto spiral = [](double q) { return q / 10 * QPointF(cos(q), sin(q)); };
        const auto limacon = [](double p) { return (3 + cos(p)) * QPointF(cos(p), sin(p)); };
        QTest::newRow("y=f(x)") << "sin(x)" << usualView
                                << path(-10, 10, [](double x) { return QPointF(x, sin(x)); }) << 0.005;
        // The parameter is y, so its range from 40 to 44 is the height of the view and not its
        // width.
        QTest::newRow("x=f(y) follows the view's height")
            << "cos(y)" << QRectF(-5, 40, 10, 4) << path(40, 44, [](double y) { return QPointF(cos(y), y); })
            << 0.001;
        // The view is empty, which shows that the range of the parameter t does not come from it.
        QTest::newRow("parametric") << "vector{t, sin(t)}" << QRectF()
                                    << path(-15.7075, 15.7075, [](double t) { return QPointF(t, sin(t)); })
                                    << 0.001;
        // The angle runs through eight full turns to either side of 0, whatever the view.
        QTest::newRow("polar") << "q/10" << usualView << path(-16 * M_PI, 16 * M_PI, spiral) << 0.02;
        // The tolerance grows with the curve: straight chords of a circle with radius 5000 stay
        // further from the arc than those of a small one.
        QTest::newRow("polar, far out") << "q->5000" << square({}, 20'000) << circle({}, 5000) << 30.0;
        QTest::newRow("implicit") << "(x-1)^2+(y+2)^2=9" << usualView << circle({1, -2}, 3) << 0.001;
        QTest::newRow("implicit, y named first")
            << "(y+2)^2+(x-1)^2=9" << usualView << circle({1, -2}, 3) << 0.001;
        QTest::newRow("implicit, smaller than a seed")
            << "(x-0.2)^2+(y-0.2)^2=0.01" << square({}, 4) << circle({0.2, 0.2}, 0.1) << 0.001;
        QTest::newRow("implicit, far out")
            << "x^2+y^2=5000^2" << square({}, 20'000) << circle({}, 5000) << 1.0;
        QTest::newRow("implicit, close up") << "(x-5.3)^2+(y-7.1)^2=0.000001" << square({5.3, 7.1}, 0.01)
                                            << circle({5.3, 7.1}, 0.001) << 1e-6;
        QTest::newRow("implicit polar") << "r=3+cos(p)" << usualView << path(0, 2 * M_PI, limacon) << 0.001;
        // The last square before the seam may be missed; a line along the seam would be 6 units long.
        QTest::newRow("implicit polar, no line where the angle wraps")
            << "r=p+4" << usualView
            << path(-M_PI, M_PI, [](double p) { return (p + 4) * QPointF(cos(p), sin(p)); }) << 0.5;
        // The counterpart of the row above: this line runs along the ray where the angle wraps,
        // but it belongs to the curve and has to be drawn.
        QTest::newRow("implicit polar, a true line there")
            << "r*sin(p)=0" << usualView << path(-10, 11, [](double x) { return QPointF(x, 0); }) << 0.001;
    }

    void liesOnItsCurveAndCoversIt()
    {
        QFETCH(QString, text);
        QFETCH(QRectF, view);
        QFETCH(Path, expected);
        QFETCH(double, tolerance);
        const auto curve = planeCurve(text);
        curve->update(view);

        constexpr int steps = 2000;
        // The true curve as 2000 short chords, against which the points are measured. The
        // tolerances have to cover the error of these chords as well.
        QVector<QLineF> truth;
        for (int step = 0; step < steps; ++step)
            truth.append({expected(double(step) / steps), expected(double(step + 1) / steps)});
        // Limits the work, as each point is measured against all chords. Up to 1999 points are all
        // checked, while of 10000 every sixth is.
        const int stride = 1 + curve->points().size() / steps;
        for (int index = 0; index < curve->points().size(); index += stride)
            QVERIFY2(distance(curve->points().at(index), truth) < tolerance,
                     qPrintable(QString::number(index)));

        // Sampling stops up to two steps short of the end of its range.
        const QVector<QLineF> segments = segmentsOf(*curve);
        // The opposite direction: points on the true curve have to be near a drawn segment, which
        // finds missing pieces. The first and the last percent are not asked for.
        for (int percent = 1; percent < 99; ++percent)
            QVERIFY2(distance(expected(percent / 100.0), segments) < tolerance,
                     qPrintable(QString::number(percent)));
    }

    void leavesOutWhereTheFunctionFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Region>("region");

        // A piecewise without a matching condition has no value, so nothing may be drawn for y <=
        // 0. The coordinates can be compared exactly, as the region does the same division as the
        // formula.
        QTest::newRow("x=f(y)") << "piecewise{y>0 ? 1/y}"
                                << Region([](const QPointF& p) { return p.y() > 0 && p.x() == 1 / p.y(); });
        QTest::newRow("parametric") << "t->vector{t, piecewise{t>0 ? 2}}"
                                    << Region([](const QPointF& p) { return p.x() > 0 && p.y() == 2; });
        // The angle ends at 16 pi, so the radius grows from 3 to about 5.51, and both limits are
        // left out.
        QTest::newRow("polar") << "q->piecewise{q>0 ? 3+q/20}" << Region([](const QPointF& p) {
            return std::hypot(p.x(), p.y()) > 3 && std::hypot(p.x(), p.y()) < 3 + 16 * M_PI / 20;
        });
        // No line runs along the edge of where the field fails, between its values and the 0 of a failure.
        QTest::newRow("implicit") << "piecewise{x>0 ? x^2+y^2-9}" << Region([](const QPointF& p) {
            return p.x() > 0 && std::abs(std::hypot(p.x(), p.y()) - 3) < 0.01;
        });
        QTest::newRow("implicit, failing inside")
            << "piecewise{x^2+y^2>4 ? x-y}" << Region([](const QPointF& p) {
                   const double r = std::hypot(p.x(), p.y());
                   return r > 2 && std::abs(p.x() - p.y()) < 0.01;
               });
        // Angles above 0 are the upper half of the plane. The small negative limit for y leaves
        // room for squares at the edge of that half.
        QTest::newRow("implicit polar") << "piecewise{p>0 ? r-3}=0" << Region([](const QPointF& p) {
            return p.y() > -0.05 && std::abs(std::hypot(p.x(), p.y()) - 3) < 0.01;
        });

        // A number whose imaginary part is not 0 has no point in the plane.
        QTest::newRow("y=f(x), complex") << "x^0.5-2" << Region([](const QPointF& p) {
            return p.x() >= 0 && std::abs(p.y() - (std::sqrt(p.x()) - 2)) < 1e-9;
        });
        QTest::newRow("x=f(y), complex") << "(y^2-4)^0.5" << Region([](const QPointF& p) {
            return std::abs(p.y()) >= 2 && std::abs(p.x() - std::sqrt(p.y() * p.y() - 4)) < 1e-9;
        });
        QTest::newRow("parametric, complex") << "t->vector{t, t^0.5}" << Region([](const QPointF& p) {
            return p.x() >= 0 && std::abs(p.y() - std::sqrt(p.x())) < 1e-9;
        });
        QTest::newRow("polar, complex") << "q->(q-1)^0.5" << Region([](const QPointF& p) {
            // The radius r is the root of q-1, so q = r^2+1 is the angle.
            const double r = std::hypot(p.x(), p.y());
            // atan2 knows the angle only up to full turns, while q goes through several. For q =
            // 10 the radius is 3 and atan2 gives 10 - 4 pi, so the difference is a whole number of
            // turns and the remainder is 0.
            return std::abs(std::remainder(std::atan2(p.y(), p.x()) - (r * r + 1), 2 * M_PI)) < 1e-6;
        });
        // The bracket is 0 for x >= 0. For a negative x the two roots differ and an imaginary part
        // remains, so the term switches the field to complex without changing it elsewhere.
        QTest::newRow("implicit, complex")
            << "(x,y)->x-y+(abs(x)^0.5-x^0.5)"
            << Region([](const QPointF& p) { return p.x() > -0.05 && std::abs(p.x() - p.y()) < 0.01; });
        QTest::newRow("implicit polar, complex")
            << "r-3+(abs(p)^0.5-p^0.5)=0" << Region([](const QPointF& p) {
                   return p.y() > -0.05 && std::abs(std::hypot(p.x(), p.y()) - 3) < 0.01;
               });
    }

    void leavesOutWhereTheFunctionFails()
    {
        QFETCH(QString, text);
        QFETCH(Region, region);
        const auto curve = planeCurve(text);
        curve->update(usualView);
        // The region is checked point by point, which an empty curve would pass.
        QVERIFY(!segmentsOf(*curve).isEmpty());
        for (const QPointF& point : curve->points())
            QVERIFY2(region(point), qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
    }

    /// Lines of a polar field on the rows and columns of the squares that trace it, at every size of square,
    /// in random views. There the field is rounding, whose sign flips from point to point.
    void drawsALineOnTheTracingGridWhole()
    {
        QRandomGenerator random(testSeed(41141));
        for (int round = 0; round < 40; ++round) {
            const QRectF view(-8 + 6 * random.generateDouble(), -8 + 6 * random.generateDouble(),
                              4 + 12 * random.generateDouble(), 4 + 12 * random.generateDouble());
            const bool isVertical = random.bounded(2);
            const double start = isVertical ? view.left() : view.top();
            const double length = isVertical ? view.width() : view.height();
            // The seeds start at the corner of the view, half a unit apart, and each level halves that.
            const double spacing = std::ldexp(0.5, -random.bounded(6));
            // The factor runs from 1 to one less than the number of whole steps, which keeps the
            // line off the edges. With a length of 4 and a spacing of 0.5 the line lies between
            // 0.5 and 3.5 from the start.
            const double at = start + spacing * (1 + random.bounded(int(length / spacing) - 1));
            // In polar terms r*cos(p) is x and r*sin(p) is y. All 17 digits are written, because a
            // rounded number would move the line off the grid.
            const QString text = QString("r*%1(p)=%2").arg(isVertical ? "cos" : "sin").arg(at, 0, 'g', 17);
            const auto curve = planeCurve(text);
            curve->update(view);
            const QString where = described(text, view);

            for (const QPointF& point : curve->points())
                QVERIFY2(std::abs((isVertical ? point.x() : point.y()) - at) < 1e-9, qPrintable(where));
            const QVector<QLineF> segments = segmentsOf(*curve);
            const double from = isVertical ? view.top() : view.left();
            const double to = from + (isVertical ? view.height() : view.width());
            // Points 0.002 apart, each needing a segment within 0.001, find any gap wider than
            // 0.004.
            for (double along = from + 0.001; along < to; along += 0.002) {
                const QPointF point = isVertical ? QPointF(at, along) : QPointF(along, at);
                QVERIFY2(distance(point, segments) < 0.001,
                         qPrintable(where + " at " + QString::number(along)));
            }
        }
    }

    /// Lines in strips where alone the field has a value, narrower than the first squares, and beside a
    /// piece where it has a value too, in random views.
    void drawsACurveInANarrowStripWhole()
    {
        QRandomGenerator random(testSeed(4115));
        const auto number = [&random](double from, double to) {
            return std::round((from + random.generateDouble() * (to - from)) * 1000) / 1000;
        };
        for (int round = 0; round < 30; ++round) {
            const QRectF view(number(-12, -2), number(-12, -2), number(4, 20), number(4, 20));
            // The strip runs across the view along x, y or a diagonal, and the line halves it.
            const QPointF across =
                QVector<QPointF>{{1, 0}, {0, 1}, {M_SQRT1_2, M_SQRT1_2}}[random.bounded(3)];
            const double width = number(0.2, 0.45);
            // Within 1 of the view's centre, so that the strip passes through the view.
            const double middle = QPointF::dotProduct(view.center(), across) + number(-1, 1);
            // The signed distance from the line, as text. The name hides the function distance,
            // which is why the check below calls it with ::.
            const QString distance =
                QString("(%1)*x+(%2)*y-(%3)").arg(across.x()).arg(across.y()).arg(middle);
            const double far = view.left() + 0.5;
            // Inside the strip the field is the distance itself, which is 0 on the line in the
            // middle. The other branch gives the field values along the left edge of the view as
            // well.
            const QString text =
                QString("(x,y)->piecewise{abs(%1)<%2 ? %1, x<%3 ? y}").arg(distance).arg(width / 2).arg(far);
            const auto curve = planeCurve(text);
            curve->update(view);
            const QString where = described(text, view);

            // Turned by a right angle, this is the direction of the line. Together with center,
            // the point of the line nearest to the origin, it gives every point on it.
            const QPointF along(-across.y(), across.x());
            const QPointF center = middle * across;
            const QVector<QLineF> segments = segmentsOf(*curve);
            // The corners of the views are at most about 26 from the origin, so 40 units either
            // way cross any of them.
            for (double step = -40; step < 40; step += 0.01) {
                const QPointF point = center + step * along;
                const QRectF inner = view.adjusted(0.05, 0.05, -0.05, -0.05);
                // Leaves out a small border, and the left part of the view, where the second
                // branch has its values.
                if (inner.contains(point) && point.x() >= far + 0.05)
                    QVERIFY2(::distance(point, segments) < 0.001, qPrintable(where));
            }
        }
    }

    /// Rays outside the interval of the angle, whatever that interval: no point of them satisfies the
    /// equation, near the origin neither.
    void drawsNothingOfARayOutsideItsInterval()
    {
        QRandomGenerator random(testSeed(4113));
        for (int round = 0; round < 40; ++round) {
            const double first = 14 * random.generateDouble() - 7;
            const double last = first + (0.5 + 5.5 * random.generateDouble());
            // What is left of a full turn outside the interval, at least 0.28, since the interval
            // is at most 6 wide.
            const double gap = 2 * M_PI - (last - first);
            // Strictly inside that gap. For an interval from 0 to 5 the angle lies between 5.0013
            // and 6.2819, which is on neither end, even after a full turn.
            const double angle = last + gap * (0.001 + 0.998 * random.generateDouble());
            // The left and the top lie between -7 and -3 and the sides are 10 long, so the origin
            // is always in view.
            const QRectF view(-3 - 4 * random.generateDouble(), -3 - 4 * random.generateDouble(), 10, 10);
            const auto curve = planeCurve(QString("p=%1").arg(angle, 0, 'g', 17));
            curve->setInterval("p", first, last);
            curve->update(view);
            const QString text = QString("p=%1").arg(angle, 0, 'g', 17);
            QVERIFY2(
                curve->points().isEmpty(),
                qPrintable(described(text, view) + QString(" for p from %1 to %2").arg(first).arg(last)));
        }
    }

    /// Near the ray where the angle wraps above all, and also where an interval has moved that ray; in the
    /// usual view and in random ones.
    void drawsARayOfAnyAngleWhole()
    {
        constexpr double cell = 0.05;
        // A ray at an angle, with the start of the full turn that the angle is confined to, and
        // the view to draw it in.
        struct Case
        {
            double angle;
            double firstAngle;
            QRectF view;
        };
        QRandomGenerator random(testSeed(4114));
        QVector<Case> cases;
        for (const double angle : {3.1, 3.14, M_PI, -3.1, -3.14, -M_PI + 1e-9, 0.0, M_PI_2, -M_PI_2})
            cases.append({angle, -M_PI, usualView});
        // The generator gives numbers from 0 up to but not including 1. Taken from 1, they make
        // angles above -pi and up to pi, so pi itself can occur and -pi cannot.
        for (int round = 0; round < 12; ++round)
            cases.append({-M_PI + 2 * M_PI * (1 - random.generateDouble()), -M_PI, usualView});
        // With angles from 0 to 2 pi the seam lies on the positive x axis, and pi is an ordinary
        // angle.
        for (const double angle : {0.0, 0.02, 2 * M_PI - 0.02, 2 * M_PI, M_PI})
            cases.append({angle, 0.0, usualView});
        cases.append({3.14159, -M_PI, QRectF(-3.3, -1.7, 7.1, 5.3)});
        // Near the seam, from either side and by 10^-8 to 10^-2: at pi where the angles start from -pi, at 0
        // where they start from 0. The views measure 2 to 12 units about a point near the origin, so that the
        // seeds fall anywhere.
        const auto around = [&random](double spread) { return spread * (random.generateDouble() - 0.5); };
        for (int round = 0; round < 24; ++round) {
            const double firstAngle = round < 16 ? -M_PI : 0.0;
            const double nearSeam = std::pow(10, -2 - 6 * random.generateDouble());
            const QSizeF size(2 + 10 * random.generateDouble(), 2 + 10 * random.generateDouble());
            const QPointF center(around(2), around(2));
            // Odd rounds put the ray just after the start of the turn, and even rounds just before
            // its end.
            cases.append({firstAngle + (round % 2 ? nearSeam : 2 * M_PI - nearSeam), firstAngle,
                          QRectF(center - QPointF(size.width(), size.height()) / 2, size)});
        }

        for (const Case& c : cases) {
            // The term 0*r leaves the value alone but makes the equation name both r and p.
            const auto curve = planeCurve(QStringLiteral("p+0*r=%1").arg(c.angle, 0, 'g', 17));
            // The interval is set when the turn does not start at -pi. The other cases test the
            // curve without any interval.
            if (c.firstAngle != -M_PI)
                curve->setInterval("p", c.firstAngle, c.firstAngle + 2 * M_PI);
            curve->update(c.view);
            const QString where = QStringLiteral("angle %1 from %2 in (%3, %4, %5, %6)")
                                      .arg(c.angle, 0, 'g', 17)
                                      .arg(c.firstAngle)
                                      .arg(c.view.x())
                                      .arg(c.view.y())
                                      .arg(c.view.width())
                                      .arg(c.view.height());

            const QPointF direction(cos(c.angle), sin(c.angle));
            // Starts at the origin and goes one way, so points drawn on the opposite ray are too
            // far from it and fail. Its length of 20 goes beyond every view here.
            const QLineF ray({}, 20 * direction);
            for (const QPointF& point : curve->points())
                QVERIFY2(distance(point, {ray}) < cell, qPrintable(where));
            const QRectF inside = c.view.adjusted(cell, cell, -cell, -cell);
            const QVector<QLineF> segments = segmentsOf(*curve);
            // Starts a little away from the origin and moves by half the tolerance, so a missing
            // stretch cannot fall between two checks.
            for (double radius = cell; radius < 15; radius += cell / 2) {
                if (inside.contains(radius * direction))
                    QVERIFY2(distance(radius * direction, segments) < cell,
                             qPrintable(where + " at " + QString::number(radius)));
            }
        }
    }

    void aStraightStretchKeepsOnlyItsEnds()
    {
        const auto curve = planeCurve("abs(x)");
        curve->setResolution(8);
        curve->update(square({}, 8));
        // The step is 1, and the points at -3, -2, -1 and 1 lie on straight stretches and are
        // dropped. The last point is at 2 and not at 4, as the sweep stops short of the end.
        QCOMPARE(curve->points(), (QVector<QPointF>{{-4, 4}, {0, 0}, {2, 2}}));
    }

    void isNotJoinedAcrossPoles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QVector<double>>("poles");

        QTest::newRow("tan") << "tan(x)" << 10.0 << QVector<double>{-3 * M_PI_2, -M_PI_2, M_PI_2, 3 * M_PI_2};
        // The samples are 0.1 apart, so 0.03 lies between those at 0 and 0.1.
        QTest::newRow("pole between samples") << "1/(x-0.03)" << 20.0 << QVector<double>{0.03};
        QTest::newRow("sample next to the pole") << "1/x" << 20.0 << QVector<double>{0};
        // The step is 25/200 = 0.125, which a double holds exactly, so the hundredth step from
        // -12.5 lands on 0.
        QTest::newRow("sample on the pole") << "1/x" << 25.0 << QVector<double>{0};
        // There is no pole here but a step from 0 to 1, which may not be joined by a line either.
        QTest::newRow("whole numbers") << "piecewise { x>0.03 ? 1, ? 0 }" << 20.0 << QVector<double>{0.03};
        // The counterpart: steep, but without a break, so no jump may be found.
        QTest::newRow("steep is not broken") << "x^3" << 20.0 << QVector<double>{};
    }

    void isNotJoinedAcrossPoles()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QVector<double>, poles);
        const auto curve = planeCurve(text);
        curve->update(square({}, width));

        double covered = 0;
        for (const QLineF& segment : segmentsOf(*curve)) {
            covered += segment.dx();
            // A segment has to end before the pole or start after it. One that touches the pole
            // fails.
            for (const double pole : poles)
                QVERIFY(segment.x2() < pole || segment.x1() > pole);
        }
        const double step = width / 200;
        // Up to two steps may be missing at the right end and two around each pole. For tan, with
        // a step of 0.05 and four poles, that makes 10.01 steps, or about 0.5 of the 10 units.
        QVERIFY(covered > width - step * (2.01 + 2 * poles.size()));
        QCOMPARE(curve->jumps().isEmpty(), poles.isEmpty());
    }

    /// Functions with poles, in random views: narrowing a jump adds points, and every sample stays on the
    /// curve.
    void passesThroughEachSample()
    {
        QRandomGenerator random(testSeed(4112));
        for (int round = 0; round < 40; ++round) {
            const double a = decimal(random, -3, 3);
            const double b = decimal(random, -1, 1);
            const double c = decimal(random, -20, 20);
            const double d = decimal(random, -20, 20);
            // The same function as in the text below. The two have to be changed together.
            const auto f = [=](double x) { return a / (x - c) + 1 / (x - d) + b * x; };
            const QString text =
                QStringLiteral("(%1)/(x-(%2))+1/(x-(%3))+(%4)*x").arg(a).arg(c).arg(d).arg(b);
            const QRectF view(decimal(random, -25, 15), -10, decimal(random, 2, 30), 20);
            const int resolution = 20 + random.bounded(500);
            const auto curve = planeCurve(text);
            curve->setResolution(resolution);
            curve->update(view);
            const QString where = QStringLiteral("%1 from %2 over %3 in %4 steps")
                                      .arg(text)
                                      .arg(view.left())
                                      .arg(view.width())
                                      .arg(resolution);

            const QVector<QLineF> segments = segmentsOf(*curve);
            const double step = view.width() / resolution;
            // Whether the sweep reaches the last step before the right edge depends on how the width rounds,
            // so that step is left out.
            for (double x = view.left(); x < view.right() - 1.5 * step; x += step) {
                // At a pole y is not finite, and that sample is passed over. Close to one y is
                // very large, so the tolerance grows with it.
                const double y = f(x);
                if (std::isfinite(y))
                    QVERIFY2(distance({x, y}, segments) <= 1e-6 * (1 + std::abs(y)),
                             qPrintable(where + " at " + QString::number(x)));
            }
        }
    }

    void narrowsTheGapAtAPole()
    {
        const auto curve = planeCurve("1/(x-0.03)");
        curve->update(usualView);
        QCOMPARE(curve->jumps().size(), 1);
        const int jump = curve->jumps().first();
        // The step is 0.1. Halving it five times leaves 0.1/32 between the points at the jump, and
        // the extra 0.0001 allows for rounding.
        QVERIFY(curve->points().at(jump).x() - curve->points().at(jump - 1).x() < 0.1001 / 32);
    }

    void aFailedSampleIsLeftOutAndIsReportedOnce()
    {
        const auto curve = planeCurve("1/x");
        // With this width one of the samples falls exactly on 0, where the division fails.
        curve->update(square({}, 25));
        const QVector<QPointF> points = curve->points();
        QVERIFY(!points.isEmpty());
        QVERIFY(
            std::none_of(points.begin(), points.end(), [](const QPointF& point) { return point.x() == 0; }));

        // The same failure is caused again, by another update and by two read-outs at 0. The list
        // of errors below still has each message once.
        curve->update(square({}, 25));
        QCOMPARE(curve->points(), points);
        curve->image({0, 0});
        curve->image({0, 0});
        QCOMPARE(curve->errors(), (QStringList{"We can only draw Real results.", "Cannot divide by 0."}));
        QVERIFY(!curve->isCorrect());
    }

    /// Functions of x with no value between a and b, and pieces on either side that are drawn whole. Some
    /// fail with no result, some with a number, some have a complex value.
    void drawsEveryPieceWhereTheFunctionHasAValue()
    {
        QRandomGenerator random(testSeed(13));
        const auto check = [](const QString& text, double a, double b,
                              const std::function<double(double)>& f) {
            for (const int resolution : {20, 67, 200, 1000}) {
                const double step = 20.0 / resolution;
                // If the gap is narrower than a step, no sample need fall into it, so the case is
                // left out.
                if (b - a < step)
                    continue;
                const auto curve = planeCurve(text);
                curve->setResolution(resolution);
                curve->update(usualView);
                const QString where = QStringLiteral("%1 at resolution %2").arg(text).arg(resolution);

                for (const QPointF& point : curve->points()) {
                    QVERIFY2(point.x() <= a || point.x() >= b, qPrintable(where));
                    QVERIFY2(std::abs(point.y() - f(point.x())) < 1e-9 * (1 + std::abs(point.y())),
                             qPrintable(where));
                }
                // The pieces reach to within a thirty-second of a step of where the function has no value.
                double covered = 0;
                for (const QLineF& segment : segmentsOf(*curve))
                    covered += segment.dx();
                // The length that should be drawn: from -10 to a, and from b to two steps before
                // 10. For a = 1, b = 3 and a step of 0.1 that is 11 + 6.8 = 17.8.
                const double defined = (std::min(a, 10.0) + 10) + std::max(0.0, 10 - 2 * step - b);
                QVERIFY2(covered > defined - step / 8, qPrintable(where));
            }
        };

        check("piecewise{x>0 ? 1/x}", -1e300, 0, [](double x) { return 1 / x; });
        for (int round = 0; round < 60; ++round) {
            const double a = decimal(random, -8, 6);
            // Rounded as the text shows it.
            const double b = std::round((a + decimal(random, 0.3, 4)) * 100) / 100;
            const double c = decimal(random, -3, 3);
            const double d = decimal(random, -3, 3);
            const double e = decimal(random, -1, 1);
            const auto bounds = [&](const QString& text) { return text.arg(a).arg(b).arg(c).arg(d).arg(e); };
            check(bounds("piecewise{x<%1 ? (%3)*x+(%4), x>%2 ? (%5)*x^2+(%4)}"), a, b,
                  [=](double x) { return x < a ? c * x + d : e * x * x + d; });
            // Negative between a and b and positive outside them, so a formula can use its sign to
            // lose its value in the gap.
            const QString product = QStringLiteral("(x-(%1))*(x-(%2))").arg(a).arg(b);
            const QString line = QStringLiteral("(%1)*x+(%2)").arg(c).arg(d);
            // Where the product is positive, the quotient is a half and the formula is just the
            // line: 4/(4+4) - 0.5 = 0. Where it is negative, the divisor is 0.
            check(QStringLiteral("%1 + %2/(abs(%2)+%2) - 0.5").arg(line, product), a, b,
                  [=](double x) { return c * x + d; });
            // Between a and b the root is of a negative number, so the value has an imaginary part.
            check(QStringLiteral("%1 + (abs(%2)^0.5 - (%2)^0.5)").arg(line, product), a, b,
                  [=](double x) { return c * x + d; });
        }
    }

    /// Parametric and polar curves with no value for parameters between a and b, in the middle of their
    /// range: they fail there or have a complex value. No segment joins the pieces on either side.
    void breaksWhereAParameterHasNoValue()
    {
        QRandomGenerator random(testSeed(4113));
        // Two formulas for the same body, both without a value between a and b: the first fails
        // there, and the second has an imaginary part.
        const auto withoutValue = [](const QString& parameter, double a, double b, const QString& body) {
            const QString product = QStringLiteral("(%1-(%2))*(%1-(%3))").arg(parameter).arg(a).arg(b);
            return QStringList{QStringLiteral("piecewise{%1>=0 ? %2}").arg(product, body),
                               QStringLiteral("%2+(abs(%1)^0.5-(%1)^0.5)").arg(product, body)};
        };

        for (int round = 0; round < 40; ++round) {
            // The parameter runs to about 15.7 either way, and the gap ends at 13 at the latest,
            // so there is a piece on both sides.
            const double a = decimal(random, -12, 10);
            const double b = std::round((a + decimal(random, 0.2, 3)) * 100) / 100;
            // The first coordinate tells the parameter.
            for (const QString& y : withoutValue("t", a, b, "sin(t)")) {
                const QString text = QStringLiteral("t->vector{t, %1}").arg(y);
                const auto curve = planeCurve(text);
                curve->update(usualView);
                checkGap(
                    *curve, a, b, [](const QPointF& point) { return point.x(); }, text);
            }

            // So does the radius, which grows slowly enough to stay positive as far as the angle reaches.
            const double c = decimal(random, -40, 36);
            const double d = std::round((c + decimal(random, 0.5, 4)) * 100) / 100;
            const QRectF view(QPointF(decimal(random, -30, 20), decimal(random, -30, 20)),
                              QSizeF(decimal(random, 2, 40), decimal(random, 2, 40)));
            for (const QString& radius : withoutValue("q", c, d, "3+q/200")) {
                const auto curve = planeCurve(radius);
                curve->update(view);
                // Works the angle back from the radius, since the direction of a point does not
                // tell how many turns came before it. A radius of 3.1 gives 200 * 0.1 = 20.
                checkGap(
                    *curve, c, d,
                    [](const QPointF& point) { return 200 * (std::hypot(point.x(), point.y()) - 3); },
                    QStringLiteral("%1 in (%2, %3, %4, %5)")
                        .arg(radius)
                        .arg(view.x())
                        .arg(view.y())
                        .arg(view.width())
                        .arg(view.height()));
            }
        }
    }

    /// Circles whose field is complex on one side of a line, in random views: nothing is drawn there.
    void drawsNoImplicitCurveWhereItsFieldIsComplex()
    {
        QRandomGenerator random(testSeed(41140));
        for (int round = 0; round < 30; ++round) {
            const CutCircle cutCircle(random);
            const QString cut =
                QStringLiteral("((%1)*x+(%2)*y-(%3))").arg(cutCircle.a).arg(cutCircle.b).arg(cutCircle.c);
            // The added term is 0 on one side of the line and complex on the other, so the circle
            // itself stays as it was where it has a value.
            const QString text = cutCircle.field() + QStringLiteral("+(abs(%1)^0.5-%1^0.5)").arg(cut);
            const double side = decimal(random, 4, 30);
            const QRectF view(cutCircle.center + QPointF(decimal(random, -2, 2), decimal(random, -2, 2))
                                  - QPointF(side, side) / 2,
                              QSizeF(side, side * decimal(random, 0.5, 1.5)));
            const auto curve = planeCurve(text);
            curve->update(view);

            for (const QPointF& point : curve->points()) {
                // The negative slack admits points on the line itself, give or take a rounding
                // error.
                QVERIFY2(cutCircle.isDefinedAt(point, -1e-9), qPrintable(text));
                QVERIFY2(cutCircle.passesThrough(point), qPrintable(text));
            }
        }
    }

    /// Circles cut by lines where their field fails: the arcs stop within a square of the line, and only
    /// there.
    void tracesAnImplicitCurveUpToWhereItsFieldFails()
    {
        QRandomGenerator random(testSeed(14));
        for (int round = 0; round < 40; ++round) {
            const CutCircle cutCircle(random);
            const QString text = QStringLiteral("piecewise{(%1)*x+(%2)*y>%3 ? %4}")
                                     .arg(cutCircle.a)
                                     .arg(cutCircle.b)
                                     .arg(cutCircle.c)
                                     .arg(cutCircle.field());
            const auto curve = planeCurve(text);
            curve->update(usualView);
            const QVector<QLineF> segments = segmentsOf(*curve);

            for (const QPointF& point : curve->points()) {
                QVERIFY2(cutCircle.isDefinedAt(point), qPrintable(text));
                QVERIFY2(cutCircle.passesThrough(point), qPrintable(text));
            }
            // The leaves are 1/32 wide, so within a diagonal of one, plus a leaf of slack, the arc is drawn.
            const double margin = 2.5 / 32 * std::hypot(cutCircle.a, cutCircle.b);
            for (int step = 0; step < 360; ++step) {
                const QPointF onCircle =
                    cutCircle.center
                    + cutCircle.radius * QPointF(cos(step * M_PI / 180), sin(step * M_PI / 180));
                // Points of the circle closer to the line than the margin are not asked for, as
                // the arc may stop before them.
                if (cutCircle.isDefinedAt(onCircle, margin))
                    QVERIFY2(distance(onCircle, segments) < 0.01, qPrintable(text));
            }
        }
    }

    void followsItsInterval_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QRectF>("boundsFrom1To2");

        QTest::newRow("y=f(x)") << "3*x"
                                << "x" << QRectF(1, 3, 1, 3);
        QTest::newRow("x=f(y)") << "3*y"
                                << "y" << QRectF(3, 1, 3, 1);
        QTest::newRow("parametric") << "vector{-t, t*t}"
                                    << "t" << QRectF(-2, 1, 1, 3);
        // An arc of the unit circle for angles from 1 to 2. Its top is not at an end but at pi/2,
        // where y is 1.
        QTest::newRow("polar") << "q->1"
                               << "q" << QRectF(QPointF(cos(2), sin(1)), QPointF(cos(1), 1));
        QTest::newRow("implicit, y keeps the view") << "y=3*x"
                                                    << "x" << QRectF(1, 3, 1, 3);
        // On the line y = 0.6 a radius of up to 2 allows x up to sqrt(4 - 0.36) = sqrt(3.64) to
        // either side.
        QTest::newRow("implicit polar, radius") << "r*sin(p)=0.6"
                                                << "r" << QRectF(-sqrt(3.64), 0.6, 2 * sqrt(3.64), 0);
        // On the line y = 1 the point at the angle p has x = 1/tan(p), so the larger angle is the
        // left end.
        QTest::newRow("implicit polar, angle")
            << "r*sin(p)=1"
            << "p" << QRectF(QPointF(1 / tan(2), 1), QPointF(1 / tan(1), 1));
    }

    void followsItsInterval()
    {
        QFETCH(QString, text);
        QFETCH(QString, parameter);
        QFETCH(QRectF, boundsFrom1To2);
        const auto curve = planeCurve(text);
        curve->update(usualView);
        // Kept to show at the end that clearing the intervals brings back exactly these points.
        const QVector<QPointF> unconfined = curve->points();

        QVERIFY(curve->setInterval(parameter, 0.5, 3));
        curve->update(usualView);
        // A second interval after an update has to replace the first one, and the bounds may keep
        // nothing of it.
        QVERIFY(curve->setInterval(parameter, 1, 2));
        curve->update(usualView);
        QVERIFY(isNear(boundsOf(*curve), boundsFrom1To2, 0.05));

        curve->clearIntervals();
        curve->update(usualView);
        QCOMPARE(curve->points(), unconfined);
    }

    void aConfinedCurveTakesANewResolution()
    {
        const auto curve = planeCurve("x*x");
        curve->setInterval("x", 0, 1);
        curve->update(usualView);
        curve->setResolution(16);
        curve->update(usualView);
        // Sixteen steps from 0 to 1, ended two steps early, give the samples 0 to 14. All stay, as
        // no three points of a parabola are in line.
        QCOMPARE(curve->points().size(), 15);
    }

    void onlyParametersWithoutIntervalFollowTheView()
    {
        const auto curve = planeCurve("x=y");
        curve->setInterval("x", -100, 100);
        curve->update(usualView);
        curve->update(square({50, 50}, 20));
        // The interval of x is wider than the view, so y, which still follows the view, is what
        // limits the line x = y. The tolerance is wide, as the tracing may go beyond the edge of
        // the view.
        QVERIFY(isNear(boundsOf(*curve), square({50, 50}, 20), 1.5));

        curve->setInterval("y", 0, 5);
        curve->update(usualView);
        curve->update(square({50, 50}, 20));
        // Now neither parameter is free, and the second view has no effect although the curve lies
        // outside it.
        QVERIFY(isNear(boundsOf(*curve), {0, 0, 5, 5}, 0.05));
    }

    void implicitSegmentsStandAlone()
    {
        // The seeds reach from -10 to 11, and each of the squares along the line, 32 to a unit, gives one
        // segment, however many seeds hold it.
        const auto line = planeCurve("(x,y)->x-0.3");
        line->update(usualView);
        const QVector<QLineF> segments = segmentsOf(*line);
        QCOMPARE(segments.size(), 21 * 32);
        // Two points for each segment: neighbouring segments repeat their common end instead of
        // sharing it.
        QCOMPARE(line->points().size(), 2 * segments.size());
        QCOMPARE(segments.first(), QLineF(0.3, -10 + 1.0 / 32, 0.3, -10));

        // Never 0, so no point may be drawn.
        const auto nothing = planeCurve("x^2+y^2+1");
        nothing->update(usualView);
        QVERIFY(nothing->points().isEmpty());
    }

    void survivesAnyRange_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("length");

        QTest::newRow("empty") << 1.0 << 0.0;
        QTest::newRow("reversed") << 5.0 << -10.0;
        QTest::newRow("NaN") << qQNaN() << 1.0;
        QTest::newRow("infinite") << 0.0 << qInf();
        QTest::newRow("tiny") << -5e-13 << 1e-12;
        // Smaller than the smallest normal double, so dividing it into steps loses nearly all its
        // digits or gives 0.
        QTest::newRow("denormal") << 0.0 << 1e-320;
        QTest::newRow("huge") << -5e11 << 1e12;
        // Both ends are finite, but the length is close to the largest double, and twice the
        // length overflows.
        QTest::newRow("largest") << -8e307 << 1.6e308;
        // Doubles near 1e17 are 16 apart. A smaller step can vanish when it is added, and a loop
        // that counts on progress would not end.
        QTest::newRow("far away") << 1e17 << 64.0;
    }

    void survivesAnyRange()
    {
        QFETCH(double, start);
        QFETCH(double, length);

        // One formula for each kind of curve.
        for (const char* text : {"1/x", "y*y", "vector{t,1/t}", "q+3", "x=y", "r=p"}) {
            const auto curve = planeCurve(text);
            // The first view has the odd range along both axes, and the second along y alone.
            for (const QRectF& view : {QRectF(start, start, length, length), QRectF(-1, start, 2, length)}) {
                curve->update(view);
                QVERIFY2(curve->points().size() < 1'000'000, text);
            }
            // The result is not checked, because an interval may be refused. What matters is that
            // the update afterwards ends with a moderate number of points.
            for (const QString& parameter : curve->parameters())
                curve->setInterval(parameter, start, start + length);
            curve->update(usualView);
            QVERIFY2(curve->points().size() < 1'000'000, text);
        }
    }

    void aCurveThatFillsThePlaneIsSampledCoarsely()
    {
        // The zeros are so close together that nearly every square holds some, and tracing them
        // all finely would take far too many points.
        const auto curve = planeCurve("sin(1000*x*y)");
        curve->update(square({}, 200));
        QVERIFY(!curve->points().isEmpty());
        QVERIFY(curve->points().size() < 1'000'000);
    }

    void givesImageAndTangent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("image");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPointF>("direction");

        // All rows ask at (2, 3). A function of x uses the 2 and one of y uses the 3. The
        // direction comes from the derivative, here 2*x = 4.
        QTest::newRow("y=f(x)") << "x*x" << QPointF(2, 4) << "x=2.00 y=4.00" << QPointF(1, 4);
        QTest::newRow("no symbolic derivative")
            << "max(3*x, 1)" << QPointF(2, 6) << "x=2.00 y=6.00" << QPointF(1, 3);
        QTest::newRow("x=f(y)") << "y*y" << QPointF(9, 3) << "x=9 y=3" << QPointF(6, 1);
        QTest::newRow("parametric") << "vector{t+1, t}" << QPointF(1, 0) << "" << QPointF();
        QTest::newRow("polar") << "q" << QPointF(2, 3) << "" << QPointF();
        QTest::newRow("implicit") << "x+y" << QPointF(0, 0) << "" << QPointF();
        QTest::newRow("implicit polar") << "r+p" << QPointF(2, 3) << "" << QPointF();
    }

    void givesImageAndTangent()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, direction);
        // There is no update() here: image and tangent must work before anything has been sampled.
        const auto curve = planeCurve(text);

        QTEST(curve->image({2, 3}).first, "image");
        QTEST(curve->image({2, 3}).second, "label");
        const QLineF tangent = curve->tangent({2, 3});
        QCOMPARE(tangent.isNull(), direction.isNull());
        // The cross product is 0 when the two are parallel, so neither length nor sense counts.
        // For (1, 4) and (2, 8) it is 2*4 - 8*1 = 0. Without an expected direction it is 0 anyway.
        QVERIFY(std::abs(tangent.dx() * direction.y() - tangent.dy() * direction.x()) < 0.01);
        QVERIFY(curve->isCorrect());
    }

    /// Functions of x and of y with no real value between a and b: they fail, give NaN or a complex value.
    void readsNoNumberWhereThereIsNoValue()
    {
        QRandomGenerator random(testSeed(45));
        // NaN is not equal to itself, so it needs a case of its own.
        const auto same = [](double a, double b) {
            return std::isnan(a) ? std::isnan(b) : std::abs(a - b) < 1e-9;
        };
        for (int round = 0; round < 30; ++round) {
            const double a = decimal(random, -8, 6);
            const double b = std::round((a + decimal(random, 0.3, 4)) * 100) / 100;
            // The mark %3 is still open after these two calls and is filled with x or y further
            // down.
            const QString product = QStringLiteral("(%3-(%1))*(%3-(%2))").arg(a).arg(b);
            for (const QString& parameter : {QStringLiteral("x"), QStringLiteral("y")}) {
                const QString p = product.arg(parameter);
                const QString line = QStringLiteral("2*%1+1").arg(parameter);
                for (const QString& text : {QStringLiteral("piecewise{%1>=0 ? %2}").arg(p, line),
                                            QStringLiteral("%2+ln(%1)-ln(abs(%1))").arg(p, line),
                                            QStringLiteral("%2+(abs(%1)^0.5-(%1)^0.5)").arg(p, line)}) {
                    const auto curve = planeCurve(text);
                    const double inside = a + (0.01 + 0.98 * random.generateDouble()) * (b - a);
                    // At least 0.1 away from the gap, on either side, where the formula has the
                    // value of the line again.
                    const double outside =
                        random.bounded(2) ? a - decimal(random, 0.1, 3) : b + decimal(random, 0.1, 3);
                    for (const double at : {inside, outside}) {
                        const bool isX = parameter == QLatin1String("x");
                        // The other coordinate, 7, must not matter, since the function depends on
                        // its own parameter alone.
                        const auto [point, label] = curve->image(isX ? QPointF(at, 7) : QPointF(7, at));
                        const double value = at == inside ? qQNaN() : 2 * at + 1;
                        const QPointF expected = isX ? QPointF(at, value) : QPointF(value, at);
                        // Functions of x show two decimals, while those of y use the default
                        // format. NaN is printed as nan in both.
                        const QString shown =
                            isX ? QStringLiteral("x=%1 y=%2").arg(at, 3, 'f', 2).arg(value, 3, 'f', 2)
                                : QStringLiteral("x=%1 y=%2").arg(value).arg(at);
                        const QString where = text + " at " + QString::number(at);
                        QCOMPARE(label, shown);
                        QVERIFY2(same(point.x(), expected.x()) && same(point.y(), expected.y()),
                                 qPrintable(where));
                    }
                }
            }
        }
    }

    void keepsTheMessagesOfItsReadOut()
    {
        const auto failing = planeCurve("piecewise{x>0 ? 1/x}");
        // Here the formula fails, so the read-out shows nan and the curve also keeps an error.
        QCOMPARE(failing->image({-1, 0}).second, "x=-1.00 y=nan");
        QVERIFY(!failing->isCorrect());
        QVERIFY(failing->errors().contains("We can only draw Real results."));

        const auto complex = planeCurve("x^0.5");
        QCOMPARE(complex->image({-1, 0}).second, "x=-1.00 y=nan");
        // A complex value shows nan as well, but it counts as no error, unlike the failure above.
        QVERIFY(complex->isCorrect());
    }

    void hasNoImageOutsideItsInterval()
    {
        const auto curve = planeCurve("x*x");
        curve->setInterval("x", 0, 2);
        QCOMPARE(curve->image({1, 0}).first, QPointF(1, 1));
        // At 2, the very end of the interval, there is no image any more: the result is a null
        // point with an empty label.
        QCOMPARE(curve->image({2, 0}), qMakePair(QPointF(), QString()));
    }
};

QTEST_GUILESS_MAIN(PlaneCurveTest)
#include "planecurvetest.moc"
