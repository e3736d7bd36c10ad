#pragma once

#include <norvane/expression.h>
#include <norvane/norvaneutils.h>

#include <QObject>

/// The QML type Expression: a read-only copy of an expression.
class ExpressionWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString expression READ expression CONSTANT)
    Q_PROPERTY(bool isCorrect READ isCorrect CONSTANT)

public:
    explicit ExpressionWrapper(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    explicit ExpressionWrapper(const Norvane::Expression& expression, QObject* parent = nullptr)
        : QObject(parent)
        , m_exp(expression)
    {
    }

    /// Infix text.
    QString expression() const { return m_exp.toString(); }
    bool isCorrect() const { return m_exp.isCorrect(); }

public Q_SLOTS:
    /// A number, a boolean, a string or an array of those; anything else as its infix text.
    QVariant value() const { return NorvaneUtils::expressionToVariant(m_exp); }
    QStringList errors() const { return m_exp.error(); }

private:
    const Norvane::Expression m_exp;
};
