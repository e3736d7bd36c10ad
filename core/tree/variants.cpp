#include <norvane/expression.h>
#include <norvane/norvaneutils.h>

#include <limits>

using namespace Norvane;

namespace NorvaneUtils {

namespace {

QVariant numberToVariant(const Cn& number)
{
    switch (number.format()) {
    case Cn::Boolean:
        return number.value() != 0;
    case Cn::Char:
        return number.character();
    case Cn::Integer:
        if (number.value() <= std::numeric_limits<int>::max())
            return static_cast<int>(number.value());
        break;
    case Cn::Real:
    case Cn::Complex:
        break;
    }
    return number.value();
}

} // namespace

QVariant expressionToVariant(const Expression& expression)
{
    if (expression.isString())
        return expression.stringValue();
    if (expression.isReal())
        return numberToVariant(expression.toReal());
    if (!expression.isVector() && !expression.isList())
        return expression.toString();

    QVariantList elements;
    for (const Expression& element : expression.toExpressionList())
        elements.append(expressionToVariant(element));
    return elements;
}

Expression variantToExpression(const QVariant& value)
{
    if (value.userType() == QMetaType::QString)
        return Expression(value.toString());
    if (value.canConvert<double>())
        return Expression(Cn(value.toDouble()));
    if (value.canConvert<QVariantList>()) {
        QList<Expression> elements;
        for (const QVariant& element : value.value<QVariantList>())
            elements.append(variantToExpression(element));
        return Expression::constructList(elements);
    }
    if (value.canConvert<QObject*>())
        return Expression::constructCustomObject(value, nullptr);
    return {};
}

} // namespace NorvaneUtils
