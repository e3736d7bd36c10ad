// Operations on vectors and lists.

#include "types/operations/builders.h"
#include "types/operations/routines.h"

#include <QCoreApplication>

#include <cmath>

namespace Norvane::Routines {

namespace {

// The slot holds a raw owning pointer. While dispatch runs, the object belongs to the temporary
// owner and the slot may dangle, so nothing may read it until the result is written back. That
// result can be of another kind, even a None.
void applyInPlace(Op op, Object*& entry, const Object& second, Context& context)
{
    entry = dispatch(op, ObjectPtr(entry), second, context).release();
}

ObjectPtr failOnList(Op op, Context& context)
{
    return context.fail(QCoreApplication::tr("Could not calculate a list's %1").arg(Operator(op).name()));
}

} // namespace

ObjectPtr select(const Cn& index, const Composite& container, Context& context)
{
    const double position = std::floor(index.value());
    // The range is tested on the double, before the cast below: a NaN fails both comparisons, and
    // a value too large for an int never reaches the cast. An index of 2.9 has become 2 and picks
    // the child at offset 1.
    const bool valid = position >= 1 && position <= container.size();
    if (!valid)
        return context.fail(QCoreApplication::tr("Invalid index for a container"));

    const int offset = static_cast<int>(position) - 1;
    if (const auto* matrix = objectCast<Matrix>(&container))
        return std::make_unique<Vector>(*matrix->row(offset));
    return ObjectPtr(container.at(offset)->copy());
}

// The loop runs over the size of the first vector, so callers must have made sure that the second
// is no shorter.
void applyToPairs(Op op, Vector& first, const Vector& second, Context& context)
{
    for (int index = 0; index < first.size(); ++index)
        applyInPlace(op, first.children()[index], *second.at(index), context);
}

ObjectPtr numberWithVector(Op op, Owned<Cn> number, const Vector& vector, Context& context)
{
    if (op == Operator::selector)
        return select(*number, vector, context);
    // dispatch consumes its first operand, so each entry gets a copy of the number. The number
    // stays on the left, which matters where order counts: 10 minus the vector (1, 2) gives (9,
    // 8).
    return makeVector(vector.size(), [&](int index) {
        return dispatch(op, ObjectPtr(number->copy()), *vector.at(index), context).release();
    });
}

ObjectPtr numberWithList(Op op, Owned<Cn> index, const List& list, Context& context)
{
    return op == Operator::selector ? select(*index, list, context) : context.failUndefinedPair(op);
}

ObjectPtr vectorWithNumber(Op op, Owned<Vector> vector, const Cn& number, Context& context)
{
    // A failing entry does not stop the loop; the others are still worked out, and the message of
    // the last failure stands.
    for (Object*& entry : vector->children())
        applyInPlace(op, entry, number, context);
    return vector;
}

ObjectPtr vectorPair(Op op, Owned<Vector> first, const Vector& second, Context& context)
{
    if (first->size() != second.size()) {
        return context.fail(
            QCoreApplication::tr("Cannot operate '%1' on different sized vectors.").arg(Operator(op).name()));
    }
    // The scalar product is calculated entry by entry as times, so (1, 2) with (3, 4) gives the
    // vector (3, 8).
    applyToPairs(op == Operator::scalarproduct ? Operator::times : op, *first, second, context);
    return first;
}

ObjectPtr listPair(Op op, Owned<List> first, const List& second, Context& context)
{
    if (op != Operator::union_)
        return failOnList(op, context);
    // The claim comes before any copying and covers the entries of both lists, although those of
    // the first exist already.
    if (!context.claimEntries(entryCount(*first) + entryCount(second)))
        return context.fail(entryLimitError());
    for (const Object* element : second)
        first->appendBranch(element->copy());
    return first;
}

ObjectPtr vectorAlone(Op op, Owned<Vector> vector, Context& context)
{
    if (op == Operator::card)
        return std::make_unique<Cn>(vector->size());
    // A vector counts as a column, so its transpose is a matrix of one row. The entries are copied
    // because the vector is destroyed on return.
    if (op == Operator::transpose)
        return makeMatrix(1, vector->size(), [&](int, int column) { return vector->at(column)->copy(); });
    if (op == Operator::minus) {
        // Going through dispatchUnary lets an entry that is itself a vector be negated in turn.
        for (Object*& entry : vector->children())
            entry = dispatchUnary(op, ObjectPtr(entry), context).release();
        return vector;
    }
    return context.fail(QCoreApplication::tr("Could not calculate a vector's %1").arg(Operator(op).name()));
}

ObjectPtr listAlone(Op op, Owned<List> list, Context& context)
{
    if (op == Operator::card)
        return std::make_unique<Cn>(list->size());
    return failOnList(op, context);
}

} // namespace Norvane::Routines
