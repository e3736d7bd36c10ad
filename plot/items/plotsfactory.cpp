#include <norvane/plot/plotsfactory.h>

#include "kinds/plotkindregistry.h"

#include <norvane/analyzer.h>
#include <norvane/plot/functiongraph.h>

#include <QCoreApplication>

namespace Norvane {

namespace {

/// Q_GLOBAL_STATIC needs a public constructor.
struct ConstructibleFactory : PlotsFactory
{
};

Q_GLOBAL_STATIC(ConstructibleFactory, theFactory)

/// The value of a declaration, with an equation a=b turned into a-b.
Expression formulaToPlot(const Expression& expression)
{
    return (expression.isDeclaration() ? expression.declarationValue() : expression).equationToFunction();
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

    Analyzer analyzer(variables ? variables : m_defaultVariables);
    analyzer.setExpression(formulaToPlot(expression));
    analyzer.setExpression(analyzer.dependenciesToLambda());
    builder.m_variables = variables;
    builder.m_expression = analyzer.expression();
    if (!analyzer.isCorrect()) {
        builder.m_errors = analyzer.errors();
        return builder;
    }

    const PlotKindRegistry* registry = PlotKindRegistry::self();
    builder.m_kindId = registry->kindFor(builder.m_expression, analyzer.type(), dimension);
    if (!registry->contains(builder.m_kindId)) {
        builder.m_errors.append(QCoreApplication::tr("Function '%1' not recognized")
                                    .arg(builder.m_expression.toString().toHtmlEscaped()));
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
