// Calls of lambdas and of built-in functions, and lambdas as values.

#include "analyzer/analyzerprivate.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "tree/walk.h"
#include <norvane/norvaneutils.h>

#include <QCoreApplication>
#include <QVarLengthArray>

namespace Norvane {

namespace {

Q_NEVER_INLINE Value invalidParameter(Run& run, int index)
{
    // The index counts from 0 and the message from 1, so index 0 is reported as parameter '1'.
    run.fail(QCoreApplication::tr("Invalid type for parameter '%1'").arg(index + 1));
    return Value::none();
}

Q_NEVER_INLINE Value cannotCall(Run& run, const Object* function)
{
    // A callee that is none gets no message here; the caller still receives none.
    if (function->type() != Object::none)
        run.fail(QCoreApplication::tr("Could not call '%1'").arg(NorvaneUtils::quoted(function->toString())));
    return Value::none();
}

/// The name that stands for a built-in function in the value @p function, or null.
const Ci* builtinName(const Object* function)
{
    const Container* wrapper = asContainer(function, Container::lambda);
    // A lambda's size counts its parameters and its body, so size 1 means a bare body. x->x has
    // size 2 and stays an ordinary lambda.
    return wrapper && wrapper->size() == 1 ? objectCast<Ci>(wrapper->at(0)) : nullptr;
}

} // namespace

/// The lambda that the table holds for the free identifier @p callee, or null.
const Container* AnalyzerPrivate::storedLambda(const Object* callee) const
{
    const Ci* identifier = objectCast<Ci>(callee);
    // A depth of 0 or more marks a bound variable, whose value lies in a stack slot and not in the
    // table.
    if (!identifier || identifier->depth() >= 0)
        return nullptr;
    return asContainer(m_variables->value(identifier->name()), Container::lambda);
}

Value AnalyzerPrivate::func(const Apply* call)
{
    Run::Hold hold(m_run, Run::Hold::Values);
    const auto calcHeld = [&](const Object* object) {
        Value value = calc(object);
        if (!value.isNumber())
            hold.add(value.get());
        return value;
    };

    // A lambda from the table is used in place. Any other callee is calculated first, and its
    // value must outlive the call below, which gets only a pointer.
    const Object* stored = storedLambda(call->at(0));
    const Value calculated = stored ? Value() : calcHeld(call->at(0));

    // Child 0 is the callee: f(2,3) has size 3 and gives two arguments, the first from child 1.
    QVarLengthArray<Value, 3> arguments(call->size() - 1);
    for (int i = 0; i < arguments.size(); ++i)
        arguments[i] = calcHeld(call->at(i + 1));
    return calcCallFunction(stored ? stored : calculated.get(), arguments.data(), arguments.size());
}

/// The @p arguments may be emptied.
Value AnalyzerPrivate::calcCallFunction(const Object* function, Value* arguments, int count)
{
    for (int i = 0; i < count; ++i) {
        if (arguments[i].isNone())
            return invalidParameter(m_run, i);
    }
    // This must come before the lambda test: with no arguments, the wrapper's size of 1 would
    // equal count + 1 and its body would be calculated like any other.
    if (const Ci* builtin = builtinName(function))
        return callBuiltin(builtin->name(), arguments, count);

    const Container* lambda = asContainer(function, Container::lambda);
    if (!lambda || lambda->size() != count + 1)
        return cannotCall(m_run, function);

    const ValueStack::Frame frame(m_stack);
    // The lambda takes the first slot and the parameters follow in order, the layout that Symbols
    // and evalCall use too. For f(2,3) the frame gets f, 2, 3.
    m_stack.push(lambda);
    for (int i = 0; i < count; ++i)
        m_stack.push(arguments[i].get());
    return calc(lambda->last());
}

Q_NEVER_INLINE Value AnalyzerPrivate::callBuiltin(const QString& name, Value* arguments, int count)
{
    FunctionDefinition* definition = m_builtins.definition(name);
    if (!definition) {
        failUnknown({name});
        return Value::none();
    }

    QList<Expression> expressions;
    for (int i = 0; i < count; ++i) {
        expressions.append(Expression());
        // Ownership of the tree moves into the expression, which is why the caller's arguments are
        // empty afterwards.
        expressions.last().setTree(arguments[i].release());
    }
    Expression result = (*definition)(expressions);
    for (const QString& error : result.error())
        m_run.fail(error);
    if (!result.isCorrect())
        return Value::none();
    if (!withoutMath(result.tree())) {
        m_run.fail(QCoreApplication::tr("The function '%1' gave no value").arg(name));
        return Value::none();
    }
    // A host's function may answer with an expression that it has read from text.
    return asContainer(result.tree(), Container::math) ? calcClosed(result.tree())
                                                       : Value(ObjectPtr(result.takeTree()));
}

Value AnalyzerPrivate::calcMapOrFilter(const Apply* apply)
{
    Run::Hold hold(m_run, Run::Hold::Values);
    const Value function = calc(apply->at(0));
    if (!hold.add(function.get()))
        return Value::none();
    const Value sequence = calc(apply->last());
    // Only vectors and lists can be walked. Index 1 makes the message name parameter 2.
    if (!objectCast<Vector>(sequence.get()) && !objectCast<List>(sequence.get()))
        return invalidParameter(m_run, 1);
    if (!hold.add(sequence.get()))
        return Value::none();

    const auto* elements = static_cast<const Composite*>(sequence.get());
    const bool isMap = apply->operatorType() == Operator::map;
    // A map builds on an empty copy of its sequence, while a filter gives a list even when it
    // reads a vector.
    auto results = isMap ? NorvaneUtils::emptyCopy(elements) : std::make_unique<List>();
    // Only failures added from here on end the loop, not those counted before it.
    const int earlierFailures = m_run.failures();
    for (const Object* element : *elements) {
        // The call may empty its argument, and a filter still needs the element afterwards, so the
        // function gets a copy.
        Value argument{ObjectPtr(element->copy())};
        Value result = calcCallFunction(function.get(), &argument, 1);
        // An answer of a filter that has no truth value counts as false and drops the element.
        if (isMap && hold.add(result.get()))
            results->appendBranch(result.release());
        else if (!isMap && truthOf(result).value_or(false))
            results->appendBranch(element->copy());

        if (m_run.failures() > earlierFailures || m_run.isAborted())
            return Value::none();
    }
    return Value(std::move(results));
}

/// A lambda as a value keeps the values of the variables bound around it.
Value AnalyzerPrivate::calcLambda(const Container* lambda)
{
    ObjectPtr closure = applyAlpha(lambda);
    // Depths in the copy still count from the surrounding frame, so they are computed anew for the
    // closure. If x is 2 outside, y->x+y becomes y->2+y, and y needs the depth it has there.
    Expression::computeDepth(closure.get());
    return Value(std::move(closure));
}

/// How often @p tree reads each slot that the current frame has already.
QMap<int, int> AnalyzerPrivate::outerSlotUses(const Object* tree) const
{
    QMap<int, int> uses;
    forEachNode(tree, [&](const Object* node) {
        const Ci* identifier = objectCast<Ci>(node);
        // Variables bound inside the tree have no slot yet and are passed over. With x and y in
        // slots 1 and 2, x*x+y gives {1: 2, 2: 1}.
        if (identifier && identifier->depth() >= 0 && m_stack.slot(identifier->depth()))
            ++uses[identifier->depth()];
    });
    return uses;
}

/// A copy of @p tree with the values from the stack in place of the variables that are bound around it.
ObjectPtr AnalyzerPrivate::applyAlpha(const Object* tree)
{
    ObjectPtr result(tree->copy());
    Run::Hold hold(m_run, Run::Hold::Values);
    const QMap<int, int> uses = outerSlotUses(tree);
    for (auto use = uses.begin(); use != uses.end(); ++use) {
        const Object* value = m_stack.slot(use.key());
        // The value is counted once for each place it will fill, before any copy is made: a list
        // read three times is added three times. On refusal the partly replaced copy is dropped.
        if (!hold.add(value, use.value()))
            return std::make_unique<None>();
        // A wrapped built-in function goes in as its bare name, so a call of the variable becomes
        // a call by that name.
        const Ci* builtin = builtinName(value);
        // The root itself may be the variable, so the tree is handed over and whatever comes back
        // is the new result.
        result.reset(NorvaneUtils::replaceDepth(use.key(), result.release(), builtin ? builtin : value));
    }
    // Values put in at the leaves can make the tree deeper than the one written, so nesting is
    // checked only now.
    m_run.checkNesting(result.get());
    return result;
}

} // namespace Norvane
