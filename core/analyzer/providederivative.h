#pragma once

#include "analyzer/run.h"
#include "tree/nodes/nodes.h"

#include <norvane/abstractexpressiontransformer.h>

#include <functional>

namespace Norvane {

/// Differentiates by rewriting. Its rules leave the derivatives of the parts as diff applications, which the
/// walk over their result then works out, so the tree that is given must have no diff of its own.
class ProvideDerivative : private AbstractExpressionTransformer
{
public:
    /// Tells whether a tree is sure to be the number 0.
    using IsZero = std::function<bool(const Object*)>;

    /// Failures go to @p run. @p isZero tells it cheaply, of a tree without names; @p isZeroWhereDefined of
    /// any tree that is 0 wherever it has a value, once it is worked out.
    ProvideDerivative(const QString& variable, Run& run, IsZero isZero, IsZero isZeroWhereDefined);

    /// The derivative, not simplified. A part for which there is no rule stays in it as a diff application.
    ObjectPtr run(const Object* object);

private:
    Object* walkApply(const Apply* apply) override;
    ObjectPtr walkProduct(const Apply* product);

    bool dependsOnVariable(const Object* object) const;
    bool hasConstantExponent(const Object* object);
    bool hasZeroBase(const Object* object) const;
    ObjectPtr byRule(const Object* object);
    ObjectPtr childByChild(const Composite* node);
    ObjectPtr byProductRule(const Apply* product);
    ObjectPtr ofContainer(const Container* container);
    ObjectPtr ofChoice(const Object* choice);
    std::unique_ptr<Apply> diffOf(ObjectPtr object) const;

    QString m_variable;
    Run& m_run;
    IsZero m_isZero;
    IsZero m_isZeroWhereDefined;
    Run::Hold m_written;
};

} // namespace Norvane
