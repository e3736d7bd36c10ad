/*
 * Checks the calculator's arithmetic on real and complex numbers, vectors, lists, matrices and
 * custom objects, along with the addition chain search. Most checks evaluate an expression given
 * as text and compare the printed result or error message with the expected one; tables of such
 * pairs feed compareOutcome(). Where printed digits would hide an error, counts are compared as
 * doubles with values worked out in 64-bit integers or in Decimal, a small big-number type. The
 * random tests draw their cases from generators seeded through testSeed().
 */
#include "support/calculator.h"
#include "support/seed.h"

#include "types/operations/additionchain.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Norvane;

namespace {

/// A whole number of any size in decimal digits, nine to an element from the lowest, which the C library
/// reads back as the nearest double.
class Decimal
{
public:
    // Splits off nine digits at a time, so 1234567890 is stored as 234567890 followed by 1. Zero
    // stores nothing.
    explicit Decimal(quint64 value)
    {
        for (; value != 0; value /= base)
            m_digits.push_back(quint32(value % base));
    }

    // The extra element gives the last carry a place, and trim() drops it if it stays zero. A sum
    // is at most 999999999 twice plus a carry of 1, which fits 32 bits.
    Decimal& operator+=(const Decimal& other)
    {
        m_digits.resize(std::max(m_digits.size(), other.m_digits.size()) + 1);
        quint32 carry = 0;
        for (size_t i = 0; i < m_digits.size(); ++i) {
            const quint32 sum = m_digits[i] + (i < other.m_digits.size() ? other.m_digits[i] : 0) + carry;
            m_digits[i] = sum % base;
            carry = sum / base;
        }
        trim();
        return *this;
    }

    Decimal& operator*=(quint32 factor)
    {
        // Without this, a product with zero would leave elements of zero behind, and zero has to
        // be the empty vector.
        if (factor == 0)
            m_digits.clear();
        quint64 carry = 0;
        for (quint32& digit : m_digits) {
            carry += quint64(digit) * factor;
            digit = quint32(carry % base);
            carry /= base;
        }
        // The factor may be larger than the base, so the carry left at the end can need more than
        // one element.
        for (; carry != 0; carry /= base)
            m_digits.push_back(quint32(carry % base));
        return *this;
    }

    Decimal& operator*=(quint64 factor)
    {
        if (factor < base)
            return *this *= quint32(factor);
        // Splits the factor into a high part times the base and a low part below it. The copy has
        // to be taken before this number is multiplied by the low part. The high part may itself
        // reach the base, in which case this operator calls itself again with a factor that has
        // shrunk by nine digits.
        Decimal high = *this;
        high *= factor / base;
        *this *= quint32(factor % base);
        // A new lowest element of zero multiplies the high product by the base.
        high.m_digits.insert(high.m_digits.begin(), 0);
        return *this += high;
    }

    /// Where @p divisor divides the number.
    Decimal& operator/=(quint32 divisor)
    {
        // Long division from the highest element down. The remainder stays below the divisor, so
        // each quotient element stays below the base and the intermediate value fits 64 bits. What
        // remains at the end is dropped, hence the condition that the divisor divides the number.
        quint64 remainder = 0;
        for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
            remainder = remainder * base + *digit;
            *digit = quint32(remainder / divisor);
            remainder %= divisor;
        }
        trim();
        return *this;
    }

    double toDouble() const
    {
        // The highest element prints as it is, while the lower ones need their leading zeros: the
        // elements 5 and 1 stand for 1000000005, not 15. A number beyond the range of a double
        // comes back from strtod as infinity, which is also what the calculator has to give then.
        QString text = m_digits.empty() ? "0" : QString::number(m_digits.back());
        for (auto digit = m_digits.rbegin() + 1; digit < m_digits.rend(); ++digit)
            text += QString::number(*digit).rightJustified(9, '0');
        return std::strtod(text.toLatin1().constData(), nullptr);
    }

private:
    // The largest power of ten for which two elements and a carry still fit 32 bits with room to
    // spare; an element times any 32-bit factor fits 64 bits.
    static constexpr quint32 base = 1'000'000'000;

    void trim()
    {
        while (!m_digits.empty() && m_digits.back() == 0)
            m_digits.pop_back();
    }

    // Lowest element first, each below the base. The last one is not zero, and an empty vector is
    // the number zero.
    std::vector<quint32> m_digits;
};

} // namespace

class OperationsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs the slot it belongs to once for
    // each row that was added.
    void realNumbers_data();
    void realNumbers() { compareOutcome(); }
    void complexNumbers_data();
    void complexNumbers() { compareOutcome(); }
    void wholeNumbers_data();
    void wholeNumbers();
    void countsAreExactUpTo2To53();
    void countsAreCorrectlyRounded();
    void rootsOfNegativeNumbers();
    void inversesUndoTheirFunctions();
    void vectorsAndLists_data();
    void vectorsAndLists() { compareOutcome(); }
    void matrices_data();
    void matrices() { compareOutcome(); }
    void matrixPowersCountSteps();
    void additionChainsAreShortest();
    void customObjectsOnlyCompare();
    void oddOperandsGiveAValueOrAnError();
};

void OperationsTest::realNumbers_data()
{
    // Printed results are rounded, so root(27, 3)=3 is also asked as a comparison inside the
    // calculator. Operands of lcm and rem are cut to whole numbers, which is why 0.5 is reported
    // as 0. In factorof the second operand is the possible factor; 2^32 and 2^32+1 cut to 32 bits
    // would be 0 and 1 and wrongly give true. The arccot values lie between -pi/2 and pi/2, so
    // arccot(-1)*(12/pi) is -3, and both zeros give pi/2.
    addOutcomes({
        {"1+2*3-4/8", "6.5"},
        {"1/0", "Cannot divide by 0."},
        {"vector{-(3^2), (-8)^3, 2^(-2), (-4)^0, (-4)^0.5, (-8)^(1/3)}",
         "<-9, -512, 0.25, 1, 2*i, 1+1.73205080757*i>"},
        {"vector{root(9, 2), root(27, 3), root(16, 4), root(4, -2)}", "<3, 3, 2, 0.5>"},
        {"vector{root(-8, 3), root(-32, 5), root(-8, -3), root(-8, 1)}", "<-2, -2, -0.5, -8>"},
        {"vector{root(-4, 2), root(-16, 4), root(-8, 2.5), root(-8, 0.4)}", "<nan, nan, nan, nan>"},
        // A degree between -1 and 1 is a power by its reciprocal, rounded as typed.
        {"vector{root(-8, 0.5), root(-8, 1/3), root(-8, -0.5), root(-2, 1/49)/2^49, root(-2, -1/49)*2^49}",
         "<64, -512, 0.015625, -1, -1>"},
        {"list{root(27, 3)=3, root(-1000, 3)=-10}", "{true, true}"},
        {"quotient(1, 0)", "Cannot divide by 0."},
        {"lcm(0.5, 3)", "Cannot calculate the lcm of 0."},
        {"rem(7, 0.5)", "Cannot calculate the remainder on 0."},
        {"factorof(3, 0)", "Cannot calculate the factor on 0."},
        {"list{factorof(12, 4), factorof(4, 12), factorof(3*2^40, 2^33), factorof(2^32, 2^32+1)}",
         "{true, false, true, false}"},
        {"vector{max(1, 3, 2), min(2, -1, 3)}", "<3, -1>"},
        {"list{1<2, 2<2, 2<=2, 3<=2, 2>1, 2>2, 2>=2, 1>=2}",
         "{true, false, true, false, true, false, true, false}"},
        {"list{1=1, 1!=1, nan=nan, nan!=nan, nan<=1, inf>=inf}", "{true, false, false, true, false, true}"},
        {"list{approx(1, 1.0005), approx(1, 1.002), \"ab\"[1]=\"ba\"[2], \"ab\"[1]=\"ab\"[2]}",
         "{true, false, true, false}"},
        {"list{and(true, false), or(false, true), xor(true, true), xor(true, false), not(true)}",
         "{false, true, false, true, false}"},
        {"list{implies(false, false), implies(false, true), implies(true, false), implies(true, true)}",
         "{true, true, false, true}"},
        {"vector{abs(-2), floor(-2.5), ceiling(2.5), log(100), ln(exp(3))}", "<2, -3, 3, 2, 3>"},
        {"vector{sin(pi/6), cos(pi/3), tan(pi/4), sec(pi/3), csc(pi/6), cot(pi/6)^2}",
         "<0.5, 0.5, 1, 2, 2, 3>"},
        {"vector{sinh(ln(2)), cosh(ln(2)), tanh(ln(2)), sech(ln(2)), csch(ln(2))*3, coth(ln(2))*3}",
         "<0.75, 1.25, 0.6, 0.8, 4, 5>"},
        {"vector{arccot(0), arccot(-0), arccot(-1), arcsec(-2), arccsc(2)}*(12/pi)", "<6, 6, -3, 8, 2>"},
        {"vector{coth(1000), arccsch(-1e-9)+ln(2e9)+1}", "<1, 1>"},
        {"real(3)", "Could not calculate a value real"},
    });
}

void OperationsTest::complexNumbers_data()
{
    // Complex numbers are ordered by real part first and then by imaginary part: 2 is greater than
    // 1+9*i, and the smaller of 2-i and 1+3*i is 1+3*i although its absolute value is larger.
    // quotient and gcd work with the real part here, so quotient(7+i, 2) is 3.
    addOutcomes({
        {"vector{(1+2*i)*(3-i), (5+5*i)/(3-i), -(1+i)-i}", "<5+5*i, 1+2*i, -1-2*i>"},
        {"(1+i)/0", "Cannot divide by 0."},
        {"quotient(7+i, 2)", "3"},
        {"quotient(i, 0)", "Cannot divide by 0."},
        {"list{i^2=-1, (1+i)^8=16, (2*i)^(-2)=-0.25, i^1e18=1}", "{true, true, true, true}"},
        // A power of a negative number that ends on an axis leaves no residue beside it.
        {"list{(-4)^(-0.5)=-0.5*i, ((-4)^(-0.5))^2=-0.25, ((-16)^(-0.5))^6=-1/4096}", "{true, true, true}"},
        {"vector{ln(i^i)*2/pi, 0^(1+i), root(3+4*i, 2)}", "<-1, 0, 2+i>"},
        {"root(i, 3)", "Only square root implemented for complex numbers"},
        {"root(4, 2+i)", "Only square root implemented for complex numbers"},
        {"xor(any(i), true)", "Boolean operations on complex numbers not available"},
        {"vector{gcd(12+i, 18), max(1+2*i, 1+3*i), min(2-i, 1+3*i)}", "<6, 1+3*i, 1+3*i>"},
        {"list{1+2*i<1+3*i, 1+3*i<=1+2*i, 2>1+9*i, i=0, approx(i, 1.002*i)}",
         "{true, false, true, false, false}"},
        {"vector{abs(3+4*i), real(3+4*i), imaginary(3+4*i), conjugate(3+4*i), arg(i)/pi}",
         "<5, 3, 4, 3-4*i, 0.5>"},
        {"vector{sin(i*ln(2)), cos(i*ln(2)), coth(i*pi/4), exp(ln(2+3*i)), log(100*i)*ln(10)-ln(i)-ln(50)}",
         "<0.75*i, 1.25, -i, 2+3*i, 0.69314718056>"},
        {"floor(i)", "Could not calculate a value floor"},
    });
}

void OperationsTest::wholeNumbers_data()
{
    // There is no column for the expression, as the name of the row is the expression itself.
    QTest::addColumn<double>("expected");
    // quotient rounds down, so -7 by 2 gives -4. 2^55 by 5 is 7205759403792793.6, where doubles
    // lie 1 apart: dividing first and rounding down afterwards would give a result that is 1 too
    // high. rem takes the nearest multiple, and the even one on a tie: 7-2*4 is -1 and 5-2*2 is 1.
    // For lcm(2^1000, 2^999) the product of the operands would overflow although the result does
    // not.
    const std::pair<const char*, double> rows[] = {
        {"quotient(7, 2)", 3},
        {"quotient(-7, 2)", -4},
        {"quotient(1, 0.1)", 10},
        {"quotient(1e12, 7)", 142857142857},
        {"quotient(2^55, 5)", 7205759403792793},
        {"rem(7, 4)", -1},
        {"rem(5, 2)", 1},
        {"rem(1e15+3e10, 1e11)", 3e10},
        {"gcd(12, -18)", 6},
        {"gcd(-12, 18.9)", 6},
        {"gcd(-5, 0)", 5},
        {"gcd(6e12, 4e13)", 2e12},
        {"gcd(inf, 4)", qQNaN()},
        {"lcm(-4, 6)", 12},
        {"lcm(65536, 65537)", 4295032832},
        {"lcm(2^1000, 2^999)", 0x1p1000},
        {"factorial(-2)", 1},
        {"factorial(3.9)", 6},
        {"factorial(12)", 479001600},
        {"factorial(13)", 6227020800},
        {"factorial(30)", 265252859812191058636308480000000.0},
        {"factorial(170)", 7.257415615307999e306},
        {"factorial(171)", qInf()},
        {"factorial(1e18)", qInf()},
        {"factorial(nan)", qQNaN()},
        {"comb(5.9, 2)", 10},
        {"comb(4, 0)", 1},
        {"comb(0, 1)", 0},
        {"comb(0, -1)", 0},
        {"comb(40, 20)", 137846528820},
        {"comb(56, 28)", 7648690600760440},
        {"comb(100, 50)", 100891344545564193334812497256.0},
        {"comb(1e15, 1e15-1)", 1e15},
        {"comb(1e18, 5e17)", qInf()},
        {"perm(5, 2)", 20},
        {"perm(2, 3)", 0},
        {"perm(1e5, 3)", 999970000200000},
        {"perm(1e18, 1e17)", qInf()},
    };
    for (const auto& [text, expected] : rows)
        QTest::newRow(text) << expected;
}

// Seventeen significant digits tell any two different doubles apart, and as text a nan matches an
// expected nan, which a comparison of the numbers would not allow.
void OperationsTest::wholeNumbers()
{
    QFETCH(double, expected);
    Calculator calculator;
    const Cn result = calculator.value(QTest::currentDataTag()).toReal();
    QCOMPARE(calculator.errors(), QStringList());
    // As text, since QCOMPARE lets doubles differ in their last digits.
    QCOMPARE(QString::number(result.value(), 'g', 17), QString::number(expected, 'g', 17));
    // Whole results below 2^31 in magnitude are expected as integers. Larger ones, infinity and
    // nan fail the comparison and are expected as reals.
    QCOMPARE(result.format(), std::abs(expected) < 0x1p31 ? Cn::Integer : Cn::Real);
}

void OperationsTest::countsAreExactUpTo2To53()
{
    // Up to this limit a double holds each whole number exactly, so a count has no excuse for
    // being off.
    constexpr quint64 exactLimit = quint64(1) << 53;
    Calculator calculator;
    // Exactly, where QCOMPARE would let doubles differ in their last digits.
    const auto counts = [&calculator](const char* name, int n, int k, quint64 expected) {
        const QString text = QStringLiteral("%1(%2, %3)").arg(name).arg(n).arg(k);
        // A count above the limit passes without being calculated.
        return expected > exactLimit || calculator.value(text).toReal().value() == double(expected);
    };

    // Against Pascal's triangle, as far as it fits 64 bits.
    std::vector<quint64> row{1};
    // Row 67 is the last whose middle entries, about 1.4e19, fit 64 bits.
    for (int n = 0; n <= 67; ++n) {
        // The number of ordered picks of k out of n, built up beside the row: for n = 5 it runs
        // through 1, 5, 20, 60, 120, 120.
        quint64 picks = 1;
        for (int k = 0; k <= n; ++k) {
            QVERIFY2(counts("comb", n, k, row[k]), qPrintable(QStringLiteral("comb(%1, %2)").arg(n).arg(k)));
            QVERIFY2(counts("perm", n, k, picks), qPrintable(QStringLiteral("perm(%1, %2)").arg(n).arg(k)));
            // Once above the limit the product is left alone, since counts() ignores it from there
            // on and further factors could overflow. Below the limit, a factor of at most 67
            // cannot.
            picks = picks > exactLimit ? picks : picks * quint64(n - k);
        }
        // Both ends of a row are 1, so just the inner entries are sums of two neighbours above.
        std::vector<quint64> next(row.size() + 1, 1);
        for (size_t k = 1; k < row.size(); ++k)
            next[k] = row[k - 1] + row[k];
        row = std::move(next);
    }
}

void OperationsTest::countsAreCorrectlyRounded()
{
    // Rows of Pascal's triangle far enough for the largest counts that a double holds, and beyond.
    constexpr int rows = 1100;
    QRandomGenerator random(testSeed(53));
    std::vector<std::vector<int>> picked(rows + 1);
    for (int n = 0; n <= rows; ++n) {
        // For each row the middle, where the count is largest, any place at all, and a place in
        // the first eighth, where permutations stay finite for longer. From about row 1030 the
        // middle counts exceed the range of a double, and infinity is expected.
        for (int k : {n / 2, int(random.bounded(n + 1)), int(random.bounded(n / 8 + 1))})
            picked[n].push_back(k);
    }

    Calculator calculator;
    // A failing QVERIFY2 returns from this function alone, so the loops below carry on and report
    // further wrong counts. The comparison is exact; infinity equals itself.
    const auto check = [&calculator](const char* name, quint64 n, int k, double expected) {
        const QString text = QStringLiteral("%1(%2, %3)").arg(name).arg(n).arg(k);
        const double found = calculator.value(text).toReal().value();
        QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 gives %2, not %3")
                                                   .arg(text, QString::number(found, 'g', 17),
                                                        QString::number(expected, 'g', 17))));
    };
    std::vector<Decimal> row{Decimal(1)};
    for (int n = 0; n <= rows; ++n) {
        for (const int k : picked[n]) {
            check("comb", n, k, row[k].toDouble());
            // Only where the count may still be finite.
            if (n < 200 || k < 180) {
                // Multiplying the combinations by k! gives the permutations. The cases left out
                // have k of at least 180, so their count is at least 180!, and 171! is already too
                // large for a double.
                Decimal permutations = row[k];
                for (int factor = 2; factor <= k; ++factor)
                    permutations *= quint32(factor);
                check("perm", n, k, permutations.toDouble());
            }
        }
        std::vector<Decimal> next(row.size() + 1, Decimal(1));
        // Copies the left neighbour and adds the right one to the copy, which leaves the old row
        // intact for the next entry.
        for (size_t k = 1; k < row.size(); ++k)
            (next[k] = row[k - 1]) += row[k];
        row = std::move(next);
    }

    // Few picks of many, where the factors are no longer exact as doubles.
    for (int i = 0; i < 300; ++i) {
        // A whole double, as the count reads it.
        const quint64 n = quint64(double(random.generate64() >> random.bounded(1, 35)));
        const int k = random.bounded(31);
        // Multiplies n, n-1 and so on, k factors in all. If n were below k, one factor would be
        // zero and the product would stay zero from there on.
        Decimal permutations(1);
        for (int factor = 0; factor < k; ++factor)
            permutations *= n - factor;
        check("perm", n, k, permutations.toDouble());
        // Dividing by 2, 3 and so on up to k leaves no remainder at any step, because the product
        // is the number of combinations times k!.
        for (int factor = 2; factor <= k; ++factor)
            permutations /= factor;
        check("comb", n, k, permutations.toDouble());
    }
}

void OperationsTest::rootsOfNegativeNumbers()
{
    QRandomGenerator random(testSeed(8));
    Calculator calculator;
    const auto root = [&calculator](const QString& radicand, const QString& degree) {
        return calculator.value(QStringLiteral("root(%1, %2)").arg(radicand, degree)).toReal().value();
    };
    // The radicand is rounded before the root is taken, so the result is compared with a relative
    // tolerance. A nan is near nothing.
    const auto near = [](double found, double expected) {
        return std::abs(found - expected) <= 1e-12 * std::abs(expected);
    };
    for (int i = 0; i < 300; ++i) {
        // The radicand is made negative for even degrees too. With a base of -2, degree 3 gives
        // root(-8, 3), which is -2, while degree 2 gives root(-4, 2), which must be nan.
        const int degree = random.bounded(1, 40);
        const double base = -random.bounded(1, 1000) / 100.0;
        // A negative number has a root of each odd degree, and none of an even one.
        const QString radicand = QString::number(-std::pow(std::abs(base), degree), 'g', 17);
        const double found = root(radicand, QString::number(degree));
        const QString text = QStringLiteral("root(%1, %2)").arg(radicand).arg(degree);
        QVERIFY2(degree % 2 == 1 ? near(found, base) : std::isnan(found), qPrintable(text));

        // A degree between -1 and 1 is a power by its reciprocal.
        const QString number = QString::number(base);
        const int sign = random.bounded(2) ? 1 : -1;
        // The fraction is passed on as text, so the calculator itself divides and has to recognise
        // the rounded quotient as a reciprocal: root(-2, -1/3) is (-2)^(-3), or -0.125.
        const QString reciprocal = QStringLiteral("%1/%2").arg(sign).arg(degree);
        QVERIFY2(near(root(number, reciprocal), std::pow(base, sign * degree)),
                 qPrintable(QStringLiteral("root(%1, %2)").arg(number, reciprocal)));
    }
}

void OperationsTest::inversesUndoTheirFunctions()
{
    // The values lie where the inverse is defined: within -1 and 1 for sin, cos and tanh, outside
    // that for sec and csc, above 1 for cosh, and between 0 and 1 for sech.
    const std::pair<QString, std::vector<double>> domains[] = {
        {"sin", {-0.9, 0.3}},  {"cos", {-0.9, 0.3}}, {"tan", {-7, 0.3}},  {"cot", {-7, 0.3}},
        {"sec", {-7, 1.5}},    {"csc", {-7, 1.5}},   {"sinh", {-7, 0.3}}, {"cosh", {1.5, 7}},
        {"tanh", {-0.9, 0.3}}, {"sech", {0.3, 0.9}}, {"csch", {-7, 0.3}},
    };
    Calculator calculator;
    for (const auto& [function, values] : domains) {
        for (const double value : values) {
            const QString number = QString::number(value);
            // The inverse is applied first, so the number must come back whichever branch the
            // inverse picks. Both places marked %1 take the function name, as in sin(arcsin(0.3)).
            const QString text = QStringLiteral("%1(arc%1(%2))").arg(function, number);
            QVERIFY2(calculator.outcome(text) == number, qPrintable(text));
        }
    }
}

void OperationsTest::vectorsAndLists_data()
{
    const QString badIndex = "Invalid index for a container";
    // Indices start at 1 and are cut to whole numbers, so 2.9 picks the second entry and 0.9 none.
    // An index of 2^32+1 must be refused, where 32 bits would make it 1. scalarproduct multiplies
    // entry by entry: 1*3 and 2*4 give <3, 8>.
    addOutcomes({
        {"2*vector{1, i}", "<2, 2*i>"},
        {"vector{1, 2}/4", "<0.25, 0.5>"},
        {"vector{5, 7}-vector{1, 2}", "<4, 5>"},
        {"scalarproduct(vector{1, 2}, vector{3, 4})", "<3, 8>"},
        {"vector{1, 2}=vector{1, 3}", "<true, false>"},
        {"any(1)-vector{1, 2}", "<0, -1>"},
        {"2*any(vector{vector{1}, vector{2}})", "<<2>, <4>>"},
        {"scalarproduct(vector(2, 1), vector(3, 1))",
         "Cannot operate 'scalarproduct' on different sized vectors."},
        {"vector{1, 2}/vector{0, 1}", "Cannot divide by 0."},
        {"list{vector{4, 5}[2.9], list{4, 5}[1]}", "{5, 4}"},
        {"vector{4, 5}[0.9]", badIndex},
        {"vector{4, 5}[3]", badIndex},
        {"list{4, 5}[nan]", badIndex},
        {"list{4, 5}[2^32+1]", badIndex},
        {"union(list{1, 2}, range(0), list{3})", "{1, 2, 3}"},
        {"union(list{range(2e6)}, list{range(2e6)})", tooManyEntries},
        {"list{card(list{1, 2, 3}), card(vector{1})}", "{3, 1}"},
        {"list{1}=list{1}", "Could not calculate a list's eq"},
        {"list{-vector{1, -2}, -vector{vector{1, 4}, vector{-2, 3}}}", "{<-1, 2>, <<-1, -4>, <2, -3>>}"},
        {"-vector{any(list{2})}", "Could not calculate a list's minus"},
        {"sin(any(vector{1}))", "Could not calculate a vector's sin"},
        {"any(list{1})+2", "Cannot calculate plus between operands of these types"},
        {"sin(any(x->x))", "Cannot calculate sin of an operand of this type"},
    });
}

void OperationsTest::matrices_data()
{
    const QString wide = "matrix{matrixrow{1, 2, 3}, matrixrow{4, 5, 6}}";
    // Its nth power holds neighbouring Fibonacci numbers. The 47th has 4807526976 in its corner,
    // which no longer fits 32 bits.
    const QString fibonacci = "matrix{matrixrow{1, 1}, matrixrow{1, 0}}";
    const QString wholeExponent = "The exponent of 'power' must be some integer number";
    // A vector counts as a column, so its transpose is a single row. The square of the matrix with
    // i and 1 off the diagonal is i times the identity; power 4099 is thus i^2049, or i, times the
    // matrix itself, giving -1 and i. The exponent 2^52+1 is odd and swaps once, which fails if
    // its low bit is lost.
    addOutcomes({
        {wide + "[2]", "<4, 5, 6>"},
        {wide + "[3]", "Invalid index for a container"},
        {"transpose(" + wide + ")", "[[1, 4], [2, 5], [3, 6]]"},
        {"transpose(vector{1, 2})", "[[1, 2]]"},
        {"3*" + wide + "-matrix(2, 3, 1)+matrix(2, 3, 2)", "[[4, 7, 10], [13, 16, 19]]"},
        {"matrix(2, 3)-matrix(2, 2)", "Addition of two matrices is allowed provided that both matrices have "
                                      "the same number of rows and the same number of columns"},
        {wide + "*vector{1, 10, 100}", "<321, 654>"},
        {"matrix(2, 3)*vector(2, 1)", "Multiplication between a matrix and a vector is allowed provided that "
                                      "the number of columns of the matrix equals the size of the vector"},
        {"vector{1, 2}*transpose(vector{3, 4, 5})", "[[3, 4, 5], [6, 8, 10]]"},
        {"vector{1, 2}*matrix(2)", "Multiplication between a vector and a matrix is allowed provided that "
                                   "the matrix has only one matrixrow element"},
        {"any(" + wide + ")*matrix(vector{1, 0, 2}, vector{0, 1, 1})", "[[7, 5], [16, 11]]"},
        {"matrix(2, 3)*matrix(2, 3)",
         "Multiplication of two matrices is allowed provided that the number of columns of the first matrix "
         "equals the number of rows of the second matrix"},
        {"matrix{matrixrow{1, 2}, matrixrow{1+i, 1}}*vector{i, 1}", "<2+i, i>"},
        {"matrix{matrixrow{inf}, matrixrow{i}}*vector{2}", "<inf, 2*i>"},
        {"2*any(diag(\"a\", 1, 2))", "Matrix entries must be numbers"},
        {"matrix(1)*any(vector(1, \"a\"))", "Matrix and vector entries must be numbers"},
        {"matrix(1)=matrix(1)", "Cannot calculate eq between operands of these types"},

        {fibonacci + "^0", "[[1, 0], [0, 1]]"},
        {fibonacci + "^1", "[[1, 1], [1, 0]]"},
        {fibonacci + "^47", "[[4807526976, 2971215073], [2971215073, 1836311903]]"},
        {"matrix{matrixrow{0, i}, matrixrow{1, 0}}^4099", "[[0, -1], [i, 0]]"},
        {"matrix{matrixrow{0, 1}, matrixrow{1, 0}}^(2^52+1)", "[[0, 1], [1, 0]]"},
        {"(identitymatrix(400)^1e308)[400][400]", "1"},
        {fibonacci + "^(-2)", "Cannot compute 'power' of a matrix for a negative exponent"},
        {fibonacci + "^2.5", wholeExponent},
        {fibonacci + "^(2+i)", wholeExponent},
        {fibonacci + "^inf", wholeExponent},
        {"matrix(2, 3)^2", "Cannot compute 'power' for non square matrix"},

        {"vector(1e4, 1)*matrix(1, 1e4)", tooManyEntries},
        {"matrix(1e4, 1)*matrix(1, 1e4)", tooManyEntries},
        {"any(vector(2, vector(1500, 1)))*any(vector(2, matrix(1, 1500)))", tooManyEntries},
    });
}

/// The nth power of this matrix has n in its corner.
void OperationsTest::matrixPowersCountSteps()
{
    Calculator calculator;
    // A wrong number of multiplications shows directly: one too many for 15 would print 16. The
    // exponents include a power of two with both its neighbours, and one above 2^30.
    for (const int exponent : {2, 3, 15, 23, 191, 1000, 1903, 2047, 2048, 2049, 3000, 1'234'567'891}) {
        QCOMPARE(
            calculator.outcome(QStringLiteral("matrix{matrixrow{1, 1}, matrixrow{0, 1}}^%1").arg(exponent)),
            QStringLiteral("[[1, %1], [0, 1]]").arg(exponent));
    }
}

/// Compares the pruned search with a plain walk over all star chains up to some length.
void OperationsTest::additionChainsAreShortest()
{
    // There are n! star chains of n steps, so 11 steps already mean about 40 million chains.
    constexpr int longestWalk = 11;
    // One more than the longest walk marks a target that was not reached. The table is indexed by
    // the last element of a chain without a check, so the largest target must be at least 2^11,
    // which eleven doublings reach.
    std::vector<int> fewestSteps(AdditionChain::largestTarget + 1, longestWalk + 1);
    std::vector<int> chain{1};
    // A lambda cannot name itself, so it receives itself as an argument.
    const auto walk = [&](const auto& self) -> void {
        const int steps = static_cast<int>(chain.size()) - 1;
        fewestSteps[chain.back()] = std::min(fewestSteps[chain.back()], steps);
        for (int index = 0; steps < longestWalk && index <= steps; ++index) {
            // In a star chain each step adds some earlier element, or the last one itself, to the
            // last one. The element is removed again after the recursion, so the next choice
            // starts from the same chain.
            chain.push_back(chain.back() + chain[index]);
            self(self);
            chain.pop_back();
        }
    };
    walk(walk);

    for (int target = 1; target <= AdditionChain::largestTarget; ++target) {
        // The returned size counts steps without the leading 1. For 15 the chain 1, 2, 3, 6, 12,
        // 15 takes 5. Targets that the walk did not reach are passed over.
        if (fewestSteps[target] <= longestWalk)
            QCOMPARE(static_cast<int>(AdditionChain::shortest(target).size()), fewestSteps[target]);
    }
    // Fifteen steps are beyond the walk, so this one is compared with a fixed number.
    QCOMPARE(static_cast<int>(AdditionChain::shortest(2047).size()), 15);
}

void OperationsTest::customObjectsOnlyCompare()
{
    Calculator calculator;
    // The two objects differ in their first argument, so p equals itself but not q. Ordering them
    // is an error.
    calculator.insertVariable("p", Expression::constructCustomObject(1, nullptr));
    calculator.insertVariable("q", Expression::constructCustomObject(2, nullptr));
    QCOMPARE(calculator.outcome("list{p=p, p=q, p!=p, p!=q}"), "{true, false, false, true}");
    QCOMPARE(calculator.outcome("any(p)<any(q)"), "Cannot calculate lt between operands of these types");
}

void OperationsTest::oddOperandsGiveAValueOrAnError()
{
    Calculator calculator;
    QStringList calls;
    // Tries each operand alone and each ordered pair, including an operand with itself.
    for (const QString& first : Calculator::oddOperands()) {
        for (const char* name : {"minus", "factorial", "floor", "card", "transpose"})
            calls.append(QStringLiteral("%1(any(%2))").arg(name, first));
        for (const QString& second : Calculator::oddOperands()) {
            for (const char* name :
                 {"plus", "times", "quotient", "power", "root", "lcm", "rem", "eq", "selector", "union"})
                calls.append(QStringLiteral("%1(any(%2), any(%3))").arg(name, first, second));
        }
    }

    for (const QString& call : qAsConst(calls)) {
        // The same calculator serves all calls, so setting an expression also has to clear the
        // errors of the call before it.
        calculator.setExpression(Expression(call));
        // The call must be accepted before it is calculated, so that an error found afterwards
        // comes from the calculation.
        QVERIFY2(calculator.isCorrect(), qPrintable(call + ": " + calculator.errors().join(' ')));
        const Expression result = calculator.calculate();
        // A result without a tree, or with a tree of type none, counts as no value, and then the
        // calculator must have reported an error.
        const bool hasValue = result.tree() && result.tree()->type() != Object::none;
        QVERIFY2(hasValue || !calculator.isCorrect(), qPrintable(call));
    }
}

QTEST_GUILESS_MAIN(OperationsTest)

#include "operationstest.moc"
