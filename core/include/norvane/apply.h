#pragma once

#include <norvane/composite.h>
#include <norvane/operator.h>

#include <QStringList>

#include <array>

namespace Norvane {

class Ci;

/// An operator applied to arguments, which are the node's children. A bounded operator also has bound
/// variables, and limits or a domain. A call has the operator function and the callee as first argument.
class NORVANE_CORE_EXPORT Apply final : public Composite
{
public:
    /// The upper limit, the lower limit and the domain; null where absent.
    using Bounds = std::array<Object*, 3>;

    explicit Apply(Operator::OperatorType type = Operator::function);
    Apply(const Apply& other);
    ~Apply() override;

    static constexpr bool covers(ObjectType type) { return type == apply; }

    const Operator& applyOperator() const { return m_operator; }
    Operator::OperatorType operatorType() const { return m_operator.operatorType(); }
    int argumentCount() const { return size(); }

    const Object* upperLimit() const { return m_bounds[Upper]; }
    const Object* lowerLimit() const { return m_bounds[Lower]; }
    const Object* domain() const { return m_bounds[Domain]; }
    bool hasBoundings() const { return upperLimit() || lowerLimit() || domain(); }

    const Bounds& bounds() const { return m_bounds; }
    /// The slots are owned as those of children() are.
    Bounds& bounds() { return m_bounds; }

    const QVector<Ci*>& boundVariables() const { return m_bvars; }
    QStringList bvarStrings() const;
    /// Takes @p variable over.
    void addBVar(Ci* variable);

    /// Absorbs an operator, or a container that holds a bound variable, a limit or the domain, and deletes
    /// the wrapping. Any other @p child stays the caller's, and the result is false.
    bool addBranch(Object* child);
    /// Takes @p child over: as the last argument, unless addBranch() absorbs it.
    void appendBranch(Object* child) override;
    /// Takes @p child over: as the first argument, unless addBranch() absorbs it.
    void prependBranch(Object* child);

    /// Compares everything but the bound variables.
    bool operator==(const Apply& other) const;

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    bool isZero() const override { return false; }
    bool matches(const Object* exp, Bindings* found) const override;
    Apply* copy() const override;

private:
    enum Bound { Upper, Lower, Domain };

    Operator m_operator;
    Bounds m_bounds{};
    QVector<Ci*> m_bvars;
};

} // namespace Norvane
