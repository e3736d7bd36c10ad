/*
 * Checks how PlotsFactory turns a text into a plot or into a refusal, and what the plot then
 * computes. A request yields a PlotBuilder, which either reports errors or creates a FunctionGraph
 * whose kind, parameters and lambda are compared. An equation becomes the lambda "left minus
 * right", so the tests evaluate it at points on the set, where it must be nearly 0, and at points
 * off the set, where it must not. The last tests cover the curve's own state: its copy of the
 * variables and its intervals.
 */
#include "support/planecurves.h"
#include "support/seed.h"

#include <norvane/analyzer.h>
#include <norvane/plot/functiongraph.h>

#include <QtTest>

#include <random>

using namespace Norvane;

namespace {

// The text is not checked here: even "x+" goes to the factory, and the refusal is expected from
// the builder. Without variables the factory gets a null pointer.
PlotBuilder request(const QString& text, Dimension dimension = Dim2D,
                    const QSharedPointer<Variables>& variables = {})
{
    return PlotsFactory::self()->requestPlot(Expression(text), dimension, variables);
}

/// The lambda's result for @p arguments, which are given in the order of its parameters.
Expression calculateAt(const Expression& lambda, const QVector<double>& arguments,
                       const QSharedPointer<Variables>& variables = {})
{
    // A null pointer is replaced by a fresh, empty set, so lambdas that use no stored names can be
    // calculated without one.
    Analyzer analyzer(variables ? variables : QSharedPointer<Variables>::create());
    analyzer.setExpression(lambda);
    // Owns the numbers that the stack only points to, so it must live until calculateLambda() has
    // returned.
    std::vector<Cn> values;
    for (const double argument : arguments)
        values.emplace_back(argument);
    QVector<Object*> stack;
    // Addresses are taken in a second loop, once the vector is full: growing it could move the
    // elements and leave earlier pointers dangling.
    for (Cn& value : values)
        stack.append(&value);
    analyzer.setStack(stack);
    return analyzer.calculateLambda();
}

/// The plotted lambda at a point, whose coordinates are given in the order of @p coordinates.
double valueAt(const PlotBuilder& builder, const QStringList& coordinates, const QVector<double>& point,
               const QSharedPointer<Variables>& variables)
{
    // The lambda's parameters may be ordered differently from the coordinates. For "y=3" the
    // lambda is (y, x)->y-3 and the coordinates are x y, so the point {u, 3} becomes the arguments
    // {3, u} and the result is 0. Each parameter must be among the coordinates, since indexOf()
    // would otherwise give -1, an invalid position for at().
    QVector<double> arguments;
    for (const QString& name : builder.expression().bvarList())
        arguments.append(point.at(coordinates.indexOf(name)));
    return calculateAt(builder.expression(), arguments, variables).toReal().value();
}

} // namespace

class PlotsFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsTheKind_data()
    {
        // The kind column packs four values into one string: type name, icon name, number of the
        // coordinate system and the parameters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lambda");
        QTest::addColumn<QString>("kind");

        const QString implicit = "Implicit Curve, newimplicit, 1, x y";
        // A name without a value becomes the parameter of a lambda, and that name then decides the
        // kind: x gives F(y), while y gives F(x).
        QTest::newRow("unknown x") << "x^2"
                                   << "x->x^2"
                                   << "Plane Curve F(y), newfunction, 1, x";
        QTest::newRow("declaration") << "f:=y->y+1"
                                     << "y->y+1"
                                     << "Plane Curve F(x), newfunction, 1, y";
        QTest::newRow("vector") << "vector { t, 1 }"
                                << "t->vector { t, 1 }"
                                << "Parametric Curve 2D, newparametric, 1, t";
        // The parameter decides the kind even when the body does not use it, so q->2 is a polar
        // curve.
        QTest::newRow("constant") << "q->2"
                                  << "q->2"
                                  << "Polar Curve r=F(p: Polar), newpolar, 2, q";
        // The lambda lists its parameters as they appear in the equation, y first, but the curve
        // still reports x y. That is why both implicit rows can share one expected kind.
        QTest::newRow("equation") << "y=x^2"
                                  << "(y, x)->y-x^2" << implicit;
        QTest::newRow("declared equation") << "c:=x=y"
                                           << "(x, y)->x-y" << implicit;
        QTest::newRow("polar equation") << "p=r"
                                        << "(p, r)->p-r"
                                        << "Polar implicit Curve 0=F(r: Radial, p: Polar), newpolar, 2, r p";
    }

    void findsTheKind()
    {
        QFETCH(QString, text);
        const auto curve = planeCurve(text);

        QTEST(curve->expression().toString(), "lambda");
        QTEST(QString("%1, %2, %3, %4")
                  .arg(curve->typeName(), curve->iconName(), QString::number(curve->coordinateSystem()),
                       curve->parameters().join(' ')),
              "kind");
        QCOMPARE(curve->spaceDimension(), Dim2D);
        // The display keeps the request, not the lambda: "y=x^2" stays an equation although (y,
        // x)->y-x^2 is what gets calculated.
        QCOMPARE(curve->display(), Expression(text).toString());
        QVERIFY(curve->isCorrect());
    }

    void explainsARefusal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Dimension>("dimension");
        QTest::addColumn<QString>("error");

        // The messages are escaped for HTML, so the arrow of a lambda appears as "-&gt;" in the
        // expected texts.
        QTest::newRow("empty") << "" << Dim2D << "The expression is not correct";
        QTest::newRow("syntax") << "x+" << Dim2D << "The expression is not correct";
        QTest::newRow("other name") << "w+1" << Dim2D << "Function 'w-&gt;w+1' not recognized";
        QTest::newRow("t must give a vector") << "t+1" << Dim2D << "Function 't-&gt;t+1' not recognized";
        QTest::newRow("vector too long")
            << "vector{t,t,t}" << Dim2D << "Function 't-&gt;vector { t, t, t }' not recognized";
        QTest::newRow("in space") << "x^2" << Dim3D << "Function 'x-&gt;x^2' not recognized";
        QTest::newRow("on a line") << "x^2" << Dim1D << "Function 'x-&gt;x^2' not recognized";
        // The x is bound by the sum and not free, so no lambda is made and there is no parameter
        // to choose a kind by.
        QTest::newRow("no function") << "sum(x:x=1..3)" << Dim2D << "Function 'sum(x:x=1..3)' not recognized";
        // An equation is reported as its difference, here t-1, and not in the form it was typed.
        QTest::newRow("equation in t") << "t=1" << Dim2D << "Function 't-&gt;t-1' not recognized";
        QTest::newRow("equation in t, in space") << "t=1" << Dim3D << "Function 't-&gt;t-1' not recognized";
        QTest::newRow("equation in x and r") << "x=r" << Dim2D << "Function '(x, r)-&gt;x-r' not recognized";
        QTest::newRow("radius in space") << "r=2" << Dim3D << "Function 'r-&gt;r-2' not recognized";
        QTest::newRow("angle in space") << "p=1" << Dim3D << "Function 'p-&gt;p-1' not recognized";
        // The difference q->q-1 has the same shape as a polar function such as q->2. Taking it for
        // one would draw the radius q-1 instead of the points where q is 1. The next two rows hold
        // the same rule for q on the right and inside a power.
        QTest::newRow("equation in the angle of a polar curve")
            << "q=1" << Dim2D << "Function 'q-&gt;q-1' not recognized";
        QTest::newRow("that angle on the right") << "2=q" << Dim2D << "Function 'q-&gt;2-q' not recognized";
        QTest::newRow("that angle squared") << "q^2=4" << Dim2D << "Function 'q-&gt;q^2-4' not recognized";
        QTest::newRow("cylindrical in space") << "r=p" << Dim3D << "Function '(r, p)-&gt;r-p' not recognized";
        QTest::newRow("cylindrical, a function")
            << "sin(p)=r" << Dim3D << "Function '(p, r)-&gt;sin(p)-r' not recognized";
        QTest::newRow("spherical in space") << "t=p" << Dim3D << "Function '(t, p)-&gt;t-p' not recognized";
        // With no unknowns the difference stays a plain number, 1-2, without parameters.
        QTest::newRow("equation without unknowns") << "1=2" << Dim2D << "Function '1-2' not recognized";
        // Both unknowns fit the plane, but the difference is a vector and so has no single value
        // to compare with 0.
        QTest::newRow("equation of vectors")
            << "vector{x,y}=vector{1,2}" << Dim2D
            << "Function '(x, y)-&gt;vector { x, y }-vector { 1, 2 }' not recognized";
        QTest::newRow("markup quoted as text")
            << "x->\"<i>x</i>&\"" << Dim2D
            << "Function 'x-&gt;&quot;&lt;i&gt;x&lt;/i&gt;&amp;&quot;' not recognized";
    }

    void explainsARefusal()
    {
        QFETCH(QString, text);
        QFETCH(Dimension, dimension);
        QFETCH(QString, error);

        const PlotBuilder builder = request(text, dimension);
        // Comparing the whole list demands exactly one message, with no follow-up errors.
        QCOMPARE(builder.errors(), QStringList{error});
        QVERIFY(!builder.canDraw());
        // A refused request must give a null graph when it is created anyway.
        QVERIFY(!builder.create(Qt::red, "none"));
    }

    // Each row gives a point on the set as a vector in the kind's coordinates, from the random numbers u
    // and v, and a point off the set, which the random s, between 0.1 and 1 on either side of 0, moves away.
    void drawsAnEquationAsThePointsThatSatisfyIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Dimension>("dimension");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("lambda");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");

        const QString curve = "Implicit Curve: x y";
        const QString polar = "Polar implicit Curve 0=F(r: Radial, p: Polar): r p";
        const QString surface = "Implicit Surface: x y z";
        // Only x occurs in the equation, so y is appended as an unused parameter: the lambda takes
        // all coordinates of its kind, those in the equation first.
        QTest::newRow("vertical line") << "x=2" << Dim2D << ""
                                       << "(x, y)->x-2" << curve << "vector{2, u}"
                                       << "vector{2+s, u}";
        QTest::newRow("horizontal line") << "y=3" << Dim2D << ""
                                         << "(y, x)->y-3" << curve << "vector{u, 3}"
                                         << "vector{u, 3+s}";
        // On the curve, exp(u)*exp(-u) is 1 for any u. Off it the product is 1+s, so the lambda
        // gives s.
        QTest::newRow("hyperbola") << "x*y=1" << Dim2D << ""
                                   << "(x, y)->x*y-1" << curve << "vector{exp(u), exp(-u)}"
                                   << "vector{exp(u), (1+s)*exp(-u)}";
        // Moving the radius to 2+s gives 4*s+s^2, which is 0.41 for s=0.1 and -0.39 for s=-0.1.
        QTest::newRow("circle") << "x^2+y^2=4" << Dim2D << ""
                                << "(x, y)->(x^2+y^2)-4" << curve << "vector{2*cos(u), 2*sin(u)}"
                                << "vector{(2+s)*cos(u), (2+s)*sin(u)}";
        QTest::newRow("polar circle") << "r=2" << Dim2D << ""
                                      << "(r, p)->r-2" << polar << "vector{2, u}"
                                      << "vector{2+s, u}";
        QTest::newRow("ray") << "p=1" << Dim2D << ""
                             << "(p, r)->p-1" << polar << "vector{u, 1}"
                             << "vector{u, 1+s}";
        QTest::newRow("plane across x") << "x=2" << Dim3D << ""
                                        << "(x, y, z)->x-2" << surface << "vector{2, u, v}"
                                        << "vector{2+s, u, v}";
        QTest::newRow("plane across y") << "y=3" << Dim3D << ""
                                        << "(y, x, z)->y-3" << surface << "vector{u, 3, v}"
                                        << "vector{u, 3+s, v}";
        QTest::newRow("floor") << "z=0" << Dim3D << ""
                               << "(z, x, y)->z-0" << surface << "vector{u, v, 0}"
                               << "vector{u, v, s}";
        QTest::newRow("hyperbolic cylinder") << "x*y=1" << Dim3D << ""
                                             << "(x, y, z)->x*y-1" << surface << "vector{exp(u), exp(-u), v}"
                                             << "vector{exp(u), (1+s)*exp(-u), v}";
        QTest::newRow("circular cylinder")
            << "x^2+y^2=4" << Dim3D << ""
            << "(x, y, z)->(x^2+y^2)-4" << surface << "vector{2*cos(u), 2*sin(u), v}"
            << "vector{(2+s)*cos(u), (2+s)*sin(u), v}";
        QTest::newRow("saddle") << "z=x*y" << Dim3D << ""
                                << "(z, x, y)->z-x*y" << surface << "vector{u, v, u*v}"
                                << "vector{u, v, u*v+s}";
        QTest::newRow("parabola") << "y=x^2" << Dim2D << ""
                                  << "(y, x)->y-x^2" << curve << "vector{u, u^2}"
                                  << "vector{u, u^2+s}";
        // The stored a stays in the lambda by name, so calculating it needs the same variables as
        // the request.
        QTest::newRow("stored value") << "x=a" << Dim2D << "a:=2"
                                      << "(x, y)->x-a" << curve << "vector{2, u}"
                                      << "vector{2+s, u}";
        // A stored y takes precedence over the coordinate y. Its value is written into the lambda,
        // because the parameter y, appended afterwards, would hide the stored one.
        QTest::newRow("stored value named like a coordinate") << "x=y" << Dim2D << "y:=3"
                                                              << "(x, y)->x-3" << curve << "vector{3, u}"
                                                              << "vector{3+s, u}";
        // The stored function is written in for the same reason. It gives 3 for the argument 2, so
        // the equation reads 3*x=1 and holds at x=1/3.
        QTest::newRow("stored function named like a coordinate")
            << "x*z(2)=1" << Dim3D << "z:=t->t+1"
            << "(x, y, z)->x*(t->t+1)(2)-1" << surface << "vector{1/3, u, v}"
            << "vector{1/3+s, u, v}";
        QTest::newRow("declared equation") << "c:=x=2" << Dim2D << ""
                                           << "(x, y)->x-2" << curve << "vector{2, u}"
                                           << "vector{2+s, u}";
    }

    void drawsAnEquationAsThePointsThatSatisfyIt()
    {
        QFETCH(QString, text);
        QFETCH(Dimension, dimension);
        QFETCH(QString, stored);
        QFETCH(QString, on);
        QFETCH(QString, off);

        const auto variables = QSharedPointer<Variables>::create();
        // Splits "a:=2" into the name "a" and the value "2". Everything after the first ":="
        // belongs to the value.
        if (!stored.isEmpty())
            variables->modify(stored.section(":=", 0, 0), Expression(stored.section(":=", 1)));
        const PlotBuilder builder = request(text, dimension, variables);
        QVERIFY2(builder.canDraw(), qPrintable(builder.errors().join("; ")));
        QTEST(builder.expression().toString(), "lambda");

        const std::unique_ptr<FunctionGraph> graph(builder.create(Qt::red, "set"));
        const QStringList coordinates = graph->parameters();
        QTEST(graph->typeName() + ": " + coordinates.join(' '), "kind");
        QVERIFY(graph->isCorrect());

        QRandomGenerator random(testSeed(2027));
        for (int sample = 0; sample < 100; ++sample) {
            const double u = random.bounded(6.0) - 3;
            const double v = random.bounded(6.0) - 3;
            // Keeps s at least 0.1 away from 0 on either side, so that the second point is clearly
            // off the set.
            const double s = (0.1 + random.bounded(0.9)) * (random.bounded(2) ? 1 : -1);
            // Wraps the row's vector text in a lambda over u, v and s and calculates it, so
            // "vector{2+s, u}" with u=1 and s=0.5 becomes the point {2.5, 1}.
            const auto pointOf = [&](const QString& vector) {
                QVector<double> point;
                const Expression lambda(QString("(u, v, s)->%1").arg(vector));
                for (const Expression& coordinate : calculateAt(lambda, {u, v, s}).toExpressionList())
                    point.append(coordinate.toReal().value());
                return point;
            };
            const QString where = QString("%1 at u=%2, v=%3, s=%4").arg(text).arg(u).arg(v).arg(s);
            // The first bound leaves room for rounding only. The second is far below the smallest
            // deviation that the rows can give, which is 0.1, so neither depends on the random
            // numbers drawn.
            QVERIFY2(qAbs(valueAt(builder, coordinates, pointOf(on), variables)) < 1e-9, qPrintable(where));
            QVERIFY2(qAbs(valueAt(builder, coordinates, pointOf(off), variables)) > 1e-3, qPrintable(where));
        }
    }

    /// Equations in random sets of the names that some kind takes: drawn where they hold, by a kind that
    /// draws zero sets, exactly when one such kind takes all their unknowns.
    void drawsAnEquationOnlyAsAZeroSet()
    {
        const QStringList names = {"x", "y", "z", "r", "p", "q", "t"};
        // The order within each list matters, because the graph's parameters are compared with a
        // whole list at the end of the round.
        const QMap<Dimension, QVector<QStringList>> coordinates = {{Dim2D, {{"x", "y"}, {"r", "p"}}},
                                                                   {Dim3D, {{"x", "y", "z"}}}};
        QRandomGenerator random(testSeed(4103));
        for (int round = 0; round < 200; ++round) {
            QStringList unknowns;
            for (const QString& name : names) {
                // Takes each name with a chance of one in three, so some rounds have no unknowns
                // and many mix names that no single kind takes.
                if (random.bounded(3) == 0)
                    unknowns.append(name);
            }
            // Two numbers are there in every round, so both sides of the equation get at least one
            // term even without unknowns.
            QStringList terms = {QString::number(random.bounded(1, 5)),
                                 QString::number(random.bounded(1, 5))};
            for (const QString& name : unknowns) {
                const QString forms[] = {"%1", "%1^2", "sin(%1)", "2*%1"};
                terms.append(forms[random.bounded(4)].arg(name));
            }
            // The shuffle gets its seed from the test's own generator, so the same starting seed
            // repeats the same equations.
            std::shuffle(terms.begin(), terms.end(), std::mt19937(random.generate()));
            // The upper bound is exclusive: with two terms the split is always 1, and in general
            // at least one term remains for the right side.
            const int split = random.bounded(1, int(terms.size()));
            const QString text = terms.mid(0, split).join('+') + '=' + terms.mid(split).join('+');
            const Dimension dimension = random.bounded(2) ? Dim2D : Dim3D;

            const auto takesAll = [&unknowns](const QStringList& set) {
                return std::all_of(unknowns.begin(), unknowns.end(),
                                   [&set](const QString& name) { return set.contains(name); });
            };
            const QVector<QStringList>& sets = coordinates[dimension];
            // The check for no unknowns is needed because all_of() is true for an empty list,
            // which would call "2=3" drawable. As other examples, z alone can be drawn in space
            // but not in the plane, and x with r in neither.
            const bool drawable = !unknowns.isEmpty() && std::any_of(sets.begin(), sets.end(), takesAll);
            const PlotBuilder builder = request(text, dimension);
            const QString where = QString("%1 in %2D").arg(text).arg(dimension == Dim2D ? 2 : 3);
            QVERIFY2(builder.canDraw() == drawable, qPrintable(where + ": " + builder.errors().join("; ")));
            if (!drawable) {
                // The refusal must be the one about the kind and stand alone. Any other message
                // would mean that the generated equation failed for a different reason.
                QVERIFY2(builder.errors().size() == 1 && builder.errors().first().contains("not recognized"),
                         qPrintable(where));
                continue;
            }
            const std::unique_ptr<FunctionGraph> graph(builder.create(Qt::red, "set"));
            QVERIFY2(sets.contains(graph->parameters()), qPrintable(where));
        }
    }

    void passesTypeErrorsOn()
    {
        // The sine of a vector is a type error, and its own message must reach the user instead of
        // the general one about an unrecognized function.
        const PlotBuilder builder = request("x->sin(vector{x,x})");
        QVERIFY(!builder.canDraw());
        QVERIFY2(!builder.errors().first().contains("not recognized"), qPrintable(builder.errors().first()));
    }

    void everyExampleCanBeDrawn()
    {
        const PlotsFactory* factory = PlotsFactory::self();
        // This number has to be changed along with the factory's list of plane examples.
        QCOMPARE(factory->examples(Dim2D).size(), 12);
        // Dimensions combine as flags. The result lists the plane examples before those in space,
        // and asking for Dim1D as well adds none.
        QCOMPARE(factory->examples(Dim1D | Dim2D | Dim3D),
                 factory->examples(Dim2D) + factory->examples(Dim3D));
        for (const Dimension dimension : {Dim2D, Dim3D}) {
            for (const QString& example : factory->examples(dimension))
                QVERIFY2(request(example, dimension).canDraw(), qPrintable(example));
        }
    }

    void aPlotHasItsOwnCopyOfTheVariables()
    {
        const auto shared = QSharedPointer<Variables>::create();
        shared->modify("a", 2.0);
        // The curve is made while a is 2. Changing the shared a to 5 must leave its value at x=3
        // at 6, not 15.
        const auto curve = planeCurve("a*x", shared);

        shared->modify("a", 5.0);
        QCOMPARE(curve->image({3, 0}).first, QPointF(3, 6));
        // Changing the curve's own a takes effect at once, 7*3=21, and must not reach the shared
        // set, which still holds 5.
        curve->variables()->modify("a", 7.0);
        QCOMPARE(curve->image({3, 0}).first, QPointF(3, 21));
        QCOMPARE(shared->valueExpression("a").toString(), "5");
    }

    void keepsIntervalsAsTheyWereGiven()
    {
        const auto curve = planeCurve("x");
        // An interval that was never set reads as 0 to 0.
        QCOMPARE(curve->interval("x"), qMakePair(0.0, 0.0));

        QVERIFY(curve->setInterval("x", Expression("pi"), Expression("2*pi")));
        // Limits in the wrong order are refused. They are compared by value, so pi to e fails as
        // well, and the checks below show that a refused call keeps the earlier interval.
        QVERIFY(!curve->setInterval("x", 2, 1));
        QVERIFY(!curve->setInterval("x", Expression("pi"), Expression("e")));
        // With false the limit comes back as the expression that was given, and with true as its
        // calculated number.
        QCOMPARE(curve->interval("x", false).second.toString(), "2*pi");
        QCOMPARE(curve->interval("x", true).second.toReal().value(), 2 * M_PI);
        QCOMPARE(curve->interval("x"), qMakePair(M_PI, 2 * M_PI));

        // A limit that cannot be parsed is accepted and reads back as 0, giving the interval 0 to
        // 1, and the curve stays correct.
        QVERIFY(curve->setInterval("x", Expression("1+"), Expression("1")));
        QCOMPARE(curve->interval("x", false).first.toString(), "0");
        QVERIFY(curve->isCorrect());

        curve->clearIntervals();
        QVERIFY(!curve->hasIntervals());
    }
};

// Nothing here needs a window or fonts, as the curves give their icons by name only, so a core
// application is enough.
QTEST_GUILESS_MAIN(PlotsFactoryTest)
#include "plotsfactorytest.moc"
