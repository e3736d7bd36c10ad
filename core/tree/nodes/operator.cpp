/*
 * Keeps the facts about the operators in one table with a row for each type. Lookups by type index
 * it through factsOf(), lookups by name use a hash filled from it, and the public array of words
 * is derived from it too. Matching and copying an operator node look only at its type.
 */
#include <norvane/abstractexpressionvisitor.h>
#include <norvane/operator.h>

#include <QHash>

namespace Norvane {

namespace {

using Op = Operator;

// A row that leaves out the last two fields gets onone there, meaning that there is no such
// operator.
struct OperatorFacts
{
    Op::OperatorType type;
    const char* name;
    int parameters;
    Op::OperatorType inverse = Op::onone;
    /// The operator that repeats this one: a+a is 2*a, a*a is a^2.
    Op::OperatorType multiplicity = Op::onone;
};

// The position of a row must equal the value of its type, because factsOf() uses the type as an
// index. A new operator therefore goes into the enumeration and into this table at the same place.
constexpr OperatorFacts operators[Op::typeCount] = {
    {Op::onone, "onone", 0},
    {Op::plus, "plus", Op::variadic, Op::minus, Op::times},
    {Op::times, "times", Op::variadic, Op::onone, Op::power},
    {Op::minus, "minus", Op::variadic, Op::onone, Op::times},
    {Op::divide, "divide", 2},
    {Op::quotient, "quotient", 2},
    {Op::power, "power", 2},
    {Op::root, "root", 2},
    {Op::factorial, "factorial", 1},
    {Op::and_, "and", Op::variadic},
    {Op::or_, "or", Op::variadic},
    {Op::xor_, "xor", Op::variadic},
    {Op::not_, "not", 1},
    {Op::gcd, "gcd", Op::variadic},
    {Op::lcm, "lcm", Op::variadic},
    {Op::rem, "rem", 2},
    {Op::factorof, "factorof", 2},
    {Op::max, "max", Op::variadic},
    {Op::min, "min", Op::variadic},
    {Op::lt, "lt", 2},
    {Op::gt, "gt", 2},
    {Op::eq, "eq", 2},
    {Op::neq, "neq", 2},
    {Op::leq, "leq", 2},
    {Op::geq, "geq", 2},
    {Op::implies, "implies", 2},
    {Op::approx, "approx", 2},
    {Op::abs, "abs", 1},
    {Op::floor, "floor", 1},
    {Op::ceiling, "ceiling", 1},
    {Op::sin, "sin", 1, Op::arcsin},
    {Op::cos, "cos", 1, Op::arccos},
    {Op::tan, "tan", 1, Op::arctan},
    {Op::sec, "sec", 1, Op::arcsec},
    {Op::csc, "csc", 1, Op::arccsc},
    {Op::cot, "cot", 1, Op::arccot},
    {Op::sinh, "sinh", 1, Op::arcsinh},
    {Op::cosh, "cosh", 1, Op::arccosh},
    {Op::tanh, "tanh", 1, Op::arctanh},
    {Op::sech, "sech", 1, Op::arcsech},
    {Op::csch, "csch", 1, Op::arccsch},
    {Op::coth, "coth", 1},
    {Op::arcsin, "arcsin", 1, Op::sin},
    {Op::arccos, "arccos", 1, Op::cos},
    {Op::arctan, "arctan", 1, Op::tan},
    {Op::arccot, "arccot", 1, Op::cot},
    {Op::arccosh, "arccosh", 1, Op::cosh},
    {Op::arccsc, "arccsc", 1, Op::csc},
    {Op::arccsch, "arccsch", 1, Op::csch},
    {Op::arcsec, "arcsec", 1, Op::sec},
    {Op::arcsech, "arcsech", 1, Op::sech},
    {Op::arcsinh, "arcsinh", 1, Op::sinh},
    {Op::arctanh, "arctanh", 1, Op::tanh},
    {Op::exp, "exp", 1},
    {Op::ln, "ln", 1},
    {Op::log, "log", 1},
    {Op::conjugate, "conjugate", 1},
    {Op::arg, "arg", 1},
    {Op::real, "real", 1},
    {Op::imaginary, "imaginary", 1},
    {Op::sum, "sum", 1},
    {Op::product, "product", 1},
    {Op::diff, "diff", 1},
    {Op::card, "card", 1},
    {Op::scalarproduct, "scalarproduct", Op::variadic},
    {Op::selector, "selector", 2},
    {Op::union_, "union", Op::variadic},
    {Op::forall, "forall", 1},
    {Op::exists, "exists", 1},
    {Op::map, "map", 2},
    {Op::filter, "filter", 2},
    {Op::transpose, "transpose", 1, Op::transpose},
    {Op::function, "function", Op::variadic},
};

constexpr std::array<const char*, Op::typeCount> namesByType()
{
    // The braces matter: before C++20 a constexpr function may not declare a variable without
    // initialising it.
    std::array<const char*, Op::typeCount> names{};
    for (const OperatorFacts& facts : operators)
        names[facts.type] = facts.name;
    return names;
}

constexpr bool rowsFollowTheEnumeration()
{
    // The array has typeCount elements however many rows are written, so a forgotten row causes no
    // error by itself. It shifts the rows after it and leaves a zeroed one at the end, whose type
    // does not equal its position, and that is what this loop finds.
    for (int type = 0; type < Op::typeCount; ++type) {
        if (operators[type].type != type)
            return false;
    }
    return true;
}
static_assert(rowsFollowTheEnumeration());

const OperatorFacts& factsOf(int type)
{
    // A type outside the enumeration gets the row of onone, with no parameters and no inverse,
    // instead of an index beyond the table.
    return operators[type >= 0 && type < Op::typeCount ? type : Op::onone];
}

} // namespace

const std::array<const char*, Operator::typeCount> Operator::words = namesByType();

Operator::OperatorType Operator::toOperatorType(const QString& name)
{
    // Filled once, on the first call. An unknown name gives onone, the same answer as the name
    // "onone" itself.
    static const QHash<QString, OperatorType> typesByName = [] {
        QHash<QString, OperatorType> types;
        for (const OperatorFacts& facts : operators)
            types.insert(QLatin1String(facts.name), facts.type);
        return types;
    }();
    return typesByName.value(name, onone);
}

int Operator::nparams(OperatorType type)
{
    return factsOf(type).parameters;
}

Operator::OperatorType Operator::multiplicityOperator(const OperatorType& type)
{
    return factsOf(type).multiplicity;
}

bool Operator::isTrigonometric(OperatorType type)
{
    // A range test, which relies on the enumeration keeping the trigonometric and hyperbolic
    // functions and their inverses together from sin to arctanh. An operator inserted between them
    // would count as trigonometric.
    return type >= sin && type <= arctanh;
}

QString Operator::name() const
{
    return QLatin1String(factsOf(m_optype).name);
}

bool Operator::isBounded() const
{
    // These are named one by one because card, scalarproduct, selector and union_ stand between
    // diff and forall, so a range would take them in.
    return m_optype == sum || m_optype == product || m_optype == diff || m_optype == forall
           || m_optype == exists;
}

Operator Operator::inverse() const
{
    // The relation need not run both ways: sin and arcsin name each other and transpose names
    // itself, but plus gives minus while minus gives onone. Callers have to expect an operator of
    // type onone.
    return Operator(factsOf(m_optype).inverse);
}

QVariant Operator::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool Operator::matches(const Object* candidate, Bindings*) const
{
    const Operator* other = objectCast<Operator>(candidate);
    return other && other->m_optype == m_optype;
}

Operator* Operator::copy() const
{
    return new Operator(m_optype);
}

} // namespace Norvane
