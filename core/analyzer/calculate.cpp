#include "analyzer/analyzerprivate.h"
#include "analyzer/boundingiterator.h"
#include "tree/treeutils.h"
#include "types/operations/numbers.h"
#include "types/operations/operationtable.h"
#include <norvane/norvaneutils.h>

#include <QCoreApplication>

namespace Norvane {

namespace {

/// Whether @p op only combines the values of its arguments, rather than deciding how they are calculated.
constexpr bool isOrdinary(Operator::OperatorType op)
{
    return op < Operator::sum || (op >= Operator::card && op <= Operator::union_)
           || op == Operator::transpose;
}

} // namespace

/// The value of a number or of a bound variable, borrowed; null for anything that takes work.
Q_ALWAYS_INLINE const Object* AnalyzerPrivate::knownValue(const Object* object) const
{
    if (const Ci* identifier = objectCast<Ci>(object))
        return m_stack.slot(identifier->depth());
    return objectCast<Cn>(object);
}

/// calc(), with the way to what plots consist of kept short: numbers, parameters and ordinary operators.
Q_ALWAYS_INLINE Value AnalyzerPrivate::calcOperand(const Object* object)
{
    if (const Apply* apply = objectCast<Apply>(object)) {
        switch (apply->operatorType()) {
        case Operator::plus:
            return fold<Operator::plus>(apply);
        case Operator::times:
            return fold<Operator::times>(apply);
        case Operator::minus:
            return fold<Operator::minus>(apply);
        case Operator::power:
            return fold<Operator::power>(apply);
        case Operator::selector:
            if (isSelection(apply))
                return calcSelection(apply);
            return fold<Operator::onone>(apply);
        default:
            return isOrdinary(apply->operatorType()) ? fold<Operator::onone>(apply) : calcOther(apply);
        }
    }
    if (const Cn* number = objectCast<Cn>(knownValue(object)))
        return Value(*number);
    return calcOther(object);
}

/// Replaces @p result by `result op operand`, and tells whether that succeeded.
Q_ALWAYS_INLINE bool AnalyzerPrivate::combine(Operator::OperatorType op, Value& result, const Object* operand)
{
    const Cn* number = objectCast<Cn>(operand);
    if (Q_LIKELY(number && result.isNumber())
        && Numbers::applyBinary(op, result.number(), *number) == Numbers::Failure::None)
        return true;
    // A failure among numbers comes here too, to get its message.
    return combineObjects(op, result, operand);
}

Q_NEVER_INLINE bool AnalyzerPrivate::combineObjects(Operator::OperatorType op, Value& result,
                                                    const Object* operand)
{
    QString error;
    result = Value(ObjectPtr(OperationTable::applyBinary(op, result.release(), operand, &error)));
    if (!error.isEmpty())
        m_run.fail(error);
    return error.isEmpty();
}

Value AnalyzerPrivate::calcStatement(const Object* statement)
{
    const Container* declaration = asDeclaration(statement);
    if (!declaration)
        return calc(statement);

    // The names in a declared value stay names, so that it follows later changes to them.
    return Value(declare(declaration, ObjectPtr(declaration->last()->copy())));
}

Value AnalyzerPrivate::calc(const Object* object)
{
    return calcOperand(object);
}

Q_NEVER_INLINE Value AnalyzerPrivate::calcOther(const Object* object)
{
    const Run::Level level(m_run);
    if (m_run.isAborted())
        return Value::none();

    switch (object->type()) {
    case Object::apply:
        return operate(static_cast<const Apply*>(object));
    case Object::variable:
        return calcVariable(static_cast<const Ci*>(object));
    case Object::container:
        return calcContainer(static_cast<const Container*>(object));
    case Object::vector:
    case Object::list:
    case Object::matrix:
    case Object::matrixrow:
        return calcSequence(static_cast<const Composite*>(object));
    case Object::custom:
        return Value(ObjectPtr(object->copy()));
    default:
        return cannotCalculate(object);
    }
}

Value AnalyzerPrivate::calcVariable(const Ci* identifier)
{
    if (identifier->depth() >= 0) {
        const Object* value = m_stack.slot(identifier->depth());
        return value ? Value(ObjectPtr(value->copy())) : cannotCalculate(identifier);
    }
    if (const Object* stored = m_variables->value(identifier->name())) {
        const ValueStack::Frame frame(m_stack);
        return calc(stored);
    }
    // A built-in function travels as a lambda that holds nothing but its name.
    if (m_builtins.definition(identifier->name()))
        return Value(NorvaneUtils::makeLambda({}, ObjectPtr(identifier->copy())));

    failUnknown({identifier->name()});
    return Value::none();
}

Value AnalyzerPrivate::calcSequence(const Composite* sequence)
{
    auto result = NorvaneUtils::emptyCopy(sequence);
    Run::Hold hold(m_run, Run::Hold::Values);
    for (const Object* child : *sequence) {
        Value value = calc(child);
        if (!hold.add(value.get()))
            return Value::none();
        result->appendBranch(value.release());
    }
    return Value(std::move(result));
}

Value AnalyzerPrivate::calcContainer(const Container* container)
{
    if (container->isEmpty())
        return cannotCalculate(container);

    switch (container->containerType()) {
    case Container::math:
        return calc(container->at(0));
    case Container::declare:
        // A declaration inside a vector or a lambda is worked out where it is met, with the values of the
        // variables that are bound around it. What it stores may keep names; it stands for their value.
        if (asDeclaration(container)) {
            const int earlierFailures = m_run.failures();
            const ObjectPtr stored = declare(container, applyAlpha(container->last()));
            return m_run.failures() > earlierFailures ? Value::none() : calcClosed(stored.get());
        }
        return cannotCalculate(container);
    case Container::lambda:
        return calcLambda(container);
    case Container::piecewise:
        return calcPiecewise(container);
    default:
        return cannotCalculate(container);
    }
}

Value AnalyzerPrivate::calcPiecewise(const Container* piecewise)
{
    for (const Object* child : *piecewise) {
        const Container* choice = objectCast<Container>(child);
        if (!choice || choice->isEmpty())
            return cannotCalculate(piecewise);

        if (choice->containerType() == Container::piece) {
            const std::optional<bool> applies = truthOf(calc(choice->last()));
            if (!applies)
                return Value::none();
            if (!*applies)
                continue;
        }
        return calc(choice->at(0));
    }
    failWithoutChoice();
    return Value(Cn(0.0));
}

Q_NEVER_INLINE Value AnalyzerPrivate::cannotCalculate(const Object* object)
{
    if (!m_run.isAborted())
        m_run.fail(
            QCoreApplication::tr("Cannot calculate '%1'").arg(NorvaneUtils::quoted(object->toString())));
    return Value::none();
}

void AnalyzerPrivate::failWithoutChoice()
{
    m_run.fail(QCoreApplication::translate("Error message, no proper condition found.",
                                           "Could not find a proper choice for a condition statement."));
}

/// Nothing, and a failure, for a condition that is neither true nor false.
std::optional<bool> AnalyzerPrivate::truthOf(const Value& condition)
{
    if (const Cn* number = objectCast<Cn>(condition.get()))
        return number->value() != 0;
    if (!condition.isNone())
        m_run.fail(QCoreApplication::tr("The condition '%1' is neither true nor false")
                       .arg(NorvaneUtils::quoted(condition.get()->toString())));
    return std::nullopt;
}

/// Numbers @p tree, which has no bound variables from outside, and calculates it in a frame of its own.
Value AnalyzerPrivate::calcClosed(Object* tree)
{
    Expression::computeDepth(tree);
    const ValueStack::Frame frame(m_stack);
    return calc(tree);
}

/// The operators that are not ordinary.
Value AnalyzerPrivate::operate(const Apply* apply)
{
    if (apply->isEmpty())
        return cannotCalculate(apply);

    switch (apply->operatorType()) {
    case Operator::diff: {
        const int earlierFailures = m_run.failures();
        ObjectPtr derivative = calcDiff(apply);
        return m_run.failures() > earlierFailures ? Value::none() : Value(std::move(derivative));
    }
    case Operator::map:
    case Operator::filter:
        return calcMapOrFilter(apply);
    case Operator::function:
        return func(apply);
    default:
        return boundedOperation(apply);
    }
}

/// Applies an ordinary operator to its only argument, or to all of them from the left. Unless @p known is
/// onone it is that operator, which lets the compiler drop the tests for all others.
template <Operator::OperatorType known>
Q_NEVER_INLINE Value AnalyzerPrivate::fold(const Apply* apply)
{
    const Run::Level level(m_run);
    const Operator::OperatorType op = known == Operator::onone ? apply->operatorType() : known;
    auto argument = apply->begin();
    const auto end = apply->end();

    const bool isStuck = m_run.isAborted() || argument == end;
    Value result = Q_UNLIKELY(isStuck) ? cannotCalculate(apply) : calcOperand(*argument++);
    if (argument == end)
        applyUnary(op, result);

    for (; !isStuck && argument != end && !settles(op, result.get()); ++argument) {
        if (const Object* borrowed = knownValue(*argument)) {
            if (!combine(op, result, borrowed))
                break;
            continue;
        }
        Value operand = Q_LIKELY(result.isNumber()) ? calcOperand(*argument) : calcBeside(result, *argument);
        if (Q_UNLIKELY(operand.isNone())) {
            result = std::move(operand);
            break;
        }
        if (!combine(op, result, operand.get()))
            break;
    }
    return result;
}

/// Calculates @p object while a value that may be large is kept @p waiting.
Q_NEVER_INLINE Value AnalyzerPrivate::calcBeside(const Value& waiting, const Object* object)
{
    Run::Hold hold(m_run, Run::Hold::Values);
    return hold.add(waiting.get()) ? calc(object) : Value::none();
}

Q_ALWAYS_INLINE void AnalyzerPrivate::applyUnary(Operator::OperatorType op, Value& operand)
{
    if (!operand.isNumber() || Numbers::applyUnary(op, operand.number()) != Numbers::Failure::None)
        applyUnaryToObject(op, operand);
}

Q_NEVER_INLINE void AnalyzerPrivate::applyUnaryToObject(Operator::OperatorType op, Value& operand)
{
    if (operand.isNone())
        return;
    QString error;
    operand = Value(ObjectPtr(OperationTable::applyUnary(op, operand.release(), &error)));
    if (!error.isEmpty())
        m_run.fail(error);
}

Q_NEVER_INLINE Value AnalyzerPrivate::boundedOperation(const Apply* apply)
{
    const Operator::OperatorType op = foldOperator(apply->operatorType());
    Value result(neutralElement(op));
    const std::unique_ptr<BoundingIterator> iterator = initializeBVars(apply);
    if (!iterator)
        return result;

    const int earlierFailures = m_run.failures();
    bool isFirst = true;
    do {
        Value term = result.isNumber() ? calc(apply->last()) : calcBeside(result, apply->last());
        // There is no adding a matrix to the number 0.
        if (std::exchange(isFirst, false) && objectCast<Matrix>(term.get()))
            result = std::move(term);
        else
            combine(op, result, term.get());
    } while (m_run.failures() == earlierFailures && !m_run.isAborted() && !settles(op, result.get())
             && iterator->next());
    return result;
}

} // namespace Norvane
