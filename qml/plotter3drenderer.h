#pragma once

#include <norvane/plot/plotter3des.h>

#include <QObject>

class QQuickItem;

/// The plotter of a Qt Quick item, and its child. It stays on the GUI thread.
class Plotter3DRenderer : public QObject, public Norvane::Plotter3DES
{
public:
    explicit Plotter3DRenderer(QQuickItem* item);

    int currentPlot() const override { return 0; }
    void modelChanged() override {}
    void renderGL() override;
    /// The scene at the size of the item; null unless the item is in a window and has an area.
    QImage grabImage() override;

private:
    QQuickItem* const m_quickItem;
};
