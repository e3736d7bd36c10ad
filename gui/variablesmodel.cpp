/*
 * Maps the rows of a table view to the entries of a shared table of variables. A row number is
 * turned into a name through a cached list, and the name then finds the value in the live table.
 * Edits arrive through setData(), which either stores a value and reports the one cell, or renames
 * and resets the model.
 */
#include <norvane/gui/variablesmodel.h>

#include <norvane/norvaneutils.h>

#include <QCoreApplication>

namespace Norvane {

namespace {

// Real numbers stay doubles so that views can format them; complex numbers and other objects
// become text, and null becomes an empty string.
QVariant shownValue(const Object* value)
{
    const Cn* number = objectCast<Cn>(value);
    if (number && !number->isComplex())
        return number->value();
    return value ? value->toString() : QString();
}

// A double passes unchanged, since it cannot contain markup.
QVariant asTip(const QVariant& text)
{
    return text.userType() == QMetaType::QString ? NorvaneUtils::tipText(text.toString()) : text;
}

} // namespace

VariablesModel::VariablesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

VariablesModel::VariablesModel(const QSharedPointer<Variables>& vars, QObject* parent)
    : QAbstractTableModel(parent)
    , m_vars(vars)
{
}

void VariablesModel::setVariables(const QSharedPointer<Variables>& vars)
{
    m_vars = vars;
    // The copy and the names are cleared together, because names() trusts the list for as long as
    // the copy shares the table's data.
    m_seen.clear();
    m_names.clear();
}

int VariablesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : names().size();
}

/// The names in the table's own order. They are listed again only after the table has changed: any change
/// to it, through whatever member, detaches its data from the copy that was taken when they were listed.
const QStringList& VariablesModel::names() const
{
    if (!m_vars) {
        m_names.clear();
    } else if (!m_vars->isSharedWith(m_seen)) {
        // Only the keys of this copy are used; values are read from the table itself.
        m_seen = *m_vars;
        m_names = m_seen.keys();
    }
    return m_names;
}

/// An index may be older than the last change to the table.
bool VariablesModel::holds(const QModelIndex& index) const
{
    return hasIndex(index.row(), index.column());
}

// Call holds() first: the row is not checked here.
QString VariablesModel::nameAt(const QModelIndex& index) const
{
    return names().at(index.row());
}

QVariant VariablesModel::data(const QModelIndex& index, int role) const
{
    if (!holds(index))
        return {};

    const QString name = nameAt(index);
    const auto value = [&] { return shownValue(m_vars->value(name)); };
    if (index.column() == ValueColumn)
        return role == Qt::DisplayRole ? value() : QVariant();

    switch (role) {
    case Qt::DisplayRole:
        return name;
    case Qt::ToolTipRole:
        return asTip(value());
    case Qt::WhatsThisRole:
        return asTip(QStringLiteral("%1 := %2").arg(name, value().toString()));
    default:
        return {};
    }
}

bool VariablesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without a table there are no rows, so holds() also keeps the two functions below from using
    // a null table.
    if (role != Qt::EditRole || !value.isValid() || !holds(index))
        return false;
    if (index.column() == NameColumn)
        return rename(nameAt(index), value.toString());
    return storeValue(index, NorvaneUtils::variantToExpression(value));
}

bool VariablesModel::storeValue(const QModelIndex& index, const Expression& value)
{
    if (!value.isCorrect() || value.toString().isEmpty())
        return false;

    m_vars->modify(nameAt(index), value);
    Q_EMIT dataChanged(index, index);
    return true;
}

bool VariablesModel::rename(const QString& from, const QString& to)
{
    // Renaming a variable to its present name is refused too, as that name is taken.
    if (to.trimmed().isEmpty() || m_vars->contains(to))
        return false;

    beginResetModel();
    m_vars->rename(from, to);
    endResetModel();
    return true;
}

Qt::ItemFlags VariablesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Views are not offered names for editing, though setData() accepts a rename from code.
    return (Qt::ItemIsSelectable | Qt::ItemIsEnabled)
        .setFlag(Qt::ItemIsEditable, m_editable && index.column() == ValueColumn);
}

QVariant VariablesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == NameColumn)
            return QCoreApplication::translate("@title:column", "Name");
        if (section == ValueColumn)
            return QCoreApplication::translate("@title:column", "Value");
    }
    return {};
}

void VariablesModel::insertVariable(const QString& name, const Expression& value)
{
    if (!m_vars)
        return;

    // A reset, not a row insertion, because the table decides where a new name lands.
    beginResetModel();
    m_vars->modify(name, value);
    endResetModel();
}

void VariablesModel::updateInformation()
{
    beginResetModel();
    endResetModel();
}

} // namespace Norvane
