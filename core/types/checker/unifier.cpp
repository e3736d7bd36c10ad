#include "types/checker/unifier.h"

#include "types/checker/effort.h"
#include "types/checker/renumbering.h"
#include "types/typeshapes.h"

#include <QSet>

#include <algorithm>

namespace Norvane {

using namespace TypeShapes;

namespace {

/// A type can double with each call of a function; this stops it long before the memory does.
constexpr int maxNodesOfType = 50'000;

} // namespace

bool Unifier::unify(const ExpressionType::Assumptions& a, const ExpressionType::Assumptions& b)
{
    if (a.size() > b.size())
        return unify(b, a);
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        if (!m_effort.spend(1) || (other != b.end() && !unify(*it, *other)))
            return false;
    }
    return true;
}

bool Unifier::unifyAdded(const ExpressionType::Assumptions& kept, const ExpressionType::Assumptions& added)
{
    for (auto it = added.begin(); it != added.end(); ++it) {
        const auto other = kept.find(it.key());
        if (!m_effort.spend(1) || (other != kept.end() && !unify(*other, *it)))
            return false;
    }
    return true;
}

bool Unifier::unify(const ExpressionType& first, const ExpressionType& second, int depth)
{
    if (!m_effort.spend(1, depth))
        return false;
    if (isVariadic(first))
        return acceptsArgument(first, second, depth);
    if (isVariadic(second))
        return acceptsArgument(second, first, depth);

    const ExpressionType a = followed(first);
    const ExpressionType b = followed(second);
    // The second gives way: it is the newcomer, and what is known of the first needs no rewriting then.
    if (b.type() == ExpressionType::Any)
        return bind(b.anyValue(), a, depth);
    if (a.type() == ExpressionType::Any)
        return bind(a.anyValue(), b, depth);
    if (a.type() != b.type())
        return false;

    switch (a.type()) {
    case ExpressionType::Vector:
        return unifySizes(a.size(), b.size()) && unify(a.contained(), b.contained(), depth + 1);
    case ExpressionType::List:
        return unify(a.contained(), b.contained(), depth + 1);
    case ExpressionType::Matrix:
        return unifyMatrices(a, b, depth + 1);
    case ExpressionType::Lambda:
        return unifyFunctions(a, b, depth + 1);
    default:
        return a.objectName() == b.objectName();
    }
}

bool Unifier::unifyFunctions(const ExpressionType& a, const ExpressionType& b, int depth)
{
    const int count = parameterCount(takesAnyCount(a) ? b : a);
    if (!takesAnyCount(b) && parameterCount(b) != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!unify(parameterFor(a, i), parameterFor(b, i), depth))
            return false;
    }
    return unify(a.returnValue(), b.returnValue(), depth);
}

/// The rows must agree as the columns do: a vector times a matrix of two rows has no value.
bool Unifier::unifyMatrices(const ExpressionType& a, const ExpressionType& b, int depth)
{
    return unifySizes(a.size(), b.size()) && unify(a.contained(), b.contained(), depth);
}

bool Unifier::unifySizes(int a, int b)
{
    a = followedSize(a);
    b = followedSize(b);
    if (a == b)
        return true;
    if (b < 0)
        m_sizes.insert(b, a);
    else if (a < 0)
        m_sizes.insert(a, b);
    return a < 0 || b < 0;
}

/// Each argument is matched on its own: the blocks of a matrix need not be of one size.
bool Unifier::acceptsArgument(const ExpressionType& variadic, const ExpressionType& argument, int depth)
{
    return !variadic.hasContained()
           || unify(argument, Renumbering(m_supply, m_effort)(variadic.contained()), depth + 1);
}

bool Unifier::bind(int star, const ExpressionType& type, int depth)
{
    if (type.type() == ExpressionType::Any && type.anyValue() == star)
        return true;
    if (occurs(star, type, depth))
        return false;
    // A variable stands for a bare type, whatever reading that came from.
    m_stars.insert(star, type)->assumptions().clear();
    return true;
}

bool Unifier::occurs(int star, const ExpressionType& type, int depth)
{
    if (!m_effort.spend(1, depth))
        return true;
    const ExpressionType known = followed(type);
    if (known.type() == ExpressionType::Any)
        return known.anyValue() == star;
    return std::any_of(known.parameters().begin(), known.parameters().end(),
                       [&](const ExpressionType& contained) { return occurs(star, contained, depth + 1); });
}

/// What @p type stands for at its top: no bound variable, though it may contain some.
ExpressionType Unifier::followed(const ExpressionType& type) const
{
    const ExpressionType* known = &type;
    while (known->type() == ExpressionType::Any) {
        const auto binding = m_stars.find(known->anyValue());
        if (binding == m_stars.end())
            break;
        m_effort.spend(1);
        known = &*binding;
    }
    return *known;
}

int Unifier::followedSize(int size) const
{
    for (auto binding = m_sizes.find(size); binding != m_sizes.end(); binding = m_sizes.find(size)) {
        m_effort.spend(1);
        size = *binding;
    }
    return size;
}

ExpressionType Unifier::reading(const ExpressionType& type, const ExpressionType::Assumptions& a,
                                const ExpressionType::Assumptions& b)
{
    if (a.size() < b.size())
        return reading(type, b, a);

    ExpressionType result = rebuilt(type).value_or(type);
    ExpressionType::Assumptions& assumptions = result.assumptions();
    assumptions = a;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (const auto changed = rebuilt(*it))
            assumptions.insert(it.key(), *changed);
    }
    addSmaller(assumptions, b);
    return result;
}

ExpressionType Unifier::readingTaking(const ExpressionType& type, ExpressionType::Assumptions&& larger,
                                      const ExpressionType::Assumptions& smaller, const ExpressionType& fresh)
{
    ExpressionType result = rebuilt(type).value_or(type);
    ExpressionType::Assumptions& assumptions = result.assumptions();
    // What the larger map assumes changes only where one of its own variables has been bound.
    const bool mayChange = !bindsOnlyVariablesOf(smaller, {&fresh});
    assumptions = std::move(larger);
    if (mayChange) {
        for (ExpressionType& assumed : assumptions) {
            if (const auto changed = rebuilt(assumed))
                assumed = *changed;
        }
    }
    addSmaller(assumptions, smaller);
    return result;
}

/// Adds what @p smaller assumes of the names that @p assumptions knows nothing of.
void Unifier::addSmaller(ExpressionType::Assumptions& assumptions, const ExpressionType::Assumptions& smaller)
{
    for (auto it = smaller.begin(); it != smaller.end(); ++it) {
        if (!assumptions.contains(it.key()))
            assumptions.insert(it.key(), rebuilt(*it).value_or(*it));
    }
}

namespace {

void collectVariables(const ExpressionType& type, QSet<int>& stars, QSet<int>& sizes)
{
    if (type.type() == ExpressionType::Any)
        stars.insert(type.anyValue());
    else if (hasSize(type) && type.size() < 0)
        sizes.insert(type.size());
    for (const ExpressionType& contained : type.parameters())
        collectVariables(contained, stars, sizes);
}

template <class Map>
bool keysAreAmong(const Map& map, const QSet<int>& keys)
{
    return std::all_of(map.keyBegin(), map.keyEnd(), [&](int key) { return keys.contains(key); });
}

} // namespace

bool Unifier::bindsOnlyVariablesOf(const ExpressionType::Assumptions& assumptions,
                                   std::initializer_list<const ExpressionType*> fresh) const
{
    if (m_stars.isEmpty() && m_sizes.isEmpty())
        return true;
    QSet<int> stars;
    QSet<int> sizes;
    for (const ExpressionType* type : fresh)
        collectVariables(*type, stars, sizes);
    for (const ExpressionType& assumed : assumptions)
        collectVariables(assumed, stars, sizes);
    return keysAreAmong(m_stars, stars) && keysAreAmong(m_sizes, sizes);
}

/// substituted() of a whole type. A reading may assume something of any number of names, but no one type in
/// it may grow past its bound.
std::optional<ExpressionType> Unifier::rebuilt(const ExpressionType& type)
{
    m_nodes = 0;
    return substituted(type, 0);
}

/// Nothing if @p type has no bound variable, so that it goes on sharing its memory.
std::optional<ExpressionType> Unifier::substituted(const ExpressionType& type, int depth)
{
    if (++m_nodes > maxNodesOfType)
        m_effort.giveUpAsTooComplex();
    if (!m_effort.spend(1, depth))
        return {};

    if (type.type() == ExpressionType::Any) {
        if (!m_stars.contains(type.anyValue()))
            return {};
        const ExpressionType known = followed(type);
        return substituted(known, depth).value_or(known);
    }

    const QList<ExpressionType>& contained = type.parameters();
    const int size = hasSize(type) ? followedSize(type.size()) : type.size();
    std::optional<ExpressionType> result;
    for (int i = 0; i < contained.size(); ++i) {
        const auto changed = substituted(contained.at(i), depth + 1);
        if (!result && (changed || size != type.size())) {
            m_effort.spend(Effort::stepsToBuild * contained.size());
            result.emplace(type.type(), size);
            for (int earlier = 0; earlier < i; ++earlier)
                result->addParameter(contained.at(earlier));
        }
        if (result)
            result->addParameter(changed ? *changed : contained.at(i));
    }
    return result;
}

} // namespace Norvane
