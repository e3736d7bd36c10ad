/*
 * Applies an operator to one or two calculated objects by looking up a routine under the runtime
 * kinds of the operands. The entry points at the end wrap the raw pointers in owners and set up
 * one Context for the whole operation. The dispatch functions then read a cell of a table built at
 * compile time, and the adapter in that cell casts the operands to the classes its routine
 * expects. Routines for vectors come back to dispatch for their entries with the same Context, so
 * nested operations share the error text and the count of claimed entries. An empty cell ends in a
 * failure.
 */
#include "types/operations/operationtable.h"

#include "types/operations/builders.h"
#include "types/operations/numbers.h"
#include "types/operations/routines.h"

#include <QCoreApplication>

#include <array>

namespace Norvane {

namespace Routines {

namespace {

// Works in the storage of the first number and hands that same object back, so a successful
// operation allocates nothing.
ObjectPtr numberPair(Op op, Owned<Cn> first, const Cn& second, Context& context)
{
    const Numbers::Failure failure = Numbers::applyBinary(op, *first, second);
    if (failure != Numbers::Failure::None)
        return context.fail(Numbers::message(failure, op));
    return first;
}

// Unlike in numberPair, the None that fail() makes is dropped here: the message is stored, and the
// number comes back as it was.
ObjectPtr numberAlone(Op op, Owned<Cn> number, Context& context)
{
    const Numbers::Failure failure = Numbers::applyUnary(op, *number);
    if (failure != Numbers::Failure::None)
        context.fail(Numbers::message(failure, op));
    return number;
}

ObjectPtr customPair(Op op, Owned<CustomObject> first, const CustomObject& second, Context& context)
{
    // Custom objects have no order and no arithmetic, so anything but a test for equality fails.
    if (op != Operator::eq && op != Operator::neq)
        return context.failUndefinedPair(op);
    const bool equal = first->value() == second.value();
    return std::make_unique<Cn>(op == Operator::eq ? equal : !equal);
}

ObjectPtr numberAndError(Op op, ObjectPtr, const Object&, Context& context)
{
    return context.fail(QCoreApplication::tr("Cannot calculate %1 between a value and an error type")
                            .arg(Operator(op).name()));
}

ObjectPtr matrixAndError(Op op, ObjectPtr, const Object&, Context& context)
{
    return context.fail(QCoreApplication::tr("Cannot calculate %1 between a matrix and an error type")
                            .arg(Operator(op).name()));
}

// The classes are deduced from the signature of the routine, so a cell names just the routine. The
// casts are static and nothing checks them at run time: a routine put into a cell for other kinds
// would read an object as the wrong class.
template <class First, class Second>
ObjectPtr callWithPair(ObjectPtr (*routine)(Op, Owned<First>, const Second&, Context&), Op op, Object* first,
                       const Object& second, Context& context)
{
    return routine(op, Owned<First>(static_cast<First*>(first)), static_cast<const Second&>(second), context);
}

template <class Operand>
ObjectPtr callWithOperand(ObjectPtr (*routine)(Op, Owned<Operand>, Context&), Op op, Object* operand,
                          Context& context)
{
    return routine(op, Owned<Operand>(static_cast<Operand*>(operand)), context);
}

/// Fits a routine into a cell: the place of the cell vouches for the classes of the operands.
template <auto routine>
ObjectPtr binary(Op op, ObjectPtr first, const Object& second, Context& context)
{
    // A unique_ptr to Object does not convert to one of a derived class, so ownership passes
    // through a raw pointer that callWithPair wraps again at once.
    return callWithPair(routine, op, first.release(), second, context);
}

template <auto routine>
ObjectPtr unary(Op op, ObjectPtr operand, Context& context)
{
    return callWithOperand(routine, op, operand.release(), context);
}

// Indexed directly by the kind of an object, so custom has to stay the highest kind that is looked
// up.
template <class Cell>
using ByObjectType = std::array<Cell, Object::custom + 1>;

// The braces set all cells to null, and those not assigned below stay so. The first index is the
// left operand: a number before a list has a routine, while a list before a number has none and
// fails.
constexpr auto binaryRoutines = [] {
    ByObjectType<ByObjectType<ObjectPtr (*)(Op, ObjectPtr, const Object&, Context&)>> table{};
    table[Object::none][Object::value] = numberAndError;
    table[Object::none][Object::matrix] = matrixAndError;
    table[Object::value][Object::none] = numberAndError;
    table[Object::value][Object::value] = binary<numberPair>;
    table[Object::value][Object::vector] = binary<numberWithVector>;
    table[Object::value][Object::list] = binary<numberWithList>;
    table[Object::value][Object::matrix] = binary<numberWithMatrix>;
    table[Object::vector][Object::value] = binary<vectorWithNumber>;
    table[Object::vector][Object::vector] = binary<vectorPair>;
    table[Object::vector][Object::matrix] = binary<vectorWithMatrix>;
    table[Object::list][Object::list] = binary<listPair>;
    table[Object::matrix][Object::none] = matrixAndError;
    table[Object::matrix][Object::value] = binary<matrixWithNumber>;
    table[Object::matrix][Object::vector] = binary<matrixWithVector>;
    table[Object::matrix][Object::matrix] = binary<matrixPair>;
    table[Object::custom][Object::custom] = binary<customPair>;
    return table;
}();

constexpr auto unaryRoutines = [] {
    ByObjectType<ObjectPtr (*)(Op, ObjectPtr, Context&)> table{};
    table[Object::value] = unary<numberAlone>;
    table[Object::vector] = unary<vectorAlone>;
    table[Object::list] = unary<listAlone>;
    table[Object::matrix] = unary<matrixAlone>;
    return table;
}();

} // namespace

ObjectPtr dispatchUnary(Op op, ObjectPtr operand, Context& context)
{
    const auto routine = unaryRoutines[operand->type()];
    return routine ? routine(op, std::move(operand), context) : context.failUndefinedOperand(op);
}

ObjectPtr dispatch(Op op, ObjectPtr first, const Object& second, Context& context)
{
    // Both kinds are read before the first operand is moved from; after the move its pointer is
    // null.
    const auto routine = binaryRoutines[first->type()][second.type()];
    return routine ? routine(op, std::move(first), second, context) : context.failUndefinedPair(op);
}

ObjectPtr Context::fail(const QString& message)
{
    *m_error = message;
    return std::make_unique<None>();
}

ObjectPtr Context::failUndefinedPair(Op op)
{
    return fail(
        QCoreApplication::tr("Cannot calculate %1 between operands of these types").arg(Operator(op).name()));
}

ObjectPtr Context::failUndefinedOperand(Op op)
{
    return fail(
        QCoreApplication::tr("Cannot calculate %1 of an operand of this type").arg(Operator(op).name()));
}

bool Context::claimEntries(double entries)
{
    // A refused claim stays in the sum too, and nothing is ever taken off it.
    m_claimedEntries += entries;
    return withinEntryLimit(m_claimedEntries);
}

} // namespace Routines

Object* OperationTable::applyBinary(Operator::OperatorType op, Object* first, const Object* second,
                                    QString* error)
{
    Routines::Context context(error);
    // A fresh Context for each call starts the count of entries at 0. The second operand stays
    // with the caller.
    return Routines::dispatch(op, ObjectPtr(first), *second, context).release();
}

Object* OperationTable::applyUnary(Operator::OperatorType op, Object* operand, QString* error)
{
    Routines::Context context(error);
    return Routines::dispatchUnary(op, ObjectPtr(operand), context).release();
}

} // namespace Norvane
