#pragma once

#include <norvane/expression.h>

#include <QHash>
#include <QSharedPointer>
#include <QStringList>

#include <optional>

namespace Norvane {

/// The table of named values: constants, variables and functions. It owns the trees that it holds.
///
/// Every member that may change the table counts the change, so that what was worked out from it can be
/// kept until a name that it rests on changes. Writing through iterators or through a reference to the
/// QHash base, and changing a stored tree in place, are not counted.
class NORVANE_CORE_EXPORT Variables : public QHash<QString, Object*>
{
    Q_GADGET

public:
    using Base = QHash<QString, Object*>;

    /// A table with the constants.
    Variables();
    Variables(const Variables& other);
    Variables& operator=(const Variables&) = delete;
    ~Variables();

    /// Stores true, false, pi, e, euler and i, in place of whatever those names held.
    void initializeConstants();

    /// Stores a copy of @p value. Null changes nothing.
    void modify(const QString& name, const Object* value);
    /// Stores a copy of the tree of @p expression without its math root. An empty one changes nothing.
    void modify(const QString& name, const Expression& expression);
    /// Stores a real number, in place if the name holds a number already. Gives the stored node, borrowed.
    Cn* modify(const QString& name, const double& value);

    /// Moves a value to the name @p to, in place of what that held. Nothing happens if @p from is unknown.
    void rename(const QString& from, const QString& to);

    /// A copy of the value; empty if @p name is unknown.
    Expression valueExpression(const QString& name) const;

    /// The whole table, for diagnostics.
    QString toString() const;

    // The QHash members that change the table, counted.
    iterator insert(const QString& name, Object* value);
    int remove(const QString& name);
    Object* take(const QString& name);
    void clear();
    /// Counts as a change, since the caller may write through the reference.
    Object*& operator[](const QString& name);
    Object* operator[](const QString& name) const { return value(name); }

    /// The number of changes so far. A copy of a table starts again from 0.
    quint64 revision() const { return m_revision; }
    /// The names changed after @p revision, in order and with repeats; nothing if the table no longer
    /// remembers that far back.
    std::optional<QStringList> changedSince(quint64 revision) const;

private:
    void changed(const QString& name);

    quint64 m_revision = 0;
    /// The names of the last changes, up to m_revision.
    QStringList m_changes;
};

} // namespace Norvane

Q_DECLARE_METATYPE(QSharedPointer<Norvane::Variables>)
