#pragma once

#include <norvane/vector.h>

namespace Norvane {

/// One row of a matrix.
class NORVANE_CORE_EXPORT MatrixRow final : public Vector
{
public:
    /// An empty row with room for @p size entries.
    explicit MatrixRow(int size = 0);
    /// A row with copies of the entries of @p entries.
    explicit MatrixRow(const Vector& entries);
    MatrixRow(const MatrixRow& other);

    static constexpr bool covers(ObjectType type) { return type == matrixrow; }

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    MatrixRow* copy() const override;
};

/// A matrix. Every child is a MatrixRow, and all of them have one size.
class NORVANE_CORE_EXPORT Matrix final : public Composite
{
public:
    Matrix();
    /// Every entry a copy of @p value.
    Matrix(int rows, int columns, const Cn* value);
    Matrix(const Matrix& other);

    static constexpr bool covers(ObjectType type) { return type == matrix; }

    /// A new identity matrix, which the caller owns; without rows unless @p size is positive.
    static Matrix* identity(int size);

    /// Takes @p row over.
    void appendBranch(MatrixRow* row) { Composite::appendBranch(row); }
    /// Takes @p child over as a row. A vector gives its entries to a new row, and any other node becomes the
    /// only entry of one, so that every child is a row whatever a caller hands in.
    void appendBranch(Object* child) override;

    int rowCount() const { return size(); }
    int columnCount() const { return isEmpty() ? 0 : row(0)->size(); }

    const MatrixRow* row(int index) const { return static_cast<const MatrixRow*>(Composite::at(index)); }
    MatrixRow* row(int index) { return static_cast<MatrixRow*>(Composite::at(index)); }
    /// The entry, or null if it is no number. Indexes count from 0.
    const Cn* at(int row, int column) const;

    /// Whether no row is empty and every entry is a number.
    bool allNumbers() const;
    bool isSquare() const;
    /// Whether this is a square matrix of numbers with zeros off the main diagonal.
    bool isDiagonal() const;
    bool isIdentity() const;

    bool operator==(const Matrix& other) const { return hasEqualChildren(other); }

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    Matrix* copy() const override;
};

} // namespace Norvane
