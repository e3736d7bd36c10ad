#pragma once

#include <norvane/export.h>

#include <QVariant>

namespace Norvane {

class Apply;
class Ci;
class Cn;
class Container;
class CustomObject;
class List;
class Matrix;
class MatrixRow;
class None;
class Operator;
class Vector;

/// Does something different for each class of node; Object::accept() picks the overload.
class NORVANE_CORE_EXPORT AbstractExpressionVisitor
{
public:
    virtual ~AbstractExpressionVisitor() = default;

    virtual QVariant visit(const None* none) = 0;
    virtual QVariant visit(const Operator* op) = 0;
    virtual QVariant visit(const Ci* identifier) = 0;
    virtual QVariant visit(const Cn* number) = 0;
    virtual QVariant visit(const Container* container) = 0;
    virtual QVariant visit(const Vector* vector) = 0;
    virtual QVariant visit(const List* list) = 0;
    virtual QVariant visit(const Apply* apply) = 0;
    virtual QVariant visit(const CustomObject* object) = 0;
    virtual QVariant visit(const Matrix* matrix) = 0;
    virtual QVariant visit(const MatrixRow* row) = 0;

    /// What the visitor made of the whole tree.
    virtual QVariant result() const = 0;
};

} // namespace Norvane
