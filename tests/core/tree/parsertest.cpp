/*
 * Feeds short texts through the lexer and parser and checks the MathML, or the messages, that come
 * out. Qt Test runs each slot once per row of the `_data` slot that bears its name, and the rows
 * reach it through the columns that slot declares. The first three pairs of slots compare exact
 * results. The later ones give the parser inputs of great depth or length and check only the
 * start, size or shape of the answer.
 */
#include <norvane/explexer.h>
#include <norvane/expressionparser.h>
#include <norvane/sizelimits.h>

#include <QTest>

namespace {

/// The MathML, or else the messages.
QString parse(const QString& text)
{
    // The lexer and parser are new for each call, so no comments or errors carry over from one
    // text to the next.
    ExpLexer lexer(text);
    ExpressionParser parser;
    return parser.parse(&lexer) ? parser.mathML() : parser.error().join('\n');
}

void addRows(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The input doubles as the name of its row, so a failure report shows the text itself. The
    // order streamed must be that of the columns, text and then expected.
    for (const auto& [text, expected] : rows)
        QTest::newRow(text) << text << expected;
}

} // namespace

class ParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markup_data()
    {
        addRows({
            {" // nothing", ""},
            {"x:=3", "<declare><ci>x</ci><cn>3</cn></declare>"},
            {"1+2*3", "<apply><plus /><cn>1</cn><apply><times /><cn>2</cn><cn>3</cn></apply></apply>"},
            {"x y", "<apply><ci type='function'>x</ci><ci>y</ci></apply>"},
            {"f()", "<apply><ci type='function'>f</ci></apply>"},
            {"(-x)(y)", "<apply><apply><minus /><ci>x</ci></apply><ci>y</ci></apply>"},
            {"a[1]", "<apply><selector /><cn>1</cn><ci>a</ci></apply>"},
            {"vector{}", "<vector />"},
            {"(x,y,z)->x", "<lambda><bvar><ci>x</ci></bvar><bvar><ci>y</ci></bvar><bvar><ci>z</ci></bvar>"
                           "<ci>x</ci></lambda>"},
            {"sum(x : x=1..10)", "<apply><sum /><bvar><ci>x</ci></bvar><uplimit><cn>10</cn></uplimit>"
                                 "<downlimit><cn>1</cn></downlimit><ci>x</ci></apply>"},
            {"sum(x : x@d)", "<apply><sum /><bvar><ci>x</ci></bvar><domainofapplication><ci>d</ci>"
                             "</domainofapplication><ci>x</ci></apply>"},
            {"piecewise { c ? 1, ? 0 }", "<piecewise><piece><cn>1</cn><ci>c</ci></piece>"
                                         "<otherwise><cn>0</cn></otherwise></piecewise>"},
        });
    }

    void markup()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Rows leave out the outer element, so an empty expectation means `<math></math>`.
        QCOMPARE(parse(text), "<math>" + expected + "</math>");
    }

    void grouping_data()
    {
        addRows({
            // A chain of one operator is one application of it.
            {"a-b-c", "minus(a, b, c)"},
            {"(a-b)-c", "minus(a, b, c)"},
            {"a-(b-c)", "minus(a, minus(b, c))"},
            {"-a-b", "minus(minus(a), b)"},
            {"a-b+c", "plus(minus(a, b), c)"},
            {"a/b*c", "times(divide(a, b), c)"},
            {"a/b/c*d*e", "times(divide(a, b, c), d, e)"},
            {"a^b**c", "power(a, b, c)"},
            {"a<b<=c=d!=e>=f>g+h", "gt(geq(neq(eq(leq(lt(a, b), c), d), e), f), plus(g, h))"},
            {"-a^2*b", "(-(a^2))*b"},
            {"-a²", "-(a^2)"},
            {"2x^2", "(2*x)^2"},
            {"2^2(x+1)", "2^(2*(x+1))"},
            {"sin x^2", "(sin(x))^2"},
            {"a^b|f|g+1", "a^g(f(b))+1"},
            {"2x|sin²", "sin(2*x)^2"},
            {"x | y->y+1", "(y->(y+1))(x)"},
            {"x->a=b?c", "x->((a=b)?c)"},
            {"?a?b", "?(a?b)"},
        });
    }

    void grouping()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Without this check, two texts that fail with the same message would compare as equal
        // below.
        QVERIFY(parse(text).startsWith("<math>"));
        // The expectation is parsed too, so a row spells its tree with calls or parentheses:
        // `a-b-c` must give the same markup as `minus(a, b, c)`.
        QCOMPARE(parse(text), parse(expected));
    }

    void errors_data()
    {
        addRows({
            {"f(x", "Expected ')' instead of 'end of file'"},
            {"[1]", "Expected 'end of file' instead of '['"},
            {"2 sin x", "Expected 'end of file' instead of 'identifier'"},
            {"(x)->x", "Expected 'end of file' instead of '-&gt;'"},
            {"x:=y:=2", "Expected 'end of file' instead of ':='"},
            {"vector{1,2", "Expected ',', '}' instead of 'end of file'"},
            {"a | 2", "Expected 'identifier', '(' instead of 'value'"},
            {"f(1:x=1..2..3)", "Expected ')' instead of '..'"},
            {"sum(i : i=-1..2)", "Unexpected token -"},
            {"a+", "Unexpected token end of file"},
            {"a+²", "Unexpected token ²"},
            {"(a[1] b)", "Unexpected token identifier: b"},
            {"(a[1](b))", "Missing right parenthesis"},
            {"f(x,)", "Unbalanced right parenthesis"},
            {"a $ b", "Unknown token $"},
            // A piece whose condition is a piece, however many there are in the chain.
            {"a?b?c", "We can only have conditionals inside piecewise structures."},
            {"\"a", "Unexpectedly arrived to the end of the input"},
            {"µ{1}", "Not supported/unknown: µ"},
            {"vectorĲ{}", "Not supported/unknown: vectorĲ"},
        });
    }

    void errors()
    {
        QFETCH(QString, text);
        // QTEST fetches the named column itself. A text that parses by mistake returns markup,
        // which matches no message here.
        QTEST(parse(text), "expected");
    }

    void commentsOutlastAFailure()
    {
        // Parsing stops at the `)` that follows the plus. The two comments before it are kept, the
        // second with its line break, while `//c` lies beyond the failing token and is not in the
        // list.
        ExpLexer lexer("//a// 1 + //b\n ) //c");
        ExpressionParser parser;
        QVERIFY(!parser.parse(&lexer));
        QCOMPARE(parser.comments(), QStringList({"//a//", "//b\n"}));
    }

    void depthIsLimited_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Each pair wraps the 1 once per level, on the left, on the right or on both sides. The
        // last one repeats a selection, as in `1[1][1]`.
        for (const auto& [before, after] :
             {std::pair("(", ")"), {"list{", "}"}, {"-", ""}, {"x->", ""}, {"", "[1]"}})
            QTest::addRow("%s1%s", before, after) << before << after;
    }

    void depthIsLimited()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Two levels of the first pair give `((1))`.
        const auto nested = [&](int levels) {
            return before.repeated(levels) + '1' + after.repeated(levels);
        };
        // A depth just under the limit must still parse, so the limit cannot be met by refusing
        // deep input too early.
        QVERIFY(parse(nested(Norvane::Limits::nesting - 3)).startsWith("<math>"));

        // So many levels must end in a message rather than exhaust the stack. The bound on its
        // length shows that neither the input nor one error per level is repeated in it.
        const QString message = parse(nested(100'000));
        QVERIFY(message.size() < 100);
        QVERIFY2(message.contains("nested"), qPrintable(message));
    }

    void chainsAreNoNesting_data()
    {
        QTest::addColumn<QString>("symbol");
        for (const char* symbol : {"+", "-", "*", "/", "^", "**"})
            QTest::newRow(symbol) << symbol;
    }

    void chainsAreNoNesting()
    {
        QFETCH(QString, symbol);
        QStringList operands;
        // Every third operand, from the first on, is in parentheses, so the chain begins
        // `(x)+1+1+(x)`.
        for (int i = 0; i < 100'000; ++i)
            operands += i % 3 ? "1" : "(x)";
        const QString mathML = parse(operands.join(symbol));
        QVERIFY2(mathML.startsWith("<math><apply>"), qPrintable(mathML.left(200)));
        // One application holds all operands. A parser that nested each step would give an apply
        // element per operator.
        QCOMPARE(mathML.count("<apply>"), 1);
    }
};

QTEST_GUILESS_MAIN(ParserTest)
#include "parsertest.moc"
