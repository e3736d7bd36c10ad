#include "norvanewrapper.h"

#include "expressionwrapper.h"

#include <norvane/ci.h>
#include <norvane/norvaneutils.h>

#include <QCoreApplication>

#include <algorithm>
#include <optional>

using Norvane::Expression;

namespace {

QVariant wrap(const Expression& expression)
{
    return QVariant::fromValue(new ExpressionWrapper(expression));
}

/// Whether NorvaneUtils::variantToExpression() reads @p argument, or an element of it, as infix text.
bool holdsText(const QVariant& argument)
{
    if (argument.userType() == QMetaType::QString)
        return true;
    if (argument.canConvert<double>() || !argument.canConvert<QVariantList>())
        return false;
    const QVariantList elements = argument.value<QVariantList>();
    return std::any_of(elements.cbegin(), elements.cend(), holdsText);
}

/// A table of copies of the values that @p names have in @p table, and of those that these lead to: all that
/// a calculation of them can read. It holds no constant that it does not need.
QSharedPointer<Norvane::Variables> reachedFrom(const Norvane::Variables& table, QStringList names)
{
    auto reached = QSharedPointer<Norvane::Variables>::create();
    for (const QString& constant : reached->keys())
        delete reached->take(constant);
    for (int i = 0; i < names.size(); ++i) {
        const Norvane::Object* value = table.value(names.at(i));
        if (!value || reached->contains(names.at(i)))
            continue;
        reached->modify(names.at(i), value);
        names += NorvaneUtils::dependencies(value);
    }
    return reached;
}

/// Lets the calculator work on another table while it lives, and gives it its own back.
class TableOnLoan
{
public:
    TableOnLoan(Norvane::Analyzer& analyzer, const QSharedPointer<Norvane::Variables>& loaned)
        : m_analyzer(analyzer)
        , m_own(analyzer.variables())
    {
        analyzer.setVariables(loaned);
    }
    ~TableOnLoan() { m_analyzer.setVariables(m_own); }
    Q_DISABLE_COPY(TableOnLoan)

private:
    Norvane::Analyzer& m_analyzer;
    QSharedPointer<Norvane::Variables> m_own;
};

} // namespace

NorvaneWrapper::NorvaneWrapper(QObject* parent)
    : QObject(parent)
    , m_wrapped(std::make_unique<Norvane::Analyzer>())
{
}

void NorvaneWrapper::setVariables(const QSharedPointer<Norvane::Variables>& variables)
{
    if (variables && variables == this->variables())
        return;
    m_wrapped->setVariables(variables);
    Q_EMIT variablesChanged();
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

    m_wrapped->setExpression(parsed);
    m_wrapped->simplify();
    return wrap(m_wrapped->expression());
}

QVariant NorvaneWrapper::execute(const QString& expression)
{
    const Expression parsed(expression);
    if (!parsed.isCorrect())
        return parsed.error();

    m_wrapped->setExpression(parsed);
    return answer(m_calc ? m_wrapped->calculate() : m_wrapped->evaluate());
}

Expression NorvaneWrapper::valueOf(const Expression& expression)
{
    m_wrapped->setExpression(expression);
    return m_wrapped->calculate();
}

/// Why @p function, the value of @p name, cannot take @p argumentCount arguments; empty if it can.
QStringList NorvaneWrapper::callProblems(const Expression& function, const QString& name, int argumentCount)
{
    if (!function.isLambda())
        return {QCoreApplication::tr("Could not call '%1'").arg(NorvaneUtils::quoted(name))};
    if (const int expected = function.parameters().size(); expected != argumentCount) {
        return {QCoreApplication::tr("Invalid parameter count for '%2'. Should have %1 parameters.")
                    .arg(QString::number(expected), NorvaneUtils::quoted(name))};
    }
    return {};
}

/// The value of one argument of a call, or nothing and the reasons in @p errors.
std::optional<Expression> NorvaneWrapper::argumentValue(const Norvane::Variables& table,
                                                        const QVariant& argument, QStringList* errors)
{
    const Expression expression = NorvaneUtils::variantToExpression(argument);
    if (!expression.isCorrect()) {
        *errors = expression.error();
        return std::nullopt;
    }
    // Text is read as a formula, which may declare a name or call a function that does. Over copies of the
    // values that it reaches, it can change neither the table nor the other arguments.
    std::optional<Norvane::Analyzer> apart;
    if (holdsText(argument))
        apart.emplace(reachedFrom(table, NorvaneUtils::dependencies(expression.tree())));
    Norvane::Analyzer& worker = apart ? *apart : *m_wrapped;
    worker.setExpression(expression);
    Expression value = worker.isCorrect() ? worker.calculate() : Expression();
    *errors = worker.errors();
    return worker.isCorrect() ? std::optional(std::move(value)) : std::nullopt;
}

/// The values of @p args. If one fails, nothing, and @p errors gets the reasons and says which it was.
QVector<Expression> NorvaneWrapper::argumentValues(const Norvane::Variables& table, const QString& name,
                                                   const QVariantList& args, QStringList* errors)
{
    QVector<Expression> values;
    for (int index = 0; index < args.size(); ++index) {
        std::optional<Expression> value = argumentValue(table, args.at(index), errors);
        if (!value) {
            errors->append(QCoreApplication::tr("Could not work out argument %1 of '%2'")
                               .arg(QString::number(index + 1), NorvaneUtils::quoted(name)));
            return {};
        }
        values.append(std::move(*value));
    }
    return values;
}

QVariant NorvaneWrapper::executeFunc(const QString& name, const QVariantList& args)
{
    const QSharedPointer<Norvane::Variables> table = variables();
    if (!table->contains(name))
        return {};

    // The name is taken as it stands, never read as a formula. Its value may declare a name, or call a
    // function that does: over copies of the values that the call reaches, nothing can change the table.
    const TableOnLoan loan(*m_wrapped, reachedFrom(*table, {name}));
    Expression function = valueOf(Expression(new Norvane::Ci(name)));
    if (!isCorrect())
        return {};
    // The stack must hold values, whereas a script may pass a formula, or something with no meaning here.
    QStringList problems = callProblems(function, name, args.size());
    QVector<Expression> values;
    if (problems.isEmpty())
        values = argumentValues(*table, name, args, &problems);
    for (const QString& problem : qAsConst(problems))
        function.addError(problem);
    m_wrapped->setExpression(function);
    if (!isCorrect())
        return {};

    QVector<Norvane::Object*> stack;
    for (Expression& value : values)
        stack.append(value.tree());
    m_wrapped->setStack(stack);
    const Expression result = m_wrapped->calculateLambda();
    m_wrapped->setStack({});
    return answer(result);
}

QString NorvaneWrapper::dependenciesToLambda(const QString& expression)
{
    m_wrapped->setExpression(Expression(expression));
    return m_wrapped->dependenciesToLambda().toString();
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
    // errors() tell the outcome of this call alone, and an analyzer keeps those of its last expression.
    m_wrapped = std::make_unique<Norvane::Analyzer>(variables());
    m_wrapped->insertVariable(name, Expression(expression));
}

void NorvaneWrapper::removeVariable(const QString& name)
{
    delete variables()->take(name);
}
