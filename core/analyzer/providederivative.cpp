#include "analyzer/providederivative.h"

#include "analyzer/transformation.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "types/operations/numbers.h"
#include <norvane/norvaneutils.h>

#include <QCoreApplication>

#include <optional>

namespace Norvane {

namespace {

/// The power rule, for an exponent that does not change with the variable. The rules try it first where it
/// applies.
const Transformation& constantExponentRule()
{
    static const Transformation rule{"diff(f**Real:x)", "Real*diff(f:x)*f**(Real-1)"};
    return rule;
}

const QList<Transformation>& derivativeRules()
{
    static const QList<Transformation> rules{
        {"diff(x:x)", "1"},
        {"diff(sin(p):x)", "diff(p:x)*cos(p)"},
        {"diff(cos(p):x)", "diff(p:x)*(-sin p)"},
        {"diff(tan(p):x)", "diff(p:x)/(cos(p)**2)"},
        {"diff(f/g:x)", "(diff(f:x)*g-f*diff(g:x))/g**2"},
        {"diff(ln(p):x)", "diff(p:x)/p"},
        {"diff(log(p):x)", "diff(p:x)/(ln(10)*p)"},
        {"diff(f**g:x)", "f**g*(diff(g:x)*ln f+g/f*diff(f:x))"},
        {"diff(abs(p):x)", "diff(p:x)*p/abs(p)"},
        {"diff(exp(p):x)", "diff(p:x)*exp(p)"},
    };
    return rules;
}

bool isAddition(const Object* object)
{
    return asApply(object, Operator::plus) || asApply(object, Operator::minus);
}

/// The exponent of a^b^c as one number, where the simplification would take (a^b)^c for a^(b*c): b a real
/// number, and each later exponent whole.
std::optional<double> mergedExponent(const Apply* chain)
{
    double exponent = 1;
    for (int i = 1; i < chain->size(); ++i) {
        // The text -1 is the negation of 1.
        const Object* operand = chain->at(i);
        const Apply* negation = asApply(operand, Operator::minus);
        const Cn* number = objectCast<Cn>(negation && negation->size() == 1 ? negation->at(0) : operand);
        if (!number || number->isComplex() || (i > 1 && !number->isWhole()))
            return std::nullopt;
        exponent *= negation ? -number->value() : number->value();
    }
    return Numbers::negativeBaseHasPower(exponent) ? std::optional(exponent) : std::nullopt;
}

/// A chain of more than two operands in a form that the rules match: a/b/c is a/(b*c), whose divisor is one
/// product however long the chain; a^b^c is a to one number where that is how it simplifies, and otherwise
/// (a^b)^c, whose base is the shorter chain.
std::unique_ptr<Apply> regrouped(const Apply* chain)
{
    const int last = chain->size() - 1;
    const std::optional<double> exponent =
        chain->operatorType() == Operator::power ? mergedExponent(chain) : std::nullopt;
    if (exponent)
        return NorvaneUtils::makeApply(Operator::power, {chain->at(0)->copy(), new Cn(*exponent)});
    if (chain->operatorType() == Operator::divide) {
        auto divisor = std::make_unique<Apply>(Operator::times);
        for (int i = 1; i <= last; ++i)
            divisor->appendBranch(chain->at(i)->copy());
        return NorvaneUtils::makeApply(Operator::divide, {chain->at(0)->copy(), divisor.release()});
    }
    auto base = std::make_unique<Apply>(chain->operatorType());
    for (int i = 0; i < last; ++i)
        base->appendBranch(chain->at(i)->copy());
    return NorvaneUtils::makeApply(chain->operatorType(), {base.release(), chain->at(last)->copy()});
}

} // namespace

ProvideDerivative::ProvideDerivative(const QString& variable, Run& run, IsZero isZero,
                                     IsZero isZeroWhereDefined)
    : m_variable(variable)
    , m_run(run)
    , m_isZero(std::move(isZero))
    , m_isZeroWhereDefined(std::move(isZeroWhereDefined))
    , m_written(run, Run::Hold::Formulas)
{
}

ObjectPtr ProvideDerivative::run(const Object* object)
{
    const Run::Level level(m_run);
    if (m_run.isAborted())
        return std::make_unique<None>();

    // A constant vector has a vector of zeros for its derivative.
    if (objectCast<Vector>(object) || objectCast<List>(object))
        return childByChild(static_cast<const Composite*>(object));
    if (!dependsOnVariable(object))
        return std::make_unique<Cn>(0.0);

    if (isAddition(object))
        return childByChild(static_cast<const Apply*>(object));
    if (const Apply* product = asApply(object, Operator::times))
        return byProductRule(product);
    if (const Container* container = objectCast<Container>(object))
        return ofContainer(container);
    const Apply* apply = objectCast<Apply>(object);
    if (apply && NorvaneUtils::takesChain(apply->operatorType()) && apply->size() > 2)
        return run(regrouped(apply).get());
    return byRule(object);
}

Object* ProvideDerivative::walkApply(const Apply* apply)
{
    if (apply->operatorType() == Operator::diff)
        return run(apply->at(0)).release();
    const Run::Level level(m_run);
    if (m_run.isAborted())
        return new None;
    return apply->operatorType() == Operator::times ? walkProduct(apply).release()
                                                    : AbstractExpressionTransformer::walkApply(apply);
}

/// A product in what a rule gave vanishes if one of its factors is a derivative that is 0, before anything
/// in it is worked out: in diff(g:x)*ln(f), for a constant g, ln(f) may have no value.
ObjectPtr ProvideDerivative::walkProduct(const Apply* product)
{
    auto result = std::make_unique<Apply>(Operator::times);
    for (const Object* factor : *product) {
        ObjectPtr walked(walk(factor));
        if (asApply(factor, Operator::diff) && m_isZero(walked.get()))
            return std::make_unique<Cn>(0.0);
        result->appendBranch(walked.release());
    }
    return result;
}

bool ProvideDerivative::dependsOnVariable(const Object* object) const
{
    return NorvaneUtils::mentionsAnyOf({m_variable}, object);
}

/// Whether @p object is a power whose exponent does not change with the variable, even if it names it, as
/// (x+x)/x does. Such a power is differentiated without the logarithm of its base, which may have no value
/// where the power has one.
bool ProvideDerivative::hasConstantExponent(const Object* object)
{
    const Apply* power = asApply(object, Operator::power);
    if (!power || power->size() != 2)
        return false;
    if (!dependsOnVariable(power->last()))
        return true;
    Run::Attempt attempt(m_run);
    const bool isConstant = m_isZeroWhereDefined(run(power->last()).get());
    return !attempt.withdrawFailures() && isConstant;
}

/// A power of 0 is 0, 1 or infinite, so it does not change where it has a value.
bool ProvideDerivative::hasZeroBase(const Object* object) const
{
    const Apply* power = asApply(object, Operator::power);
    return power && power->size() == 2 && m_isZeroWhereDefined(power->at(0));
}

ObjectPtr ProvideDerivative::byRule(const Object* object)
{
    std::unique_ptr<Apply> diff = diffOf(ObjectPtr(object->copy()));
    ObjectPtr rewritten;
    if (hasConstantExponent(object))
        rewritten = constantExponentRule().applyTo(diff.get());
    else if (hasZeroBase(object))
        return std::make_unique<Cn>(0.0);
    else
        rewritten = applyFirst(derivativeRules(), diff.get());
    if (!rewritten) {
        m_run.fail(QCoreApplication::tr("Could not calculate the derivative for '%1'")
                       .arg(NorvaneUtils::quoted(diff->toString())));
        return diff;
    }
    diff.reset();
    m_written.add(rewritten.get());
    return ObjectPtr(walk(rewritten.get()));
}

ObjectPtr ProvideDerivative::childByChild(const Composite* node)
{
    auto result = NorvaneUtils::emptyCopy(node);
    for (const Object* child : *node)
        result->appendBranch(run(child).release());
    return result;
}

/// A term whose derivative factor is 0 is left out.
ObjectPtr ProvideDerivative::byProductRule(const Apply* product)
{
    auto sum = std::make_unique<Apply>(Operator::plus);
    for (int i = 0; i < product->size() && !m_run.isAborted(); ++i) {
        ObjectPtr derivative = dependsOnVariable(product->at(i)) ? run(product->at(i)) : nullptr;
        if (!derivative || m_isZero(derivative.get()))
            continue;
        auto term = std::make_unique<Apply>(Operator::times);
        for (const Object* factor : *product) {
            if (factor == product->at(i))
                term->appendBranch(derivative.release());
            else
                term->appendBranch(m_written.add(factor) ? factor->copy() : new None);
        }
        sum->appendBranch(term.release());
    }
    if (sum->isEmpty())
        return std::make_unique<Cn>(0.0);
    return NorvaneUtils::orOnlyOperand(std::move(sum));
}

ObjectPtr ProvideDerivative::ofContainer(const Container* container)
{
    switch (container->containerType()) {
    case Container::declare:
        return ObjectPtr(container->copy());
    case Container::lambda:
        return NorvaneUtils::makeLambda(container->bvarStrings(), run(container->last()));
    case Container::piecewise: {
        auto result = std::make_unique<Container>(Container::piecewise);
        for (const Object* child : *container)
            result->appendBranch(ofChoice(child).release());
        return result;
    }
    default:
        return childByChild(container);
    }
}

/// A piece or an otherwise with its value differentiated and its condition as it is.
ObjectPtr ProvideDerivative::ofChoice(const Object* choice)
{
    const Container* container = objectCast<Container>(choice);
    if (!container)
        return run(choice);
    auto result = NorvaneUtils::emptyCopy(container);
    for (const Object* child : *container)
        result->appendBranch(result->isEmpty() ? run(child).release() : child->copy());
    return result;
}

std::unique_ptr<Apply> ProvideDerivative::diffOf(ObjectPtr object) const
{
    auto diff = NorvaneUtils::makeApply(Operator::diff, {object.release()});
    diff->addBVar(new Ci(m_variable));
    return diff;
}

} // namespace Norvane
