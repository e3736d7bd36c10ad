// The types of the values in the variables table, which a check finds once and later checks take over.
//
// The type of a stored value rests on the values of the names that its check read, and on nothing else,
// unless it met a definition that was being typed around it: then it holds only there.

#include <norvane/expressiontypechecker.h>

#include "tree/treeutils.h"
#include "types/checker/inference.h"
#include "types/checker/storedtypes.h"

#include <norvane/norvaneutils.h>
#include <norvane/variables.h>

namespace Norvane {

void ExpressionTypeChecker::useStoredTypes(StoredTypes* types)
{
    m_storedTypes = types;
}

void ExpressionTypeChecker::noteRead(const QString& name) const
{
    if (!m_recordings.isEmpty())
        m_recordings.last().reads.insert(name);
}

void ExpressionTypeChecker::noteUndefined(const QString& name)
{
    m_undefinedIdentifiers += name;
    if (!m_recordings.isEmpty())
        m_recordings.last().metUndefined = true;
}

/// Notes the use of a stored value that this check has typed already. If its type was not kept, neither is
/// that of its user.
void ExpressionTypeChecker::noteTypedValue(const QString& name)
{
    if (!m_recordings.isEmpty() && m_typedApart.contains(name))
        m_recordings.last().isContextual = true;
}

/// Notes that @p name, whose definition is being typed, is used. What is typed inside that definition holds
/// only there; and the definition itself is typed otherwise from inside one of those, so it is not kept
/// either. A definition that uses itself directly is typed alike everywhere.
void ExpressionTypeChecker::noteRecursion(const QString& name)
{
    bool isInside = false;
    for (auto recording = m_recordings.rbegin(); recording != m_recordings.rend(); ++recording) {
        if (recording->name == name) {
            recording->isContextual |= isInside;
            return;
        }
        recording->isContextual = true;
        isInside = true;
    }
}

/// Gives the stored value of @p name its type in m_varTypes, from an earlier check if one found it.
void ExpressionTypeChecker::typeStoredValue(const QString& name)
{
    if (m_storedTypes && m_recordings.isEmpty())
        typeReachedValuesFirst(name);
    if (!takeKnownType(name))
        typeAndKeep(name);
}

bool ExpressionTypeChecker::takeKnownType(const QString& name)
{
    const ExpressionType* known = m_storedTypes ? m_storedTypes->find(name) : nullptr;
    if (!known)
        return false;
    m_varTypes.insert(name, *known);
    m_typedVariables.insert(name);
    return true;
}

/// Types the stored value of @p name, and keeps the type for later checks if it holds wherever the name is
/// used. Tells whether it was kept.
bool ExpressionTypeChecker::typeAndKeep(const QString& name)
{
    m_recordings.append({name, {}, false, false});
    BoundTypes aroundTheUse = std::exchange(m_boundTypes, {});
    const Readings readings = definitionReadings(name, m_variables->value(name));
    m_boundTypes = std::move(aroundTheUse);
    rememberType(name, readings);

    const Recording recording = m_recordings.takeLast();
    // After a first error, some others pass unreported; so a type is kept only from a check without any, and
    // only if it is one. Nor is a type kept that rests on an undefined name, which the check must report.
    const bool holdsEverywhere = !recording.isContextual && !recording.metUndefined && m_errors.isEmpty()
                                 && m_typedVariables.contains(name) && !m_varTypes.value(name).isError();
    if (m_storedTypes && holdsEverywhere) {
        m_storedTypes->insert(name, m_varTypes.value(name), recording.reads);
        return true;
    }
    m_typedApart += name;
    // What was not kept is typed again each time, so whoever used it rests on what it read, and is not kept
    // either.
    if (!m_recordings.isEmpty()) {
        m_recordings.last().reads.unite(recording.reads);
        m_recordings.last().isContextual = true;
    }
    return false;
}

/// Types the stored values that @p name leads to before it, each after those that it leads to: then every
/// one finds the types of the others, and a long chain of definitions is not typed as a deep recursion.
///
/// This is done ahead of the check, so what does not hold everywhere is taken back, with its messages: the
/// check meets it again in its place.
void ExpressionTypeChecker::typeReachedValuesFirst(const QString& name)
{
    for (const QString& reached : reachedValuesInOrder(name)) {
        if (m_typedVariables.contains(reached))
            continue;
        const int errors = m_errors.size();
        const int undefined = m_undefinedIdentifiers.size();
        const int typedApart = m_typedApart.size();
        const bool isKept = typeAndKeep(reached);
        for (const QString& apart : m_typedApart.mid(typedApart)) {
            m_typedVariables.remove(apart);
            m_varTypes.remove(apart);
        }
        m_typedApart.erase(m_typedApart.begin() + typedApart, m_typedApart.end());
        if (!isKept) {
            m_errors.erase(m_errors.begin() + errors, m_errors.end());
            m_undefinedIdentifiers.erase(m_undefinedIdentifiers.begin() + undefined,
                                         m_undefinedIdentifiers.end());
        }
    }
}

/// The stored names that @p name leads to and that have no type yet, each after those that it leads to;
/// without @p name itself. None if some of them lead to one another: each of those is typed otherwise from
/// inside another, so the check types them in their place.
QStringList ExpressionTypeChecker::reachedValuesInOrder(const QString& name) const
{
    // A definition that is being typed stops the check, which never reads what lies beyond.
    std::optional<QStringList> order = definitionOrder(*m_variables, name, [this](const QString& reached) {
        return !m_calculating.contains(reached) && !m_typedVariables.contains(reached)
               && !m_storedTypes->find(reached);
    });
    if (!order)
        return {};
    order->removeLast();
    return *order;
}

} // namespace Norvane
