#include <norvane/widgets/plotsview3des.h>

#include <QMouseEvent>
#include <QOpenGLContext>

namespace Norvane {

namespace {

/// An arrow key turns the scene as a drag of so many pixels would.
constexpr int keyStep = 10;
constexpr double keyZoomIn = 0.9;
constexpr double keyZoomOut = 1.1;
/// The wheel's angle, in eighths of a degree, that would close the field of view.
constexpr float fullZoomAngle = 1000;

QVector3D directionOf(CartesianAxis axis)
{
    return QVector3D(axis == XAxis, axis == YAxis, axis == ZAxis);
}

} // namespace

PlotsView3DES::PlotsView3DES(QWidget* parent)
    : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

PlotsView3DES::~PlotsView3DES()
{
    // The context, and a model that is a child of the view, would signal to what is left of it.
    disconnectModel();
    if (context())
        context()->disconnect(this);
    releaseResources();
}

void PlotsView3DES::initializeGL()
{
    // The widget gets a new context when it moves to another window.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &PlotsView3DES::releaseResources);
    initGL();
}

void PlotsView3DES::releaseResources()
{
    makeCurrent();
    releaseGL();
    doneCurrent();
}

void PlotsView3DES::resizeGL(int width, int height)
{
    setViewport(QRectF(0, 0, width, height));
}

void PlotsView3DES::paintGL()
{
    drawPlots();
}

void PlotsView3DES::renderGL()
{
    update();
}

QImage PlotsView3DES::grabImage()
{
    // A hidden widget gets no resize events, and so the plotter would have neither its size nor a projection.
    // The framebuffer takes the widget's size by itself.
    if (!isVisible())
        setViewport(QRectF(QPointF(), size()));
    return grabFramebuffer();
}

void PlotsView3DES::modelChanged()
{
    disconnectModel();
    if (const QAbstractItemModel* plots = model()) {
        const auto updateAll = [this, plots] { updatePlots({}, 0, plots->rowCount() - 1); };
        m_modelConnections = {
            connect(plots, &QAbstractItemModel::dataChanged, this, &PlotsView3DES::updateFuncs),
            connect(plots, &QAbstractItemModel::rowsInserted, this, &PlotsView3DES::addFuncs),
            connect(plots, &QAbstractItemModel::rowsRemoved, this, &PlotsView3DES::removeFuncs),
            connect(plots, &QAbstractItemModel::modelReset, this, updateAll),
            connect(plots, &QObject::destroyed, this, &PlotsView3DES::renderGL),
        };
    }
    update();
}

void PlotsView3DES::disconnectModel()
{
    for (const QMetaObject::Connection& connection : std::exchange(m_modelConnections, {}))
        disconnect(connection);
}

void PlotsView3DES::updateFuncs(const QModelIndex& first, const QModelIndex& last)
{
    updatePlots({}, first.row(), last.row());
}

void PlotsView3DES::addFuncs(const QModelIndex& parent, int first, int last)
{
    updatePlots(parent, first, last);
}

void PlotsView3DES::removeFuncs(const QModelIndex& parent, int first, int last)
{
    updatePlots(parent, first, last);
}

CartesianAxis PlotsView3DES::axisAt(const QPoint& position)
{
    makeCurrent();
    const CartesianAxis axis = selectAxisArrow(position.x(), position.y());
    doneCurrent();
    return axis;
}

void PlotsView3DES::mousePressEvent(QMouseEvent* event)
{
    m_buttons = event->buttons();
    m_old = event->pos();

    const CartesianAxis axis = axisAt(m_old);
    if (axis == NoAxis)
        return;

    if (isRotationFixed()) {
        fixRotation({});
        hideAxisHint();
    } else {
        fixRotation(directionOf(axis));
        showAxisArrowHint(axis);
    }
}

void PlotsView3DES::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint back = std::exchange(m_old, event->pos()) - event->pos();
    if (m_buttons.testFlag(Qt::LeftButton))
        rotate(back.x(), back.y());
}

void PlotsView3DES::wheelEvent(QWheelEvent* event)
{
    scale(1 - event->angleDelta().y() / fullZoomAngle);
}

void PlotsView3DES::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_S:
        scale(keyZoomOut);
        break;
    case Qt::Key_W:
        scale(keyZoomIn);
        break;
    case Qt::Key_Left:
        rotate(-keyStep, 0);
        break;
    case Qt::Key_Right:
        rotate(keyStep, 0);
        break;
    case Qt::Key_Up:
        rotate(0, -keyStep);
        break;
    case Qt::Key_Down:
        rotate(0, keyStep);
        break;
    }
}

} // namespace Norvane
