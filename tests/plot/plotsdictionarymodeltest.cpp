/*
 * Checks how PlotsDictionaryModel reads script files into rows and how it previews the current
 * one. Most tests load files into a fresh model and compare each row's text, tooltip or roles with
 * what the file holds. The two preview tests move the current row and look at the model from
 * plotModel(), which has one row for a statement that can be plotted and none otherwise. The tests
 * share the sample script, so their row numbers depend on its content and order.
 */
#include <norvane/plot/plotsdictionarymodel.h>
#include <norvane/plot/plotsmodel.h>

#include "support/scripts.h"
#include "support/seed.h"

#include <QAbstractItemModelTester>
#include <QTextDocument>
#include <QtTest>

using namespace Norvane;

// The sample holds four statements in the order wave, sheet, ring, answer. Adding one changes the
// total of 8 rows in the data location test and makes row 4 a real entry rather than one past the
// end.
class PlotsDictionaryModelTest : public QObject
{
    Q_OBJECT

    const QString m_sample = QFINDTESTDATA("sample.plots");

private Q_SLOTS:
    void listsTheStatementsOfAFile()
    {
        PlotsDictionaryModel dictionary;
        // Attached before anything is loaded, so that the rows inserted by both calls below are
        // checked for consistent model signals.
        const QAbstractItemModelTester tester(&dictionary);
        // Has to come before the call that warns. It also makes the test fail if the warning never
        // arrives, so a missing file must be reported and add no row.
        QTest::ignoreMessage(QtWarningMsg, "couldn't open \"missing.plots\"");
        dictionary.createDictionary("missing.plots");
        dictionary.createDictionary(m_sample);

        QStringList entries;
        for (int row = 0; row < dictionary.rowCount(); ++row)
            entries.append(dictionary.item(row)->text() + ":" + dictionary.item(row)->toolTip());
        // Text and tip are joined by a colon, so "ring:" stands for an entry without a comment.
        // The ö shows that the file is read as UTF-8.
        QCOMPARE(entries, (QStringList{"wave:// A gentle wave", "sheet:// Möbius would call it plain",
                                       "ring:", "answer:"}));
        QCOMPARE(dictionary.item(0)->data(PlotsDictionaryModel::ExpressionRole), "wave:=x->sin(x)");
        QCOMPARE(dictionary.item(0)->data(PlotsDictionaryModel::FileRole), m_sample);
    }

    void aBrokenLineTakesNoOther()
    {
        const QTemporaryDir folder;
        QFile file(folder.filePath("broken.plots"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Six lines must give six rows. The second, third and fourth do not read, the fourth
        // because a byte order mark sits in front of its comment, and each becomes a row with an
        // empty name while b and c survive.
        file.write("a:=x->x\n1)\n_bad:=1\n\xEF\xBB\xBF// joined from another file\nb:=y->y\nc:=x->x^2\n");
        file.close();

        PlotsDictionaryModel dictionary;
        dictionary.createDictionary(file.fileName());
        QStringList names;
        for (int row = 0; row < dictionary.rowCount(); ++row)
            names.append(dictionary.item(row)->text());
        QCOMPARE(names, (QStringList{"a", "", "", "", "b", "c"}));
    }

    void tipsShowCommentsAsTheyStand()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("markup.plots");
        // The double space matters because HTML collapses runs of spaces, and "&amp;" must come
        // back as five characters rather than as one ampersand.
        const QStringList comments{"<b>bold</b>  &amp; x<y", "<font size='7'>big</font>", "plain & simple"};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString& comment : comments)
            file.write(("// " + comment + "\nx->x\n").toUtf8());
        file.close();

        PlotsDictionaryModel dictionary;
        dictionary.createDictionary(path);
        QCOMPARE(dictionary.rowCount(), comments.size());
        for (int row = 0; row < dictionary.rowCount(); ++row) {
            // Qt shows a tip that looks like markup as rich text.
            const QString tip = dictionary.item(row)->toolTip();
            QTextDocument shown;
            shown.setHtml(tip);
            QCOMPARE(Qt::mightBeRichText(tip) ? shown.toPlainText() : tip, "// " + comments.at(row));
        }
    }

    /// Each statement is an entry, one that does not read too: it has no name, and takes no later line.
    void listsEachStatementOnItsOwn()
    {
        ScriptMaker maker(testSeed(106));
        const QTemporaryDir folder;
        for (int round = 0; round < 50; ++round) {
            const QList<ScriptStatement> script = maker.script(8);
            QFile file(folder.filePath(QString("%1.plots").arg(round)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ScriptMaker::text(script).toUtf8());
            file.close();

            PlotsDictionaryModel dictionary;
            dictionary.createDictionary(file.fileName());
            QStringList names, expected;
            for (int row = 0; row < dictionary.rowCount(); ++row)
                names.append(dictionary.item(row)->text());
            // An empty name is expected in the place of each broken statement, so comparing the
            // lists checks number and order at once: a broken statement that swallowed its
            // successor would leave the list one short.
            for (const ScriptStatement& statement : script)
                expected.append(statement.outcome == ScriptStatement::Broken ? QString() : statement.name);
            QCOMPARE(names, expected);
        }
    }

    void findsTheFilesInTheDataLocations()
    {
        const QTemporaryDir data;
        // The variables must be set before the search and stay set for the rest of the process.
        // The tests after this one load the sample by its path.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath("home")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data.filePath("system")));
        for (const QString place : {"home", "system"}) {
            const QDir folder(data.filePath(place + "/" + qAppName() + "/libnorvane/plots"));
            QVERIFY(folder.mkpath("."));
            QVERIFY(QFile::copy(m_sample, folder.filePath(place + ".plots")));
            // The same content under another suffix must be passed over: two folders with four
            // entries each give 8 rows, and reading the text files too would give 16.
            QVERIFY(QFile::copy(m_sample, folder.filePath("other.txt")));
        }

        PlotsDictionaryModel dictionary;
        dictionary.createAllDictionaries();
        QCOMPARE(dictionary.rowCount(), 8);
        // The last row comes from the system folder, so the user's own folder is read first.
        QVERIFY(
            dictionary.item(7)->data(PlotsDictionaryModel::FileRole).toString().endsWith("/system.plots"));
    }

    void previewsTheCurrentEntry_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("dimension");

        QTest::newRow("curve") << 0 << "Plane Curve F(y)" << 2;
        // Dimensions are flags that can be combined with |, so the value for a surface is 4 and
        // not 3.
        QTest::newRow("surface") << 1 << "Parametric Surface" << 4;
        QTest::newRow("the plane comes first") << 2 << "Implicit Curve" << 2;
        QTest::newRow("no plot") << 3 << "" << 0;
        QTest::newRow("past the end") << 4 << "" << 0;
        QTest::newRow("none") << -1 << "" << 0;
    }

    void previewsTheCurrentEntry()
    {
        QFETCH(int, row);
        PlotsDictionaryModel dictionary;
        dictionary.createDictionary(m_sample);
        // Starts from a row with a plot, so the rows without one also check that the old preview
        // goes away.
        dictionary.setCurrentIndex(dictionary.index(0, 0));
        dictionary.updatePlotsModel();
        QCOMPARE(dictionary.dimension(), 2);

        dictionary.setCurrentRow(row);
        // With no preview, index(0) is invalid and its data converts to an empty string, which is
        // the kind expected for those rows.
        QTEST(dictionary.plotModel()->index(0).data(Qt::StatusTipRole).toString(), "kind");
        QVERIFY(dictionary.plotModel()->rowCount() <= 1);

        // The dictionary outlives its deleted plot model here, so dimension() must not depend on
        // the old pointer still being valid.
        delete dictionary.plotModel();
        QTEST(dictionary.dimension(), "dimension");
    }

    void keepsThePreviewWhileTheRowStays()
    {
        PlotsDictionaryModel dictionary;
        dictionary.createDictionary(m_sample);
        dictionary.setCurrentRow(0);
        // Created after the first selection, so it counts only later removals. Choosing row 0
        // again by number or by index must not rebuild the preview, while -1 removes it once.
        const QSignalSpy removals(dictionary.plotModel(), &PlotsModel::rowsRemoved);
        dictionary.setCurrentRow(0);
        dictionary.setCurrentIndex(dictionary.index(0, 0));
        QCOMPARE(removals.size(), 0);
        dictionary.setCurrentRow(-1);
        QCOMPARE(removals.size(), 1);
        QCOMPARE(dictionary.plotModel()->rowCount(), 0);
    }
};

// QTextDocument needs a GUI application object, which the guiless variant of this macro would not
// create.
QTEST_MAIN(PlotsDictionaryModelTest)
#include "plotsdictionarymodeltest.moc"
