/*
 * Reads expressions from text or MathML and checks the printed result, the error messages and
 * whether a tree remains. In the table-driven tests a slot ending in _data fills rows, and the
 * slot of the same name runs once per row. The depth tests pass the parsed tree through a
 * transformer that writes variable slots into the names, so that scoping can be compared as plain
 * text. The last tests cover copying, taking expressions apart and asking questions of an
 * expression without a tree.
 */
#include <norvane/abstractexpressiontransformer.h>
#include <norvane/ci.h>
#include <norvane/expression.h>
#include <norvane/sizelimits.h>

#include <QTest>

using namespace Norvane;

namespace {

// Markup is recognised by its very first character, so MathML with a blank in front of it would be
// read as plain text.
Expression read(const QString& text)
{
    return Expression(text, text.startsWith('<'));
}

/// Prints each identifier with its depth.
struct ShowDepths : AbstractExpressionTransformer
{
    // A negative depth marks a free name, which is printed bare: a bound x in slot 1 becomes x1, a
    // free y stays y. The number goes into the name itself, so the resulting tree is good for
    // printing but no longer refers to the same variables.
    Object* walkVariable(const Ci* identifier) override
    {
        return new Ci(identifier->name()
                      + (identifier->depth() < 0 ? "" : QString::number(identifier->depth())));
    }
};

} // namespace

class ExpressionTest : public QObject
{
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QString>("mathml");
        QTest::addColumn<QString>("text");
        // Two digits f in base 16 give 15*16+15 = 255; the base is not kept in the printed form.
        QTest::newRow("a base") << "<cn base='16'>ff</cn>"
                                << "255";
        QTest::newRow("blanks around a real") << "<cn type='real'> 2.5 </cn>"
                                              << "2.5";
        // The value lies below -2147483648, so it would be lost if the reader went through a
        // 32-bit integer.
        QTest::newRow("beyond 32 bits") << "<cn>-6227020800</cn>"
                                        << "-6227020800";
        QTest::newRow("an entity") << "<cn type='constant'>&pi;</cn>"
                                   << "3.14159265359";
        QTest::newRow("the imaginary unit") << "<cn type='constant'>&ImaginaryI;</cn>"
                                            << "i";
        QTest::newRow("a truth value") << "<cn type='constant'>false</cn>"
                                       << "false";
        QTest::newRow("a blank string") << "<cs> </cs>"
                                        << "\" \"";
        // Line feeds, blanks and a markup comment stand between the elements, and one blank inside
        // the plus element; none of them may turn into a child or an operand.
        QTest::newRow("laid out")
            << "<math xmlns='http://www.w3.org/1998/Math/MathML'>\n <apply> <!-- a sum -->\n <plus> </plus> "
               "<ci>a</ci> <cn>1</cn> <cn>2</cn> </apply>\n</math>"
            << "a+1+2";
    }
    void reading()
    {
        QFETCH(QString, mathml);
        const Expression expression(mathml, true);
        // Checked before the text, so that a row that fails to read shows its message instead of a
        // mismatch in the printed form.
        QCOMPARE(expression.error(), {});
        QTEST(expression.toString(), "text");
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<bool>("hasTree");
        // The row is named after its own source. Several messages are written in one string with a
        // bar between them, as errors() joins them.
        const auto refused = [](const char* text, const char* errors) {
            QTest::newRow(text) << text << errors << false;
        };
        // Here a message is reported although the tree is kept, so a caller cannot take the
        // presence of a tree as proof that there were no errors.
        const auto flawed = [](const char* text, const char* errors) {
            QTest::newRow(text) << text << errors << true;
        };

        refused("<cn>", "Error while parsing: &lt;cn&gt;");
        refused("<cn>1.5</cn>", "Cannot codify the 1.5 value.");
        refused("<cn base='99'>1</cn>", "Cannot codify the 1 value.");
        refused("<cn type='rational'>1</cn>", "Cannot codify the 1 value.");
        refused("set{1}", "Not supported/unknown: set");
        refused("sin{1}", "The sin operator cannot have child contexts.");
        refused("sin(1,2)", "<em>sin</em> requires 1 parameters");
        refused("plus(1)", "<em>plus</em> needs at least 2 parameters");
        refused("(x,x)->1", "Cannot have two parameters with the same name like 'x'.");
        // The branch without a condition comes first here, and a second one follows it.
        refused("piecewise{? 1, x ? 2}", "The <em>otherwise</em> parameter should be the last one");
        refused("piecewise{1}", "1 is not a proper condition inside the piecewise");
        refused("x ? 1", "We can only have conditionals inside piecewise structures.");
        refused("matrix{1}", "The matrix must contain only matrixrow elements");
        refused("matrix{matrixrow{1}, matrixrow{1, 2}}", "All matrixrow elements must have the same size");
        refused("declare{1, 2}", "We can only declare variables");
        // One source gives two messages, and their order counts, since they are compared as one
        // joined string.
        refused("declare{}", "Wrong declare|Empty container: declare");
        refused("lambda{bvar{1}, 2}", "We can only have bounded variables");
        refused("lambda{}", "Empty container: lambda");
        refused("lambda{bvar{x}}", "Wrong elements in <em>lambda</em>");
        refused("lambda{bvar{x}, 1, 2}", "Wrong elements in <em>lambda</em>");
        refused("declare{x, 1, 2}", "Wrong declare");
        refused("piecewise{piece{1}}", "Wrong elements in <em>piece</em>");
        refused("function()", "Missing the function to call");
        refused("1+sin{}", "Cannot have <em>sin</em> in this place");
        refused("sin(cos{}, 1)", "Cannot have <em>cos</em> in this place");
        refused("<plus/>", "Cannot have <em>plus</em> in this place");
        refused("list{uplimit{1}}", "Cannot have <em>uplimit</em> in this place");
        refused("vector{math{1}}", "Cannot have <em>math</em> in this place");
        refused("lambda{declare{a, 1}, bvar{x}, x}", "Cannot have <em>bvar</em> in this place");
        refused("sum(domainofapplication{l}, k:k=1..2)",
                "Cannot have <em>domainofapplication</em> in this place");

        flawed("vector{}", "Do not want empty vectors");
        flawed("sum(x)", "Missing boundary for 'sum'");
        flawed("sum(uplimit{1}, k:k)", "<em>k</em> missing bounds on 'sum'");
        flawed("sin(x:x)", "Unexpected bounding for 'sin'");
        flawed("sin(x:x=1..2)", "Unexpected bounding for 'sin'");

        // A lambda needs no parameters, a declaration may stand anywhere, and only bounded operators take
        // bound variables.
        const auto accepted = [](const char* text) { QTest::newRow(text) << text << "" << true; };
        accepted("lambda{1}");
        accepted("f:=lambda{sin}");
        accepted("x->declare{a, x}");
        accepted("vector{declare{a, 1}, a}");
        accepted("sin(uplimit{1}, x)");
        accepted("diff(x^2:x)");
        accepted("diff(uplimit{1}, x^2:x)");
        accepted("diff(x^2:x@vector{1})");
    }
    void errors()
    {
        QFETCH(QString, text);
        Expression expression;
        // The value returned by the setter has to agree with the presence of a tree, not with the
        // absence of errors: for vector{} it is true although a message is reported.
        QTEST(text.startsWith('<') ? expression.setMathML(text) : expression.setText(text), "hasTree");
        QTEST(expression.tree() != nullptr, "hasTree");
        QTEST(expression.error().join('|'), "errors");
    }

    void depthIsLimited()
    {
        const auto lists = [](int levels) {
            return QString("<list>").repeated(levels) + QString("</list>").repeated(levels);
        };
        // Exactly at the limit the expression must be readable, and copying and comparing it must
        // cope with the same depth.
        const Expression deepest = read(lists(Limits::nesting));
        QVERIFY(deepest.isCorrect());
        QCOMPARE(Expression(deepest), deepest);

        const QStringList tooDeep{"The expression is nested more than 2500 levels deep"};
        QCOMPARE(read(lists(Limits::nesting + 1)).error(), tooDeep);
        // Far beyond the limit the same message is expected; a reader that followed the nesting
        // down without counting could run out of stack here.
        QCOMPARE(read(lists(100'000)).error(), tooDeep);
    }

    // The expected numbers show how slots are given out. A lambda takes one slot for itself and
    // then one for each parameter, so x->y->x+y gives x slot 1 and y slot 3. A declared name
    // shares the own slot of its lambda, as f0 and x1 show. A sum takes slots for its bound
    // variables alone. Names after the colon stay bare because the transformer does not hand them
    // to walkVariable.
    void depths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("declaration") << "f:=x->f(x)+y"
                                     << "f0:=x1->f0(x1)+y";
        QTest::newRow("lambda in a lambda") << "x->y->x+y"
                                            << "x1->y3->x1+y3";
        QTest::newRow("sum") << "sum(k:k=1..n)"
                             << "sum(k0:k=1..n)";
        // The slot of a bound variable is free again after its sum, so both sums use slot 0.
        QTest::newRow("sums side by side") << "vector{sum(x:x=1..3), sum(y:y=1..3)}"
                                           << "vector { sum(x0:x=1..3), sum(y0:y=1..3) }";
        // Limits are read outside the scope of the variable they bound: the x in the inner limit
        // is free, and y can take slot 0.
        QTest::newRow("sum in a limit") << "sum(x:x=1..sum(y:y=1..x))"
                                        << "sum(x0:x=1..sum(y0:y=1..x))";
        // Inside the sum, k takes slot 2 and the new x slot 3. The limit and the term after the
        // sum still mean the parameter in slot 1.
        QTest::newRow("shadowing") << "x->sum(x:(k, x)=1..x)+x"
                                   << "x1->sum(x3:(k, x)=1..x1)+x1";
        // Neither an identifier spelled like a tag nor one with an empty name gets a number, so
        // both stay free.
        QTest::newRow("no name takes a lambda's own slot")
            << "<lambda><bvar><ci>x</ci></bvar><apply><plus/><ci>&lt;lambda&gt;</ci><ci/></apply></lambda>"
            << "x1-><lambda>+";
        QTest::newRow("a declaration in a lambda") << "x->declare{f, y->f(x+y)}"
                                                   << "x1->declare { f2, y3->f2(x1+y3) }";
    }
    void depths()
    {
        QFETCH(QString, text);
        QTEST(Expression(ShowDepths().walk(read(text).tree())).toString(), "numbered");
    }

    void copiesAndFailedReadings()
    {
        // The comments stay with the expression that was read; a copy starts without them.
        Expression expression("1+2 //three//");
        QCOMPARE(expression.comments(), {"//three//"});
        QCOMPARE(Expression(expression).comments(), {});

        // A failed reading keeps the former tree beside the new error. The copy constructor then
        // takes over the errors but no tree, whereas assignment keeps the tree.
        QVERIFY(!expression.setText("2+"));
        QCOMPARE(expression.toString(), "1+2");
        const Expression copy(expression);
        QVERIFY(!copy.tree());
        QCOMPARE(copy.error(), expression.error());
        Expression assigned;
        assigned = expression;
        QCOMPARE(assigned.toString(), "1+2");

        // Empty text is no failure for the setter, yet it leaves no tree and the expression does
        // not count as correct.
        QVERIFY(expression.setText(""));
        QVERIFY(!expression.tree() && !expression.isCorrect());
    }

    void parts()
    {
        const Expression declaration("f:=(x, y)->sum(x*k:k=1..y)");
        QCOMPARE(declaration.name(), "f");
        Expression lambda = declaration.declarationValue();
        QVERIFY(lambda.isLambda() && !declaration.isLambda());
        QCOMPARE(lambda.parameters().last()->depth(), 2);
        // Arguments are addressed by slot, not by position: x has 1, y has 2 and the k of the sum
        // has 3, so bound variables inside the body can be renamed too.
        lambda.renameArgument(2, "n");
        lambda.renameArgument(3, "j");
        QCOMPARE(lambda.bvarList(), QStringList({"x", "n"}));
        // The body is numbered afresh once it is cut out: j moves to slot 0, while x and n have
        // lost their lambda and are free.
        QCOMPARE(Expression(ShowDepths().walk(lambda.lambdaBody().tree())).toString(), "sum(x*j0:j=1..n)");

        QCOMPARE(Expression("x=y+1").equationToFunction().toString(), "x-(y+1)");

        Expression vector("vector{1, 2}");
        vector.setElementAt(1, Expression("a+b"));
        // Indices start at 0, so 2 is past the end of two elements and the call changes nothing.
        vector.setElementAt(2, Expression("3"));
        QCOMPARE(vector.toString(), "vector { 1, a+b }");
        // Reading wraps the sum in an outer container, but the vector must hold the bare sum.
        QCOMPARE(vector.elementAt(1).tree()->type(), Object::apply);
        QVERIFY(!vector.elementAt(-1).tree());
    }

    void queriesOfNothing()
    {
        for (const Expression& nothing : {Expression(), Expression("//a comment//")}) {
            QVERIFY(!nothing.isLambda() && !nothing.isVector() && !nothing.isEquation()
                    && !nothing.isString());
            QVERIFY(!nothing.lambdaBody().tree() && !nothing.declarationValue().tree());
            QVERIFY(nothing.bvarList().isEmpty() && nothing.toExpressionList().isEmpty());
        }
        // The message has to be announced before the call that prints it, and the test fails if it
        // does not appear.
        QTest::ignoreMessage(QtDebugMsg, "trying to return not a real value as real: \"null\"");
        QCOMPARE(Expression().toReal().value(), 0.0);
    }
};

QTEST_GUILESS_MAIN(ExpressionTest)
#include "expressiontest.moc"
