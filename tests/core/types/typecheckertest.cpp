/*
 * Runs formulas through ExpressionTypeChecker and compares the type and errors it gives with fixed
 * text, with readings worked out beside random input, or with what Calculator computes. A script
 * goes through Check, which stores its declarations, checks its last statement and keeps the type
 * and errors for outcome() or verdict() to turn into text. Fixed cases are table rows made by
 * addRows, while series, nested and soundExpression build the long, deep and random ones. The
 * random tests derive the expected answer from flags or positions noted while they build the text,
 * so a form and its flags must change together. Each Check has its own variables and checker, so
 * nothing one script declares reaches the next.
 */
#include "support/calculator.h"
#include "support/seed.h"

#include <norvane/analyzer.h>
#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/container.h>
#include <norvane/expressiontypechecker.h>
#include <norvane/list.h>
#include <norvane/matrix.h>
#include <norvane/variables.h>

#include <QRandomGenerator>
#include <QTest>

#include <functional>

using namespace Norvane;

namespace {

/// Checks the last of some statements, separated by semicolons, after storing the declarations before it.
/// A stands for a 2 by 3 matrix, and width is a function of an object.
struct Check
{
    // The declarations are stored in turn but not checked here, so one may use a name that a later
    // one defines, as in "a:=b; b:=a; a". The last statement is never stored, even if it is a
    // declaration itself: "f:=true; f:=x->f(x-1)+1" checks the second f while the variables hold
    // the first.
    explicit Check(const QString& script)
    {
        QStringList statements = script.split(';');
        // The last statement has to be taken off before A is appended, or A's declaration would be
        // the one checked. A script without a semicolon leaves the list empty here, and A is then
        // the one thing stored.
        const Expression last(statements.takeLast());
        statements += "A:=matrix{matrixrow{1,2,3}, matrixrow{4,5,6}}";
        for (const QString& statement : qAsConst(statements)) {
            const Expression declaration(statement);
            // A comes last in the list, so it replaces an A that the script declares.
            variables.modify(declaration.name(), declaration.declarationValue());
        }
        run(last);
    }

    // Takes a tree built by hand, without going through the parser. A is not stored on this path,
    // so such a tree can't count on it; box is, since run() adds it.
    explicit Check(Object* tree) { run(Expression(tree)); }

    // Both constructors end here. The order matters: box and the signatures must be in place
    // before check(), and the checker's errors are read after it.
    void run(const Expression& expression)
    {
        // Worked out once and kept for the whole run, since the tests build thousands of Checks.
        // It stays constant, and width goes into a copy, so the shared table holds nothing but the
        // built-in commands.
        static const auto commands = Analyzer().builtinMethods()->signatures();
        auto signatures = commands;
        // The type reads Box -> num: the first type is the parameter and the one added last is the
        // result. That is why "width(box)" is num while "width(1)" can't be called.
        signatures["width"] = ExpressionType(ExpressionType::Lambda, ExpressionType(QString("Box")))
                                  .addParameter(ExpressionType(ExpressionType::Value));
        variables.modify("box", Expression::constructCustomObject(1, nullptr));
        checker.initializeVars(signatures);
        type = checker.check(expression);
        // What the expression itself reports comes before what the checker reports, and outcome()
        // shows them in that order.
        errors = expression.error() + checker.errors();
    }

    /// The type, then each error after an exclamation mark.
    QString outcome() const { return (QStringList(type.toString()) + errors).join(" ! "); }

    /// The first alternative of the type if there are no errors, else the last error.
    QString verdict() const
    {
        // With several errors the last one decides, so a row of largeInputs can name the limit
        // that ended the check without listing what was reported before it.
        if (!errors.isEmpty())
            return errors.last();
        // For a type with several alternatives, such as num | <a,-1>, contained() gives the first,
        // here num. Any other type is written whole.
        return (type.type() == ExpressionType::Many ? type.contained() : type).toString();
    }

    // Declared before checker, which is given its address and reads what run() and the constructor
    // store later. Members are destroyed in reverse order, so the variables also outlive the
    // checker.
    Variables variables;
    ExpressionTypeChecker checker{&variables};
    ExpressionType type;
    QStringList errors;
};

// Fills the table of a _data slot. The columns are named script and expected, and the test slots
// fetch them by these names.
void addRows(std::initializer_list<std::pair<QString, QString>> rows)
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // The length in the row name tells apart long scripts that start alike. The sums of 1000 and
    // of 20'000 unknowns share their first 70 characters, but the first row ends in (4889) and the
    // second, with its vector added, in (128901).
    for (const auto& [script, expected] : rows)
        QTest::newRow(qPrintable(QString("%1 (%2)").arg(script.left(70)).arg(script.size())))
            << script << expected;
}

/// @p count copies of @p pattern, in which # becomes the number of the copy and $ that of the next.
QString series(const QString& pattern, const QString& separator, int count)
{
    // With the pattern "a#:=a$+1;", an empty separator and a count of 2 this gives
    // "a0:=a1+1;a1:=a2+1;". A pattern without # or $ is repeated unchanged, which is how equal
    // matrix rows are made.
    QStringList terms;
    // The pattern is copied for every term because replace() edits in place. Each # in a term gets
    // the same number, so "x#*y#" has x3*y3 as its fourth term.
    for (int i = 0; i < count; ++i)
        terms += QString(pattern).replace('#', QString::number(i)).replace('$', QString::number(i + 1));
    return terms.join(separator);
}

// For example, "sin(", "true", ")" and 2 levels give "sin(sin(true))"; 0 levels give the core
// alone.
QString nested(const QString& open, const QString& core, const QString& close, int levels)
{
    return open.repeated(levels) + core + close.repeated(levels);
}

/// A random expression that is sound by construction. Its sort is N for a number, B for a truth value, V for
/// a vector of two numbers, M for a 2 by 2 matrix, L for a list of numbers or F for a function of a number.
/// The unknowns x, y, p, v, m, l and f are of these sorts.
QString soundExpression(QChar sort, int levels, QRandomGenerator& random)
{
    // Capital letters are placeholders that get replaced, so no form may use one for anything
    // else. The first two forms of each sort must stay free of them, because they are the ones
    // that end the recursion. A form that binds a name must give it the sort it has outside:
    // "sum(N:v@M)" runs v over the rows of a 2 by 2 matrix, so v is still a vector of two numbers
    // wherever V is filled in.
    static const QMap<QChar, QStringList> forms{
        {'N',
         {"x", "y", "2", "N+N", "N*N", "-N", "N/N", "N^N", "sin(N)", "V[N]", "L[N]", "card(L)", "F(N)",
          "sum(N:x=N..N)", "product(N:y@L)", "sum(N:v@M)", "piecewise{B?N,?N}", "times(N,N,N)"}},
        {'B', {"p", "true", "N<N", "V=V", "and(B,B)", "forall(B:x@V)"}},
        {'V', {"v", "vector{1,2}", "vector{N,N}", "V-V", "N*V", "V/N", "M*V", "M[N]", "-V", "(v->V)(V)"}},
        {'M',
         {"m", "matrix(2)", "matrix{matrixrow{N,N},matrixrow{N,N}}", "M*M", "M+M", "N*M", "M^N",
          "transpose(M)", "V*transpose(V)"}},
        {'L', {"l", "list{}", "list{N,N}", "range(N,N)", "union(L,L)", "map(F,L)", "filter(x->B,L)"}},
        {'F', {"f", "x->x", "x->N", "y->N"}}};
    const QStringList choices = forms[sort];
    QString text;
    // Once no levels are left, the choice is limited to the first two forms, which hold no
    // placeholder. Starting at 4 levels, the text is thus nested at most five forms deep.
    for (QChar character : choices[random.bounded(levels > 0 ? choices.size() : 2)])
        text += character.isUpper() ? soundExpression(character, levels - 1, random) : QString(character);
    // The parentheses keep an inserted form together as one operand. In "F(N)", x->x and y give
    // "(x->x)(y)"; without them "x->x(y)" would move the call into the body of the function. Names
    // and digits of one character need none.
    return text.size() > 1 ? '(' + text + ')' : text;
}

Composite* withChildren(Composite* parent, std::initializer_list<Object*> children)
{
    // Assigns the whole child list at once, so a test can also set an empty list or a null child.
    // The parent is returned so that the call can stand inside a larger expression.
    parent->children() = children;
    return parent;
}

} // namespace

// Qt Test runs each private slot as a test and takes a slot whose name ends in _data as the table
// of the test named before it.
class TypeCheckerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void types_data()
    {
        // The expected text must match outcome() to the letter, with alternatives and errors in
        // order. [t] is a list, <t,n> a vector of n elements, {t,RxC} a matrix of R rows and C
        // columns, and single letters are open types. A negative size is unknown, and equal
        // negative numbers mean equal sizes: -1x-1 is any square matrix, -1x-2 any matrix. So
        // "list{A, transpose(A)}" gives [{num,-1x-2}], as 2x3 and 3x2 have no size in common, and
        // "A*matrix(3,4,1)" keeps A's two rows but leaves the columns open.
        addRows({
            // Values
            {"and(true, 1<2)", "bool"},
            {"\"ab\"", "[char]"},
            {"list{}", "[a]"},
            {"list{list{}, list{i}}", "[[num]]"},
            {"list{A, transpose(A)}", "[{num,-1x-2}]"},
            {"width(box)", "num"},

            // Operators
            {"x+1", "num"},
            {"-x", "num | <a,-1>"},
            {"x->x*x", "(num -> num) | (<num,-1> -> <num,-1>) | ({num,-1x-1} -> {num,-1x-1})"},
            {"(x,y)->plus(x,-y,3)", "num -> num -> num"},
            {"times(2, A, vector{1,2,3})", "<num,2>"},
            {"A*transpose(A)", "{num,2x2}"},
            {"transpose(A)*A*transpose(A)", "{num,3x2}"},
            {"vector{1,2}*transpose(vector{1,2,3})", "{num,2x3}"},
            {"(A*transpose(A))^2", "{num,2x2}"},
            {"A+transpose(A)",
             "err ! Addition of two matrices is allowed provided that both matrices have the "
             "same number of rows and the same number of columns ! Could not solve "
             "'A+transpose(A)'"},
            {"A^2", "err ! Cannot compute 'power' for non square matrix ! Could not solve 'A^2'"},
            {"A*A",
             "err ! Multiplication of two matrices is allowed provided that the number of columns of the "
             "first matrix equals the number of rows of the second matrix ! Could not solve 'A*A'"},
            {"vector{1,2}*A",
             "err ! Multiplication between a vector and a matrix is allowed provided that the "
             "matrix has only one matrixrow element ! Could not solve 'vector { 1, 2 }*A'"},
            {"f:=M->M^2; f(A)", "err ! Cannot compute 'power' for non square matrix ! Could not call 'f(A)'"},
            {"f:=M->M^2; h:=x->f(x)+1; h(A)",
             "err ! Cannot compute 'power' for non square matrix ! Could not "
             "call 'h(A)'"},
            {"r:=M->piecewise{M=M ? M^2, ? r(M)}; r(A)",
             "err ! Cannot compute 'power' for non square matrix ! "
             "Could not call 'r(A)'"},
            {"(v->v+vector{1,2})(vector{1,2,3})", "err ! Cannot operate 'plus' on different sized vectors. ! "
                                                  "Could not call '(v-&gt;v+vector { 1, 2 })(vector "
                                                  "{ 1, 2, 3 })'"},
            {"vector{1,2}=vector{1,2,3}", "err ! Cannot operate 'eq' on different sized vectors. ! Could not "
                                          "solve 'vector { 1, 2 }=vector { 1, 2, 3 }'"},
            {"A*matrix(3,4,1)", "{num,2x-1}"},
            {"A[1]", "<num,3>"},
            {"union(\"a\", \"b\")[1]", "char"},
            {"(x,y)->x=y", "a -> a -> bool"},

            // Functions
            {"(x,y)->x", "a -> b -> a"},
            {"(f,g)->x->f(g(x))", "(a -> b) -> (c -> a) -> (c -> b)"},
            {"add:=x->y->x+y; (add(vector{1,2}))(vector{3,4})", "<num,2>"},
            {"id:=x->x; id(id(1)>0)", "bool"},
            {"both:=(u,v)->card(u)+card(v); both(vector{1}, vector{1,2})", "num"},
            {"map(x->x>1, filter(x->x+x=2, list{1,2}))", "[bool]"},
            {"f:=n->piecewise{n=0 ? 1, ? n*f(n-1)}", "num -> num"},
            {"f:=n->piecewise{n<2 ? n, ? f(n-1)+f(n-2)}; f", "num -> num"},
            {"even:=n->piecewise{n=0 ? true, ? odd(n-1)}; odd:=n->not(even(n)); list{even(2), odd(2)}",
             "[bool]"},
            {"f:=true; f:=x->f(x-1)+1", "num -> num"},
            {"a:=b; b:=a; a", "a"},
            {"det:=m->m[1][1]*m[2][2]-m[1][2]*m[2][1]; det(A)", "num"},
            {"f:=(a,b,c,d,g)->a*b*c*d*g; m:=A*transpose(A); f(m,m,m,m,m)", "{num,2x2}"},
            {"f:=(a,b,c,u,v,w)->a*u+b*v+c*w; f(1,2,3,A[1],A[1],A[2])", "<num,3>"},
            {"diff(card(x):x)", "num -> num"},
            {"diff(x*y:(x,y))", "num -> num -> num"},

            // Bound variables and scopes
            {"(a,b)->sum(k*k : k=a..b)", "num -> num -> num"},
            {"n->exists(k>2 : k=1..n)", "num -> bool"},
            {"sum(row : row@A)", "<num,3>"},
            {"l->sum(x : x@l)", "([a] -> a) | (<a,-1> -> a) | ({a,-1x-2} -> <a,-2>)"},
            {"sum((x->card(x))(\"a\") : x=1..3)", "num"},
            {"x->forall(x : x@map(y->y>0, x))", "[num] -> bool"},
            {"pi->not(pi)", "bool -> bool"},
            {"x:=\"ab\"; a:=x; sum(card(a) : x=1..2)", "num"},
            {"x:=\"ab\"; a:=x; x->a", "a -> [char]"},

            // Commands
            {"matrix(2,3,1)", "{num,-1x-2}"},
            {"n->vector(n,7)", "a -> <num,-1>"},
            {"vector(\"ab\")", "<char,-1>"},
            {"diag(1,2)", "<num,-1> | {num,-1x-2}"},
            {"diag(A)+vector{1,2}", "<num,2>"},
            {"blockmatrix(matrixrow{A, A*transpose(A)})", "{num,-1x-2}"},
            {"blockmatrix(matrixrow{matrix{matrixrow{1}}, matrix{matrixrow{2}}, matrix{matrixrow{3}}})",
             "{num,-1x-2}"},
            {"blockmatrix(vector{A, A}, vector{A, A})", "{num,-1x-2}"},
            {"blockdiag(A, transpose(A))", "{num,-1x-2}"},
            {"n->range(1,-n)", "num -> [num]"},
            {"r:=range; map(r, r(1,5,2))", "[[num]]"},
            {"eigenvectors(identitymatrix(2))[1]", "<num,-1>"},
            {"range:=3; range+1", "num"},

            // Errors
            {"1+true", "err ! Could not find a type that unifies 'plus' ! Could not solve '1+true'"},
            {"plus(1,2,true)", "num ! Could not find a type that unifies 'plus'"},
            {"x->sin(not(x))", "a -> err ! Could not solve 'sin(not(x))'"},
            {"A*A[1][1]", "err ! Could not find a type that unifies 'times' ! Could not solve 'A*A[1][1]'"},
            {"transpose(A)*A[1]",
             "err ! Multiplication between a matrix and a vector is allowed provided that the number of "
             "columns "
             "of the matrix equals the size of the vector ! Could not solve 'transpose(A)*A[1]'"},
            {"vector{1,true}", "err"},
            {"vector{1,true,2}", "<num,3> ! Unexpected type"},
            {"list{sin(true), 2}", "[num] ! Could not solve 'sin(true)'"},
            {"piecewise{1 ? 2, ? 3}", "num ! Cannot convert '1' to 'bool'"},
            {"piecewise{x>1 ? 2, ? true}", "err ! Could not determine the type for piecewise"},
            {"piecewise{x ? x+1, ? 0}", "err ! Could not determine the type for piecewise"},
            {"sum(k : k=true..3)", "num ! Cannot convert 'true' to 'num'"},
            {"sum(1 : k@3)", "num ! The domain should be either a vector or a list"},
            {"sum(not(k) : k@range(3))", "err ! Could not solve 'not(k)'"},
            {"x->x(x)", "a -> err ! Cannot call 'x'"},
            {"f:=x->f(x,1)+1", "a -> num ! Incoherent type for the variable 'f'"},
            {"pi(1)", "err ! Could not call 'pi(1)'"},
            {"width(1)", "err ! Could not call 'width(1)'"},
            {"comb(sin(true), 1)", "num ! Could not solve 'sin(true)'"},
            {"id:=x->x; id(1,2)", "err ! Invalid parameter count for 'id(1, 2)'. Should have 1 parameters. ! "
                                  "Could not call 'id(1, 2)'"},
            {"range(1,true)", "err ! Cannot reduce 'bool' to 'num'. Invalid type of parameter '2' for "
                              "'range(1, true)' ! Could not call 'range(1, true)'"},
            {"f:=(x,y)->y+1; f(1,true)",
             "err ! Cannot compare 'bool' to 'num'. Invalid type of parameter '2' "
             "for 'f(1, true)' ! Could not call 'f(1, true)'"},
        });
    }

    void types()
    {
        QFETCH(QString, script);
        // The whole text is compared, so an extra alternative or an extra error fails a row just
        // as a wrong type does.
        QTEST(Check(script).outcome(), "expected");
    }

    void largeInputs_data()
    {
        // Expected where a short script stands for a huge type. With d0:=x->list{x}, each further
        // d applies the one before it twice, so d1 wraps its argument in 2 lists, d2 in 4, and d30
        // would wrap it in 2^30, over a thousand million. In the other row each call of d uses its
        // argument's type twice, so 40 nested calls double it 40 times.
        const QString tooComplex = "The type of the expression is too complex";
        const QString row = "matrixrow{x*y, -x, x+y*y, x/y-x^2}";
        // Nesting of 2400 stays below the 2500 levels that the error message names. Declarations
        // that lead to one another count as depth too: the chain of 2000 gives num, while the one
        // of 3000 sums goes over the limit. Width isn't limited that way, as the chains of 20'000
        // operands show.
        addRows({
            {nested("list{", "-x", "}", 30), nested("[", "num", "]", 30)},
            {nested("list{", "1", "}", 2400), nested("[", "num", "]", 2400)},
            {nested("f(", "1", ")", 2400), "num"},
            {nested("sum(", "x+1", ":x@l)", 1200), "num"},
            {series("a#", "*", 20), "num"},
            {series("a#", "*", 20) + "+vector{1,2}", "<num,2>"},
            {series("a#", "+", 1000), "num"},
            {"vector{1,2}+" + series("a#", "+", 20'000), "<num,2>"},
            {series("a#", "+", 20'000) + "+vector{1,2}", "<num,2>"},
            {series("a#", "*", 20'000), "num"},
            {series("a#", "*", 20'000) + "+vector{1,2}", "<num,2>"},
            {'(' + series("a#", "*", 1000) + ")+(" + series("b#", "*", 1000) + ")+(" + series("c#", "*", 1000)
                 + ")+vector{1,2}",
             "<num,2>"},
            {series("x*y", "+", 2000), "num"},
            {"card(list{" + series("2*x#", ",", 20'000) + "})", "num"},
            {"vector{" + series("x#^2", ",", 5000) + "}", "<num,5000>"},
            {series("a#*b#*c#*d#", "+", 10), "num"},
            {"vector{" + series("-a#*b#", ",", 50) + "}", "<num,50>"},
            {"matrix{" + series(row, ",", 4) + "}", "{num,4x4}"},
            {series("a#:=a$+1;", "", 2000) + "a0", "num"},
            {series("a#:=sum(a$ : k=1..2);", "", 3000) + "a0",
             "The expression is nested more than 2500 levels deep"},
            {"d:=x->f->f(x,x);" + nested("d(", "1", ")", 40), tooComplex},
            {series("d$:=x->d#(d#(x));", "", 30) + "d0:=x->list{x}; d30", tooComplex},
        });
    }

    void largeInputs()
    {
        QFETCH(QString, script);
        // Compares verdict() and not outcome(), since a long product of unknowns can have many
        // alternatives and the rows state the first.
        QTEST(Check(script).verdict(), "expected");
    }

    void aDeepErrorIsNotRepeatedAtEveryLevel()
    {
        // The innermost sin is the one that can't be solved, and its message has to come first.
        const Check check(nested("sin(", "true", ")", 2400));
        QCOMPARE(check.errors.first(), "Could not solve 'sin(true)'");
        // One message for every enclosing sin would make 2400 of them, far above this bound.
        QVERIFY(check.errors.size() < 100);
    }

    /// A list of formulas of unknowns, each of which may be a number, a vector or a matrix, keeps every
    /// reading that they all have, however long it is and wherever a name comes back; after an element that
    /// fits none of them, the list has the readings of the elements that follow it.
    void aLongSequenceKeepsTheReadingsItsElementsShare()
    {
        // What a formula allows besides being a number, which all of these can be. The flags of
        // the elements are combined with "and" to give the readings of the whole list.
        struct Form
        {
            QString pattern;
            bool isVector;
            // Set if the vector may have elements of any type, as for -x#, which gives <a,-1>;
            // otherwise they are numbers. It has no effect where isVector is false.
            bool holdsAnything;
            bool isMatrix;
            // Set if the matrix reading asks for as many rows as columns, as x#^2 does.
            bool isSquare;
        };
        const QVector<Form> forms{{"2*x#", true, false, true, false},
                                  {"x#^2", false, false, true, true},
                                  {"x#/2", true, false, false, false},
                                  {"x#+y#", true, false, true, false},
                                  {"-x#", true, true, false, false}};
        QRandomGenerator random(testSeed(7));
        for (int round = 0; round < 40; ++round) {
            // Every fourth round may reach 3000 elements, the others 100. A list needs at least 3
            // to get a misfit, which then falls between the second element and the last but one,
            // so that an element always follows it.
            const int count = 1 + random.bounded(round % 4 ? 100 : 3000);
            QVector<Form> chosen;
            // The same form may be drawn twice, so a list can have fewer kinds of formula than
            // entries in chosen.
            for (int kinds = 1 + random.bounded(3); chosen.size() < kinds;)
                chosen += forms[random.bounded(forms.size())];
            // Where the first element is the misfit, the second is one too.
            const int misfit = round % 3 || count < 3 ? -1 : 1 + random.bounded(count - 2);

            QStringList elements;
            bool isVector = true;
            bool holdsAnything = true;
            bool isMatrix = true;
            bool isSquare = true;
            for (int i = 0; i < count; ++i) {
                // A name comes back only in a formula of the same form: x#^2 asks a matrix to be square.
                const int which = random.bounded(chosen.size());
                const Form& form = chosen[which];
                // Each entry of chosen has its own block of numbers: with a count of 100, entry 2
                // uses 200 to 299. About one name in twenty is drawn at random from the block and
                // may thus repeat one used before or after it.
                const int name = count * which + (random.bounded(20) ? i : random.bounded(count));
                elements += i == misfit ? "true" : QString(form.pattern).replace('#', QString::number(name));
                // Elements up to the misfit leave no trace in the expected readings. Without a
                // misfit the index is -1, so all elements count and elements[misfit + 1] is the
                // first of the list.
                if (i > misfit) {
                    isVector &= form.isVector;
                    holdsAnything &= form.holdsAnything;
                    isMatrix &= form.isMatrix;
                    // Matrices of different sizes go together as one of any size.
                    isSquare &= form.isSquare && elements.last() == elements[misfit + 1];
                }
            }
            // The order of number, vector and matrix matters because the joined text is compared.
            // If all elements are x3^2 the matrix reading stays [{num,-1x-1}]; with x3^2 and x5^2
            // the sizes may differ and it becomes [{num,-1x-2}].
            QStringList readings{"[num]"};
            if (isVector)
                readings += holdsAnything ? "[<a,-1>]" : "[<num,-1>]";
            if (isMatrix)
                readings += isSquare ? "[{num,-1x-1}]" : "[{num,-1x-2}]";
            // Errors follow the complete type in outcome(), so the message goes on the last
            // reading, whichever that is: "[num] | [<num,-1>] ! Unexpected type".
            if (misfit >= 0)
                readings.last() += " ! Unexpected type";

            const QString text = "list{" + elements.join(',') + '}';
            QCOMPARE(Check(text).outcome(), readings.join(" | "));
        }
    }

    /// A long list of formulas of different unknowns with many readings each, such as x*y, is accepted, and
    /// one element that fits none of them is told.
    void aLongSequenceOfFormulasWithManyReadingsIsChecked()
    {
        const QStringList forms{"x#*y#", "card(x#)", "x#[1]*2", "x#*y#+z#"};
        QRandomGenerator random(testSeed(9));
        for (int round = 0; round < 12; ++round) {
            // At least 4 elements, so that count - 3 below is 1 or more and there is a place for
            // the misfit: with 4 elements it can only be the second.
            const int count = 4 + random.bounded(round % 3 ? 300 : 3000);
            QStringList elements;
            for (int i = 0; i < count; ++i)
                elements += QString(forms[random.bounded(forms.size())]).replace('#', QString::number(i));
            const bool hasMisfit = round % 2;
            // Neither first nor last, nor next to last: a list whose last element fits nothing before it has
            // no type, and a reading that stands in for those cut takes a truth value, so that the misfit
            // may be told only at the element after it.
            if (hasMisfit)
                elements[1 + random.bounded(count - 3)] = "true";

            const Check check("list{" + elements.join(',') + '}');
            const QStringList expected = hasMisfit ? QStringList{"Unexpected type"} : QStringList();
            // The readings themselves aren't compared, as these formulas have too many to write
            // down. The list must still have a type, even with the misfit in it.
            QVERIFY2(!check.type.isError(), qPrintable(check.outcome()));
            // Exactly one message is expected for the one misfit, so reporting it again at later
            // elements fails as well.
            QCOMPARE(check.errors, expected);
        }
    }

    /// A long sum or difference of formulas of unknowns keeps every reading that its operands share, and a
    /// known vector or matrix anywhere in it gives it its type.
    void aLongChainKeepsTheReadingsItsOperandsShare()
    {
        // One flag is enough here, since all four forms can be a number or a vector of numbers.
        struct Form
        {
            QString pattern;
            bool isMatrix;
        };
        const QVector<Form> forms{{"a#", true}, {"2*a#", true}, {"-a#", false}, {"a#/2", false}};
        // In the order of the readings below, number, vector and matrix, because one index picks
        // from both lists.
        const QStringList known{"2", "vector{1,2}", "matrix{matrixrow{1,2},matrixrow{3,4}}"};
        QRandomGenerator random(testSeed(8));
        for (int round = 0; round < 40; ++round) {
            const int count = 2 + random.bounded(round % 4 ? 100 : 3000);
            QStringList operands;
            bool isMatrix = true;
            for (int i = 0; i < count; ++i) {
                const Form& form = forms[random.bounded(forms.size())];
                // All forms share one set of names here, unlike in the list test. A name that
                // returns in another form rules out no more than the forms do by themselves, as a
                // single operand without a matrix reading already drops it for the whole sum.
                const int name = random.bounded(20) ? i : random.bounded(count);
                operands += QString(form.pattern).replace('#', QString::number(name));
                isMatrix &= form.isMatrix;
            }
            QStringList readings{"num", "<num,-1>"};
            if (isMatrix)
                readings += "{num,-1x-2}";
            // In half of the rounds an operand of known type is put anywhere, both ends included,
            // and leaves its own reading as the only one. A matrix can be drawn only if readings
            // has its third entry, that is, if every operand allows one.
            if (random.bounded(2)) {
                const int kind = random.bounded(readings.size());
                operands.insert(random.bounded(count + 1), known[kind]);
                readings = QStringList{"num", "<num,2>", "{num,2x2}"}.mid(kind, 1);
            }

            const QString text = operands.join(random.bounded(2) ? "+" : "-");
            QCOMPARE(Check(text).outcome(), readings.join(" | "));
        }
    }

    /// A long product of unknowns, whose readings multiply with each operand, keeps each shape that its value
    /// can take, so that what is added to it is checked against all of them; and a name that comes back in a
    /// way that no reading allows is still told. The product can be a vector where one operand can be one,
    /// and a matrix where the last can be one: a matrix times a number is not defined, nor is the negative of
    /// a matrix.
    void aLongProductKeepsEachShapeOfItsValue()
    {
        const QStringList forms{"a#", "-a#", "sin(a#)"};
        // added and shapes are indexed by the same kind: 0 for a number, 1 for a vector, 2 for a
        // matrix. Their entries must stay in step.
        const QStringList added{"2", "vector{1,2}", "matrix{matrixrow{1,2},matrixrow{3,4}}"};
        const QStringList shapes{"num", "<num,2>", "{num,2x2}"};
        const QString misfit = "Could not find a type that unifies 'times'";
        QRandomGenerator random(testSeed(9));
        for (int round = 0; round < 40; ++round) {
            const int count = 2 + random.bounded(round % 4 ? 200 : 3000);
            QStringList operands;
            // Positions of the operands of the form sin(a#), whose names can be nothing but
            // numbers. They also serve as the numbers of the names, since operand i uses a
            // followed by i.
            QVector<int> numbers;
            for (int i = 0; i < count; ++i) {
                const QString& form = forms[random.bounded(forms.size())];
                operands += QString(form).replace('#', QString::number(i));
                if (form.startsWith("sin"))
                    numbers += i;
            }
            // A number always fits. A vector needs one operand outside sin, hence the comparison
            // with count, and a matrix needs a plain a# at the end; "-a#" and "sin(a#)" start with
            // other characters.
            QVector<int> kinds{0};
            if (numbers.size() < count)
                kinds += 1;
            if (operands.last().startsWith('a'))
                kinds += 2;
            const int kind = kinds[random.bounded(kinds.size())];
            // A name that the product takes as a number, taken again as something to select from.
            const bool misfits = !numbers.isEmpty() && random.bounded(3) == 0;
            // The selection goes behind the last sin, so the name it uses has already been taken
            // as a number. With 5 operands and the last sin at index 3, it is inserted at 4 or 5.
            // The list has at least 2 operands, so index 2 is always a valid place.
            if (misfits) {
                const QString selection = QString("a%1[1]").arg(numbers[random.bounded(numbers.size())]);
                // Not second, where a misfit leaves nothing to go on with.
                const int after = numbers.last() + 1 + random.bounded(count - numbers.last());
                operands.insert(std::max(2, after), selection);
            }

            const QString text = operands.join('*') + '+' + added[kind];
            const Check check(text);
            // Different readings of the operands can give the same result, so equal alternatives
            // are merged before the comparison; one shape must remain.
            QStringList readings = check.type.toString().split(" | ");
            readings.removeDuplicates();
            QVERIFY2(readings.join(" | ") == shapes[kind],
                     qPrintable(text.left(200) + " is " + check.outcome().left(200)));
            QCOMPARE(check.errors.contains(misfit), misfits);
        }
    }

    /// A long chain in which each name comes back in the form it had at first can always be a number, so
    /// whatever readings are let go on the way, it is accepted.
    void aLongChainWhoseNamesComeBackAlikeIsAccepted()
    {
        const QStringList forms{"a#", "-a#", "sin(a#)", "card(a#)", "a#[1]", "x#*y#", "(a#+b#)"};
        const QStringList operators{"+", "-", "*"};
        QRandomGenerator random(testSeed(10));
        for (int round = 0; round < 40; ++round) {
            const int count = 2 + random.bounded(round % 4 ? 200 : 3000);
            QStringList pool;
            for (int kinds = 1 + random.bounded(4); pool.size() < kinds;)
                pool += forms[random.bounded(forms.size())];
            // Keeps the form each number got first. Since about one operand in seven goes back to
            // a number up to i, some numbers are passed over and get their form only when drawn
            // later.
            QHash<int, QString> formOf;
            QStringList operands;
            for (int i = 0; i < count; ++i) {
                const int name = random.bounded(7) ? i : random.bounded(i + 1);
                if (!formOf.contains(name))
                    formOf.insert(name, pool[random.bounded(pool.size())]);
                operands += QString(formOf.value(name)).replace('#', QString::number(name));
            }
            // The 1 in the list makes the chain take its number reading, and card gives a number,
            // so the expected type is num whatever other readings the chain has.
            const QString text = "card(list{" + operands.join(operators[random.bounded(3)]) + ", 1})";
            const Check check(text);
            QStringList readings = check.type.toString().split(" | ");
            readings.removeDuplicates();
            QVERIFY2(readings == QStringList{"num"} && check.errors.isEmpty(),
                     qPrintable(text.left(200) + " is " + check.outcome().left(200)));
        }
    }

    /// However many readings a function has, a call that fits one of them is accepted.
    void soundExpressionsAreAccepted()
    {
        QRandomGenerator random(testSeed(3));
        // Half of the functions are stored first, which keeps their type.
        for (int i = 0; i < 1000; ++i) {
            // The parameters have the sorts that soundExpression gives these names, and the
            // arguments in the call below follow the same order. Changing a name or its sort means
            // changing all three places.
            const QString function = "((x,y,p,v,m,l,f)->" + soundExpression('N', 4, random) + ')';
            // Even rounds call the function where it is written. Odd ones declare it as g first
            // and call it by name.
            const QString text = QString(i % 2 ? "g:=%1; g" : "%1").arg(function)
                                 + "(1, 2, true, vector{1,2}, A*transpose(A), list{1}, x->x+1) + 1";
            const QString outcome = Check(text).outcome();
            QVERIFY2(outcome == "num", qPrintable(text + " is " + outcome));
        }
    }

    /// Where the checker knows the sizes of matrices, it accepts what the calculation can do, and gives the
    /// sizes of the result; where they do not fit, it says so as the calculation does.
    void sizesAgreeWithTheCalculation()
    {
        // For example, written(2, 3) gives two rows of three ones. Only the sizes matter to this
        // test.
        const auto written = [](int rows, int columns) {
            const QString row = "matrixrow{" + series("1", ",", columns) + '}';
            return "matrix{" + series(row, ",", rows) + '}';
        };
        const QMap<QChar, QStringList> names{{'M', {"P", "Q", "R", "S"}}, {'V', {"U", "W"}}};
        const QMap<QString, QString> values{{"P", written(2, 3)},  {"Q", written(3, 3)},
                                            {"R", written(3, 2)},  {"S", written(2, 2)},
                                            {"U", "vector{1, 2}"}, {"W", "vector{1, 2, 3}"}};
        // The first two forms are a bare M, the only choice once no levels are left, so the
        // recursion ends in a name. "(V*M)" needs a matrix of one row, which none of the four
        // named ones is; "transpose(M*V)" supplies it: P*W is a vector of 2, its transpose is 1 by
        // 2, and U times that is 2 by 2.
        const QStringList forms{"M",     "M",     "(M+M)",        "(M-M)", "(M*M)",
                                "(M^2)", "(2*M)", "transpose(M)", "(V*M)", "transpose(M*V)"};
        QRandomGenerator random(testSeed(5));
        // A std::function, because the lambda has to call itself by name.
        const std::function<QString(int)> draw = [&](int levels) {
            QString text;
            for (QChar character : forms[random.bounded(levels > 0 ? forms.size() : 2)]) {
                // Characters that stand for nothing find an empty list and are copied. V always
                // becomes a name, while M goes on to a smaller expression as long as levels
                // remain.
                const QStringList& named = names.value(character);
                text += named.isEmpty()                  ? QString(character)
                        : character == 'M' && levels > 0 ? draw(levels - 1)
                                                         : named[random.bounded(named.size())];
            }
            return text;
        };

        Calculator calculator;
        // Both sides get the same values: the checker reads them as declarations before the text,
        // the calculator as variables stored once for all rounds.
        QString declarations;
        for (auto value = values.begin(); value != values.end(); ++value) {
            declarations += QString("%1:=%2;").arg(value.key(), value.value());
            calculator.insertVariable(value.key(), calculator.value(value.value()));
        }
        int accepted = 0;
        for (int round = 0; round < 800; ++round) {
            const QString text = draw(3);
            const Check check(declarations + text);
            // Wrapping the names one after the other is sound because they are single capitals and
            // "any(P)" contains no other name, so no later replacement touches an earlier one.
            QString unchecked = text;
            for (const QString& name : values.keys())
                unchecked.replace(name, QString("any(%1)").arg(name));
            const Expression value = calculator.value(unchecked);
            // Has to hold both ways: an expression the checker rejects must fail in the
            // calculation, and one it accepts must succeed.
            QVERIFY2(check.errors.isEmpty() == calculator.isCorrect(), qPrintable(text));
            if (!calculator.isCorrect()) {
                // There is no value to measure after a failure, so the first messages are compared
                // and the round ends.
                QVERIFY2(check.errors.first() == calculator.errors().first(), qPrintable(text));
                continue;
            }
            const auto* matrix = objectCast<Matrix>(value.tree());
            // The type of a matrix is a sequence of rows: size() is their number and the size of
            // the contained type is that of the columns. For {num,2x3} these are 2 and 3.
            QVERIFY2(matrix && check.type.size() == matrix->rowCount()
                         && check.type.contained().size() == matrix->columnCount(),
                     qPrintable(text + " is " + check.type.toString()));
            ++accepted;
        }
        // Many random expressions have sizes that don't fit. Without this bound the test could
        // pass even if hardly any round reached the comparison of sizes.
        QVERIFY(accepted > 100);
    }

    /// A sum or a product is worked out from a number, whatever its terms are.
    void sumsAndProductsHaveTheTypeOfTheirValue()
    {
        const QStringList terms{"k",
                                "k>1",
                                "\"abc\"[k]",
                                "vector{k>2, true}",
                                "vector{vector{k}, vector{2}}",
                                "vector{\"abc\"[k]}",
                                "matrix{matrixrow{k, 1}, matrixrow{0, k}}",
                                "list{k}",
                                "x->x+k",
                                "piecewise{k>1 ? vector{k}, ? vector{true}}"};
        // k stays between 1 and 3, so "abc"[k] always finds a character. The range 1..1 covers a
        // sum of a single term.
        const QStringList ranges{"k=1..1", "k=1..2", "k=1..3", "k@list{1, 2}", "k@vector{2, 1, 2}"};
        QRandomGenerator random(testSeed(11));
        Calculator calculator;
        for (int round = 0; round < 200; ++round) {
            const QString text =
                QString("%1(%2 : %3)")
                    .arg(random.bounded(2) ? "sum" : "product", terms[random.bounded(terms.size())],
                         ranges[random.bounded(ranges.size())]);
            const Check check(text);
            const Expression value = calculator.value(text);
            QVERIFY2(check.errors.isEmpty() == calculator.isCorrect(), qPrintable(text));
            if (calculator.isCorrect()) {
                const QString type = check.outcome();
                // The value is written out and checked as a script of its own, and both must have
                // the same type: sum(k : k=1..3) is 6, and both are num.
                QVERIFY2(type == Check(value.toString()).outcome(), qPrintable(text + " is " + type));
            }
        }
    }

    void formulasReduceToTheirPlots()
    {
        // Each key is a formula whose type stands for one kind of plot, and its list holds
        // formulas that must fit that kind and no other.
        const QMap<QString, QStringList> formulasByModel{
            {"x->x+1", {"x->x", "x->3", "x->x*x", "x->-x", "q->3*sin(q/0.142)", "x->x*sum(t*t:t=0..3)"}},
            {"t->vector{t,1}", {"t->vector{t,t}", "t->vector{t,t**2}", "t->t*vector{1,2}"}},
            {"t->vector{t,t,1}", {"t->vector{t,t**2,t}", "t->transpose(A)*vector{t,-t}"}},
            {"(x,y)->x+y+1", {"(x,y)->x*y", "(x,y)->y", "(x,y)->y^2*(y^2-10)-x^2*(x^2-9)"}},
            {"(u,v)->vector{u,v,1}", {"(u,v)->vector{u,v,u*v}"}},
            {"(x,y,z)->x+y+z+1", {"(x,y,z)->x*y*z-x/z"}}};
        for (const QString& model : formulasByModel.keys()) {
            for (const QString& formula : formulasByModel[model]) {
                const Check check(formula);
                // Every formula is tried against all models, so a type that reduces too freely
                // fails too: "t->vector{t,t**2}" must fit the model with two components and not
                // the one with three.
                for (const QString& other : formulasByModel.keys())
                    QVERIFY2(check.type.canReduceTo(Check(other).type) == (other == model),
                             qPrintable(formula));
            }
        }
    }

    void namesAndAssumptions()
    {
        // y and k are bound, g is the name being declared and pi is known, so none of them may be
        // listed as undefined.
        const Check check("a:=b+1; g:=y->f(x, a)+sum(k*y : k=1..x)+g(y)+pi");
        // Names come in the order in which they are met, repeats included: b is reached through
        // the value of a, and x returns as the upper bound of the sum.
        QCOMPARE(check.checker.undefinedIdentifiers(), QStringList({"f", "x", "b", "x"}));
        QCOMPARE(check.checker.variablesTypes().value("a").toString(), "num");
        // b is missing here, although it is undefined, because it belongs to the stored value of a
        // and not to the expression checked.
        QCOMPARE(check.type.assumptions().keys(), QStringList({"f", "x"}));
        QCOMPARE(check.type.assumptions().value("f").toString(), "num -> num -> num");
    }

    void stepsOfTheCheckOnTheirOwn()
    {
        Variables variables;
        ExpressionTypeChecker checker(&variables);
        Ci x("x");
        Cn one(1);
        Cn yes(true);
        const Operator less(Operator::lt);
        const ExpressionType number(ExpressionType::Value);

        QCOMPARE(checker.solve(&less, {&x, &one}).toString(), "bool");
        // The truth value in the middle doesn't keep the common type from being num, and the test
        // of errors() below shows that commonType reports nothing about it.
        QCOMPARE(checker.commonType({&one, &yes, &one}), number);
        QCOMPARE(checker.typeIs(&x, number).value("x"), number);
        QVERIFY(checker.errors().isEmpty());

        ExpressionType::Assumptions assumptions;
        // An unknown x can be taken as a number, and the map then records what was assumed for it.
        // not(x) is a truth value, so no assumption about x makes it one.
        QVERIFY(ExpressionTypeChecker::inferType(Check("x").type, number, &assumptions));
        QCOMPARE(assumptions.value("x"), number);
        QVERIFY(!ExpressionTypeChecker::inferType(Check("not(x)").type, number, &assumptions));
    }

    void handBuiltTrees()
    {
        // The object is a node of the tree itself here, not a variable named box, and the call
        // must still find width's signature.
        Object* const box = Expression::constructCustomObject(1, nullptr).takeTree();
        QCOMPARE(Check(withChildren(new Apply, {new Ci("width"), box})).outcome(), "num");
        // A null pointer converts directly to Object*, so this picks the constructor for trees and
        // not the one for scripts. A missing tree, like an empty container below, gives the error
        // type without a message.
        QCOMPARE(Check(nullptr).outcome(), "err");
        QCOMPARE(Check(new Container(Container::math)).outcome(), "err");

        // Wrong in different ways: operators without operands, with a null one or without a bound
        // variable, a lambda without children, a piece without its condition or value, and a
        // declaration of a number instead of a name. Each must end in the same message and not in
        // a crash.
        for (Composite* malformed :
             {withChildren(new Apply(Operator::plus), {}), withChildren(new Apply(Operator::sin), {nullptr}),
              withChildren(new Apply(Operator::sum), {new Cn(1)}),
              withChildren(new Container(Container::lambda), {}),
              withChildren(new Container(Container::piece), {new Cn(1)}),
              withChildren(new Container(Container::declare), {new Cn(1), new List})})
            QCOMPARE(Check(malformed).outcome(), "err ! The expression is not correct");
    }
};

// Supplies main() with an application object that needs no display. The class with Q_OBJECT is
// defined in a .cpp file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TypeCheckerTest)
#include "typecheckertest.moc"
