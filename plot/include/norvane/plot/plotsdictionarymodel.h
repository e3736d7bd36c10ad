#pragma once

#include <norvane/plot/export.h>

#include <QPointer>
#include <QStandardItemModel>

namespace Norvane {

class PlotsModel;

/// A catalogue of named plots, with a preview of the current one.
///
/// The entries come from "*.plots" files. These are scripts in which each statement is an entry, usually
/// a declaration; its first comment becomes the tool tip.
class NORVANE_PLOT_EXPORT PlotsDictionaryModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Role {
        ExpressionRole = Qt::UserRole + 1, ///< the statement as infix text
        FileRole                           ///< the path of the file that holds it
    };

    explicit PlotsDictionaryModel(QObject* parent = nullptr);

    /// Appends the entries of one file. A file that cannot be opened is passed over with a warning.
    void createDictionary(const QString& path);
    /// Appends the entries of every file in "libnorvane/plots" under the application's data locations.
    void createAllDictionaries();

    /// The preview: a child of this model that holds the plot of the current entry, if that has one.
    PlotsModel* plotModel();
    /// Makes the preview anew, if plotModel() has been asked for it.
    void updatePlotsModel();
    /// The Dimension of the current entry's plot; 0 if there is none.
    int dimension();

    /// The entry that the preview shows; -1 for none.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);

public Q_SLOTS:
    /// setCurrentRow(), for the signal of a view.
    void setCurrentIndex(const QModelIndex& index);

private:
    QPointer<PlotsModel> m_plots;
    int m_currentRow = -1;
};

} // namespace Norvane
