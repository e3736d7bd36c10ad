/*
 * Implements the nodes that hold a run of entries: Vector, its variant MatrixRow, List and Matrix.
 * A matrix keeps its entries in rows and wraps whatever else is appended to it in a new row. Its
 * tests build on one another, from allNumbers() through isDiagonal() to isIdentity(), so each can
 * rely on what the one before has ruled out.
 */
#include "tree/nodes/nodes.h"

#include <norvane/abstractexpressionvisitor.h>

#include <algorithm>

namespace Norvane {

namespace {

bool isOne(const Object* entry)
{
    const Cn* number = objectCast<Cn>(entry);
    // isWhole() keeps out characters and complex numbers, which the value alone might let through.
    return number && number->isWhole() && number->value() == 1;
}

void fill(Vector& entries, int count, const Cn* value)
{
    // Each entry is a separate copy, so value stays with the caller and may be a local variable,
    // as in Matrix::identity().
    for (int i = 0; i < count; ++i)
        entries.appendBranch(value->copy());
}

} // namespace

Vector::Vector(int size)
    : Composite(vector, size)
{
}

Vector::Vector(ObjectType type, int size)
    : Composite(type, size)
{
}

Vector::Vector(int size, const Cn* value)
    : Vector(size)
{
    fill(*this, size, value);
}

Vector::Vector(const Vector& other)
    : Composite(vector, other)
{
}

Vector::Vector(ObjectType type, const Vector& other)
    : Composite(type, other)
{
}

bool Vector::allNumbers() const
{
    return std::all_of(begin(), end(), [](const Object* entry) { return entry->type() == value; });
}

bool Vector::isStandardBasisVector() const
{
    const auto zeros = std::count_if(begin(), end(), [](const Object* entry) { return entry->isZero(); });
    // With all but one entry zero, the remaining one must be the 1: (0, 1, 0) passes, (0, 2, 0)
    // does not, and neither does an empty vector.
    return allNumbers() && zeros == size() - 1 && std::any_of(begin(), end(), isOne);
}

QVariant Vector::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

Vector* Vector::copy() const
{
    return type() == matrixrow ? new MatrixRow(*this) : new Vector(*this);
}

MatrixRow::MatrixRow(int size)
    : Vector(matrixrow, size)
{
}

MatrixRow::MatrixRow(const Vector& entries)
    : Vector(matrixrow, entries)
{
}

// An implicit copy constructor would call Vector(const Vector&), which sets the type to vector
// instead of matrixrow.
MatrixRow::MatrixRow(const MatrixRow& other)
    : Vector(matrixrow, other)
{
}

QVariant MatrixRow::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

MatrixRow* MatrixRow::copy() const
{
    return new MatrixRow(*this);
}

List::List()
    : Composite(list)
{
}

List::List(const List& other)
    : Composite(list, other)
{
}

bool List::isString() const
{
    // all_of() is true for no elements, so without the first test an empty list would be a string.
    return !isEmpty() && std::all_of(begin(), end(), [](const Object* element) {
        const Cn* number = objectCast<Cn>(element);
        return number && number->format() == Cn::Char;
    });
}

QVariant List::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool List::isZero() const
{
    return isEmpty();
}

List* List::copy() const
{
    return new List(*this);
}

Matrix::Matrix()
    : Composite(matrix)
{
}

Matrix::Matrix(int rows, int columns, const Cn* value)
    : Composite(matrix, rows)
{
    for (int i = 0; i < rows; ++i) {
        appendBranch(new MatrixRow(columns));
        fill(*row(i), columns, value);
    }
}

Matrix::Matrix(const Matrix& other)
    : Composite(matrix, other)
{
}

void Matrix::appendBranch(Object* child)
{
    if (auto* row = objectCast<MatrixRow>(child)) {
        // The pointer is now a MatrixRow*, so this calls the overload for rows and not this
        // function again.
        appendBranch(row);
        return;
    }
    auto row = std::make_unique<MatrixRow>();
    if (auto* entries = objectCast<Vector>(child)) {
        // The swap moves the entries into the new row, so deleting the vector does not delete
        // them.
        row->children().swap(entries->children());
        delete entries;
    } else {
        row->appendBranch(child);
    }
    appendBranch(row.release());
}

Matrix* Matrix::identity(int size)
{
    const Cn zero(0);
    auto result = std::make_unique<Matrix>(size, size, &zero);
    for (int i = 0; i < size; ++i)
        result->row(i)->replace(i, new Cn(1));
    return result.release();
}

const Cn* Matrix::at(int row, int column) const
{
    return objectCast<Cn>(this->row(row)->at(column));
}

bool Matrix::allNumbers() const
{
    for (int i = 0; i < rowCount(); ++i) {
        // Vector::allNumbers() is true for an empty row, hence the separate test.
        if (row(i)->isEmpty() || !row(i)->allNumbers())
            return false;
    }
    return true;
}

bool Matrix::isSquare() const
{
    return rowCount() == columnCount();
}

bool Matrix::isDiagonal() const
{
    // allNumbers() must come before the loop: at() gives null for an entry that is not a number,
    // and the loop dereferences its result.
    if (isEmpty() || !isSquare() || !allNumbers())
        return false;
    for (int i = 0; i < rowCount(); ++i) {
        for (int j = 0; j < row(i)->size(); ++j) {
            if (i != j && !at(i, j)->isZero())
                return false;
        }
    }
    return true;
}

bool Matrix::isIdentity() const
{
    if (!isDiagonal())
        return false;
    for (int i = 0; i < rowCount(); ++i) {
        // Everything off the diagonal is known to be zero here, so the 1 in a row can only be on
        // the diagonal.
        if (!row(i)->isStandardBasisVector())
            return false;
    }
    return true;
}

QVariant Matrix::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

Matrix* Matrix::copy() const
{
    return new Matrix(*this);
}

} // namespace Norvane
