#pragma once

#include <norvane/export.h>

namespace Norvane {

class Apply;
class Ci;
class Container;
class List;
class Matrix;
class MatrixRow;
class Object;
class Vector;

/// Builds a new tree from an old one, which it leaves alone. By default the result is a deep copy; a
/// subclass overrides the walks of the nodes that it rewrites. The caller owns every result.
class NORVANE_CORE_EXPORT AbstractExpressionTransformer
{
public:
    virtual ~AbstractExpressionTransformer() = default;

    /// Hands @p object to the walk for its class. Null gives null.
    virtual Object* walk(const Object* object);

    /// Walks the limits and the domain, copies the bound variables, then walks the operator (as an
    /// Operator node, which the new application absorbs) and the arguments, in this order.
    virtual Object* walkApply(const Apply* apply);
    virtual Object* walkVariable(const Ci* identifier);
    virtual Object* walkList(const List* list);
    virtual Object* walkVector(const Vector* vector);
    virtual Object* walkMatrix(const Matrix* matrix);
    /// Must give a row again.
    virtual Object* walkMatrixRow(const MatrixRow* row);
    virtual Object* walkContainer(const Container* container);
};

} // namespace Norvane
