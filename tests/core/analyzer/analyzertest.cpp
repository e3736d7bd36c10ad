// The Analyzer as a host uses it: sampling, variables and scripts.

#include "support/calculator.h"
#include "support/scripts.h"
#include "support/seed.h"

#include <norvane/analyzer.h>
#include <norvane/expressiontypechecker.h>
#include <norvane/none.h>

#include <QRandomGenerator>
#include <QTest>

#include <functional>

#include <functional>

using namespace Norvane;

namespace {

// The refusal that calculate() and calculateLambda() report when there is nothing they can work
// on. An unknown name is no such case: whatCannotBeSampled() expects a message of its own for it.
const QString notCalculable = "Must specify a correct operation";

// Works on the analyzer it is given, so a declaration in the text stays in that analyzer's table
// for later calls. A failure shows only in the analyzer, so a caller that cares has to ask
// isCorrect() before it trusts the text.
QString calculated(Analyzer& analyzer, const QString& text)
{
    analyzer.setExpression(Expression(text));
    return analyzer.calculate().toString();
}

/// A value and its derivative by x, worked out alongside, as the chains below need them.
struct Dual
{
    double value;
    double slope;
};

// Applies one operator to two values and carries the derivative along by the sum, product and
// quotient rules. For x*x at x = 3 both operands are {3, 1}, which gives the value 9 and the slope
// 1*3 + 3*1 = 6.
Dual combined(char symbol, Dual a, Dual b)
{
    switch (symbol) {
    case '+':
        return {a.value + b.value, a.slope + b.slope};
    case '-':
        return {a.value - b.value, a.slope - b.slope};
    case '*':
        return {a.value * b.value, a.slope * b.value + a.value * b.slope};
    case '/':
        return {a.value / b.value, (a.slope * b.value - a.value * b.slope) / (b.value * b.value)};
    // The slope of b is left out, which is right only because randomChain() offers x as nothing
    // but the first operand of a power. With a = {2, 1} and the exponent -1 the value is 0.5 and
    // the slope -1 * 2^-2 * 1 = -0.25.
    default: // The exponents are numbers.
        return {std::pow(a.value, b.value), b.value * std::pow(a.value, b.value - 1) * a.slope};
    }
}

/// A random chain of one operator over x and small numbers, and its value and slope at x.
struct Chain
{
    QString text;
    Dual expected;
};

// Builds the text and folds the expected value from the left in the same loop, so the expectation
// never passes through the code under test. A power chain too is grouped from the left: x^a^b
// counts as (x^a)^b.
Chain randomChain(QRandomGenerator& random, char symbol, int length, double x)
{
    // Factors and exponents of ±1 keep a long chain finite.
    const bool isSum = symbol == '+' || symbol == '-';
    // One operand and its dual: x has the slope 1, a number the slope 0. In a power chain x may
    // stand only at the front, since combined() cannot differentiate an exponent.
    const auto operand = [&](int i) -> std::pair<QString, Dual> {
        if ((i == 0 || symbol != '^') && random.bounded(3) == 0)
            return {"x", {x, 1}};
        // Sums draw from -9 to 9, the other operators from -1 and 1 only. As 0 is never drawn for
        // those, no chain divides by zero or raises zero to a negative power.
        const int n = isSum ? random.bounded(-9, 10) : 1 - 2 * random.bounded(2);
        // A negative number gets brackets, so that its sign does not meet the operator before it:
        // x-(-3), not x--3.
        return {n < 0 ? QString("(%1)").arg(n) : QString::number(n), {double(n), 0}};
    };
    QStringList operands;
    Dual expected{};
    for (int i = 0; i < length; ++i) {
        const auto [text, value] = operand(i);
        operands += text;
        expected = i == 0 ? value : combined(symbol, expected, value);
    }
    // The two spellings of a power are drawn once for a whole chain, so a chain never mixes them.
    return {operands.join(symbol == '^' ? QString(random.bounded(2) ? "^" : "**") : QString(symbol)),
            expected};
}

// The tolerance is absolute near zero and relative for large numbers: 1e-9 for an expected 0,
// about 1e-6 for an expected 1000. A NaN on either side makes the comparison false, so the
// failures that valueAt() reports as NaN are never near anything.
bool near(double found, double expected)
{
    return std::abs(found - expected) <= 1e-9 * (1 + std::abs(expected));
}

/// The value of @p expression with x := @p x, or NaN.
double valueAt(const Expression& expression, double x)
{
    // A new table and analyzer for each call keep x, and the errors of one expression, from
    // reaching the next.
    auto variables = QSharedPointer<Variables>::create();
    variables->modify("x", x);
    Analyzer analyzer(variables);
    analyzer.setExpression(expression);
    const Expression value = analyzer.calculate();
    return analyzer.isCorrect() && value.isReal() ? value.toReal().value() : qQNaN();
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// fills a table. The tests make their own analyzer or calculator, so none depends on what another
// left behind.
class AnalyzerTest : public QObject
{
    Q_OBJECT

private slots:
    // Having no expression is not an error in itself. Only the attempt to calculate makes it one,
    // and the result is then an expression without a tree.
    void aFreshAnalyzerRefuses()
    {
        Analyzer analyzer;
        QVERIFY(analyzer.isCorrect());
        QVERIFY(!analyzer.calculate().tree());
        QCOMPARE(analyzer.errors(), {notCalculable});
    }

    // An analyzer made from a shared pointer writes into that very table, whereas one made from a
    // plain pointer, or from another analyzer, has a table of its own. Hence a:=2 in one copy and
    // a = 3 in the twin leave the 1 in the shared table.
    void tablesAreSharedOrCopied()
    {
        const auto table = QSharedPointer<Variables>::create();
        Analyzer sharing(table);
        calculated(sharing, "a:=1");
        Analyzer copying(table.data());
        calculated(copying, "a:=2");
        sharing.setExpression(Expression("x->x+a"));
        Analyzer twin(sharing);
        twin.insertValueVariable("a", 3);
        QCOMPARE(table->valueExpression("a").toString(), "1");

        // Emptying the original shows that the twin holds its own expression as well: x+a still
        // gives 10 + 3 = 13 there.
        sharing.setExpression({});
        Cn x(10);
        twin.setStack({&x});
        QCOMPARE(twin.calculateLambda().toString(), "13");
    }

    // The stack holds pointers to the caller's numbers, matched to the parameters by position; a
    // value beyond the last parameter is ignored. The numbers belong to the caller and must
    // outlive their use by the analyzer.
    void samplesFollowTheValuesOnTheStack()
    {
        Analyzer analyzer;
        Cn x(1), y(2), spare(100);
        analyzer.setStack({&x, &y, &spare});
        analyzer.setExpression(Expression("(x, y)->x-y"));
        QCOMPARE(analyzer.calculateLambda().toString(), "-1");

        // Changing the number is enough for the next sample to see it, without another setStack(),
        // and the stack also survives a new expression. With x = 3 and y = 2 the sum is 2 + 4 + 6
        // = 12.
        x.setValue(3.0);
        analyzer.setExpression(Expression("(x, y)->sum(k*y:k=1..x)"));
        QCOMPARE(analyzer.calculateLambda().toString(), "12");
    }

    // The function fails in two ways: at 0 it divides by zero, and below 0 it calls itself with
    // the same argument without end. At 2 it gives (1+2+3) * 1/2 = 3, which each failure before it
    // must not disturb.
    void aFailedSampleSpoilsNothing()
    {
        Analyzer analyzer;
        calculated(analyzer, "f:=x->piecewise{x<0 ? f(x), ? 1/x}");
        analyzer.setExpression(Expression("x->sum(k:k=1..3)*f(x)"));
        Cn x;
        analyzer.setStack({&x});
        for (const double failing : {0, -1, 0, -1}) {
            x.setValue(failing);
            QVERIFY(!analyzer.calculateLambda().tree());
            x.setValue(2.0);
            QCOMPARE(analyzer.calculateLambda().toString(), "3");
        }
        // Both failures happened twice, yet each message is listed once, in the order in which it
        // first came up.
        QCOMPARE(analyzer.errors(), QStringList({"Cannot divide by 0.", "The recursion is too deep"}));
        // The loop leaves x at 2, where the slope of 6/x is -6/4 = -1.5. Errors from earlier
        // samples do not keep derivative() from giving a number.
        QVERIFY(qAbs(analyzer.derivative({&x}) + 1.5) < 1e-4);
    }

    /// Lambdas of x that fail at x = -1, some leaving a value behind, and give a number at x = 2.
    void aFailedSampleGivesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("no matching piece") << "x->piecewise{x>0 ? 1/x}"
                                           << "0.5"
                                           << "Could not find a proper choice for a condition statement.";
        // The 2 is already worked out when the piecewise fails, so it must not come back as the
        // result. At x = 2 the sum is 2 + 2 = 4.
        QTest::newRow("inside a sum") << "x->2+piecewise{x>0 ? x}"
                                      << "4"
                                      << "Could not find a proper choice for a condition statement.";
        QTest::newRow("division by zero") << "x->3/(x+1)"
                                          << "1"
                                          << "Cannot divide by 0.";
        // Indexes count from 1, so x = 2 picks the 6.
        QTest::newRow("index out of range") << "x->vector{5, 6, 7}[x]"
                                            << "6"
                                            << "Invalid index for a container";
    }
    void aFailedSampleGivesNothing()
    {
        QFETCH(QString, text);
        Analyzer analyzer;
        analyzer.setExpression(Expression(text));
        Cn x;
        analyzer.setStack({&x});
        // Failure and success alternate, so that a value left over from the good sample would show
        // up in the failing one that follows. Three rounds also check that a repeated error is
        // kept only once.
        for (int round = 0; round < 3; ++round) {
            x.setValue(-1.0);
            const Expression failed = analyzer.calculateLambda();
            QVERIFY2(!failed.tree(), qPrintable(failed.toString()));
            x.setValue(2.0);
            QTEST(analyzer.calculateLambda().toString(), "value");
        }
        QFETCH(QString, error);
        QCOMPARE(analyzer.errors(), {error});
    }

    // The function has no value from -1 to 1, both ends included, because both conditions are
    // strict, and none at its pole 2. The first three values hit these places whatever the random
    // ones are, so both messages are sure to occur.
    void samplesFailExactlyWhereTheFunctionHasNoValue()
    {
        Analyzer analyzer;
        analyzer.setExpression(Expression("x->piecewise{x<-1 ? x, x>1 ? 1/(x-2)}"));
        Cn x;
        analyzer.setStack({&x});
        // The ends of the pieces and the pole first, then tenths in a random order.
        QVector<double> values = {-1, 1, 2};
        QRandomGenerator random(testSeed(101));
        // Draws from -40 up to 40, rounds to a whole number and divides by 10, which gives tenths
        // from -4 to 4. A drawn 20 becomes exactly 2, so the comparison with the pole below may be
        // exact.
        for (int round = 0; round < 500; ++round)
            values.append(std::round(random.bounded(80.0) - 40) / 10);
        for (const double value : qAsConst(values)) {
            x.setValue(value);
            const Expression result = analyzer.calculateLambda();
            if (value < -1 || (value > 1 && value != 2))
                QCOMPARE(result.toReal().value(), value < -1 ? value : 1 / (value - 2));
            else
                QVERIFY2(!result.tree(), qPrintable(QString::number(value)));
        }
        // Sorted, so that the check does not depend on which kind of failure came first.
        QStringList errors = analyzer.errors();
        errors.sort();
        QCOMPARE(errors, QStringList({"Cannot divide by 0.",
                                      "Could not find a proper choice for a condition statement."}));
    }

    void whatCannotBeSampled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lastError");
        QTest::newRow("no lambda") << "1+2" << notCalculable;
        QTest::newRow("ill-typed") << "x->x+true" << notCalculable;
        // The test puts a single value on the stack. That is one short of the two parameters, and
        // it is refused even though the body never reads y.
        QTest::newRow("too few values") << "(x, y)->x" << notCalculable;
        QTest::newRow("unknown name") << "x->x+a"
                                      << "Unknown identifier: 'a'";
    }
    void whatCannotBeSampled()
    {
        QFETCH(QString, text);
        Analyzer analyzer;
        analyzer.setExpression(Expression(text));
        Cn x(1);
        analyzer.setStack({&x});
        QVERIFY(!analyzer.calculateLambda().tree());
        // Only the last message counts here, since setting the expression may already have
        // reported something of its own.
        QTEST(analyzer.errors().last(), "lastError");
    }

    /// A host's function of any type lets values past the type checker that the calculation must refuse.
    void valuesOfAnyType_data()
    {
        // The number in a message is the position of the refused argument, counted from 1. In the
        // row with the list, the lambda is called once per element and the second call is refused
        // for its parameter 1, although the body does not use it. The last two rows show that a
        // fitting value goes through.
        addOutcomes({
            {"sum(k : k@any(3))", "Type not supported for bounding."},
            {"forall(k>0 : k@nothing(1))", "Type not supported for bounding."},
            {"map(x->x, any(3))", "Invalid type for parameter '2'"},
            {"filter(x->x>1, nothing(1))", "Invalid type for parameter '2'"},
            {"(x->x)(nothing(1))", "Invalid type for parameter '1'"},
            {"comb(5, nothing(1))", "Invalid type for parameter '2'"},
            {"map(x->1, list{2, nothing(1)})", "Invalid type for parameter '1'"},
            {"map(x->2*x, any(vector{1, 2}))", "<2, 4>"},
            {"filter(x->x>1, any(vector{1, 2, 3}))", "{2, 3}"},
        });
    }
    void valuesOfAnyType()
    {
        QFETCH(QString, text);
        Calculator calculator;
        // Gives a none, and no error.
        calculator.builtinMethods()->insertFunction(
            "nothing", calculator.builtinMethods()->signatures().value("any"),
            new PointerFunctionDefinition([](const QList<Expression>&) { return Expression(new None); }));
        QTEST(calculator.outcome(text), "expected");
    }

    void aFailedExpressionLeavesNoType()
    {
        Analyzer analyzer;
        // A valid comparison is set before each failing expression, so that its type, bool, would
        // be seen if it were left behind. The failing ones include a text that does not parse and
        // an expression with nothing in it.
        for (const Expression& failed : {Expression("sum(vector{1, 2})"), Expression("1+"), Expression()}) {
            analyzer.setExpression(Expression("1<2"));
            QCOMPARE(analyzer.type().toString(), "bool");
            analyzer.setExpression(failed);
            QVERIFY(!analyzer.isCorrect());
            QCOMPARE(analyzer.type(), ExpressionType());
        }
    }

    // The sum x+x could be rewritten by itself, but the failure at 1/0 discards the work as a
    // whole: the expression is never left half simplified.
    void aFailedSimplificationKeepsTheExpression()
    {
        Analyzer analyzer;
        analyzer.setExpression(Expression("x+x+1/0"));
        analyzer.simplify();
        QCOMPARE(analyzer.errors(), {"Cannot divide by 0."});
        QCOMPARE(analyzer.expression().toString(), "x+x+1/0");
    }

    // When a derivative cannot be worked out, the call around it stays too, with its argument in
    // place, be it a number or an unknown such as y+1. Nested derivatives still report a single
    // error.
    void aFailedDerivativeKeepsItsCall()
    {
        for (const char* text :
             {"(diff(sinh(x):x))(2)", "(diff(g(x)+x:x))(y+1)", "(diff(diff(sinh(x):x):x))(3)"}) {
            Analyzer analyzer;
            analyzer.setExpression(Expression(text));
            // The text goes through an Expression as well, so that both sides are printed by the
            // same rules and spacing does not matter.
            QCOMPARE(analyzer.evaluate().toString(), Expression(text).toString());
            QCOMPARE(analyzer.errors().size(), 1);
            QVERIFY(analyzer.errors().first().startsWith("Could not calculate the derivative"));
        }
    }

    /// A declaration inside a formula calculates to the value of what it declares, which may keep names;
    /// however the formula is worked out.
    void aDeclarationStandsForItsValue()
    {
        QRandomGenerator random(testSeed(103));
        // Returns a formula with declarations and the same formula with each declaration replaced
        // by its bracketed value. An empty second text means that the two do not differ. The
        // second operand has a random depth below the current one, so the recursion ends.
        const std::function<QPair<QString, QString>(int)> formula =
            [&](int depth) -> QPair<QString, QString> {
            static const QStringList leaves{"x", "y", "z", "2", "0.5"};
            if (depth == 0)
                return {leaves[random.bounded(leaves.size())], {}};
            const auto [a, plainA] = formula(depth - 1);
            const auto [b, plainB] = formula(random.bounded(depth));
            const QString ofA = plainA.isEmpty() ? a : plainA, ofB = plainB.isEmpty() ? b : plainB;
            switch (random.bounded(6)) {
            case 0:
                return {QString("declare{%1, %2}").arg(random.bounded(2) ? "q" : "w", a), '(' + ofA + ')'};
            case 4:
                return {QString("sum(%1*k : k=1..2)").arg(a), QString("sum(%1*k : k=1..2)").arg(ofA)};
            // No leaf is named t, so the value of the call is that of its body, whatever the
            // argument. A declaration may thus sit in a lambda's body or in an argument.
            case 1:
                return {QString("(t->%1)(%2)").arg(a, b), QString("(t->%1)(%2)").arg(ofA, ofB)};
            case 2:
                return {QString("(%1*%2)").arg(a, b), QString("(%1*%2)").arg(ofA, ofB)};
            default:
                return {QString("(%1+%2)").arg(a, b), QString("(%1+%2)").arg(ofA, ofB)};
            }
        };
        // Each text gets a new analyzer with x = 1.5, y = 2 and z = 3.5, so that what one text
        // declares cannot reach the next. Errors come back as text in place of the value, so that
        // a failure too is compared.
        const auto worked = [](const QString& text, void (*way)(Analyzer&, Expression&)) {
            Analyzer analyzer;
            for (const char* declaration : {"x:=1.5", "y:=2", "z:=x+y"})
                calculated(analyzer, declaration);
            analyzer.setExpression(Expression(text));
            Expression result;
            way(analyzer, result);
            return analyzer.isCorrect() ? result.toString() : analyzer.errors().join(' ');
        };
        const auto calculate = [](Analyzer& analyzer, Expression& result) { result = analyzer.calculate(); };
        const auto evaluate = [](Analyzer& analyzer, Expression& result) { result = analyzer.evaluate(); };
        const auto simplifyFirst = [](Analyzer& analyzer, Expression& result) {
            analyzer.simplify();
            result = analyzer.calculate();
        };

        for (int round = 0; round < 300; ++round) {
            // A declaration that is the whole statement gives what it stores.
            const auto [inner, plain] = formula(1 + round % 4);
            const QString text = "vector{" + inner + '}';
            const QString expected = worked("vector{" + (plain.isEmpty() ? inner : plain) + '}', calculate);
            // The unary plus turns each lambda into a plain function pointer. Without it the three
            // would have different types and could not share one initializer list.
            for (const auto way : {+calculate, +evaluate, +simplifyFirst})
                QCOMPARE(worked(text, way), expected);
        }
    }

    /// Simplifying the stored value rewrites no form that a vector or a matrix fits into one that it does
    /// not, nor into one that gives another value.
    void aStoredFunctionTakesWhatItsLambdaTook()
    {
        QRandomGenerator random(testSeed(107));
        // Fills a random form with smaller formulas. Every A of a form gets the same text, so
        // (A-A) really subtracts a thing from itself, and so does every B, whose depth is drawn
        // below the current one.
        const std::function<QString(int)> body = [&](int depth) -> QString {
            static const QStringList leaves{"x", "x", "2", "0.5", "1", "0"};
            static const QStringList forms{"(A+B)",
                                           "(A-B)",
                                           "(A*B)",
                                           "(A*B)",
                                           "(A/B)",
                                           "(-A)",
                                           "(A^2)",
                                           "(A^B)",
                                           "(B*A*A)",
                                           "(A*A^2)",
                                           "sum(A:k=1..2)",
                                           "sum(A*k:k=1..2)",
                                           "piecewise{B=1 ? A, ? A*B}",
                                           "(A-A)"};
            if (depth == 0)
                return leaves[random.bounded(leaves.size())];
            QString form = forms[random.bounded(forms.size())];
            // Replacing one letter after the other works because the leaves and forms contain no
            // capital A or B apart from the placeholders. A new form must keep to that, or the
            // second replacement would reach into the text put in by the first.
            return form.replace("A", body(depth - 1)).replace("B", body(random.bounded(depth)));
        };
        const QStringList arguments{"3", "-2", "vector{1, -2}", "matrix{matrixrow{1, 2}, matrixrow{3, -1}}"};
        int taken = 0;
        for (int round = 0; round < 300; ++round) {
            const QString lambda = "x->" + body(1 + round % 3);
            Analyzer analyzer;
            analyzer.setExpression(Expression("f:=" + lambda));
            // Odd rounds store the function through calculate(), even ones through evaluate(), so
            // both ways of storing are covered.
            round % 2 ? analyzer.calculate() : analyzer.evaluate();
            for (const QString& argument : arguments) {
                // At a pole the sign of a zero decides between inf and -inf; a sum, which starts from 0,
                // makes -0 into 0 where its rewritten form may not. So poles are left out.
                const QString direct = calculated(analyzer, QString("(%1)(%2)").arg(lambda, argument));
                if (!analyzer.isCorrect() || direct.contains("inf"))
                    continue;
                // The stored function is held against the lambda as written, called with the same
                // argument in the same analyzer. A failure here gives a text that differs from the
                // direct value and so fails the check.
                const QString stored = calculated(analyzer, "f(" + argument + ')');
                QVERIFY2(stored == direct,
                         qPrintable(QString("%1 of %2 is %3").arg(lambda, argument, stored)));
                ++taken;
            }
        }
        // Most forms do not fit every argument, and those cases are skipped. Of the 1200 possible
        // comparisons more than 300 must have taken place, or the test would pass while checking
        // next to nothing.
        QVERIFY(taken > 300);
    }

    void derivatives()
    {
        Analyzer analyzer;
        analyzer.setExpression(Expression("x^2"));
        QCOMPARE(analyzer.derivative("x").toString(), "x->2*x");
        // The t of the lambda is its own parameter, so by x the function is constant.
        analyzer.setExpression(Expression("t->t^2"));
        QCOMPARE(analyzer.derivative("x").toString(), "t->0");

        Cn t(3);
        // This overload works numerically on the caller's number, hence the tolerance. It leaves
        // that number moved by its step: t was 3 and is 3 + 1e-10 afterwards. Whoever needs the
        // point again has to set it again.
        QVERIFY(qAbs(analyzer.derivative({&t}) - 6) < 1e-4);
        QVERIFY(t.value() == 3 + 1e-10);

        analyzer.setExpression(Expression("t->vector{t}"));
        // The return type has no room for a failure, so a function whose value is no number gives
        // 0. Only errors() tells this from a true slope of 0.
        QCOMPARE(analyzer.derivative({&t}), 0.0);
        QCOMPARE(analyzer.errors(), {"The result is not a number"});
    }

    /// A chain of one operator is no nesting, however long: it calculates, prints, simplifies and
    /// differentiates as the grouping from the left says.
    void longChainsOfOneOperator_data()
    {
        QTest::addColumn<char>("symbol");
        for (const char* symbol : {"+", "-", "*", "/", "^"})
            QTest::newRow(symbol) << symbol[0];
    }

    void longChainsOfOneOperator()
    {
        QFETCH(char, symbol);
        QRandomGenerator random(testSeed(18));
        // The product rule writes a term with all the factors for each factor in x: for a product of 1,000
        // factors some 500,000 nodes, well within what may be written out, and for 100,000 far beyond it.
        const bool isProduct = symbol == '*' || symbol == '/';
        const int longest = isProduct ? 1000 : 5000;
        for (const int length :
             {2, 3, 4, int(random.bounded(5, 50)), int(random.bounded(50, longest)), 100'000}) {
            // x stays near 1 where it is a factor thousands of times.
            const double x =
                isProduct ? 1 + (random.generateDouble() - 0.5) / length : 0.5 + random.generateDouble();
            // For a product, x is at most 0.5/length away from 1. With 1000 factors that is 1.0005
            // at most, and 1.0005^1000 is about 1.65, so neither the value nor the slope overflows
            // or vanishes.
            const Chain chain = randomChain(random, symbol, length, x);
            const QString context =
                QString("%1 operands, x=%2: %3").arg(length).arg(x).arg(chain.text.left(80));
            const Expression expression(chain.text);
            QVERIFY2(expression.isCorrect(), qPrintable(context + expression.error().join(' ')));
            QVERIFY2(near(valueAt(expression, x), chain.expected.value), qPrintable(context));
            // Printing has to keep the grouping from the left: both the text and the MathML are
            // read back and must give the same value.
            for (const Expression& printed :
                 {Expression(expression.toString()), Expression(expression.toMathML(), true)})
                QVERIFY2(near(valueAt(printed, x), chain.expected.value), qPrintable(context));

            Analyzer analyzer;
            analyzer.setExpression(expression);
            analyzer.simplify();
            QVERIFY2(near(valueAt(analyzer.expression(), x), chain.expected.value), qPrintable(context));

            // Set again because simplify() replaced the expression, and the derivative is to be
            // taken of the chain as it was written.
            analyzer.setExpression(expression);
            const Expression derivative = analyzer.derivative("x");
            // True only for the 100,000 operands, as the random lengths stay below the limit. Sums
            // and powers of that length go on and must be differentiated.
            if (isProduct && length > longest) {
                QCOMPARE(analyzer.errors(), {"The expression is too large to write out"});
                continue;
            }
            QVERIFY2(analyzer.isCorrect(), qPrintable(context + analyzer.errors().join(' ')));
            Cn at(x);
            analyzer.setStack({&at});
            // The derivative comes as a lambda of x, so it is sampled at the number on the stack
            // and compared with the slope that the chain carried along.
            analyzer.setExpression(derivative);
            const Expression slope = analyzer.calculateLambda();
            QVERIFY2(slope.isReal() && near(slope.toReal().value(), chain.expected.slope),
                     qPrintable(context + " gives " + slope.toString()));
        }
    }

    void insertedVariables()
    {
        Analyzer analyzer;
        // The name may be used in its own definition, which is what makes recursion possible: f(5)
        // is 5*4*3*2*1 = 120.
        QVERIFY(analyzer.insertVariable("f", Expression("n->piecewise{n=0 ? 1, ? n*f(n-1)}")));
        QCOMPARE(calculated(analyzer, "f(5)"), "120");

        // Adding 1 to a function, a broken text and an empty expression are all refused. Each
        // refusal adds one error to those before it and leaves the stored f alone, so f(3) is
        // still 6.
        QVERIFY(!analyzer.insertVariable("f", Expression("f+1")));
        QVERIFY(!analyzer.insertVariable("f", Expression("1+")));
        QVERIFY(!analyzer.insertVariable("f", Expression()));
        QCOMPARE(analyzer.errors().size(), 3);
        QCOMPARE(calculated(analyzer, "f(3)"), "6");

        // An unknown name does not stop a value from being stored; it is reported when the value
        // is calculated. The three errors from above are gone by then, as a new expression starts
        // with a list of its own.
        QVERIFY(analyzer.insertVariable("a", Expression("b+1")));
        calculated(analyzer, "a");
        QCOMPARE(analyzer.errors(), {"Unknown identifier: 'b'"});

        // Now a and b lead to each other. Evaluation follows the circle once and stops at the name
        // it came from: a is b+1, which is (a+1)+1, so a+2.
        QVERIFY(analyzer.insertVariable("b", Expression("a+1")));
        analyzer.setExpression(Expression("a"));
        QCOMPARE(analyzer.evaluate().toString(), "a+2");
    }

    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("lastError");
        QTest::newRow("whole") << "b:=2\n// twice\na:=(2*\n3)\n\n// the end\n"
                               << "6"
                               << "";
        QTest::newRow("stops at a failure") << "a:=1\n1/0\na:=2\n"
                                            << "1"
                                            << "1/0\n";
        QTest::newRow("stops at a syntax error") << "a:=1\n2+\na:=2\n"
                                                 << "1"
                                                 << "2+\n";
        // A statement still open at the end of the script is reported as a whole, with a line end
        // added that the script did not have.
        QTest::newRow("cut off") << "a:=1\na:=(2"
                                 << "1"
                                 << "a:=(2\n";
        // The bracket closes nothing, yet it does not swallow the following line: the error holds
        // only its own statement.
        QTest::newRow("a surplus bracket ends its statement") << "a:=1\n1)\na:=2\n"
                                                              << "1"
                                                              << "1)\n";
        QTest::newRow("its text is escaped") << "a:=1\n\"<b>&'\"+\n1\n"
                                             << "1"
                                             << "&quot;&lt;b&gt;&amp;'&quot;+\n";
    }
    void scripts()
    {
        QFETCH(QString, script);
        QTextStream stream(&script);
        Analyzer analyzer;
        analyzer.importScript(&stream);
        QTEST(analyzer.variables()->valueExpression("a").toString(), "a");
        // An empty expectation stands for a script that ran without errors.
        QTEST(analyzer.isCorrect() ? "" : analyzer.errors().last(), "lastError");
    }

    void selectionsReadTheStoredValueAsItIsNow()
    {
        // A matrix of random whole numbers, reached by name, through a name that names it, as a parameter and
        // as the value of a call; and the same entries after the table has changed in each way it can.
        QRandomGenerator random(testSeed(211));
        // One analyzer serves all the rounds, so anything it remembered about an earlier A or B
        // would give an entry of the wrong matrix.
        Analyzer analyzer;
        for (int round = 0; round < 60; ++round) {
            const int rows = random.bounded(1, 5);
            const int columns = random.bounded(1, 5);
            QVector<QVector<int>> entries(rows, QVector<int>(columns));
            QStringList rowTexts;
            for (QVector<int>& row : entries) {
                QStringList texts;
                for (int& entry : row) {
                    entry = random.bounded(-50, 50);
                    texts += QString::number(entry);
                }
                rowTexts += "matrixrow{" + texts.join(',') + "}";
            }
            const QString matrix = "matrix{" + rowTexts.join(',') + "}";
            switch (random.bounded(4)) {
            case 0:
                analyzer.insertVariable("A", Expression(matrix));
                break;
            case 1:
                // A value that is calculated when it is read, from names that change after it is stored.
                analyzer.insertVariable("A", Expression("B+n*B"));
                analyzer.insertVariable("B", Expression(matrix));
                analyzer.insertValueVariable("n", 0);
                break;
            case 2:
                // Through the members of the hash, which leave the old value to the caller.
                delete analyzer.variables()->take("A");
                // The table takes ownership of the object it is given, while the temporary
                // Expression deletes its tree at the end of the statement. Hence the copy.
                analyzer.variables()->insert("A", Expression(matrix).tree()->copy());
                break;
            default:
                analyzer.insertVariable("B", Expression(matrix));
                analyzer.insertVariable("A", Expression("B"));
            }

            // Rows run from 0 to one past the last, so both ends are overstepped now and then. The
            // column also gets a fraction, which is cut off: 2.7 means column 2, whereas 0.9 is
            // out of range.
            const int row = random.bounded(0, rows + 2);
            const double column = random.bounded(0, columns + 2) + random.bounded(10) / 10.0;
            const bool inRange = row >= 1 && row <= rows && column >= 1 && int(column) <= columns;
            const QString expected = inRange ? QString::number(entries[row - 1][int(column) - 1])
                                             : "Invalid index for a container";
            const QString index = QString("[%1][%2]").arg(row).arg(column);
            for (const QString& text :
                 {"A" + index, "(M->M" + index + ")(A)", "(z->A)(0)" + index,
                  "(r->A[r][" + QString::number(column) + "])(" + QString::number(row) + ")"}) {
                const QString value = calculated(analyzer, text);
                QCOMPARE(analyzer.isCorrect() ? value : analyzer.errors().join(' '), expected);
            }
            // A single row of a matrix reads as a vector. To get the expected text, the ten
            // characters of "matrixrow{" are cut off and "vector{" is put in their place.
            const QString rowText = calculated(analyzer, QString("A[%1]").arg(row));
            if (row >= 1 && row <= rows)
                QCOMPARE(rowText, Expression("vector{" + rowTexts[row - 1].mid(10)).toString());
            else
                QVERIFY(!analyzer.isCorrect());
        }
    }

    /// A script runs up to its first statement that fails, whose text alone ends the errors, broken or not.
    void scriptsStopAtTheFirstFailure()
    {
        ScriptMaker maker(testSeed(109));
        for (int round = 0; round < 200; ++round) {
            const QList<ScriptStatement> script = maker.script(5);
            QString text = ScriptMaker::text(script);
            QTextStream stream(&text);
            Analyzer analyzer;
            analyzer.importScript(&stream);

            // Set at the first statement that does not declare. From that one on no name may have
            // a value, which shows that nothing after the failure ran.
            bool failed = false;
            for (const ScriptStatement& statement : script) {
                if (!failed && statement.outcome != ScriptStatement::Declares) {
                    failed = true;
                    QVERIFY(!analyzer.isCorrect());
                    QCOMPARE(analyzer.errors().last(), statement.text().toHtmlEscaped());
                }
                const Expression value = analyzer.variables()->valueExpression(statement.name);
                QCOMPARE(value.toString(), failed ? QString() : QString::number(statement.value));
            }
            QCOMPARE(analyzer.isCorrect(), !failed);
        }
    }

    void keptTypesAreTheTypesOfTheValuesAsTheyAreNow()
    {
        // Random scripts of definitions that lead to one another, break and form cycles; after each statement
        // the analyzer, which keeps the types of stored values between checks, agrees with a checker that
        // types every stored value afresh.
        QRandomGenerator random(testSeed(223));
        const QStringList names{"a", "b", "c", "d", "f"};
        // Below the third level only names and constants are drawn, so the recursion ends. Many
        // results are ill-typed on purpose: true, an x outside a lambda or a call of something
        // that is no function must give the same errors from both checkers.
        const std::function<QString(int)> formula = [&](int depth) -> QString {
            const QString name = names.at(random.bounded(names.size()));
            switch (depth > 2 ? 0 : random.bounded(9)) {
            case 0:
                return QStringList{name, name, "1", "x", "true"}.at(random.bounded(5));
            case 1:
                return formula(depth + 1) + QStringList{"+", "*", "-", "^"}.at(random.bounded(4))
                       + formula(depth + 1);
            case 2:
                return QString("vector{%1, %2}").arg(formula(depth + 1), formula(depth + 1));
            case 3:
                return QString("list{%1, %2}").arg(formula(depth + 1), formula(depth + 1));
            case 4:
                return "x->" + formula(depth + 1);
            case 5:
                return QString("%1(%2)").arg(name, formula(depth + 1));
            case 6:
                return QString("%1[%2]").arg(name).arg(random.bounded(1, 3));
            case 7:
                return QString("sum(%1 : k=1..3)").arg(formula(depth + 1));
            default:
                return QString("piecewise{%1>1 ? %2, ? %3}")
                    .arg(formula(depth + 1), formula(depth + 1), formula(depth + 1));
            }
        };

        for (int script = 0; script < 40; ++script) {
            // The analyzer lives through up to 30 statements, so the types it keeps have to follow
            // each redefinition, also of names that others lead to.
            Analyzer analyzer;
            for (int line = 0; line < 30; ++line) {
                const QString declared =
                    random.bounded(10) < 7 ? names.at(random.bounded(names.size())) : QString();
                const QString value = formula(0);
                const QString text = declared.isEmpty() ? value : declared + ":=" + value;
                const Expression statement(text);
                if (!statement.isCorrect())
                    continue;
                analyzer.setExpression(statement);

                // The reference is built by hand for each statement: it gets the current table,
                // the signatures of the built-in functions and a tree with its depths computed,
                // all before check(). As it is new each time, it has no types kept from before.
                ExpressionTypeChecker afresh(analyzer.variables().data());
                afresh.initializeVars(analyzer.builtinMethods()->signatures());
                Expression numbered(statement);
                Expression::computeDepth(numbered.tree());
                const ExpressionType type = afresh.check(numbered);
                const QString what = text + " over " + analyzer.variables()->toString() + " afresh "
                                     + afresh.undefinedIdentifiers().join(',');
                QVERIFY2(analyzer.type().toString() == type.toString(), qPrintable(what));
                QVERIFY2(analyzer.hasUndefined() == !afresh.undefinedIdentifiers().isEmpty(),
                         qPrintable(what));
                QVERIFY2(analyzer.errors() == afresh.errors(), qPrintable(what));
                // Stored as they stand: a calculation of definitions that lead to one another may never end.
                if (analyzer.isCorrect() && !declared.isEmpty())
                    analyzer.insertVariable(declared, Expression(value));
            }
        }
    }

    void aChainOfDefinitionsIsNoNesting()
    {
        // Stored without a check, so that the analyzer that checks the last has seen none of them.
        constexpr int length = 5000;
        // Each function calls the one before it and adds 1, so typing the last leads through all
        // 5000. That must not count as nesting, nor exhaust the call stack.
        auto variables = QSharedPointer<Variables>::create();
        variables->modify("a0", Expression("x->x"));
        for (int i = 1; i <= length; ++i)
            variables->modify(QString("a%1").arg(i), Expression(QString("x->a%1(x)+1").arg(i - 1)));
        Analyzer analyzer(variables);
        // Only the type is asked for; the chain is never calculated. The 1 that each link adds
        // makes the result a number, although a0 would take anything.
        analyzer.setExpression(Expression(QString("b:=a%1").arg(length)));
        QVERIFY2(analyzer.isCorrect(), qPrintable(analyzer.errors().join(' ')));
        QCOMPARE(analyzer.type().toString(), "num -> num");
    }

    void dependenciesToLambda_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lambda");
        // z comes first because it is met first, and it is listed once though used twice. The
        // constant pi has a value and so is no parameter.
        QTest::newRow("in order of appearance") << "z*pi+a*z"
                                                << "(z, a)->z*pi+a*z";
        QTest::newRow("a command is no parameter") << "vector(2, x)"
                                                   << "x->vector(2, x)";
        QTest::newRow("a lambda already") << "x->x^2"
                                          << "x->x^2";
        QTest::newRow("a declaration") << "f:=x*y"
                                       << "(x, y)->declare { f, x*y }";
        // Only a is unknown here: y belongs to the inner lambda. The declaration becomes the body
        // of the new lambda and is therefore printed in its long form.
        QTest::newRow("a declared lambda") << "f:=y->y+a"
                                           << "a->declare { f, y->y+a }";
        // With no unknown names there is nothing to make a parameter of, and the expression comes
        // back without a lambda around it.
        QTest::newRow("a declaration without unknowns") << "f:=y->y+1"
                                                        << "f:=y->y+1";
    }
    void dependenciesToLambda()
    {
        QFETCH(QString, text);
        Analyzer analyzer;
        analyzer.setExpression(Expression(text));
        QTEST(analyzer.dependenciesToLambda().toString(), "lambda");
    }
};

// Runs the tests with a core application only, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(AnalyzerTest)
#include "analyzertest.moc"
