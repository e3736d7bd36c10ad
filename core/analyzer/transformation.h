#pragma once

#include "tree/nodes/nodes.h"

#include <QSharedPointer>

namespace Norvane {

/// A rewrite rule. Every identifier of its pattern is a placeholder for a subtree.
class Transformation
{
public:
    /// What must hold of the subtrees that the placeholders stand for, or null if anything goes.
    using Condition = bool (*)(const Object::Bindings&);

    /// Takes both trees over.
    Transformation(Object* pattern, Object* replacement, Condition condition = nullptr);
    /// Both in infix text.
    Transformation(const char* pattern, const char* replacement, Condition condition = nullptr);

    /// The rewritten tree, or null if the rule does not apply to @p object.
    ObjectPtr applyTo(const Object* object) const;

private:
    static Object* parseTree(const QString& text);

    QSharedPointer<const Object> m_pattern;
    QSharedPointer<const Object> m_replacement;
    Condition m_condition;
};

/// What the first of @p rules that applies makes of @p object, or null.
ObjectPtr applyFirst(const QList<Transformation>& rules, const Object* object);

} // namespace Norvane
