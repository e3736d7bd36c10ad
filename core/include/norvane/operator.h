#pragma once

#include <norvane/object.h>

#include <array>

namespace Norvane {

/// One of the operators of the language.
class NORVANE_CORE_EXPORT Operator final : public Object
{
public:
    /// Named as in the language, with an underscore where C++ reserves the word.
    // clang-format off
    enum OperatorType : int {
        onone, plus, times, minus, divide, quotient, power, root, factorial,
        and_, or_, xor_, not_, gcd, lcm, rem, factorof, max, min,
        lt, gt, eq, neq, leq, geq, implies, approx, abs, floor, ceiling,
        sin, cos, tan, sec, csc, cot, sinh, cosh, tanh, sech, csch, coth,
        arcsin, arccos, arctan, arccot, arccosh, arccsc, arccsch, arcsec, arcsech, arcsinh, arctanh,
        exp, ln, log, conjugate, arg, real, imaginary,
        sum, product, diff, card, scalarproduct, selector, union_, forall, exists, map, filter, transpose,
        function
    };
    // clang-format on
    static constexpr int typeCount = function + 1;

    /// What nparams() gives for an operator that takes any number of parameters.
    static constexpr int variadic = -1;

    /// The names by OperatorType, which are also the element names in content MathML.
    static const std::array<const char*, typeCount> words;

    explicit Operator(OperatorType type)
        : Object(oper)
        , m_optype(type)
    {
    }

    static constexpr bool covers(ObjectType type) { return type == oper; }

    /// onone if @p name is no operator's.
    static OperatorType toOperatorType(const QString& name);
    /// The number of parameters, or variadic.
    static int nparams(OperatorType type);
    /// The operator that repeats @p type, as times repeats plus; onone if there is none.
    static OperatorType multiplicityOperator(const OperatorType& type);
    /// Whether @p type is a circular or hyperbolic function or the inverse of one.
    static bool isTrigonometric(OperatorType type);

    OperatorType operatorType() const { return m_optype; }
    QString name() const;
    /// Whether the operator binds variables.
    bool isBounded() const;
    /// The operator that undoes this one; onone if there is none.
    Operator inverse() const;

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    bool matches(const Object* candidate, Bindings* found) const override;
    Operator* copy() const override;

private:
    OperatorType m_optype;
};

} // namespace Norvane
