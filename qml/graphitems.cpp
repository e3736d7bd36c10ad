/*
 * Helpers shared by both graph items: they add a function to a model of the right type and turn
 * script numbers into integer pixels.
 */
#include "graphitems.h"

#include <norvane/plot/plotsmodel.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

/// Beyond any screen, and still an int when multiplied by a device pixel ratio.
constexpr double mostPixels = 1e6;

int truncated(double pixels)
{
    // Converting NaN or a value beyond the int range would be undefined, so both are handled
    // before the cast. The cast cuts towards zero: -2.7 gives -2.
    return std::isnan(pixels) ? 0 : static_cast<int>(std::clamp(pixels, -mostPixels, mostPixels));
}

} // namespace

QStringList addFunctionTo(QAbstractItemModel* model, const QString& expression, Norvane::Dimension dimension,
                          const QSharedPointer<Norvane::Variables>& variables)
{
    // The cast also yields null for a null model, which is then refused like one of another type.
    if (auto* plots = qobject_cast<Norvane::PlotsModel*>(model))
        return plots->addFunction(expression, dimension, variables);

    constexpr auto refusal =
        QT_TRANSLATE_NOOP("QCoreApplication", "only can add plots to a PlotsModel instance");
    qWarning("%s", refusal);
    return {QCoreApplication::tr(refusal)};
}

QPoint wholePixels(double x, double y)
{
    return {truncated(x), truncated(y)};
}

QSize pixelSize(const QSizeF& size)
{
    // Rounding first keeps a product such as 149.9999 from losing a pixel.
    return {truncated(std::round(size.width())), truncated(std::round(size.height()))};
}
