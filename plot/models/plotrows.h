#pragma once

#include <norvane/plot/plotsmodel.h>

namespace Norvane {

/// The item in a row of any model that answers PlotsModel::PlotRole. Null without a model, without such a
/// row, and for an item of another dimension.
inline PlotItem* plotInRow(const QAbstractItemModel* model, int row, Dimension dimension)
{
    if (!model || !model->hasIndex(row, 0))
        return nullptr;
    auto* item = model->index(row, 0).data(PlotsModel::PlotRole).value<PlotItem*>();
    return item && item->spaceDimension() == dimension ? item : nullptr;
}

/// The visible items of one class, in the order of their rows.
template <typename Item>
QVector<const Item*> visiblePlots(const QAbstractItemModel* model, Dimension dimension)
{
    QVector<const Item*> items;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const auto* item = dynamic_cast<const Item*>(plotInRow(model, row, dimension));
        if (item && item->isVisible())
            items.append(item);
    }
    return items;
}

} // namespace Norvane
