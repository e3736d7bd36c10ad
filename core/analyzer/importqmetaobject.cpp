#include <norvane/importqmetaobject.h>

#include "types/commands/arguments.h"
#include "types/typeshapes.h"

#include <norvane/analyzer.h>
#include <norvane/norvaneutils.h>

#include <QCoreApplication>
#include <QMetaProperty>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace Norvane {

using namespace TypeShapes;

namespace {

using Commands::failure;

/// Gives use(object) for the object in the first of exactly @p count arguments.
template <class Use>
Expression withObject(const QString& name, const QList<Expression>& args, int count, Use use)
{
    if (args.size() != count)
        return failure(Commands::wrongCountError(name));
    const auto* custom = objectCast<CustomObject>(args.first().tree());
    QObject* const object = custom ? custom->value().value<QObject*>() : nullptr;
    if (!object)
        return failure(
            QCoreApplication::tr("Invalid parameter type for '%1', was expected an object").arg(name));
    return use(object);
}

/// The strings of a property are data: unlike variantToExpression(), this never reads them as formulas.
Expression propertyToExpression(const QVariant& value)
{
    if (value.userType() == QMetaType::QString)
        return Expression::constructString(value.toString());
    if (!value.canConvert<QVariantList>())
        return NorvaneUtils::variantToExpression(value);

    QList<Expression> elements;
    for (const QVariant& element : value.value<QVariantList>())
        elements.append(propertyToExpression(element));
    return Expression::constructList(elements);
}

class QObjectGet final : public FunctionDefinition
{
public:
    explicit QObjectGet(const QByteArray& name)
        : m_name(name)
    {
    }

    Expression operator()(const QList<Expression>& args) override
    {
        const QString name = QString::fromUtf8(m_name);
        return withObject(name, args, 1, [&](const QObject* object) {
            Expression value = propertyToExpression(object->property(m_name.constData()));
            if (!value.tree())
                return failure(QCoreApplication::tr("Cannot read the property '%1'").arg(name));
            return value;
        });
    }

private:
    QByteArray m_name;
};

/// @p x as an @p Integer, if it is a whole number in its range. The bounds are powers of 2, so that they are
/// exact as doubles even for 64 bits.
template <typename Integer>
std::optional<QVariant> whole(double x)
{
    const double end = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
    const double start = std::numeric_limits<Integer>::is_signed ? -end : 0;
    if (x != std::trunc(x) || x < start || x >= end)
        return std::nullopt;
    return QVariant::fromValue(static_cast<Integer>(x));
}

/// @p value as a property of the type @p type holds it, or nothing if the property cannot hold it as it is. A
/// number is converted here, since Qt's conversion would wrap it round, round it to a whole number, or move
/// an odd whole number beyond 2^52 to its neighbour. What is no number is left to the property to judge.
std::optional<QVariant> propertyValue(int type, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Double:
        break;
    default:
        return value;
    }

    const double x = value.toDouble();
    switch (type) {
    case QMetaType::Char:
        return whole<char>(x);
    case QMetaType::SChar:
        return whole<signed char>(x);
    case QMetaType::UChar:
        return whole<unsigned char>(x);
    case QMetaType::Short:
        return whole<short>(x);
    case QMetaType::UShort:
        return whole<unsigned short>(x);
    case QMetaType::Int:
        return whole<int>(x);
    case QMetaType::UInt:
        return whole<unsigned int>(x);
    case QMetaType::Long:
        return whole<long>(x);
    case QMetaType::ULong:
        return whole<unsigned long>(x);
    case QMetaType::LongLong:
        return whole<qlonglong>(x);
    case QMetaType::ULongLong:
        return whole<qulonglong>(x);
    case QMetaType::Float:
        if (std::isfinite(x) && std::fabs(x) > FLT_MAX)
            return std::nullopt;
        return QVariant(static_cast<float>(x));
    default:
        return value;
    }
}

class QObjectSet final : public FunctionDefinition
{
public:
    QObjectSet(const QByteArray& name, bool takesString)
        : m_name(name)
        , m_takesString(takesString)
    {
    }

    Expression operator()(const QList<Expression>& args) override
    {
        return withObject(QString::fromUtf8(m_name), args, 2, [&](QObject* object) {
            std::optional<QVariant> value = toVariant(args.last());
            const QMetaObject* metaObject = object->metaObject();
            const QMetaProperty property =
                metaObject->property(metaObject->indexOfProperty(m_name.constData()));
            if (property.isValid())
                value = propertyValue(property.userType(), *value);
            return Expression(Cn(value && object->setProperty(m_name.constData(), *value)));
        });
    }

private:
    QVariant toVariant(const Expression& value) const
    {
        // Only the property can tell the empty string from the empty list.
        const auto* list = objectCast<List>(value.tree());
        if (m_takesString && list && list->isEmpty())
            return QString();
        return value.isCustomObject() ? value.customObjectValue() : NorvaneUtils::expressionToVariant(value);
    }

    QByteArray m_name;
    bool m_takesString;
};

/// The object stays what it is. The result holds it as a QObject, and the signature gives it the type of the
/// parent class.
class QObjectCastToParent final : public FunctionDefinition
{
public:
    explicit QObjectCastToParent(const QByteArray& className)
        : m_class(className)
    {
    }

    Expression operator()(const QList<Expression>& args) override
    {
        // The result shares the ownership of the object, whatever pointer type the argument holds it by: it
        // keeps the object alive if the argument is the last one to hold it.
        return withObject(QString::fromUtf8(m_class), args, 1, [&](QObject* object) {
            const auto* held = static_cast<const CustomObject*>(args.first().tree());
            return Expression(held->copyHolding(QVariant::fromValue(object)));
        });
    }

private:
    QByteArray m_class;
};

/// The name of the class as an identifier of the language.
QString identifier(const QMetaObject& metaObject)
{
    return QString::fromUtf8(metaObject.className()).replace(QLatin1String("::"), QLatin1String("_"));
}

ExpressionType propertyType(const QMetaProperty& property)
{
    switch (property.type()) {
    case QVariant::Int:
    case QVariant::Double:
        return number();
    case QVariant::String:
        return listOf(ExpressionType(ExpressionType::Char));
    default:
        return ExpressionType(QString::fromUtf8(property.typeName()));
    }
}

} // namespace

ImportQMetaObject::ImportQMetaObject(Analyzer* analyzer)
    : m_analyzer(analyzer)
{
}

void ImportQMetaObject::import(const QMetaObject& metaObject)
{
    BuiltinMethods* const table = m_analyzer->builtinMethods();
    const QString prefix = identifier(metaObject);
    const ExpressionType objectType(prefix);

    for (int index = 0; index < metaObject.propertyCount(); ++index) {
        const QMetaProperty property = metaObject.property(index);
        const QString name = QString::fromUtf8(property.name());
        const ExpressionType valueType = propertyType(property);
        if (property.isReadable()) {
            table->insertFunction(prefix + QLatin1Char('_') + name, signature({objectType, valueType}),
                                  new QObjectGet(property.name()));
        }
        if (property.isWritable()) {
            table->insertFunction(prefix + QLatin1String("_set_") + name,
                                  signature({objectType, valueType, boolean()}),
                                  new QObjectSet(property.name(), property.type() == QVariant::String));
        }
    }

    if (const QMetaObject* parent = metaObject.superClass()) {
        table->insertFunction(prefix + QLatin1String("_toParent"),
                              signature({objectType, ExpressionType(identifier(*parent))}),
                              new QObjectCastToParent(metaObject.className()));
    }
}

} // namespace Norvane
