// The commands that ask a question about a matrix.

#include "types/commands/arguments.h"
#include "types/commands/commandclasses.h"

using namespace Norvane;
using namespace Norvane::Commands;

namespace {

// The commands below differ only in their name and in the member function they pass, so the checks
// of count and type are shared.
Expression ask(const QString& command, const Arguments& args, bool (Matrix::*question)() const)
{
    if (args.size() != 1)
        return failure(wrongCountError(command));
    const auto* matrix = args.as<Matrix>(0);
    if (!matrix)
        return failure(matrixExpectedError(command));
    // The parentheses around matrix->*question are needed, because a call binds tighter than the
    // operator. The yes or no is returned as a number.
    return Expression(Cn((matrix->*question)()));
}

} // namespace

Expression IsZeroMatrixCommand::operator()(const QList<Expression>& expressions)
{
    return ask(id, Arguments(expressions), &Matrix::isZero);
}

Expression IsIdentityMatrixCommand::operator()(const QList<Expression>& expressions)
{
    return ask(id, Arguments(expressions), &Matrix::isIdentity);
}

Expression IsDiagonalMatrixCommand::operator()(const QList<Expression>& expressions)
{
    return ask(id, Arguments(expressions), &Matrix::isDiagonal);
}
