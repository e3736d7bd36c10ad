/*
 * Checks the nodes of an expression tree and the code that works on them: comparison, pattern
 * matching, zero and matrix queries, transformers, conversion to and from QVariant, and the table
 * of variables. Trees come mostly from parsed text, where the node of interest is the first child
 * of an outer container; other nodes are built by hand. Several tests follow who holds a node, and
 * whether a stored or copied value stays independent of its source.
 */
#include <norvane/abstractexpressiontransformer.h>
#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/container.h>
#include <norvane/customobject.h>
#include <norvane/expression.h>
#include <norvane/matrix.h>
#include <norvane/none.h>
#include <norvane/norvaneutils.h>
#include <norvane/sizelimits.h>
#include <norvane/variables.h>

#include <QDomDocument>
#include <QTest>

using namespace Norvane;

namespace {

// Steps past the outer container that reading puts around the tree. The pointer leads into the
// expression's own tree, so the expression has to stay alive while it is used, and it must not be
// empty.
template <class Node>
Node* content(Expression& expression)
{
    return objectCast<Node>(objectCast<Container>(expression.tree())->at(0));
}

// The same for a constant expression, where the node may be looked at but not changed.
template <class Node>
const Node* content(const Expression& expression)
{
    return objectCast<Node>(objectCast<Container>(expression.tree())->at(0));
}

} // namespace

class NodesTest : public QObject
{
    Q_OBJECT

private slots:
    void operatorsKnowTheirFacts()
    {
        // Each word must lead back to its own index, which fails if a word stands twice in the
        // table or is missing from the lookup.
        for (int type = 0; type < Operator::typeCount; ++type)
            QCOMPARE(int(Operator::toOperatorType(Operator::words.at(size_t(type)))), type);
        // Pins one number, so that an operator inserted before sin is noticed even though the loop
        // above would still pass.
        QCOMPARE(int(Operator::toOperatorType("sin")), 30);
        QCOMPARE(Operator::toOperatorType("Sin"), Operator::onone);
        QCOMPARE(Operator::nparams(Operator::OperatorType(73)), 0);
        QCOMPARE(Operator(Operator::arccot).inverse().name(), "cot");
        // onone stands for no operator: coth has no inverse here, and an unknown or wrongly
        // capitalised word gives the same.
        QCOMPARE(Operator(Operator::coth).inverse().name(), "onone");
        // Repeated subtraction is gathered into a multiple and repeated multiplication into a
        // power; for division there is nothing to gather into.
        QCOMPARE(Operator::multiplicityOperator(Operator::minus), Operator::times);
        QCOMPARE(Operator::multiplicityOperator(Operator::times), Operator::power);
        QCOMPARE(Operator::multiplicityOperator(Operator::divide), Operator::onone);
    }

    void equality_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("formats do not count") << "3"
                                              << "3.0" << true;
        // The two doubles differ by about 5.6e-17, the kind of difference that adding 0.1 and 0.2
        // leaves.
        QTest::newRow("rounding does not count") << "0.30000000000000004"
                                                 << "0.3" << true;
        // The tolerance must not swallow small values: 1e-15 is still different from 0.
        QTest::newRow("small numbers do") << "1e-15"
                                          << "0" << false;
        // The code of the letter is 97, so a comparison by numbers alone would confuse the two.
        QTest::newRow("a character is not its code") << "\"a\""
                                                     << "list{97}" << false;
        QTest::newRow("a list is no vector") << "list{1}"
                                             << "vector{1}" << false;
        QTest::newRow("bound variables do not count") << "sum(1:x=1..3)"
                                                      << "sum(1:y=1..3)" << true;
        QTest::newRow("limits do") << "sum(1:x=1..3)"
                                   << "sum(1:x=2..3)" << false;
        QTest::newRow("a domain is no limit") << "sum(1:x=1..3)"
                                              << "sum(1:x@l)" << false;
    }
    void equality()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(Expression(a) == Expression(b), "equal");
        // Asked both ways round, since the answer must not depend on which side leads.
        QTEST(Expression(b) == Expression(a), "equal");
    }

    // The third column is the text that x stands for after a match; an empty one means that the
    // pattern must not match.
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("x");
        QTest::newRow("anything") << "x"
                                  << "a+b"
                                  << "a+b";
        // The first x takes a*b, and the second then has to meet an equal term; in the next row it
        // meets b after a and the match fails.
        QTest::newRow("twice the same") << "x+x"
                                        << "a*b+a*b"
                                        << "a*b";
        QTest::newRow("twice another") << "x+x"
                                       << "a+b"
                                       << "";
        QTest::newRow("another operator") << "x+1"
                                          << "a-1"
                                          << "";
        // Bound variables correspond by their place, so k matches j although the names differ, and
        // x in the limit takes 2*n.
        QTest::newRow("in a limit") << "sum(k:k=1..x)"
                                    << "sum(j:j=1..(2*n))"
                                    << "2*n";
        // The candidate's m is free, while the k of the pattern is bound, so the bodies differ
        // even though the limits would match.
        QTest::newRow("another bound variable") << "sum(k:k=1..x)"
                                                << "sum(m:j=1..n)"
                                                << "";
        QTest::newRow("in a row") << "matrix{matrixrow{1, x}}"
                                  << "matrix{matrixrow{1, 2}}"
                                  << "2";
        QTest::newRow("another kind") << "list{x}"
                                      << "vector{1}"
                                      << "";
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, candidate);
        const Expression tree(candidate);
        Object::Bindings found;
        const bool matches = Expression(pattern).tree()->matches(tree.tree(), &found);
        // The binding is looked up just after a successful match, because without one there may be
        // no node to print. The candidate sits in a local variable and is still alive here, unlike
        // the pattern.
        QTEST(matches ? found.value("x")->toString() : QString(""), "x");
    }

    void zeros_data()
    {
        QTest::addColumn<Expression>("node");
        QTest::addColumn<bool>("zero");
        const auto add = [](const char* name, Object* node, bool zero) {
            QTest::newRow(name) << Expression(node) << zero;
        };
        const auto read = [&add](const char* text, bool zero) {
            // The parsed expression is a temporary that goes at the end of this statement, so the
            // row needs a copy of the node.
            add(text, objectCast<Container>(Expression(text).tree())->at(0)->copy(), zero);
        };
        read("0", true);
        read("0.0", true);
        // No tolerance applies: the smallest difference from 0 counts, in the imaginary part as
        // well.
        read("1e-300", false);
        add("not a number", new Cn(qQNaN()), false);
        add("a small imaginary part", new Cn(std::complex<double>(0, 1e-300)), false);
        // The truth value false counts as zero, but a character with code 0 does not.
        add("false", new Cn(false), true);
        add("the character of code 0", new Cn(QChar(0)), false);
        read("x", false);
        add("none", new None, false);
        add("an operator", new Operator(Operator::plus), false);
        add("a custom object", new CustomObject(0, nullptr), false);
        // Nothing is calculated; a product is not zero even if its value would be.
        read("0*0", false);
        read("vector{0, 0.0}", true);
        read("vector{0, 1}", false);
        // A vector is zero when its entries are, yet one without entries is not. The same goes for
        // matrices and rows.
        add("a vector without entries", new Vector(0), false);
        read("matrix{matrixrow{0, 0}, matrixrow{0, 0}}", true);
        read("matrix{matrixrow{0, 0}, matrixrow{0, 1}}", false);
        add("a matrix without rows", new Matrix, false);
        add("a row without entries", new MatrixRow, false);
        // A list is judged by its length: the empty one is zero, and one that holds a 0 is not.
        read("list{}", true);
        read("list{0}", false);
        read("piecewise{0 ? 0, ? 0.0}", true);
        read("piecewise{0 ? 0, ? 1}", false);
        // Unlike a vector, a container with nothing in it counts as zero.
        add("a container without children", new Container(Container::piecewise), true);
    }
    void zeros()
    {
        QFETCH(Expression, node);
        QTEST(node.tree()->isZero(), "zero");
    }

    void matrixQueries_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("diagonal");
        QTest::addColumn<bool>("identity");
        QTest::newRow("identity") << "matrixrow{1, 0}, matrixrow{0, 1}" << true << true;
        // A diagonal matrix may have zeros on the diagonal as well.
        QTest::newRow("scaling") << "matrixrow{2, 0}, matrixrow{0, 0}" << true << false;
        // Cut to an integer, 1.5 would pass for 1; in the next row 0.5 would pass for 0 in the
        // same way.
        QTest::newRow("nearly one") << "matrixrow{1, 0}, matrixrow{0, 1.5}" << true << false;
        QTest::newRow("shear") << "matrixrow{1, 0.5}, matrixrow{0, 1}" << false << false;
        QTest::newRow("swap") << "matrixrow{0, 1}, matrixrow{1, 0}" << false << false;
        QTest::newRow("not square") << "matrixrow{1, 0, 0}, matrixrow{0, 1, 0}" << false << false;
        // One row with one entry is square, but x is not known to be a number, so both answers are
        // no.
        QTest::newRow("symbolic") << "matrixrow{x}" << false << false;
    }
    void matrixQueries()
    {
        QFETCH(QString, rows);
        // Kept in a variable, because content() returns a pointer into its tree.
        Expression expression("matrix{" + rows + "}");
        QTEST(content<Matrix>(expression)->isDiagonal(), "diagonal");
        QTEST(content<Matrix>(expression)->isIdentity(), "identity");
    }

    void queriesFollowAReplacedEntry()
    {
        const std::unique_ptr<Matrix> matrix(Matrix::identity(2));
        MatrixRow* row = matrix->row(0);
        QVERIFY(row->isStandardBasisVector());
        // The row goes from (1, 0) to (1, 1), then to (1, x) and back to (1, 0). The answers must
        // follow at each step, both in the row and in the matrix that holds it, so a result
        // remembered from an earlier query would be wrong.
        row->replace(1, new Cn(1));
        QVERIFY(!row->isStandardBasisVector() && !matrix->isDiagonal() && matrix->allNumbers());
        row->replace(1, new Ci("x"));
        QVERIFY(!row->allNumbers() && !matrix->allNumbers());
        row->replace(1, new Cn(0));
        QVERIFY(matrix->isIdentity());
    }

    void aMatrixHoldsOnlyRows()
    {
        Matrix matrix;
        // Appending goes through the base class, so the conversion into rows must also work for
        // callers that do not know they hold a matrix.
        Composite& composite = matrix;
        const Cn two(2);
        // Two entries are filled with copies of the number 2, and the vector becomes the row (2,
        // 2).
        composite.appendBranch(new Vector(2, &two));
        auto* entries = new Vector(2);
        entries->appendBranch(new Cn(3));
        entries->appendBranch(new Ci("y"));
        composite.appendBranch(entries);
        // A single value becomes a row of one entry. The rows now differ in length, which
        // appending allows although reading such a matrix from text is refused.
        composite.appendBranch(new Ci("x"));
        auto* row = new MatrixRow;
        row->appendBranch(new Cn(5));
        composite.appendBranch(row);

        QCOMPARE(matrix.rowCount(), 4);
        for (const Object* child : matrix)
            QCOMPARE(child->type(), Object::matrixrow);
        // An object that already is a row is taken in as it is, not copied, so the pointer stays
        // good.
        QCOMPARE(matrix.row(3), row);
        QCOMPARE(matrix.toString(),
                 "matrix { matrixrow { 2, 2 }, matrixrow { 3, y }, matrixrow { x }, matrixrow { 5 } }");
    }

    void aNumberReadsAnEntityOfTheHostsDocument()
    {
        QDomDocument document;
        // The document does not declare the entity pi, so the number has to work out the name by
        // itself.
        QVERIFY(document.setContent(QString("<cn type='constant'>&pi;</cn>")));
        Cn number;
        QVERIFY(number.setValue(document.documentElement()));
        QCOMPARE(number.value(), 3.141592653589793);
    }

    void aCustomObjectIsDestroyedWithItsLastCopy()
    {
        // Static, so that the lambda can reach it without a capture.
        static QVariantList destroyed;
        Expression first =
            Expression::constructCustomObject(7, [](const QVariant& value) { destroyed.append(value); });
        Expression second = first;
        // The second expression still refers to the object, so clearing the first must not destroy
        // it. After the last one is cleared the function has run once, with the value 7.
        first.clear();
        QCOMPARE(destroyed, {});
        QCOMPARE(second.customObjectValue(), 7);
        second.clear();
        QCOMPARE(destroyed, {7});
    }

    void aTransformerReachesEveryIdentifier()
    {
        struct Shout : AbstractExpressionTransformer
        {
            Object* walkVariable(const Ci* identifier) override
            {
                return new Ci(identifier->name().toUpper());
            }
        };
        // The bound names of a sum stay in lower case, since they do not pass through
        // walkVariable, while the parameter of a lambda does. Bodies, limits and domains are
        // reached in both forms.
        const Expression source("list{sum(a:k=b..c), sum(1:k@vector{d}), x->matrix{matrixrow{x}}}");
        QCOMPARE(Expression(Shout().walk(source.tree())).toString(),
                 "list { sum(A:k=B..C), sum(1:k@vector { D }), X->matrix { matrixrow { X } } }");
    }

    void aTransformerWalksLimitsThenTheOperatorThenTheArguments()
    {
        struct Record : AbstractExpressionTransformer
        {
            Object* walk(const Object* object) override
            {
                // A null object has no text to record, but it is passed on to the base class like
                // the others.
                if (object)
                    walked.append(object->toString());
                // The base class goes down into the children and calls walk() again for them,
                // which is how each of them gets recorded here before its own children.
                return AbstractExpressionTransformer::walk(object);
            }
            QStringList walked;
        } record;
        const Expression source("sum(k*a:k=1..n)");
        const Expression copy(record.walk(source.tree()));
        // The text of the sum appears twice, for the outer container and for the sum itself. Then
        // come the upper limit, the lower limit, the operator and finally the argument with its
        // own parts.
        QCOMPARE(record.walked.join(" | "),
                 "sum(k*a:k=1..n) | sum(k*a:k=1..n) | n | 1 | sum | k*a | times | k | a");
        QCOMPARE(copy, source);
        // Equality ignores the names of bound variables, so the name is checked separately.
        QCOMPARE(content<Apply>(copy)->bvarStrings(), QStringList{"k"});

        const None none;
        const std::unique_ptr<Object> walked(record.walk(&none));
        // Even a node without content comes back as a new object, which the caller has to free.
        QVERIFY(walked.get() != &none && walked->type() == Object::none);
    }

    void dependencies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("names");
        // Names are listed in the order in which they first appear, so z comes before a.
        QTest::newRow("each once") << "z+a*z"
                                   << "z a";
        // The declared name is known inside its own value and x is a parameter, which leaves y as
        // the only outside name.
        QTest::newRow("a declared function") << "f:=x->f(x)+y"
                                             << "y";
        // The argument of a sum is read before its limits and the lower limit before the upper
        // one, unlike the order of the transformer.
        QTest::newRow("in reading order") << "piecewise{c ? v[j], ? sum(k*a:k=m..n)}"
                                          << "c v j a m n";
        // The k in the body is bound, but the one in the limit lies outside that scope and has to
        // be supplied.
        QTest::newRow("a limit is outside") << "sum(k:k=1..k)"
                                            << "k";
    }
    void dependencies()
    {
        QFETCH(QString, text);
        QTEST(NorvaneUtils::dependencies(Expression(text).tree()).join(' '), "names");
    }

    void variants()
    {
        using namespace NorvaneUtils;
        // Lists and vectors both become plain variant lists, and a term that is not a value
        // becomes its printed text.
        QCOMPARE(expressionToVariant(Expression("list{1, vector{2.5}, \"a\", x+1}")),
                 QVariantList({1, QVariantList{2.5}, "a", "x+1"}));
        QCOMPARE(expressionToVariant(Expression(Cn(true))).type(), QVariant::Bool);
        // A complex number is reduced to its real part, here 2.
        QCOMPARE(expressionToVariant(Expression(Cn(std::complex<double>(2, 3)))), 2.0);

        // A string is read as an expression rather than kept as a string, and true comes out equal
        // to 1.
        QCOMPARE(variantToExpression(QVariantList{true, "2+3"}),
                 Expression::constructList({Expression("1"), Expression("2+3")}));
        QCOMPARE(
            variantToExpression(QVariant::fromValue<QObject*>(this)).customObjectValue().value<QObject*>(),
            this);
        QVERIFY(!variantToExpression({}).tree());
        // One entry that cannot be read makes the whole list incorrect.
        QVERIFY(!variantToExpression(QVariantList{"2+"}).isCorrect());
    }

    void deepVariants()
    {
        using namespace NorvaneUtils;
        // Every level is held here too, so that freeing the outermost one frees the others one by one.
        QVector<QVariant> levels;
        // Builds count-1 lists around the innermost value and returns the outermost. The count
        // must be at least 1, because last() needs an element.
        const auto nested = [&levels](int count, const QVariant& innermost) {
            levels.clear();
            levels.resize(count);
            levels.last() = innermost;
            // Works from the inside out, since each list takes the value that the next level has
            // at that moment.
            for (int i = count - 2; i >= 0; --i)
                levels[i] = QVariantList{levels[i + 1]};
            return levels.first();
        };

        // The innermost value is an empty list, so this makes exactly as many lists as the limit
        // allows.
        const QVariant deepest = nested(Limits::nesting, QVariantList{});
        const Expression expression = variantToExpression(deepest);
        QVERIFY(expression.isCorrect());
        QCOMPARE(NorvaneUtils::expressionToVariant(expression), deepest);

        const QStringList tooDeep{"The expression is nested more than 2500 levels deep"};
        // The lists alone reach the limit, and the number inside them is one level more.
        QCOMPARE(variantToExpression(nested(Limits::nesting, QVariantList{1})).error(), tooDeep);
        // The levels of a parsed string count as well: sin, cos and x add three to the limit minus
        // two lists around them, one too many.
        QCOMPARE(variantToExpression(nested(Limits::nesting - 1, "sin(cos(x))")).error(), tooDeep);
        QCOMPARE(variantToExpression(nested(3000, 1)).error(), tooDeep);
        QCOMPARE(variantToExpression(nested(100'000, 1)).error(), tooDeep);
        QVERIFY(!variantToExpression(nested(100'000, 1)).tree());
        levels.clear();
    }

    void theTableOwnsItsValues()
    {
        Variables table;
        // A new table already holds six values, e and pi among them.
        QCOMPARE(table.size(), 6);
        QCOMPARE(table.valueExpression("e").toString(), "2.718281828");

        table.modify("f", Expression("x->x"));
        // The lambda is stored without the outer container that reading put around it.
        QCOMPARE(objectCast<Container>(table.value("f"))->containerType(), Container::lambda);
        const Cn* number = table.modify("f", 3.0);
        // Setting a number over a number changes the node in place, so a pointer obtained earlier
        // stays valid.
        QCOMPARE(table.modify("f", 4.0), number);

        Variables copy(table);
        copy.modify("f", 5.0);
        // Renaming onto an existing name replaces its value: seven entries become six, and pi is
        // now 5. Renaming to the same name must not lose the value, and a missing source must
        // leave the target alone.
        copy.rename("f", "pi");
        copy.rename("pi", "pi");
        copy.rename("missing", "e");
        QCOMPARE(copy.size(), 6);
        QCOMPARE(copy.valueExpression("pi").toString(), "5");
        // The copy has values of its own, so the changes made to it do not show in the first
        // table.
        QCOMPARE(table.valueExpression("f").toString(), "4");
        QVERIFY(table.toString().contains("f=4, "));

        // A value cut out of a lambda is calculated in a frame of its own.
        const Expression lambda("x->sum(k:k=1..x)");
        // From the outer container to the lambda, and then to its last child, the body, which
        // follows the parameter.
        const Object* sum = objectCast<Container>(objectCast<Container>(lambda.tree())->at(0))->last();
        // The lambda takes slot 0 and x slot 1, so k has slot 2.
        QCOMPARE(objectCast<Apply>(sum)->boundVariables().first()->depth(), 2);
        table.modify("s", sum);
        // The stored sum is numbered from 0 again, while the node in the lambda belongs to the
        // expression and is given to the table as a constant.
        QCOMPARE(objectCast<Apply>(table.value("s"))->boundVariables().first()->depth(), 0);
    }
};

QTEST_GUILESS_MAIN(NodesTest)
#include "nodestest.moc"
