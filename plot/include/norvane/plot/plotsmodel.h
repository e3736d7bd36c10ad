#pragma once

#include <norvane/plot/plotitem.h>
#include <norvane/variables.h>

#include <QAbstractListModel>

namespace Norvane {

/// The plots that a view shows, one to a row: the name in column 0 and the description in column 1.
/// The model owns its items. Views may edit both columns, the colour (Qt::DecorationRole) and the
/// visibility (Qt::CheckStateRole).
class NORVANE_PLOT_EXPORT PlotsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DimensionRole = Qt::UserRole + 1, ///< PlotItem::spaceDimension()
        PlotRole,                         ///< the PlotItem*, borrowed
        DescriptionRole                   ///< PlotItem::display()
    };

    explicit PlotsModel(QObject* parent = nullptr);
    ~PlotsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// The tip is the plot's name, escaped where a view would take it for markup.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// Deletes the items. False, and nothing is removed, unless all the rows exist.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    /// Plots infix text or content MathML under a fresh name and in a random colour. Gives the reasons why
    /// nothing was added, or an empty list.
    Q_INVOKABLE QStringList addFunction(const QString& expression, Norvane::Dimension dim,
                                        const QSharedPointer<Norvane::Variables>& vars = {});
    /// Whether there is a kind of plot for @p expression in the Dimension @p dim.
    Q_INVOKABLE bool canAddFunction(const QString& expression, int dim,
                                    const QSharedPointer<Norvane::Variables>& vars = {});
    /// Removes all rows and deletes their items.
    Q_INVOKABLE void clear();

    /// Takes @p item over as the last row, and gives it the model's resolution. Null adds nothing, and so
    /// does an item that a model holds already.
    void addPlot(PlotItem* item);
    /// Takes @p item over in place of the item of @p row. If there is no such row, @p item is deleted. An
    /// item that another row holds already, of this model or of another, is refused and left where it is.
    void updatePlot(int row, PlotItem* item);
    /// Emits dataChanged() for the row of @p item, if it has one.
    void emitChanged(PlotItem* item);

    /// Sets FunctionGraph::setResolution() for the present items and for those that are added later.
    void setResolution(int resolution);

    /// Column 0 of the first row with this name; invalid if there is none.
    QModelIndex indexForName(const QString& name) const;
    /// The next default name: f0, f1 and so on.
    QString freeId() const;

private:
    PlotItem* itemAt(const QModelIndex& index) const;
    bool setExpression(const QModelIndex& index, const Expression& expression);
    void replaceItem(int row, PlotItem* item);

    QList<PlotItem*> m_items;
    int m_resolution = 500;
    int m_namingCounter = 0;
};

} // namespace Norvane
