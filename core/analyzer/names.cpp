// What the analyzer knows about names: which are stored, which are bound, and what they may hold.

#include "analyzer/analyzerprivate.h"
#include "tree/binding.h"
#include "tree/treeutils.h"
#include "tree/walk.h"
#include <norvane/norvaneutils.h>

#include <QCoreApplication>

#include <algorithm>

namespace Norvane {

namespace {

/// Whether @p op can give a vector or a matrix, or a list that holds some.
bool passesShapeOn(Operator::OperatorType op)
{
    switch (op) {
    case Operator::plus:
    case Operator::minus:
    case Operator::times:
    case Operator::divide:
    case Operator::power:
    case Operator::sum:
    case Operator::product:
    case Operator::diff:
    case Operator::scalarproduct:
    case Operator::selector:
    case Operator::union_:
    case Operator::map:
    case Operator::filter:
    case Operator::transpose:
    case Operator::function:
        return true;
    default:
        return false;
    }
}

bool isVectorOrMatrix(const Object* node)
{
    return objectCast<Vector>(node) || objectCast<Matrix>(node);
}

bool givesVectorOrMatrix(const ExpressionType& signature)
{
    ExpressionType result = signature.returnValue();
    if (result.type() == ExpressionType::List)
        result = result.contained();
    return result.type() == ExpressionType::Vector || result.type() == ExpressionType::Matrix
           || result.type() == ExpressionType::Many;
}

} // namespace

AnalyzerPrivate::Binders::Binders(AnalyzerPrivate& analyzer, const QStringList& names, Shape shape)
    : m_analyzer(analyzer)
    , m_outerCount(analyzer.m_binders.size())
{
    for (const QString& name : names)
        analyzer.m_binders.append({name, shape});
}

AnalyzerPrivate::Binders::~Binders()
{
    m_analyzer.m_binders.resize(m_outerCount);
}

Shape AnalyzerPrivate::Binders::shapeFor(const Object* node)
{
    const Apply* apply = objectCast<Apply>(node);
    return apply && !apply->domain() ? Shape::Number : Shape::Open;
}

bool AnalyzerPrivate::isBound(const QString& name) const
{
    return std::any_of(m_binders.begin(), m_binders.end(),
                       [&name](const auto& binder) { return binder.first == name; });
}

/// Whether @p name still means the constant, rather than a bound variable or another value.
bool AnalyzerPrivate::isEulersNumber(const QString& name) const
{
    const Cn* stored = objectCast<Cn>(m_variables->value(name));
    return !isBound(name) && stored && *stored == Cn::e();
}

Shape AnalyzerPrivate::shapeOf(const Object* tree) const
{
    if (isVectorOrMatrix(tree))
        return Shape::Compound;
    if (const Ci* identifier = objectCast<Ci>(tree))
        return shapeOfName(identifier->name());
    const Apply* apply = objectCast<Apply>(tree);
    if (apply && !passesShapeOn(apply->operatorType()))
        return Shape::Number;

    Shape shape = Shape::Number;
    anyChild(tree, [&](const Object* child, Scope) {
        shape = std::max(shape, shapeOf(child));
        return shape == Shape::Compound;
    });
    return shape;
}

Shape AnalyzerPrivate::shapeOfName(const QString& name) const
{
    for (auto binder = m_binders.rbegin(); binder != m_binders.rend(); ++binder) {
        if (binder->first == name)
            return binder->second;
    }
    return m_variables->contains(name) ? shapeOfStored(name) : ownShape(name);
}

/// The shape of what @p name holds itself, whatever the names in it hold.
Shape AnalyzerPrivate::ownShape(const QString& name) const
{
    if (const Object* stored = m_variables->value(name))
        return anyNode(stored, isVectorOrMatrix) ? Shape::Compound : Shape::Number;
    const bool isCompound =
        m_builtins.definition(name) && givesVectorOrMatrix(m_builtins.signatures().value(name));
    return isCompound ? Shape::Compound : Shape::Number;
}

/// The shape of the stored value of @p name with what the names in it lead to. It is worked out for each
/// stored name once, after the names that it leads to, and kept until one of those changes: a chain of
/// definitions costs what it adds.
Shape AnalyzerPrivate::shapeOfStored(const QString& name) const
{
    const QMap<QString, ExpressionType> signatures = m_builtins.signatures();
    if (!signatures.isSharedWith(m_shapeSignatures)) {
        m_storedShapes.clear();
        m_shapeSignatures = signatures;
    }
    m_storedShapes.follow(m_variables.data());
    if (const Shape* known = m_storedShapes.find(name))
        return *known;

    // Values that lead to one another have one shape together, which the walk of them all gives.
    const std::optional<QStringList> order = definitionOrder(
        *m_variables, name, [this](const QString& reached) { return !m_storedShapes.find(reached); });
    if (!order)
        return shapeOfReachable(name);

    for (const QString& stored : *order) {
        const QStringList reached = NorvaneUtils::dependencies(m_variables->value(stored));
        Shape shape = ownShape(stored);
        for (const QString& next : reached) {
            const Shape* known = m_storedShapes.find(next);
            shape = std::max(shape, known ? *known : ownShape(next));
        }
        m_storedShapes.insert(stored, shape, Names(reached.begin(), reached.end()));
    }
    return *m_storedShapes.find(name);
}

Shape AnalyzerPrivate::shapeOfReachable(const QString& name) const
{
    const QStringList reached = reachableNames({name});
    const bool isCompound = std::any_of(reached.begin(), reached.end(), [this](const QString& next) {
        return ownShape(next) == Shape::Compound;
    });
    return isCompound ? Shape::Compound : Shape::Number;
}

QStringList AnalyzerPrivate::reachableNames(const QStringList& names) const
{
    QStringList reached;
    Names seen;
    const auto reach = [&](const QStringList& found) {
        for (const QString& name : found) {
            if (!seen.contains(name)) {
                seen.insert(name);
                reached.append(name);
            }
        }
    };

    reach(names);
    for (int i = 0; i < reached.size(); ++i)
        reach(NorvaneUtils::dependencies(m_variables->value(reached.at(i))));
    return reached;
}

QStringList AnalyzerPrivate::undefinedAmong(const QStringList& names) const
{
    QStringList undefined;
    std::copy_if(names.begin(), names.end(), std::back_inserter(undefined), [this](const QString& name) {
        return !m_variables->contains(name) && !m_builtins.definition(name);
    });
    return undefined;
}

void AnalyzerPrivate::failUnknown(const QStringList& names)
{
    const QString separator = QCoreApplication::translate("identifier separator in error message", "', '");
    m_run.fail(
        QCoreApplication::tr("Unknown identifier: '%1'").arg(NorvaneUtils::quoted(names).join(separator)));
}

/// Simplifies @p value and stores it under the declared name, unless something has failed.
ObjectPtr AnalyzerPrivate::declare(const Container* declaration, ObjectPtr value)
{
    value = simp(std::move(value));
    m_run.checkNesting(value.get());
    if (!m_run.hasFailed())
        insertVariable(declaredName(declaration), value.get());
    return value;
}

bool AnalyzerPrivate::insertVariable(const QString& name, const Object* value)
{
    if (!NorvaneUtils::isLambda(value) && NorvaneUtils::mentionsAnyOf({name}, value)) {
        m_run.fail(QCoreApplication::translate("By a cycle i mean a variable that depends on itself",
                                               "Defined a variable cycle"));
        return false;
    }
    m_variables->modify(name, value);
    return true;
}

} // namespace Norvane
