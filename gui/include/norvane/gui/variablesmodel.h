#pragma once

#include <norvane/gui/export.h>
#include <norvane/variables.h>

#include <QAbstractTableModel>

namespace Norvane {

/// Shows a table of variables, one to a row, and lets views edit their values. The table is shared and not
/// watched: whoever else changes it calls updateInformation().
class NORVANE_GUI_EXPORT VariablesModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<Norvane::Variables> variables READ variables WRITE setVariables)

public:
    enum Column { NameColumn, ValueColumn, ColumnCount };

    /// Shows no table until setVariables().
    explicit VariablesModel(QObject* parent = nullptr);
    /// Shares @p vars.
    explicit VariablesModel(const QSharedPointer<Variables>& vars, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    /// A value is given as a double if it is a real number, and otherwise as its infix text. As a tip that
    /// text is escaped where a view would take it for markup.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Stores a value or renames a variable; a rename resets the model, since the rows may change places.
    /// False, and nothing changes, for a value that cannot be read and for a name that is empty or taken.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// The table shown; null if there is none.
    QSharedPointer<Variables> variables() const { return m_vars; }
    /// Shares @p vars, which may be null. Views learn of it through updateInformation().
    void setVariables(const QSharedPointer<Variables>& vars);
    /// Stores a copy of @p value and resets the model. Without a table nothing happens.
    void insertVariable(const QString& name, const Expression& value);

    /// Whether views are offered the values for editing, as they are at first.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

public Q_SLOTS:
    /// Resets the model.
    void updateInformation();

private:
    bool holds(const QModelIndex& index) const;
    const QStringList& names() const;
    QString nameAt(const QModelIndex& index) const;
    bool storeValue(const QModelIndex& index, const Expression& value);
    bool rename(const QString& from, const QString& to);

    QSharedPointer<Variables> m_vars;
    bool m_editable = true;
    /// The table as names() last saw it, which shares the table's data for as long as neither changes.
    mutable QHash<QString, Object*> m_seen;
    mutable QStringList m_names;
};

} // namespace Norvane
