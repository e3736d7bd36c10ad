#pragma once

#include <norvane/analyzer.h>
#include <norvane/composite.h>

#include <QTest>

// For the tests of operations and of functions that are implemented in C++.

/// An analyzer that also knows any(x), which is x with its type forgotten. The type checker lets that pass
/// anywhere, so it reaches the run-time checks.
class Calculator : public Norvane::Analyzer
{
public:
    Calculator()
    {
        using namespace Norvane;
        ExpressionType type(ExpressionType::Lambda, -1);
        type.addParameter(ExpressionType(ExpressionType::Any, 1));
        type.addParameter(ExpressionType(ExpressionType::Any, 2));
        const auto identity = [](const QList<Expression>& args) { return args.first(); };
        builtinMethods()->insertFunction(QStringLiteral("any"), type,
                                         new PointerFunctionDefinition(identity));

        insertValueVariable(QStringLiteral("inf"), qInf());
        insertValueVariable(QStringLiteral("nan"), qQNaN());
    }

    Norvane::Expression value(const QString& text)
    {
        setExpression(Norvane::Expression(text));
        return calculate();
    }

    /// The value in short, or else the errors: {1, 2} is a list, <1, 2> a vector and [[1], [2]] a matrix.
    QString outcome(const QString& text)
    {
        const Norvane::Expression result = value(text);
        return isCorrect() ? shortForm(result.tree()) : errors().join(QLatin1Char('\n'));
    }

    /// Values of every kind and of awkward sizes, as text.
    static QStringList oddOperands()
    {
        return {"0",
                "2",
                "-2.5",
                "1e300",
                "-inf",
                "nan",
                "1+i",
                "true",
                "\"a\"[1]",
                "\"ab\"",
                "range(0)",
                "vector(range(0))",
                "vector{1, 2}",
                "vector{vector{1}, vector{i}}",
                "matrixrow{1, 2}",
                "diag(vector(range(0)))",
                "transpose(vector(range(0)))",
                "transpose(vector{1, 2})",
                "diag(nan, inf)",
                "diag(\"a\", 1, 2)",
                "vector{matrix(1)}",
                "x->x"};
    }

private:
    static QString shortForm(const Norvane::Object* value)
    {
        using namespace Norvane;
        const auto* composite = objectCast<Composite>(value);
        if (!composite)
            return value->toString();

        QStringList entries;
        for (const Object* entry : *composite)
            entries.append(shortForm(entry));
        const char* const frame = value->type() == Object::vector ? "<%1>"
                                  : value->type() == Object::list ? "{%1}"
                                                                  : "[%1]";
        return QString::fromLatin1(frame).arg(entries.join(QLatin1String(", ")));
    }
};

/// Makes a table of texts and their outcomes the data of a test.
inline void addOutcomes(std::initializer_list<std::pair<QString, QString>> rows)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (const auto& [text, expected] : rows)
        QTest::newRow(qPrintable(text)) << text << expected;
}

inline void compareOutcome()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Calculator().outcome(text), expected);
}

inline const QString tooManyEntries = QStringLiteral("The result cannot have more than 4000000 entries");
