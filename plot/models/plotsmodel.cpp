/*
 * Holds the plots as rows of a list and owns them: an item is deleted when its row is removed or
 * its place is taken by another. Text goes through requestPlot() to a PlotBuilder, which tells
 * whether it can be drawn before an item is made. An item's model() marks it as held, and
 * addPlot() and updatePlot() check it so that no item gets two owners. Views learn of changes
 * through the insert, remove and dataChanged signals, and reach the items themselves through
 * PlotRole.
 */
#include <norvane/plot/plotsmodel.h>

#include <norvane/norvaneutils.h>
#include <norvane/plot/functiongraph.h>
#include <norvane/plot/plotsfactory.h>

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QRandomGenerator>

namespace Norvane {

namespace {

// ColumnCount is not a column: standing last, it equals the number of those before it.
enum Column { NameColumn, PlotColumn, ColumnCount };

PlotBuilder requestPlot(const QString& text, Dimension dimension, const QSharedPointer<Variables>& variables)
{
    const Expression expression(text, text.startsWith(QLatin1Char('<')));
    return PlotsFactory::self()->requestPlot(expression, dimension, variables);
}

QColor randomColor()
{
    // Only the hue varies, from 0 to 254; saturation and brightness are fixed, so a random colour
    // is never pale or dark.
    return QColor::fromHsv(QRandomGenerator::global()->bounded(255), 255, 225);
}

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

void applyResolution(PlotItem* item, int resolution)
{
    // Items that are no FunctionGraph have no resolution to set and are left alone.
    if (auto* graph = dynamic_cast<FunctionGraph*>(item))
        graph->setResolution(resolution);
}

} // namespace

PlotsModel::PlotsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

PlotsModel::~PlotsModel()
{
    clear();
}

int PlotsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int PlotsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

PlotItem* PlotsModel::itemAt(const QModelIndex& index) const
{
    // value() gives null for a row beyond the list, where at() would fail an assertion.
    return index.isValid() ? m_items.value(index.row()) : nullptr;
}

QVariant PlotsModel::data(const QModelIndex& index, int role) const
{
    PlotItem* item = itemAt(index);
    if (!item)
        return {};

    const bool isName = index.column() == NameColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return isName ? item->name() : item->display();
    case Qt::DecorationRole:
        return isName ? swatch(item->color()) : QIcon::fromTheme(item->iconName());
    case Qt::ToolTipRole:
        return NorvaneUtils::tipText(item->name());
    case Qt::StatusTipRole:
        return item->typeName();
    case Qt::CheckStateRole:
        // The empty QVariant keeps views from drawing a check box in the plot column.
        return isName ? QVariant(item->isVisible() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case DimensionRole:
        return item->spaceDimension();
    case PlotRole:
        // The model keeps ownership; the pointer is good only until the row is removed or its item
        // replaced.
        return QVariant::fromValue(item);
    case DescriptionRole:
        return item->display();
    default:
        return {};
    }
}

bool PlotsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    PlotItem* item = itemAt(index);
    if (!item)
        return false;

    switch (role) {
    case Qt::DecorationRole:
        item->setColor(value.value<QColor>());
        return true;
    case Qt::CheckStateRole:
        item->setVisible(value.toBool());
        return true;
    case Qt::EditRole:
        // The column decides what an edit means: a new expression for the plot, otherwise a new
        // name, which must not be empty.
        if (index.column() == PlotColumn)
            return setExpression(index, NorvaneUtils::variantToExpression(value));
        if (value.toString().isEmpty())
            return false;
        item->setName(value.toString());
        return true;
    default:
        return false;
    }
}

bool PlotsModel::setExpression(const QModelIndex& index, const Expression& expression)
{
    const PlotItem* item = itemAt(index);
    // Asking for the item's own dimension means that an edit cannot turn a plane plot into a space
    // plot.
    const PlotBuilder builder =
        PlotsFactory::self()->requestPlot(expression, static_cast<Dimension>(item->spaceDimension()));
    if (!builder.canDraw())
        return false;

    // An unchanged expression keeps its item, and with it any pointers to it. A new one takes over
    // the colour and the name.
    if (item->expression() != expression)
        replaceItem(index.row(), builder.create(item->color(), item->name()));
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags PlotsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

QVariant PlotsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        if (section == NameColumn)
            return QCoreApplication::translate("@title:column", "Name");
        if (section == PlotColumn)
            return QCoreApplication::translate("@title:column", "Plot");
    }
    return QAbstractListModel::headerData(section, orientation, role);
}

QHash<int, QByteArray> PlotsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(DescriptionRole, "description");
    return names;
}

bool PlotsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Subtracting avoids the overflow that row + count could have. With 3 items, row 2 and count 2
    // are refused, since 2 > 1.
    if (parent.isValid() || row < 0 || count < 1 || count > m_items.size() - row)
        return false;

    beginRemoveRows(parent, row, row + count - 1);
    // The same row is taken each time, because the items after it move up.
    for (; count > 0; --count)
        delete m_items.takeAt(row);
    endRemoveRows();
    return true;
}

void PlotsModel::clear()
{
    // The class is named because the destructor calls this, when overrides in a derived class can
    // no longer run. An empty model fails the count check, so no signals are sent.
    PlotsModel::removeRows(0, m_items.size());
}

QStringList PlotsModel::addFunction(const QString& expression, Dimension dim,
                                    const QSharedPointer<Variables>& vars)
{
    // Skips names that the variables already use: with f1 and f2 taken, a counter at 1 moves on to
    // 3. Without variables nothing is checked.
    while (vars && vars->contains(freeId()))
        ++m_namingCounter;

    const PlotBuilder builder = requestPlot(expression, dim, vars);
    if (!builder.canDraw())
        return builder.errors();

    // Some errors show only once the item exists. Until release() the pointer owns it, so a faulty
    // item is deleted on return, after its errors are copied.
    std::unique_ptr<FunctionGraph> item(builder.create(randomColor(), freeId()));
    if (!item->isCorrect())
        return item->errors();
    addPlot(item.release());
    return {};
}

bool PlotsModel::canAddFunction(const QString& expression, int dim, const QSharedPointer<Variables>& vars)
{
    return requestPlot(expression, static_cast<Dimension>(dim), vars).canDraw();
}

void PlotsModel::addPlot(PlotItem* item)
{
    // A model holds the item already, and would delete it too.
    if (!item || item->model())
        return;

    // The new row's number is the size before the append. The item gets its model and resolution
    // before endInsertRows() lets views ask for it.
    beginInsertRows({}, m_items.size(), m_items.size());
    item->setModel(this);
    applyResolution(item, m_resolution);
    m_items.append(item);
    endInsertRows();
    // Counts for plots that came with their own name too, so the next free id still moves on.
    ++m_namingCounter;
}

void PlotsModel::replaceItem(int row, PlotItem* item)
{
    item->setModel(this);
    // Putting an item in its own place must not delete it. Otherwise the old item is deleted after
    // the new one is in the list.
    if (m_items.at(row) != item)
        delete std::exchange(m_items[row], item);
}

void PlotsModel::updatePlot(int row, PlotItem* item)
{
    if (!item)
        return;
    const bool isRow = hasIndex(row, NameColumn);
    // An item that another row holds, of this model or of another, would be deleted twice.
    if (item->model() && !(isRow && m_items.at(row) == item))
        return;

    if (isRow) {
        replaceItem(row, item);
        Q_EMIT dataChanged(index(row, NameColumn), index(row, PlotColumn));
    } else {
        // The caller has given the item away even when the row does not exist, so it is deleted
        // here rather than leaked.
        delete item;
    }
}

void PlotsModel::emitChanged(PlotItem* item)
{
    // For an item that is not in the list indexOf() gives -1, which makes an invalid index and no
    // signal.
    const QModelIndex changed = index(m_items.indexOf(item), NameColumn);
    if (changed.isValid())
        Q_EMIT dataChanged(changed, changed);
}

void PlotsModel::setResolution(int resolution)
{
    // Remembered so that addPlot() can apply it to items that come later.
    m_resolution = resolution;
    for (PlotItem* item : std::as_const(m_items))
        applyResolution(item, resolution);
}

QModelIndex PlotsModel::indexForName(const QString& name) const
{
    // Names need not be unique; the first row with the name wins.
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->name() == name)
            return index(row, NameColumn);
    }
    return {};
}

QString PlotsModel::freeId() const
{
    return QLatin1Char('f') + QString::number(m_namingCounter);
}

} // namespace Norvane
