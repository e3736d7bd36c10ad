/*
 * Checks a PlotsModel mostly through the calls a view would make: data, setData, removeRows and
 * the signals that follow. Each test starts on a new model whose row 0 holds x^2 under the name
 * f0, so a test that needs a second row adds it itself. The helpers read the result back, either
 * as the texts of a column or as the PlaneCurve behind a row. The last test leaves that model
 * alone and compares two others with plain lists after random steps.
 */
#include "support/planecurves.h"
#include "support/seed.h"

#include <norvane/plot/plotsmodel.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QTextDocument>
#include <QtTest>

using namespace Norvane;

class PlotsModelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlotsModel> m_model;

    // Gives null for a missing row or for a plot that is no PlaneCurve. Callers use the result
    // unchecked, so the row must hold one.
    PlaneCurve* curveAt(int row) const
    {
        return dynamic_cast<PlaneCurve*>(m_model->index(row).data(PlotsModel::PlotRole).value<PlotItem*>());
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < m_model->rowCount(); ++row)
            texts.append(m_model->index(row, column).data().toString());
        return texts;
    }

    int sampleCount(int row) const
    {
        // The curve is sampled here for a view of its own, so the count depends on the resolution
        // and not on an earlier update.
        curveAt(row)->update({0, 0, 1, 1});
        return curveAt(row)->points().size();
    }

private Q_SLOTS:
    void init()
    {
        m_model = std::make_unique<PlotsModel>();
        // The tester watches the model during the whole test and reports broken model rules as
        // failures. As a child of the model it is deleted with it.
        new QAbstractItemModelTester(m_model.get(), m_model.get());
        QCOMPARE(m_model->addFunction("x^2", Dim2D), QStringList());
    }

    void addsOnlyWhatCanBeDrawn()
    {
        const QString mathml = "<math><apply><sin/><ci>y</ci></apply></math>";
        QVERIFY(m_model->canAddFunction(mathml, Dim2D));
        QVERIFY(!m_model->canAddFunction("x", Dim3D));
        // A refused expression must leave no row behind, which the comparison of column 1 below
        // confirms.
        QCOMPARE(m_model->addFunction("x+", Dim2D), QStringList{"The expression is not correct"});
        QCOMPARE(m_model->addFunction(mathml, Dim2D), QStringList());
        QCOMPARE(column(1), (QStringList{"x^2", "sin(y)"}));
    }

    void namesAvoidVariablesAndAreNotReused()
    {
        const auto variables = QSharedPointer<Variables>::create();
        // Row 0 has f0 and the variables occupy f1 and f2, so the next free name is f3.
        variables->modify("f1", 1.0);
        variables->modify("f2", 2.0);
        m_model->addFunction("f2*x", Dim2D, variables);
        QCOMPARE(column(0), (QStringList{"f0", "f3"}));
        QCOMPARE(m_model->indexForName("f3"), m_model->index(1));
        QVERIFY(!m_model->indexForName("f1").isValid());

        // Clearing does not start the count again: f3 was the last name given, so f4 follows
        // although no row is left.
        m_model->clear();
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(m_model->freeId(), "f4");
    }

    void tipsShowNamesAsTheyStand_data()
    {
        QTest::addColumn<QString>("name");
        // The doubled space would shrink to one in HTML, and "&amp;" would turn into "&", unless
        // the tip escapes both.
        for (const char* name : {"x<b>1", "<font size='7'>big</font>", "<b>a  b</b>&amp;", "x<y", "f0"})
            QTest::newRow(name) << name;
    }
    void tipsShowNamesAsTheyStand()
    {
        QFETCH(QString, name);
        const QModelIndex index = m_model->index(0, 0);
        QVERIFY(m_model->setData(index, name));
        QCOMPARE(index.data().toString(), name);

        // Qt shows a tip that looks like markup as rich text.
        const QString tip = index.data(Qt::ToolTipRole).toString();
        // Reads the tip back as a viewer would see it. A tip that does not look like markup is
        // compared as it is.
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(Qt::mightBeRichText(tip) ? shown.toPlainText() : tip, name);
    }

    void describesARow()
    {
        const QModelIndex name = m_model->index(0, 0);
        QCOMPARE(name.data(Qt::StatusTipRole), "Plane Curve F(y)");
        QCOMPARE(name.data(PlotsModel::DimensionRole), 2);
        // The role's number is looked up by its name, the way QML finds it.
        QCOMPARE(name.data(m_model->roleNames().key("description")), "x^2");
        QCOMPARE(name.data(PlotsModel::PlotRole).typeName(), "Norvane::PlotItem*");
        QCOMPARE(name.data(Qt::CheckStateRole), int(Qt::Checked));
        QVERIFY(!name.siblingAtColumn(1).data(Qt::CheckStateRole).isValid());
        QCOMPARE(m_model->headerData(1, Qt::Horizontal), "Plot");
    }

    void editsNameColourAndVisibility()
    {
        const QModelIndex index = m_model->index(0, 0);
        // Of the five edits below, the empty name and the tool tip are refused, so exactly three
        // signals are due.
        QSignalSpy changes(m_model.get(), &PlotsModel::dataChanged);
        QVERIFY(m_model->setData(index, "parabola"));
        QVERIFY(!m_model->setData(index, ""));
        QVERIFY(m_model->setData(index, QColor(Qt::green), Qt::DecorationRole));
        QVERIFY(m_model->setData(index, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!m_model->setData(index, "tip", Qt::ToolTipRole));

        QCOMPARE(changes.size(), 3);
        QCOMPARE(index.data(), "parabola");
        QCOMPARE(index.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage().pixelColor(8, 8),
                 Qt::green);
        QVERIFY(!curveAt(0)->isVisible());
    }

    void editingTheExpressionReplacesTheItem()
    {
        const QModelIndex index = m_model->index(0, 1);
        const QColor color = curveAt(0)->color();
        // A refused expression leaves the old item and its text in place.
        QVERIFY(!m_model->setData(index, "w"));
        QCOMPARE(index.data(), "x^2");

        // The new text makes a polar curve, so another item takes the row. Name and colour must be
        // carried over to it.
        QVERIFY(m_model->setData(index, "q->2"));
        QCOMPARE(curveAt(0)->coordinateSystem(), Polar);
        QCOMPARE(curveAt(0)->name(), "f0");
        QCOMPARE(curveAt(0)->color(), color);

        // The new item must be connected to the model as the old one was: a valid interval is
        // announced once, a reversed one is refused silently.
        QSignalSpy changes(m_model.get(), &PlotsModel::dataChanged);
        QVERIFY(curveAt(0)->setInterval("q", 0, 1));
        QVERIFY(!curveAt(0)->setInterval("q", 1, 0));
        QCOMPARE(changes.size(), 1);
    }

    void handsItsResolutionOn()
    {
        QVERIFY(std::abs(sampleCount(0) - 500) <= 1);
        // Must reach the curve already in row 0 as well as the one added afterwards.
        m_model->setResolution(16);
        m_model->addPlot(planeCurve("x^3").release());
        QCOMPARE(sampleCount(0), 15);
        QCOMPARE(sampleCount(1), 15);
    }

    void refusesRowsOutOfRange()
    {
        m_model->addFunction("y", Dim2D);
        const QModelIndex stale = m_model->index(1, 1);
        QVERIFY(!m_model->removeRows(-1, 1));
        QVERIFY(!m_model->removeRows(1, 2));
        // Here row + count would overflow an int, so a plain comparison of that sum with the row
        // count could let the call through.
        QVERIFY(!m_model->removeRows(1, std::numeric_limits<int>::max()));
        QVERIFY(!m_model->removeRows(0, 1, m_model->index(0)));
        m_model->updatePlot(2, planeCurve("x+2").release());
        m_model->updatePlot(1, planeCurve("x+1").release());
        // Replacing an item by itself must not delete it, since the row still holds it.
        m_model->updatePlot(1, curveAt(1));
        QCOMPARE(column(1), (QStringList{"x^2", "x+1"}));

        QVERIFY(m_model->removeRows(0, 1));
        QCOMPARE(column(1), QStringList{"x+1"});
        // The index still says row 1, but one row is left, so reading and writing through it must
        // both fail.
        QVERIFY(!m_model->data(stale).isValid());
        QVERIFY(!m_model->setData(stale, "x"));
    }

    /// Whatever is added or put in place of a row, no item is ever held by two rows, of one model or of two:
    /// an item that a row holds is refused, and a new one is taken over.
    void noItemIsHeldTwice()
    {
        QRandomGenerator random(testSeed(4105));
        PlotsModel models[2];
        QList<PlotItem*> expected[2];
        const auto rows = [](const PlotsModel& model) {
            QList<PlotItem*> items;
            for (int row = 0; row < model.rowCount(); ++row)
                items.append(model.index(row).data(PlotsModel::PlotRole).value<PlotItem*>());
            return items;
        };

        for (int step = 0; step < 300; ++step) {
            const int target = int(random.bounded(2));
            const int holder = int(random.bounded(2));
            // Once the holder has items, two steps in three offer one that is already held,
            // perhaps by the target itself.
            const bool held = !expected[holder].isEmpty() && random.bounded(3) > 0;
            PlotItem* item = held ? expected[holder].at(int(random.bounded(expected[holder].size())))
                                  : planeCurve("x").release();
            // The upper bound is exclusive, so rows run from -1 to the row count and include one
            // bad row at either end.
            const int row = int(random.bounded(-1, expected[target].size() + 1));
            if (random.bounded(2) == 0) {
                models[target].addPlot(item);
                if (!held)
                    expected[target].append(item);
            } else {
                models[target].updatePlot(row, item);
                // A new item offered for a bad row appears in neither model, so the expected lists
                // stay as they are.
                if (!held && row >= 0 && row < expected[target].size())
                    expected[target][row] = item;
            }
            QCOMPARE(rows(models[0]), expected[0]);
            QCOMPARE(rows(models[1]), expected[1]);
        }
    }

    void cleanup() { m_model.reset(); }
};

QTEST_MAIN(PlotsModelTest)
#include "plotsmodeltest.moc"
