/*
 * Binds names to one type in a map that it shares with its user, and on destruction puts back what
 * it found, so nested bindings must end in the reverse order of their making.
 */
#pragma once

#include <norvane/expressiontypechecker.h>

#include <optional>
#include <vector>

namespace Norvane {

/// Binds names for as long as it lives, hiding whatever they were bound to before.
class ExpressionTypeChecker::Binding
{
public:
    Binding(BoundTypes& boundTypes, const QStringList& names, const ExpressionType& type)
        : m_boundTypes(boundTypes)
    {
        for (const QString& name : names) {
            const auto outer = boundTypes.constFind(name);
            m_hidden.emplace_back(name, outer == boundTypes.cend() ? std::nullopt : std::optional(*outer));
            boundTypes.insert(name, type);
        }
    }

    ~Binding()
    {
        // Going backwards matters for a name listed twice: its second entry holds the new type,
        // its first the outer one, which must be written last.
        for (auto it = m_hidden.rbegin(); it != m_hidden.rend(); ++it) {
            if (it->second)
                m_boundTypes.insert(it->first, *it->second);
            else
                m_boundTypes.remove(it->first);
        }
    }

    Q_DISABLE_COPY(Binding)

private:
    BoundTypes& m_boundTypes;
    std::vector<std::pair<QString, std::optional<ExpressionType>>> m_hidden;
};

} // namespace Norvane
