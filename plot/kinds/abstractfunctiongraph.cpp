/*
 * Evaluates the lambda of a plot and keeps the intervals of its parameters. The constructor ties
 * the analyzer's stack to m_parameterValues, so that resultAt() only has to write numbers there
 * and run the lambda again. Ends of intervals are kept as expressions and worked out when read, by
 * a separate analyzer. A change of interval or resolution ends in invalidateSamples(), through
 * which derived kinds learn that their points are out of date.
 */
#include "kinds/abstractfunctiongraph.h"

#include <norvane/vector.h>

#include <QCoreApplication>

namespace Norvane {

AbstractFunctionGraph::AbstractFunctionGraph(const PlotKind& kind, const Expression& lambda,
                                             const QSharedPointer<Variables>& variables)
    : m_kind(kind)
    , m_expression(lambda)
    , m_analyzer(variables ? QSharedPointer<Variables>::create(*variables) : variables)
{
    m_analyzer.setExpression(lambda);
    m_analyzer.simplify();

    const QStringList names = parameters();
    QVector<Object*> stack;
    // The lambda may have its parameters in another order than the kind. For a kind with x, y and
    // a lambda of y, x the stack holds the addresses of values 1 and 0, so resultAt(2, 5) still
    // means x=2 and y=5. A name that the kind lacks would get index -1, outside the array.
    for (const QString& name : lambda.bvarList())
        stack.append(&m_parameterValues.at(names.indexOf(name)));
    m_analyzer.setStack(stack);
}

QString AbstractFunctionGraph::typeName() const
{
    return QCoreApplication::translate("QCoreApplication", m_kind.name);
}

QStringList AbstractFunctionGraph::errors() const
{
    QStringList messages = m_errors + m_analyzer.errors();
    messages.removeDuplicates();
    return messages;
}

void AbstractFunctionGraph::addError(const QString& message)
{
    if (!m_errors.contains(message))
        m_errors.append(message);
}

std::optional<std::array<double, 3>> AbstractFunctionGraph::coordinatesIn(const Object* result)
{
    const auto* vector = objectCast<Vector>(result);
    if (!vector)
        return std::nullopt;
    // Starts as zeros, so a vector of 2 entries gives 0 for the third; of 5 entries the last two
    // are ignored.
    std::array<double, 3> coordinates{};
    for (int index = 0; index < std::min<int>(vector->size(), coordinates.size()); ++index) {
        const std::optional<Cn> entry = numberIn(vector->at(index));
        coordinates[index] = entry ? entry->value() : noValue;
    }
    return coordinates;
}

Expression AbstractFunctionGraph::calculate(const Expression& end) const
{
    // The graph's own analyzer would lose its lambda and its stack.
    Analyzer analyzer(m_analyzer.variables());
    analyzer.setExpression(end);
    return analyzer.calculate();
}

double AbstractFunctionGraph::valueOf(const Expression& end) const
{
    if (end.isReal())
        return end.toReal().value();
    // An end is not a sample: a complex one stands for its real part, and what is no number for 0.
    const Expression value = calculate(end);
    const Cn* number = objectCast<Cn>(value.tree());
    return number ? number->value() : 0;
}

QPair<Expression, Expression> AbstractFunctionGraph::interval(const QString& parameter, bool evaluate) const
{
    const auto ends = m_intervals.value(parameter);
    return evaluate ? qMakePair(calculate(ends.first), calculate(ends.second)) : ends;
}

QPair<double, double> AbstractFunctionGraph::interval(const QString& parameter) const
{
    const auto ends = m_intervals.value(parameter);
    return {valueOf(ends.first), valueOf(ends.second)};
}

Range AbstractFunctionGraph::range(int index, Range fallback) const
{
    // interval() gives two numbers even for a parameter that has no interval, so this must be
    // asked first.
    if (!hasInterval(index))
        return fallback;
    const auto [min, max] = interval(parameters().at(index));
    return {min, max};
}

bool AbstractFunctionGraph::setInterval(const QString& parameter, const Expression& min,
                                        const Expression& max)
{
    // The ends are compared with the values that the variables have now, but stored as expressions
    // and calculated anew at each reading. Equal ends pass.
    const Range range{valueOf(min), valueOf(max)};
    const Expression zero{Cn()};
    return range.min <= range.max
           && storeInterval(parameter, range, min.isCorrect() ? min : zero, max.isCorrect() ? max : zero);
}

bool AbstractFunctionGraph::setInterval(const QString& parameter, double min, double max)
{
    if (min > max)
        return false;
    return storeInterval(parameter, {min, max}, Expression(Cn(min)), Expression(Cn(max)));
}

bool AbstractFunctionGraph::storeInterval(const QString& parameter, Range range, const Expression& min,
                                          const Expression& max)
{
    // Asked before anything is stored, so a refusal leaves the old interval and the samples as
    // they were.
    if (!acceptsInterval(parameter, range))
        return false;
    m_intervals.insert(parameter, {min, max});
    invalidateSamples();
    return true;
}

bool AbstractFunctionGraph::acceptsInterval(const QString&, Range) const
{
    return true;
}

void AbstractFunctionGraph::clearIntervals()
{
    m_intervals.clear();
    invalidateSamples();
}

void AbstractFunctionGraph::setResolution(int resolution)
{
    m_resolution = resolution;
    invalidateSamples();
}

} // namespace Norvane
