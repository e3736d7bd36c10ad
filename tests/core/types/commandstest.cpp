/*
 * Runs the built-in functions for ranges, vectors, matrices, diagonals, blocks and eigenproblems,
 * and checks the value or the error text they give. Most cases are tables of an input and its
 * outcome, which the slots of the same name check through one shared comparison. Other tests
 * compute random ranges and compare them with plain double arithmetic, or put eigenvectors back
 * into their equation. The last two bypass the calculator: one calls the functions directly with
 * odd arguments, the other counts live objects to see who deletes them.
 */
#include "support/calculator.h"
#include "support/seed.h"

#include <norvane/none.h>

#include <QRandomGenerator>

#include <cmath>

using namespace Norvane;

namespace {

// Several constructors report these same texts, so the tables below share them.
const QString badDimensions = "Matrix dimensions must be greater than zero";
const QString rowsExpected = "Matrix constructor needs vectors or matrixrow elements";
const QString emptyRow = "Do not want empty vectors/matrixrow elements";

/// A function that counts how many of its kind exist.
class Counted : public FunctionDefinition
{
public:
    // The count rises here and falls in the destructor, so a function that is never deleted leaves
    // it too high and one deleted twice makes it too low.
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    Expression operator()(const QList<Expression>&) override { return {}; }

    static inline int alive = 0;
};

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void numeric_data();
    void numeric() { compareOutcome(); }
    void construction_data();
    void construction() { compareOutcome(); }
    void blocks_data();
    void blocks() { compareOutcome(); }
    void sizes_data();
    void sizes() { compareOutcome(); }
    void eigenproblems_data();
    void eigenproblems() { compareOutcome(); }
    void rangeStopsAtItsEnd();
    void decimalRangesEndAtTheirEnd();
    void eigenvectorsAreOnlyScaled();
    void oddArgumentsGiveAValueOrOneError();
    void tableOwnsItsFunctions();
};

void CommandsTest::numeric_data()
{
    // A step counts as endless when it does not lead from the start past the end: 0, a negative
    // one with the start at or below the end, or one lost in rounding, as 1e17+1 is 1e17 again in
    // a double. A start beyond the end gives an empty list instead, with step 1 as well as -1.
    const QString endless = "The step of the range never reaches its end";
    // For a base with a negative real part, realpower takes the sign out first: realpower(-2, 2)
    // is -(2^2) = -4, and realpower(-1-i, 2) is -((1+i)^2) = -2*i. Among the ranges, an end barely
    // short of an element excludes it: from -1000 to 0.9999999999 there are 1001 elements and the
    // last is 0, not 1.
    addOutcomes({
        {"list{realpower(8, 1/3), realpower(-8, 1/3), realpower(-2, 2), realpower(-1-i, 2)}",
         "{2, -2, -4, -2*i}"},
        {"list{realpower(0, 2), realpower(0, 0), realpower(10, 15)-1e15}", "{0, 1, 0}"},
        {"range(3)", "{1, 2, 3}"},
        {"range(2, 4.5)", "{2, 3, 4}"},
        {"range(0, 0.3, 0.1)", "{0, 0.1, 0.2, 0.3}"},
        // -0.3+3*0.1 passes 0 by a rounding error.
        {"list{card(range(-0.3, 0, 0.1)), range(-0.3, 0, 0.1)[4], range(-0.7, 0, 0.1)[8]}", "{4, 0, 0}"},
        {"list{card(range(-1000, 0.9999999999)), range(-1000, 0.9999999999)[1001]}", "{1001, 0}"},
        {"list{card(range(-1e4, -1e-9)), range(-1e4, -1e-9)[10000]}", "{10000, -1}"},
        {"card(range(0, 1e4, 0.1))", "100001"},
        {"card(range(1e15, 1e15+2))", "3"},
        {"list{range(5, 1), range(5, 1, -1)}", "{{}, {}}"},
        {"range(1, 2, 0)", endless},
        {"range(1, 1, -1)", endless},
        {"range(1e17, 1e17+64)", endless},
        {"range(inf)", "The limits and the step of a range must be finite"},
        {"range(1, 2, 3, 4)", "Invalid parameter count for 'range'"},
        {"comb(any(\"a\"), 1)", "Invalid parameter type for 'comb', was expected a number"},
    });
}

void CommandsTest::construction_data()
{
    // Two rows and three columns, so the limits of the diagonal index differ by direction: 3 is
    // too large to the right and -2 too far down. Index 1 starts at the 2 of the first row and
    // gives <2, 6>.
    const QString wide = "matrix{matrixrow{1, 2, 3}, matrixrow{4, 5, 6}}";
    // Vectors become the columns of a matrix and matrixrow elements its rows, and the two must not
    // be mixed. For tridiag, the values below, on and above the diagonal come first and the size
    // last.
    addOutcomes({
        {"vector(3, 7)", "<7, 7, 7>"},
        {"vector(2, list{1})", "<{1}, {1}>"},
        {"vector(list{1, 2})", "<1, 2>"},
        {"vector(2.5, 7)", "Vector size must be some integer value greater to zero"},
        {"vector(vector{1})", "Invalid parameter type for 'vector', was expected a list"},
        {"vector(1, 2, 3)", "Invalid parameter count for 'vector'"},

        {"matrix(2)", "[[0, 0], [0, 0]]"},
        {"matrix(1, 2)", "[[0, 0]]"},
        {"matrix(2, 1, 7)", "[[7], [7]]"},
        {"matrix(0)", badDimensions},
        {"matrix(2, 1.5)", badDimensions},
        {"matrix(vector{1, 2, 3}, vector{4, 5, 6})", "[[1, 4], [2, 5], [3, 6]]"},
        {"matrix(matrixrow{1, 2, 3}, matrixrow{4, 5, 6})", "[[1, 2, 3], [4, 5, 6]]"},
        {"matrix(1, 2, 3, 4)", rowsExpected},
        {"matrix(vector(range(0)))", emptyRow},
        {"matrix(matrixrow{1, 2}, vector{3, 4})", "Not all are rows or vectors"},
        {"matrix(vector{1, 2}, vector{3})", "All matrixrow elements must have the same size"},

        {"identitymatrix(2)", "[[1, 0], [0, 1]]"},
        {"identitymatrix(-1)", badDimensions},
        {"tridiag(1, 2, 3, 3)", "[[2, 3, 0], [1, 2, 3], [0, 1, 2]]"},
        {"tridiag(1, 2, 3, 0)", badDimensions},

        {"diag(" + wide + ")", "<1, 5>"},
        {"diag(" + wide + ", 1)", "<2, 6>"},
        {"diag(" + wide + ", 2)", "<3>"},
        {"diag(" + wide + ", -1)", "<4>"},
        {"diag(" + wide + ", 3)", "The nth diagonal index must be less than the column count"},
        {"diag(" + wide + ", -2)", "The nth diagonal index must be less than the row count"},
        {"diag(" + wide + ", 0.5)", "nth diagonal index must be integer number"},
        {"diag(1, vector{2})", "nth diagonal index must be a positive integer number"},
        {"diag(vector{1, 2})", "[[1, 0], [0, 2]]"},
        {"diag(1, 2)", "[[1, 0], [0, 2]]"},
        {"diag(5)", "[[5]]"},

        {"list{iszeromatrix(matrix(2)), iszeromatrix(identitymatrix(2))}", "{true, false}"},
        {"list{isidentitymatrix(identitymatrix(2)), isidentitymatrix(2*identitymatrix(2))}", "{true, false}"},
        {"list{isdiag(2*identitymatrix(2)), isdiag(matrix(2, 2, 1))}", "{true, false}"},
    });
}

void CommandsTest::blocks_data()
{
    // The blocks are 1x2, 1x1, 2x2 and 2x1 in size, so p beside q on top of r beside s makes a 3x3
    // matrix.
    const QString p = "matrix(1, 2, 1)";
    const QString q = "matrix(1, 1, 2)";
    const QString r = "matrix{matrixrow{3, 4}, matrixrow{5, 6}}";
    const QString s = "matrix(2, 1, 7)";
    const QString joined = "[[1, 1, 2], [3, 4, 7], [5, 6, 7]]";
    const QString misfit = "Blocks must have consistent size between each and other";
    const auto row = [](const QStringList& blocks) {
        return "matrixrow{any(" + blocks.join("), any(") + ")}";
    };
    // Swaps the nine letters of "matrixrow" at the start for "vector", so the count must change
    // along with the text that row builds.
    const auto column = [&](const QStringList& blocks) { return row(blocks).replace(0, 9, "vector"); };
    const auto blockmatrix = [](const QStringList& strips) {
        return "blockmatrix(" + strips.join(", ") + ")";
    };
    // The first two cases give the same matrix, once listed by rows and once by columns. In the
    // fourth, both strips are 3 wide, but s is 1 wide below p, which is 2 wide, so equal totals
    // are not enough.
    addOutcomes({
        {blockmatrix({row({p, q}), row({r, s})}), joined},
        {blockmatrix({column({p, r}), column({q, s})}), joined},
        {blockmatrix({row({p, r})}), misfit},
        {blockmatrix({row({p, q}), row({s, r})}), misfit},
        {blockmatrix({column({p, q})}), misfit},
        {blockmatrix({row({p, q}), row({r})}), "Number of blocks must be consistent"},
        {blockmatrix({row({p}), column({p})}), rowsExpected},
        {blockmatrix({"any(vector(range(0)))"}), emptyRow},
        {blockmatrix({row({p, "1"})}), "Blocks must be matrices"},
        {"blockdiag(" + p + ", " + s + ")", "[[1, 1, 0], [0, 0, 7], [0, 0, 7]]"},
        {"blockdiag(any(1))", "Blocks must be matrices"},
        {"blockdiag(transpose(vector(range(0))))", "Do not want empty blocks"},
    });
}

void CommandsTest::sizes_data()
{
    // The check must look at the size of the result, not of the arguments: the last case has only
    // 20000 entries in its blocks but would give a matrix of 10001x10001. It must not overflow
    // either, since 65536*65536 is 0 in 32 bits. Infinity counts as too many entries, whereas a
    // NaN is not greater than zero and so is a bad dimension.
    addOutcomes({
        {"range(1e6)[1e6]", "1000000"},
        {"matrix(1000, 1000, 7)[1000][1000]", "7"},
        {"range(1e12)", tooManyEntries},
        {"range(0, 1, 1e-300)", tooManyEntries},
        {"vector(inf, 0)", tooManyEntries},
        {"vector(1e4, range(1e4))", tooManyEntries},
        {"matrix(1e9)", tooManyEntries},
        {"matrix(65536, 65536)", tooManyEntries},
        {"matrix(nan)", badDimensions},
        {"identitymatrix(2001)", tooManyEntries},
        {"tridiag(1, 2, 3, 1e300)", tooManyEntries},
        {"diag(vector(65536, 1))", tooManyEntries},
        {"blockdiag(matrix(1, 1e4), matrix(1e4, 1))", tooManyEntries},
    });
}

void CommandsTest::eigenproblems_data()
{
    // The position in the error text counts from 0: entry (1,0) is the i at the start of the
    // second row. The last three cases have numeric entries and fail only because of the
    // eigenvalues that come back.
    addOutcomes({
        {"eigenvalues(matrix{matrixrow{2, 7}, matrixrow{0, 3}})", "{2, 3}"},
        {"eigenvalues(matrix{matrixrow{0, -1}, matrixrow{1, 0}})", "{i, -i}"},
        {"eigenvectors(identitymatrix(2))", "{<1, 0>, <0, 1>}"},
        {"eigenvectors(matrix(2, 3))", "To use 'eigenvectors' command the input matrix must be square"},
        {"eigenvalues(matrix(1), matrix(1))",
         "Invalid parameter count for 'eigenvalues'. Should have 1 parameter"},
        {"eigenvalues(matrix{matrixrow{1, 2}, matrixrow{i, 4}})",
         "Invalid parameter type in matrix entry (1,0) for 'eigenvalues', it must be a number value"},
        {"eigenvalues(matrix(300, 300, nan))", "Returned eigenvalue is NaN"},
        {"eigenvectors(matrix(300, 300, inf))", "Returned eigenvalue is too big"},
        {"eigenvalues(matrix(2, 2, 1e308))", "Returned eigenvalue is too big"},
    });
}

void CommandsTest::rangeStopsAtItsEnd()
{
    QRandomGenerator random(testSeed(7));
    // Relative changes of half and of twice the tolerance of 1e-12, in both directions, plus none
    // at all.
    const double nudges[] = {-2e-12, -0.5e-12, 0, 0.5e-12, 2e-12};
    for (int round = 0; round < 2000; ++round) {
        // Gives a step from 0.001 up to 1000, spread evenly over the powers of ten.
        const double step = std::pow(10, random.bounded(6.0) - 3);
        // Far from 0, or with elements close to it.
        const double start = random.bounded(2) ? (random.bounded(2e4) - 1e4) * step
                                               : (1e-3 * random.bounded(1.0) - random.bounded(1000)) * step;
        // On either side of an element, by a little more or less than the tolerance.
        const double element = start + random.bounded(1000) * step;
        const double end = element + element * nudges[random.bounded(int(std::size(nudges)))];

        Calculator calculator;
        // Seventeen significant digits identify a double exactly, so the calculator works with the
        // same three numbers as the checks below.
        const QString text =
            QString("range(%1, %2, %3)").arg(start, 0, 'g', 17).arg(end, 0, 'g', 17).arg(step, 0, 'g', 17);
        const Expression range = calculator.value(text);
        const int size = calculator.value(QString("card(%1)").arg(text)).toReal().value();
        // The element after the last one must lie beyond the end, so the range has not stopped too
        // early.
        QVERIFY2(start + size * step > end, qPrintable(text));
        if (size == 0)
            continue;
        // The opposite check: the last element may pass the end by no more than the relative
        // tolerance.
        const double last = range.elementAt(size - 1).toReal().value();
        QVERIFY2(last - end <= 1e-12 * std::abs(end), qPrintable(text));
        // The comparison is exact. It requires each last element to be the start plus a multiple
        // of the step, not a running sum that gathers rounding errors, and to be cut back to the
        // end if it lies above.
        QVERIFY2(last == std::min(start + (size - 1) * step, end), qPrintable(text));
    }
}

void CommandsTest::decimalRangesEndAtTheirEnd()
{
    // Such ranges reach their end exactly in decimals, though not in binary.
    QRandomGenerator random(testSeed(11));
    const int steps[] = {1, 3, 7, 11, 25};
    for (int round = 0; round < 2000; ++round) {
        const int step = steps[random.bounded(int(std::size(steps)))];
        const int digits = random.bounded(1, 5);
        const int before = random.bounded(0, 1000);
        // The end is often 0 or near it, where a rounding error is large beside the end.
        const int after = std::max(-before, random.bounded(2) ? random.bounded(-3, 4) : random.bounded(1000));
        // Writes a whole number of units with a decimal exponent, so 3 units with 2 digits are
        // "3e-2". The integers keep the limits exact until the calculator reads them.
        const auto decimal = [digits](int units) { return QString("%1e-%2").arg(units).arg(digits); };
        // With step 1, digits 1, before 3 and after 0 this is range(-3e-1, 0e-1, 1e-1), which must
        // have 3+0+1 = 4 elements and end at 0.
        const QString text =
            QString("range(%1, %2, %3)").arg(decimal(-before * step), decimal(after * step), decimal(step));

        Calculator calculator;
        const Expression range = calculator.value(text);
        // Commas plus one give the size only for a list that is not empty. That holds because
        // after is never less than -before, which leaves at least one element.
        QCOMPARE(range.toString().count(',') + 1, before + after + 1);
        // QCOMPARE allows doubles a small relative difference, but none beside 0, so a range
        // ending at 0 must hit it exactly.
        QCOMPARE(range.elementAt(before + after).toReal().value(), decimal(after * step).toDouble());
    }
}

void CommandsTest::eigenvectorsAreOnlyScaled()
{
    Calculator calculator;
    // Not symmetric, with one real eigenvalue and two complex ones.
    calculator.value("a:=matrix{matrixrow{1, -4, 2}, matrixrow{3, 1, 0}, matrixrow{-1, 2, 5}}");
    for (int index = 1; index <= 3; ++index) {
        // Eigenvectors and eigenvalues are matched by position, so both lists must come in the
        // same order.
        calculator.insertVariable("v", calculator.value(QStringLiteral("eigenvectors(a)[%1]").arg(index)));
        calculator.insertVariable("l", calculator.value(QStringLiteral("eigenvalues(a)[%1]").arg(index)));
        // The vector must have length 1. The absolute values are needed because entries may be
        // complex, and the next line then checks a*v = l*v entry by entry.
        QCOMPARE(calculator.outcome("sum(abs(v[k])^2 : k=1..3)"), "1");
        QCOMPARE(calculator.outcome("sum(abs((a*v)[k]-l*v[k]) : k=1..3) < 1e-12"), "true");
    }
}

void CommandsTest::oddArgumentsGiveAValueOrOneError()
{
    Calculator calculator;
    // Starts with an expression without a tree and one holding a None, which no operand text is
    // needed for.
    QList<Expression> values{Expression(), Expression(new None)};
    for (const QString& text : Calculator::oddOperands()) {
        values.append(calculator.value(text));
        QVERIFY2(calculator.isCorrect(), qPrintable(text));
    }

    // Starts with one call without arguments. For n values the loops add n calls with one argument
    // and 4*n*n with two to four, so each function meets every pair of values.
    QList<QList<Expression>> calls{{}};
    for (const Expression& first : qAsConst(values)) {
        calls.append(QList<Expression>{first});
        for (const Expression& second : qAsConst(values))
            calls += {{first, second},
                      {first, first, second},
                      {first, second, second},
                      {first, first, first, second}};
    }

    Analyzer analyzer;
    const BuiltinMethods& table = *analyzer.builtinMethods();
    // Fails as soon as a function is added or removed, although the loop below finds the names by
    // itself.
    QCOMPARE(table.identifiers().size(), 16);
    for (const QString& name : table.identifiers()) {
        for (const QList<Expression>& args : qAsConst(calls)) {
            const Expression result = (*table.definition(name))(args);
            // A result has either a tree and no error, or no tree and exactly one error.
            QVERIFY2(result.error().size() == (result.tree() ? 0 : 1), qPrintable(name));
        }
    }
}

void CommandsTest::tableOwnsItsFunctions()
{
    {
        // The inner block destroys the table before the last check, which expects that no function
        // is left.
        BuiltinMethods table;
        const ExpressionType truth(ExpressionType::Bool);
        table.insertFunction("f", ExpressionType(ExpressionType::Value), new Counted);
        table.insertFunction("F", truth, new Counted);

        auto* const replacement = new Counted;
        // The second round inserts the object that is already stored under this name. The table
        // must not delete it then, though it reports a replacement both times.
        for (int times = 0; times < 2; ++times) {
            QTest::ignoreMessage(QtDebugMsg, "Replacing a builtin function called: \"f\"");
            table.insertFunction("f", truth, replacement);
        }
        // Three were created and the first f was deleted when it was replaced. F is still there,
        // so names differ by case.
        QCOMPARE(Counted::alive, 2);
        QCOMPARE(table.definition("f"), replacement);
        QCOMPARE(table.signatures().value("f").toString(), "bool");
        QCOMPARE(table.definition("g"), nullptr);
    }
    QCOMPARE(Counted::alive, 0);
}

QTEST_GUILESS_MAIN(CommandsTest)

#include "commandstest.moc"
