#pragma once

#include <norvane/expression.h>
#include <norvane/expressiontype.h>

#include <QHash>
#include <QMap>

namespace Norvane {

/// A function of the language that is implemented in C++.
class NORVANE_CORE_EXPORT FunctionDefinition
{
public:
    FunctionDefinition() = default;
    virtual ~FunctionDefinition() = default;
    Q_DISABLE_COPY(FunctionDefinition)

    /// Gives the result for the calculated @p args, or an expression that carries errors. The type checker
    /// lets some ill-fitting calls through, so neither the number nor the kinds of @p args are certain.
    virtual Expression operator()(const QList<Expression>& args) = 0;
};

/// Makes a plain function a FunctionDefinition.
class NORVANE_CORE_EXPORT PointerFunctionDefinition : public FunctionDefinition
{
public:
    using Function = Expression (*)(const QList<Expression>& args);

    explicit PointerFunctionDefinition(Function function);

    Expression operator()(const QList<Expression>& args) override;

private:
    Function m_function;
};

/// The functions implemented in C++ that an Analyzer knows, with their signatures.
class NORVANE_CORE_EXPORT BuiltinMethods
{
public:
    BuiltinMethods() = default;
    ~BuiltinMethods();
    Q_DISABLE_COPY(BuiltinMethods)

    /// Takes @p function over. An earlier function of that name is deleted.
    void insertFunction(const QString& id, const ExpressionType& type, FunctionDefinition* function);

    /// The signature of each function, by name: the types that the type checker starts from.
    QMap<QString, ExpressionType> signatures() const { return m_signatures; }
    /// The names of the functions, in no particular order.
    QStringList identifiers() const { return m_definitions.keys(); }
    /// Borrowed; null if @p id is unknown.
    FunctionDefinition* definition(const QString& id) const { return m_definitions.value(id); }

private:
    QMap<QString, ExpressionType> m_signatures;
    QHash<QString, FunctionDefinition*> m_definitions;
};

} // namespace Norvane
