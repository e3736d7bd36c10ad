/*
 * Prints random expression trees, reads the text back and checks that the value has not changed.
 * The first test covers infix and content MathML, and compares trees through a hash-like value in
 * a prime field, so its trees need not make sense mathematically. The second builds trees whose
 * shapes mostly fit, lets an Analyzer calculate them before and after printing, and also covers
 * HTML and presentation MathML, which are first turned back into infix text. Both kinds of tree
 * draw all their choices from a generator seeded through testSeed.
 */
#include "support/seed.h"

#include <norvane/analyzer.h>
#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/container.h>
#include <norvane/expression.h>
#include <norvane/matrix.h>

#include <QCryptographicHash>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace Norvane;

namespace {

/// What the random trees are made with.
class TreeMaker
{
protected:
    explicit TreeMaker(quint32 seed)
        : m_random(seed)
    {
    }

    template <class T>
    T pick(std::initializer_list<T> choices)
    {
        // The list must not be empty: the index runs from 0 to its size less one.
        return choices.begin()[m_random.bounded(int(choices.size()))];
    }

    // Returns the parent with its own type, so that calls nest into whole trees. Elements of a
    // braced list are evaluated left to right, so siblings make their random draws in the order
    // written.
    template <class Parent>
    static Parent* with(Parent* parent, std::initializer_list<Object*> children)
    {
        for (Object* child : children)
            parent->appendBranch(child);
        return parent;
    }
    static Object* wrap(Container::ContainerType type, Object* child)
    {
        return with(new Container(type), {child});
    }
    static Object* variable(const QString& name) { return wrap(Container::bvar, new Ci(name)); }

    // Every choice advances this one generator, so a tree depends on the seed and on all draws
    // made before it. An added draw changes the trees that follow.
    QRandomGenerator m_random;
};

/// Makes trees with every kind of node, without regard to types.
class RandomTrees : TreeMaker
{
public:
    RandomTrees()
        : TreeMaker(testSeed(2024))
    {
    }

    Object* tree(int levels)
    {
        if (levels == 0)
            return leaf();
        // Subtrees get from half the levels up to one less: 5 gives 2 to 4, and 1 gives 0. The
        // upper end makes the recursion finish, and the lower end keeps branches from shrinking to
        // leaves at once.
        const auto sub = [this, levels] { return tree(m_random.bounded(levels / 2, levels)); };

        // Repeated labels and the default weight the choice. Unary minus has 2 chances in 16 and
        // the binary arithmetic operators 5 in 16, as those are where parentheses matter.
        switch (m_random.bounded(16)) {
        case 0:
            return with(new Container(Container::lambda), {variable("x"), sub()});
        case 1:
            return with(new Container(Container::lambda), {variable("x"), variable("y"), sub()});
        case 2:
            return with(
                new Container(Container::piecewise),
                {with(new Container(Container::piece), {sub(), sub()}), wrap(Container::otherwise, sub())});
        case 3:
            return with(new Apply(Operator::sum), {variable("k"), wrap(Container::uplimit, sub()),
                                                   wrap(Container::downlimit, sub()), sub()});
        case 4:
            return with(new Apply(Operator::exists),
                        {variable("k"), wrap(Container::domainofapplication, sub()), sub()});
        case 5:
            return with(new Vector(2), {sub(), with(new Matrix, {with(new MatrixRow, {sub()})})});
        case 6:
            return with(new Apply(pick({Operator::plus, Operator::minus, Operator::times})),
                        {sub(), sub(), sub()});
        case 7:
        case 8:
            return with(new Apply(Operator::minus), {sub()});
        case 9:
        case 10:
            return with(new Apply(pick({Operator::eq, Operator::lt, Operator::geq, Operator::neq,
                                        Operator::and_, Operator::selector, Operator::function})),
                        {sub(), sub()});
        default:
            return with(new Apply(pick({Operator::plus, Operator::minus, Operator::times, Operator::divide,
                                        Operator::power})),
                        {sub(), sub()});
        }
    }

private:
    Object* leaf()
    {
        // Includes both zeros, negative numbers, which print with a sign of their own, and values
        // large or small enough to raise the question of exponents. 3e9 does not fit a 32-bit int.
        const auto real = [this] { return pick({0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 1e15, -1e-5, 3e9}); };
        switch (m_random.bounded(8)) {
        case 0:
            return new Cn(m_random.bounded(-9, 10));
        case 1:
            return new Cn(real());
        case 2:
            return new Cn(std::complex<double>{real(), real()});
        case 3:
            return new Cn(pick({false, true}));
        case 4:
            // These strings hold characters that mean something in markup or in infix text: angle
            // brackets, an ampersand, quotes, a line ending, a backslash and comment marks.
            return Expression::constructString(pick({"", " ", "<&'>", "a\r\n", "\\\"//"})).takeTree();
        default:
            return new Ci(pick({"a", "b", "e", "x", "sin"}));
        }
    }
};

// Any tree is given a value modulo a prime. The four basic operations are those of that field, so regrouping
// a sum or a product keeps the value exactly. Everything else scrambles its operands, so any other change
// shows.
constexpr qint64 prime = 2'147'483'647;

qint64 negated(qint64 value)
{
    // Takes a residue from 0 to prime - 1. The second remainder is for zero, where the difference
    // is prime itself and must become 0 again.
    return (prime - value) % prime;
}

// Raises the value to prime - 2, which by Fermat's little theorem is its inverse, by repeated
// squaring. For 2 this gives 1073741824, as twice that is prime + 1. Zero has no inverse and
// yields 0, so a division by zero still has a definite value. Residues are below 2^31, so each
// product fits in qint64 before it is reduced.
qint64 reciprocal(qint64 value)
{
    qint64 result = 1;
    for (qint64 exponent = prime - 2; exponent > 0; exponent /= 2, value = value * value % prime) {
        if (exponent % 2 == 1)
            result = result * value % prime;
    }
    return result;
}

qint64 scrambled(const QString& text)
{
    // The hash is unsigned, so the remainder is a valid residue, never negative.
    return qHash(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5)) % prime;
}

qint64 valueOf(double real)
{
    // A negative number has the value of a minus applied to its positive, so -2.5 may be read back
    // as either. Negative zero is not below zero and falls through to 0.
    if (real < 0)
        return negated(valueOf(-real));
    // 0 and 1 stand for themselves, so they stay neutral in sums and products. Other numbers are
    // hashed by their default text, which has six significant digits; differences beyond those do
    // not show.
    return real == 0 || real == 1 ? qint64(real) : scrambled(QString::number(real));
}

qint64 valueOf(const Cn* number)
{
    // Booleans are told apart from numbers first, so true does not count as 1.
    if (number->format() == Cn::Boolean)
        return scrambled(number->isZero() ? "false" : "true");
    // The factor is the value that a name `i` gets, so a complex number equals the sum and product
    // that spell it out. An imaginary part of 0 adds nothing.
    return (valueOf(number->value()) + valueOf(number->imaginaryPart()) * scrambled("i")) % prime;
}

// Folds one more operand into a value. The default hashes the operator with both sides in order,
// so swapping the operands of a comparison or changing its operator gives another value.
qint64 combined(Operator::OperatorType type, qint64 left, qint64 right)
{
    switch (type) {
    case Operator::plus:
        return (left + right) % prime;
    case Operator::minus:
        return (left + negated(right)) % prime;
    case Operator::times:
        return left * right % prime;
    case Operator::divide:
        return left * reciprocal(right) % prime;
    default:
        return scrambled(QString("%1 %2 %3").arg(type).arg(left).arg(right));
    }
}

// Declared ahead because the overload for Apply and this one call each other.
qint64 valueOf(const Object* node);

qint64 valueOf(const Apply* apply)
{
    const Operator::OperatorType type = apply->operatorType();
    qint64 value = valueOf(apply->at(0));
    // Unary minus must be caught here, as the loop below would leave a single operand unchanged.
    if (type == Operator::minus && apply->size() == 1)
        return negated(value);
    // Folds from the left, so `minus(a, b, c)` has the value of `minus(minus(a, b), c)`, while
    // `minus(a, minus(b, c))` differs.
    for (int i = 1; i < apply->size(); ++i)
        value = combined(type, value, valueOf(apply->at(i)));
    // Entries may be null, and those are skipped.
    for (const Object* bound : apply->bounds()) {
        if (bound)
            value = combined(type, value, valueOf(bound));
    }
    // Names of bound variables count as well, so a renamed variable changes the value.
    for (const QString& name : apply->bvarStrings())
        value = combined(type, value, scrambled(name));
    return value;
}

qint64 valueOf(const Object* node)
{
    if (const Cn* number = objectCast<Cn>(node))
        return valueOf(number);
    if (const Ci* identifier = objectCast<Ci>(node))
        return scrambled(identifier->name());
    if (const Apply* apply = objectCast<Apply>(node))
        return valueOf(apply);

    // Vectors, matrices and their rows are no Container and start from their type number instead
    // of a tag name.
    const Container* container = objectCast<Container>(node);
    qint64 value = container ? scrambled(container->tagName()) : qint64(node->type());
    // The cast is used unchecked: whatever gets this far must be a Composite. A further kind of
    // leaf needs its own branch above. The operator has no case in combined, so each child is
    // hashed in and the order of children counts.
    for (const Object* child : *objectCast<Composite>(node))
        value = combined(Operator::onone, value, valueOf(child));
    return value;
}

/// Makes trees whose names hold numbers, vectors of two entries and matrices of two by two, of sizes that
/// fit, so that most of them have a value. Names, calls, selections and bound variables stand for vectors
/// and matrices, where the order of products counts.
class ShapedTrees : TreeMaker
{
public:
    // The values must stay 0 to 2 without gaps, as random numbers below 3 are converted to shapes.
    enum Shape { Number, Vector2, Matrix2 };

    ShapedTrees()
        : TreeMaker(testSeed(12))
    {
    }

    /// The values of the names that the trees use.
    static QString definitions()
    {
        // The test splits this at each semicolon with its space, so no definition may contain that
        // pair. No entry of `w` is zero, which lets it serve as a divisor, and `g` multiplies its
        // arguments in the order given.
        return "a:=2; b:=-0.5; v:=vector{1, -2}; w:=vector{0.5, 3}; M:=matrix{matrixrow{1, 2}, "
               "matrixrow{-1, 3}}; N:=matrix{matrixrow{0, 1}, matrixrow{2, -2}}; f:=x->x; g:=(x, y)->x*y";
    }

    Object* tree(int levels) { return tree(Shape(m_random.bounded(3)), levels); }

private:
    Object* tree(Shape shape, int levels)
    {
        if (levels == 0)
            return leaf(shape);
        // Draws from 0 to one less than the levels at hand, so each step goes down and the
        // recursion ends in leaves.
        const auto sub = [this, levels](Shape of) { return tree(of, m_random.bounded(levels)); };
        const Shape other = shape == Number ? Number : Shape(m_random.bounded(3));
        switch (m_random.bounded(11)) {
        case 0:
            return with(new Apply(pick({Operator::plus, Operator::minus})),
                        {sub(shape), sub(shape), sub(shape)});
        case 1:
            return with(new Apply(pick({Operator::plus, Operator::minus})), {sub(shape), sub(shape)});
        case 2: // A factor that makes a vector or a matrix of the right shape.
            return shape == Number ? with(new Apply(Operator::times), {sub(Number), sub(Number), sub(Number)})
                                   : with(new Apply(Operator::times), {sub(Number), sub(shape)});
        // A matrix times a vector is a vector, so the matrix must stay on the left. Otherwise both
        // factors have the wanted shape, and for two matrices their order changes the result.
        case 3:
            return shape == Vector2 ? with(new Apply(Operator::times), {sub(Matrix2), sub(Vector2)})
                                    : with(new Apply(Operator::times), {sub(shape), sub(shape)});
        case 4: // Vectors multiply entry by entry.
            return with(new Apply(Operator::times),
                        {sub(shape), sub(Number), sub(shape == Matrix2 ? Matrix2 : shape)});
        // Matrices are only squared here; numbers and vectors are divided, by a divisor of their
        // own shape.
        case 5:
            return shape == Matrix2 ? with(new Apply(Operator::power), {sub(Matrix2), new Cn(2)})
                                    : with(new Apply(Operator::divide), {sub(shape), positive(shape)});
        case 6:
            return with(new Apply(Operator::minus), {sub(shape)});
        case 7:
            return call(pick({"f", "g"}), shape, levels);
        case 8:
            return boundCall(shape, other, levels);
        case 9:
            return sum(shape, levels);
        // Takes an entry of a vector when a number is wanted, else a row of a matrix. Both have
        // two entries, so the index is 1 or 2.
        default:
            return with(new Apply(Operator::selector),
                        {new Cn(pick({1, 2})), sub(shape == Number ? Vector2 : Matrix2)});
        }
    }

    Object* leaf(Shape shape)
    {
        // Only the innermost bound name is considered, and only if its shape fits; then it is
        // taken half the time. The emptiness test must come first, as last() needs an entry.
        if (!m_bound.isEmpty() && m_bound.last().second == shape && m_random.bounded(2))
            return new Ci(m_bound.last().first);
        switch (shape) {
        case Number:
            switch (m_random.bounded(4)) {
            case 0:
                return new Cn(m_random.bounded(-3, 4));
            case 1:
                return new Cn(pick({0.5, -1.5, 2.0}));
            case 2:
                return new Cn(std::complex<double>(pick({0.0, 1.0}), pick({1.0, -2.0})));
            default:
                return new Ci(pick({"a", "b"}));
            }
        case Vector2:
            return new Ci(pick({"v", "w"}));
        case Matrix2:
            return new Ci(pick({"M", "N"}));
        }
        // Each shape returns inside the switch, so this serves only a value outside the
        // enumeration.
        return nullptr;
    }

    /// A divisor without zeros.
    Object* positive(Shape shape)
    {
        // The sign is free, as -4.0 shows; what matters is that neither the number nor an entry of
        // `w` is zero.
        if (shape == Number)
            return new Cn(pick({2.0, -4.0}));
        return new Ci("w");
    }

    Object* call(const char* function, Shape shape, int levels)
    {
        auto* apply = with(new Apply(Operator::function), {new Ci(function)});
        // The characters are compared, not the pointers. `f` returns its argument, so that
        // argument takes the wanted shape.
        if (QLatin1String(function) == QLatin1String("f"))
            return with(apply, {tree(shape, levels - 1)});
        // `g` gives x*y, so its first argument must keep the shape of the second: a matrix before
        // a vector, a number otherwise.
        const Shape factor = shape == Vector2 ? Matrix2 : Number;
        return with(apply, {tree(shape == Number ? Number : factor, levels - 1), tree(shape, levels - 1)});
    }

    /// A lambda called at once, whose parameter holds a value of shape @p parameter.
    Object* boundCall(Shape shape, Shape parameter, int levels)
    {
        // The number is the count of names in scope, so nested names differ, such as `t0`, `k1`,
        // `t2`, and an inner one never hides an outer one. Siblings may share a name.
        const QString name = QString("t%1").arg(m_bound.size());
        m_bound.append({name, parameter});
        Object* body = tree(shape, levels - 1);
        // The name goes out of scope before the argument is made below. The argument stands
        // outside the lambda and must not use its parameter.
        m_bound.removeLast();
        auto* lambda = with(new Container(Container::lambda), {variable(name), body});
        return with(new Apply(Operator::function), {lambda, tree(parameter, levels - 1)});
    }

    Object* sum(Shape shape, int levels)
    {
        const QString name = QString("k%1").arg(m_bound.size());
        // The variable counts from 1 to 2, so it is a number whatever the shape of the body. A
        // body that is just `v` sums to v+v.
        m_bound.append({name, Number});
        Object* body = tree(shape, levels - 1);
        m_bound.removeLast();
        return with(new Apply(Operator::sum), {variable(name), wrap(Container::downlimit, new Cn(1)),
                                               wrap(Container::uplimit, new Cn(2)), body});
    }

    // Names in scope with their shapes, innermost last. Each append is matched by a removal, so it
    // is empty again after every whole tree.
    QVector<QPair<QString, Shape>> m_bound;
};

/// Infix text that says what a person sees in presentation MathML. A fraction, a root and an exponent are
/// boxes; a row, and the base of a power or a subscript, only stand in the line.
class PresentationReader
{
public:
    static QString read(QString markup)
    {
        // Plain XML does not define these entities, so they are replaced before the document is
        // parsed. The mark for a call loses its spaces when its element is trimmed, and rowFrom
        // looks for the bare `@call`.
        for (const auto& [entity, text] : {std::pair("&ApplyFunction;", " @call "),
                                           {"&RightArrow;", "->"},
                                           {"&Sum;", "sum"},
                                           {"&Prod;", "product"}})
            markup.replace(entity, text);
        QDomDocument document;
        return document.setContent(markup) ? element(document.documentElement()) : QString("!");
    }

private:
    static QString element(const QDomElement& node)
    {
        const QString tag = node.tagName();
        const QDomElement first = node.firstChildElement();
        const QDomElement second = first.nextSiblingElement();
        if (tag == "mi" || tag == "mn" || tag == "mo")
            return node.text().trimmed();
        // The exponent gets parentheses since its raised position groups it. The base gets none,
        // so a base printed as -2 without a fence reads `-2^(2)`, and the lost grouping shows in
        // the value.
        if (tag == "msup")
            return element(first) + "^(" + element(second) + ")";
        if (tag == "msub")
            return element(first) + "[" + element(second) + "]";
        // The outer pair keeps the fraction whole next to a power or a product.
        if (tag == "mfrac")
            return "((" + element(first) + ")/(" + element(second) + "))";
        if (tag == "msqrt")
            return "root(" + row(node) + ", 2)";
        if (tag == "mfenced")
            return "(" + elements(node).join(", ") + ")";
        return row(node);
    }

    static QStringList elements(const QDomElement& parent)
    {
        QStringList texts;
        for (QDomElement child = parent.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            texts.append(element(child));
        return texts;
    }

    static QString row(const QDomElement& parent) { return rowFrom(parent.firstChild()); }

    /// A call is a name, the invisible operator and the fenced arguments; a series takes the rest of its row.
    static QString rowFrom(QDomNode child)
    {
        QStringList pieces;
        for (; !child.isNull(); child = child.nextSibling()) {
            const QDomElement element = child.toElement();
            if (element.isNull()) {
                pieces.append(child.nodeValue());
            } else if (element.tagName() == "msubsup" && element.firstChildElement().tagName() == "mo") {
                // The siblings that follow become the body of the series, so the loop ends here
                // and does not read them again.
                return pieces.join("") + series(element, child.nextSibling());
            } else if (!pieces.isEmpty() && pieces.last() == "@call") {
                // The last two pieces are the name and the mark, and this element holds the
                // arguments: `f`, `@call` and a fence with x and y become `f(x, y)`.
                pieces.removeLast();
                const QString function = pieces.takeLast();
                QStringList arguments = elements(element);
                // Under the name `function` the first argument is the thing called. It goes in
                // parentheses, as in `(x->x)(3)`, and must leave the list before the rest is
                // joined.
                const QString callee = function == "function" ? "(" + arguments.takeFirst() + ")" : function;
                pieces.append(callee + "(" + arguments.join(", ") + ")");
            } else {
                // Qualified because the local variable hides the method of that name.
                pieces.append(PresentationReader::element(element));
            }
        }
        return pieces.join("");
    }

    static QString series(const QDomElement& subsup, const QDomNode& body)
    {
        const QDomElement symbol = subsup.firstChildElement();
        // The lower limit reads like `k0=1`. The part before the first equals sign is the
        // variable, and the others are joined again, so a limit that itself contains one is kept
        // whole.
        const QStringList lower = row(symbol.nextSiblingElement()).split('=');
        // With a body of `k0*2` this gives `sum((k0*2):k0=(1)..(2))`. Passing all texts in one arg
        // call keeps a percent sign in one of them from being taken for a placeholder.
        return QString("%1((%2):%3=(%4)..(%5))")
            .arg(symbol.text(), rowFrom(body), lower.first(), lower.mid(1).join('='),
                 row(symbol.nextSiblingElement().nextSiblingElement()));
    }
};

QString htmlText(QString html)
{
    // Tags go first, since an escaped `<` would look like the start of one once decoded. The
    // ampersand is decoded last, so `&amp;lt;` ends as `&lt;` and not as `<`.
    html.remove(QRegularExpression("<[^>]*>"));
    for (const auto& [entity, character] :
         {std::pair("&lt;", "<"), {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        html.replace(entity, character);
    return html;
}

bool sameValue(const Object* a, const Object* b)
{
    const Cn* x = objectCast<Cn>(a);
    const Cn* y = objectCast<Cn>(b);
    if (x && y)
        return std::abs(x->complexValue() - y->complexValue()) <= 1e-9 * (1 + std::abs(x->complexValue()));
    const Composite* first = objectCast<Composite>(a);
    const Composite* second = objectCast<Composite>(b);
    // Anything but two numbers or two composites of one type counts as different. The sizes must
    // agree before std::equal, which takes no end for the second range.
    if (!first || !second || a->type() != b->type() || first->size() != second->size())
        return false;
    return std::equal(first->begin(), first->end(), second->begin(), sameValue);
}

} // namespace

class RoundTripTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printedTreesKeepTheirValue_data()
    {
        QTest::addColumn<bool>("mathml");
        QTest::newRow("infix") << false;
        QTest::newRow("content MathML") << true;
    }

    void printedTreesKeepTheirValue()
    {
        QFETCH(bool, mathml);
        RandomTrees trees;
        // Depths run from 1 to 5 in turn.
        for (int i = 0; i < 4000; ++i) {
            auto* math = new Container(Container::math);
            math->appendBranch(trees.tree(1 + i % 5));
            const Expression original(math);

            const QString text = mathml ? original.toMathML() : original.toString();
            const Expression readBack(text, mathml);
            QVERIFY2(readBack.isCorrect(), qPrintable(text + ": " + readBack.error().join(' ')));
            // Values are compared rather than structure, as a nested chain may be read back as one
            // flat application.
            QVERIFY2(valueOf(readBack.tree()) == valueOf(original.tree()), qPrintable(text));
        }
    }

    void printedFormulasKeepTheirValue_data()
    {
        QTest::addColumn<int>("notation");
        QTest::newRow("infix") << 0;
        QTest::newRow("HTML") << 1;
        QTest::newRow("presentation MathML") << 2;
    }

    /// What is printed calculates as the tree did, with names that hold vectors and matrices.
    void printedFormulasKeepTheirValue()
    {
        QFETCH(int, notation);
        Analyzer analyzer;
        // Each definition is calculated in the same analyzer that later works out the trees, which
        // is how their names get values.
        for (const QString& definition : ShapedTrees::definitions().split("; ")) {
            analyzer.setExpression(Expression(definition));
            analyzer.calculate();
            QVERIFY(analyzer.isCorrect());
        }
        const auto calculated = [&analyzer](const Expression& expression) {
            analyzer.setExpression(expression);
            const Expression value = analyzer.calculate();
            // An empty expression, whose tree is null, stands for a failed calculation.
            return analyzer.isCorrect() ? value : Expression();
        };

        ShapedTrees trees;
        int compared = 0;
        const int rounds = 3000;
        for (int i = 0; i < rounds; ++i) {
            auto* math = new Container(Container::math);
            math->appendBranch(trees.tree(1 + i % 4));
            Expression::computeDepth(math);
            const Expression original(math);
            const Expression expected = calculated(original);
            // Some trees have no value, and those are passed over before printing.
            if (!expected.tree())
                continue;

            const QString text = notation == 0   ? original.toString()
                                 : notation == 1 ? htmlText(original.toHtml())
                                                 : PresentationReader::read(original.toMathMLPresentation());
            // A text that no longer calculates has a null tree and fails the check below, just as
            // a wrong value does.
            const Expression found = calculated(Expression(text));
            QVERIFY2(found.tree() && sameValue(found.tree(), expected.tree()),
                     qPrintable(QString("%1 gives %2, but %3 gives %4")
                                    .arg(original.toString(), expected.toString(), text, found.toString())));
            ++compared;
        }
        // More than 1500 of the 3000 trees must have been compared, so the test cannot pass by
        // skipping nearly all of them.
        QVERIFY2(compared > rounds / 2, qPrintable(QString::number(compared)));
    }
};

QTEST_GUILESS_MAIN(RoundTripTest)
#include "roundtriptest.moc"
