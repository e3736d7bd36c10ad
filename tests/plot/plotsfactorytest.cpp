#include "support/planecurves.h"

#include <QtTest>

using namespace Norvane;

namespace {

PlotBuilder request(const QString& text, Dimension dimension = Dim2D)
{
    return PlotsFactory::self()->requestPlot(Expression(text), dimension);
}

} // namespace

class PlotsFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsTheKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lambda");
        QTest::addColumn<QString>("kind");

        const QString implicit = "Implicit Curve, newimplicit, 1, x y";
        QTest::newRow("unknown x") << "x^2"
                                   << "x->x^2"
                                   << "Plane Curve F(y), newfunction, 1, x";
        QTest::newRow("declaration") << "f:=y->y+1"
                                     << "y->y+1"
                                     << "Plane Curve F(x), newfunction, 1, y";
        QTest::newRow("vector") << "vector { t, 1 }"
                                << "t->vector { t, 1 }"
                                << "Parametric Curve 2D, newparametric, 1, t";
        QTest::newRow("constant") << "q->2"
                                  << "q->2"
                                  << "Polar Curve r=F(p: Polar), newpolar, 2, q";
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
        QCOMPARE(curve->display(), Expression(text).toString());
        QVERIFY(curve->isCorrect());
    }

    void explainsARefusal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Dimension>("dimension");
        QTest::addColumn<QString>("error");

        QTest::newRow("empty") << "" << Dim2D << "The expression is not correct";
        QTest::newRow("syntax") << "x+" << Dim2D << "The expression is not correct";
        QTest::newRow("other name") << "w+1" << Dim2D << "Function 'w-&gt;w+1' not recognized";
        QTest::newRow("t must give a vector") << "t+1" << Dim2D << "Function 't-&gt;t+1' not recognized";
        QTest::newRow("vector too long")
            << "vector{t,t,t}" << Dim2D << "Function 't-&gt;vector { t, t, t }' not recognized";
        QTest::newRow("in space") << "x^2" << Dim3D << "Function 'x-&gt;x^2' not recognized";
        QTest::newRow("on a line") << "x^2" << Dim1D << "Function 'x-&gt;x^2' not recognized";
        QTest::newRow("no function") << "sum(x:x=1..3)" << Dim2D << "Function 'sum(x:x=1..3)' not recognized";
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
        QCOMPARE(builder.errors(), QStringList{error});
        QVERIFY(!builder.canDraw());
        QVERIFY(!builder.create(Qt::red, "none"));
    }

    void passesTypeErrorsOn()
    {
        const PlotBuilder builder = request("x->sin(vector{x,x})");
        QVERIFY(!builder.canDraw());
        QVERIFY2(!builder.errors().first().contains("not recognized"), qPrintable(builder.errors().first()));
    }

    void everyExampleCanBeDrawn()
    {
        const PlotsFactory* factory = PlotsFactory::self();
        QCOMPARE(factory->examples(Dim2D).size(), 12);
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
        const auto curve = planeCurve("a*x", shared);

        shared->modify("a", 5.0);
        QCOMPARE(curve->image({3, 0}).first, QPointF(3, 6));
        curve->variables()->modify("a", 7.0);
        QCOMPARE(curve->image({3, 0}).first, QPointF(3, 21));
        QCOMPARE(shared->valueExpression("a").toString(), "5");
    }

    void keepsIntervalsAsTheyWereGiven()
    {
        const auto curve = planeCurve("x");
        QCOMPARE(curve->interval("x"), qMakePair(0.0, 0.0));

        QVERIFY(curve->setInterval("x", Expression("pi"), Expression("2*pi")));
        QVERIFY(!curve->setInterval("x", 2, 1));
        QVERIFY(!curve->setInterval("x", Expression("pi"), Expression("e")));
        QCOMPARE(curve->interval("x", false).second.toString(), "2*pi");
        QCOMPARE(curve->interval("x", true).second.toReal().value(), 2 * M_PI);
        QCOMPARE(curve->interval("x"), qMakePair(M_PI, 2 * M_PI));

        QVERIFY(curve->setInterval("x", Expression("1+"), Expression("1")));
        QCOMPARE(curve->interval("x", false).first.toString(), "0");
        QVERIFY(curve->isCorrect());

        curve->clearIntervals();
        QVERIFY(!curve->hasIntervals());
    }
};

QTEST_GUILESS_MAIN(PlotsFactoryTest)
#include "plotsfactorytest.moc"
