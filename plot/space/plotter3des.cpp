/*
 * Holds the model and camera of a 3D plot and gives the renderer a newly built scene for each
 * drawing. Model and camera changes end in renderGL(), the request to draw; drawPlots() then
 * collects the visible items. The renderer exists between initGL() and releaseGL(), and outside
 * that span drawing and picking do nothing, while sampling and mesh export still work. Saving
 * chooses the writer by the suffix of the path.
 */
#include <norvane/plot/plotter3des.h>

#include "models/plotrows.h"
#include "space/exporters.h"

#include <norvane/plot/spacecurve.h>
#include <norvane/plot/surface.h>

#include <algorithm>
#include <cmath>

namespace Norvane {

namespace {

// Degrees about the x, y and z axes.
constexpr QVector3D firstAngles(-45, 0, -135);
constexpr float cameraDistance = 20;
constexpr float nearPlane = 0.1F;
constexpr float farPlane = 3000;
constexpr double narrowestFieldOfView = 1;
constexpr double widestFieldOfView = 140;
constexpr float referencePlaneHeight = -5;
constexpr Qt::GlobalColor referencePlaneColor = Qt::darkGray;

// The cast gives null for other kinds of items, so addPlots() can try one kind after the other on
// the same item.
template <typename Item>
void sampleIfNeeded(PlotItem* item)
{
    auto* plot = dynamic_cast<Item*>(item);
    if (plot && plot->needsUpdate())
        plot->update({}, {});
}

} // namespace

Plotter3DES::Plotter3DES(QAbstractItemModel* model)
    : m_model(model)
{
    setRotationAngles(firstAngles);
}

Plotter3DES::~Plotter3DES() = default;

void Plotter3DES::initGL()
{
    // The OpenGL context must be current here, because the functions are resolved from it.
    initializeOpenGLFunctions();
    m_renderer = std::make_unique<SpaceRenderer>();
    if (m_model && m_model->rowCount() > 0)
        updateAllPlots();
}

void Plotter3DES::releaseGL()
{
    // drawPlots() and selectAxisArrow() test for this null, so the plotter can outlive its context
    // and be given a new renderer by initGL().
    m_renderer.reset();
}

void Plotter3DES::setModel(QAbstractItemModel* model)
{
    m_model = model;
    updateAllPlots();
    modelChanged();
}

PlotItem* Plotter3DES::itemAt(int row) const
{
    return plotInRow(m_model, row, Dim3D);
}

void Plotter3DES::updatePlots(const QModelIndex&, int first, int last)
{
    // Without a model the loop has no rows, but renderGL() still runs, so that the view can turn
    // blank.
    const int lastRow = m_model ? std::min(last, m_model->rowCount() - 1) : -1;
    for (int row = std::max(first, 0); row <= lastRow; ++row) {
        PlotItem* item = itemAt(row);
        // Hidden items are not sampled; one that is shown later needs another update before it has
        // current points.
        if (item && item->isVisible())
            addPlots(item);
    }
    renderGL();
}

void Plotter3DES::updateAllPlots()
{
    updatePlots({}, 0, m_model ? m_model->rowCount() - 1 : -1);
}

void Plotter3DES::addPlots(PlotItem* item)
{
    sampleIfNeeded<SpaceCurve>(item);
    sampleIfNeeded<Surface>(item);
}

void Plotter3DES::setPlottingFocusPolicy(PlottingFocusPolicy policy)
{
    m_plottingFocusPolicy = policy;
    updateAllPlots();
}

SpaceScene Plotter3DES::scene() const
{
    SpaceScene scene;
    scene.isBlank = m_model.isNull();
    // The right factor acts first: a point is turned and moved away from the camera, then
    // projected.
    scene.camera = m_projection * m_rotation;
    scene.referencePlaneHeight = referencePlaneHeight;
    scene.referencePlaneColor = referencePlaneColor;
    for (const SpaceCurve* curve : visiblePlots<SpaceCurve>(m_model, Dim3D))
        scene.curves.append({curve->color(), curve->points(), curve->jumps()});
    for (const Surface* surface : visiblePlots<Surface>(m_model, Dim3D))
        scene.meshes.append({surface->color(), surface->vertices(), surface->indexes()});
    return scene;
}

void Plotter3DES::drawPlots()
{
    if (m_renderer)
        m_renderer->draw(scene());
}

void Plotter3DES::setViewport(const QRectF& viewport)
{
    m_viewport = viewport;
    // An empty viewport has no usable ratio and could divide by zero.
    const double aspect = viewport.isValid() ? viewport.width() / viewport.height() : 1;
    m_projection.setToIdentity();
    m_projection.perspective(m_fieldOfView, aspect, nearPlane, farPlane);
    renderGL();
}

void Plotter3DES::scale(double factor)
{
    // Clamping does not stop NaN, which would stay in the field of view through all later zooming.
    if (std::isnan(factor))
        return;
    // A factor below 1 narrows the angle and so enlarges the plot. From 100 degrees, a factor of 2
    // stops at 140. The projection depends on this angle, so setViewport() must rebuild it.
    m_fieldOfView = std::clamp(m_fieldOfView * factor, narrowestFieldOfView, widestFieldOfView);
    setViewport(m_viewport);
}

void Plotter3DES::rotate(int dx, int dy)
{
    if (m_simpleRotation) {
        // Vertical movement tilts about x and horizontal movement turns about z. The matrix is
        // rebuilt from the angles, so rounding errors do not pile up in it.
        setRotationAngles(m_rotationAngles - QVector3D(dy, 0, dx));
        renderGL();
    } else if (isRotationFixed()) {
        // A drag across the whole view makes one turn.
        const double turns = std::hypot(dx, dy) / (m_viewport.width() + 1);
        // In a view 799 wide, a drag by (300, 400) is 500 long and gives 500 / 800 of a turn, 225
        // degrees. The added 1 prevents a division by zero while the view has no width.
        m_rotation.rotate(360 * turns, m_fixedRotationAxis.normalized());
        renderGL();
    }
}

void Plotter3DES::resetViewport()
{
    setRotationAngles(firstAngles);
    renderGL();
}

void Plotter3DES::setRotationAngles(const QVector3D& angles)
{
    // resetViewPrivate() multiplies onto the matrix it finds, so an earlier rotation has to be
    // cleared first.
    m_rotation.setToIdentity();
    resetViewPrivate(angles);
}

void Plotter3DES::resetViewPrivate(const QVector3D& angles)
{
    // Each call multiplies from the right, so points undergo the steps in reverse: they turn about
    // z, then y, then x, and are moved away last. Put after the rotations, the translation would
    // be turned with the plot.
    m_rotation.translate(0, 0, -cameraDistance);
    m_rotation.rotate(angles.x(), 1, 0, 0);
    m_rotation.rotate(angles.y(), 0, 1, 0);
    m_rotation.rotate(angles.z(), 0, 0, 1);
    m_rotationAngles = angles;
}

CartesianAxis Plotter3DES::selectAxisArrow(int x, int y)
{
    // Picking uses the same scene and camera as drawing, so it matches what is on the screen.
    return m_renderer ? m_renderer->axisAt(scene(), m_viewport.size(), {x, y}) : NoAxis;
}

void Plotter3DES::showAxisArrowHint(CartesianAxis axis)
{
    // NoAxis leaves the present hint as it is; removing it is up to hideAxisHint().
    if (axis == NoAxis)
        return;
    m_hintedAxis = axis;
    renderGL();
}

void Plotter3DES::hideAxisHint()
{
    m_hintedAxis = NoAxis;
    renderGL();
}

bool Plotter3DES::save(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;

    const QString path = url.toLocalFile();
    // The mesh formats are written from the model and return before a frame is grabbed, so they
    // need no renderer.
    if (path.endsWith(QLatin1String(".x3d")))
        return exportSurfaces(path);
    if (path.endsWith(QLatin1String(".stl")))
        return exportSurfacesToStl(path, m_model);

    // A host may run its event loop for the frame, and be deleted meanwhile: no member is used after this.
    const QImage frame = grabImage();
    return path.endsWith(QLatin1String(".pdf")) ? exportFrameToPdf(path, frame)
                                                : exportFrameToImage(path, frame);
}

bool Plotter3DES::exportSurfaces(const QString& path) const
{
    return exportSurfacesToX3D(path, m_model);
}

QStringList Plotter3DES::filters() const
{
    return {QObject::tr("PNG Image (*.png)"), QObject::tr("PDF Document (*.pdf)"),
            QObject::tr("X3D Document (*.x3d)"), QObject::tr("STL Document (*.stl)")};
}

} // namespace Norvane
