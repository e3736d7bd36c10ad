/*
 * Puts a plot item in front of an AbstractFunctionGraph, which holds the expression, the intervals
 * and the errors; the item adds a name, a colour and the link to a model. Questions go straight
 * through to the graph. Setting an interval also notifies the model, once the graph has accepted
 * it. PlaneCurve, SpaceCurve and Surface build on it and hand their own kind of graph to the
 * constructor.
 */
#include <norvane/plot/functiongraph.h>

#include "kinds/abstractfunctiongraph.h"

namespace Norvane {

FunctionGraph::FunctionGraph(AbstractFunctionGraph* graph)
    : PlotItem(QStringLiteral("123123213123"), Qt::black)
    , m_graph(graph)
{
}

FunctionGraph::~FunctionGraph() = default;

const Expression& FunctionGraph::expression() const
{
    return m_graph->expression();
}

Variables* FunctionGraph::variables() const
{
    return m_graph->variables();
}

QString FunctionGraph::typeName() const
{
    return m_graph->typeName();
}

QString FunctionGraph::iconName() const
{
    return m_graph->iconName();
}

int FunctionGraph::spaceDimension() const
{
    return m_graph->spaceDimension();
}

CoordinateSystem FunctionGraph::coordinateSystem() const
{
    return m_graph->coordinateSystem();
}

QStringList FunctionGraph::errors() const
{
    return m_graph->errors();
}

bool FunctionGraph::isCorrect() const
{
    return m_graph->isCorrect();
}

QStringList FunctionGraph::parameters() const
{
    return m_graph->parameters();
}

QPair<Expression, Expression> FunctionGraph::interval(const QString& parameter, bool evaluate) const
{
    return m_graph->interval(parameter, evaluate);
}

QPair<double, double> FunctionGraph::interval(const QString& parameter) const
{
    return m_graph->interval(parameter);
}

bool FunctionGraph::setInterval(const QString& parameter, const Expression& min, const Expression& max)
{
    // The graph decides first. It refuses reversed ends, such as 5 to 2, and then nothing has
    // changed, so the model is not told.
    if (!m_graph->setInterval(parameter, min, max))
        return false;
    emitDataChanged();
    return true;
}

bool FunctionGraph::setInterval(const QString& parameter, double min, double max)
{
    if (!m_graph->setInterval(parameter, min, max))
        return false;
    emitDataChanged();
    return true;
}

bool FunctionGraph::hasIntervals() const
{
    return m_graph->hasIntervals();
}

void FunctionGraph::clearIntervals()
{
    m_graph->clearIntervals();
}

void FunctionGraph::setResolution(int resolution)
{
    m_graph->setResolution(resolution);
}

} // namespace Norvane
