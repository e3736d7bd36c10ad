/*
 * Copies a pattern tree, putting copies of the given values in place of the identifiers that name
 * them.
 */
#include "analyzer/substituteexpression.h"

namespace Norvane {

SubstituteExpression::SubstituteExpression(const Object::Bindings& values)
    : m_values(values)
{
}

ObjectPtr SubstituteExpression::run(const Object* pattern, const Object::Bindings& values)
{
    return ObjectPtr(SubstituteExpression(values).walk(pattern));
}

Object* SubstituteExpression::walkApply(const Apply* apply)
{
    auto* result = static_cast<Apply*>(AbstractExpressionTransformer::walkApply(apply));
    // The base walk copies bound variables without walkVariable(), so they are renamed here: with
    // t given for x, diff(p:x) binds t.
    for (Ci* variable : result->boundVariables())
        variable->setName(solveRename(variable->name()));
    return result;
}

Object* SubstituteExpression::walkVariable(const Ci* identifier)
{
    return m_values.value(identifier->name(), identifier)->copy();
}

QString SubstituteExpression::solveRename(const QString& name) const
{
    const Ci* identifier = objectCast<Ci>(m_values.value(name));
    // A value that is no identifier leaves the name as it was.
    return identifier ? identifier->name() : name;
}

} // namespace Norvane
