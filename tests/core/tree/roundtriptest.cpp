#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/container.h>
#include <norvane/expression.h>
#include <norvane/matrix.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

using namespace Norvane;

namespace {

/// Makes trees with every kind of node, without regard to types.
class RandomTrees
{
public:
    Object* tree(int levels)
    {
        if (levels == 0)
            return leaf();
        const auto sub = [this, levels] { return tree(m_random.bounded(levels / 2, levels)); };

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
            return Expression::constructString(pick({"", " ", "<&'>", "a\r\n", "\\\"//"})).takeTree();
        default:
            return new Ci(pick({"a", "b", "e", "x", "sin"}));
        }
    }

    template <class T>
    T pick(std::initializer_list<T> choices)
    {
        return choices.begin()[m_random.bounded(int(choices.size()))];
    }

    static Object* with(Composite* parent, std::initializer_list<Object*> children)
    {
        for (Object* child : children)
            parent->appendBranch(child);
        return parent;
    }
    static Object* wrap(Container::ContainerType type, Object* child)
    {
        return with(new Container(type), {child});
    }
    static Object* variable(const char* name) { return wrap(Container::bvar, new Ci(name)); }

    QRandomGenerator m_random{2024};
};

// Any tree is given a value modulo a prime. The four basic operations are those of that field, so regrouping
// a sum or a product keeps the value exactly. Everything else scrambles its operands, so any other change
// shows.
constexpr qint64 prime = 2'147'483'647;

qint64 negated(qint64 value)
{
    return (prime - value) % prime;
}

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
    return qHash(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5)) % prime;
}

qint64 valueOf(double real)
{
    if (real < 0)
        return negated(valueOf(-real));
    return real == 0 || real == 1 ? qint64(real) : scrambled(QString::number(real));
}

qint64 valueOf(const Cn* number)
{
    if (number->format() == Cn::Boolean)
        return scrambled(number->isZero() ? "false" : "true");
    return (valueOf(number->value()) + valueOf(number->imaginaryPart()) * scrambled("i")) % prime;
}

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

qint64 valueOf(const Object* node);

qint64 valueOf(const Apply* apply)
{
    const Operator::OperatorType type = apply->operatorType();
    qint64 value = valueOf(apply->at(0));
    if (type == Operator::minus && apply->size() == 1)
        return negated(value);
    for (int i = 1; i < apply->size(); ++i)
        value = combined(type, value, valueOf(apply->at(i)));
    for (const Object* bound : apply->bounds()) {
        if (bound)
            value = combined(type, value, valueOf(bound));
    }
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

    const Container* container = objectCast<Container>(node);
    qint64 value = container ? scrambled(container->tagName()) : qint64(node->type());
    for (const Object* child : *objectCast<Composite>(node))
        value = combined(Operator::onone, value, valueOf(child));
    return value;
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
        for (int i = 0; i < 4000; ++i) {
            auto* math = new Container(Container::math);
            math->appendBranch(trees.tree(1 + i % 5));
            const Expression original(math);

            const QString text = mathml ? original.toMathML() : original.toString();
            const Expression readBack(text, mathml);
            QVERIFY2(readBack.isCorrect(), qPrintable(text + ": " + readBack.error().join(' ')));
            QVERIFY2(valueOf(readBack.tree()) == valueOf(original.tree()), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(RoundTripTest)
#include "roundtriptest.moc"
