// Text in, text out. The statements of a row are separated by semicolons, and the last one's answer counts.

#include <norvane/analyzer.h>

#include <QTest>

using namespace Norvane;

namespace {

enum class Way { Calculate, Evaluate, Simplify };

// Gives the result or the first error as one string, so one expected column serves both: 1/0 comes
// back as "! Cannot divide by 0." Definitions stay in the analyzer passed in, which is how later
// statements see them.
QString answer(Analyzer& analyzer, const QString& text, Way way)
{
    analyzer.setExpression(Expression(text));
    if (way == Way::Simplify)
        analyzer.simplify();
    const Expression result = way == Way::Calculate  ? analyzer.calculate()
                              : way == Way::Evaluate ? analyzer.evaluate()
                                                     : analyzer.expression();
    return analyzer.isCorrect() ? result.toString() : "! " + analyzer.errors().first();
}

// Answers of the leading statements are dropped, even failures, so a row can check what a failed
// assignment leaves behind: "a:=1; a:=1/0; a" expects 1. A fresh analyzer for the row keeps its
// definitions out of the next one.
void checkRow(Way way)
{
    QFETCH(QString, text);
    // The split knows nothing of nesting, so no statement may contain a semicolon of its own.
    QStringList statements = text.split(';');
    const QString question = statements.takeLast();

    Analyzer analyzer;
    // A simplification row has its definitions calculated and only its question simplified: in
    // "e:=2; ln e" the first statement gives e a value, so the second must stay ln(e) instead of
    // becoming 1.
    for (const QString& statement : statements)
        answer(analyzer, statement, way == Way::Simplify ? Way::Calculate : way);
    QTEST(answer(analyzer, question, way), "expected");
    // The same analyzer must still work after the row, whether that ended in a value or an error.
    // A leftover error would spoil this sum, 1+2+3.
    QCOMPARE(answer(analyzer, "sum(k:k=1..3)", way), "6");
}

// The columns must exist before the first row, and checkRow() fetches them by these names. Row
// names are cut to 100 characters because nested() builds texts of thousands.
void addRows(std::initializer_list<std::pair<QString, QString>> rows)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (const auto& [text, expected] : rows)
        QTest::newRow(qPrintable(text.left(100))) << text << expected;
}

QString nested(const QString& open, const QString& core, const QString& close, int levels)
{
    return open.repeated(levels) + core + close.repeated(levels);
}

const QString factorial = "f:=n->piecewise{n=0 ? 1, ? n*f(n-1)};";
// Needs a further nested call for each step of n, so the argument sets the depth: c(1000) must
// still give 1000, and c(100000) must end in tooDeep.
const QString count = "c:=n->piecewise{n=0 ? 0, ? 1+c(n-1)};";
// A and B do not commute, which exposes reordered factors. A*B*A has the rows {2, 5} and {1, 2},
// while gathering it into A^2*B would give {4, 1} and {1, 0}.
const QString matrices =
    "A:=matrix{matrixrow{1, 2}, matrixrow{0, 1}}; B:=matrix{matrixrow{0, 1}, matrixrow{1, 0}};";
const QString tooDeep = "! The recursion is too deep";
const QString tooLong = "! The expression is too large to write out";
const QString divisionByZero = "! Cannot divide by 0.";

} // namespace

// Qt Test fills the table from the slot ending in _data, then runs the slot of the same name once
// per row.
class AnswersTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows on which calculating and evaluating must agree, as two slots read this table. A
    // question with an undefined name does not fit here: evaluation keeps the name, calculation
    // reports it.
    void values_data()
    {
        // Ranges step by one from the lower limit: 0.3..2.3 has three values, and 1..3.5 ends at
        // 3. Work stops once the answer is settled, so exists(1/(3-k)=1:k=1..10) is true at k=2
        // and does not reach the division by zero at k=3. In f(-3, 0.5), (x^2)^z is 9^0.5=3,
        // whereas merging to x^(2*z) would give -3.
        addRows({
            {"f:=x->x^2+1; f(3)", "10"},
            {factorial + "f(10)", "3628800"},
            {count + "c(1000)", "1000"},
            {"f:=n->or(n=0, f(n-1)); f(3)", "true"},
            {"and(1=2, 1/0>0)", "false"},
            {"product(k:k=1..4)", "24"},
            {"sum(k:k=1..3.5)", "6"},
            {"sum(1:k=0.3..2.3)", "3"},
            {"sum(10*j+k:(j, k)=1..2)", "66"},
            {"sum(k:k@list{})", "0"},
            {"sum(r:r@matrix{matrixrow{1, 2}, matrixrow{3, 4}})", "vector { 4, 6 }"},
            {"sum(k*matrix{matrixrow{1}}:k=1..3)", "matrix { matrixrow { 6 } }"},
            {"exists(1/(3-k)=1:k=1..10)", "true"},
            {"n:=2; exists(1/(3-k)=n-1:k=1..10)", "true"},
            {"forall(k<3:k=1..10)", "false"},
            {"n:=3; sum(n*k:k=1..2000000)", "6.000003e+12"},
            {"map(x->x^2, filter(x->x>1, list{1, 2, 3}))", "list { 4, 9 }"},
            {"(diff(x^3:x))(2)", "12"},
            {nested("1+(", "0", ")", 1000), "1000"},
            {"card(" + nested("list{", "1", "}", 1000) + ")", "1"},

            // A bound variable means its own binder.
            {"sum((y->y+x)(1) : x=1..3)", "9"},
            {"sum(x : x=1..sum(y : y=1..3))", "21"},
            {"vector{sum(x:x=1..3), sum(y:y=1..4)}", "vector { 6, 10 }"},
            {"n:=3; s:=sum(k^2:k=1..n); (x->x+s)(100)", "114"},
            {"x:=2; a:=x+1; sum(a*x:x=1..3)", "18"},
            {"x:=2; f:=y->sum(x*y:x=1..3); f(x)", "12"},
            {"x:=5; g:=y->x*y; h:=f->x->f(x)+x; (h(g))(2)", "12"},
            {"add:=a->b->a+b; (add(1))(2)", "3"},
            {"(a->diff(a*x^2:x))(3)", "x->6*x"},
            {"f:=e->ln e; f(1)", "0"},

            // A declaration is worked out wherever it stands.
            {"(x->declare{y, x+1})(5); y", "6"},
            {"vector{declare{a, 2}, 3}; a", "2"},
            {"y:=2; declare{q, y}+1", "3"},
            {"z:=3; (x->declare{y, 2*z})(4)", "6"},
            {"y:=2; 2*declare{q, y*y}", "8"},
            {"(x->x*declare{q, vector{x, 1}})(2)", "vector { 4, 2 }"},

            // A declaration simplifies, and so must keep the value.
            {"f:=n->sum(2:k=1..n); f(3.5)", "6"},
            {"f:=(x, z)->(x^2)^z; f(-3, 0.5)", "3"},
            {"y:=1; f:=x->piecewise{x>0 ? 1/0, ? y}; f(-1)", "1"},
            {"f:=x->piecewise{cos(x)=1 ? 1, ? 0}; f(2*pi)", "1"},
            {matrices + "C:=A*B*A; C", "matrix { matrixrow { 2, 5 }, matrixrow { 1, 2 } }"},
            {matrices + "f:=(P, Q)->P*Q*P; f(A, B)", "matrix { matrixrow { 2, 5 }, matrixrow { 1, 2 } }"},

            // Failures.
            {"1/0", divisionByZero},
            {"sum(k:k=3..1)", "! The downlimit is greater than the uplimit"},
            {"sum(k:k=1e17..2e17)", "! Incorrect uplimit or downlimit."},
            {"sum(k:k=1..exp(1000))", "! Incorrect uplimit or downlimit."},
            {"piecewise{1=2 ? 1}", "! Could not find a proper choice for a condition statement."},
            {"a:=1; a:=a+1", "! Defined a variable cycle"},
            {"a:=1; a:=a+1; a", "1"},
            {"a:=1; a:=1/0; a", "1"},
            {"f:=x->f(x); f(1)", tooDeep},
            {"f:=x->f(x)+f(x); f(1)", tooDeep},
            {count + "c(100000)", tooDeep},
            {"//nothing//", "! Cannot calculate an empty expression"},
        });
    }
    void values() { checkRow(Way::Calculate); }
    void valuesByEvaluation_data() { values_data(); }
    void valuesByEvaluation() { checkRow(Way::Evaluate); }

    // In calculation a definition is looked up when it is used, so after "b:=2; a:=b+1; b:=5" a is
    // 6, where evaluation gives 3. Hence b:=a followed by a:=b runs in circles up to the depth
    // limit.
    void calculation_data()
    {
        // In the f(4) row each call adds f(n-1) twice, giving 2^4. Passing y->x*y under a binder
        // named x renames the binder to x_1, or it would capture the global x. The last row is
        // shallow as text, but 30 uses of w with 100 levels of sin each make 3000 levels, past the
        // limit of 2500.
        addRows({
            {"x+vector(3, y)[1]+x", "! Unknown identifier: 'x', 'y'"},
            {"(diff(g*x:x))(1)", "! Unknown identifier: 'g'"},
            {"b:=2; a:=b+1; b:=5; a", "6"},
            {"a:=1; b:=a; a:=b; a", tooDeep},
            {"f:=n->piecewise{n=0 ? 1, ? sum(k:k@map(m->f(m), list{n-1, n-1}))}; f(4)", "16"},
            {"map(range, list{1, 2})", "list { list { 1 }, list { 1, 2 } }"},
            {"(f->x->f(x))(range)", "x->range(x)"},
            {"x:=5; (f->x->f(x))(y->x*y)", "x_1->(y->x*y)(x_1)"},
            {"f:=l->f(l); f(range(1000000))", "! The values are too large to calculate with"},
            {"w:=g->x->" + nested("sin(", "g(x)", ")", 100) + ";" + nested("w(", "x->x", ")", 30),
             "! The expression is nested more than 2500 levels deep"},
        });
    }
    void calculation() { checkRow(Way::Calculate); }

    // Here a name without a value stays a symbol, and the rest is worked out round it. An
    // assignment stores what its right side is worth at that moment.
    void evaluation_data()
    {
        // An undecided condition stops the unfolding: f(y) opens factorial once and leaves f(y-1)
        // as a call. A condition that surely holds makes its branch the last, so 2>1 ? 5 becomes ?
        // 5 and ? 3 goes. In the last row s uses its argument twice, so 40 levels would write y
        // 2^40 times.
        addRows({
            {"x:=3; x+y", "y+3"},
            {"(1+i)*x*(2+i)", "(1+3*i)*x"},
            {"x+i-3*i-x", "-2*i"},
            {"x:=2; y->x*y", "y->x*y"},
            {"x:=2; g(x)", "g(x)"},
            {"b:=2; a:=b+1; b:=5; a", "3"},
            {"f:=(y^0.5)^3; y:=-4; f", "-8*i"},
            {"(x->x+1)(y)", "y+1"},
            {"(x->g(x))(3)", "g(3)"},
            {"f:=x->piecewise{x>0 ? 1, ? 0}; f(y)", "piecewise { y>0 ? 1, ? 0 }"},
            {"piecewise{y>0 ? 1, 2>1 ? 5, ? 3}", "piecewise { y>0 ? 1, ? 5 }"},
            {"sum(x*y:x=1..3)", "6*y"},
            {"sum(g(k):k=2..2)", "g(2)"},
            {"x->sum(y^k*x:k=1..2)", "x->y*x+y^2*x"},
            {"forall(k>y:k@list{1, z})", "and(1>y, z>y)"},
            {"or(y>0, 1/0>y)", "or(y>0, 1/0>y)"},
            {"(k->x->k*x)(x)", "x_1->x*x_1"},
            {"a:=k+1; sum(a^k:k=1..n)", "sum((k+1)^k_1:k_1=1..n)"},
            {"p:=(n, x)->piecewise{n=0 ? 1, ? x*p(n-1, x)}; p(1000, y)", "y^1000"},
            {factorial + "f(y)", "piecewise { y=0 ? 1, ? y*f(y-1) }"},
            {"a:=b; b:=a; a", "b"},
            {"f:=x->f(x); f(y)", tooDeep},
            {"sum(k*y:k=1..1e9)", tooLong},
            {"s:=x->x*sin(x);" + nested("s(", "y", ")", 40), tooLong},
        });
    }
    void evaluation() { checkRow(Way::Evaluate); }

    void simplification_data()
    {
        // Arguments are put in together: ((x, y)->x-y)(y, x) gives y-x, while replacing x first
        // and y next would give x-x. With j and k both in 1..3.5 there are 3*3 terms, hence 9*y. A
        // vector times 0 stays a product, as a plain 0 would lose its size.
        addRows({
            {"x+x+x", "3*x"},
            {"2*x-x", "x"},
            {"x-x", "0"},
            {"x-3-4", "x-7"},
            {"x+(y-2)", "x+y-2"},
            {"x-(y-z)-(2-x)", "2*x-y+z-2"},
            {"(x+1)-(x+2)", "-1"},
            {"3-x", "3-x"},
            {"--x", "x"},
            {"-a--b", "b-a"},
            {"x*1", "x"},
            {"0*x", "0"},
            {"2*x*3", "6*x"},
            {"x*2*0.5", "1*x"},
            {"-x*y", "-(x*y)"},
            {"x*y*x^2", "x^3*y"},
            {"x*x^(-1)", "1"},
            {"2*x^0", "2"},
            {"(x+1)/(x+1)", "1"},
            {"(1e-30*x)/(2e-30*x)", "(1e-30*x)/(2e-30*x)"},
            {"y/1+1^k+x^1", "y+x+1"},
            {"0^k", "0^k"},
            {"(a^2)^3", "a^6"},
            {"(x^0.5)^2", "x"},
            {"(x^0.25)^3", "x^0.75"},
            {"((x^2)^3)^4", "x^24"},
            {"((x^0.5)^2)^3", "x^3"},
            {"((x^a)^2)^3", "x^a^6"},
            // Where x is negative these have a value, and the merged powers have none.
            {"(x^2)^0.5", "x^2^0.5"},
            {"(x^0.5)^3", "x^0.5^3"},
            {"(x^a)^2", "x^a^2"},
            {"ln e", "1"},
            {"e:=2; ln e", "ln(e)"},
            {"x+1/0", divisionByZero},

            {"sum(y:x=1..n)", "n*y"},
            {"sum(y:(j, k)=1..3.5)", "9*y"},
            {"sum(y:k=1..(n/2))", "sum(y:k=1..(n/2))"},
            {"sum(2*f(x):x=1..n)", "2*sum(f(x):x=1..n)"},
            {"sum(a*b:k@l)", "sum(a*b:k@l)"},
            {"sum(x^y:x=1..n)-sum(x^y:y=1..n)", "sum(x^y:x=1..n)-sum(x^y:y=1..n)"},

            {"piecewise{x>0 ? 1, 1=1 ? 2, ? 3}", "piecewise { x>0 ? 1, ? 2 }"},
            {"piecewise{0=1 ? x, ? 3}", "3"},
            {"(x->x)(y)", "y"},
            {"((x, y)->x-y)(y, x)", "y-x"},
            {"(x->x*sin(x))(y+1)", "(x->x*sin(x))(y+1)"},
            {"(y->sum(x^y:x=1..n))(x)", "sum(x_1^x:x_1=1..n)"},

            {"union(list{1}, list{x}, l)", "union(list { 1, x }, l)"},
            {"card(vector{x, y})+vector{x, y}[2]", "y+2"},
            {"vector{x, y}[3]", "! Invalid index for a container"},
            {"vector{1, 2}+v+vector{3, 4}", "v+vector { 4, 6 }"},
            {"vector{x, y}-vector{x, y}", "0*vector { x, y }"},
            {"0*vector{x, y}", "0*vector { x, y }"},
            {"vector{x, y}/vector{x, y}", "vector { x, y }/vector { x, y }"},
            {"matrix{matrixrow{x, 1}}*vector{1, 2}", "matrix { matrixrow { x, 1 } }*vector { 1, 2 }"},
        });
    }
    void simplification() { checkRow(Way::Simplify); }

    // An equation ends as a truth value, as its roots, or as an equation still. A root shared by
    // several factors is given once, so x*sin(x)*exp(x)=0 yields just x=0.
    void equations_data()
    {
        // For a periodic function a single root is given: cos(x)+1=0 yields only pi. The root of
        // tan(x)=100000000 lies about 1e-8 below pi/2, which the printed digits show; at 1e15 the
        // gap is too small to show.
        addRows({
            {"2*x-x=x", "true"},
            {"x+1=x+2", "false"},
            {"(x-1)/(x-1)=0", "false"},
            {"x+3=0", "x=-3"},
            {"x+1=1", "x=0"},
            {"3-x=1", "x=2"},
            {"x*(x-2)=0", "or(x=0, x=2)"},
            {"x*sin(x)*exp(x)=0", "x=0"},
            {"x/(x-1)=0", "x=0"},
            {"sin(x)=0", "x=0"},
            {"cos(x)+1=0", "x=3.14159265359"},
            {"1=tan(x)", "x=0.785398163397"},
            // Only the candidates that are no roots are dropped: cot(x) has no value at 0, and sec(x) no
            // root.
            {"x*cot(x)=0", "x=1.57079632679"},
            {"(x-2)*sec(x)=0", "x=2"},
            {"x*(sin(x)-3)=0", "x=0"},
            // However steep the function is at its root.
            {"tan(x)=100000000", "x=1.57079631679"},
            {"tan(x)=1e15", "x=1.57079632679"},

            // What cannot be solved stays an equation.
            {"x+1=x", "x+1=x"},
            {"x+1=y+2", "x+1=y+2"},
            {"exp(x)=0", "exp(x)=0"},
            {"sin(x+1)=0", "sin(x+1)=0"},
            {"sin(x)=2", "sin(x)-2=0"},
            {"arcsin(x)=3", "arcsin(x)-3=0"},
            {"tan(x)=1e300", "tan(x)-1e+300=0"},
            {"x^2*(x-1)=0", "x^2*(x-1)=0"},
            {"(x-1)/(x*x-1)=0", "(x-1)/(x^2-1)=0"},
            {"1e-20*x=2e-20*x", "1e-20*x=2e-20*x"},
            {"piecewise{x>0 ? 1, ? 0}=1", "piecewise { x>0 ? 1, ? 0 }-1=0"},
            {"(x>0)=(x>1)", "x>0=(x>1)"},
        });
    }
    void equations() { checkRow(Way::Simplify); }

    // The answer is a function, so its value at a point needs a call. With several variables the
    // first one counts: x*y over (y, x) gives x.
    void derivatives_data()
    {
        // For the exponent (x+x)/x the factor (2*x)/x stays unreduced; at x=3 the result is
        // 2*3^(2-1)=6, the slope of x^2 there. The inner derivative called with 3 is the number 6,
        // so x times it has slope 6.
        addRows({
            {"diff(x*x:x)", "x->2*x"},
            {"diff(x^3:x)", "x->3*x^2"},
            {"diff(x^1:x)", "x->1"},
            {"diff(y:x)", "x->0"},
            {"diff(sin(p^2):p)", "p->2*p*cos(p^2)"},
            {"diff(x^x:x)", "x->x^x*(ln(x)+1)"},
            {"diff(x*y:(y, x))", "(y, x)->x"},
            {"diff(vector{1, x^2}:x)", "x->vector { 0, 2*x }"},
            {"diff(vector{1, 2}:x)", "x->vector { 0, 0 }"},
            {"diff(piecewise{x>0 ? x^2, ? 1}:x)", "x->piecewise { x>0 ? 2*x, ? 0 }"},
            {"diff(diff(x^3:x):x)", "x->6*x"},
            // Powers that are constant, though their exponents mention x.
            {"diff((-1)^(x-x):x)", "x->0"},
            {"diff(0^(3*x-3*x):x)", "x->0"},
            {"diff((-2)^(x/2-x/2+0.5):x)", "x->0"},
            {"diff((-1)^(x*y-y*x):x)", "x->0"},
            // Without the logarithm of the base, which may have no value where the power has one.
            {"diff(x^((x+x)/x):x)", "x->(2*x)/x*x^((2*x)/x-1)"},
            {"diff(x^y:x)", "x->y*x^(y-1)"},
            {"diff(0^x:x)", "x->0"},
            {"diff((x-x)^(x^2):x)", "x->0"},
            {"diff(x*(diff(y^2:y))(3):x)", "x->6"},
            {"diff(sinh(x):x)", "! Could not calculate the derivative for 'diff(sinh(x):x)'"},
            {"diff(sum(x:x=1..x):x)", "! Could not calculate the derivative for 'diff(sum(x:x=1..x):x)'"},
            {nested("diff(", "x^x^x", ":x)", 30), tooLong},
        });
    }
    void derivatives() { checkRow(Way::Evaluate); }
};

// Starts a core application, so no display is needed. The moc output follows because the class is
// declared in a source file.
QTEST_GUILESS_MAIN(AnswersTest)
#include "answerstest.moc"
