/*
 * Shows a 3D plot as a Qt Quick item that draws into a framebuffer object. The item and its
 * plotter belong to the GUI thread, while the renderer made by createRenderer() works on the
 * render thread. For a frame, synchronize() copies the scene from the plotter, and render() then
 * draws that copy without touching the item. Signals of the model reach the plotter through the
 * connections made in follow().
 */
#include "graph3ditem.h"

#include "graphitems.h"
#include "plotter3drenderer.h"

#include <norvane/plot/plotsmodel.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickWindow>

namespace {

/// Lives on the render thread. It looks at the plotter only while the GUI thread is blocked and draws a copy
/// of the scene, so that plots, model and item may change or go away in the middle of a frame.
class Plotter3DFboRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit Plotter3DFboRenderer(const Plotter3DRenderer* plotter)
        : m_plotter(plotter)
    {
    }

protected:
    QOpenGLFramebufferObject* createFramebufferObject(const QSize& size) override
    {
        // An item that is larger than any texture is drawn with fewer pixels.
        GLint longest = 0;
        // Each side is limited by itself: with a maximum of 4096, a size of 5000 by 1000 becomes
        // 4096 by 1000, and the texture is stretched over the item.
        QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &longest);
        return new QOpenGLFramebufferObject(size.boundedTo({longest, longest}),
                                            QOpenGLFramebufferObject::CombinedDepthStencil);
    }

    void synchronize(QQuickFramebufferObject* item) override
    {
        m_scene = m_plotter->scene();
        // Kept because render() has no access to the item.
        m_window = item->window();
    }

    void render() override
    {
        m_renderer.draw(m_scene);
        // Drawing changes state such as the depth test and the clear colour, which the scene graph
        // would otherwise inherit.
        m_window->resetOpenGLState();
    }

private:
    const Plotter3DRenderer* const m_plotter;
    QQuickWindow* m_window = nullptr;
    Norvane::SpaceScene m_scene;
    // Its constructor resolves OpenGL functions and links shaders, so this object has to be
    // created while a context is current, as it is in createRenderer().
    Norvane::SpaceRenderer m_renderer;
};

} // namespace

Graph3DItem::Graph3DItem(QQuickItem* parent)
    : QQuickFramebufferObject(parent)
    , m_plotter(new Plotter3DRenderer(this))
{
    m_plotter->setUseSimpleRotation(true);
    setModel(new Norvane::PlotsModel(this));
    // OpenGL stores the bottom row first, whereas Qt Quick counts from the top.
    setMirrorVertically(true);
}

QAbstractItemModel* Graph3DItem::model() const
{
    return m_plotter->model();
}

void Graph3DItem::setModel(QAbstractItemModel* model)
{
    // Drops each connection from the old model to this item, including the one for its
    // destruction. Setting the same model again thus does not connect it twice.
    if (const QAbstractItemModel* previous = this->model())
        previous->disconnect(this);
    m_plotter->setModel(model);
    if (model)
        follow(model);
    Q_EMIT modelChanged(model);
}

void Graph3DItem::follow(QAbstractItemModel* model)
{
    // The lambdas below capture this one by value, since it is a local variable and they outlive
    // the call.
    const auto updateRows = [this](const QModelIndex& parent, int first, int last) {
        m_plotter->updatePlots(parent, first, last);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, updateRows);
    connect(
        model, &QAbstractItemModel::dataChanged, this,
        [=](const QModelIndex& first, const QModelIndex& last) { updateRows({}, first.row(), last.row()); });
    // For an empty model the range runs from 0 to -1.
    connect(model, &QAbstractItemModel::modelReset, this, [=] { updateRows({}, 0, model->rowCount() - 1); });
    // The removed rows leave nothing to update, so a new frame is enough.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QQuickItem::update);
    connect(model, &QObject::destroyed, this, [this] { setModel(nullptr); });
}

QStringList Graph3DItem::filters() const
{
    return m_plotter->filters();
}

QStringList Graph3DItem::addFunction(const QString& expression,
                                     const QSharedPointer<Norvane::Variables>& vars)
{
    return addFunctionTo(model(), expression, Norvane::Dim3D, vars);
}

void Graph3DItem::rotate(double x, double y)
{
    // A movement of less than one pixel, such as 0.9, turns nothing.
    const QPoint movement = wholePixels(x, y);
    m_plotter->rotate(movement.x(), movement.y());
}

void Graph3DItem::scale(double factor)
{
    m_plotter->scale(factor);
}

void Graph3DItem::resetViewport()
{
    m_plotter->resetViewport();
}

bool Graph3DItem::save(const QUrl& url)
{
    return m_plotter->save(url);
}

QQuickFramebufferObject::Renderer* Graph3DItem::createRenderer() const
{
    return new Plotter3DFboRenderer(m_plotter);
}

void Graph3DItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (newGeometry.size() != oldGeometry.size())
        m_plotter->setViewport(boundingRect());
    QQuickFramebufferObject::geometryChanged(newGeometry, oldGeometry);
}
