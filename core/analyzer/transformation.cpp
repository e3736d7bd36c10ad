/*
 * Matches a rule's pattern against a tree, rebuilds the pattern from the bindings to confirm the
 * match, and then fills the replacement in with those same bindings.
 */
#include "analyzer/transformation.h"

#include "analyzer/substituteexpression.h"
#include "tree/treeutils.h"

#include <norvane/expression.h>

namespace Norvane {

Transformation::Transformation(Object* pattern, Object* replacement, Condition condition)
    : m_pattern(pattern)
    , m_replacement(replacement)
    , m_condition(condition)
{
}

Transformation::Transformation(const char* pattern, const char* replacement, Condition condition)
    : Transformation(parseTree(QLatin1String(pattern)), parseTree(QLatin1String(replacement)), condition)
{
}

Object* Transformation::parseTree(const QString& text)
{
    // The temporary Expression ends with this statement, so the rule keeps a copy of its own.
    return withoutMath(Expression(text).tree())->copy();
}

ObjectPtr Transformation::applyTo(const Object* object) const
{
    Object::Bindings bindings;
    if (!m_pattern->matches(object, &bindings) || (m_condition && !m_condition(bindings)))
        return nullptr;

    // Matching is lenient: it takes 1e-20 for 0, and one sum for another. Rewriting must not be.
    if (!NorvaneUtils::identicalTree(SubstituteExpression::run(m_pattern.data(), bindings).get(), object))
        return nullptr;
    // For (a^2)^3, the bindings x=a, y=2 and z=3 turn x**(y*z) into a^(2*3); the product is not
    // worked out here.
    return SubstituteExpression::run(m_replacement.data(), bindings);
}

ObjectPtr applyFirst(const QList<Transformation>& rules, const Object* object)
{
    // Where several rules would apply, their order in the list decides.
    for (const Transformation& rule : rules) {
        if (ObjectPtr rewritten = rule.applyTo(object))
            return rewritten;
    }
    return nullptr;
}

} // namespace Norvane
