/*
 * Lists the example plots from dictionary files and shows the selected one through a small
 * PlotsModel. Each statement becomes a row that carries its expression as text and the path of its
 * file. Choosing another row empties the plot model and builds the plot anew from that text. The
 * plot model is made only when plotModel() is first called; until then a change of row is merely
 * remembered.
 */
#include <norvane/plot/plotsdictionarymodel.h>

#include <norvane/expressionstream.h>
#include <norvane/norvaneutils.h>
#include <norvane/plot/functiongraph.h>
#include <norvane/plot/plotsfactory.h>
#include <norvane/plot/plotsmodel.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

namespace Norvane {

namespace {

QStandardItem* newEntry(const Expression& statement, const QString& path)
{
    auto* entry = new QStandardItem(statement.name());
    if (const QStringList comments = statement.comments(); !comments.isEmpty()) {
        // The comment is the key for its own translation. The byte array has a name because
        // constData() is valid only as long as the array lives.
        const QByteArray comment = comments.first().trimmed().toUtf8();
        entry->setToolTip(
            NorvaneUtils::tipText(QCoreApplication::translate("dictionary", comment.constData())));
    }
    entry->setData(statement.toString(), PlotsDictionaryModel::ExpressionRole);
    entry->setData(path, PlotsDictionaryModel::FileRole);
    return entry;
}

} // namespace

PlotsDictionaryModel::PlotsDictionaryModel(QObject* parent)
    : QStandardItemModel(parent)
{
    setHorizontalHeaderLabels({QCoreApplication::translate("@title:column", "Name")});
}

// Rows are appended, so reading the same file twice lists its entries twice.
void PlotsDictionaryModel::createDictionary(const QString& path)
{
    QFile file(path);
    if (!file.open(QFile::ReadOnly | QFile::Text)) {
        qWarning() << "couldn't open" << path;
        return;
    }

    QTextStream text(&file);
    text.setCodec("UTF-8");
    ExpressionStream statements(&text);
    while (!statements.atEnd()) {
        // A statement with errors still gets a row; only a correct but empty one is skipped.
        const Expression statement = statements.next();
        // Blank lines and comments at the end of a file are no entry.
        if (!statement.isCorrect() || !statement.toString().isEmpty())
            appendRow(newEntry(statement, path));
    }
}

void PlotsDictionaryModel::createAllDictionaries()
{
    const QStringList paths =
        QStandardPaths::locateAll(QStandardPaths::AppLocalDataLocation, QStringLiteral("libnorvane/plots"),
                                  QStandardPaths::LocateDirectory);
    // All directories found are read, so files of the same name in two of them both add their
    // entries.
    for (const QString& path : paths) {
        const QDir directory(path);
        for (const QString& name : directory.entryList({QStringLiteral("*.plots")}))
            createDictionary(directory.filePath(name));
    }
}

PlotsModel* PlotsDictionaryModel::plotModel()
{
    if (!m_plots) {
        // The model is its parent, so the plot model is deleted along with it.
        m_plots = new PlotsModel(this);
        updatePlotsModel();
    }
    return m_plots;
}

void PlotsDictionaryModel::updatePlotsModel()
{
    if (!m_plots)
        return;
    // Cleared before the row is checked, so that a row outside the list leaves no old plot behind.
    m_plots->clear();

    const QModelIndex entry = index(m_currentRow, 0);
    if (!entry.isValid())
        return;

    const Expression statement(entry.data(ExpressionRole).toString());
    // The plane is tried first; space gets its turn only if no plane plot can draw the statement.
    PlotBuilder builder = PlotsFactory::self()->requestPlot(statement, Dim2D);
    if (!builder.canDraw())
        builder = PlotsFactory::self()->requestPlot(statement, Dim3D);
    if (builder.canDraw())
        m_plots->addPlot(builder.create(Qt::blue, entry.data().toString()));
}

int PlotsDictionaryModel::dimension()
{
    // Gives 0 when there is no plot, because the invalid index yields an empty QVariant.
    return plotModel()->index(0).data(PlotsModel::DimensionRole).toInt();
}

void PlotsDictionaryModel::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    updatePlotsModel();
}

void PlotsDictionaryModel::setCurrentIndex(const QModelIndex& index)
{
    // An invalid index has row -1, which empties the plot model.
    setCurrentRow(index.row());
}

} // namespace Norvane
