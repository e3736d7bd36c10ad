/*
 * Copies the numbers of nodes into arrays, row after row, multiplies them there and copies the
 * result back into new nodes. The imaginary array stays empty until a non-zero imaginary part is
 * stored, and its emptiness decides between the real and the complex product. Powers up to the
 * largest chain target follow an addition chain and larger ones square repeatedly, both by way of
 * the same product operator. A product is a new matrix, so its factors stay as they were.
 */
#include "types/operations/densematrix.h"

#include "types/operations/additionchain.h"
#include "types/operations/builders.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Norvane {

namespace {

using Complex = std::complex<double>;

/// Two real factors multiply as such: as complex ones, an infinite factor would make the imaginary part NaN.
Complex multiply(Complex a, Complex b)
{
    return a.imag() == 0 && b.imag() == 0 ? Complex(a.real() * b.real()) : a * b;
}

bool sameNumbers(const std::vector<double>& first, const std::vector<double>& second)
{
    // NaN has to match NaN here, or a matrix that has settled at NaNs would never count as
    // settled. Arrays of different lengths differ, so a matrix with an imaginary array never
    // equals one without.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); });
}

} // namespace

DenseMatrix::DenseMatrix(int rows, int columns)
    : m_rows(rows)
    , m_columns(columns)
    , m_real(static_cast<std::size_t>(rows) * columns)
{
}

DenseMatrix::DenseMatrix(const Matrix& matrix)
    : DenseMatrix(matrix.rowCount(), matrix.columnCount())
{
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column)
            set(row, column, matrix.at(row, column)->complexValue());
    }
}

DenseMatrix::DenseMatrix(const Vector& column)
    : DenseMatrix(column.size(), 1)
{
    for (int row = 0; row < m_rows; ++row)
        set(row, 0, static_cast<const Cn*>(column.at(row))->complexValue());
}

DenseMatrix DenseMatrix::operator*(const DenseMatrix& other) const
{
    return isReal() && other.isReal() ? realProduct(other) : complexProduct(other);
}

DenseMatrix DenseMatrix::power(double exponent) const
{
    // The comparison comes before the cast, since a larger exponent need not fit an int.
    return exponent <= AdditionChain::largestTarget ? powerByChain(static_cast<int>(exponent))
                                                    : powerBySquaring(exponent);
}

std::unique_ptr<Matrix> DenseMatrix::toMatrix() const
{
    return makeMatrix(m_rows, m_columns, [this](int row, int column) { return new Cn(at(row, column)); });
}

std::unique_ptr<Vector> DenseMatrix::toVector() const
{
    return makeVector(m_rows, [this](int row) { return new Cn(at(row, 0)); });
}

Complex DenseMatrix::at(int row, int column) const
{
    return {m_real[offset(row, column)], isReal() ? 0 : m_imaginary[offset(row, column)]};
}

void DenseMatrix::set(int row, int column, Complex value)
{
    // Resizing fills in zeros, which are the right imaginary parts for the entries stored so far.
    if (isReal() && value.imag() != 0)
        m_imaginary.resize(m_real.size());
    m_real[offset(row, column)] = value.real();
    // Asked anew after the resize, so that the entry that caused it is stored as well. Once the
    // array exists, a real value must write its 0 too.
    if (!isReal())
        m_imaginary[offset(row, column)] = value.imag();
}

// Both products add up multiples of the rows of the second factor, so that the inner loop runs along memory.

DenseMatrix DenseMatrix::realProduct(const DenseMatrix& other) const
{
    DenseMatrix product(m_rows, other.m_columns);
    for (int row = 0; row < m_rows; ++row) {
        // A new matrix is all zeros, so its row can serve as the running sums.
        double* const sums = &product.m_real[product.offset(row, 0)];
        for (int k = 0; k < m_columns; ++k) {
            const double factor = m_real[offset(row, k)];
            const double* const terms = &other.m_real[other.offset(k, 0)];
            for (int column = 0; column < other.m_columns; ++column)
                sums[column] += factor * terms[column];
        }
    }
    return product;
}

DenseMatrix DenseMatrix::complexProduct(const DenseMatrix& other) const
{
    DenseMatrix product(m_rows, other.m_columns);
    for (int row = 0; row < m_rows; ++row) {
        std::vector<Complex> sums(other.m_columns);
        for (int k = 0; k < m_columns; ++k) {
            const Complex factor = at(row, k);
            for (int column = 0; column < other.m_columns; ++column)
                sums[column] += multiply(factor, other.at(k, column));
        }
        // Entries are set only when their sums are complete. If all imaginary parts cancel, as in
        // i times i, the product stays real and later products take the faster path.
        for (int column = 0; column < other.m_columns; ++column)
            product.set(row, column, sums[column]);
    }
    return product;
}

DenseMatrix DenseMatrix::powerByChain(int exponent) const
{
    const std::vector<int> steps = AdditionChain::shortest(exponent);
    // The element at an index is the matrix raised to the chain's element at that index. For
    // exponent 15, the steps 0, 0, 2, 3, 2 give the powers 1, 2, 3, 6, 12, 15.
    std::vector<std::optional<DenseMatrix>> powers{*this};
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        const int latest = static_cast<int>(powers.size()) - 1;
        powers.emplace_back(*powers[latest] * *powers[*step]);
        // Frees a matrix as soon as no later step adds its index. For exponent 15, the powers 2, 6
        // and 12 are dropped right after their one use, while 1 and 3 are kept to the end.
        const bool neededAgain = std::find(step + 1, steps.end(), latest) != steps.end();
        if (!neededAgain)
            powers[latest].reset();
    }
    return std::move(*powers.back());
}

DenseMatrix DenseMatrix::powerBySquaring(double exponent) const
{
    DenseMatrix base = *this;
    // The product of the bases for the bits that were set, if there was one yet.
    std::optional<DenseMatrix> gathered;
    // Gathered times base to the power of rest equals the result at the start of each round. For
    // 13, rest runs through 13, 6 and 3, gathered becomes the powers 1 and then 5, and base ends
    // as the power 8. Stopping at 1 saves a last squaring that nothing would use.
    for (double rest = exponent; rest > 1; rest = std::floor(rest / 2)) {
        DenseMatrix square = base * base;
        // Most matrices soon settle, if only at zeros or NaNs, and then all their further powers are equal.
        if (square.hasSameEntries(base))
            break;
        if (std::fmod(rest, 2) == 1)
            gathered = gathered ? *gathered * base : base;
        base = std::move(square);
    }
    // After an early stop, this one factor stands for all of the rest, since base then equals its
    // own further powers.
    return gathered ? *gathered * base : base;
}

bool DenseMatrix::hasSameEntries(const DenseMatrix& other) const
{
    return sameNumbers(m_real, other.m_real) && sameNumbers(m_imaginary, other.m_imaginary);
}

} // namespace Norvane
