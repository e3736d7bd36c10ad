#include "analyzer/analyzerprivate.h"
#include "analyzer/polynomial.h"
#include "analyzer/transformation.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "tree/walk.h"
#include "types/operations/numbers.h"

#include <algorithm>

namespace Norvane {

namespace {

bool isVariableE(const Object::Bindings& bindings)
{
    const Ci* identifier = objectCast<Ci>(bindings.value(QStringLiteral("e")));
    return identifier && identifier->name() == u"e";
}

bool isWholeNumber(const Object* object)
{
    const Cn* number = objectCast<Cn>(object);
    return number && number->isWhole();
}

/// (x^y)^z is x^(y*z) for every x only if z is whole, and for a negative x only if x^(y*z) has a value.
bool mergesExponents(const Object::Bindings& bindings)
{
    const Cn* inner = objectCast<Cn>(bindings.value(QStringLiteral("y")));
    const Object* outer = bindings.value(QStringLiteral("z"));
    return inner && !inner->isComplex() && isWholeNumber(outer)
           && Numbers::negativeBaseHasPower(inner->value() * static_cast<const Cn*>(outer)->value());
}

/// Merges @p next into the last exponent of a chain of powers of three or more, where the rule on powers of
/// powers would merge them: in place, since the rule would copy all that comes before.
bool mergesLastExponent(Apply* chain, const Object* next)
{
    if (chain->operatorType() != Operator::power || chain->size() < 3
        || !mergesExponents({{QStringLiteral("y"), chain->last()}, {QStringLiteral("z"), next}}))
        return false;
    Cn* exponent = static_cast<Cn*>(chain->children().last());
    *exponent = Cn(exponent->value() * static_cast<const Cn*>(next)->value());
    return true;
}

bool isOne(const Object* object)
{
    return isWholeNumber(object) && static_cast<const Cn*>(object)->value() == 1;
}

const QList<Transformation>& simplificationRules()
{
    static const QList<Transformation> rules{
        {"f/f", "1"},
        {"f/1", "f"},
        {"1**k", "1"},
        {"x**1", "x"},
        {"(x**y)**z", "x**(y*z)", mergesExponents},
        {"ln e", "1", isVariableE},
    };
    return rules;
}

const QList<Transformation>& negationRules()
{
    static const QList<Transformation> rules{{"--x", "x"}, {"-a--b", "b-a"}};
    return rules;
}

/// A container is never calculated as a whole: a lambda has parts to simplify, and a piecewise decides
/// itself.
bool isClosed(const Object* tree)
{
    return objectCast<Composite>(tree) && !objectCast<Container>(tree)
           && !NorvaneUtils::hasFreeVariables(tree);
}

/// Joins the written-out lists that stand next to each other.
ObjectPtr simpUnion(std::unique_ptr<Apply> apply)
{
    QVector<Object*>& operands = apply->children();
    for (Object* operand : std::exchange(operands, {})) {
        List* previous = operands.isEmpty() ? nullptr : objectCast<List>(operands.last());
        if (List* list = previous ? objectCast<List>(operand) : nullptr) {
            previous->children() += std::exchange(list->children(), {});
            delete list;
        } else {
            operands.append(operand);
        }
    }
    return NorvaneUtils::orOnlyOperand(std::move(apply));
}

} // namespace

ObjectPtr AnalyzerPrivate::simpStatement(ObjectPtr statement)
{
    // Only an equation that is the whole question may be answered with one root out of many.
    if (!m_run.hasFailed() && asApply(statement.get(), Operator::eq) && !isClosed(statement.get()))
        statement = simpEquation(ownedAs<Apply>(std::move(statement)), Roots::Principal);
    else
        statement = simp(std::move(statement));
    m_run.checkNesting(statement.get());
    return statement;
}

/// After a failure every tree comes back as it is, the one that failed included.
ObjectPtr AnalyzerPrivate::simp(ObjectPtr tree)
{
    const Run::Level level(m_run);
    Composite* node = objectCast<Composite>(tree.get());
    if (!node || node->isEmpty() || m_run.hasFailed())
        return tree;

    if (isClosedOnEntry(node))
        return simpClosed(std::move(tree));
    if (objectCast<Apply>(node))
        return simpApply(ownedAs<Apply>(std::move(tree)));
    if (asContainer(node, Container::piecewise))
        return simpPiecewise(ownedAs<Container>(std::move(tree)));
    simpChildren(node);
    return tree;
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::simpClosed(ObjectPtr tree)
{
    ObjectPtr value(calcClosed(tree.get()).release());
    if (m_run.hasFailed())
        return tree;
    return NorvaneUtils::isLambda(value.get()) ? simp(std::move(value)) : std::move(value);
}

ObjectPtr AnalyzerPrivate::simpIfClosed(ObjectPtr tree)
{
    return !m_run.hasFailed() && isClosed(tree.get()) ? simpClosed(std::move(tree)) : std::move(tree);
}

/// isClosed() of a tree that simp() meets on its way down. The walk that finds a tree open leaves behind the
/// way to a free identifier, and the nodes on it, which simp() meets next, are open too: so a deep tree takes
/// one walk, not one at every level. Should a node that the way names be gone, a tree is only taken for open
/// here, and calculated once its children are.
bool AnalyzerPrivate::isClosedOnEntry(const Composite* node)
{
    if (!m_openWay.isEmpty() && m_openWay.last() == node) {
        m_openWay.removeLast();
        return false;
    }
    if (objectCast<Container>(node))
        return false;
    m_openWay = NorvaneUtils::pathToFreeIdentifier(node);
    if (m_openWay.isEmpty())
        return true;
    std::reverse(m_openWay.begin(), m_openWay.end());
    m_openWay.removeLast();
    return false;
}

namespace {

/// An application or a name that simp() gave back has a free identifier: had it none, it would have been
/// calculated. Its parent has one too, unless it binds names.
bool isSurelyOpen(const Object* simplified)
{
    const Apply* apply = objectCast<Apply>(simplified);
    return (apply && !apply->isEmpty()) || objectCast<Ci>(simplified);
}

} // namespace

/// Unless the tree in @p slot is sure to be reached, a failure only leaves it as it was.
void AnalyzerPrivate::simpInPlace(Object*& slot, bool isReached)
{
    ObjectPtr original(isReached ? nullptr : slot->copy());
    Run::Attempt attempt(m_run);
    slot = simp(ObjectPtr(slot)).release();
    if (original && attempt.withdrawFailures())
        delete std::exchange(slot, original.release());
}

/// Tells whether a child that was sure to be reached came back surely open.
Q_NEVER_INLINE bool AnalyzerPrivate::simpChildren(Composite* node)
{
    const Apply* apply = objectCast<Apply>(node);
    std::optional<Binders> binders;
    bool isReached = true;
    bool hasOpenChild = false;
    forEachChild(node, [&](Object*& child, Scope scope) {
        if (scope == Scope::Inside && !binders) {
            binders.emplace(*this, NorvaneUtils::boundNames(node), Binders::shapeFor(node));
            // A domain may be empty.
            isReached = !apply || !apply->domain();
        }
        simpInPlace(child, isReached);
        hasOpenChild |= isReached && isSurelyOpen(child);
        if (apply && isShortCircuit(apply->operatorType()))
            isReached = false;
    });
    return hasOpenChild;
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::simpApply(std::unique_ptr<Apply> apply)
{
    const Operator::OperatorType op = apply->operatorType();
    if (op == Operator::eq)
        return simpEquation(std::move(apply), Roots::All);
    if (op == Operator::function)
        return simpCall(std::move(apply));

    const bool hasOpenChild = simpChildren(apply.get());
    if (m_run.hasFailed())
        return apply;
    // Even where the other factors have no value: the terms of a derivative rely on that.
    if (op == Operator::times && hasZeroFactor(apply.get()))
        return std::make_unique<Cn>(0.0);
    const bool isOpen = hasOpenChild && apply->boundVariables().isEmpty();
    if (!isOpen && isClosed(apply.get()))
        return simpClosed(std::move(apply));

    switch (op) {
    case Operator::plus:
    case Operator::minus:
        return simpAddition(std::move(apply));
    case Operator::times:
        return simpProduct(std::move(apply));
    case Operator::sum:
        return simpSum(std::move(apply));
    case Operator::card:
    case Operator::selector:
        return simpSelection(std::move(apply));
    case Operator::union_:
        return simpUnion(std::move(apply));
    default:
        if (NorvaneUtils::takesChain(op) && apply->size() > 2)
            return simpChain(std::move(apply));
        return simpByRules(std::move(apply));
    }
}

ObjectPtr AnalyzerPrivate::simpAddition(std::unique_ptr<Apply> apply)
{
    ObjectPtr rewritten = applyFirst(negationRules(), apply.get());
    if (apply->size() == 1)
        return rewritten ? std::move(rewritten) : std::move(apply);
    return simpPolynomials(rewritten ? ownedAs<Apply>(std::move(rewritten)) : std::move(apply));
}

ObjectPtr AnalyzerPrivate::simpProduct(std::unique_ptr<Apply> product)
{
    QVector<Object*>& factors = product->children();
    for (int i = factors.size() - 1; i >= 0 && factors.size() > 1; --i) {
        if (isOne(factors.at(i)))
            delete factors.takeAt(i);
    }

    // Products of vectors and matrices neither commute nor associate.
    if (shapeOf(product.get()) == Shape::Compound)
        return NorvaneUtils::orOnlyOperand(std::move(product));
    return simpPolynomials(std::move(product));
}

/// Whether a product is the number 0. 0 times a vector is not, nor is 0 times what may be one.
bool AnalyzerPrivate::hasZeroFactor(const Apply* product) const
{
    const auto isZero = [](const Object* factor) { return objectCast<Cn>(factor) && factor->isZero(); };
    return std::any_of(product->begin(), product->end(), isZero) && shapeOf(product) == Shape::Number;
}

Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::simpPolynomials(std::unique_ptr<Apply> apply)
{
    return Polynomial(std::move(apply), [this](const Object* term) { return shapeOf(term); }).toObject();
}

ObjectPtr AnalyzerPrivate::simpByRules(std::unique_ptr<Apply> apply)
{
    ObjectPtr rewritten = rewrittenByRules(apply.get());
    return rewritten ? withExponentWorkedOut(std::move(rewritten)) : std::move(apply);
}

/// Merged exponents are numbers. Their product is worked out, and the rules are tried again on what that
/// gives, so that a power of the power merges again and x^1 is x.
ObjectPtr AnalyzerPrivate::withExponentWorkedOut(ObjectPtr rewritten)
{
    Apply* power = asApply(rewritten.get(), Operator::power);
    if (!power || !isClosed(power->last()))
        return rewritten;
    Object*& exponent = power->children().last();
    exponent = simpClosed(ObjectPtr(exponent)).release();
    ObjectPtr again = m_run.hasFailed() ? nullptr : rewrittenByRules(power);
    return again ? withExponentWorkedOut(std::move(again)) : std::move(rewritten);
}

/// What the first simplification rule that applies makes of @p apply; null if none does.
ObjectPtr AnalyzerPrivate::rewrittenByRules(const Apply* apply) const
{
    // f/f is 1 only if f is a number.
    ObjectPtr rewritten = applyFirst(simplificationRules(), apply);
    if (!rewritten)
        return nullptr;
    const Shape shape = shapeOf(apply);
    if (shape == Shape::Compound || shapeOf(rewritten.get()) < shape)
        return nullptr;
    if (apply->operatorType() == Operator::ln && !isEulersNumber(QStringLiteral("e")))
        return nullptr;
    return rewritten;
}

/// rewrittenByRules() of the application of @p op to @p operands, which stay the caller's.
ObjectPtr AnalyzerPrivate::rewrittenByRules(Operator::OperatorType op,
                                            std::initializer_list<Object*> operands) const
{
    Apply application(op);
    for (Object* operand : operands)
        application.appendBranch(operand);
    ObjectPtr rewritten = rewrittenByRules(&application);
    application.children().clear();
    return rewritten;
}

/// A chain such as a/b/c is simplified as its grouping (a/b)/c is, one operand after another from the
/// left. The rules see what the chain has come to so far as one operand, as in f/f, and a chain of two
/// apart, as in (x^y)^z; where none applies, the next operand joins the chain, which nests no deeper.
ObjectPtr AnalyzerPrivate::simpChain(std::unique_ptr<Apply> chain)
{
    const Operator::OperatorType op = chain->operatorType();
    // x/1 and x^1 are x, as the rules say, but a rule would copy all that comes before the 1.
    const bool dropsOnes = shapeOf(chain.get()) != Shape::Compound;
    const QVector<Object*> operands = std::exchange(chain->children(), {});
    ObjectPtr head(operands.first());
    for (int i = 1; i < operands.size(); ++i) {
        ObjectPtr next(operands.at(i));
        if (dropsOnes && isOne(next.get()))
            continue;
        if (objectCast<Cn>(head.get()) && objectCast<Cn>(next.get())) {
            head = simpClosed(NorvaneUtils::makeApply(op, {head.release(), next.release()}));
            continue;
        }
        Apply* shorter = asApply(head.get(), op);
        ObjectPtr rewritten = rewrittenByRules(op, {head.get(), next.get()});
        if (!rewritten && shorter && shorter->size() == 2)
            rewritten = rewrittenByRules(op, {shorter->at(0), shorter->at(1), next.get()});
        // Powers of matrices are left as they are, as by the rules.
        if (!rewritten && shorter && dropsOnes && mergesLastExponent(shorter, next.get()))
            continue;
        if (rewritten)
            head = withExponentWorkedOut(std::move(rewritten));
        else if (shorter)
            shorter->appendBranch(next.release());
        else
            head = NorvaneUtils::makeApply(op, {head.release(), next.release()});
    }
    // As when f/f leaves 1/2.
    return simpIfClosed(std::move(head));
}

/// card and selector need not know the entries of a written-out vector.
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::simpSelection(std::unique_ptr<Apply> apply)
{
    const Object* vector = apply->last();
    if (vector->type() != Object::vector)
        return apply;
    if (apply->operatorType() == Operator::card)
        return std::make_unique<Cn>(static_cast<const Vector*>(vector)->size());

    const Cn* index = objectCast<Cn>(apply->at(0));
    if (!index)
        return apply;
    Value entry(*index);
    return combineObjects(Operator::selector, entry, vector) ? ObjectPtr(entry.release()) : std::move(apply);
}

/// Inlines a written-out lambda, if that copies no argument other than an identifier.
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::simpCall(std::unique_ptr<Apply> call)
{
    for (int i = 1; i < call->size(); ++i)
        simpInPlace(call->children()[i]);
    if (m_run.hasFailed() || isClosed(call.get()))
        return simpIfClosed(std::move(call));

    Container* lambda = asContainer(call->at(0), Container::lambda);
    if (!lambda || lambda->size() == 1 || lambda->size() != call->size())
        return call;

    // Parameter i has depth i, as argument i has index i.
    Expression::computeDepth(lambda);
    for (int i = 1; i < call->size(); ++i) {
        if (!objectCast<Ci>(call->at(i)) && NorvaneUtils::countDepth(i, lambda->last()) != 1)
            return call;
    }
    ObjectPtr body(lambda->children().takeLast());
    for (int i = 1; i < call->size(); ++i)
        body.reset(NorvaneUtils::replaceDepth(i, body.release(), call->at(i)));
    m_run.checkNesting(body.get());
    return simp(std::move(body));
}

/// Drops the pieces that never apply, and those behind one that always does.
Q_NEVER_INLINE ObjectPtr AnalyzerPrivate::simpPiecewise(std::unique_ptr<Container> piecewise)
{
    auto kept = std::make_unique<Container>(Container::piecewise);
    for (Object*& child : piecewise->children()) {
        Container* choice = objectCast<Container>(child);
        if (!choice || choice->isEmpty())
            continue;

        bool isCertain = choice->containerType() != Container::piece;
        if (!isCertain) {
            simpInPlace(choice->children().last(), kept->isEmpty());
            isCertain = objectCast<Cn>(choice->last()) != nullptr;
            if (isCertain && choice->last()->isZero())
                continue;
        }

        simpInPlace(choice->children().first(), isCertain && kept->isEmpty());
        if (!isCertain) {
            kept->appendBranch(std::exchange(child, nullptr));
            continue;
        }
        ObjectPtr value(choice->children().takeFirst());
        if (kept->isEmpty())
            return value;
        kept->appendBranch(NorvaneUtils::makeContainer(Container::otherwise, {value.release()}).release());
        break;
    }

    if (!kept->isEmpty())
        return kept;
    failWithoutChoice();
    return piecewise;
}

} // namespace Norvane
