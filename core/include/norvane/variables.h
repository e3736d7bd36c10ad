#pragma once

#include <norvane/expression.h>

#include <QHash>
#include <QSharedPointer>

namespace Norvane {

/// The table of named values: constants, variables and functions. It owns the trees that it holds.
class NORVANE_CORE_EXPORT Variables : public QHash<QString, Object*>
{
    Q_GADGET

public:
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
};

} // namespace Norvane

Q_DECLARE_METATYPE(QSharedPointer<Norvane::Variables>)
