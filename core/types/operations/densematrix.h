#pragma once

#include "tree/nodes/nodes.h"

#include <complex>
#include <vector>

namespace Norvane {

/// The numbers of a matrix side by side in memory, where multiplying them is many times faster than in nodes.
class DenseMatrix
{
public:
    /// Every entry must be a number.
    explicit DenseMatrix(const Matrix& matrix);
    /// One column. Every entry must be a number.
    explicit DenseMatrix(const Vector& column);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    /// @p other must have as many rows as this matrix has columns.
    DenseMatrix operator*(const DenseMatrix& other) const;
    /// For a square matrix and a positive whole @p exponent.
    DenseMatrix power(double exponent) const;

    std::unique_ptr<Matrix> toMatrix() const;
    /// The first column.
    std::unique_ptr<Vector> toVector() const;

private:
    /// All zeros.
    DenseMatrix(int rows, int columns);

    bool isReal() const { return m_imaginary.empty(); }
    std::size_t offset(int row, int column) const
    {
        return static_cast<std::size_t>(row) * m_columns + column;
    }
    std::complex<double> at(int row, int column) const;
    void set(int row, int column, std::complex<double> value);

    DenseMatrix realProduct(const DenseMatrix& other) const;
    DenseMatrix complexProduct(const DenseMatrix& other) const;
    DenseMatrix powerByChain(int exponent) const;
    DenseMatrix powerBySquaring(double exponent) const;
    bool hasSameEntries(const DenseMatrix& other) const;

    int m_rows;
    int m_columns;
    std::vector<double> m_real;
    /// Empty until an entry is complex.
    std::vector<double> m_imaginary;
};

} // namespace Norvane
