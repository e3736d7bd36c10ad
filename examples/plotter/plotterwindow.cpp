/*
 * Takes statements, stores the declarations among them in one analyzer and draws the rest as plots
 * in a 2D or a 3D view. Typed text and statements from outside both pass through enter(), which
 * sends a correct statement to declare() or plot() and turns the errors of either into plain text.
 * Both views and the list share one plots model and one selection, so an added, removed or
 * selected plot concerns all three. The tab in front decides the dimension of new plots, the
 * suggestions in the editor and the format that save() accepts.
 */
#include "plotterwindow.h"

#include "shared/messagetext.h"

#include <norvane/plot/plotsfactory.h>

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

using namespace Norvane;

namespace {

constexpr QSize windowSize(900, 560);
constexpr QSize savedSize(800, 600);
constexpr int sidePanelWidth = 250;
// These hold no alpha part, which does no harm because QColor ignores it when made from a QRgb and
// gives an opaque colour.
constexpr QRgb plotColors[] = {0x1a73d9, 0xe8590c, 0x2b9a48, 0xa23bc2, 0xc9a100, 0x0fa3a3};

// The view does not take ownership of the model. The table itself has no parent until layOut()
// puts it into a splitter.
QTreeView* newTable(QAbstractItemModel* model)
{
    auto* table = new QTreeView;
    table->setModel(model);
    table->setRootIsDecorated(false);
    table->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return table;
}

/// Adds an action to the context menu of @p widget, with a key that works while that has the focus.
QAction* addMenuAction(QWidget* widget, const QString& text, Qt::Key key)
{
    auto* action = new QAction(text, widget);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    widget->addAction(action);
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

} // namespace

PlotterWindow::PlotterWindow(Dimension dimension)
{
    setWindowTitle(tr("Norvane Plotter"));
    setUpViews();
    setUpEditor();
    layOut();
    // This comes after setUpEditor() so that a change to the 3D tab reaches the connected slot and
    // replaces the 2D suggestions.
    m_views->setCurrentIndex(dimension == Dim2D ? m_views->indexOf(m_plane) : m_views->indexOf(m_space));
    m_editor->setFocus();
}

void PlotterWindow::setUpViews()
{
    m_plane->setModel(m_plots);
    m_plane->setGridColor(QColor(0xe2e2e2));
    m_space->setModel(m_plots);
    m_space->setUseSimpleRotation(true);
    m_views->addTab(m_plane, tr("&2D"));
    m_views->addTab(m_space, tr("&3D"));
    connect(addMenuAction(m_plane, tr("Reset View"), Qt::Key_Home), &QAction::triggered, m_plane,
            &PlotsView2D::resetViewport);

    auto* position = new QLabel;
    // The text is shown literally, never read as rich text.
    position->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(position);
    connect(m_plane, &PlotsView2D::status, position, &QLabel::setText);
    // Only the 2D view writes to the label, so its last text would otherwise remain while the 3D
    // view is in front.
    connect(m_views, &QTabWidget::currentChanged, position, &QLabel::clear);
}

void PlotterWindow::setUpEditor()
{
    const auto suggest = [this] {
        m_editor->setExamples(PlotsFactory::self()->examples(dimension()));
        m_editor->setPlaceholderText(
            tr("Type a function such as %1, or a declaration such as a:=2, and press Return")
                .arg(dimension() == Dim2D ? "x*sin(x)" : "sin(x)*cos(y)"));
    };
    // The first tab added is already current, so opening in 2D brings no change signal and the
    // suggestions have to be set once by hand.
    suggest();
    m_editor->clear(); // A plain-text editor shows its placeholder only after a change of text.
    connect(m_views, &QTabWidget::currentChanged, m_editor, suggest);

    m_editor->setNorvane(&m_analyzer);
    connect(m_editor, &ExpressionEdit::returnPressed, this, &PlotterWindow::enterTypedText);
}

QWidget* PlotterWindow::createPlotList()
{
    QTreeView* list = newTable(m_plots);
    // The list gets its selection model when newTable() sets its model, so it has to exist before
    // the views can share it.
    m_plane->setSelectionModel(list->selectionModel());
    m_space->setSelectionModel(list->selectionModel());

    connect(addMenuAction(list, tr("Remove"), Qt::Key_Delete), &QAction::triggered, m_plots,
            [this, list] { m_plots->removeRow(list->currentIndex().row()); });
    return list;
}

void PlotterWindow::layOut()
{
    auto* lists = new QSplitter(Qt::Vertical);
    lists->addWidget(createPlotList());
    lists->addWidget(newTable(m_variables));

    auto* panes = new QSplitter;
    panes->addWidget(lists);
    panes->addWidget(m_views);
    // Only the views take up extra width when the window grows; the lists start at 250 of the 900
    // pixels and leave 650.
    panes->setStretchFactor(panes->indexOf(m_views), 1);
    panes->setSizes({sidePanelWidth, windowSize.width() - sidePanelWidth});

    setCentralWidget(new QWidget);
    auto* column = new QVBoxLayout(centralWidget());
    column->addWidget(panes, 1);
    column->addWidget(m_editor);
    resize(windowSize);
}

Dimension PlotterWindow::dimension() const
{
    return m_views->currentWidget() == m_space ? Dim3D : Dim2D;
}

void PlotterWindow::enterTypedText()
{
    const QString error = enter(m_editor->expression());
    // After a success this text is empty, which also wipes an earlier error from the status bar.
    // Text that failed stays in the editor to be corrected.
    statusBar()->showMessage(error);
    if (error.isEmpty())
        m_editor->clear();
    else // The editor resets its mark when it is done with the key.
        QTimer::singleShot(0, m_editor, [this] { m_editor->setCorrect(false); });
}

QString PlotterWindow::enter(const Expression& statement)
{
    // A statement that did not parse goes no further, so declare() and plot() get correct ones
    // only.
    QStringList errors = statement.error();
    if (errors.isEmpty())
        errors = statement.isDeclaration() ? declare(statement) : plot(statement);
    return plainText(errors.join("; "));
}

QStringList PlotterWindow::declare(const Expression& declaration)
{
    m_analyzer.setExpression(declaration);
    if (!m_analyzer.isCorrect())
        return m_analyzer.errors();

    // A declaration that still holds unknown names is evaluated, and one whose names are all known
    // is calculated. Errors of this step are returned at the end, after the table and the editor
    // have been refreshed.
    if (m_analyzer.hasUndefined())
        m_analyzer.evaluate();
    else
        m_analyzer.calculate();

    // Neither the table nor the editor's completion watches the variables.
    m_variables->updateInformation();
    m_editor->setNorvane(&m_analyzer);
    return m_analyzer.errors();
}

QStringList PlotterWindow::plot(const Expression& function)
{
    QStringList errors = m_plots->addFunction(function.toMathML(), dimension(), m_analyzer.variables());
    if (errors.isEmpty()) {
        // The counter rises only for plots that were added and does not fall when one is removed.
        // Counting rows instead could repeat a colour in use: with three plots, removing the first
        // leaves two rows, and the next plot would get the third one's colour. After six plots the
        // colours start again, as 6 % 6 is 0.
        const QColor color = plotColors[m_plotsMade++ % std::size(plotColors)];
        m_plots->setData(m_plots->index(m_plots->rowCount() - 1), color, Qt::DecorationRole);
    }
    return errors;
}

QString PlotterWindow::save(const QString& path)
{
    // The picture gets a fixed size, whatever the layout gave the view and whether or not the
    // window was shown.
    m_views->currentWidget()->resize(savedSize);

    bool saved = false;
    if (dimension() == Dim3D) {
        // The 3D view tells these by their endings as they are written, and anything else it takes for an
        // image.
        const bool isSpaceFormat = path.endsWith(".png", Qt::CaseInsensitive) || path.endsWith(".pdf")
                                   || path.endsWith(".x3d") || path.endsWith(".stl");
        // Without this check, a name such as plot.PDF would get an image under a misleading
        // ending. Only .png is accepted in either case.
        if (!isSpaceFormat)
            return tr("The 3D view is saved as .png, .pdf, .x3d or .stl, not as %1").arg(path);
        saved = m_space->save(QUrl::fromLocalFile(path));
    } else if (path.endsWith(".png", Qt::CaseInsensitive)) {
        saved = m_plane->toImage(path, PlotsView2D::PNG);
    } else if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        saved = m_plane->toImage(path, PlotsView2D::SVG);
    } else {
        return tr("The 2D view is saved as .png or .svg, not as %1").arg(path);
    }
    return saved ? QString() : tr("Could not write %1").arg(path);
}
