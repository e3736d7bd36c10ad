#include "analyzer/analyzerprivate.h"
#include "analyzer/providederivative.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "tree/walk.h"

namespace Norvane {

/// The value of a diff is a lambda of its bound variables: the derivative by the first of them.
ObjectPtr AnalyzerPrivate::calcDiff(const Apply* diff)
{
    Object* result = applyAlpha(diff).release();
    resolveDiffs(result);
    return ObjectPtr(result);
}

/// Replaces the outermost diff applications in @p tree by their values.
void AnalyzerPrivate::resolveDiffs(Object*& tree)
{
    const Run::Level level(m_run);
    if (m_run.isAborted())
        return;

    const Apply* diff = asApply(tree, Operator::diff);
    if (!diff) {
        const Binders binders(*this, NorvaneUtils::boundNames(tree), Binders::shapeFor(tree));
        forEachChild(tree, [this](Object*& child, Scope) { resolveDiffs(child); });
        return;
    }

    const QStringList names = diff->bvarStrings();
    if (names.isEmpty() || diff->isEmpty()) {
        delete std::exchange(tree, cannotCalculate(diff).release());
        return;
    }
    // A derivative that cannot be worked out stays as it was written, so that a call of it keeps its
    // arguments.
    const int earlierFailures = m_run.failures();
    ObjectPtr value = derivativeLambda(names, names.first(), diff->at(0));
    if (m_run.failures() == earlierFailures || m_run.isAborted())
        delete std::exchange(tree, value.release());
}

ObjectPtr AnalyzerPrivate::derivativeLambda(const QStringList& parameters, const QString& variable,
                                            const Object* body)
{
    const Binders binders(*this, parameters, Shape::Number);
    ObjectPtr lambda = NorvaneUtils::makeLambda(parameters, simp(derivative(variable, body)));
    m_run.checkNesting(lambda.get());
    if (m_run.isAborted())
        return std::make_unique<None>();
    Expression::computeDepth(lambda.get());
    return lambda;
}

ObjectPtr AnalyzerPrivate::derivative(const QString& variable, const Object* object)
{
    const int earlierFailures = m_run.failures();
    Object* copy = object->copy();
    resolveDiffs(copy);
    ObjectPtr resolved(copy);
    if (m_run.failures() > earlierFailures)
        return resolved;

    // A function of the variable is differentiated as its body is. That makes diff(diff(f:x):x) the second
    // derivative.
    const Container* lambda = asContainer(resolved.get(), Container::lambda);
    const bool isFunctionOfVariable = lambda && lambda->bvarStrings() == QStringList(variable);
    const auto isZero = [this](const Object* tree) { return isZeroConstant(tree); };
    const auto isZeroWhereDefined = [this](const Object* tree) { return this->isZeroWhereDefined(tree); };
    return ProvideDerivative(variable, m_run, isZero, isZeroWhereDefined)
        .run(isFunctionOfVariable ? lambda->last() : resolved.get());
}

/// Only a tree without names is worked out to tell.
bool AnalyzerPrivate::isZeroConstant(const Object* tree)
{
    if (NorvaneUtils::hasFreeVariables(tree))
        return false;
    Run::Attempt attempt(m_run);
    const ObjectPtr copy(tree->copy());
    Value value = calcClosed(copy.get());
    const bool isZero = value.isNumber() && value.number().isZero();
    return !attempt.withdrawFailures() && isZero;
}

/// Whether @p tree, once worked out, is 0, or 0 divided by something: 0 wherever it has a value.
bool AnalyzerPrivate::isZeroWhereDefined(const Object* tree)
{
    Run::Attempt attempt(m_run);
    const ObjectPtr worked = simp(ObjectPtr(tree->copy()));
    const Apply* quotient = asApply(worked.get(), Operator::divide);
    const Object* numerator = quotient ? quotient->at(0) : worked.get();
    const bool isZero = objectCast<Cn>(numerator) && numerator->isZero();
    return !attempt.withdrawFailures() && isZero;
}

} // namespace Norvane
