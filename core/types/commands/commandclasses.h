#pragma once

#include <norvane/builtinmethods.h>

// The commands have no state. Their names and signatures stand together in commands.cpp.

#define NORVANE_DECLARE_COMMAND(Name)                                                                        \
    class Name final : public Norvane::FunctionDefinition                                                    \
    {                                                                                                        \
    public:                                                                                                  \
        static const QString id;                                                                             \
        static const Norvane::ExpressionType type;                                                           \
        Norvane::Expression operator()(const QList<Norvane::Expression>& expressions) override;              \
    }

// In numeric.cpp.

/// realpower(a, b): the power of the magnitude of a, with the sign of a.
NORVANE_DECLARE_COMMAND(RealPower);
/// range(end), range(start, end) and range(start, end, step): the list that counts up, both ends included.
NORVANE_DECLARE_COMMAND(RangeCommand);
/// comb(n, k): the binomial coefficient.
NORVANE_DECLARE_COMMAND(CombinationCommand);
/// perm(n, k): the ways to pick k of n things in order.
NORVANE_DECLARE_COMMAND(PermutationCommand);

// In construction.cpp.

/// vector(size, entry) and vector(list).
NORVANE_DECLARE_COMMAND(VectorCommand);
/// matrix(size), matrix(rows, columns), matrix(rows, columns, entry), and a matrix of given rows or columns.
NORVANE_DECLARE_COMMAND(MatrixCommand);
/// identitymatrix(size).
NORVANE_DECLARE_COMMAND(IdentityMatrixCommand);
/// diag(matrix) and diag(matrix, offset) read a diagonal; diag(vector) and diag(a, b, ...) make a matrix.
NORVANE_DECLARE_COMMAND(DiagonalMatrixCommand);
/// tridiag(below, on, above, size).
NORVANE_DECLARE_COMMAND(TridiagonalMatrixCommand);

// In blocks.cpp.

/// blockmatrix(...): joins rows or columns of matrices.
NORVANE_DECLARE_COMMAND(BlockMatrixCommand);
/// blockdiag(...): lines matrices up along the diagonal.
NORVANE_DECLARE_COMMAND(BlockDiagonalMatrixCommand);

// In predicates.cpp.

NORVANE_DECLARE_COMMAND(IsZeroMatrixCommand);
NORVANE_DECLARE_COMMAND(IsIdentityMatrixCommand);
NORVANE_DECLARE_COMMAND(IsDiagonalMatrixCommand);

// In eigenproblem.cpp.

/// eigenvalues(matrix): a list of numbers, for a square real matrix.
NORVANE_DECLARE_COMMAND(EigenvaluesCommand);
/// eigenvectors(matrix): a list of vectors, in the order of the eigenvalues.
NORVANE_DECLARE_COMMAND(EigenvectorsCommand);

#undef NORVANE_DECLARE_COMMAND
