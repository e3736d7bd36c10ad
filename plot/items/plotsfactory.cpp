#include <norvane/plot/plotsfactory.h>

#include "kinds/plotkindregistry.h"

#include <norvane/abstractexpressiontransformer.h>
#include <norvane/analyzer.h>
#include <norvane/ci.h>
#include <norvane/container.h>
#include <norvane/norvaneutils.h>
#include <norvane/plot/functiongraph.h>

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace Norvane {

namespace {

/// Q_GLOBAL_STATIC needs a public constructor.
struct ConstructibleFactory : PlotsFactory
{
};

Q_GLOBAL_STATIC(ConstructibleFactory, theFactory)

/// The formula that an expression plots: the value of a declaration.
Expression formulaOf(const Expression& expression)
{
    return expression.isDeclaration() ? expression.declarationValue() : expression;
}

/// Copies a tree with the stored values in place of the free identifiers of some names, so that a lambda
/// can take those names as parameters without capturing what the formula meant by them.
class ValueSubstitution final : public AbstractExpressionTransformer
{
public:
    ValueSubstitution(const Variables& variables, QStringList names)
        : m_variables(&variables)
        , m_names(std::move(names))
    {
    }

    Object* walkVariable(const Ci* identifier) override
    {
        const bool replaced = identifier->depth() == Ci::freeDepth && m_names.contains(identifier->name());
        const Object* value = replaced ? m_variables->value(identifier->name()) : nullptr;
        return value ? value->copy() : identifier->copy();
    }

private:
    const Variables* m_variables;
    QStringList m_names;
};

/// A lambda of @p parameters, in that order, that takes @p body over.
Expression lambdaOf(const QStringList& parameters, std::unique_ptr<Object> body)
{
    auto lambda = std::make_unique<Container>(Container::lambda);
    for (const QString& name : parameters) {
        auto bvar = std::make_unique<Container>(Container::bvar);
        bvar->appendBranch(new Ci(name));
        lambda->appendBranch(bvar.release());
    }
    lambda->appendBranch(body.release());

    auto root = std::make_unique<Container>(Container::math);
    root->appendBranch(lambda.release());
    Expression::computeDepth(root.get());
    return Expression(root.release());
}

/// The lambda of an equation's difference a-b, given all the parameters of the kind of @p dimension that
/// draws where it is 0, so that the plot is the set of points that satisfy the equation. The parameters that
/// the equation lacks come after its own. Unchanged if no such kind takes every unknown.
Expression zeroSetLambda(const Expression& difference, Dimension dimension, const Variables& variables)
{
    if (!difference.isLambda())
        return difference;

    const QStringList parameters = difference.bvarList();
    QStringList added;
    for (const QString& name : PlotKindRegistry::self()->zeroSetParameters(parameters, dimension)) {
        if (!parameters.contains(name))
            added.append(name);
    }
    if (added.isEmpty())
        return difference;

    // A stored y in x=y is a value, which the new parameter y must not capture.
    ValueSubstitution substitution(variables, added);
    std::unique_ptr<Object> body(substitution.walk(difference.lambdaBody().tree()));
    return lambdaOf(parameters + added, std::move(body));
}

} // namespace

FunctionGraph* PlotBuilder::create(const QColor& color, const QString& name) const
{
    if (!canDraw())
        return nullptr;

    FunctionGraph* item = PlotKindRegistry::self()->build(m_kindId, m_expression, m_variables);
    item->setColor(color);
    item->setName(name);
    item->setDisplay(m_display);
    return item;
}

PlotsFactory::PlotsFactory()
    : m_defaultVariables(QSharedPointer<Variables>::create())
{
}

PlotsFactory::~PlotsFactory() = default;

PlotsFactory* PlotsFactory::self()
{
    return theFactory;
}

PlotBuilder PlotsFactory::requestPlot(const Expression& expression, Dimension dimension,
                                      const QSharedPointer<Variables>& variables) const
{
    PlotBuilder builder;
    if (expression.isCorrect())
        builder.m_display = expression.toString();
    if (builder.m_display.isEmpty()) {
        builder.m_errors.append(QCoreApplication::tr("The expression is not correct"));
        return builder;
    }

    const QSharedPointer<Variables>& table = variables ? variables : m_defaultVariables;
    const Expression formula = formulaOf(expression);
    Analyzer analyzer(table);
    analyzer.setExpression(formula.equationToFunction());
    analyzer.setExpression(analyzer.dependenciesToLambda());
    if (formula.isEquation() && analyzer.isCorrect())
        analyzer.setExpression(zeroSetLambda(analyzer.expression(), dimension, *table));
    builder.m_variables = variables;
    builder.m_expression = analyzer.expression();
    if (!analyzer.isCorrect()) {
        builder.m_errors = analyzer.errors();
        return builder;
    }

    // An equation is drawn as the points that satisfy it, or not at all: q=1 is no polar curve r=q-1.
    const PlotKindRegistry* registry = PlotKindRegistry::self();
    const auto drawn =
        formula.isEquation() ? PlotKindRegistry::Drawn::AsZeroSet : PlotKindRegistry::Drawn::AnyWay;
    builder.m_kindId = registry->kindFor(builder.m_expression, analyzer.type(), dimension, drawn);
    if (!registry->contains(builder.m_kindId)) {
        builder.m_errors.append(QCoreApplication::tr("Function '%1' not recognized")
                                    .arg(NorvaneUtils::quoted(builder.m_expression.toString())));
    }
    return builder;
}

QStringList PlotsFactory::examples(Dimensions dimensions) const
{
    QStringList texts;
    for (const Dimension dimension : {Dim1D, Dim2D, Dim3D}) {
        if (dimensions.testFlag(dimension))
            texts += PlotKindRegistry::self()->examples(dimension);
    }
    return texts;
}

} // namespace Norvane
