#pragma once

#include <norvane/plot/planecurve.h>
#include <norvane/plot/plotsfactory.h>

#include <memory>

/// The curve for infix text that is known to give one. It has not been sampled yet.
inline std::unique_ptr<Norvane::PlaneCurve>
planeCurve(const QString& text, const QSharedPointer<Norvane::Variables>& variables = {})
{
    using namespace Norvane;
    const PlotBuilder builder = PlotsFactory::self()->requestPlot(Expression(text), Dim2D, variables);
    if (!builder.canDraw())
        qFatal("No curve for %s: %s", qPrintable(text), qPrintable(builder.errors().join("; ")));
    return std::unique_ptr<PlaneCurve>(static_cast<PlaneCurve*>(builder.create(Qt::red, "curve")));
}
