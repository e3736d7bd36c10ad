#pragma once

#include <norvane/plot/export.h>
#include <norvane/plot/plottingenums.h>

#include <QColor>
#include <QMatrix4x4>
#include <QVector3D>
#include <QVector>

#include <memory>

namespace Norvane {

/// All that one frame of a Plotter3DES shows. It is cheap to copy and refers to no plotter, model or item,
/// so another thread may draw it while those change or go away.
struct SpaceScene
{
    struct Curve
    {
        QColor color;
        QVector<QVector3D> points;
        /// The indexes of the points that are not joined to the point before them, in order.
        QVector<int> jumps;
    };

    struct Mesh
    {
        QColor color;
        QVector<QVector3D> vertices;
        /// Three for each triangle.
        QVector<uint> indexes;
    };

    /// A blank scene shows only the background, not even the axes.
    bool isBlank = true;
    /// From plot coordinates to clip coordinates.
    QMatrix4x4 camera;
    float referencePlaneHeight = 0;
    QColor referencePlaneColor;
    QVector<Curve> curves;
    QVector<Mesh> meshes;
};

/// Draws scenes in one OpenGL context, and owns the programs and buffers for that. It is to be made, used and
/// destroyed with that context current. Destroyed without it, it leaves its resources for Qt to free.
class NORVANE_PLOT_EXPORT SpaceRenderer
{
public:
    SpaceRenderer();
    ~SpaceRenderer();

    /// Draws into the bound framebuffer and OpenGL's viewport. A mesh is uploaded once, and kept for as long
    /// as it is in every scene drawn.
    void draw(const SpaceScene& scene);

    /// The axis that shows at or right beside @p pixel, counted from the top left of a view of @p viewSize.
    /// The bound framebuffer is left as it is.
    CartesianAxis axisAt(const SpaceScene& scene, const QSizeF& viewSize, const QPoint& pixel);

private:
    class Private;
    const std::unique_ptr<Private> d;
};

} // namespace Norvane
