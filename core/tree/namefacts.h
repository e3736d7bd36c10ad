#pragma once

#include "tree/treeutils.h"

#include <norvane/norvaneutils.h>
#include <norvane/variables.h>

#include <QHash>
#include <QSet>
#include <QVector>

#include <optional>

namespace Norvane {

/// What has been worked out about stored names, such as their types, kept until a name that it rests on
/// changes in the table. A fact rests on the names whose values were read to find it, present or not.
template <class Fact>
class NameFacts
{
public:
    /// Forgets whatever rests on a name that has changed since the last call, or everything for another
    /// table.
    void follow(const Variables* table)
    {
        const std::optional<QStringList> changed =
            table == m_table ? table->changedSince(m_revision) : std::nullopt;
        if (!changed) {
            clear();
        } else {
            for (const QString& name : *changed)
                forget(name);
        }
        m_table = table;
        m_revision = table ? table->revision() : 0;
    }

    void clear()
    {
        m_facts.clear();
        m_dependents.clear();
    }

    /// Null if nothing is known of @p name.
    const Fact* find(const QString& name) const
    {
        const auto found = m_facts.constFind(name);
        return found == m_facts.cend() ? nullptr : &*found;
    }

    void insert(const QString& name, const Fact& fact, const QSet<QString>& restsOn)
    {
        m_facts.insert(name, fact);
        m_dependents[name].insert(name);
        for (const QString& reached : restsOn)
            m_dependents[reached].insert(name);
    }

    /// Forgets the fact of @p name, and those that rest on it however indirectly: a chain may be long.
    void forget(const QString& name)
    {
        QStringList pending{name};
        while (!pending.isEmpty()) {
            const QSet<QString> dependents = m_dependents.take(pending.takeLast());
            for (const QString& dependent : dependents) {
                m_facts.remove(dependent);
                pending.append(dependent);
            }
        }
    }

    const Variables* m_table = nullptr;
    quint64 m_revision = 0;
    QHash<QString, Fact> m_facts;
    /// For each name, the names whose facts rest on it.
    QHash<QString, QSet<QString>> m_dependents;
};

/// The stored names that @p name leads to through @p table, each after those that it leads to, and @p name
/// last. A name is followed only if @p follows(name) holds. Nothing if some of them lead to one another.
template <class Follows>
std::optional<QStringList> definitionOrder(const Variables& table, const QString& name, Follows follows)
{
    QStringList order;
    QSet<QString> seen{name};
    QSet<QString> onPath;
    QVector<std::pair<QString, bool>> pending{{name, false}};
    while (!pending.isEmpty()) {
        const auto [next, isExpanded] = pending.takeLast();
        if (isExpanded) {
            onPath.remove(next);
            order += next;
            continue;
        }
        pending.append({next, true});
        onPath.insert(next);
        for (const QString& reached : NorvaneUtils::dependencies(table.value(next))) {
            if (onPath.contains(reached))
                return std::nullopt;
            if (!seen.contains(reached) && table.contains(reached) && follows(reached)) {
                seen.insert(reached);
                pending.append({reached, false});
            }
        }
    }
    return order;
}

} // namespace Norvane
