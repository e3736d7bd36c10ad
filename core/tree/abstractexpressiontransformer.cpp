/*
 * Rebuilds an expression tree node by node: walk() picks a handler by the node's type, and each
 * default handler makes a new node that the caller owns, leaving the source as it is. Handlers for
 * nodes with children send each child back through walk(), so a subclass that overrides one
 * handler still has the rest of the tree rebuilt around its results. Kinds without a handler are
 * copied whole.
 */
#include <norvane/abstractexpressiontransformer.h>

#include "tree/treeutils.h"

namespace Norvane {

namespace {

Composite* walkChildren(AbstractExpressionTransformer& transformer, const Composite* node)
{
    auto result = NorvaneUtils::emptyCopy(node);
    for (const Object* child : *node)
        result->appendBranch(transformer.walk(child));
    return result.release();
}

} // namespace

Object* AbstractExpressionTransformer::walk(const Object* object)
{
    // An absent limit of an apply arrives here as null and stays null in the result.
    if (!object)
        return nullptr;

    switch (object->type()) {
    case Object::variable:
        return walkVariable(static_cast<const Ci*>(object));
    case Object::vector:
        return walkVector(static_cast<const Vector*>(object));
    case Object::list:
        return walkList(static_cast<const List*>(object));
    case Object::apply:
        return walkApply(static_cast<const Apply*>(object));
    case Object::container:
        return walkContainer(static_cast<const Container*>(object));
    case Object::matrix:
        return walkMatrix(static_cast<const Matrix*>(object));
    case Object::matrixrow:
        return walkMatrixRow(static_cast<const MatrixRow*>(object));
    default:
        return object->copy();
    }
}

Object* AbstractExpressionTransformer::walkApply(const Apply* apply)
{
    // The order of the walks is a promise to the subclasses: limits, bound variables, operator, arguments.
    auto result = std::make_unique<Apply>(apply->operatorType());
    for (size_t i = 0; i < apply->bounds().size(); ++i)
        result->bounds()[i] = walk(apply->bounds()[i]);
    // Binders are copied without walk(), so walkVariable() does not see them here, only the
    // identifiers in limits and arguments.
    for (const Ci* variable : apply->boundVariables())
        result->addBVar(variable->copy());
    // The operator is a field, not a child, so a temporary node stands in for it. If walk() gives
    // back an Operator, appendBranch() absorbs it into the field; other results go the way of an
    // argument and land before the arguments.
    if (apply->operatorType() != Operator::onone) {
        const Operator op(apply->operatorType());
        if (Object* walked = walk(&op))
            result->appendBranch(walked);
    }
    for (const Object* argument : *apply)
        result->appendBranch(walk(argument));
    return result.release();
}

Object* AbstractExpressionTransformer::walkVariable(const Ci* identifier)
{
    return identifier->copy();
}

Object* AbstractExpressionTransformer::walkList(const List* list)
{
    return walkChildren(*this, list);
}

Object* AbstractExpressionTransformer::walkVector(const Vector* vector)
{
    return walkChildren(*this, vector);
}

Object* AbstractExpressionTransformer::walkMatrix(const Matrix* matrix)
{
    return walkChildren(*this, matrix);
}

Object* AbstractExpressionTransformer::walkMatrixRow(const MatrixRow* row)
{
    return walkChildren(*this, row);
}

Object* AbstractExpressionTransformer::walkContainer(const Container* container)
{
    return walkChildren(*this, container);
}

} // namespace Norvane
