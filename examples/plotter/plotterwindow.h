#pragma once

#include <norvane/analyzer.h>
#include <norvane/gui/variablesmodel.h>
#include <norvane/plot/plotsmodel.h>
#include <norvane/widgets/expressionedit.h>
#include <norvane/widgets/plotsview2d.h>
#include <norvane/widgets/plotsview3des.h>

#include <QMainWindow>
#include <QTabWidget>

/// An editor, the lists of plots and variables, and the two views.
class PlotterWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit PlotterWindow(Norvane::Dimension dimension);

    /// Stores a declaration, or plots anything else in the view that is in front. Gives what went wrong, as
    /// plain text, or else nothing.
    QString enter(const Norvane::Expression& statement);
    /// Writes the view that is in front, in the format of the suffix of @p path. Reports as enter() does.
    QString save(const QString& path);

private:
    QWidget* createPlotList();
    void setUpViews();
    void setUpEditor();
    void layOut();

    Norvane::Dimension dimension() const;
    void enterTypedText();
    QStringList declare(const Norvane::Expression& declaration);
    QStringList plot(const Norvane::Expression& function);

    Norvane::Analyzer m_analyzer;
    Norvane::VariablesModel* const m_variables = new Norvane::VariablesModel(m_analyzer.variables(), this);
    Norvane::PlotsModel* const m_plots = new Norvane::PlotsModel(this);
    Norvane::ExpressionEdit* const m_editor = new Norvane::ExpressionEdit(this);
    Norvane::PlotsView2D* const m_plane = new Norvane::PlotsView2D(this);
    Norvane::PlotsView3DES* const m_space = new Norvane::PlotsView3DES(this);
    QTabWidget* const m_views = new QTabWidget(this);
    int m_plotsMade = 0;
};
