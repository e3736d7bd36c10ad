// Operations on matrices.

#include "types/operations/builders.h"
#include "types/operations/densematrix.h"
#include "types/operations/routines.h"

#include <QCoreApplication>

namespace Norvane::Routines {

namespace {

template <class Node>
bool holdsNumbers(const Node& operand)
{
    // An empty operand is refused along with one that has other entries. The functions below ask
    // this before they build a DenseMatrix, which reads every entry as a number.
    return !operand.isEmpty() && operand.allNumbers();
}

ObjectPtr failOnEntries(Context& context)
{
    return context.fail(QCoreApplication::tr("Matrix entries must be numbers"));
}

ObjectPtr failOnMixedEntries(Context& context)
{
    return context.fail(QCoreApplication::tr("Matrix and vector entries must be numbers"));
}

ObjectPtr scale(const Cn& factor, const Matrix& matrix, Context& context)
{
    if (!holdsNumbers(matrix))
        return failOnEntries(context);
    // Each entry goes through the ordinary product of two numbers. That call takes over its first
    // operand, hence a fresh copy of the factor each time, and the release hands the new node to
    // the matrix.
    return makeMatrix(matrix.rowCount(), matrix.columnCount(), [&](int row, int column) {
        return dispatch(Operator::times, ObjectPtr(factor.copy()), *matrix.at(row, column), context)
            .release();
    });
}

ObjectPtr addOrSubtract(Op op, Owned<Matrix> first, const Matrix& second, Context& context)
{
    // The loop below counts the rows of the first matrix only, so the shapes must agree before it
    // starts. Entries are not required to be numbers here, unlike in a product.
    if (first->rowCount() != second.rowCount() || first->columnCount() != second.columnCount()) {
        return context.fail(QCoreApplication::tr("Addition of two matrices is allowed provided that both "
                                                 "matrices have the same number of rows and the same number "
                                                 "of columns"));
    }
    // Works on the rows of the first matrix in place, which is why this function owns it and
    // returns it.
    for (int row = 0; row < first->rowCount(); ++row)
        applyToPairs(op, *first->row(row), *second.row(row), context);
    return first;
}

ObjectPtr productWithinLimit(const DenseMatrix& first, const DenseMatrix& second, Context& context)
{
    // Asked before multiplying, because a product can be far larger than its factors: 1000 by 1
    // times 1 by 1000 has a million entries. The cast keeps the count from overflowing an int.
    if (!context.claimEntries(static_cast<double>(first.rowCount()) * second.columnCount()))
        return context.fail(entryLimitError());
    return (first * second).toMatrix();
}

ObjectPtr multiply(const Matrix& first, const Matrix& second, Context& context)
{
    if (!holdsNumbers(first) || !holdsNumbers(second))
        return failOnEntries(context);
    if (first.columnCount() != second.rowCount()) {
        return context.fail(QCoreApplication::tr("Multiplication of two matrices is allowed provided that "
                                                 "the number of columns of the first matrix equals the "
                                                 "number of rows of the second matrix"));
    }
    return productWithinLimit(DenseMatrix(first), DenseMatrix(second), context);
}

} // namespace

ObjectPtr numberWithMatrix(Op op, Owned<Cn> number, const Matrix& matrix, Context& context)
{
    if (op == Operator::selector)
        return select(*number, matrix, context);
    if (op == Operator::times)
        return scale(*number, matrix, context);
    return context.failUndefinedPair(op);
}

ObjectPtr vectorWithMatrix(Op op, Owned<Vector> vector, const Matrix& matrix, Context& context)
{
    if (op != Operator::times)
        return context.failUndefinedPair(op);
    if (!holdsNumbers(*vector) || !holdsNumbers(matrix))
        return failOnMixedEntries(context);
    // The vector counts as a matrix of one column, so the other factor must have exactly one row.
    // A vector of 3 times a 1 by 4 matrix gives a 3 by 4 matrix.
    if (matrix.rowCount() != 1) {
        return context.fail(QCoreApplication::tr("Multiplication between a vector and a matrix is allowed "
                                                 "provided that the matrix has only one matrixrow element"));
    }
    return productWithinLimit(DenseMatrix(*vector), DenseMatrix(matrix), context);
}

ObjectPtr matrixWithNumber(Op op, Owned<Matrix> matrix, const Cn& exponent, Context& context)
{
    if (op != Operator::power)
        return context.failUndefinedPair(op);
    if (!holdsNumbers(*matrix))
        return failOnEntries(context);
    if (!matrix->isSquare())
        return context.fail(QCoreApplication::tr("Cannot compute 'power' for non square matrix"));
    if (!exponent.isWhole())
        return context.fail(QCoreApplication::tr("The exponent of 'power' must be some integer number"));
    if (exponent.value() < 0)
        return context.fail(
            QCoreApplication::tr("Cannot compute 'power' of a matrix for a negative exponent"));

    // Must be settled before the call of power, which needs a positive exponent: an addition chain
    // starts at 1 and cannot lead to 0. A matrix of zeros gives the identity as well.
    if (exponent.value() == 0)
        return ObjectPtr(Matrix::identity(matrix->rowCount()));
    // Hands back the operand itself, without a detour through the arrays.
    if (exponent.value() == 1)
        return matrix;
    // A power has the shape of its base, so no entries are claimed for it.
    return DenseMatrix(*matrix).power(exponent.value()).toMatrix();
}

ObjectPtr matrixWithVector(Op op, Owned<Matrix> matrix, const Vector& vector, Context& context)
{
    if (op != Operator::times)
        return context.failUndefinedPair(op);
    if (!holdsNumbers(*matrix) || !holdsNumbers(vector))
        return failOnMixedEntries(context);
    if (matrix->columnCount() != vector.size()) {
        return context.fail(QCoreApplication::tr("Multiplication between a matrix and a vector is allowed "
                                                 "provided that the number of columns of the matrix equals "
                                                 "the size of the vector"));
    }
    // The result has one entry per row of the matrix, thus never more than the matrix itself, and
    // is built without claiming entries.
    return (DenseMatrix(*matrix) * DenseMatrix(vector)).toVector();
}

ObjectPtr matrixPair(Op op, Owned<Matrix> first, const Matrix& second, Context& context)
{
    // A sum reuses the first matrix and takes it over, while a product only reads both.
    if (op == Operator::plus || op == Operator::minus)
        return addOrSubtract(op, std::move(first), second, context);
    if (op == Operator::times)
        return multiply(*first, second, context);
    return context.failUndefinedPair(op);
}

ObjectPtr matrixAlone(Op op, Owned<Matrix> matrix, Context& context)
{
    if (op != Operator::transpose)
        return context.failUndefinedOperand(op);
    // Rows and columns trade places in the size and in the lookup: a 2 by 3 matrix becomes 3 by 2,
    // and its entry at row 0, column 2 moves to row 2, column 0. Entries are copied as they are,
    // so they may be of any kind.
    return makeMatrix(matrix->columnCount(), matrix->rowCount(),
                      [&](int row, int column) { return copyEntry(*matrix, column, row); });
}

} // namespace Norvane::Routines
