#pragma once

#include <norvane/plot/export.h>
#include <norvane/plot/plottingenums.h>

#include <QColor>
#include <QSet>
#include <QString>

namespace Norvane {

class Expression;
class PlotsModel;
class Variables;

/// A row of a PlotsModel. Setting the name, the colour or the visibility makes the model emit dataChanged().
class NORVANE_PLOT_EXPORT PlotItem
{
    Q_DISABLE_COPY_MOVE(PlotItem)

public:
    PlotItem(const QString& name, const QColor& color);
    virtual ~PlotItem();

    /// The lambda that is plotted.
    virtual const Expression& expression() const = 0;
    /// The description that users see.
    virtual QString display() const = 0;
    /// The item's own table, borrowed.
    virtual Variables* variables() const = 0;
    /// The translated name of the kind of plot.
    virtual QString typeName() const = 0;
    /// The kind's icon in the icon theme.
    virtual QString iconName() const = 0;
    /// A Dimension.
    virtual int spaceDimension() const = 0;
    virtual CoordinateSystem coordinateSystem() const = 0;

    QString name() const { return m_name; }
    void setName(const QString& name);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    /// Labels for the application's own use.
    QSet<QString> tags() const { return m_tags; }
    void addTags(const QSet<QString>& tags) { m_tags.unite(tags); }
    void clearTags() { m_tags.clear(); }

    /// Called by the model that takes the item over.
    void setModel(PlotsModel* model) { m_model = model; }
    /// The model that holds the item, or null.
    PlotsModel* model() const { return m_model; }
    /// Tells the model, if there is one, that the item has changed.
    void emitDataChanged();

private:
    QString m_name;
    QColor m_color;
    bool m_visible = true;
    QSet<QString> m_tags;
    PlotsModel* m_model = nullptr;
};

} // namespace Norvane

Q_DECLARE_METATYPE(Norvane::PlotItem*)
