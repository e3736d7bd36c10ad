/*
 * Prints expressions as infix text, HTML, content MathML and presentation MathML and compares the
 * results with exact strings. The data methods fill their tables through one helper, whose
 * overloads all end in the same two columns, and the matching test fetches one row at a time. The
 * remaining tests print trees that are incomplete or nested almost to the limit, and compare the
 * debug output of the tree walker and a generated dependency graph with fixed text.
 */
#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/container.h>
#include <norvane/expression.h>
#include <norvane/list.h>
#include <norvane/none.h>
#include <norvane/norvaneutils.h>
#include <norvane/sizelimits.h>
#include <norvane/variables.h>

#include <QRegularExpression>
#include <QTest>

using namespace Norvane;
using namespace std::complex_literals;

namespace {

/// Reads infix text, or MathML if it starts with '<', and drops the math root.
Expression read(const QString& text)
{
    const Expression expression(text, text.startsWith('<'));
    const auto* root = objectCast<Container>(expression.tree());
    const bool isMath = root && root->containerType() == Container::math;
    // The child is copied because it still belongs to the local expression, whose tree goes away
    // on return. A tree without a math root is passed on unchanged.
    return isMath ? Expression(root->at(0)->copy()) : expression;
}

// Builds the power from nodes instead of text, so the base can be one number node that holds -2,
// whatever the parser would make of "-2". The base becomes a branch of the new tree, so pass a
// fresh object.
Expression squareOf(Object* base)
{
    auto* power = new Apply(Operator::power);
    power->appendBranch(base);
    power->appendBranch(new Cn(2));
    return Expression(power);
}

/// The rows of a test of one notation.
class Rows
{
public:
    // QtTest needs the columns before the first row, so a data method has to create this object
    // before it adds anything. Each table thereby also gets a row without a tree, for which every
    // notation must give an empty string.
    Rows()
    {
        QTest::addColumn<Expression>("expression");
        QTest::addColumn<QString>("expected");
        add("no tree", Expression(), "");
    }

    void add(const char* name, const Expression& expression, const QString& expected)
    {
        QTest::newRow(name) << expression << expected;
    }
    void add(const char* text, const QString& expected) { add(text, read(text), expected); }
    // The row is named after both parts, so 1e-14 - 1i appears as "(1e-14, -1)" in the test log.
    void add(std::complex<double> number, const QString& expected)
    {
        QTest::addRow("(%g, %g)", number.real(), number.imag()) << Expression(Cn(number)) << expected;
    }
};

// Removes everything from a '<' to the next '>'. Escaped signs such as &lt; stay, and so does the
// bare '>' of an arrow, because no '<' is open before it.
QString withoutTags(QString markup)
{
    return markup.remove(QRegularExpression("<[^>]*>"));
}

} // namespace

class WritersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void infix_data()
    {
        // Texts in the loop must come back unchanged, which shows that their parentheses are kept
        // where they matter and that none are added. The rows after the loop are those whose
        // output differs from the input.
        Rows rows;
        // clang-format off
        for (const char* text : {
             "x:=3", "(x, y)->x*y", "f(x, y)", "f()", "(x->x+1)(3)", "(sin)(x)", "\"a\\\"%1\"", "list {  }",
             "matrix { matrixrow { 1, 2 } }", "piecewise { x>4 ? x->1, (x->x) ? 2, ? 0 }", "diff(x^2:x)",
             "sum(x:x=1..10)", "sum(x:(x, y)@a+b)", "sum(x:x=(-1)..(n+1))", "v[i+1][2]", "(a+b)[1]",
             "(a+b)*c", "(a+b)-c", "a-(b-c)", "-(a-b)", "a--b", "a*-b", "(a*b)/c", "a/(b/c)", "a/(-b*c)",
             "a^(b^c)", "-a^b", "(-a)^2", "a^-b", "(and(a, b))^2", "a=(b=c)", "(a<b)+1",
             "(x->x)+1", "a*(b*vector { 1 })", "2*matrix { matrixrow { 1 } }*(a*b)", "1e+15", "3000000000",
             // A name, a call, a selection or a bound variable may hold a matrix or a vector, whose products
             // do not associate.
             "a*(b*c)", "a*(b/c)", "a*(-b*c)", "M*(f(v)*v)", "M*(v[1]*v)", "sum(M*(k*v):k=1..2)", "a*(2*b)",
             "a*(b*2)",
             // The sign of -a*b is read as a's, and a matrix has no negation.
             "-(a*b)", "-(a*b)*c", "a^-(b*c)", "-(M*w)+v", "f(-(M*w))", "-(M*v)[1]",
             // Only a whole statement is written as a declaration.
             "x->declare { y, x }", "vector { declare { a, 1 }, a }", "f:=x->declare { g, x }",
             "declare { a, 1 }+a"})
            rows.add(text, text);
        // clang-format on
        rows.add("a*(2*3)", "a*2*3");
        rows.add("a*(2/3)", "a*2/3");
        rows.add("a*(-(2*3))", "a*-2*3");
        rows.add("(a*b)*c", "a*b*c");
        rows.add("a+(b-c)", "a+b-c");
        // Powers group from the left, so these parentheses are redundant, while a^(b^c) in the
        // loop above must keep its own.
        rows.add("(a^b)^c", "a^b^c");
        // At the end of a text the exponent -b stands bare, as in a^-b, but with another ^ after
        // it, it needs parentheses.
        rows.add("(a^-b)^c", "a^(-b)^c");
        rows.add("-(2*b)", "-2*b");
        rows.add("0.00001|f", "f(1e-05)");
        // Numbers are printed with 12 significant digits. That is why 3000000000 appears in full
        // above, while 1e+15, which has 16 digits, keeps its exponent.
        rows.add(1.0 / 3, "0.333333333333");
        rows.add(3.0 + 1i, "3+i");
        rows.add(3.0 - 2.5i, "3-2.5*i");
        // A part as small as 1e-14 is dropped when printing. Here only -i is left, and when the
        // imaginary part is the tiny one and the real part is 0, the result is a plain 0.
        rows.add(1e-14 - 1i, "-i");
        rows.add(2.0 + 1e-14i, "2");
        rows.add(1e-14i, "0");
        rows.add("truth value", Expression(Cn(true)), "true");
        rows.add("character", Expression(Cn(QChar('<'))), "<");
        // The list starts with a character but also holds a number, so it must be written as a
        // list and not as quoted text.
        auto* mixed = new List;
        mixed->appendBranch(new Cn(QChar('a')));
        mixed->appendBranch(new Cn(1));
        rows.add("a character and a number", Expression(mixed), "list { a, 1 }");
        // Without parentheses, -2^2 would be read as -(2^2), which is -4 instead of 4.
        rows.add("negative base", squareOf(new Cn(-2)), "(-2)^2");
        rows.add("complex base", squareOf(new Cn(2i)), "(2*i)^2");

        // This lambda has a body but no bound variable. It is written as the bare name, without an
        // arrow, and needs no parentheses as a base.
        auto* builtin = new Container(Container::lambda);
        builtin->appendBranch(new Ci("range"));
        rows.add("lambda without parameters", squareOf(builtin), "range^2");
    }

    void infix()
    {
        QFETCH(Expression, expression);
        QFETCH(QString, expected);
        QCOMPARE(expression.toString(), expected);

        // The HTML without its tags must be the infix text with '<' and '"' escaped. The
        // replacements change the expected string in place, so the plain comparison has to come
        // first.
        const QString shown = withoutTags(expression.toHtml());
        QCOMPARE(shown, expected.replace('<', "&lt;").replace('"', "&quot;"));
    }

    void html_data()
    {
        const auto span = [](const char* role, const char* text) {
            return QString("<span class='%1'>%2</span>").arg(role, text);
        };
        const auto op = [span](const char* symbol) { return span("op", symbol); };
        const QString x = span("var", "x");
        const QString one = span("num", "1");

        Rows rows;
        rows.add("f(x<1)", span("func", "f") + op("(") + x + op("&lt;") + one + op(")"));
        rows.add("vector{1, x}", span("keyword", "vector ") + op("{ ") + one + op(", ") + x + op(" }"));
        // The comma between parameters stands outside any span, whereas the one between the
        // elements of the vector above is marked as an operator. The colon of the sum below is
        // unmarked too.
        rows.add("(x, y)->1", op("(") + x + ", " + span("var", "y") + op(")") + op("->") + one);
        rows.add("sum(1:x@x)", span("func", "sum") + op("(") + one + ":" + x + op("@") + x + op(")"));
        rows.add("piecewise{?1}", "piecewise" + op(" { ") + op("? ") + one + op(" }"));
        rows.add("\"a<b\"", span("string", "&quot;a&lt;b&quot;"));
        // The name contains "%2", which must come out untouched instead of being taken for a
        // placeholder of QString::arg.
        rows.add("<ci>&lt;b>%2</ci>", "<span class='var'>&lt;b&gt;%2</span>");
        // A complex number is one number span, so its minus sign is not marked as an operator.
        rows.add(3.0 - 1i, span("num", "3-i"));
    }

    void html()
    {
        QFETCH(Expression, expression);
        QTEST(expression.toHtml(), "expected");
    }

    void content_data()
    {
        Rows rows;
        rows.add("x->f(2.5)", "<lambda><bvar><ci>x</ci></bvar><apply><ci type='function'>f</ci>"
                              "<cn type='real'>2.5</cn></apply></lambda>");
        // The order is fixed: bound variable, upper limit, lower limit, and the summed expression
        // last.
        rows.add("sum(k:k=1..n)", "<apply><sum /><bvar><ci>k</ci></bvar><uplimit><ci>n</ci></uplimit>"
                                  "<downlimit><cn>1</cn></downlimit><ci>k</ci></apply>");
        // The carriage return is written as &#13; because an XML parser turns a raw one into a
        // line feed, which would change the string when it is read back.
        rows.add("vector{list{}, \"a<\rb\"}", "<vector><list /><cs>a&lt;&#13;b</cs></vector>");
        rows.add("<ci>&lt;b></ci>", "<ci>&lt;b&gt;</ci>");
        rows.add(3.0 - 1i, "<apply><minus /><cn type='real'>3</cn><ci>i</ci></apply>");
        rows.add("truth value", Expression(Cn(false)), "<cn type='constant'>false</cn>");
        // A single character is written as the first element of a string of length one.
        rows.add("character", Expression(Cn(QChar('&'))),
                 "<apply><selector /><cn>1</cn><cs>&amp;</cs></apply>");
    }

    void content()
    {
        QFETCH(Expression, expression);
        QTEST(expression.toMathML(), "expected");
    }

    void presentation_data()
    {
        const QString x = "<mi>x</mi>";
        const QString sum = "<mi>a</mi><mo>+</mo><mn>1</mn>";
        const QString row = "<mrow>" + sum + "</mrow>";
        const QString parenthesized = "<mrow><mo>(</mo>" + sum + "<mo>)</mo></mrow>";
        const QString of = "<mo> &ApplyFunction; </mo>";

        Rows rows;
        // This row passes the expression directly instead of through read(), so the math root
        // stays and its outer element shows. The rows below lack it.
        rows.add("math root", Expression("x"), "<math><mrow><mi>x</mi></mrow></math>");
        // A declaration has no presentation, so the result is empty.
        rows.add("x:=1", "");
        rows.add("x^2+1", "<msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mn>1</mn>");
        rows.add("(a+1)*x", parenthesized + "<mo>*</mo>" + x);
        // The fraction bar already groups its operands, so a+1 gets a plain row here, but
        // parentheses as a factor in the row above. Likewise, in the power below only the base is
        // parenthesized, not the exponent.
        rows.add("(a+1)/x", "<mfrac>" + row + "<mrow>" + x + "</mrow></mfrac>");
        rows.add("(a+1)^(a+1)", "<msup>" + parenthesized + row + "</msup>");
        rows.add("exp(a+1)", "<msup><mn>&ExponentialE;</mn>" + row + "</msup>");
        // Only the literal index 2 gives a square root sign without an index. An index such as x
        // is written out, as the next row shows.
        rows.add("root(a+1, 2)", "<msqrt>" + sum + "</msqrt>");
        rows.add("root(a+1, x)", "<mroot>" + row + x + "</mroot>");
        rows.add("log(a+1)", "<msub><mo>log</mo><mn>10</mn></msub>" + parenthesized);
        rows.add("floor(a+1)", "<mrow><mo>&lfloor;</mo>" + sum + "<mo>&rfloor;</mo></mrow>");
        rows.add("(a+1)[x]", "<msub><mrow>" + parenthesized + "</mrow><mrow>" + x + "</mrow></msub>");
        rows.add("f(x, a+1)", "<mi>function</mi>" + of + "<mfenced><mi>f</mi>" + x + row + "</mfenced>");
        rows.add("diff(a+1:x)", "<msubsup><mfenced>" + row + "</mfenced><mrow>x</mrow><mo>'</mo></msubsup>");
        // Inside the limits, names and numbers are bare text without mi or mn elements.
        rows.add("sum(x:x=1..n)",
                 "<mrow><msubsup><mo>&Sum;</mo><mrow>x<mo>=</mo>1</mrow><mrow>n</mrow></msubsup>" + x
                     + "</mrow>");
        // A domain after @ takes the place of the lower limit and leaves the row of the upper one
        // empty. The string in it must be escaped there as well.
        rows.add("product(a+1:x@\"<\")",
                 "<mrow><msubsup><mo>&Prod;</mo><mrow>x<mo>@</mo>&quot;&lt;&quot;</mrow>"
                 "<mrow></mrow></msubsup>"
                     + parenthesized + "</mrow>");
        rows.add("forall(x:x@d)", "<mi>forall</mi>" + of + "<mfenced><mrow>" + x
                                      + "<mo>:</mo>x<mo>@</mo><mi>d</mi></mrow></mfenced>");
        rows.add("(x, y)->x",
                 "<mrow><mfenced>" + x + "<mi>y</mi></mfenced><mo>&RightArrow;</mo>" + x + "</mrow>");
        rows.add("vector{x, \"<\"}",
                 "<mrow><mo>&lt;</mo>" + x + "<mo>,</mo><ms>&lt;</ms><mo>&gt;</mo></mrow>");
        rows.add("piecewise{x ? 1, ? 0}",
                 "<mrow><mo stretchy='true'> { </mo><mtable columnalign='left left'>"
                 "<mtr><mtd><mn>1</mn></mtd><mtd><mtext>if </mtext><mi>x</mi></mtd></mtr>"
                 "<mtr><mtd><mn>0</mn></mtd><mtd><mtext>otherwise</mtext></mtd></mtr></mtable></mrow>");
        rows.add("<ci>&lt;b></ci>", "<mi>&lt;b&gt;</mi>");
        rows.add(3.0 + 1i, "<mn>3</mn><mo>+</mo><mi>i</mi>");
    }

    void presentation()
    {
        QFETCH(Expression, expression);
        QTEST(expression.toMathMLPresentation(), "expected");
    }

    /// These operators are calls in infix text, so only their symbols need parentheses.
    void presentationGrouping_data()
    {
        Rows rows;
        rows.add("and(or(a, b), c=d)", "(a&or;b)&and;c=d");
        rows.add("not(a=b)=not(c)", "&not;(a=b)=&not;c");
        // With the tags gone, a superscript follows its base directly, so the last 2 is the
        // exponent. In the product below, the limits k=1 and n and the factor k run together as
        // "k=1nk" for the same reason.
        rows.add("factorial(n-1)^2", "((n-1)!)2");
        rows.add("scalarproduct(a*b, c)*d", "((a*b)Xc)*d");
        rows.add("product(k:k=1..n)*2", "(&Prod;k=1nk)*2");
        // The names may stand for matrices, so this grouping is kept, while the plain numbers in
        // the next row lose theirs.
        rows.add("a*(b*c)", "a*(b*c)");
        rows.add("a*(2*3)", "a*2*3");
    }

    void presentationGrouping()
    {
        QFETCH(Expression, expression);
        QTEST(withoutTags(expression.toMathMLPresentation()), "expected");
    }

    void malformedTreesPrint()
    {
        // The expression holds the node while the loop goes on adding children to it, so one tree
        // is printed with 0, 1, 2 and 3 children.
        const auto printWithFewChildren = [](Composite* node) {
            const Expression expression(node);
            for (int children = 0; children <= 3; ++children) {
                // The first child is a None and the later ones are x, so x can show up only from
                // two children on. The other writers just have to return, with output of bounded
                // length.
                QCOMPARE(expression.toMathML().count("<ci>x</ci>") > 0, children > 1);
                for (const auto print :
                     {&Expression::toString, &Expression::toHtml, &Expression::toMathMLPresentation})
                    QVERIFY((expression.*print)().size() < 1000);
                node->appendBranch(children == 0 ? static_cast<Object*>(new None) : new Ci("x"));
            }
        };
        for (int type = 0; type < Operator::typeCount; ++type)
            printWithFewChildren(new Apply(Operator::OperatorType(type)));
        // A container type listed after domainofapplication would not be covered by this loop.
        for (int type = 0; type <= Container::domainofapplication; ++type)
            printWithFewChildren(new Container(Container::ContainerType(type)));
    }

    void deepestTreesPrint()
    {
        // Stays two levels below the nesting limit, since the text has to be accepted when read as
        // infix and again as MathML.
        const int levels = Limits::nesting - 2;
        for (const auto& [before, after] :
             {std::pair("sin(", ")"), {"-", ""}, {"vector { ", " }"}, {"", "^2"}}) {
            // With two levels the texts would be sin(sin(q)), --q, vector { vector { q } } and
            // q^2^2, so calls, prefixes, braces and postfixes are all nested.
            const QString text = QString(before).repeated(levels) + 'q' + QString(after).repeated(levels);
            const Expression expression(text);
            QCOMPARE(expression.toString(), text);
            QCOMPARE(withoutTags(expression.toHtml()), text);
            QCOMPARE(Expression(expression.toMathML(), true).toString(), text);
            QVERIFY(expression.toMathMLPresentation().contains("<mi>q</mi>"));
        }
    }

    void objectWalker()
    {
        // The lines are announced before the walker runs, because QtTest fails a test whose
        // announced messages never arrive. The first sign of each line tells which of the three
        // calls prints it.
        for (const char* line : {
                 R"(> | cont:  "math")",
                 R"(> |_____ | apply op: "sum")",
                 R"(> |_____ |_____ ul: )",
                 R"(> |_____ |_____ | variable:  "n" depth: -1 Val: "symbols")",
                 R"(> |_____ |_____ dl: )",
                 R"(> |_____ |_____ | num:  1  format:  3)",
                 R"(> |_____ |_____ bvars:  ("k"))",
                 R"(> |_____ |_____ | vector:  1)",
                 R"x(> |_____ |_____ |_____ | variable:  "k" depth: 0 Val: "stack(0)")x",
                 "> ;",
                 "- Null",
                 "- ;",
                 R"(+ | operator:  "sin" "sin")",
                 "+ ;",
             })
            QTest::ignoreMessage(QtDebugMsg, line);
        // The free n is shown with depth -1 and looked up among the symbols, while the bound k has
        // depth 0 and refers to stack slot 0.
        NorvaneUtils::objectWalker(Expression("sum(vector{k} : k=1..n)"), ">");
        NorvaneUtils::objectWalker(Expression(), "-");
        NorvaneUtils::objectWalker(Expression(new Operator(Operator::sin)), "+");
    }

    void dependencyGraph()
    {
        Variables variables;
        variables.modify("f", Expression("x->x+pi"));
        variables.modify("g", Expression("x->f(x)*unknown(x)"));
        // The parameter f hides the variable f, so h gets no edge to it. Neither pi in the first
        // function nor the undefined name in the second yields one either, which leaves only g ->
        // f.
        variables.modify("h", Expression("f->f(1)"));
        QCOMPARE(NorvaneUtils::generateDependencyGraph(&variables),
                 "digraph G {\n\tcheck [shape=doublecircle];\n\n\tg -> f;\n}\n");
    }
};

QTEST_GUILESS_MAIN(WritersTest)
#include "writerstest.moc"
