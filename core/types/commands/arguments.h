#pragma once

#include "tree/nodes/nodes.h"

#include <norvane/expression.h>

namespace Norvane::Commands {

/// The calculated arguments of a command, of which neither the number nor the kinds are certain.
class Arguments
{
public:
    explicit Arguments(const QList<Expression>& expressions);

    int size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const QVector<const Object*>& values() const { return m_values; }
    const Object& at(int index) const { return *m_values.at(index); }

    /// Null if the argument is of another class.
    template <class Node>
    const Node* as(int index) const
    {
        return objectCast<Node>(m_values.at(index));
    }

    bool allNumbers() const;
    /// The argument must be a number.
    const Cn& number(int index) const { return *as<Cn>(index); }

private:
    /// Never null: a None stands for an expression without a tree.
    QVector<const Object*> m_values;
};

/// The result of a command.
Expression success(ObjectPtr value);
Expression failure(const QString& message);

// The messages that several commands give.

QString wrongCountError(const QString& command);
QString numberExpectedError(const QString& command);
QString matrixExpectedError(const QString& command);
QString rowsExpectedError();
QString emptyRowError();

/// The message for the first None among @p values; empty if there is none.
QString checkNoneAbsent(const QVector<const Object*>& values);

} // namespace Norvane::Commands
