/*
 * Turns the visits of a tree into calls of the hooks that each notation implements. write() picks
 * the node to show and lets it accept the writer, and hooks call write() again for the children.
 * The visits return nothing of use, since the text gathers in the writer.
 */
#include "tree/writing/expressionwriter.h"

#include "tree/treeutils.h"

namespace Norvane {

const Object* shownNode(const Object* node)
{
    const Container* lambda = asContainer(node, Container::lambda);
    // The body is the last child. This repeats for a body that is such a lambda itself, and gives
    // null for one without children, as index -1 is out of range.
    return lambda && lambda->bvarCount() == 0 ? shownNode(childAt(lambda, lambda->size() - 1)) : node;
}

const Object* childAt(const Composite* node, int index)
{
    // Unlike at(), value() accepts an index out of range and gives null for it.
    return node->children().value(index);
}

void ExpressionWriter::write(const Object* node)
{
    if (const Object* shown = shownNode(node))
        shown->accept(this);
}

QVariant ExpressionWriter::visit(const None*)
{
    return {};
}

QVariant ExpressionWriter::visit(const Operator* op)
{
    writeOperator(op);
    return {};
}

QVariant ExpressionWriter::visit(const Ci* identifier)
{
    writeIdentifier(identifier);
    return {};
}

QVariant ExpressionWriter::visit(const Cn* number)
{
    writeNumber(number);
    return {};
}

QVariant ExpressionWriter::visit(const Container* container)
{
    writeContainer(container);
    return {};
}

QVariant ExpressionWriter::visit(const Vector* vector)
{
    writeSequence("vector", vector);
    return {};
}

QVariant ExpressionWriter::visit(const List* list)
{
    // A list of characters goes to the hook for strings as one text, not element by element.
    if (list->isString())
        writeString(NorvaneUtils::listToString(list));
    else
        writeSequence("list", list);
    return {};
}

QVariant ExpressionWriter::visit(const Apply* apply)
{
    writeApply(apply);
    return {};
}

QVariant ExpressionWriter::visit(const CustomObject*)
{
    writeCustomObject();
    return {};
}

QVariant ExpressionWriter::visit(const Matrix* matrix)
{
    writeSequence("matrix", matrix);
    return {};
}

QVariant ExpressionWriter::visit(const MatrixRow* row)
{
    writeSequence("matrixrow", row);
    return {};
}

} // namespace Norvane
