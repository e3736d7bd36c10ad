#include "analyzer/analyzerprivate.h"
#include "analyzer/boundingiterator.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "tree/walk.h"

#include <algorithm>

namespace Norvane {

using NorvaneUtils::hasFreeVariables;

namespace {

/// Simplifying takes time for every level of a tree times its size. A formula with more levels waits for the
/// simplification at the end, or a recursion that keeps wrapping its argument would take minutes to fail.
constexpr int manyLevels = 250;

ObjectPtr givenUp()
{
    return std::make_unique<None>();
}

} // namespace

/// Enters a lambda or a bounded operation whose variables stay symbolic. While it lives, the slot of each
/// variable holds an identifier: its own, or a new one if something in the body may bring the same name in
/// with another meaning.
class AnalyzerPrivate::Symbols
{
public:
    Symbols(AnalyzerPrivate& analyzer, const Composite* binder, bool resolve, const Names& outerUnscoped)
        : m_stack(analyzer.m_stack)
        , m_outerSize(m_stack.frameSize())
        , m_names(chooseNames(analyzer, binder, resolve))
        , m_unscoped(outerUnscoped + Names(m_names.begin(), m_names.end()))
        , m_identifiers(m_names.begin(), m_names.end())
        , m_binders(analyzer, m_names, Binders::shapeFor(binder))
    {
        if (NorvaneUtils::isLambda(binder))
            m_stack.push(nullptr);
        for (const Ci& identifier : m_identifiers)
            m_stack.push(&identifier);
    }
    ~Symbols() { m_stack.resizeFrame(m_outerSize); }
    Q_DISABLE_COPY(Symbols)

    const QStringList& names() const { return m_names; }
    const Names& unscoped() const { return m_unscoped; }

private:
    static QStringList chooseNames(const AnalyzerPrivate& analyzer, const Composite* binder, bool resolve)
    {
        QStringList incoming = analyzer.incomingNames(binder->last());
        if (resolve)
            incoming = analyzer.reachableNames(incoming);

        Names taken(incoming.begin(), incoming.end());
        QStringList names;
        for (const Ci* variable : NorvaneUtils::bindersOf(binder)) {
            names.append(NorvaneUtils::freshName(variable->name(), taken));
            taken.insert(names.last());
        }
        return names;
    }

    ValueStack& m_stack;
    int m_outerSize;
    QStringList m_names;
    Names m_unscoped;
    std::vector<Ci> m_identifiers;
    Binders m_binders;
};

ObjectPtr AnalyzerPrivate::evalStatement(const Object* statement)
{
    const Container* declaration = asDeclaration(statement);
    if (!declaration)
        return simpStatement(eval(statement, true, {}));

    // Within its own value the name stays a name, which makes a function recursive and anything else a cycle.
    const ObjectPtr definition(declaration->last()->copy());
    Expression::computeDepth(definition.get());
    return declare(declaration, eval(definition.get(), true, {declaredName(declaration)}));
}

ObjectPtr AnalyzerPrivate::eval(const Object* object, bool resolve, const Names& unscoped)
{
    const Run::Level level(m_run);
    if (m_run.isAborted())
        return givenUp();
    if (const Ci* identifier = objectCast<Ci>(object))
        return evalVariable(identifier, resolve, unscoped);

    const Composite* node = objectCast<Composite>(object);
    if (!node || node->isEmpty() || m_run.hasFailed())
        return applyAlpha(object);
    if (const Apply* apply = objectCast<Apply>(node))
        return evalApply(apply, resolve, unscoped);

    const Container* container = objectCast<Container>(node);
    if (!container)
        return evalChildren(node, resolve, unscoped);
    switch (container->containerType()) {
    case Container::math:
        return eval(container->at(0), resolve, unscoped);
    case Container::lambda:
        return evalLambda(container, unscoped);
    case Container::piecewise:
        return evalPiecewise(container, resolve, unscoped);
    case Container::declare:
        // Stored where it is reached, as a statement is; within its own value the name stays a name.
        if (resolve && asDeclaration(container))
            return declare(container,
                           eval(container->last(), true, unscoped + Names{declaredName(container)}));
        return applyAlpha(container);
    default:
        return applyAlpha(container);
    }
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalAndSimp(const Object* object, bool resolve,
                                                      const Names& unscoped)
{
    ObjectPtr result = eval(object, resolve, unscoped);
    return NorvaneUtils::measure(result.get()).levels > manyLevels ? simpIfClosed(std::move(result))
                                                                   : simp(std::move(result));
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalVariable(const Ci* identifier, bool resolve,
                                                       const Names& unscoped)
{
    if (identifier->depth() >= 0) {
        const Object* value = m_stack.slot(identifier->depth());
        return ObjectPtr((value ? value : identifier)->copy());
    }

    const QString& name = identifier->name();
    const Object* stored = resolve && !unscoped.contains(name) ? m_variables->value(name) : nullptr;
    if (!stored)
        return ObjectPtr(identifier->copy());

    // A value that leads back to its own name stops there.
    const ValueStack::Frame frame(m_stack);
    return simpIfClosed(eval(stored, true, unscoped + Names{name}));
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalChildren(const Composite* node, bool resolve,
                                                       const Names& unscoped)
{
    auto result = NorvaneUtils::emptyCopy(node);
    Run::Hold hold(m_run, Run::Hold::Formulas);
    for (const Object* child : *node) {
        ObjectPtr evaluated = eval(child, resolve, unscoped);
        // Nothing more is evaluated while the last child is held, and not measuring it keeps a deep formula
        // from being measured again at every level.
        if (child != node->last() && !hold.add(evaluated.get()))
            return givenUp();
        result->appendBranch(evaluated.release());
    }
    return result;
}

ObjectPtr AnalyzerPrivate::evalApply(const Apply* apply, bool resolve, const Names& unscoped)
{
    const Operator::OperatorType op = apply->operatorType();
    if (op == Operator::function)
        return resolve ? evalCall(apply, unscoped) : applyAlpha(apply);
    if (op == Operator::diff)
        return calcDiff(apply);
    if (foldOperator(op) != Operator::onone) {
        return isCalculable(apply, resolve, unscoped) ? simpClosed(applyAlpha(apply))
                                                      : evalBounded(apply, resolve, unscoped);
    }
    if (!isShortCircuit(op))
        return evalChildren(apply, resolve, unscoped);

    const auto next = [apply, index = 0]() mutable {
        return index < apply->size() ? apply->at(index++) : nullptr;
    };
    return evalOperands(op, next, resolve, unscoped);
}

/// Joins with @p op the evaluations of the operands that next() gives until it gives null. Like calc(), it
/// does not go past an operand that settles an and or an or.
template <class Next>
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalOperands(Operator::OperatorType op, Next next, bool resolve,
                                                       const Names& unscoped)
{
    auto result = std::make_unique<Apply>(op);
    Run::Hold hold(m_run, Run::Hold::Formulas);
    while (const Object* operand = next()) {
        ObjectPtr evaluated = isShortCircuit(op)
                                  ? evalCondition(operand, result->isEmpty(), resolve, unscoped)
                                  : eval(operand, resolve, unscoped);
        const bool isLast = settles(op, evaluated.get());
        if (isShortCircuit(op) && !isLast && objectCast<Cn>(evaluated.get()))
            continue;
        if (!hold.add(evaluated.get()))
            return givenUp();
        result->appendBranch(evaluated.release());
        if (isLast)
            break;
    }

    if (result->isEmpty())
        return ObjectPtr(neutralElement(op).copy());
    return NorvaneUtils::orOnlyOperand(std::move(result));
}

/// Unless the condition is sure to be reached, a failure only leaves it as it was written.
ObjectPtr AnalyzerPrivate::evalCondition(const Object* condition, bool isReached, bool resolve,
                                         const Names& unscoped)
{
    Run::Attempt attempt(m_run);
    ObjectPtr result = evalAndSimp(condition, resolve, unscoped);
    return !isReached && attempt.withdrawFailures() ? applyAlpha(condition) : std::move(result);
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalLambda(const Container* lambda, const Names& unscoped)
{
    const Symbols parameters(*this, lambda, false, unscoped);
    ObjectPtr body = eval(lambda->last(), false, parameters.unscoped());
    return NorvaneUtils::makeLambda(parameters.names(), std::move(body));
}

/// Takes a piece only if all conditions up to its own are decided. Otherwise no branch is worked out, which
/// is what ends a recursion on a symbolic argument.
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalPiecewise(const Container* piecewise, bool resolve,
                                                        const Names& unscoped)
{
    for (const Object* child : *piecewise) {
        const Container* choice = objectCast<Container>(child);
        if (!choice || choice->isEmpty())
            break;

        if (choice->containerType() == Container::piece) {
            const ObjectPtr condition = evalAndSimp(choice->last(), resolve, unscoped);
            if (!objectCast<Cn>(condition.get()))
                break;
            if (condition->isZero())
                continue;
        }
        return eval(choice->at(0), resolve, unscoped);
    }
    return applyAlpha(piecewise);
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalCall(const Apply* call, const Names& unscoped)
{
    Run::Hold hold(m_run, Run::Hold::Formulas);
    const Container* lambda = storedLambda(call->at(0));
    ObjectPtr callee;
    if (!lambda || unscoped.contains(static_cast<const Ci*>(call->at(0))->name())) {
        callee = eval(call->at(0), true, unscoped);
        if (!NorvaneUtils::isLambda(callee.get()))
            callee = simp(std::move(callee));
        Expression::computeDepth(callee.get());
        lambda = asContainer(callee.get(), Container::lambda);
        hold.add(callee.get());
    }
    if (!lambda || lambda->size() == 1 || lambda->size() != call->size())
        return applyAlpha(call);

    List arguments;
    for (int i = 1; i < call->size(); ++i) {
        arguments.appendBranch(evalAndSimp(call->at(i), true, unscoped).release());
        hold.add(arguments.last());
    }

    const ValueStack::Frame frame(m_stack);
    m_stack.push(lambda);
    for (const Object* argument : arguments)
        m_stack.push(argument);
    return simpIfClosed(eval(lambda->last(), true, unscoped));
}

/// Whether every name that @p tree leads to is going to be replaced by a value, so that there is no need to
/// write it out.
Q_NEVER_INLINE bool AnalyzerPrivate::isCalculable(const Object* tree, bool resolve,
                                                  const Names& unscoped) const
{
    const QStringList names = reachableNames(incomingNames(tree));
    return std::all_of(names.begin(), names.end(), [&](const QString& name) {
        return resolve && !unscoped.contains(name) && m_variables->contains(name);
    });
}

/// The free names of @p tree once the values from the stack are put in.
QStringList AnalyzerPrivate::incomingNames(const Object* tree) const
{
    QStringList names;
    forEachNode(tree, [&names](const Object* node) {
        const Ci* identifier = objectCast<Ci>(node);
        if (identifier && identifier->depth() < 0)
            names.append(identifier->name());
    });
    for (const int depth : outerSlotUses(tree).keys())
        names += NorvaneUtils::dependencies(m_stack.slot(depth));
    return names;
}

/// Writes the terms out if the bounds are known and the body depends on something outside.
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalBounded(const Apply* apply, bool resolve, const Names& unscoped)
{
    Run::Hold hold(m_run, Run::Hold::Formulas);
    Apply bounds(apply->operatorType());
    for (size_t i = 0; i < apply->bounds().size(); ++i) {
        if (const Object* bound = apply->bounds()[i]) {
            bounds.bounds()[i] = evalAndSimp(bound, resolve, unscoped).release();
            hold.add(bounds.bounds()[i]);
        }
    }

    const bool isKnown = bounds.domain()
                             ? isSequence(bounds.domain())
                             : objectCast<Cn>(bounds.lowerLimit()) && objectCast<Cn>(bounds.upperLimit());
    if (!isKnown || m_run.hasFailed()
        || !hasFreeVariables(apply->last(), unscoped.values() + apply->bvarStrings()))
        return evalBoundedBody(apply, bounds, resolve, unscoped);

    const std::unique_ptr<BoundingIterator> iterator =
        bounds.domain() ? initBVarsContainer(apply, ObjectPtr(bounds.domain()->copy()))
                        : initBVarsRange(apply, bounds.lowerLimit(), bounds.upperLimit());
    if (!iterator)
        return evalBoundedBody(apply, bounds, resolve, unscoped);

    const auto next = [&, isFirst = true]() mutable {
        return std::exchange(isFirst, false) || iterator->next() ? apply->last() : nullptr;
    };
    return evalOperands(foldOperator(apply->operatorType()), next, resolve, unscoped);
}

/// The bounded operation itself, over the evaluated @p bounds and with its body evaluated symbolically.
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::evalBoundedBody(const Apply* apply, const Apply& bounds,
                                                          bool resolve, const Names& unscoped)
{
    const Symbols variables(*this, apply, resolve, unscoped);
    auto result = std::make_unique<Apply>(bounds);
    for (const QString& name : variables.names())
        result->addBVar(new Ci(name));

    Run::Attempt attempt(m_run);
    ObjectPtr body = eval(apply->last(), resolve, variables.unscoped());
    // A domain may be empty.
    if (apply->domain() && attempt.withdrawFailures())
        body = applyAlpha(apply->last());
    result->appendBranch(body.release());
    return result;
}

} // namespace Norvane
