#include <norvane/importqmetaobject.h>

#include "types/commands/arguments.h"
#include "types/typeshapes.h"

#include <norvane/analyzer.h>
#include <norvane/norvaneutils.h>

#include <QCoreApplication>
#include <QMetaProperty>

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
            return Expression(Cn(object->setProperty(m_name.constData(), toVariant(args.last()))));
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

/// The object stays what it is. Only the signature changes its type.
class QObjectCastToParent final : public FunctionDefinition
{
public:
    explicit QObjectCastToParent(const QByteArray& className)
        : m_class(className)
    {
    }

    Expression operator()(const QList<Expression>& args) override
    {
        // A copy shares the ownership of the object, whatever pointer type the argument holds it by: it
        // keeps the object alive if the argument is the last one to hold it.
        return withObject(QString::fromUtf8(m_class), args, 1, [&](const QObject*) { return args.first(); });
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
