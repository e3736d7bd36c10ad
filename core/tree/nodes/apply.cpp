/*
 * Implements the node for an operator applied to arguments. The operator, the limits and the bound
 * variables live in fields of their own, apart from the children. appendBranch() and
 * prependBranch() offer each new child to addBranch(), which moves those parts into their fields,
 * and only what it declines becomes an argument. Copying and matching therefore handle every field
 * besides the children.
 */
#include "tree/treeutils.h"

#include <norvane/abstractexpressionvisitor.h>

#include <algorithm>

namespace Norvane {

Apply::Apply(Operator::OperatorType type)
    : Composite(apply)
    , m_operator(type)
{
}

Apply::Apply(const Apply& other)
    : Composite(apply, other)
    , m_operator(other.m_operator)
{
    // A null entry is a limit that the apply does not have.
    std::transform(other.m_bounds.begin(), other.m_bounds.end(), m_bounds.begin(),
                   [](const Object* bound) { return bound ? bound->copy() : nullptr; });
    for (const Ci* identifier : other.m_bvars)
        addBVar(identifier->copy());
}

Apply::~Apply()
{
    qDeleteAll(m_bounds);
    qDeleteAll(m_bvars);
}

QStringList Apply::bvarStrings() const
{
    QStringList names;
    for (const Ci* identifier : m_bvars)
        names.append(identifier->name());
    return names;
}

void Apply::addBVar(Ci* variable)
{
    m_bvars.append(variable);
}

// True means that the child has been taken over and may already be deleted. False leaves it
// untouched, still to be placed by the caller.
bool Apply::addBranch(Object* child)
{
    if (const Operator* op = objectCast<Operator>(child)) {
        m_operator = *op;
        delete child;
        return true;
    }

    Container* wrapper = objectCast<Container>(child);
    if (!wrapper || wrapper->isEmpty())
        return false;

    // The content is taken out before the wrapper is deleted at the end of the scope, since the
    // wrapper would delete it along with its other children.
    const auto unwrap = [wrapper] {
        const ObjectPtr owner(wrapper);
        return wrapper->children().takeFirst();
    };
    const auto unwrapInto = [&](Bound bound) {
        // A second limit of the same kind replaces the first, which is deleted.
        delete std::exchange(m_bounds[bound], unwrap());
        return true;
    };

    switch (wrapper->containerType()) {
    case Container::uplimit:
        return unwrapInto(Upper);
    case Container::downlimit:
        return unwrapInto(Lower);
    case Container::domainofapplication:
        return unwrapInto(Domain);
    case Container::bvar:
        // Checked before unwrapping, because that destroys the wrapper. A bvar around anything but
        // an identifier stays whole and becomes an ordinary child.
        if (!objectCast<Ci>(wrapper->at(0)))
            return false;
        addBVar(static_cast<Ci*>(unwrap()));
        return true;
    default:
        return false;
    }
}

void Apply::appendBranch(Object* child)
{
    if (!addBranch(child))
        children().append(child);
}

void Apply::prependBranch(Object* child)
{
    if (!addBranch(child))
        children().prepend(child);
}

bool Apply::operator==(const Apply& other) const
{
    return operatorType() == other.operatorType() && hasEqualChildren(other)
           && std::equal(m_bounds.begin(), m_bounds.end(), other.m_bounds.begin(), NorvaneUtils::equalTree);
}

QVariant Apply::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool Apply::matches(const Object* exp, Bindings* found) const
{
    // A missing limit matches only a missing limit.
    const auto match = [found](const Object* pattern, const Object* candidate) {
        return pattern && candidate ? pattern->matches(candidate, found) : pattern == candidate;
    };

    // Null unless the candidate is an apply with the same operator.
    const Apply* other = asApply(exp, operatorType());
    return other
           && std::equal(m_bvars.begin(), m_bvars.end(), other->m_bvars.begin(), other->m_bvars.end(), match)
           && Composite::matches(other, found)
           && std::equal(m_bounds.begin(), m_bounds.end(), other->m_bounds.begin(), match);
}

Apply* Apply::copy() const
{
    return new Apply(*this);
}

} // namespace Norvane
