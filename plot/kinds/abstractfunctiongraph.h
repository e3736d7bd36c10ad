#pragma once

#include "kinds/plotkindregistry.h"
#include "kinds/sampling.h"

#include <norvane/analyzer.h>

#include <QMap>
#include <QPair>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace Norvane {

/// What every graph tells about its kind.
class AbstractMappingGraph
{
public:
    virtual ~AbstractMappingGraph() = default;

    virtual QString typeName() const = 0;
    virtual QString iconName() const = 0;
    virtual int spaceDimension() const = 0;
    virtual CoordinateSystem coordinateSystem() const = 0;
};

/// The base of every kind of plot: a lambda, the intervals of its parameters, and the means to sample it.
/// FunctionGraph is its public face, and documents the functions that it forwards.
class AbstractFunctionGraph : public AbstractMappingGraph
{
    Q_DISABLE_COPY_MOVE(AbstractFunctionGraph)

public:
    /// @p lambda has the parameters of @p kind, in any order. The graph works on a copy of @p variables.
    AbstractFunctionGraph(const PlotKind& kind, const Expression& lambda,
                          const QSharedPointer<Variables>& variables);

    QString typeName() const override;
    QString iconName() const override { return QLatin1String(m_kind.iconName); }
    int spaceDimension() const override { return m_kind.spaceDimension; }
    CoordinateSystem coordinateSystem() const override { return m_kind.coordinateSystem; }
    QStringList parameters() const { return m_kind.parameters(); }

    const Expression& expression() const { return m_expression; }
    Variables* variables() const { return m_analyzer.variables().data(); }

    bool isCorrect() const { return m_errors.isEmpty() && m_analyzer.isCorrect(); }
    QStringList errors() const;

    QPair<Expression, Expression> interval(const QString& parameter, bool evaluate) const;
    QPair<double, double> interval(const QString& parameter) const;
    bool setInterval(const QString& parameter, const Expression& min, const Expression& max);
    bool setInterval(const QString& parameter, double min, double max);
    bool hasIntervals() const { return !m_intervals.isEmpty(); }
    void clearIntervals();

    int resolution() const { return m_resolution; }
    void setResolution(int resolution);

protected:
    /// The lambda's result for one value of each parameter, in the order of parameters(). Builds no tree
    /// but the result. Empty where the sample fails, with the reason in errors().
    template <typename... Values>
    Expression resultAt(Values... values)
    {
        static_assert(sizeof...(values) <= maxParameters);
        Cn* parameter = m_parameterValues.data();
        (parameter++->setValue(double{values}), ...);
        return m_analyzer.calculateLambda();
    }

    // A sample becomes numbers here, and only here. A number whose imaginary part is not 0 has no point in
    // the plane or in space, so it counts as a failed sample does: nothing is drawn there.

    /// What valueAt() and vectorAt() give where the sample fails.
    static constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

    /// The result as a number, a real 0 if it is something else; nothing where the sample fails or has no
    /// real value.
    template <typename... Values>
    std::optional<Cn> numberAt(Values... values)
    {
        const Expression result = resultAt(values...);
        return result.tree() ? numberIn(result.tree()) : std::nullopt;
    }

    /// The result if it is a number with a real value; nothing where the sample fails or gives something
    /// else.
    template <typename... Values>
    std::optional<Cn> definedValueAt(Values... values)
    {
        return definedNumberIn(resultAt(values...).tree());
    }

    /// The first three entries of the result if it is a vector, 0 for each that is missing or is no number;
    /// nothing where the sample fails, gives something else, or has an entry with no real value.
    template <typename... Values>
    std::optional<std::array<double, 3>> definedVectorAt(Values... values)
    {
        const auto coordinates = coordinatesIn(resultAt(values...).tree());
        return coordinates
                       && std::none_of(coordinates->begin(), coordinates->end(),
                                       [](double coordinate) { return std::isnan(coordinate); })
                   ? coordinates
                   : std::nullopt;
    }

    /// numberAt() as a double: noValue where that gives nothing.
    template <typename... Values>
    double valueAt(Values... values)
    {
        const std::optional<Cn> number = numberAt(values...);
        return number ? number->value() : noValue;
    }

    /// The first three entries of a result that is a vector, 0 for each that is missing or is no number and
    /// noValue for each with no real value; noValue for all three where the sample fails.
    template <typename... Values>
    std::array<double, 3> vectorAt(Values... values)
    {
        const Expression result = resultAt(values...);
        if (!result.tree())
            return {noValue, noValue, noValue};
        return coordinatesIn(result.tree()).value_or(std::array<double, 3>{});
    }

    /// The number that @p result is, or a real 0 if it is something else; nothing for a number whose
    /// imaginary part is not 0.
    static std::optional<Cn> numberIn(const Object* result)
    {
        const Cn* number = objectCast<Cn>(result);
        if (!number)
            return Cn();
        return number->isComplex() ? std::nullopt : std::optional<Cn>(*number);
    }

    /// The number that @p result is if it has a real value; nothing if it is something else.
    static std::optional<Cn> definedNumberIn(const Object* result)
    {
        return objectCast<Cn>(result) ? numberIn(result) : std::nullopt;
    }

    /// Whether the parameter at @p index of parameters() has an interval.
    bool hasInterval(int index) const { return m_intervals.contains(parameters().at(index)); }
    /// The interval of the parameter at @p index of parameters(), or else @p fallback.
    Range range(int index, Range fallback) const;

    /// Lets a kind refuse intervals that make no sense for a parameter.
    virtual bool acceptsInterval(const QString& parameter, Range range) const;
    /// Called when an interval or the resolution has changed.
    virtual void invalidateSamples() {}

    /// Holds the simplified lambda.
    const Analyzer& analyzer() const { return m_analyzer; }
    void addError(const QString& message);

private:
    static constexpr int maxParameters = 3;

    /// The first three entries of a vector, as valueAt() reads a number, 0 for each that is missing or is no
    /// number; nothing if @p result is no vector.
    static std::optional<std::array<double, 3>> coordinatesIn(const Object* result);
    Expression calculate(const Expression& end) const;
    double valueOf(const Expression& end) const;
    bool storeInterval(const QString& parameter, Range range, const Expression& min, const Expression& max);

    const PlotKind& m_kind;
    const Expression m_expression;
    /// In the order of parameters(). The analyzer's stack points at them, in the order of the lambda.
    std::array<Cn, maxParameters> m_parameterValues{Cn(), Cn(), Cn()};
    Analyzer m_analyzer;
    int m_resolution = 200;
    QStringList m_errors;
    QMap<QString, QPair<Expression, Expression>> m_intervals;
};

} // namespace Norvane
