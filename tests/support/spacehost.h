/*
 * A change to the host's own model reaches the plotter through two connections, which turn
 * inserted and changed rows into updatePlots() calls. Tests add plots by text, then read how many
 * frames were asked for; nothing is drawn by renderGL() here.
 */
#pragma once

#include <norvane/plot/plotsmodel.h>
#include <norvane/plot/plotter3des.h>

/// The least that hosts a Plotter3DES: it has a model and passes the model's changes on.
class SpaceHost : public Norvane::Plotter3DES
{
public:
    SpaceHost()
    {
        QObject::connect(
            &plots, &QAbstractItemModel::rowsInserted, &m_receiver,
            [this](const QModelIndex& parent, int first, int last) { updatePlots(parent, first, last); });
        QObject::connect(&plots, &QAbstractItemModel::dataChanged, &m_receiver,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             updatePlots({}, first.row(), last.row());
                         });
        setModel(&plots);
    }

    Norvane::PlotItem* add(const QString& text, const QColor& color = Qt::yellow)
    {
        const QStringList errors = plots.addFunction(text, Norvane::Dim3D);
        if (!errors.isEmpty())
            qFatal("Cannot plot %s: %s", qPrintable(text), qPrintable(errors.first()));
        // The new plot is taken to be the model's last row.
        Norvane::PlotItem* item = itemAt(plots.rowCount() - 1);
        item->setColor(color);
        return item;
    }

    int currentPlot() const override { return -1; }
    void modelChanged() override {}
    void renderGL() override { ++framesRequested; }
    QImage grabImage() override { return frame; }

    Norvane::PlotsModel plots;
    int framesRequested = 0;
    QImage frame;

private:
    // Context of both connections. Declared after plots, it is destroyed first, which cuts the
    // lambdas off before plots and the plotter go.
    QObject m_receiver;
};
