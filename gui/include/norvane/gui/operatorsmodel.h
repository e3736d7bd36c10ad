#pragma once

#include <norvane/gui/export.h>
#include <norvane/operator.h>
#include <norvane/variables.h>

#include <QAbstractTableModel>

/// A read-only table of all that a user can call: the operators, with their help, and then the variables.
class NORVANE_GUI_EXPORT OperatorsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// A variable has its value for a description, and neither parameters nor an example.
    enum Column { NameColumn, DescriptionColumn, ParametersColumn, ExampleColumn, ColumnCount };

    /// Answered in the first column only.
    enum Role {
        /// Despite its name, true for an operator and false for a variable.
        IsVariableRole = Qt::UserRole + 1,
        /// description(); empty for a variable.
        DescriptionRole
    };

    /// Lists the operators only, until setVariables().
    explicit OperatorsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Shares @p variables, which may be null. Views learn of it through updateInformation().
    void setVariables(const QSharedPointer<Norvane::Variables>& variables) { m_vars = variables; }
    /// Resets the model. The table of variables is not watched, so its owner calls this after a change.
    void updateInformation();

    /// The first column of the operator's row; invalid if @p name is no operator's.
    QModelIndex indexForOperatorName(const QString& name) const;
    /// The prototype of the operator at @p index as HTML, with parameter @p param, counted from 0, in bold.
    /// Empty if there is no operator at @p index.
    QString parameterHelp(const QModelIndex& index, int param, bool inbounds) const;

    /// A prototype as HTML. Parameter @p param is bold, and with @p inbounds so are the bounds of a function
    /// that has them. The name is red if the function has no such parameter.
    static QString standardFunctionCallHelp(const QString& funcname, int param, int paramcount, bool inbounds,
                                            bool isbounded);
    /// What the operator does, translated.
    static QString description(const Norvane::Operator& op);
    /// How the operator is called, as in sum(par1 : var=from..to).
    static QString sample(const Norvane::Operator& op);
    /// A function of x that uses the operator.
    static QString example(const Norvane::Operator& op);

    /// The run of letters that ends just before @p pos; empty if there is none.
    Q_INVOKABLE static QString lastWord(int pos, const QString& exp);

private:
    QVariant variableText(int position, int column) const;

    QSharedPointer<Norvane::Variables> m_vars;
};
