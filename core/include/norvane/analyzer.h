#pragma once

#include <norvane/builtinmethods.h>
#include <norvane/expression.h>
#include <norvane/expressiontype.h>
#include <norvane/variables.h>

#include <QSharedPointer>
#include <QVector>

#include <memory>

class QTextStream;

namespace Norvane {

class AnalyzerPrivate;
class Container;

/// Type-checks one expression against a table of variables, and calculates, evaluates, simplifies or
/// differentiates it. Nothing throws: after each call isCorrect() and errors() tell the outcome.
class NORVANE_CORE_EXPORT Analyzer
{
public:
    /// Works on a new table that holds the constants.
    Analyzer();
    /// Works on a copy of @p variables.
    explicit Analyzer(Variables* variables);
    /// Shares @p variables with the caller. Null gives a new table.
    explicit Analyzer(const QSharedPointer<Variables>& variables);
    /// Copies the expression, the errors and the table. Functions that the host added are not copied.
    Analyzer(const Analyzer& other);
    Analyzer& operator=(const Analyzer&) = delete;
    ~Analyzer();

    /// Stores and type-checks a copy of @p expression. Earlier errors are forgotten.
    void setExpression(const Expression& expression);
    /// The stored expression, which simplify() replaces by its simplified form.
    const Expression& expression() const { return m_expression; }
    /// The type of the expression that was checked last.
    ExpressionType type() const { return m_resultType; }
    /// Whether the expression needs a name that has no value, so that it can be evaluated but not calculated.
    bool hasUndefined() const { return m_hasUndefined; }

    /// Whether neither the expression nor anything done with it has failed so far.
    bool isCorrect() const { return m_errors.isEmpty() && m_expression.isCorrect(); }
    /// The errors of the expression as it was read, then those of checking and working with it. Each is light
    /// HTML: it may stress a word with <em>, and whatever it quotes of the input is escaped.
    QStringList errors() const { return m_expression.error() + m_errors; }

    /// Shares another table from now on, without checking the expression again. Null gives a new table.
    void setVariables(const QSharedPointer<Variables>& variables);
    /// The table in use, shared with whoever else holds it.
    QSharedPointer<Variables> variables() const { return m_variables; }
    /// The types found so far for variables and built-in functions.
    QMap<QString, ExpressionType> variableTypes() const { return m_variableTypes; }
    /// This analyzer's functions, to which a host may add its own.
    BuiltinMethods* builtinMethods();

    /// The value of the expression, all of whose names must have one. A declaration is stored.
    Expression calculate();
    /// The expression worked out as far as it can be, unknown names staying symbolic. A declaration is
    /// stored.
    Expression evaluate();
    /// Simplifies the stored expression, treating every name as a symbol. On failure it stays as it was.
    void simplify();

    /// Installs one value for each parameter of the stored lambda. They stay the caller's, who may change
    /// them in place between samples. calculate() and evaluate() drop them.
    void setStack(const QVector<Object*>& values);
    /// Calculates the stored lambda for the values on the stack. Cheap enough to call once per sample.
    /// A failed sample gives an empty expression, even where the failure left a value behind, and its message
    /// in errors(), once; it does not affect later samples.
    Expression calculateLambda();

    /// The derivative of the expression, or of the body of the stored lambda, as a lambda.
    Expression derivative(const QString& variable);
    /// The slope of the stored lambda at @p values by a forward difference, or 0 on failure. The values
    /// become the stack, and are left increased by the step, 1e-10.
    double derivative(const QVector<Object*>& values);

    /// Stores a copy of @p value. Fails if that is empty, or is no function and depends on @p name.
    bool insertVariable(const QString& name, const Object* value);
    /// Stores the tree of @p value as above. If @p value has errors, they are added to errors() instead.
    bool insertVariable(const QString& name, const Expression& value);
    /// Stores a real number. Gives the stored node, borrowed.
    Cn* insertValueVariable(const QString& name, double value);

    /// Calculates statement after statement. The first that fails stops the script; its text, escaped like
    /// everything that a message quotes, is then the last entry of errors().
    void importScript(QTextStream* stream);

    /// The expression as a lambda of its undefined names, in order of first appearance; a copy if it has
    /// none.
    Expression dependenciesToLambda() const;

private:
    void registerBuiltinMethods();
    void checkTypes();
    void reportNotCalculable();
    void reportUndefined();
    Expression refuseSample();

    Expression m_expression;
    QSharedPointer<Variables> m_variables;
    QStringList m_errors;
    BuiltinMethods m_builtins;
    bool m_hasUndefined = true;
    ExpressionType m_resultType;
    QMap<QString, ExpressionType> m_variableTypes;
    /// Whether there is an expression and it passed the type check, whatever failed afterwards.
    bool m_isWellTyped = false;
    /// The stored lambda if it can be sampled, else null.
    const Container* m_lambda = nullptr;
    std::unique_ptr<AnalyzerPrivate> d;
};

} // namespace Norvane
