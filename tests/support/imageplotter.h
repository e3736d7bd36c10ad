#pragma once

#include <norvane/plot/plotsmodel.h>
#include <norvane/plot/plotter2d.h>

#include <QImage>

/// A host for Plotter2D that paints into an image and counts what it is told. It starts with a model of its
/// own, 800 by 600 widget pixels and the view -10..10.
class ImagePlotter : public Norvane::Plotter2D
{
public:
    explicit ImagePlotter(double ratio = 1)
        : Plotter2D(QSizeF(800, 600) * ratio)
    {
        setDevicePixelRatio(ratio);
        setModel(&plots);
        setViewport({-10, 10, 20, -20});
    }
    ~ImagePlotter() override { setModel(nullptr); }

    QImage picture()
    {
        QImage image(paintedSize().toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(devicePixelRatio());
        image.fill(backgroundColor());
        drawFunctions(&image);
        return image;
    }

    void forceRepaint() override { ++repaints; }
    void viewportChanged() override { ++viewportChanges; }
    int currentFunction() const override { return currentRow; }
    void modelChanged() override {}
    void showGridChanged() override { ++gridChanges; }

    Norvane::PlotsModel plots;
    int currentRow = -1;
    int repaints = 0;
    int viewportChanges = 0;
    int gridChanges = 0;
};
