#pragma once

#include <norvane/export.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <type_traits>

namespace Norvane {

class AbstractExpressionVisitor;

/// A node of an expression tree. A node owns its children, and no child has two parents.
class NORVANE_CORE_EXPORT Object
{
    Q_GADGET

public:
    enum ObjectType {
        none,
        value,
        variable,
        vector,
        list,
        apply,
        oper,
        container,
        matrix,
        matrixrow,
        custom
    };
    Q_ENUM(ObjectType)

    /// What the identifiers of a pattern stand for: borrowed pointers into the matched tree.
    using Bindings = QMap<QString, const Object*>;

    virtual ~Object() = default;

    /// Calls the visitor's overload for this node's class and gives its result.
    virtual QVariant accept(AbstractExpressionVisitor* visitor) const = 0;

    /// Whether this is a zero value: the number 0, a vector of zeros, an empty list.
    virtual bool isZero() const { return false; }

    /// Matches @p exp against this node as a pattern. An identifier of the pattern stands for any subtree,
    /// but for equal ones wherever it occurs. @p found is meaningful only after a match.
    virtual bool matches(const Object* exp, Bindings* found) const = 0;

    /// A deep copy, which the caller owns.
    virtual Object* copy() const = 0;

    ObjectType type() const { return m_type; }

    /// The tree as infix text.
    QString toString() const;

protected:
    explicit Object(ObjectType type)
        : m_type(type)
    {
    }
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;

private:
    ObjectType m_type;
};

/// @p object as a @p Node of the same constness, or null if it is null or of another class.
template <class Node, class From>
auto objectCast(From* object)
{
    using Result = std::conditional_t<std::is_const_v<From>, const Node, Node>;
    const bool fits = object && Node::covers(object->type());
    return fits ? static_cast<Result*>(object) : nullptr;
}

} // namespace Norvane
