#pragma once

#include "tree/nodes/nodes.h"

#include <norvane/abstractexpressiontransformer.h>

namespace Norvane {

/// Fills the placeholders of a rule in. A placeholder may be a bound variable, like x in diff(p:x); what goes
/// into p is then meant to be bound by it.
class SubstituteExpression : private AbstractExpressionTransformer
{
public:
    /// A copy of @p pattern with copies of the @p values in place of the identifiers that they name.
    static ObjectPtr run(const Object* pattern, const Object::Bindings& values);

private:
    explicit SubstituteExpression(const Object::Bindings& values);

    Object* walkApply(const Apply* apply) override;
    Object* walkVariable(const Ci* identifier) override;
    QString solveRename(const QString& name) const;

    const Object::Bindings& m_values;
};

} // namespace Norvane
