#pragma once

#include <norvane/plot/plotter2d.h>
#include <norvane/widgets/export.h>

#include <QItemSelectionModel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace Norvane {

/// Shows the plane curves of the model given to setModel().
///
/// Dragging with the left button selects the area to show; with the middle button, or with Control held, it
/// pans, as the arrow keys do. The wheel and the keys + and - zoom. A crosshair follows the pointer, or runs
/// along the current curve with its tangent.
class NORVANE_WIDGETS_EXPORT PlotsView2D : public QWidget, public Plotter2D
{
    Q_OBJECT
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool autoGridStyle READ autoGridStyle WRITE setAutoGridStyle)

public:
    /// What toImage() writes.
    enum Format : int { PNG, SVG };

    /// Starts at definedViewport(), without a model.
    explicit PlotsView2D(QWidget* parent = nullptr);
    ~PlotsView2D() override;

    using QWidget::devicePixelRatio;
    QSize sizeHint() const override;

    /// Borrows @p selection, whose current row is the current curve. It may be null, or be deleted later.
    void setSelectionModel(QItemSelectionModel* selection);
    int currentFunction() const override;

    /// The viewport to which resetViewport() returns.
    QRectF definedViewport() const { return m_defViewport; }

    /// Writes grid, axes and curves at the size of the view, whether or not that is visible. On failure it
    /// returns false and an existing file stays as it was.
    bool toImage(const QString& path, Format format);

public Q_SLOTS:
    /// Draws everything anew, at once.
    void forceRepaint() override;
    /// Goes back to definedViewport().
    void resetViewport();
    /// Zoom about the middle of the view.
    virtual void zoomIn();
    virtual void zoomOut();
    /// Puts what toImage() would write on the clipboard.
    void snapshotToClipboard();

    /// Whether a black line runs round the view.
    bool isFramed() const { return m_framed; }
    void setFramed(bool framed) { m_framed = framed; }
    /// A read-only view has no crosshair and cannot be dragged.
    bool isReadOnly() const { return m_readonly; }
    void setReadOnly(bool readOnly);

    /// The plotter's setters, as slots.
    void setXAxisLabel(const QString& label) { Plotter2D::setXAxisLabel(label); }
    void setYAxisLabel(const QString& label) { Plotter2D::setYAxisLabel(label); }
    void setGridColor(const QColor& color) { Plotter2D::setGridColor(color); }
    void setTicksShown(QFlags<Qt::Orientation> axes) { Plotter2D::setTicksShown(axes); }
    void setAxesShown(QFlags<Qt::Orientation> axes) { Plotter2D::setAxesShown(axes); }

    /// Nothing to do: the plotter follows its model by itself.
    void modelChanged() override {}

Q_SIGNALS:
    /// Plain text for a status bar: the position under the pointer, the new viewport, or a complaint.
    void status(const QString& msg);
    /// Gives the new userViewport().
    void viewportChanged(const QRectF& viewport);
    void showGridChanged() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void viewportChanged() override;

private Q_SLOTS:
    void changeViewport(const QRectF& viewport);

private:
    enum class Drag { None, Pan, Selection };

    void followWidgetSize();
    const QPixmap& drawing();
    bool writeSvg(QIODevice* device);
    void paintSelection(QPainter& painter) const;
    void paintTangent(QPainter& painter) const;
    void paintCrosshair(QPainter& painter) const;

    void reportPosition(const QString& curveText);
    void showSelectedArea(const QPoint& corner);
    void restoreCursor();

    /// The plotter's drawing, kept so that the crosshair can move without drawing the curves again.
    QPixmap m_buffer;
    bool m_buffValid = false;
    /// Where the crosshair is, in plot coordinates. The origin stands for wherever the pointer is.
    QPointF m_mark;
    QPoint m_mousePos;
    Drag m_mode = Drag::None;
    /// Where the drag started. It moves along with a pan.
    QPoint m_press;
    /// The corner of the selection that is opposite m_press.
    QPoint m_last;
    const QRectF m_defViewport{-10, 10, 20, -20};
    bool m_framed = false;
    bool m_readonly = false;
    QPointer<QItemSelectionModel> m_selection;
};

} // namespace Norvane
