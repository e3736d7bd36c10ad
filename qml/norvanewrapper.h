#pragma once

#include <norvane/analyzer.h>

#include <QObject>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

/// The QML type Norvane: a calculator over a table of variables, which it shares with models and plots.
///
/// simplify(), execute() and executeFunc() give an ExpressionWrapper that the QML engine takes over. For text
/// that does not parse they give the list of messages instead, and for any other failure nothing, with the
/// reasons in errors().
class NorvaneWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool calculate READ isCalculate WRITE setCalculate NOTIFY isCalculateChanged)
    Q_PROPERTY(bool isCorrect READ isCorrect)
    Q_PROPERTY(QStringList errors READ errors)
    Q_PROPERTY(QSharedPointer<Norvane::Variables> variables READ variables WRITE setVariables NOTIFY
                   variablesChanged)

public:
    explicit NorvaneWrapper(QObject* parent = nullptr);

    /// Whether execute() calculates a value, rather than leave unknown names as symbols.
    bool isCalculate() const { return m_calc; }
    void setCalculate(bool calculate);

    bool isCorrect() const { return m_wrapped->isCorrect(); }
    QStringList errors() const { return m_wrapped->errors(); }

    /// Never null: setting a null table gives a new one.
    QSharedPointer<Norvane::Variables> variables() const { return m_wrapped->variables(); }
    void setVariables(const QSharedPointer<Norvane::Variables>& variables);

    /// What cannot be simplified comes back as it is, with the reasons in errors().
    Q_INVOKABLE QVariant simplify(const QString& expression);
    Q_INVOKABLE QVariant execute(const QString& expression);
    /// Calls a stored function. A string among @p args is read as infix text. The call never changes the
    /// table, whatever the name, the arguments or the stored values hold: a declaration there stores nothing.
    /// An unknown @p name gives nothing and leaves errors() as they were.
    Q_INVOKABLE QVariant executeFunc(const QString& name, const QVariantList& args);
    /// The expression as a lambda of its unknown names.
    Q_INVOKABLE QString dependenciesToLambda(const QString& expression);

    /// The first name of a, b, ... z, za, ... zz, zza, ... that the table does not hold.
    Q_INVOKABLE QString unusedVariableName() const;
    /// On failure the table stays as it was, and errors() say why.
    Q_INVOKABLE void insertVariable(const QString& name, const QString& expression);
    Q_INVOKABLE void removeVariable(const QString& name);

Q_SIGNALS:
    void isCalculateChanged(bool isCalculate);
    /// Another table was set.
    void variablesChanged();

private:
    Norvane::Expression valueOf(const Norvane::Expression& expression);
    static QStringList callProblems(const Norvane::Expression& function, const QString& name,
                                    int argumentCount);
    std::optional<Norvane::Expression> argumentValue(const Norvane::Variables& table,
                                                     const QVariant& argument, QStringList* errors);
    QVector<Norvane::Expression> argumentValues(const Norvane::Variables& table, const QString& name,
                                                const QVariantList& args, QStringList* errors);
    QVariant answer(const Norvane::Expression& result) const;

    std::unique_ptr<Norvane::Analyzer> m_wrapped;
    bool m_calc = false;
};
