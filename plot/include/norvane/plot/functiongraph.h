#pragma once

#include <norvane/expression.h>
#include <norvane/plot/plotitem.h>

#include <QPair>

#include <memory>

namespace Norvane {

class AbstractFunctionGraph;

/// The plot of a lambda: the base of PlaneCurve, SpaceCurve and Surface. PlotBuilder::create() makes them.
class NORVANE_PLOT_EXPORT FunctionGraph : public PlotItem
{
public:
    /// Takes @p graph over.
    explicit FunctionGraph(AbstractFunctionGraph* graph);
    ~FunctionGraph() override;

    const Expression& expression() const override;
    QString display() const override { return m_display; }
    Variables* variables() const override;
    QString typeName() const override;
    QString iconName() const override;
    int spaceDimension() const override;
    CoordinateSystem coordinateSystem() const override;

    void setDisplay(const QString& display) { m_display = display; }

    /// What went wrong in checking the lambda, and in any sample since, each message once. A plot with
    /// failed samples, such as 1/x at 0, is drawn all the same.
    QStringList errors() const;
    bool isCorrect() const;

    /// The names of the lambda's parameters, in the order in which the kind of plot takes them.
    QStringList parameters() const;

    /// The ends of a parameter's interval as they were set, or calculated. Empty if it has none.
    QPair<Expression, Expression> interval(const QString& parameter, bool evaluate) const;
    /// The ends as numbers. 0 stands for an end that is missing or is no number.
    QPair<double, double> interval(const QString& parameter) const;
    /// Confines one parameter, and tells the model so that the plot is sampled again. The others keep their
    /// default ranges. False if the ends are out of order, or out of the bounds of the kind of plot.
    bool setInterval(const QString& parameter, const Expression& min, const Expression& max);
    bool setInterval(const QString& parameter, double min, double max);
    bool hasIntervals() const;
    /// Takes effect with the next update.
    void clearIntervals();

    /// The number of steps in which y=f(x) and x=f(y) are sampled. Takes effect with the next update.
    void setResolution(int resolution);

protected:
    AbstractFunctionGraph* graph() const { return m_graph.get(); }

private:
    const std::unique_ptr<AbstractFunctionGraph> m_graph;
    QString m_display;
};

} // namespace Norvane
