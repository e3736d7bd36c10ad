#pragma once

#include <norvane/expression.h>
#include <norvane/plot/export.h>
#include <norvane/plot/plottingenums.h>
#include <norvane/variables.h>

#include <QColor>

namespace Norvane {

class FunctionGraph;

/// The answer to PlotsFactory::requestPlot(): the means to make a plot, or the reasons why there is none.
class NORVANE_PLOT_EXPORT PlotBuilder
{
public:
    /// Whether a kind of plot was found and nothing went wrong: only then does create() make an item.
    bool canDraw() const { return m_errors.isEmpty() && !m_kindId.isEmpty(); }
    /// Translated reasons why nothing can be drawn; empty if canDraw().
    QStringList errors() const { return m_errors; }

    /// A new item, owned by the caller, with its own copy of the variables. Null unless canDraw().
    FunctionGraph* create(const QColor& color, const QString& name) const;

    /// The lambda to plot.
    Expression expression() const { return m_expression; }
    /// The expression that was asked for, as infix text.
    QString display() const { return m_display; }

private:
    friend class PlotsFactory;

    QSharedPointer<Variables> m_variables;
    QString m_kindId;
    QStringList m_errors;
    Expression m_expression;
    QString m_display;
};

/// Finds the kind of plot that suits an expression.
class NORVANE_PLOT_EXPORT PlotsFactory
{
public:
    virtual ~PlotsFactory();

    /// The one factory; null once the process has destroyed it on its way out.
    static PlotsFactory* self();

    /// The kind follows from the names of the parameters, or of the unknowns, and from the type of the
    /// result. A declaration plots its value, and an equation the points that satisfy it. Without
    /// @p variables only the constants are known.
    PlotBuilder requestPlot(const Expression& expression, Dimension dimension,
                            const QSharedPointer<Variables>& variables = {}) const;

    /// Expressions, as infix text, that can be plotted in one of the @p dimensions.
    QStringList examples(Dimensions dimensions) const;

protected:
    PlotsFactory();

private:
    const QSharedPointer<Variables> m_defaultVariables;
};

} // namespace Norvane
