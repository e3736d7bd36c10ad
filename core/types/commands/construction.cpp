// The commands that build vectors and matrices from their entries.

#include "tree/treeutils.h"
#include "types/commands/arguments.h"
#include "types/commands/commandclasses.h"
#include "types/operations/builders.h"

#include <norvane/sizelimits.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Norvane;
using namespace Norvane::Commands;

namespace {

/// The real part of @p value, if that is a number and the part has no fraction. It may be infinite.
std::optional<double> integralValue(const Object& value)
{
    // A NaN differs from its own floor and is refused here, while an infinity equals its floor and
    // passes. Callers therefore compare the result with a limit before they cast it to int.
    const auto* number = objectCast<Cn>(&value);
    if (!number || number->format() == Cn::Char || number->value() != std::floor(number->value()))
        return std::nullopt;
    return number->value();
}

/// The size that @p value asks for, which may still be beyond the limit.
std::optional<double> requestedSize(const Object& value)
{
    // Zero, negative numbers and fractions such as 2.5 all end as an empty optional, so callers
    // need one test only.
    const std::optional<double> size = integralValue(value);
    return size && *size > 0 ? size : std::nullopt;
}

/// Gives build(rows, columns), provided that the arguments are sizes and the matrix is within the limit.
template <class Build>
Expression matrixOfSize(const Object& rowArgument, const Object& columnArgument, Build build)
{
    const std::optional<double> rows = requestedSize(rowArgument);
    const std::optional<double> columns = requestedSize(columnArgument);
    if (!rows || !columns)
        return failure(QCoreApplication::tr("Matrix dimensions must be greater than zero"));
    // The product is taken in double, where 100000 times 100000 is simply 10^10 and cannot
    // overflow as an int would. The casts below come after this test because a size may still be
    // huge or infinite up to here.
    if (!withinEntryLimit(*rows * *columns))
        return failure(entryLimitError());
    return success(ObjectPtr(build(static_cast<int>(*rows), static_cast<int>(*columns))));
}

/// The message if a result would be too large; else empty.
QString checkSize(double entries, int levels)
{
    if (!withinEntryLimit(entries))
        return entryLimitError();
    return levels > Limits::nesting ? NorvaneUtils::nestingError() : QString();
}

// For vector(size, entry). Everything that can fail is tested before the first copy of the entry
// is made.
Expression repeatedVector(const Arguments& args)
{
    const std::optional<double> size = requestedSize(args.at(0));
    if (!size)
        return failure(QCoreApplication::tr("Vector size must be some integer value greater to zero"));
    if (const QString error = checkNoneAbsent(args.values()); !error.isEmpty())
        return failure(error);

    // The entry may be a whole tree, so its nodes count and not just the vector's length: 1000
    // copies of an entry with 5 nodes weigh 5000. The vector itself adds one level of nesting.
    const Object& entry = args.at(1);
    const NorvaneUtils::TreeSize entrySize = NorvaneUtils::measure(&entry);
    if (const QString error = checkSize(*size * entrySize.nodes, entrySize.levels + 1); !error.isEmpty())
        return failure(error);
    return success(makeVector(static_cast<int>(*size), [&](int) { return entry.copy(); }));
}

// Expects one to three numbers, which the caller has checked. With one, index 0 serves for both
// rows and columns, so matrix(3) is 3 by 3; without a third the entries are 0.
Expression filledMatrix(const Arguments& args)
{
    const Cn entry = args.size() == 3 ? args.number(2) : Cn(0.0);
    return matrixOfSize(args.at(0), args.at(args.size() == 1 ? 0 : 1),
                        [&](int rows, int columns) { return new Matrix(rows, columns, &entry); });
}

/// The arguments are all rows, or all vectors, which become the columns.
Expression matrixOfLines(const Arguments& args)
{
    // The first argument sets the type and the length that all the others must match. The caller
    // guarantees that there is one.
    const auto* first = args.as<Vector>(0);
    if (!first)
        return failure(rowsExpectedError());
    if (first->isEmpty())
        return failure(emptyRowError());

    double entries = 0;
    for (int index = 0; index < args.size(); ++index) {
        // The type is compared before the cast below is dereferenced: an argument of the same type
        // as the first is a Vector too, so the pointer cannot be null.
        if (args.at(index).type() != first->type())
            return failure(QCoreApplication::tr("Not all are rows or vectors"));
        if (args.as<Vector>(index)->size() != first->size())
            return failure(QCoreApplication::tr("All matrixrow elements must have the same size"));
        entries += entryCount(*args.as<Vector>(index));
    }
    if (!withinEntryLimit(entries))
        return failure(entryLimitError());

    const auto entry = [&](int line, int position) { return args.as<Vector>(line)->at(position)->copy(); };
    if (first->type() == Object::matrixrow)
        return success(makeMatrix(args.size(), first->size(), entry));
    return success(
        makeMatrix(first->size(), args.size(), [&](int row, int column) { return entry(column, row); }));
}

/// The diagonal that starts at the given entry.
Expression diagonalFrom(const Matrix& matrix, int row, int column)
{
    // The diagonal ends at whichever border comes first. In a matrix of 3 rows and 5 columns, a
    // start at row 0, column 2 gives min(3, 3) = 3 entries: (0,2), (1,3) and (2,4).
    const int size = std::min(matrix.rowCount() - row, matrix.columnCount() - column);
    return success(
        makeVector(size, [&](int index) { return copyEntry(matrix, row + index, column + index); }));
}

/// A positive offset lies above the main diagonal, a negative one below it.
Expression offsetDiagonal(const Matrix& matrix, const Object& offsetArgument)
{
    const std::optional<double> offset = integralValue(offsetArgument);
    if (!offset)
        return failure(QCoreApplication::tr("nth diagonal index must be integer number"));
    // The comparison with the matrix size is made in double and before the cast, which also stops
    // an infinite offset. An offset of 2 starts at row 0, column 2; one of -2 starts at row 2,
    // column 0.
    if (*offset >= 0) {
        if (*offset >= matrix.columnCount())
            return failure(QCoreApplication::tr("The nth diagonal index must be less than the column count"));
        return diagonalFrom(matrix, 0, static_cast<int>(*offset));
    }
    if (-*offset >= matrix.rowCount())
        return failure(QCoreApplication::tr("The nth diagonal index must be less than the row count"));
    return diagonalFrom(matrix, static_cast<int>(-*offset), 0);
}

Expression diagonalMatrix(const QVector<const Object*>& diagonal)
{
    // Must come first, since the code below measures and copies through these pointers.
    if (const QString error = checkNoneAbsent(diagonal); !error.isEmpty())
        return failure(error);

    const int size = diagonal.size();
    // Counts the zeros off the diagonal: 3 entries need 3 * 2 = 6 of them, and the loop adds the
    // nodes of the entries themselves. The 1.0 makes this a double product, so a long diagonal
    // cannot overflow an int.
    double entries = size * (size - 1.0);
    int entryLevels = 0;
    for (const Object* entry : diagonal) {
        const NorvaneUtils::TreeSize entrySize = NorvaneUtils::measure(entry);
        entries += entrySize.nodes;
        entryLevels = std::max(entryLevels, entrySize.levels);
    }
    // An entry ends up two levels down in the matrix, against one in a vector. Only the deepest
    // entry matters for the nesting, but the nodes of all of them add up.
    if (const QString error = checkSize(entries, entryLevels + 2); !error.isEmpty())
        return failure(error);

    return success(makeMatrix(size, size, [&](int row, int column) -> Object* {
        return row == column ? diagonal[row]->copy() : new Cn(0);
    }));
}

} // namespace

Expression VectorCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.size() == 2)
        return repeatedVector(args);
    if (args.size() != 1)
        return failure(wrongCountError(id));

    const auto* list = args.as<List>(0);
    if (!list)
        return failure(QCoreApplication::tr("Invalid parameter type for '%1', was expected a list").arg(id));
    return success(makeVector(list->size(), [list](int index) { return list->at(index)->copy(); }));
}

// Up to three numbers are read as sizes and an optional entry; everything else is taken for rows
// or columns. Four numbers thus reach matrixOfLines, which refuses them because the first is not a
// vector.
Expression MatrixCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.isEmpty())
        return failure(wrongCountError(id));
    return args.size() <= 3 && args.allNumbers() ? filledMatrix(args) : matrixOfLines(args);
}

// Passing the same argument twice makes the matrix square, so the builder can ignore the column
// count.
Expression IdentityMatrixCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.size() != 1)
        return failure(wrongCountError(id));
    return matrixOfSize(args.at(0), args.at(0), [](int size, int) { return Matrix::identity(size); });
}

Expression DiagonalMatrixCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.isEmpty())
        return failure(wrongCountError(id));

    // The order of the cases matters. A matrix followed by a number is read at that offset, but
    // diag(2, 3) has no matrix in front, so it passes all the tests and builds a 2 by 2 matrix
    // with 2 and 3 on the diagonal. Two matrices end there as well, as entries of the new one.
    const auto* matrix = args.as<Matrix>(0);
    if (args.size() == 1 && matrix)
        return diagonalFrom(*matrix, 0, 0);
    if (args.size() == 1 && args.at(0).type() == Object::vector)
        return diagonalMatrix({args.as<Vector>(0)->begin(), args.as<Vector>(0)->end()});
    if (args.size() == 2 && matrix && args.as<Cn>(1))
        return offsetDiagonal(*matrix, args.at(1));
    if (args.size() == 2 && !args.as<Cn>(1) && !args.as<Matrix>(1))
        return failure(QCoreApplication::tr("nth diagonal index must be a positive integer number"));
    return diagonalMatrix(args.values());
}

Expression TridiagonalMatrixCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.size() != 4)
        return failure(wrongCountError(id));
    if (!args.as<Cn>(0) || !args.as<Cn>(1) || !args.as<Cn>(2))
        return failure(numberExpectedError(id));

    // The offset -1, 0 or 1 picks argument 0, 1 or 2: below, on or above the diagonal. tridiag(1,
    // 2, 3, 3) gives the rows 2 3 0, 1 2 3 and 0 1 2.
    const auto entry = [&](int row, int column) {
        const int offset = column - row;
        return std::abs(offset) <= 1 ? args.number(offset + 1).copy() : new Cn(0);
    };
    // The size needs no type check of its own, because matrixOfSize refuses whatever is not a
    // positive whole number.
    return matrixOfSize(args.at(3), args.at(3),
                        [&](int rows, int columns) { return makeMatrix(rows, columns, entry); });
}
