/*
 * Keeps an ordered list of child nodes and owns them: copying copies each child, and destruction
 * deletes them. Comparison and matching go through both lists side by side.
 */
#include "tree/treeutils.h"

#include <algorithm>

namespace Norvane {

Composite::Composite(ObjectType type, int capacity)
    : Object(type)
{
    if (capacity > 0)
        m_children.reserve(capacity);
}

Composite::Composite(ObjectType type, const Composite& other)
    : Composite(type, other.size())
{
    for (const Object* child : other)
        m_children.append(child->copy());
}

Composite::~Composite()
{
    qDeleteAll(m_children);
}

void Composite::appendBranch(Object* child)
{
    m_children.append(child);
}

void Composite::replace(int index, Object* child)
{
    // The index must be in range. The old child is deleted and the new one is taken over.
    delete std::exchange(m_children[index], child);
}

bool Composite::isZero() const
{
    // Without the first test an empty node would count as zero, since all_of() holds for an empty
    // range.
    return !isEmpty() && std::all_of(begin(), end(), [](const Object* child) { return child->isZero(); });
}

bool Composite::matches(const Object* exp, Bindings* found) const
{
    if (exp->type() != type())
        return false;
    const auto* other = static_cast<const Composite*>(exp);
    // Giving both ends makes lists of different length fail.
    return std::equal(
        begin(), end(), other->begin(), other->end(),
        [found](const Object* pattern, const Object* child) { return pattern->matches(child, found); });
}

bool Composite::hasEqualChildren(const Composite& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end(), NorvaneUtils::equalTree);
}

} // namespace Norvane
