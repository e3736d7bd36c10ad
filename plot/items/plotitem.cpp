/*
 * Keeps a plot's name, colour and visibility; each setter stores the value first and then notifies
 * the model.
 */
#include <norvane/plot/plotitem.h>

#include <norvane/plot/plotsmodel.h>

namespace Norvane {

PlotItem::PlotItem(const QString& name, const QColor& color)
    : m_name(name)
    , m_color(color)
{
}

PlotItem::~PlotItem() = default;

void PlotItem::setName(const QString& name)
{
    m_name = name;
    emitDataChanged();
}

void PlotItem::setColor(const QColor& color)
{
    m_color = color;
    emitDataChanged();
}

void PlotItem::setVisible(bool visible)
{
    m_visible = visible;
    emitDataChanged();
}

void PlotItem::emitDataChanged()
{
    // An item can be changed while it has no model, and then nobody is told.
    if (m_model)
        m_model->emitChanged(this);
}

} // namespace Norvane
