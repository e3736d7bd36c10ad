/*
 * Flattens a sum, difference or product, merges its like operands and writes the outcome back as a
 * tree. Each operand becomes a monomial whose multiplicity is a coefficient in a sum and an
 * exponent in a product. The constructor consumes the tree and sorts its operands: numbers go into
 * m_number, constant vectors and matrices of a sum into m_constant, and the rest into m_terms,
 * which add() searches by hash. The shape of a term, from Number through Open to Compound, decides
 * which rules of arithmetic may be applied to it. toObject() moves the collected parts out, so it
 * belongs last and works once.
 */
#include "analyzer/polynomial.h"

#include "tree/binding.h"
#include "tree/treeutils.h"
#include "types/operations/numbers.h"
#include "types/operations/operationtable.h"

#include <algorithm>
#include <cmath>

namespace Norvane {

using NorvaneUtils::makeApply;

namespace {

// Multiplicities are doubles, so a complex number cannot become part of one and stays in its term.
const Cn* asRealNumber(const Object* object)
{
    const Cn* number = objectCast<Cn>(object);
    return number && !number->isComplex() ? number : nullptr;
}

bool isNegation(const Object* object)
{
    const Apply* minus = asApply(object, Operator::minus);
    return minus && minus->size() == 1;
}

bool isAddition(const Object* object)
{
    // A negation is left out because collectTerms() gives the first operand of a minus the outer
    // sign unchanged.
    return asApply(object, Operator::plus) || (asApply(object, Operator::minus) && !isNegation(object));
}

ObjectPtr takeFirstChild(ObjectPtr node)
{
    // The child leaves the list before the node is destroyed on return, so it outlives its parent.
    // The cast is unchecked: the node must be a Composite with at least one child.
    return ObjectPtr(static_cast<Composite*>(node.get())->children().takeFirst());
}

std::vector<ObjectPtr> takeChildren(ObjectPtr node)
{
    const QVector<Object*> children = std::exchange(static_cast<Composite*>(node.get())->children(), {});
    return {children.begin(), children.end()};
}

ObjectPtr negated(ObjectPtr object)
{
    Cn* number = objectCast<Cn>(object.get());
    if (!number)
        return makeApply(Operator::minus, {object.release()});
    number->setValue(-number->complexValue());
    return object;
}

/// Splits the signs and the real factors off a term.
Monomial splitCoefficient(ObjectPtr term)
{
    if (isNegation(term.get())) {
        Monomial inner = splitCoefficient(takeFirstChild(std::move(term)));
        inner.multiplicity = -inner.multiplicity;
        return inner;
    }

    Apply* product = asApply(term.get(), Operator::times);
    if (!product)
        return {1, std::move(term)};

    double coefficient = 1;
    // Runs backwards so that removals do not shift the indices still to come, and stops at one
    // operand so that the product is never empty. 2*x*3 gives {6, x}; 2*3 gives {3, 2}, which
    // collectTerm() multiplies out to 6.
    for (int i = product->size() - 1; i >= 0 && product->size() > 1; --i) {
        if (const Cn* number = asRealNumber(product->at(i))) {
            coefficient *= number->value();
            delete product->children().takeAt(i);
        }
    }
    return {coefficient, NorvaneUtils::orOnlyOperand(ownedAs<Apply>(std::move(term)))};
}

Monomial splitExponent(ObjectPtr factor)
{
    const Apply* power = asApply(factor.get(), Operator::power);
    const Cn* exponent = power && power->size() == 2 ? asRealNumber(power->last()) : nullptr;
    if (!exponent)
        return {1, std::move(factor)};
    // The exponent belongs to the factor, so its value must be read before the factor is consumed.
    // x^3 gives {3, x}, while x^y stays whole as {1, x^y}.
    const double value = exponent->value();
    return {value, takeFirstChild(std::move(factor))};
}

ObjectPtr scaled(Monomial monomial)
{
    const double coefficient = monomial.multiplicity;
    if (coefficient == 1)
        return std::move(monomial.term);

    // What may be a number is its own difference, which is +0 where 0*x would be -0 for a negative x.
    if (coefficient == 0 && monomial.shape == Shape::Open) {
        // The copy has to come first, since release() leaves the term empty.
        Object* const copy = monomial.term->copy();
        return makeApply(Operator::minus, {monomial.term.release(), copy});
    }
    // Matrices have no negation, and products of vectors and matrices must stay grouped as they are.
    if (monomial.shape != Shape::Compound) {
        if (coefficient == -1 && monomial.shape == Shape::Number)
            return negated(std::move(monomial.term));
        // Extends the product in place: 3 and x*y become 3*x*y, not 3*(x*y).
        if (Apply* product = asApply(monomial.term.get(), Operator::times)) {
            product->prependBranch(new Cn(coefficient));
            return std::move(monomial.term);
        }
    }
    return makeApply(Operator::times, {new Cn(coefficient), monomial.term.release()});
}

/// A number as a term of a sum, its sign apart.
Monomial signedNumber(const Cn& number)
{
    // A complex number takes its sign from the real part, or from the imaginary part if the real
    // part is 0: -2+3i becomes -1 times 2-3i.
    const bool isNegative = number.value() < 0 || (number.value() == 0 && number.imaginaryPart() < 0);
    ObjectPtr term(number.copy());
    return isNegative ? Monomial{-1, negated(std::move(term))} : Monomial{1, std::move(term)};
}

bool isSubtracted(const Monomial& term)
{
    return term.multiplicity < 0;
}

/// Writes a, -b, c, -d as a-b+c-d: a sum of differences, which is two levels deep however long it is.
ObjectPtr joinTerms(std::vector<Monomial> terms)
{
    auto sum = std::make_unique<Apply>(Operator::plus);
    for (auto term = terms.begin(); term != terms.end();) {
        auto difference = makeApply(Operator::minus, {scaled(std::move(*term)).release()});
        for (++term; term != terms.end() && isSubtracted(*term); ++term) {
            // The minus already carries the sign, so the operand is written with a positive
            // coefficient: a and -3*b give a-3*b.
            term->multiplicity = -term->multiplicity;
            difference->appendBranch(scaled(std::move(*term)).release());
        }
        // A minus with a single operand would be a negation, so a difference without subtracted
        // terms has to be unwrapped.
        sum->appendBranch(NorvaneUtils::orOnlyOperand(std::move(difference)).release());
    }
    return NorvaneUtils::orOnlyOperand(std::move(sum));
}

} // namespace

Polynomial::Polynomial(std::unique_ptr<Apply> apply, ShapeOf shapeOf)
    : m_operator(apply->operatorType())
    , m_shapeOf(std::move(shapeOf))
{
    // No terms exist yet, so staysGrouped() is false for the outermost product and its factors are
    // always taken apart.
    if (m_operator == Operator::times)
        collectFactor(std::move(apply));
    else
        collectTerms(std::move(apply), 1);
}

void Polynomial::collectTerms(std::unique_ptr<Apply> sum, double sign)
{
    // Only the operands after the first are subtracted. In a-(b-c), the inner call starts with
    // sign -1: b gets -1 and c gets +1.
    const double laterSign = sum->operatorType() == Operator::minus ? -sign : sign;
    for (ObjectPtr& term : takeChildren(std::move(sum)))
        collectTerm(std::move(term), std::exchange(sign, laterSign));
}

void Polynomial::collectTerm(ObjectPtr term, double sign)
{
    Monomial monomial = splitCoefficient(std::move(term));
    // A nested sum opens up only if no coefficient is left on it: 2*(a+b) remains one term, so
    // equal sums can still merge as wholes.
    if (monomial.multiplicity == 1 && isAddition(monomial.term.get())) {
        collectTerms(ownedAs<Apply>(std::move(monomial.term)), sign);
        return;
    }

    monomial.multiplicity *= sign;
    if (const Cn* number = objectCast<Cn>(monomial.term.get()))
        addNumber(Cn(monomial.multiplicity * number->complexValue()));
    else if (!addConstant(monomial))
        add(std::move(monomial));
}

void Polynomial::collectFactor(ObjectPtr factor)
{
    if (const Cn* number = objectCast<Cn>(factor.get())) {
        addNumber(*number);
    } else if (isNegation(factor.get())) {
        // One flag holds the sign of the whole product, so the two signs in (-x)*(-y) cancel.
        m_isNegated = !m_isNegated;
        collectFactor(takeFirstChild(std::move(factor)));
    } else if (asApply(factor.get(), Operator::times) && !staysGrouped(factor.get())) {
        for (ObjectPtr& inner : takeChildren(std::move(factor)))
            collectFactor(std::move(inner));
    } else {
        add(splitExponent(std::move(factor)));
    }
}

/// Whether the factors of @p product must be multiplied with each other first: for a matrix and two vectors,
/// A*(u*v) is not A*u*v. A*(A*v) may open up.
bool Polynomial::staysGrouped(const Object* product) const
{
    if (m_terms.empty() || m_terms[m_lastOpenFactor].shape == Shape::Number)
        return false;
    const auto* factors = static_cast<const Apply*>(product);
    const auto isOpen = [this](const Object* factor) { return m_shapeOf(factor) != Shape::Number; };
    const auto first = std::find_if(factors->begin(), factors->end(), isOpen);
    // Plain numbers can move freely, so grouping matters only with two or more open factors. The
    // count also ensures that first is not the end before it is dereferenced.
    return std::count_if(first, factors->end(), isOpen) > 1
           && !NorvaneUtils::identicalTree(*first, m_terms[m_lastOpenFactor].term.get());
}

void Polynomial::addNumber(const Cn& number)
{
    // A difference adds too, because collectTerm() has already put the sign into the number: 5-3
    // arrives as 5 and -3.
    if (m_number)
        Numbers::applyBinary(m_operator == Operator::times ? Operator::times : Operator::plus, *m_number,
                             number);
    else
        m_number = number;
}

/// Adds a vector or matrix of numbers to the others. False for any other term, or if the sizes differ.
bool Polynomial::addConstant(const Monomial& monomial)
{
    const Object* term = monomial.term.get();
    if (!isSequence(term) || NorvaneUtils::hasFreeVariables(term))
        return false;

    QString error;
    ObjectPtr total(
        OperationTable::applyBinary(Operator::times, new Cn(monomial.multiplicity), term, &error));
    if (m_constant)
        total.reset(OperationTable::applyBinary(Operator::plus, total.release(), m_constant.get(), &error));
    // The old total is replaced only if both steps succeeded. After a failure it stays as it was,
    // and collectTerm() adds the monomial as an ordinary term.
    if (error.isEmpty())
        m_constant = std::move(total);
    return error.isEmpty();
}

void Polynomial::add(Monomial monomial)
{
    monomial.shape = m_shapeOf(monomial.term.get());
    const uint hash = NorvaneUtils::treeHash(monomial.term.get());
    // Different trees can share a hash, so canMerge() still compares the trees themselves.
    for (const size_t index : m_termsByHash.values(hash)) {
        if (canMerge(index, monomial)) {
            m_terms[index].multiplicity += monomial.multiplicity;
            return;
        }
    }

    if (monomial.shape != Shape::Number)
        m_lastOpenFactor = m_terms.size();
    // The index is that of the push_back() below, so it must be taken before it. Terms that reach
    // 0 keep their place while collecting, or the stored indices would shift.
    m_termsByHash.insert(hash, m_terms.size());
    m_terms.push_back(std::move(monomial));
}

bool Polynomial::canMerge(size_t index, const Monomial& monomial) const
{
    const Monomial& earlier = m_terms[index];
    if (!NorvaneUtils::identicalTree(earlier.term.get(), monomial.term.get()))
        return false;
    // In a sum, equal terms always merge: 2*x+3*x becomes 5*x.
    if (m_operator != Operator::times)
        return true;

    // The base may be negative.
    const bool keepsValue = Numbers::negativeBaseHasPower(earlier.multiplicity + monomial.multiplicity);
    if (!keepsValue || monomial.shape == Shape::Number)
        return keepsValue;
    // What may be a vector multiplies entry by entry, and has no power; a matrix has no inverse.
    const bool isPowerAlready = earlier.multiplicity != 1 || monomial.multiplicity != 1;
    // Matrix products depend on order, so only the latest open factor may absorb another: A^2*A
    // becomes A^3, but A^2*B*A stays. With both exponents 1, as in v*v, nothing shows that the
    // base has powers.
    return index == m_lastOpenFactor && isPowerAlready && earlier.multiplicity > 0
           && monomial.multiplicity > 0;
}

ObjectPtr Polynomial::toObject()
{
    // A vector that cancels is a vector of zeros, not the number 0; so may be what may be a vector.
    const auto vanishes = [](const Monomial& monomial) {
        return monomial.multiplicity == 0 && monomial.shape == Shape::Number;
    };
    // This invalidates the indices in m_termsByHash, so nothing may be added afterwards.
    m_terms.erase(std::remove_if(m_terms.begin(), m_terms.end(), vanishes), m_terms.end());
    return m_operator == Operator::times ? productToObject() : sumToObject();
}

ObjectPtr Polynomial::sumToObject()
{
    // A zero vector is dropped beside other terms but kept when it is all there is: [1,2]-[1,2]
    // gives [0,0], not 0.
    if (m_constant && (m_terms.empty() || !m_constant->isZero()))
        m_terms.push_back({1, std::move(m_constant), Shape::Compound});
    if (m_number && !m_number->isZero())
        m_terms.push_back(signedNumber(*m_number));
    if (m_terms.empty())
        return std::make_unique<Cn>(0.0);

    // 3-x reads better than -x+3.
    if (m_operator == Operator::minus && m_terms.size() == 2 && isSubtracted(m_terms[0])
        && !isSubtracted(m_terms[1]))
        std::swap(m_terms[0], m_terms[1]);
    return joinTerms(std::move(m_terms));
}

ObjectPtr Polynomial::productToObject()
{
    auto product = std::make_unique<Apply>(Operator::times);
    // The number goes first, where the sign is looked for below. If all factors cancelled, as in
    // x*x^-1, the product is 1.
    if (m_number || m_terms.empty())
        product->appendBranch(m_number.value_or(Cn(1.0)).copy());
    for (Monomial& factor : m_terms) {
        if (factor.multiplicity != 1)
            factor.term = makeApply(Operator::power, {factor.term.release(), new Cn(factor.multiplicity)});
        product->appendBranch(factor.term.release());
    }

    // The sign goes into the number if there is one.
    if (m_isNegated && objectCast<Cn>(product->at(0))) {
        // The child is briefly owned twice, by the product and by the ObjectPtr. This works
        // because negated() changes a Cn in place and returns the same pointer, which goes back
        // into its slot.
        product->children()[0] = negated(ObjectPtr(product->at(0))).release();
        m_isNegated = false;
    }
    ObjectPtr result = NorvaneUtils::orOnlyOperand(std::move(product));
    return m_isNegated ? negated(std::move(result)) : std::move(result);
}

} // namespace Norvane
