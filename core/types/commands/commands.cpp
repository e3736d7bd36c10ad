/*
 * Defines the name and signature of each command and enters them all in a table. A signature lists
 * the parameter types first and the result type last. The constants are built from one another in
 * the order in which they stand here, so a shared type such as the matrix has to precede the
 * signatures that use it. insertCommands reads these constants, so it must run after they have
 * been initialised.
 */
#include "types/commands/commands.h"

#include "types/commands/commandclasses.h"
#include "types/typeshapes.h"

using Norvane::ExpressionType;
using namespace Norvane::TypeShapes;

namespace {

/// As the only parameter: any number of arguments of that type.
ExpressionType several(const ExpressionType& argument)
{
    return ExpressionType(ExpressionType::Any, argument, 0);
}

/// As the first parameter: any arguments at all.
const ExpressionType anything(ExpressionType::Any, -1);
const ExpressionType num = number();
const ExpressionType matrix = matrixOf(num);
// The result of diag depends on its arguments: reading a diagonal gives a vector, building from
// entries gives a matrix. Both alternatives stay open here.
const ExpressionType vectorOrMatrix(ExpressionType::Many, QList<ExpressionType>{vectorOf(num), matrix});

// The fold over the comma runs from left to right, so the commands enter the table in the order of
// the template arguments. Each one is created with new and handed over as a raw pointer; nothing
// here deletes it.
template <class... Commands>
void insert(Norvane::BuiltinMethods& table)
{
    (table.insertFunction(Commands::id, Commands::type, new Commands), ...);
}

} // namespace

const QString RealPower::id = QStringLiteral("realpower");
const ExpressionType RealPower::type = signature({num, num, num});

// The type admits any number of numbers; the call itself refuses none and more than three.
const QString RangeCommand::id = QStringLiteral("range");
const ExpressionType RangeCommand::type = signature({several(num), listOf(num)});

const QString VectorCommand::id = QStringLiteral("vector");
const ExpressionType VectorCommand::type = signature({anything, vectorOf(anything)});

const QString MatrixCommand::id = QStringLiteral("matrix");
const ExpressionType MatrixCommand::type = signature({anything, matrix});

const QString BlockMatrixCommand::id = QStringLiteral("blockmatrix");
const ExpressionType BlockMatrixCommand::type = signature({several(vectorOf(matrix, -3)), matrix});

const QString IdentityMatrixCommand::id = QStringLiteral("identitymatrix");
const ExpressionType IdentityMatrixCommand::type = signature({num, matrix});

const QString DiagonalMatrixCommand::id = QStringLiteral("diag");
const ExpressionType DiagonalMatrixCommand::type = signature({anything, vectorOrMatrix});

const QString BlockDiagonalMatrixCommand::id = QStringLiteral("blockdiag");
const ExpressionType BlockDiagonalMatrixCommand::type = signature({several(matrix), matrix});

// Three numbers for the diagonals, then the size; the fifth type is the result.
const QString TridiagonalMatrixCommand::id = QStringLiteral("tridiag");
const ExpressionType TridiagonalMatrixCommand::type = signature({num, num, num, num, matrix});

const QString IsZeroMatrixCommand::id = QStringLiteral("iszeromatrix");
const ExpressionType IsZeroMatrixCommand::type = signature({matrix, num});

const QString IsIdentityMatrixCommand::id = QStringLiteral("isidentitymatrix");
const ExpressionType IsIdentityMatrixCommand::type = signature({matrix, num});

const QString IsDiagonalMatrixCommand::id = QStringLiteral("isdiag");
const ExpressionType IsDiagonalMatrixCommand::type = signature({matrix, num});

const QString CombinationCommand::id = QStringLiteral("comb");
const ExpressionType CombinationCommand::type = signature({num, num, num});

const QString PermutationCommand::id = QStringLiteral("perm");
const ExpressionType PermutationCommand::type = signature({num, num, num});

// The count of matrices is left open here, so the call has to check that there is exactly one.
const QString EigenvaluesCommand::id = QStringLiteral("eigenvalues");
const ExpressionType EigenvaluesCommand::type = signature({several(matrix), listOf(num)});

const QString EigenvectorsCommand::id = QStringLiteral("eigenvectors");
const ExpressionType EigenvectorsCommand::type = signature({several(matrix), listOf(vectorOf(num))});

void Norvane::insertCommands(BuiltinMethods& table)
{
    insert<RealPower, RangeCommand, VectorCommand, MatrixCommand, BlockMatrixCommand, IdentityMatrixCommand,
           DiagonalMatrixCommand, BlockDiagonalMatrixCommand, TridiagonalMatrixCommand, IsZeroMatrixCommand,
           IsIdentityMatrixCommand, IsDiagonalMatrixCommand, CombinationCommand, PermutationCommand,
           EigenvaluesCommand, EigenvectorsCommand>(table);
}
