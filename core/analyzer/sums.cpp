// Simplifies sum(...) over a range or a domain.

#include "analyzer/analyzerprivate.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "tree/walk.h"

#include <cmath>

namespace Norvane {

using NorvaneUtils::makeApply;

/// Moves what does not depend on the bound variables out of a sum whose parts are simplified.
ObjectPtr AnalyzerPrivate::simpSum(std::unique_ptr<Apply> sum)
{
    const QStringList names = sum->bvarStrings();
    const Names variables(names.begin(), names.end());
    if (!NorvaneUtils::mentionsAnyOf(variables, sum->last())) {
        ObjectPtr count = termCount(sum.get());
        if (!count)
            return sum;
        return simpProduct(makeApply(Operator::times, {count.release(), sum->children().takeLast()}));
    }

    auto outside = takeConstantFactors(sum.get(), variables);
    if (outside->isEmpty())
        return sum;
    outside->appendBranch(simpIfClosed(std::move(sum)).release());
    return simpProduct(std::move(outside));
}

/// The product of the factors of the body that may stand in front of @p sum, taken out of the body.
std::unique_ptr<Apply> AnalyzerPrivate::takeConstantFactors(Apply* sum, const Names& variables)
{
    auto outside = std::make_unique<Apply>(Operator::times);
    const Binders binders(*this, sum->bvarStrings(), Binders::shapeFor(sum));
    Apply* product = asApply(sum->children().last(), Operator::times);
    if (!product || shapeOf(product) == Shape::Compound)
        return outside;

    bool openFactorStays = false;
    for (Object* factor : std::exchange(product->children(), {})) {
        const bool isOpen = shapeOf(factor) == Shape::Open;
        const bool stays = NorvaneUtils::mentionsAnyOf(variables, factor) || (isOpen && openFactorStays);
        openFactorStays |= stays && isOpen;
        (stays ? product : outside.get())->appendBranch(factor);
    }
    if (product->size() == 1)
        sum->replace(sum->size() - 1, product->children().takeFirst());
    return outside;
}

/// How many terms @p sum has, as a number or a formula; null if there is no telling.
ObjectPtr AnalyzerPrivate::termCount(const Apply* sum)
{
    if (sum->domain() || !sum->lowerLimit() || !sum->upperLimit())
        return nullptr;

    const int variables = sum->boundVariables().size();
    const Cn* lower = objectCast<Cn>(sum->lowerLimit());
    const Cn* upper = objectCast<Cn>(sum->upperLimit());
    if (lower && upper) {
        const std::optional<qint64> size = checkedRangeSize(lower, upper);
        return size ? std::make_unique<Cn>(std::pow(static_cast<double>(*size), variables)) : nullptr;
    }
    if (!passesForWhole(sum->lowerLimit()) || !passesForWhole(sum->upperLimit()))
        return nullptr;

    auto span = makeApply(Operator::minus, {sum->upperLimit()->copy(), sum->lowerLimit()->copy()});
    auto size = makeApply(Operator::plus, {new Cn(1), span.release()});
    return simp(makeApply(Operator::power, {size.release(), new Cn(variables)}));
}

/// An unknown limit, the n of 1..n, is taken to be whole. A parameter or a stored name is not, since it is
/// going to be calculated with whatever it holds.
bool AnalyzerPrivate::passesForWhole(const Object* limit) const
{
    return !anyNode(limit, [this](const Object* node) {
        if (const Cn* number = objectCast<Cn>(node))
            return !number->isWhole();
        if (const Ci* identifier = objectCast<Ci>(node))
            return isBound(identifier->name()) || m_variables->contains(identifier->name());
        return !asApply(node, Operator::plus) && !asApply(node, Operator::minus)
               && !asApply(node, Operator::times);
    });
}

} // namespace Norvane
