#pragma once

#include <norvane/cn.h>
#include <norvane/operator.h>

// Arithmetic on numbers, in place and without allocation. The operation table and the Analyzer's inner loop
// both come here. What a plot does most often is inline.

namespace Norvane::Numbers {

/// Why an operation gave no result.
enum class Failure {
    None,
    DivisionByZero,
    LcmOfZero,
    RemainderOnZero,
    FactorOnZero,
    ComplexRoot,
    ComplexLogic,
    NoRoutine,
};

/// The translated message for a failure of @p op.
QString message(Failure failure, Operator::OperatorType op);

/// Whether a negative number has a power with this real @p exponent: a whole one gives a real power, and one
/// between -1 and 1 a complex one.
bool negativeBaseHasPower(double exponent);

namespace Detail {

// What the inline functions below leave over.
Failure otherRealBinary(Operator::OperatorType op, Cn& a, double y);
Failure otherRealUnary(Operator::OperatorType op, Cn& a);
Failure complexBinary(Operator::OperatorType op, Cn& a, std::complex<double> w);
Failure complexUnary(Operator::OperatorType op, Cn& a);

template <class Value>
Q_ALWAYS_INLINE Failure store(Cn& number, Value value)
{
    number.setValue(value);
    return Failure::None;
}

} // namespace Detail

/// Replaces @p a by `a op b`. On failure @p a is left as it was, and so it is, without a failure, by an
/// operator that does not combine two numbers.
Q_ALWAYS_INLINE Failure applyBinary(Operator::OperatorType op, Cn& a, const Cn& b)
{
    if (Q_UNLIKELY(a.isComplex() || b.isComplex()))
        return Detail::complexBinary(op, a, b.complexValue());

    const double x = a.value();
    const double y = b.value();
    if (op == Operator::plus)
        return Detail::store(a, x + y);
    if (op == Operator::times)
        return Detail::store(a, x * y);
    if (op == Operator::minus)
        return Detail::store(a, x - y);
    if (op == Operator::power && y == 2)
        return Detail::store(a, x * x);
    if (op == Operator::divide)
        return y == 0 ? Failure::DivisionByZero : Detail::store(a, x / y);
    return Detail::otherRealBinary(op, a, y);
}

/// Replaces @p a by `op a`. On failure @p a is left as it was.
Q_ALWAYS_INLINE Failure applyUnary(Operator::OperatorType op, Cn& a)
{
    if (Q_UNLIKELY(a.isComplex()))
        return Detail::complexUnary(op, a);
    if (op == Operator::minus)
        return Detail::store(a, -a.value());
    return Detail::otherRealUnary(op, a);
}

} // namespace Norvane::Numbers
