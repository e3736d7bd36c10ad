#pragma once

#include "tree/nodes/nodes.h"

// The routines in the cells of the operation table. Each owns its first operand and reads its second.

namespace Norvane::Routines {

using Op = Operator::OperatorType;

template <class Node>
using Owned = std::unique_ptr<Node>;

/// What an operation shares with the operations on the entries of its operands.
class Context
{
public:
    explicit Context(QString* error)
        : m_error(error)
    {
    }

    /// Reports @p message in place of any earlier one, and gives the None that stands for the result.
    ObjectPtr fail(const QString& message);
    /// The failures for operands on which @p op is not defined.
    ObjectPtr failUndefinedPair(Op op);
    ObjectPtr failUndefinedOperand(Op op);

    /// Whether that many more entries may be made. One limit holds for all the nested operations together.
    bool claimEntries(double entries);

private:
    QString* m_error;
    double m_claimedEntries = 0;
};

/// Calls the routine for the kinds of the operands.
ObjectPtr dispatch(Op op, ObjectPtr first, const Object& second, Context& context);
/// Calls the routine for the kind of the operand.
ObjectPtr dispatchUnary(Op op, ObjectPtr operand, Context& context);

// In sequences.cpp.

ObjectPtr numberWithVector(Op op, Owned<Cn> number, const Vector& vector, Context& context);
ObjectPtr numberWithList(Op op, Owned<Cn> index, const List& list, Context& context);
ObjectPtr vectorWithNumber(Op op, Owned<Vector> vector, const Cn& number, Context& context);
ObjectPtr vectorPair(Op op, Owned<Vector> first, const Vector& second, Context& context);
ObjectPtr listPair(Op op, Owned<List> first, const List& second, Context& context);
ObjectPtr vectorAlone(Op op, Owned<Vector> vector, Context& context);
ObjectPtr listAlone(Op op, Owned<List> list, Context& context);

/// A copy of the child at @p index, which is rounded down and counts from 1. A row gives a vector.
ObjectPtr select(const Cn& index, const Composite& container, Context& context);
/// Replaces every entry of @p first by `entry op partner`, with its partner in @p second, of the same size.
void applyToPairs(Op op, Vector& first, const Vector& second, Context& context);

// In matrices.cpp.

ObjectPtr numberWithMatrix(Op op, Owned<Cn> number, const Matrix& matrix, Context& context);
ObjectPtr vectorWithMatrix(Op op, Owned<Vector> vector, const Matrix& matrix, Context& context);
ObjectPtr matrixWithNumber(Op op, Owned<Matrix> matrix, const Cn& exponent, Context& context);
ObjectPtr matrixWithVector(Op op, Owned<Matrix> matrix, const Vector& vector, Context& context);
ObjectPtr matrixPair(Op op, Owned<Matrix> first, const Matrix& second, Context& context);
ObjectPtr matrixAlone(Op op, Owned<Matrix> matrix, Context& context);

} // namespace Norvane::Routines
