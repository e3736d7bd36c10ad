/*
 * Keeps the kinds of plot in a map and finds the one that fits a lambda. An expression is matched
 * by its parameter names, dimension and type in kindFor(), which gives an id; build() turns that
 * id into a graph item. The map is ordered by id, so the first match does not depend on the order
 * in which the kinds were registered.
 */
#include "kinds/plotkindregistry.h"

#include <norvane/expressiontype.h>

#include <algorithm>

using namespace Norvane;

namespace {

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

QStringList PlotKind::parameters() const
{
    QStringList names;
    for (const char letter : QLatin1String(parameterLetters))
        names.append(QChar::fromLatin1(letter));
    return names;
}

ExpressionType PlotKind::expectedType() const
{
    const ExpressionType number(ExpressionType::Value);
    ExpressionType lambda(ExpressionType::Lambda);
    // The last type added to a lambda is its result, so the numbers for the parameters must go in
    // first. Letters "t" with size 3 give number -> vector of 3.
    for (int count = parameters().size(); count > 0; --count)
        lambda.addParameter(number);
    lambda.addParameter(resultSize == 1 ? number
                                        : ExpressionType(ExpressionType::Vector, number, resultSize));
    return lambda;
}

bool PlotKind::drawsZeroSet() const
{
    // Two letters and a number in the plane qualify; a polar curve with the single letter "q" does
    // not.
    const int coordinates = spaceDimension == Dim3D ? 3 : 2;
    return resultSize == 1 && int(qstrlen(parameterLetters)) == coordinates;
}

QString PlotKind::id() const
{
    // Sorting makes the letters "rp" and "pr" give the same id, and a kind registered later under
    // that id replaces the earlier one.
    return QStringLiteral("%1|%2|%3")
        .arg(QString::number(spaceDimension), QString::number(coordinateSystem),
             sorted(parameters()).join(QLatin1Char(',')));
}

// The registry is made on the first call, so static objects in different source files can register
// in whatever order they are initialised.
PlotKindRegistry* PlotKindRegistry::self()
{
    // Never destroyed, because an application's static objects may hold graphs to the very end.
    static auto* const registry = new PlotKindRegistry;
    return registry;
}

QString PlotKindRegistry::kindFor(const Expression& lambda, const ExpressionType& type, int dimension,
                                  Drawn drawn) const
{
    // A sum binds names too, but cannot be sampled.
    if (!lambda.isLambda())
        return {};

    // Both sides are sorted, so the order in which the lambda names its parameters does not matter
    // here.
    const QStringList parameters = sorted(lambda.bvarList());
    for (const auto& [id, kind] : m_kinds) {
        if (sorted(kind.parameters()) == parameters && kind.spaceDimension == dimension
            && (drawn == Drawn::AnyWay || kind.drawsZeroSet()) && type.canReduceTo(kind.expectedType()))
            return id;
    }
    return {};
}

QStringList PlotKindRegistry::zeroSetParameters(const QStringList& unknowns, int dimension) const
{
    // The unknowns may be fewer than the parameters, and an empty list fits the first zero set
    // kind of the dimension.
    for (const auto& [id, kind] : m_kinds) {
        QStringList parameters = kind.parameters();
        const auto taken = [&parameters](const QString& name) { return parameters.contains(name); };
        if (kind.spaceDimension == dimension && kind.drawsZeroSet()
            && std::all_of(unknowns.begin(), unknowns.end(), taken))
            return parameters;
    }
    return {};
}

FunctionGraph* PlotKindRegistry::build(const QString& id, const Expression& lambda,
                                       const QSharedPointer<Variables>& variables) const
{
    // An unknown id makes at() throw std::out_of_range. The reference points into the map, not to
    // a copy, so that the graph can go on referring to it.
    const PlotKind& kind = m_kinds.at(id);
    return kind.buildItem(kind, lambda, variables);
}

QStringList PlotKindRegistry::examples(int dimension) const
{
    QStringList texts;
    for (const auto& [id, kind] : m_kinds) {
        if (kind.spaceDimension != dimension)
            continue;
        for (const char* example : kind.examples)
            texts.append(QLatin1String(example));
    }
    return texts;
}
