/*
 * Implements the leaf nodes None, Ci and CustomObject: how they are copied, visited and matched
 * against a tree. As a pattern, a Ci records in the bindings what it stands for, while the other
 * two only compare. Copies of a CustomObject share one counter, and the last of them to be
 * destroyed releases the value.
 */
#include "tree/treeutils.h"

#include <norvane/abstractexpressionvisitor.h>

namespace Norvane {

QVariant None::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool None::matches(const Object* exp, Bindings*) const
{
    return exp->type() == none;
}

None* None::copy() const
{
    return new None;
}

Ci::Ci(const QString& name)
    : Object(variable)
    , m_name(name)
{
}

QVariant Ci::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool Ci::matches(const Object* exp, Bindings* found) const
{
    // The first match binds the name and later ones must equal that binding: a pattern with x
    // twice, met by 2 and then 3, binds x to 2 and fails at the second x.
    if (const Object* bound = found->value(m_name))
        return NorvaneUtils::equalTree(exp, bound);
    found->insert(m_name, exp);
    return true;
}

Ci* Ci::copy() const
{
    return new Ci(*this);
}

CustomObject::CustomObject(const QVariant& value, Destructor destroy)
    : CustomObject(value, destroy, new int(1))
{
}

CustomObject::CustomObject(const QVariant& value, Destructor destroy, int* refcount)
    : CustomObject(value, value, destroy, refcount)
{
}

CustomObject::CustomObject(const QVariant& value, const QVariant& owned, Destructor destroy, int* refcount)
    : Object(custom)
    , m_destroy(destroy)
    , m_refcount(refcount)
    , m_value(value)
    , m_owned(owned)
{
}

CustomObject::~CustomObject()
{
    if (--*m_refcount > 0)
        return;
    delete m_refcount;
    // m_owned is released rather than m_value, since copyHolding() can give a copy a different
    // value.
    if (m_destroy)
        m_destroy(m_owned);
}

bool CustomObject::operator==(const CustomObject& other) const
{
    return this == &other || m_value == other.m_value;
}

QVariant CustomObject::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool CustomObject::matches(const Object* exp, Bindings*) const
{
    return NorvaneUtils::equalTree(this, exp);
}

CustomObject* CustomObject::copy() const
{
    return copyHolding(m_value);
}

CustomObject* CustomObject::copyHolding(const QVariant& value) const
{
    // The constructor that takes a counter does not raise it, so it must be raised here.
    ++*m_refcount;
    return new CustomObject(value, m_owned, m_destroy, m_refcount);
}

} // namespace Norvane
