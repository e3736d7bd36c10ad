#pragma once

#include <norvane/composite.h>

namespace Norvane {

class Cn;

/// A vector, and the base of the rows of a matrix.
class NORVANE_CORE_EXPORT Vector : public Composite
{
public:
    /// An empty vector with room for @p size entries.
    explicit Vector(int size);
    /// The same with the object type vector or matrixrow; build a MatrixRow to get a row.
    Vector(ObjectType type, int size);
    /// @p size copies of @p value.
    Vector(int size, const Cn* value);
    /// A vector with the entries of @p other, also when that is a row.
    Vector(const Vector& other);

    static constexpr bool covers(ObjectType type) { return type == vector || type == matrixrow; }

    /// Whether every entry is a number.
    bool allNumbers() const;
    /// Whether exactly one entry is 1 and all others are 0.
    bool isStandardBasisVector() const;

    bool operator==(const Vector& other) const { return hasEqualChildren(other); }

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    Vector* copy() const override;

protected:
    Vector(ObjectType type, const Vector& other);
};

} // namespace Norvane
