/*
 * Gives commands one view of their calculated arguments, and the forms in which they report a
 * value or an error. An expression without a tree becomes a None on construction, so later checks
 * can ask any argument for its type without testing for null.
 */
#include "types/commands/arguments.h"

#include <QCoreApplication>

#include <algorithm>

namespace Norvane::Commands {

Arguments::Arguments(const QList<Expression>& expressions)
{
    // Static, because its address is kept in m_values after the constructor returns.
    static const None missing;
    m_values.reserve(expressions.size());
    // The trees are borrowed, so they must outlive this object.
    for (const Expression& expression : expressions)
        m_values.append(expression.tree() ? expression.tree() : &missing);
}

// True for no arguments too, so a command that needs one must also check the count.
bool Arguments::allNumbers() const
{
    return std::all_of(m_values.begin(), m_values.end(),
                       [](const Object* value) { return value->type() == Object::value; });
}

Expression success(ObjectPtr value)
{
    return Expression(value.release());
}

Expression failure(const QString& message)
{
    Expression result;
    result.addError(message);
    return result;
}

QString wrongCountError(const QString& command)
{
    return QCoreApplication::tr("Invalid parameter count for '%1'").arg(command);
}

QString numberExpectedError(const QString& command)
{
    return QCoreApplication::tr("Invalid parameter type for '%1', was expected a number").arg(command);
}

QString matrixExpectedError(const QString& command)
{
    return QCoreApplication::tr("Invalid parameter type for '%1', was expected a matrix").arg(command);
}

QString rowsExpectedError()
{
    return QCoreApplication::tr("Matrix constructor needs vectors or matrixrow elements");
}

QString emptyRowError()
{
    return QCoreApplication::tr("Do not want empty vectors/matrixrow elements");
}

QString checkNoneAbsent(const QVector<const Object*>& values)
{
    for (int index = 0; index < values.size(); ++index) {
        // Messages count from 1: a None at index 1 is reported as arg 2, and later ones are not
        // looked at.
        if (values[index]->type() == Object::none)
            return QCoreApplication::tr("the arg %1 is invalid or is error").arg(index + 1);
    }
    return {};
}

} // namespace Norvane::Commands
