#pragma once

#include <norvane/expressiontype.h>

#include <initializer_list>
#include <optional>

namespace Norvane {

class Effort;
class VariableSupply;

/// Makes types equal by binding the type and size variables on both sides. The types hold no alternatives.
/// After a failure the bindings are of no use, so each attempt works on a copy.
class Unifier
{
public:
    Unifier(VariableSupply& supply, Effort& effort)
        : m_supply(supply)
        , m_effort(effort)
    {
    }

    /// Whether the types can be made equal. Sizes must agree where both are known.
    bool unify(const ExpressionType& a, const ExpressionType& b) { return unify(a, b, 0); }
    /// Unifies what the two maps require of each name that is in both.
    bool unify(const ExpressionType::Assumptions& a, const ExpressionType::Assumptions& b);
    /// As unify() of the maps, going over @p added only; where a variable of either could be bound, it is
    /// one of @p added.
    bool unifyAdded(const ExpressionType::Assumptions& kept, const ExpressionType::Assumptions& added);

    /// @p type under the assumptions of both maps, with every bound variable replaced.
    ExpressionType reading(const ExpressionType& type, const ExpressionType::Assumptions& a,
                           const ExpressionType::Assumptions& b = {});
    /// As reading(), but what @p larger holds is taken, not copied as adding to a copy would. The variables
    /// of @p fresh, like those of each map, must occur in no other reading: @p larger is then gone over only
    /// if a variable that may be its own has been bound, so that a small reading joins a large one in time
    /// that grows with the small one.
    ExpressionType readingTaking(const ExpressionType& type, ExpressionType::Assumptions&& larger,
                                 const ExpressionType::Assumptions& smaller, const ExpressionType& fresh);
    /// Whether each variable that has been bound occurs in @p assumptions or in one of @p fresh.
    bool bindsOnlyVariablesOf(const ExpressionType::Assumptions& assumptions,
                              std::initializer_list<const ExpressionType*> fresh) const;

private:
    bool unify(const ExpressionType& a, const ExpressionType& b, int depth);
    bool unifyFunctions(const ExpressionType& a, const ExpressionType& b, int depth);
    bool unifyMatrices(const ExpressionType& a, const ExpressionType& b, int depth);
    bool unifySizes(int a, int b);
    bool acceptsArgument(const ExpressionType& variadic, const ExpressionType& argument, int depth);
    bool bind(int star, const ExpressionType& type, int depth);
    bool occurs(int star, const ExpressionType& type, int depth);

    ExpressionType followed(const ExpressionType& type) const;
    int followedSize(int size) const;
    std::optional<ExpressionType> rebuilt(const ExpressionType& type);
    std::optional<ExpressionType> substituted(const ExpressionType& type, int depth);
    void addSmaller(ExpressionType::Assumptions& assumptions, const ExpressionType::Assumptions& smaller);

    VariableSupply& m_supply;
    Effort& m_effort;
    QMap<int, ExpressionType> m_stars;
    QMap<int, int> m_sizes;
    /// The nodes of the type that is being made.
    int m_nodes = 0;
};

} // namespace Norvane
