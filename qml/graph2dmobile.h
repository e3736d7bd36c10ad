#pragma once

#include <norvane/plot/plotter2d.h>
#include <norvane/variables.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QQuickItem>
#include <QUrl>

/// The QML type Graph2DView: the plane curves of a borrowed model, over a transparent background.
/// The item takes no input; a script pans and zooms it with translate() and scale().
class Graph2DMobile : public QQuickItem, public Norvane::Plotter2D
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelHasChanged)
    Q_PROPERTY(QRectF viewport READ viewport WRITE setViewport RESET resetViewport)
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid NOTIFY showGridChanged)
    Q_PROPERTY(bool showMinorGrid READ showMinorGrid WRITE setShowMinorGrid)
    Q_PROPERTY(bool keepAspectRatio READ keepAspectRatio WRITE setKeepAspectRatio)
    Q_PROPERTY(int currentFunction READ currentFunction WRITE setCurrentFunction)
    Q_PROPERTY(bool ticksShown READ ticksShown WRITE setTicksShown)
    Q_PROPERTY(bool minorTicksShown READ showMinorTicks WRITE setShowMinorTicks)
    Q_PROPERTY(QStringList filters READ filters CONSTANT)

public:
    explicit Graph2DMobile(QQuickItem* parent = nullptr);

    /// Null is allowed, and is what the model becomes when it is destroyed.
    void setModel(QAbstractItemModel* model);
    /// Shows with the next repaint.
    void setCurrentFunction(int row) { m_currentFunction = row; }
    /// The marks and the numbers along both axes.
    bool ticksShown() const { return Plotter2D::ticksShown() != Qt::Orientations(); }
    void setTicksShown(bool shown);
    /// The formats of save(), as filters for a file dialog.
    QStringList filters() const;

    void forceRepaint() override;
    void viewportChanged() override {}
    int currentFunction() const override { return m_currentFunction; }
    void modelChanged() override;

public Q_SLOTS:
    /// Drags the picture by a distance in the item's coordinates.
    void translate(double x, double y);
    /// Makes the viewport @p factor times as large about a point of the item. Zooming in ends once a side
    /// of the viewport is down to 3 units.
    void scale(double factor, int x, int y);
    void resetViewport();
    /// The reasons why nothing was added to the model, or an empty list.
    QStringList addFunction(const QString& expression, const QSharedPointer<Norvane::Variables>& vars = {});
    /// Writes the picture to a local file, in the format that its suffix names. On failure it returns false
    /// and an existing file stays as it was.
    bool save(const QUrl& url);

Q_SIGNALS:
    void showGridChanged() override;
    void modelHasChanged();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    bool fitPlotterToItem();
    void refreshBuffer();

    /// Whether m_buffer is out of date.
    bool m_dirty = true;
    int m_currentFunction = -1;
    /// The picture in device pixels; null while the item has no area.
    QImage m_buffer;
    QMetaObject::Connection m_modelDestruction;
};
