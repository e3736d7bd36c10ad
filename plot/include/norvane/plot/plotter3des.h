#pragma once

#include <norvane/plot/spacerenderer.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace Norvane {

class PlotItem;

/// Shows the space curves and surfaces of a plot model with OpenGL ES 2, and keeps the camera. A host
/// inherits it beside a widget or an item and supplies the pure virtual functions.
///
/// Only initGL(), releaseGL(), drawPlots() and selectAxisArrow() touch OpenGL, and they need the host's
/// context current. A host that draws on a thread of its own calls none of them: it takes scene() while the
/// plotter's thread is blocked, and draws that with a SpaceRenderer that belongs to the drawing thread.
class NORVANE_PLOT_EXPORT Plotter3DES : public QOpenGLFunctions
{
public:
    /// The red, green and blue by which selectAxisArrow() tells the arrows apart.
    static constexpr GLubyte XAxisArrowColor[3] = {249, 1, 1};
    static constexpr GLubyte YAxisArrowColor[3] = {1, 254, 1};
    static constexpr GLubyte ZAxisArrowColor[3] = {1, 1, 254};

    /// Needs no context. The rows of @p model are sampled by initGL().
    explicit Plotter3DES(QAbstractItemModel* model = nullptr);
    virtual ~Plotter3DES();

    /// Prepares drawing in the current context, in place of any earlier one, and samples the model's rows.
    virtual void initGL();
    /// Frees the programs and buffers; nothing is drawn or picked until the next initGL(). To be called
    /// before the context goes. Harmless when there is nothing to free.
    void releaseGL();

    /// Fits the projection to a view, measured in the units of the positions given to selectAxisArrow().
    virtual void setViewport(const QRectF& viewport);

    /// The host's current row, or -1.
    virtual int currentPlot() const = 0;
    /// Called at the end of setModel(). The new model may be null.
    virtual void modelChanged() = 0;
    /// Asks the host for a new frame.
    virtual void renderGL() = 0;
    /// The current frame, or a null image if there is none.
    virtual QImage grabImage() = 0;

    /// Borrows @p model, which may be null and may be deleted at any time. No signal is connected: the host
    /// passes changed, inserted and removed rows on to updatePlots().
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return m_model; }
    /// The item of a row, or null unless that is a plot in space.
    PlotItem* itemAt(int row) const;
    /// Samples the visible plots in these rows that need it, and asks for a frame. Rows that are gone or
    /// hold no plot in space are passed over.
    void updatePlots(const QModelIndex& parent, int first, int last);
    /// Samples a space curve or surface that has no geometry yet, or whose intervals have changed.
    void addPlots(PlotItem* item);

    /// Records the policy, which does not affect the picture, and updates all rows.
    void setPlottingFocusPolicy(PlottingFocusPolicy policy);
    PlottingFocusPolicy plottingFocusPolicy() const { return m_plottingFocusPolicy; }

    /// The camera and the visible plots as they are now.
    SpaceScene scene() const;
    /// Draws scene() into the bound framebuffer.
    void drawPlots();

    /// Multiplies the field of view by @p factor, within 1 to 140 degrees.
    void scale(double factor);
    /// The vertical field of view, in degrees.
    double fieldOfView() const { return m_fieldOfView; }

    /// Turns the scene for a pointer movement in pixels: about x and z with simple rotation, otherwise about
    /// the fixed axis, and not at all if there is none.
    void rotate(int dx, int dy);
    /// The angles of simple rotation about x, y and z, in degrees.
    QVector3D rotationAngles() const { return m_rotationAngles; }
    void setUseSimpleRotation(bool simple) { m_simpleRotation = simple; }
    /// Sets the axis for rotate(); the zero vector stands for none.
    void fixRotation(const QVector3D& axis) { m_fixedRotationAxis = axis; }
    QVector3D fixedRotationAxis() const { return m_fixedRotationAxis; }
    bool isRotationFixed() const { return !m_fixedRotationAxis.isNull(); }

    /// Returns to the first rotation. The field of view stays.
    void resetViewport();
    /// Moves the camera back and turns it by @p angles, on top of the present rotation, without a new frame.
    void resetViewPrivate(const QVector3D& angles);

    /// The axis whose arrow, head or shaft, shows at a position counted from the top left of the viewport.
    CartesianAxis selectAxisArrow(int x, int y);
    /// Records the axis for the host to highlight. NoAxis is ignored.
    void showAxisArrowHint(CartesianAxis axis);
    void hideAxisHint();
    CartesianAxis hintedAxis() const { return m_hintedAxis; }

    /// Writes a local file: the visible surfaces for the suffixes .x3d and .stl, otherwise the current frame,
    /// as a PDF page or an image. On failure it returns false and an existing file stays as it was.
    bool save(const QUrl& url);
    /// Writes the visible surfaces as X3D, whatever the suffix, and fails as save() does.
    bool exportSurfaces(const QString& path) const;
    /// The formats of save(), as filters for a file dialog.
    QStringList filters() const;

private:
    void updateAllPlots();
    void setRotationAngles(const QVector3D& angles);

    QPointer<QAbstractItemModel> m_model;
    PlottingFocusPolicy m_plottingFocusPolicy = FocusOnAll;
    QRectF m_viewport;
    double m_fieldOfView = 60;
    QMatrix4x4 m_projection;
    QMatrix4x4 m_rotation;
    QVector3D m_rotationAngles;
    QVector3D m_fixedRotationAxis;
    bool m_simpleRotation = false;
    CartesianAxis m_hintedAxis = NoAxis;
    /// Null outside initGL() and releaseGL().
    std::unique_ptr<SpaceRenderer> m_renderer;
};

} // namespace Norvane
