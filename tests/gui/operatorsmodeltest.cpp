/*
 * Checks the table that describes the built-in operators and lists the user's variables after
 * them, and the help shown while a call is typed. Most tests compare displayed cells or generated
 * HTML with fixed expectations, looking operators up by name to get the index that the help needs.
 * Others calculate each listed example, or change the variables behind a live model and see how it
 * answers.
 */
#include <norvane/analyzer.h>
#include <norvane/gui/operatorsmodel.h>

#include <QAbstractItemModelTester>
#include <QFont>
#include <QTest>

using namespace Norvane;

namespace {

// Reads the cells as displayed, from left to right: name, description, call syntax and example.
QStringList textsOfRow(const OperatorsModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

} // namespace

class OperatorsModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Row numbers are positions in the model, so adding or moving an operator shifts those behind
    // it and these numbers with them.
    void describesOperators_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("n-ary") << 0 << QStringList{"plus", "Addition", "plus(... parameters, ...)", "x->x+2"};
        QTest::newRow("binary") << 21
                                << QStringList{"neq", "Not equal. neq(a,b)=a≠b", "neq(par1, par2)",
                                               "x->piecewise { x!=4 ? 1, ? 0 }"};
        QTest::newRow("unary") << 32 << QStringList{"sec", "Secant", "sec(par1)", "x->sec(x)"};
        QTest::newRow("with limits") << 59
                                     << QStringList{"sum", "Summatory", "sum(par1 : var=from..to)",
                                                    "x->x*sum(t*t:t=0..3)"};
        QTest::newRow("without limits")
            << 61 << QStringList{"diff", "Differentiation", "diff(par1 : var)", "x->(diff(x^2:x))(x)"};
    }
    void describesOperators()
    {
        QFETCH(int, row);
        QFETCH(QStringList, texts);

        const OperatorsModel model;
        QCOMPARE(textsOfRow(model, row), texts);
        // Finding the operator by name must lead back to the row it was read from, in the first
        // column.
        const QModelIndex index = model.indexForOperatorName(texts.first());
        QCOMPARE(index, model.index(row, 0));
        // roleNames() maps numbers to names, so key() looks a role up backwards, by the name that
        // QML would use.
        QCOMPARE(index.data(model.roleNames().key("description")), texts.at(1));
        // This role is true for an operator; the row of the variable f below gives false.
        QCOMPARE(index.data(model.roleNames().key("isVariable")), true);
        QVERIFY(index.siblingAtColumn(1).data(Qt::FontRole).value<QFont>().italic());
    }

    // Each example is a function of x and is calculated at x = 1, so "x->x+2" gives 3. An example
    // that fails, or whose result is not a real number, is reported with its errors.
    void everyExampleCalculates()
    {
        const OperatorsModel model;
        QCOMPARE(model.rowCount(), 71);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString example = model.index(row, OperatorsModel::ExampleColumn).data().toString();
            Analyzer analyzer;
            analyzer.setExpression(Expression(example));
            // The stack holds a pointer to this local value, so it has to live until
            // calculateLambda() is done.
            Cn x(1.0);
            analyzer.setStack({&x});
            const Expression result = analyzer.calculateLambda();
            QVERIFY2(analyzer.isCorrect() && result.isReal(),
                     qPrintable(example + ": " + result.toString() + analyzer.errors().join("; ")));
        }
    }

    void listsVariablesAfterTheOperators()
    {
        OperatorsModel model;
        // Attached before the variables are set, so it checks the model's signals and indexes
        // through the changes that follow.
        const QAbstractItemModelTester tester(&model);
        const auto variables = QSharedPointer<Variables>::create();
        variables->modify("f", Expression("x->x+1"));
        model.setVariables(variables);
        model.updateInformation();

        // 71 operators and 7 variables: f and six that a new Variables already holds.
        QCOMPARE(model.rowCount(), 78);
        // Variables follow the operators in the order of keys(), so f's row is computed and not
        // assumed to be the last.
        const int row = 71 + variables->keys().indexOf("f");
        QCOMPARE(textsOfRow(model, row), (QStringList{"f", "x->x+1", "", ""}));
        QCOMPARE(model.index(row, 0).data(OperatorsModel::IsVariableRole), false);
        QCOMPARE(model.index(71, 0).data(OperatorsModel::DescriptionRole), "");
        // The lookup covers operators only: a variable is not found although it has a row.
        QVERIFY(!model.indexForOperatorName("f").isValid());
        QVERIFY(!model.indexForOperatorName("function").isValid());

        const QModelIndex last = model.index(77, 0);
        QCOMPARE(model.parameterHelp(last, 0, false), "");
        // take() hands the value over to the caller, which must delete it. Six variables remain,
        // so the index of row 77 now points past the end without the model having been told, and
        // it must give no data.
        delete variables->take("f");
        QVERIFY(!last.data().isValid());
    }

    // The parameter counts from 0 while the labels count from 1, so 1 makes par2 bold. One beyond
    // the last turns the name red, except for n-ary operators, where 4 gives "..., par5, ...".
    void showsTheCurrentParameter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<bool>("inBounds");
        QTest::addColumn<QString>("html");

        QTest::newRow("second") << "root" << 1 << false << "<em>root</em>(par1, <b>par2</b>)";
        QTest::newRow("too many") << "root" << 2 << false
                                  << "<em style='color:red'><b>root</b></em>(par1, par2)";
        QTest::newRow("n-ary") << "max" << 4 << false << "<em>max</em>(..., <b>par5</b>, ...)";
        QTest::newRow("before the bounds") << "sum" << 0 << false << "<em>sum</em>(<b>par1</b> : bounds)";
        QTest::newRow("in the bounds") << "sum" << 0 << true << "<em>sum</em>(<b>par1</b><b> : bounds</b>)";
        // A comma typed within the bounds raises the parameter to 1, so par1 is no longer bold
        // while the bounds still are.
        QTest::newRow("comma in the bounds") << "sum" << 1 << true << "<em>sum</em>(par1<b> : bounds</b>)";
    }
    void showsTheCurrentParameter()
    {
        QFETCH(QString, name);
        QFETCH(int, parameter);
        QFETCH(bool, inBounds);

        const OperatorsModel model;
        QTEST(model.parameterHelp(model.indexForOperatorName(name), parameter, inBounds), "html");
    }

    // The help is HTML, so a name containing "<" has to be escaped or it would be read as the
    // start of a tag.
    void escapesTheFunctionName()
    {
        QCOMPARE(OperatorsModel::standardFunctionCallHelp("a<b", 0, 1, false, false),
                 "<em>a&lt;b</em>(<b>par1</b>)");
    }

    // The position counts the characters before the cursor, and the word is the run of letters
    // that ends there: 2 in "cosh" gives "co".
    void findsTheLastWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");

        QTest::newRow("after an operator") << "2*sin" << 5 << "sin";
        QTest::newRow("within a word") << "cosh" << 2 << "co";
        // The underscore ends the word, while letters beyond ASCII belong to it.
        QTest::newRow("any letter") << "a_βé" << 4 << "βé";
        // The character just before the cursor is a digit, so there is no word, even though
        // letters come before it.
        QTest::newRow("a digit ends it") << "ab1" << 3 << "";
        QTest::newRow("before the text") << "x" << -3 << "";
        // A position past the end is not moved back to the end: the result is empty, not "x".
        QTest::newRow("beyond the text") << "x" << 99 << "";
    }
    void findsTheLastWord()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QTEST(OperatorsModel::lastWord(position, text), "word");
    }
};

QTEST_MAIN(OperatorsModelTest)
#include "operatorsmodeltest.moc"
