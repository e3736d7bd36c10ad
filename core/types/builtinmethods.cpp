/*
 * Registers builtin functions by id with their types, and owns their definitions, deleting them
 * when replaced or on destruction.
 */
#include <norvane/builtinmethods.h>

#include <QDebug>

#include <utility>

namespace Norvane {

PointerFunctionDefinition::PointerFunctionDefinition(Function function)
    : m_function(function)
{
}

Expression PointerFunctionDefinition::operator()(const QList<Expression>& args)
{
    return m_function(args);
}

BuiltinMethods::~BuiltinMethods()
{
    qDeleteAll(m_definitions);
}

void BuiltinMethods::insertFunction(const QString& id, const ExpressionType& type,
                                    FunctionDefinition* function)
{
    if (m_signatures.contains(id))
        qDebug().nospace() << "Replacing a builtin function called: " << id;
    m_signatures.insert(id, type);

    // A new id gets a null entry first, so nothing is displaced.
    const FunctionDefinition* const displaced = std::exchange(m_definitions[id], function);
    // Inserting the same pointer again under its id must not free the definition just stored.
    if (displaced != function)
        delete displaced;
}

} // namespace Norvane
