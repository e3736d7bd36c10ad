/*
 * Presents the callable operators and a shared table of variables as one flat list, and builds the
 * texts that explain how an operator is called. The rows below callableOperatorCount are
 * operators, where row r stands for type r + 1; the rows after them are variables in the table's
 * own order. The model keeps no copy of either, so data() reads afresh at each call, and
 * updateInformation() must follow a change to the variables for views to notice it. The static
 * text functions depend on no model and can be used alone.
 */
#include <norvane/gui/operatorsmodel.h>
#include <norvane/norvaneutils.h>

#include "operatorhelp.h"

#include <QCoreApplication>
#include <QFont>

using Norvane::Operator;

namespace {

// Also false for the row -1 of an invalid index, so callers need no separate test for that.
bool isOperatorRow(int row)
{
    return row >= 0 && row < callableOperatorCount;
}

// Row 0 gives type 1, plus. The cast is sound because the callable types have no gaps. A
// variable's row gives onone, for which description() is empty.
Operator operatorInRow(int row)
{
    return Operator(isOperatorRow(row) ? static_cast<Operator::OperatorType>(row + 1) : Operator::onone);
}

// Expects a column that exists, as data() has checked; the default case therefore stands for
// ExampleColumn.
QString operatorText(const Operator& op, int column)
{
    switch (column) {
    case OperatorsModel::NameColumn:
        return op.name();
    case OperatorsModel::DescriptionColumn:
        return OperatorsModel::description(op);
    case OperatorsModel::ParametersColumn:
        return OperatorsModel::sample(op);
    default:
        return OperatorsModel::example(op);
    }
}

QFont italicFont()
{
    QFont font;
    font.setItalic(true);
    return font;
}

QString boldIf(bool isCurrent, const QString& text)
{
    return isCurrent
               ? QCoreApplication::translate("Current parameter in function prototype", "<b>%1</b>").arg(text)
               : text;
}

// Gives " : var=from..to" for sum and product if they are bounded, " : var" for other bounded
// operators, and nothing for the rest. The two parts are translated separately and joined in this
// order.
QString boundsSyntax(const Operator& op)
{
    QString bounds;
    if (op.isBounded())
        bounds = QCoreApplication::translate("Syntax for function bounding", " : var");
    if (op.operatorType() == Operator::sum || op.operatorType() == Operator::product)
        bounds += QCoreApplication::translate("Syntax for function bounding values", "=from..to");
    return bounds;
}

} // namespace

OperatorsModel::OperatorsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// A cell has no children, hence 0 for a valid parent; otherwise a tree view would repeat the table
// below its cells.
int OperatorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : callableOperatorCount + (m_vars ? m_vars->size() : 0);
}

int OperatorsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant OperatorsModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    // Checks against the present number of rows, since an index may outlive a variable that was
    // removed. Without this, variableText() could step past the end of the table.
    if (!hasIndex(row, column))
        return {};

    switch (role) {
    case Qt::DisplayRole:
        return isOperatorRow(row) ? operatorText(operatorInRow(row), column)
                                  : variableText(row - callableOperatorCount, column);
    case Qt::FontRole:
        return column == DescriptionColumn ? italicFont() : QVariant();
    case IsVariableRole:
        return column == NameColumn ? isOperatorRow(row) : QVariant();
    case DescriptionRole:
        return column == NameColumn ? description(operatorInRow(row)) : QVariant();
    default:
        return {};
    }
}

// Needs a table and a position within it. Both follow from the check in data(), as rows after the
// operators exist only while there is a table. It steps from the beginning, so later rows take
// longer to reach.
QVariant OperatorsModel::variableText(int position, int column) const
{
    const auto entry = std::next(m_vars->constBegin(), position);
    if (column == NameColumn)
        return entry.key();
    if (column == DescriptionColumn && entry.value())
        return entry.value()->toString();
    return {};
}

QVariant OperatorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};

    switch (section) {
    case NameColumn:
        return QCoreApplication::translate("@title:column", "Name");
    case DescriptionColumn:
        return QCoreApplication::translate("@title:column", "Description");
    case ParametersColumn:
        return QCoreApplication::translate("@title:column", "Parameters");
    case ExampleColumn:
        return QCoreApplication::translate("@title:column", "Example");
    default:
        return {};
    }
}

QHash<int, QByteArray> OperatorsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(IsVariableRole, "isVariable");
    names.insert(DescriptionRole, "description");
    return names;
}

// There is nothing to reload between the two calls; they make views drop their indexes and read
// all rows again.
void OperatorsModel::updateInformation()
{
    beginResetModel();
    endResetModel();
}

// The inverse of operatorInRow(). Type onone becomes row -1, and types above the callable ones
// fall among the variables' rows, so both give an invalid index.
QModelIndex OperatorsModel::indexForOperatorName(const QString& name) const
{
    const int row = Operator::toOperatorType(name) - 1;
    return isOperatorRow(row) ? index(row, NameColumn) : QModelIndex();
}

QString OperatorsModel::parameterHelp(const QModelIndex& index, int param, bool inbounds) const
{
    if (!isOperatorRow(index.row()))
        return {};

    const Operator op = operatorInRow(index.row());
    const int count = Operator::nparams(op.operatorType());
    if (count != Operator::variadic)
        return standardFunctionCallHelp(op.name(), param, count, inbounds, op.isBounded());
    // With no fixed number of parameters, just the current one is named: param 1 shows as par2.
    // Passing both texts to one arg() call keeps a % in the first from being taken for a marker.
    return QCoreApplication::translate("n-ary function prototype", "<em>%1</em>(..., <b>par%2</b>, ...)")
        .arg(op.name(), QString::number(param + 1));
}

QString OperatorsModel::standardFunctionCallHelp(const QString& funcname, int param, int paramcount,
                                                 bool inbounds, bool isbounded)
{
    // With two parameters, param 1 fits and par2 is bold; param 2 does not, so the name turns red
    // and no parameter is bold. Inside the bounds of a bounded function, the number of parameters
    // before them is not judged.
    const bool fits = param < paramcount || (inbounds && isbounded);
    const QString head =
        fits ? QCoreApplication::translate("Function name in function prototype", "<em>%1</em>(")
             : QCoreApplication::translate("Uncorrect function name in function prototype",
                                           "<em style='color:red'><b>%1</b></em>(");

    QStringList parameters;
    for (int i = 0; i < paramcount; ++i) {
        const QString name =
            QCoreApplication::translate("Parameter in function prototype", "par%1").arg(i + 1);
        parameters.append(boldIf(i == param, name));
    }

    QString help = head.arg(NorvaneUtils::quoted(funcname));
    help += parameters.join(QCoreApplication::translate("Function parameter separator", ", "));
    if (isbounded) {
        // Translated on first use, and kept for the life of the process.
        static const QString bounds =
            QCoreApplication::translate("Current parameter is the bounding", " : bounds");
        help += boldIf(inbounds, bounds);
    }
    return help + u')';
}

QString OperatorsModel::description(const Operator& op)
{
    const OperatorHelp* help = operatorHelp(op.operatorType());
    return help ? QCoreApplication::tr(help->description) : QString();
}

// Two parameters give name(par1, par2), with any bounds before the closing bracket.
QString OperatorsModel::sample(const Operator& op)
{
    const QString head = QCoreApplication::tr("%1(").arg(op.name());
    const int count = Operator::nparams(op.operatorType());
    if (count == Operator::variadic)
        return QCoreApplication::tr("%1... parameters, ...%2)").arg(head, boundsSyntax(op));

    QStringList parameters;
    for (int number = 1; number <= count; ++number)
        parameters.append(QCoreApplication::tr("par%1").arg(number));
    return head + parameters.join(QLatin1String(", ")) + boundsSyntax(op) + u')';
}

// Gives x->x+2 for plus, which has an example of its own, and x->sin(x) for sin, which has none.
// An operator without help leaves the bare x->.
QString OperatorsModel::example(const Operator& op)
{
    QString text = QStringLiteral("x->");
    if (const OperatorHelp* help = operatorHelp(op.operatorType()))
        text += help->example ? QLatin1String(help->example) : QStringLiteral("%1(x)").arg(op.name());
    return text;
}

QString OperatorsModel::lastWord(int pos, const QString& exp)
{
    if (pos <= 0 || pos > exp.size())
        return {};

    // For "2+sin(x)" and position 5, this walks back over n, i and s, stops at the plus and gives
    // "sin". Digits end a word too, so "log2" at position 4 gives nothing.
    int start = pos;
    while (start > 0 && exp.at(start - 1).isLetter())
        --start;
    return exp.mid(start, pos - start);
}
