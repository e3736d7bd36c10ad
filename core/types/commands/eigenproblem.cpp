// The commands eigenvalues and eigenvectors. Eigen is slow to compile, so no other file includes it.

#include "types/commands/arguments.h"
#include "types/commands/commandclasses.h"
#include "types/operations/builders.h"

#include <Eigen/Eigenvalues>

#include <QCoreApplication>

#include <limits>

using namespace Norvane;
using namespace Norvane::Commands;

namespace {

// Decides whether the solver works out vectors, which of its results is taken, and what the
// elements of the returned list are.
enum class Wanted { Values, Vectors };

/// The message unless the only argument is a square matrix of real numbers; else empty.
QString checkArguments(const QString& command, const Arguments& args)
{
    if (args.size() != 1)
        return QCoreApplication::tr("Invalid parameter count for '%1'. Should have 1 parameter").arg(command);
    const auto* matrix = args.as<Matrix>(0);
    if (!matrix)
        return matrixExpectedError(command);
    if (!matrix->isSquare())
        return QCoreApplication::tr("To use '%1' command the input matrix must be square").arg(command);

    // toEigen reads every entry as a double without a test, so an entry that is not a number, is
    // complex or is a character has to be stopped here. The position in the message counts from
    // zero.
    for (int row = 0; row < matrix->rowCount(); ++row) {
        for (int column = 0; column < matrix->columnCount(); ++column) {
            const Cn* entry = matrix->at(row, column);
            if (entry && !entry->isComplex() && entry->format() != Cn::Char)
                continue;
            return QCoreApplication::tr(
                       "Invalid parameter type in matrix entry (%1,%2) for '%3', it must be a "
                       "number value")
                .arg(QString::number(row), QString::number(column), command);
        }
    }
    return {};
}

QString tooBigError()
{
    return QCoreApplication::tr("Returned eigenvalue is too big");
}

/// The message if @p numbers has a NaN or an infinity; else empty.
template <class Numbers>
QString checkFinite(const Numbers& numbers)
{
    // NaN is asked for first because allFinite is false for it too, and it would then be reported
    // as too big. The same test serves the real input and the complex solution.
    if (numbers.hasNaN()) {
        return QCoreApplication::tr("Returned eigenvalue is NaN",
                                    "NaN means Not a Number, is an invalid float number");
    }
    return numbers.allFinite() ? QString() : tooBigError();
}

// Relies on checkArguments having passed, as the entries are dereferenced unchecked. The
// expression is evaluated into the returned matrix before the captured reference goes out of
// scope.
Eigen::MatrixXd toEigen(const Matrix& matrix)
{
    return Eigen::MatrixXd::NullaryExpr(
        matrix.rowCount(), matrix.columnCount(), [&](Eigen::Index row, Eigen::Index column) {
            return matrix.at(static_cast<int>(row), static_cast<int>(column))->value();
        });
}

// Drops an imaginary part only when it is zero or smaller than the smallest normal double, about
// 2.2e-308. A rounding residue of 1e-17 is far above that, so such a value stays complex.
Cn* toNumber(std::complex<double> value)
{
    const bool isReal = std::abs(value.imag()) < std::numeric_limits<double>::min();
    return isReal ? new Cn(value.real()) : new Cn(value);
}

/// @p solution is one column of eigenvalues, or has an eigenvector in each column.
std::unique_ptr<List> toList(const Eigen::MatrixXcd& solution, Wanted wanted)
{
    // The row count fits both layouts: n eigenvalues stand in one column of n rows, and the
    // eigenvectors form an n by n matrix, so it also counts the columns.
    const int size = static_cast<int>(solution.rows());
    auto list = std::make_unique<List>();
    for (int index = 0; index < size; ++index) {
        if (wanted == Wanted::Values)
            list->appendBranch(toNumber(solution(index, 0)));
        else
            list->appendBranch(
                makeVector(size, [&](int row) { return toNumber(solution(row, index)); }).release());
    }
    return list;
}

// Shared by both commands. The arguments are checked before the conversion, the numbers before and
// after the solver runs, so a returned list holds finite numbers only.
Expression computeEigen(const QString& command, const Arguments& args, Wanted wanted)
{
    if (const QString error = checkArguments(command, args); !error.isEmpty())
        return failure(error);

    // The solver refuses an empty matrix, and would spend all its iterations on one that is not finite.
    const Eigen::MatrixXd matrix = toEigen(*args.as<Matrix>(0));
    if (matrix.size() == 0)
        return success(std::make_unique<List>());
    if (const QString error = checkFinite(matrix); !error.isEmpty())
        return failure(error);

    // The flag asks the solver for eigenvectors as well. It has to agree with the choice below,
    // since Eigen gives out eigenvectors only if they were computed; for the values alone that
    // work is saved.
    const Eigen::EigenSolver<Eigen::MatrixXd> solver(matrix, wanted == Wanted::Vectors);
    if (solver.info() == Eigen::NumericalIssue)
        return failure(tooBigError());
    if (solver.info() != Eigen::Success)
        return failure(QCoreApplication::tr("Could not find the eigenvalues of the matrix"));

    // The explicit conversion turns the column of eigenvalues into the same matrix type as the
    // eigenvectors, so that one check and one toList can handle either.
    const Eigen::MatrixXcd solution =
        wanted == Wanted::Vectors ? solver.eigenvectors() : Eigen::MatrixXcd(solver.eigenvalues());
    if (const QString error = checkFinite(solution); !error.isEmpty())
        return failure(error);
    return success(toList(solution, wanted));
}

} // namespace

Expression EigenvaluesCommand::operator()(const QList<Expression>& expressions)
{
    return computeEigen(id, Arguments(expressions), Wanted::Values);
}

Expression EigenvectorsCommand::operator()(const QList<Expression>& expressions)
{
    return computeEigen(id, Arguments(expressions), Wanted::Vectors);
}
