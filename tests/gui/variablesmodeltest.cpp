/*
 * Checks VariablesModel from both of its sides: through Qt's model interface and through the
 * Variables table that the model shares with the test. A change made on one side is read back on
 * the other, which tells whether rows, texts and signals agree with the table. Each test builds
 * its own table and model, so no state passes from one to the next. The tests go from the texts
 * shown, over edits taken and refused, to what becomes of rows, proxies and old indexes when the
 * table changes or goes away.
 */
#include <norvane/gui/variablesmodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>

using namespace Norvane;

namespace {

/// The constants and a=2, watched by Qt's model tester.
struct Table
{
    // The members below are built before this body runs, so the tester already watches when a is
    // inserted.
    Table() { model.insertVariable("a", Expression("2")); }

    // The row is the name's place in keys(), looked up afresh on each call, because a rename or an
    // insertion can move it. An unknown name gives row -1.
    QModelIndex cell(const QString& name, int column) const
    {
        return model.index(variables->keys().indexOf(name), column);
    }

    // The members are built in this order and destroyed in reverse: the model needs the table, and
    // the tester needs the model.
    QSharedPointer<Variables> variables = QSharedPointer<Variables>::create();
    VariablesModel model{variables};
    QAbstractItemModelTester tester{&model};
};

/// What a tip, or What's This, shows of @p tip: Qt takes text that looks like markup for rich text.
QString shownAsTip(const QVariant& tip)
{
    QTextDocument rendered;
    rendered.setHtml(tip.toString());
    // Text that Qt takes for plain is returned as it is, so an escape left in it would show and
    // fail the comparison.
    return Qt::mightBeRichText(tip.toString()) ? rendered.toPlainText() : tip.toString();
}

} // namespace

class VariablesModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsNamesAndValues()
    {
        Table table;
        table.model.insertVariable("f", Expression("x->x^2"));

        // The constants and a make 7 rows, and f is the eighth.
        QCOMPARE(table.model.rowCount(), 8);
        QCOMPARE(table.cell("pi", 1).data(), QVariant(3.141592653589793));
        QCOMPARE(table.cell("i", 1).data(), QVariant("i"));
        QCOMPARE(table.cell("f", 0).data(Qt::ToolTipRole), "x->x^2");
        QCOMPARE(table.cell("a", 0).data(Qt::WhatsThisRole), "a := 2");
        QVERIFY(table.cell("a", 1).flags().testFlag(Qt::ItemIsEditable));
        // A view may not edit a name, although setData takes a new one, as viewsFollowARename
        // shows.
        QVERIFY(!table.cell("a", 0).flags().testFlag(Qt::ItemIsEditable));
    }

    void tipsShowValuesAsTheyStand_data()
    {
        QTest::addColumn<QString>("value");

        // Each value is also the name of its row. Among them are tags, an entity, and two blanks
        // in a row, which HTML would fold into one.
        for (const char* value :
             {"x<b>1", "\"<font size='7'>big</font>\"", "\"<b>a  b</b>&amp;\"", "x<y", "2"})
            QTest::newRow(value) << value;
    }
    void tipsShowValuesAsTheyStand()
    {
        QFETCH(QString, value);

        Table table;
        table.model.insertVariable("v", Expression(value));
        // The printed expression is what must be shown, since it need not match the text that was
        // typed.
        const QString text = Expression(value).toString();
        QCOMPARE(table.cell("v", 1).data().toString(), text);
        QCOMPARE(shownAsTip(table.cell("v", 0).data(Qt::ToolTipRole)), text);
        QCOMPARE(shownAsTip(table.cell("v", 0).data(Qt::WhatsThisRole)), "v := " + text);
    }

    /// Blanks that do not break would break a long tip inside a word.
    void aLongTipBreaksBetweenWords()
    {
        QString words = "<b>";
        for (int word = 0; word < 40; ++word)
            words += QStringLiteral(" word%1").arg(word);
        Table table;
        table.model.insertVariable("v", Expression('"' + words + '"'));

        QTextDocument rendered;
        rendered.setHtml(table.cell("v", 0).data(Qt::ToolTipRole).toString());
        rendered.setTextWidth(200);
        rendered.size(); // Lays the text out.
        const QTextLayout* layout = rendered.firstBlock().layout();
        const QString text = rendered.firstBlock().text();
        QCOMPARE(text, '"' + words + '"');
        // With a single line the loop below would have no break to check.
        QVERIFY(layout->lineCount() > 5);
        // The last line is left out, as it stops at the end of the text and not at a break.
        for (int line = 0; line + 1 < layout->lineCount(); ++line) {
            const QTextLine shown = layout->lineAt(line);
            QCOMPARE(text.at(shown.textStart() + shown.textLength() - 1), QChar(' '));
        }
    }

    void storesAnEditedValue()
    {
        Table table;
        // The spy has to exist before the edit, as it records just the signals sent after it is
        // made.
        const QSignalSpy changes(&table.model, &VariablesModel::dataChanged);

        QVERIFY(table.model.setData(table.cell("a", 1), "3.5"));
        QCOMPARE(table.cell("a", 1).data(), QVariant(3.5));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first(), table.cell("a", 1));

        QVERIFY(table.model.setData(table.cell("a", 1), QVariantList{1, 2}));
        QCOMPARE(table.variables->valueExpression("a").toString(), "list { 1, 2 }");
    }

    void refusedEditChangesNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");

        // A plain int, because a value must have exactly the type of its column, and the
        // enumerator has another.
        const int edit = Qt::EditRole;
        QTest::newRow("syntax error") << 1 << QVariant("2+") << edit;
        QTest::newRow("wrong arity") << 1 << QVariant("sin(1, 2)") << edit;
        QTest::newRow("no text") << 1 << QVariant("") << edit;
        QTest::newRow("only a comment") << 1 << QVariant("// none //") << edit;
        QTest::newRow("no value") << 1 << QVariant() << edit;
        QTest::newRow("another role") << 1 << QVariant("3") << int(Qt::DisplayRole);
        QTest::newRow("empty name") << 0 << QVariant("") << edit;
        QTest::newRow("taken name") << 0 << QVariant("pi") << edit;
    }
    void refusedEditChangesNothing()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, role);

        Table table;
        // The text of the whole table is kept, so a change to some other variable would be noticed
        // too.
        const QString before = table.variables->toString();
        QVERIFY(!table.model.setData(table.cell("a", column), value, role));
        QCOMPARE(table.variables->toString(), before);
    }

    void viewsFollowARename()
    {
        Table table;
        // A proxy remembers its rows, as a view does, and shows the wrong one unless it is told.
        QSortFilterProxyModel view;
        view.setSourceModel(&table.model);
        view.setFilterRegExp("^a");

        QString name = "a";
        // The name grows with each turn, to a0, a01, a012 and so on, which can move it among the
        // keys and so to another row.
        for (int turn = 0; turn < 10; ++turn) {
            const QString next = name + QString::number(turn);
            QVERIFY(table.model.setData(table.cell(name, 0), next));
            name = next;
            QCOMPARE(view.rowCount(), 1);
            QCOMPARE(view.index(0, 0).data(Qt::WhatsThisRole), name + " := 2");
        }
        QCOMPARE(table.model.rowCount(), 7);
    }

    void rowsFollowEveryChangeOfTheTable()
    {
        // The names are kept between calls; whatever changes the table must show at the next call.
        const auto variables = QSharedPointer<Variables>::create();
        const VariablesModel model(variables);
        const auto shownNames = [&] {
            QStringList names;
            for (int row = 0; row < model.rowCount(); ++row)
                names += model.index(row, 0).data().toString();
            return names;
        };
        // The order counts: c is stored before it becomes d, and d is there to be taken. What
        // take() returns belongs to the caller, hence the deletes.
        const QVector<std::pair<const char*, std::function<void()>>> changes = {
            {"modify a new name", [&] { variables->modify("b", Expression("1")); }},
            {"modify a stored name", [&] { variables->modify("b", Expression("x->x")); }},
            {"store a number in place", [&] { variables->modify("pi", 3.0); }},
            {"store a new number", [&] { variables->modify("c", 3.0); }},
            {"rename", [&] { variables->rename("c", "d"); }},
            {"take", [&] { delete variables->take("d"); }},
            {"insert through the hash", [&] { variables->insert("e2", new Cn(2.0)); }},
            {"remove through the hash", [&] { delete variables->take("e2"); }},
            {"reset the constants", [&] { variables->initializeConstants(); }},
        };
        for (const auto& [what, change] : changes) {
            // This makes the model read the names before the change, so that names kept too long
            // would show up after it.
            QCOMPARE(shownNames(), variables->keys());
            change();
            QVERIFY2(shownNames() == variables->keys(), what);
            QCOMPARE(model.index(0, 1).data(), model.data(model.index(0, 0), Qt::ToolTipRole));
        }
    }

    void survivesLosingItsTable()
    {
        Table table;
        const QModelIndex stale = table.cell("a", 1);
        // The model now has no table, while the old index still points at a row.
        table.model.setVariables({});

        QVERIFY(!stale.data().isValid());
        QVERIFY(!table.model.setData(stale, "1"));
        table.model.insertVariable("b", Expression("1"));
        QCOMPARE(table.model.rowCount(), 0);
        QCOMPARE(table.model.headerData(1, Qt::Horizontal), "Value");
    }
};

QTEST_MAIN(VariablesModelTest)
#include "variablesmodeltest.moc"
