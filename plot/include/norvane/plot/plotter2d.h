#pragma once

#include <norvane/plot/export.h>
#include <norvane/plot/plottingenums.h>

#include <QColor>
#include <QLineF>
#include <QPair>
#include <QRectF>
#include <QString>

#include <memory>

class QAbstractItemModel;
class QModelIndex;
class QPaintDevice;
class QPainter;

namespace Norvane {

class PlaneCurve;
class PlotItem;
class Plotter2DPrivate;

/// Paints a grid, the axes and the plane curves of a model on any paint device, and pans and zooms the view.
/// A host, such as a widget, inherits it and supplies the pure virtual functions.
///
/// A viewport is a rectangle in plot coordinates that starts at the view's top left corner; its height is
/// negative, since y grows upwards. Widget coordinates are device pixels divided by the device pixel ratio.
class NORVANE_PLOT_EXPORT Plotter2D
{
    Q_DISABLE_COPY_MOVE(Plotter2D)

public:
    static constexpr double ZoomInFactor = 0.485;
    static constexpr double ZoomOutFactor = 2.06;

    /// @p size is that of the paint device, in device pixels.
    explicit Plotter2D(const QSizeF& size);
    virtual ~Plotter2D();

    /// Paints the grid, the axes and their labels. The host fills the background.
    virtual void drawGrid(QPaintDevice* device);
    /// Paints the grid with drawGrid(), and over it the visible curves.
    virtual void drawFunctions(QPaintDevice* device);
    /// The same with @p painter, which is active on the device to paint on, and is left as it was found.
    /// Whatever drawGrid() paints goes through this painter too, which a device such as an SVG document
    /// needs, since each painter begins it anew.
    void drawFunctions(QPainter* painter);

    /// Asks the host to paint again.
    virtual void forceRepaint() = 0;
    /// Tells the host that the view was set, panned or zoomed.
    virtual void viewportChanged() = 0;
    /// The row of the current plot, or -1.
    virtual int currentFunction() const = 0;
    /// For the host's own use: the plotter never calls it.
    virtual void modelChanged() = 0;
    /// Tells the host that showGrid() has changed.
    virtual void showGridChanged() = 0;

    /// Null if none is set, or if it has been deleted.
    QAbstractItemModel* model() const;
    /// Borrows a PlotsModel, or any model that answers PlotsModel::PlotRole, and follows its changes.
    void setModel(QAbstractItemModel* model);
    /// The item of @p row if there is one and it lies in the plane; otherwise null.
    PlotItem* itemAt(int row) const;
    /// Samples the visible curves of these rows for the viewport, and repaints.
    void updateFunctions(const QModelIndex& parent, int first, int last);

    /// PlaneCurve::image() of the current curve; the origin and no text if there is none.
    QPair<QPointF, QString> calcImage(const QPointF& point) const;
    /// The current curve's tangent at @p point, as a segment about the origin; null if there is no curve.
    QLineF slope(const QPointF& point) const;

    /// What is shown: the user viewport, widened if the aspect ratio is kept.
    QRectF viewport() const { return m_viewport; }
    /// What was asked for.
    QRectF userViewport() const { return m_userViewport; }
    /// Device pixels per plot unit along x and y.
    QPointF viewportScale() const { return m_scale; }
    /// Here and below, @p repaint also samples the curves again.
    void setViewport(const QRectF& viewport, bool repaint = true);
    /// Drags the picture by @p delta device pixels.
    void moveViewport(const QPoint& delta);
    /// Makes the viewport @p factor times as large. What lies at @p center, in widget coordinates, stays
    /// there. Nothing happens if the viewport would become too large or too small to calculate with.
    void scaleViewport(double factor, const QPoint& center, bool repaint = true);
    /// Scale by ZoomInFactor and ZoomOutFactor, about the middle of the view.
    void zoomIn(bool repaint = true);
    void zoomOut(bool repaint = true);

    /// In device pixels.
    QSizeF paintedSize() const { return m_size; }
    void setPaintedSize(const QSize& size);
    double devicePixelRatio() const;
    /// Must be that of the paint device. Does not repaint.
    void setDevicePixelRatio(double ratio);
    /// Whether a unit is as long on both axes.
    bool keepAspectRatio() const { return m_keepAspectRatio; }
    void setKeepAspectRatio(bool keep);

    /// From plot coordinates to widget coordinates.
    QPointF toWidget(const QPointF& point) const;
    QLineF toWidget(const QLineF& line) const;
    /// The inverse of toWidget().
    QPointF fromWidget(const QPoint& point) const;
    /// A distance in device pixels, in plot units.
    QPointF toViewport(const QPoint& delta) const;

    bool showGrid() const { return m_showGrid; }
    void setShowGrid(bool show);
    bool showMinorGrid() const { return m_showMinorGrid; }
    void setShowMinorGrid(bool show) { restyle(m_showMinorGrid, show); }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color) { restyle(m_gridColor, color); }
    /// What the host fills the background with. The minor grid's colour is chosen to suit it.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { restyle(m_backgroundColor, color); }
    /// Whether the style is Circles for a polar current plot and otherwise Squares, whatever the hint.
    bool autoGridStyle() const { return m_autoGridStyle; }
    void setAutoGridStyle(bool automatic) { restyle(m_autoGridStyle, automatic); }
    GridStyle gridStyleHint() const { return m_gridStyleHint; }
    void setGridStyleHint(GridStyle style) { restyle(m_gridStyleHint, style); }

    /// The axes that have numbers along them.
    Qt::Orientations ticksShown() const { return m_tickLabels; }
    void setTicksShown(Qt::Orientations axes) { restyle(m_tickLabels, axes); }
    /// The axes that have marks along them, unless the grid is Circles: its marks go with the numbers.
    Qt::Orientations tickMarksShown() const { return m_tickMarks; }
    void setTickMarksShown(Qt::Orientations axes) { restyle(m_tickMarks, axes); }
    bool showMinorTicks() const { return m_showMinorTicks; }
    void setShowMinorTicks(bool show) { restyle(m_showMinorTicks, show); }
    Qt::Orientations axesShown() const { return m_axesShown; }
    void setAxesShown(Qt::Orientations axes) { restyle(m_axesShown, axes); }
    QString xAxisLabel() const { return m_xAxisLabel; }
    void setXAxisLabel(const QString& label) { restyle(m_xAxisLabel, label); }
    QString yAxisLabel() const { return m_yAxisLabel; }
    void setYAxisLabel(const QString& label) { restyle(m_yAxisLabel, label); }

    /// The colour of the minor grid.
    QColor computeSubGridColor() const;

protected:
    /// Derives the viewport and the scale from the user viewport and the painted size.
    void updateScale(bool repaint);
    /// The viewport that @p requested would give. The scale becomes that viewport's.
    QRectF normalizeUserViewport(const QRectF& requested);

private:
    friend class Plotter2DPrivate;
    struct GridInfo;

    template <typename Setting>
    void restyle(Setting& setting, const Setting& value)
    {
        setting = value;
        forceRepaint();
    }

    QSizeF widgetSize() const;
    void updateAllFunctions();
    PlaneCurve* visibleCurveAt(int row) const;
    void drawCurves(QPainter* painter) const;
    void drawCurve(QPainter* painter, const PlaneCurve& curve) const;

    GridStyle gridStyle() const;
    GridInfo getGridInfo() const;
    void drawAxes(QPainter* painter, GridStyle style) const;
    bool chooseGridPen(QPainter* painter, bool major, double width = 1) const;
    void drawSquares(QPainter* painter, const GridInfo& grid, GridStyle style) const;
    void drawGridLines(QPainter* painter, const GridInfo& grid, Qt::Orientation axis) const;
    void drawCrosses(QPainter* painter, const GridInfo& grid) const;
    void drawCircles(QPainter* painter, const GridInfo& grid) const;
    void drawCircle(QPainter* painter, double radius) const;
    void drawTickMarks(QPainter* painter, const GridInfo& grid, Qt::Orientations axes) const;
    void drawMainAxes(QPainter* painter) const;
    void drawAxisTexts(QPainter* painter) const;
    void drawGridTickLabels(QPainter* painter, const GridInfo& grid) const;
    void drawCartesianTickLabels(QPainter* painter, const GridInfo& grid, Qt::Orientation axis) const;

    static const QColor m_axeColor;

    bool m_showGrid = true;
    bool m_showMinorGrid = false;
    QColor m_gridColor = QColor(Qt::lightGray).lighter(120);
    QColor m_backgroundColor = Qt::white;
    bool m_autoGridStyle = true;
    GridStyle m_gridStyleHint = Squares;
    QPointF m_scale;
    bool m_keepAspectRatio = true;
    QRectF m_viewport;
    QRectF m_userViewport;
    QSizeF m_size;
    const std::unique_ptr<Plotter2DPrivate> m_private;
    Qt::Orientations m_tickMarks = Qt::Horizontal | Qt::Vertical;
    Qt::Orientations m_tickLabels = Qt::Horizontal | Qt::Vertical;
    bool m_showMinorTicks = false;
    Qt::Orientations m_axesShown = Qt::Horizontal | Qt::Vertical;
    QString m_xAxisLabel = QStringLiteral("x");
    QString m_yAxisLabel = QStringLiteral("y");
};

} // namespace Norvane
