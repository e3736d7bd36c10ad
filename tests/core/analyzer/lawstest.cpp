// Laws that hold for every expression, tried on seeded random ones.

#include "support/seed.h"

#include <norvane/analyzer.h>
#include <norvane/composite.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <optional>

using namespace Norvane;

namespace {

using Point = QMap<QString, double>;
using ComplexPoint = QMap<QString, std::complex<double>>;

/// A formula as text, and as C++ that works out its value without any of the library.
struct Formula
{
    QString text;
    std::function<double(const Point&)> at;
};

/// Uses few names for free and bound variables alike, so that they keep shadowing each other.
class Generator
{
public:
    explicit Generator(quint32 seed)
        : m_random(seed)
    {
    }

    /// Formulas with sums, lambdas and conditions. They stay exact on halves, so a condition cannot tip over
    /// by rounding.
    Formula binding(int depth)
    {
        if (depth == 0)
            return leaf();
        const Formula a = binding(depth - 1), b = binding(pick(depth));
        const QString v = name();
        switch (pick(9)) {
        case 0:
            return {QString("(%1->%2)(%3)").arg(v, a.text, b.text),
                    [=](const Point& p) { return a.at(with(p, v, b.at(p))); }};
        case 1:
            return sum(v, a, b);
        case 2:
            return {QString("sum(%1:%2@list{%3, 2})").arg(a.text, v, b.text),
                    [=](const Point& p) { return a.at(with(p, v, b.at(p))) + a.at(with(p, v, 2)); }};
        case 3:
            return piecewise(a, b, binding(pick(depth)));
        case 4: // A closure, called where its free name means something else.
            return {QString("(f->(%1->f(%1))(3))(t->t*%2)").arg(v, a.text),
                    [=](const Point& p) { return 3 * a.at(p); }};
        default:
            return arithmetic(a, b);
        }
    }

    /// Formulas that have derivatives, and no poles but at points where a divisor is 0.
    Formula smooth(int depth)
    {
        if (depth == 0)
            return leaf();
        const Formula a = smooth(depth - 1), b = smooth(pick(depth));
        const auto of = [&a, &b](const char* pattern, double (*f)(double, double)) {
            return Formula{QString(pattern).replace("%1", a.text).replace("%2", b.text),
                           [=](const Point& p) { return f(a.at(p), b.at(p)); }};
        };
        switch (pick(13)) {
        case 0:
            return of("sin(%1)", [](double u, double) { return std::sin(u); });
        case 1:
            return of("exp(cos(%1))", [](double u, double) { return std::exp(std::cos(u)); });
        case 2:
            return of("tan(sin(%1))", [](double u, double) { return std::tan(std::sin(u)); });
        case 3:
            return of("(%1/(1+%2^2))", [](double u, double w) { return u / (1 + w * w); });
        case 4:
            return of("(ln(1+%1^2)-log(2+%2^2))",
                      [](double u, double w) { return std::log(1 + u * u) - std::log10(2 + w * w); });
        case 5:
            return of("((2+sin(%1))^cos(%2))",
                      [](double u, double w) { return std::pow(2 + std::sin(u), std::cos(w)); });
        case 6:
            return of("(abs(sin(%1)-2)^(-1.5))",
                      [](double u, double) { return std::pow(2 - std::sin(u), -1.5); });
        case 7: // A negative base, to a power that is always 0.
            return of("((-1.5)^(%1-%1)*%2)", [](double u, double w) { return std::pow(-1.5, u - u) * w; });
        case 8: // An exponent that is constant, though it names the variable.
            return {QString("(%1^((x+x)/x))").arg(a.text),
                    [=](const Point& p) { return p["x"] == 0 ? qQNaN() : std::pow(a.at(p), 2); }};
        case 9: // A base that is 0.
            return {QString("((x-x)^(2+sin(%1)))").arg(a.text),
                    [=](const Point& p) { return std::pow(p["x"] - p["x"], 2 + std::sin(a.at(p))); }};
        default:
            return arithmetic(a, b);
        }
    }

    /// Formulas in x of the kinds that the root finder knows, and of kinds that merely look like them.
    Formula solvable(int depth)
    {
        static const Formula terms[] = {
            {"x", [](const Point& p) { return p["x"]; }},
            {"(x^2)", [](const Point& p) { return p["x"] * p["x"]; }},
            {"sin(x)", [](const Point& p) { return std::sin(p["x"]); }},
            {"cos(x)", [](const Point& p) { return std::cos(p["x"]); }},
            {"tan(x+1)", [](const Point& p) { return std::tan(p["x"] + 1); }},
            {"cosh(x)", [](const Point& p) { return std::cosh(p["x"]); }},
            {"arctan(x)", [](const Point& p) { return std::atan(p["x"]); }},
            {"cot(x)", [](const Point& p) { return 1 / std::tan(p["x"]); }},
            {"sec(x)", [](const Point& p) { return 1 / std::cos(p["x"]); }},
            {"(tan(x)-100000000)", [](const Point& p) { return std::tan(p["x"]) - 1e8; }},
        };
        if (depth == 0)
            return arithmetic(terms[pick(pick(2) ? 1 : int(std::size(terms)))], number());
        const Formula a = solvable(depth - 1), b = solvable(0);
        if (pick(3) == 0)
            return {QString("(%1/%2)").arg(a.text, b.text),
                    [=](const Point& p) { return a.at(p) / b.at(p); }};
        return arithmetic(a, b);
    }

    /// Powers whose bases may be negative or complex and whose exponents may be fractions, where the
    /// arithmetic gives a complex value, a real one, or none. The bases of the powers go to @p bases.
    QString power(int depth, QStringList& bases)
    {
        static const char* const exponents[] = {"2",    "3",    "-1",   "-2",  "0.5",   "1.5",
                                                "0.25", "-0.5", "0.75", "2.5", "(1/3)", "(2/3)"};
        if (depth == 0)
            return pick(4) ? name() : QString(pick(2) ? "(-2)" : "(1-2*i)");
        const QString a = power(depth - 1, bases), b = power(pick(depth), bases);
        switch (pick(7)) {
        case 0:
        case 1:
        case 2:
            bases.append(a);
            return QString("(%1^%2)").arg(a, exponents[pick(int(std::size(exponents)))]);
        case 3:
            bases.append(a);
            return QString("(%1^%2)").arg(a, b);
        case 4:
            return QString("(%1*%2)").arg(a, b);
        case 5:
            return QString("(%1/%2)").arg(a, b);
        default:
            return QString("(%1-%2)").arg(b, a);
        }
    }

    Point point() { return {{"x", half()}, {"y", half()}, {"k", half()}}; }

    /// Negative, positive and complex values; never 0, which has no negative powers.
    ComplexPoint complexPoint()
    {
        static const std::complex<double> values[] = {-4, -2.5,        -1,        -0.5,  0.5,
                                                      3,  {-1.5, 0.5}, {0.5, -2}, {0, 1}};
        ComplexPoint point;
        for (const char* name : {"x", "y", "k"})
            point[name] = values[pick(int(std::size(values)))];
        return point;
    }

private:
    static Point with(Point point, const QString& name, double value)
    {
        point[name] = value;
        return point;
    }

    int pick(int count) { return m_random.bounded(count); }
    double half() { return (pick(13) - 6) / 2.0; }
    QString name() { return QString("xyk").at(pick(3)); }

    Formula number()
    {
        const double value = half();
        return {QString("(%1)").arg(value), [=](const Point&) { return value; }};
    }

    Formula leaf()
    {
        const QString v = name();
        return pick(3) == 0 ? number() : Formula{v, [=](const Point& p) { return p[v]; }};
    }

    Formula arithmetic(const Formula& a, const Formula& b)
    {
        switch (pick(8)) {
        case 0:
            return {QString("(-%1)").arg(a.text), [=](const Point& p) { return -a.at(p); }};
        case 1:
            return {QString("(%1^2)").arg(a.text), [=](const Point& p) { return a.at(p) * a.at(p); }};
        case 2:
        case 3:
            return {QString("(%1+%2)").arg(a.text, b.text),
                    [=](const Point& p) { return a.at(p) + b.at(p); }};
        case 4:
        case 5:
            return {QString("(%1-%2)").arg(b.text, a.text),
                    [=](const Point& p) { return b.at(p) - a.at(p); }};
        default:
            return {QString("(%1*%2)").arg(a.text, b.text),
                    [=](const Point& p) { return a.at(p) * b.at(p); }};
        }
    }

    Formula sum(const QString& v, const Formula& body, const Formula& limit)
    {
        const Formula upper =
            pick(2) ? Formula{"2.5", [](const Point&) { return 2.5; }}
                    : Formula{QString("min(3, 1+abs(%1))").arg(limit.text),
                              [=](const Point& p) { return std::min(3.0, 1 + std::abs(limit.at(p))); }};
        return {QString("sum(%1:%2=1..%3)").arg(body.text, v, upper.text), [=](const Point& p) {
                    double total = 0;
                    for (int value = 1; value <= upper.at(p); ++value)
                        total += body.at(with(p, v, value));
                    return total;
                }};
    }

    Formula piecewise(const Formula& a, const Formula& b, const Formula& c)
    {
        return {QString("piecewise{%1>0 ? %2, %3=1 ? 7, ? %3}").arg(b.text, a.text, c.text),
                [=](const Point& p) { return b.at(p) > 0    ? a.at(p)
                                             : c.at(p) == 1 ? 7
                                                            : c.at(p); }};
    }

    QRandomGenerator m_random;
};

Expression simplified(const QString& text)
{
    Analyzer analyzer;
    analyzer.setExpression(Expression(text));
    analyzer.simplify();
    return analyzer.isCorrect() ? analyzer.expression() : Expression();
}

Expression evaluated(const QString& text, const Point& known = {})
{
    Analyzer analyzer;
    for (auto value = known.begin(); value != known.end(); ++value)
        analyzer.insertValueVariable(value.key(), value.value());
    analyzer.setExpression(Expression(text));
    return analyzer.evaluate();
}

/// Not a number if the calculation fails.
double calculated(const Expression& expression, const Point& point)
{
    Analyzer analyzer;
    for (auto value = point.begin(); value != point.end(); ++value)
        analyzer.insertValueVariable(value.key(), value.value());
    analyzer.setExpression(expression);
    const Expression result = analyzer.calculate();
    return analyzer.isCorrect() && result.isReal() ? result.toReal().value() : qQNaN();
}

/// Not a number if the calculation fails or its value is not a finite number.
std::complex<double> calculated(const Expression& expression, const ComplexPoint& point)
{
    Analyzer analyzer;
    for (auto value = point.begin(); value != point.end(); ++value)
        analyzer.insertVariable(value.key(), Expression(Cn(value.value())));
    analyzer.setExpression(expression);
    const Expression result = analyzer.calculate();
    const std::complex<double> value = result.isReal() ? result.toReal().complexValue() : qQNaN();
    return analyzer.isCorrect() && std::isfinite(std::abs(value)) ? value : qQNaN();
}

/// The values of the numbers in @p tree, in order.
QVector<double> numbersIn(const Object* tree)
{
    if (const Cn* number = objectCast<Cn>(tree))
        return {number->value()};
    QVector<double> numbers;
    if (const Composite* composite = objectCast<Composite>(tree)) {
        for (const Object* child : *composite)
            numbers += numbersIn(child);
    }
    return numbers;
}

/// What a declaration of @p text stores, while its names are unknown.
Expression declared(const QString& text)
{
    Analyzer analyzer;
    analyzer.setExpression(Expression("f:=" + text));
    analyzer.evaluate();
    return analyzer.isCorrect() ? Expression(analyzer.variables()->value("f")->copy()) : Expression();
}

template <class Number>
bool agree(Number found, Number expected, double tolerance)
{
    return std::abs(found - expected) <= tolerance * (1 + std::abs(expected));
}

/// Whether a base in @p bases lies just beside 0 or the negative axis, where a power has a value on either
/// side and may have none, or another, on the edge: 0 has no negative power, and a negative number none that
/// is neither whole nor in (-1, 1). A rounding residue, not the formula, then puts the base beside the edge,
/// on the side whose value it has, and no exact rewrite can keep that value.
bool isBesideAnEdge(const QStringList& bases, const ComplexPoint& point)
{
    constexpr double residue = 1e-12;
    return std::any_of(bases.begin(), bases.end(), [&point](const QString& base) {
        const std::complex<double> value = calculated(Expression(base), point);
        const bool besideZero = value != 0.0 && std::abs(value) < residue;
        const bool besideAxis =
            value.real() < 0 && value.imag() != 0 && std::abs(value.imag()) < residue * std::abs(value);
        return besideZero || besideAxis;
    });
}

/// Whether @p value is so large that only a rounding residue as a divisor can have made it, from operands as
/// small as the test's: the formula has a pole there, where an exact rewrite that cancels the residue has no
/// value.
bool isBesideAPole(std::complex<double> value)
{
    return std::abs(value) > 1e12;
}

QString toString(std::complex<double> number)
{
    return Expression(Cn(number)).toString();
}

QString toString(double number)
{
    return QString::number(number);
}

template <class Number>
QByteArray describe(const QString& formula, const Expression& result, Number found, Number expected)
{
    return QString("%1 became %2, which gives %3 for %4")
        .arg(formula, result.toString(), toString(found), toString(expected))
        .toUtf8();
}

} // namespace

class LawsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWayKeepsTheValue()
    {
        Generator generator(testSeed(1));
        for (int round = 0; round < 1500; ++round) {
            const Formula formula = round % 4 ? generator.binding(1 + round % 4) : generator.smooth(4);
            const Point point = generator.point();
            const double expected = formula.at(point);
            // Where the formula has no value.
            if (std::isnan(expected))
                continue;
            for (const Expression& result :
                 {Expression(formula.text), simplified(formula.text), evaluated(formula.text),
                  evaluated(formula.text, {{"x", point["x"]}}),
                  Expression(evaluated(formula.text).toString())}) {
                const double found = calculated(result, point);
                QVERIFY2(agree(found, expected, 1e-8), describe(formula.text, result, found, expected));
            }
        }
    }

    void simplifyingKeepsComplexValues()
    {
        Generator generator(testSeed(4));
        int withValue = 0;
        for (int round = 0; round < 1500; ++round) {
            QStringList bases;
            const QString formula = generator.power(1 + round % 4, bases);
            const ComplexPoint point = generator.complexPoint();
            const std::complex<double> expected = calculated(Expression(formula), point);
            if (std::isnan(expected.real()) || isBesideAnEdge(bases, point) || isBesideAPole(expected))
                continue;
            ++withValue;
            for (const Expression& result : {simplified(formula), evaluated(formula), declared(formula)}) {
                const std::complex<double> found = calculated(result, point);
                QVERIFY2(agree(found, expected, 1e-8), describe(formula, result, found, expected));
            }
        }
        QVERIFY(withValue > 500);
    }

    void aDerivativeIsTheSlope()
    {
        constexpr double step = 1e-6;
        Generator generator(testSeed(2));
        for (int round = 0; round < 500; ++round) {
            const Formula formula = generator.smooth(3);
            const Point point = generator.point();
            Point ahead = point, behind = point;
            ahead["x"] += step;
            behind["x"] -= step;
            const double expected = (formula.at(ahead) - formula.at(behind)) / (2 * step);
            // Where the function has no value.
            if (!std::isfinite(expected) || !std::isfinite(formula.at(point)))
                continue;

            const Expression slope = evaluated(QString("diff(%1:x)").arg(formula.text)).lambdaBody();
            const double found = calculated(slope, point);
            QVERIFY2(agree(found, expected, 1e-4), describe(formula.text, slope, found, expected));
        }
    }

    void anAnswerToAnEquationIsTrue()
    {
        const QRegularExpression solved(R"(^(or\()?x=[-+.e\d]+(, x=[-+.e\d]+)*\)?$)");
        Generator generator(testSeed(3));
        int roots = 0;
        for (int round = 0; round < 2000; ++round) {
            const Formula formula = generator.solvable(round % 3);
            const Expression result = simplified(formula.text + "=0");
            const QString answer = result.toString();

            if (solved.match(answer).hasMatch()) {
                for (const double x : numbersIn(result.tree())) {
                    // Where a factor that cancelled is zero, the equation has no value. A root is a double,
                    // so the formula need be no closer to 0 there than it changes over its last bits.
                    const double found = formula.at({{"x", x}});
                    double change = 0;
                    for (const double beside : {x * (1 - 1e-15), x * (1 + 1e-15)})
                        change = std::max(change, std::abs(formula.at({{"x", beside}}) - found));
                    QVERIFY2(std::isnan(found) || std::abs(found) <= 1e-8 + change,
                             describe(formula.text, result, found, 0.0));
                    ++roots;
                }
            }

            // Without functions that have many roots, none is lost or invented.
            if (formula.text.contains(QRegularExpression("[a-z]\\(")))
                continue;
            for (int halves = -6; halves <= 6; ++halves) {
                const Point point{{"x", halves / 2.0}};
                const double expected = calculated(Expression(formula.text + "=0"), point);
                const double found = calculated(result, point);
                QVERIFY2(std::isnan(expected) || found == expected,
                         describe(formula.text, result, found, expected));
            }
        }
        QVERIFY(roots > 300);
    }

    /// A product is 0 where a factor is and the others have values: a factor without roots, or without a
    /// value at the root of another, takes away no root of the others. The factors differ, since a power of
    /// one is not solved.
    void aProductKeepsTheRootsOfItsFactors()
    {
        QRandomGenerator random(testSeed(5));
        const double halfPi = std::atan(1.0) * 2;
        for (int round = 0; round < 300; ++round) {
            QStringList factors;
            QVector<double> lines, steep;
            bool hasCot = false, hasPole = false;
            for (int i = 0, count = random.bounded(1, 4); i < count; ++i) {
                const double line = (random.bounded(13) - 6) / 2.0;
                const double target = std::pow(10.0, random.bounded(13));
                const QString factor = QStringList{QString("(x-(%1))").arg(line), "cot(x)", "sec(x)",
                                                   QString("(tan(x)-%1)").arg(target, 0, 'f', 0)}
                                           .at(random.bounded(4));
                if (factors.contains(factor))
                    continue;
                factors.append(factor);
                if (factor.startsWith("(x"))
                    lines.append(line);
                else if (factor.startsWith("(tan"))
                    steep.append(target);
                hasCot = hasCot || factor == "cot(x)";
                hasPole = hasPole || factor == "sec(x)" || factor.startsWith("(tan");
            }

            // cot(x) has no value at 0, and its root pi/2 is a pole of sec(x) and tan(x).
            QVector<double> expected;
            for (const double line : lines) {
                if (line != 0 || !hasCot)
                    expected.append(line);
            }
            for (const double target : steep)
                expected.append(std::atan(target));
            if (hasCot && !hasPole)
                expected.append(halfPi);

            const QString equation = factors.join('*') + "=0";
            const Expression result = simplified(equation);
            const bool isSolved = result.toString().startsWith("x=") || result.toString().startsWith("or(");
            const QVector<double> found = isSolved ? numbersIn(result.tree()) : QVector<double>();
            const auto isAmong = [](const QVector<double>& roots) {
                return [&roots](double root) {
                    return std::any_of(roots.begin(), roots.end(),
                                       [root](double other) { return agree(other, root, 1e-12); });
                };
            };
            QVERIFY2(expected.isEmpty() || isSolved, qPrintable(equation + " became " + result.toString()));
            QVERIFY2(std::all_of(found.begin(), found.end(), isAmong(expected))
                         && std::all_of(expected.begin(), expected.end(), isAmong(found)),
                     qPrintable(equation + " became " + result.toString()));
        }
    }
};

QTEST_GUILESS_MAIN(LawsTest)
#include "lawstest.moc"
