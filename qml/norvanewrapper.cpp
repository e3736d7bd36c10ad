#include "norvanewrapper.h"

#include "expressionwrapper.h"

#include <QCoreApplication>

using Norvane::Expression;

namespace {

QVariant wrap(const Expression& expression)
{
    return QVariant::fromValue(new ExpressionWrapper(expression));
}

} // namespace

NorvaneWrapper::NorvaneWrapper(QObject* parent)
    : QObject(parent)
{
}

void NorvaneWrapper::setCalculate(bool calculate)
{
    if (calculate == m_calc)
        return;
    m_calc = calculate;
    Q_EMIT isCalculateChanged(calculate);
}

QVariant NorvaneWrapper::answer(const Expression& result) const
{
    return isCorrect() ? wrap(result) : QVariant();
}

QVariant NorvaneWrapper::simplify(const QString& expression)
{
    const Expression parsed(expression);
    if (!parsed.isCorrect())
        return parsed.error();

    m_wrapped.setExpression(parsed);
    m_wrapped.simplify();
    return wrap(m_wrapped.expression());
}

QVariant NorvaneWrapper::execute(const QString& expression)
{
    const Expression parsed(expression);
    if (!parsed.isCorrect())
        return parsed.error();

    m_wrapped.setExpression(parsed);
    return answer(m_calc ? m_wrapped.calculate() : m_wrapped.evaluate());
}

Expression NorvaneWrapper::valueOf(const Expression& expression)
{
    m_wrapped.setExpression(expression);
    return m_wrapped.calculate();
}

/// Makes the value of @p name the analyzer's expression. False if that fails.
bool NorvaneWrapper::setFunction(const QString& name, int argumentCount)
{
    Expression function = valueOf(Expression(name));
    if (!isCorrect())
        return false;

    if (!function.isLambda()) {
        function.addError(QCoreApplication::tr("Could not call '%1'").arg(name));
    } else if (const int expected = function.parameters().size(); expected != argumentCount) {
        function.addError(QCoreApplication::tr("Invalid parameter count for '%2'. Should have %1 parameters.")
                              .arg(QString::number(expected), name));
    }
    m_wrapped.setExpression(function);
    return isCorrect();
}

QVariant NorvaneWrapper::executeFunc(const QString& name, const QVariantList& args)
{
    if (!variables()->contains(name))
        return {};

    // The stack must hold values, whereas a script may pass a formula, or something with no meaning here.
    QVector<Expression> values;
    for (const QVariant& argument : args) {
        values.append(valueOf(NorvaneUtils::variantToExpression(argument)));
        if (!isCorrect())
            return {};
    }
    if (!setFunction(name, args.size()))
        return {};

    QVector<Norvane::Object*> stack;
    for (Expression& value : values)
        stack.append(value.tree());
    m_wrapped.setStack(stack);
    const Expression result = m_wrapped.calculateLambda();
    m_wrapped.setStack({});
    return answer(result);
}

QString NorvaneWrapper::dependenciesToLambda(const QString& expression)
{
    m_wrapped.setExpression(Expression(expression));
    return m_wrapped.dependenciesToLambda().toString();
}

QString NorvaneWrapper::unusedVariableName() const
{
    for (QString prefix;; prefix += QLatin1Char('z')) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            QString name = prefix + QLatin1Char(letter);
            if (!variables()->contains(name))
                return name;
        }
    }
}

void NorvaneWrapper::insertVariable(const QString& name, const QString& expression)
{
    // An analyzer forgets its errors only with a new expression, and those of an earlier call would make
    // this one look like a failure.
    m_wrapped.setExpression(Expression(Norvane::Cn(0.0)));
    m_wrapped.insertVariable(name, Expression(expression));
}

void NorvaneWrapper::removeVariable(const QString& name)
{
    delete variables()->take(name);
}
