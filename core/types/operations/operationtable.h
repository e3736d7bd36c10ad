#pragma once

#include <norvane/expressiontype.h>
#include <norvane/operator.h>

namespace Norvane {

/// Applies operators to calculated values, and tells the type checker which operands they take.
///
/// An operation takes its first or only operand over, also when it fails, and gives a result that the caller
/// owns and that is never null. Operands may be of any kind. A failure stores its translated message in
/// @p error, which is left alone otherwise, and gives a None, with two exceptions: a failure within a vector
/// or matrix leaves the None in that entry, and a number that an operator refuses as its only operand comes
/// back unchanged.
class OperationTable
{
public:
    /// `first op second`. @p second is only read, and must not be part of @p first.
    static Object* applyBinary(Operator::OperatorType op, Object* first, const Object* second,
                               QString* error);
    /// `op operand`.
    static Object* applyUnary(Operator::OperatorType op, Object* operand, QString* error);

    /// The lambda types (first, second, result) that @p op admits, in the order in which to try them.
    static QList<ExpressionType> binarySignatures(Operator::OperatorType op);
    /// The lambda types (operand, result) that @p op admits, in the order in which to try them.
    static QList<ExpressionType> unarySignatures(Operator::OperatorType op);
};

} // namespace Norvane
