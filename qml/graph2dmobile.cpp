/*
 * Paints plane curves into an image and shows that image as the texture of a Qt Quick item.
 * forceRepaint() marks the image as outdated and asks for a frame; the next frame or save() fits
 * the plotter to the item and paints the image again if it is marked. The plotter's painted size
 * and the image count in device pixels, the item in logical ones.
 */
#include "graph2dmobile.h"

#include "graphitems.h"

#include <QFileInfo>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr QSizeF defaultSize(100, 100);
// The height is negative because y grows upwards: the top edge lies at 5, the bottom edge at 5 -
// 10 = -5.
constexpr QRectF defaultViewport(-5, 5, 10, -10);
/// In plot units.
constexpr double zoomInLimit = 3;

} // namespace

Graph2DMobile::Graph2DMobile(QQuickItem* parent)
    : QQuickItem(parent)
    , Plotter2D(defaultSize)
{
    // Without this flag the scene graph would not call updatePaintNode().
    setFlag(ItemHasContents);
    setSize(defaultSize);
    resetViewport();
}

void Graph2DMobile::setModel(QAbstractItemModel* model)
{
    if (model == this->model())
        return;

    // Otherwise the destruction of a former model would still be announced as a change of the
    // current one.
    disconnect(m_modelDestruction);
    if (model)
        m_modelDestruction = connect(model, &QObject::destroyed, this, &Graph2DMobile::modelChanged);
    Plotter2D::setModel(model);
    modelChanged();
}

void Graph2DMobile::modelChanged()
{
    forceRepaint();
    Q_EMIT modelHasChanged();
}

void Graph2DMobile::setTicksShown(bool shown)
{
    const Qt::Orientations axes = shown ? Qt::Horizontal | Qt::Vertical : Qt::Orientations();
    setTickMarksShown(axes);
    Plotter2D::setTicksShown(axes);
}

QStringList Graph2DMobile::filters() const
{
    return {QObject::tr("PNG Image (*.png)")};
}

void Graph2DMobile::translate(double x, double y)
{
    // Fractions are cut off before the conversion to device pixels: at a ratio of 2, a drag of 2.7
    // becomes 2 and then 4 device pixels.
    moveViewport(wholePixels(x, y) * devicePixelRatio());
}

void Graph2DMobile::scale(double factor, int x, int y)
{
    const QRectF asked = userViewport();
    // The limit is compared with the size before the step, so a width of 4 can still be halved to
    // 2; after that only factors above 1 are accepted.
    const bool canZoomIn = asked.width() > zoomInLimit && -asked.height() > zoomInLimit;
    if (std::isfinite(factor) && factor > 0 && (factor > 1 || canZoomIn))
        scaleViewport(factor, {x, y});
}

void Graph2DMobile::resetViewport()
{
    setViewport(defaultViewport);
}

QStringList Graph2DMobile::addFunction(const QString& expression,
                                       const QSharedPointer<Norvane::Variables>& vars)
{
    return addFunctionTo(model(), expression, Norvane::Dim2D, vars);
}

bool Graph2DMobile::save(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;

    // No frame may have been drawn since the last change. For an item without an area the image is
    // null, and saving it fails before commit() could replace an existing file.
    refreshBuffer();
    QSaveFile file(url.toLocalFile());
    const QByteArray format = QFileInfo(file.fileName()).suffix().toLatin1();
    // commit() overlooks a failure to write what is still buffered.
    return file.open(QIODevice::WriteOnly) && m_buffer.save(&file, format.constData()) && file.flush()
           && file.commit();
}

void Graph2DMobile::forceRepaint()
{
    m_dirty = true;
    update();
}

void Graph2DMobile::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // A script may pan, zoom or read the viewport before the next frame.
    if (newGeometry.size() != oldGeometry.size()) {
        fitPlotterToItem();
        forceRepaint();
    }
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
}

void Graph2DMobile::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemDevicePixelRatioHasChanged)
        forceRepaint();
    QQuickItem::itemChange(change, data);
}

/// False for an item without an area. The plotter then keeps its last size, so that its scale stays finite.
bool Graph2DMobile::fitPlotterToItem()
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QSize pixels = pixelSize(size() * ratio);
    if (pixels.isEmpty())
        return false;

    if (pixels != paintedSize() || ratio != devicePixelRatio()) {
        setDevicePixelRatio(ratio);
        setPaintedSize(pixels);
    }
    return true;
}

void Graph2DMobile::refreshBuffer()
{
    const QSize pixels = fitPlotterToItem() ? paintedSize().toSize() : QSize();
    if (!m_dirty)
        return;

    if (m_buffer.size() != pixels)
        m_buffer = QImage(pixels, QImage::Format_ARGB32);
    if (!m_buffer.isNull()) {
        m_buffer.setDevicePixelRatio(devicePixelRatio());
        // A new QImage has undefined pixels, and a reused one still holds the previous picture.
        m_buffer.fill(Qt::transparent);
        drawFunctions(&m_buffer);
    }
    m_dirty = false;
}

// Runs on the render thread while the GUI thread is blocked.
QSGNode* Graph2DMobile::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    refreshBuffer();
    if (!window() || m_buffer.isNull()) {
        // A node that is no longer returned has to be deleted here.
        delete oldNode;
        return nullptr;
    }

    auto* node = oldNode ? static_cast<QSGSimpleTextureNode*>(oldNode) : new QSGSimpleTextureNode;
    // As owner, the node deletes its previous texture in setTexture(); otherwise each update would
    // leak one.
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(m_buffer));
    node->setRect(boundingRect());
    return node;
}
