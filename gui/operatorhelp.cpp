/*
 * Holds the help shown for the operators that users can call and looks it up by operator type. The
 * table is built at compile time and indexed directly: the entry for a type stands at that type
 * less one, so a lookup needs no search. That works only while the rows follow the order of the
 * enum without gaps, which a compile-time check enforces. The texts are stored raw; OperatorsModel
 * translates the descriptions and turns the examples into functions of x when it needs them.
 */
#include "operatorhelp.h"

using Norvane::Operator;

namespace {

// A new operator needs its row at the place its enum value gives it. QT_TRANSLATE_NOOP only marks
// a description for extraction and leaves the literal as it is. Its context has to stay
// "QCoreApplication", because OperatorsModel::description() looks the text up with
// QCoreApplication::tr(); under another context the lookup would miss and the English text would
// appear. The wording is the lookup key too, so changing it drops existing translations.
// Descriptions may hold signs such as ≤, since tr() reads UTF-8, but examples are read as Latin-1
// and should stay plain ASCII.
constexpr OperatorHelp helpTable[callableOperatorCount] = {
    {Operator::plus, QT_TRANSLATE_NOOP("QCoreApplication", "Addition"), "x+2"},
    {Operator::times, QT_TRANSLATE_NOOP("QCoreApplication", "Multiplication"), "x*2"},
    {Operator::minus,
     QT_TRANSLATE_NOOP("QCoreApplication", "Subtraction. Will remove all values from the first one."), "x-2"},
    {Operator::divide, QT_TRANSLATE_NOOP("QCoreApplication", "Division"), "x/2"},
    {Operator::quotient, QT_TRANSLATE_NOOP("QCoreApplication", "Quotient"), "quotient(x, 2)"},
    {Operator::power, QT_TRANSLATE_NOOP("QCoreApplication", "Power"), "x^2"},
    {Operator::root, QT_TRANSLATE_NOOP("QCoreApplication", "Root"), "root(x, 2)"},
    {Operator::factorial, QT_TRANSLATE_NOOP("QCoreApplication", "Factorial. factorial(n)=n!")},
    {Operator::and_, QT_TRANSLATE_NOOP("QCoreApplication", "Boolean and"),
     "piecewise { and(x>-2, x<2) ? 1, ? 0 }"},
    {Operator::or_, QT_TRANSLATE_NOOP("QCoreApplication", "Boolean or"),
     "piecewise { or(x>2, x>-2) ? 1, ? 0 }"},
    {Operator::xor_, QT_TRANSLATE_NOOP("QCoreApplication", "Boolean xor"),
     "piecewise { xor(x>0, x<3) ? 1, ? 0 }"},
    {Operator::not_, QT_TRANSLATE_NOOP("QCoreApplication", "Boolean not"), "piecewise { not(x>0) ? 1, ? 0 }"},
    {Operator::gcd, QT_TRANSLATE_NOOP("QCoreApplication", "Greatest common divisor"), "gcd(x, 3)"},
    {Operator::lcm, QT_TRANSLATE_NOOP("QCoreApplication", "Least common multiple"), "lcm(x, 4)"},
    {Operator::rem, QT_TRANSLATE_NOOP("QCoreApplication", "Remainder"), "rem(x, 5)"},
    {Operator::factorof, QT_TRANSLATE_NOOP("QCoreApplication", "The factor of"), "factorof(x, 3)"},
    {Operator::max, QT_TRANSLATE_NOOP("QCoreApplication", "Maximum"), "max(x, 4)"},
    {Operator::min, QT_TRANSLATE_NOOP("QCoreApplication", "Minimum"), "min(x, 4)"},
    {Operator::lt, QT_TRANSLATE_NOOP("QCoreApplication", "Less than. lt(a,b)=a<b"),
     "piecewise { x<4 ? 1, ? 0 }"},
    {Operator::gt, QT_TRANSLATE_NOOP("QCoreApplication", "Greater than. gt(a,b)=a>b"),
     "piecewise { x>4 ? 1, ? 0 }"},
    {Operator::eq, QT_TRANSLATE_NOOP("QCoreApplication", "Equal. eq(a,b) = a=b"),
     "piecewise { x=4 ? 1, ? 0 }"},
    {Operator::neq, QT_TRANSLATE_NOOP("QCoreApplication", "Not equal. neq(a,b)=a≠b"),
     "piecewise { x!=4 ? 1, ? 0 }"},
    {Operator::leq, QT_TRANSLATE_NOOP("QCoreApplication", "Less or equal. leq(a,b)=a≤b"),
     "piecewise { x<=4 ? 1, ? 0 }"},
    {Operator::geq, QT_TRANSLATE_NOOP("QCoreApplication", "Greater or equal. geq(a,b)=a≥b"),
     "piecewise { x>=4 ? 1, ? 0 }"},
    {Operator::implies, QT_TRANSLATE_NOOP("QCoreApplication", "Boolean implication"),
     "piecewise { implies(x<0, x<3) ? 1, ? 0 }"},
    {Operator::approx, QT_TRANSLATE_NOOP("QCoreApplication", "Approximation. approx(a)=a±n"),
     "piecewise { approx(x, 4) ? 1, ? 0 }"},
    {Operator::abs, QT_TRANSLATE_NOOP("QCoreApplication", "Absolute value. abs(n)=|n|")},
    {Operator::floor, QT_TRANSLATE_NOOP("QCoreApplication", "Floor value. floor(n)=⌊n⌋")},
    {Operator::ceiling, QT_TRANSLATE_NOOP("QCoreApplication", "Ceil value. ceil(n)=⌈n⌉")},
    {Operator::sin, QT_TRANSLATE_NOOP("QCoreApplication", "Function to calculate the sine of a given angle")},
    {Operator::cos,
     QT_TRANSLATE_NOOP("QCoreApplication", "Function to calculate the cosine of a given angle")},
    {Operator::tan,
     QT_TRANSLATE_NOOP("QCoreApplication", "Function to calculate the tangent of a given angle")},
    {Operator::sec, QT_TRANSLATE_NOOP("QCoreApplication", "Secant")},
    {Operator::csc, QT_TRANSLATE_NOOP("QCoreApplication", "Cosecant")},
    {Operator::cot, QT_TRANSLATE_NOOP("QCoreApplication", "Cotangent")},
    {Operator::sinh, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic sine")},
    {Operator::cosh, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic cosine")},
    {Operator::tanh, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic tangent")},
    {Operator::sech, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic secant")},
    {Operator::csch, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic cosecant")},
    {Operator::coth, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic cotangent")},
    {Operator::arcsin, QT_TRANSLATE_NOOP("QCoreApplication", "Arc sine")},
    {Operator::arccos, QT_TRANSLATE_NOOP("QCoreApplication", "Arc cosine")},
    {Operator::arctan, QT_TRANSLATE_NOOP("QCoreApplication", "Arc tangent")},
    {Operator::arccot, QT_TRANSLATE_NOOP("QCoreApplication", "Arc cotangent")},
    {Operator::arccosh, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic arc cosine")},
    {Operator::arccsc, QT_TRANSLATE_NOOP("QCoreApplication", "Arc cosecant")},
    {Operator::arccsch, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic arc cosecant")},
    {Operator::arcsec, QT_TRANSLATE_NOOP("QCoreApplication", "Arc secant")},
    {Operator::arcsech, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic arc secant")},
    {Operator::arcsinh, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic arc sine")},
    {Operator::arctanh, QT_TRANSLATE_NOOP("QCoreApplication", "Hyperbolic arc tangent")},
    {Operator::exp, QT_TRANSLATE_NOOP("QCoreApplication", "Exponent (e^x)")},
    {Operator::ln, QT_TRANSLATE_NOOP("QCoreApplication", "Base-e logarithm")},
    {Operator::log, QT_TRANSLATE_NOOP("QCoreApplication", "Base-10 logarithm")},
    {Operator::conjugate, QT_TRANSLATE_NOOP("QCoreApplication", "Conjugate"), "conjugate(x*i)"},
    {Operator::arg, QT_TRANSLATE_NOOP("QCoreApplication", "Arg"), "arg(x*i)"},
    {Operator::real, QT_TRANSLATE_NOOP("QCoreApplication", "Real"), "real(x*i)"},
    {Operator::imaginary, QT_TRANSLATE_NOOP("QCoreApplication", "Imaginary"), "imaginary(x*i)"},
    {Operator::sum, QT_TRANSLATE_NOOP("QCoreApplication", "Summatory"), "x*sum(t*t:t=0..3)"},
    {Operator::product, QT_TRANSLATE_NOOP("QCoreApplication", "Productory"), "product(t+t:t=1..3)"},
    {Operator::diff, QT_TRANSLATE_NOOP("QCoreApplication", "Differentiation"), "(diff(x^2:x))(x)"},
    {Operator::card, QT_TRANSLATE_NOOP("QCoreApplication", "Cardinal"), "card(vector { x, 1, 2 })"},
    {Operator::scalarproduct, QT_TRANSLATE_NOOP("QCoreApplication", "Scalar product"),
     "scalarproduct(vector { 0, x }, vector { x, 0 })[1]"},
    {Operator::selector,
     QT_TRANSLATE_NOOP("QCoreApplication", "Select the par1-th element of par2 list or vector"),
     "scalarproduct(vector { 0, x }, vector { x, 0 })[1]"},
    {Operator::union_, QT_TRANSLATE_NOOP("QCoreApplication", "Joins several items of the same type"),
     "union(list { 1, 2, 3 }, list { 4, 5, 6 })[rem(floor(x), 5)+3]"},
    {Operator::forall, QT_TRANSLATE_NOOP("QCoreApplication", "For all"),
     "piecewise { forall(t:t@list { true, false, false }) ? 1, ? 0 }"},
    {Operator::exists, QT_TRANSLATE_NOOP("QCoreApplication", "Exists"),
     "piecewise { exists(t:t@list { true, false, false }) ? 1, ? 0 }"},
    {Operator::map, QT_TRANSLATE_NOOP("QCoreApplication", "Applies a function to every element in a list"),
     "map(x->x+x, list { 1, 2, 3, 4, 5, 6 })[rem(floor(x), 5)+3]"},
    {Operator::filter,
     QT_TRANSLATE_NOOP("QCoreApplication", "Removes all elements that don't fit a condition"),
     "filter(u->rem(u, 2)=0, list { 2, 4, 3, 4, 8, 6 })[rem(floor(x), 5)+3]"},
    {Operator::transpose, QT_TRANSLATE_NOOP("QCoreApplication", "Transpose"),
     "transpose(matrix { matrixrow { 1, 2, 3, 4, 5, 6 } })[rem(floor(x), 5)+3][1]"},
};

// Walks the table beside a counter that starts just below the first callable type, so the rows
// must have the types 1, 2, 3 and so on. With the row for gcd taken out, lcm, type 14, would stand
// where 13 is expected and the result would be false. A row too few at the end is caught as well:
// the array has a fixed size, so the unfilled entry is zeroed and its type is 0. A row too many
// does not compile at all.
constexpr bool isInOrderOfType()
{
    // The counter is an int because an enum value cannot be incremented; it is raised before each
    // comparison, so the first row is compared with the type after onone.
    int expected = Operator::onone;
    for (const OperatorHelp& help : helpTable) {
        if (help.type != ++expected)
            return false;
    }
    // Getting here also proves that onone is 0: the last row is transpose, whose value is the
    // number of rows, and the counter reached it in exactly that many steps.
    return true;
}
// Stops the build when the enum and the table drift apart, for instance after an operator is
// inserted in one of them only. Without it, operatorHelp() would quietly return the help of a
// neighbouring operator. The check costs nothing at run time.
static_assert(isInOrderOfType());

} // namespace

// Takes an int, so callers may pass a type that has no help, such as onone, and test the result
// for null. The pointer leads into the static table: it stays valid for the whole run and must not
// be deleted.
const OperatorHelp* operatorHelp(int type)
{
    // The range is tested before the subtraction is used as an index. Type 1, plus, gives entry 0,
    // and transpose gives the last entry; 0 and anything above transpose give null.
    return type >= 1 && type <= callableOperatorCount ? &helpTable[type - 1] : nullptr;
}
