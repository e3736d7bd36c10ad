#pragma once

#include <norvane/expressiontype.h>

#include <QHash>

namespace Norvane {

class Effort;

/// Hands out type variables and size variables that have not been used before.
class VariableSupply
{
public:
    int nextStar() { return ++m_lastStar; }
    int nextSize() { return --m_lastSize; }
    ExpressionType freshVariable() { return ExpressionType(ExpressionType::Any, nextStar()); }

private:
    int m_lastStar = 0;
    int m_lastSize = 0;
};

/// Replaces the type and size variables of types by new ones from a supply, equal ones by equal ones.
class Renumbering
{
public:
    Renumbering(VariableSupply& supply, Effort& effort)
        : m_supply(supply)
        , m_effort(effort)
    {
    }

    /// @p type renumbered, with its assumptions. A variadic parameter stays as it is.
    ExpressionType operator()(const ExpressionType& type);

    int star(int old);
    /// A known size stays as it is.
    int size(int old);

private:
    ExpressionType renumbered(const ExpressionType& type, int depth);

    VariableSupply& m_supply;
    Effort& m_effort;
    QHash<int, int> m_stars;
    QHash<int, int> m_sizes;
};

} // namespace Norvane
