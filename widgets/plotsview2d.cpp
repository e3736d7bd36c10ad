/*
 * Shows plane curves in a widget and lets mouse and keys move through them. The curves are drawn
 * into a pixmap that is kept until forceRepaint() marks it stale; painting copies it and lays
 * crosshair, tangent or selection on top. The mouse handlers share the drag mode and two corners:
 * a press sets them, moves update them, and a release ends the drag. Viewport changes go through
 * the plotter base class. Exports first give the plotter the widget's size, then draw without the
 * overlays.
 */
#include <norvane/widgets/plotsview2d.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace Norvane {

namespace {

constexpr QSize smallestSize(128, 128);
constexpr QSize preferredSize(100, 100);
constexpr QColor crosshairColor(192, 0, 0);
// Out of 255, so about 56 percent opaque: the curves stay visible under the selection.
constexpr int selectionAlpha = 144;
/// In pixels, to the right and downwards. Anything less is taken for a slip of the hand.
constexpr int smallestSelection = 21;
constexpr double zoomPerNotch = 0.03;
/// How many presses of an arrow key cross the view.
constexpr int stepsAcross = 12;
constexpr int stepsDown = 10;

} // namespace

PlotsView2D::PlotsView2D(QWidget* parent)
    : QWidget(parent)
    , Plotter2D(size())
{
    // The arrow and zoom keys reach the view only once a click has given it the focus.
    setFocusPolicy(Qt::ClickFocus);
    // The flag is false already; the call is for the cursor and the mouse tracking that go with
    // it.
    setReadOnly(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(smallestSize);
    resetViewport();
    setBackgroundColor(palette().color(QPalette::Base));
    setGridColor(palette().color(QPalette::Midlight));
}

PlotsView2D::~PlotsView2D()
{
    // The models may be children of the view, and would then signal to what is left of it.
    if (m_selection)
        m_selection->disconnect(this);
}

QSize PlotsView2D::sizeHint() const
{
    return preferredSize;
}

void PlotsView2D::setReadOnly(bool readOnly)
{
    m_readonly = readOnly;
    restoreCursor();
    // With tracking, moves arrive while no button is held, which the crosshair needs.
    setMouseTracking(!readOnly);
}

void PlotsView2D::restoreCursor()
{
    setCursor(m_readonly ? Qt::ArrowCursor : Qt::CrossCursor);
}

void PlotsView2D::setSelectionModel(QItemSelectionModel* selection)
{
    if (m_selection)
        disconnect(m_selection, &QItemSelectionModel::currentChanged, this, &PlotsView2D::forceRepaint);
    m_selection = selection;
    if (selection)
        connect(selection, &QItemSelectionModel::currentChanged, this, &PlotsView2D::forceRepaint);
    forceRepaint();
}

// -1 stands for no current curve. An invalid current index gives it too, since its row is -1.
int PlotsView2D::currentFunction() const
{
    return model() && m_selection ? m_selection->currentIndex().row() : -1;
}

void PlotsView2D::viewportChanged()
{
    // The default rectangle -10, 10, 20, -20 would read as (-10, 10)-(10, -10): the height is
    // negative because y grows upwards.
    const QRectF shown = viewport();
    Q_EMIT status(QStringLiteral("(%1, %2)-(%3, %4)")
                      .arg(shown.left())
                      .arg(shown.top())
                      .arg(shown.right())
                      .arg(shown.bottom()));
    Q_EMIT viewportChanged(userViewport());
}

void PlotsView2D::changeViewport(const QRectF& viewport)
{
    setViewport(viewport);
}

void PlotsView2D::resetViewport()
{
    setViewport(m_defViewport);
}

void PlotsView2D::zoomIn()
{
    Plotter2D::zoomIn();
}

void PlotsView2D::zoomOut()
{
    Plotter2D::zoomOut();
}

void PlotsView2D::resizeEvent(QResizeEvent*)
{
    followWidgetSize();
}

/// A hidden widget gets no resize events, so whatever exports the drawing calls this too.
void PlotsView2D::followWidgetSize()
{
    if (paintedSize() != size())
        setPaintedSize(size());
}

void PlotsView2D::forceRepaint()
{
    // This has to come before repaint(), which paints before it returns. If the view is hidden
    // nothing is painted, and the next call of drawing() makes up for it.
    m_buffValid = false;
    repaint();
}

const QPixmap& PlotsView2D::drawing()
{
    if (!m_buffValid) {
        if (m_buffer.size() != size())
            m_buffer = QPixmap(size());
        m_buffer.fill(backgroundColor());
        drawFunctions(&m_buffer);
        m_buffValid = true;
    }
    return m_buffer;
}

void PlotsView2D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawing());

    if (!m_readonly && m_mode == Drag::Selection) {
        paintSelection(painter);
    } else if (!m_readonly && m_mode == Drag::None) {
        paintTangent(painter);
        paintCrosshair(painter);
    }

    // The frame goes on the widget and not into the buffer, so exported images do not have it.
    if (m_framed) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(), QPoint(width() - 3, height() - 3)));
    }
}

void PlotsView2D::paintSelection(QPainter& painter) const
{
    const QPalette colors;
    QColor fill = colors.color(QPalette::Highlight);
    fill.setAlpha(selectionAlpha);
    painter.setPen(colors.color(QPalette::HighlightedText));
    painter.setBrush(fill);
    painter.drawRect(QRect(m_press, m_last));
}

void PlotsView2D::paintTangent(QPainter& painter) const
{
    if (m_mark.isNull())
        return;
    // The line from slope() is taken as relative to the mark and shifted there, still in plot
    // coordinates. A line without length, or with an infinite or NaN one, is not drawn.
    const QLineF tangent = slope(m_mark).translated(m_mark);
    if (tangent.isNull() || !std::isfinite(tangent.length()))
        return;

    painter.setPen(palette().color(QPalette::Active, QPalette::Link));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(toWidget(tangent));
    // The crosshair comes next with the same painter, and its lines would be smoothed too.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void PlotsView2D::paintCrosshair(QPainter& painter) const
{
    if (m_mark.isNull() && m_mousePos.isNull())
        return; // The pointer has not been here yet.

    // The curve may be far outside the view here, or have no value at all.
    const QPointF center = m_mark.isNull() ? QPointF(m_mousePos) : toWidget(m_mark);
    painter.setPen(crosshairColor);
    // A NaN coordinate fails both comparisons, so its line is left out while the other can still
    // be drawn.
    if (center.y() >= 0 && center.y() <= height())
        painter.drawLine(QLineF(0, center.y(), width(), center.y()));
    if (center.x() >= 0 && center.x() <= width())
        painter.drawLine(QLineF(center.x(), 0, center.x(), height()));
}

void PlotsView2D::mousePressEvent(QMouseEvent* event)
{
    const bool isMiddle = event->button() == Qt::MiddleButton;
    if (m_readonly || !(isMiddle || event->button() == Qt::LeftButton))
        return;

    // Both corners start here, so a paint before the first move does not show the selection of an
    // earlier drag.
    m_press = m_last = event->pos();
    m_mode = isMiddle || event->modifiers().testFlag(Qt::ControlModifier) ? Drag::Pan : Drag::Selection;
    setCursor(Qt::PointingHandCursor);
}

void PlotsView2D::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->pos();
    const auto [onCurve, curveText] = calcImage(fromWidget(m_mousePos));
    m_mark = onCurve;

    if (!m_readonly && m_mode == Drag::Pan && m_mousePos != m_press) {
        moveViewport(m_mousePos - m_press);
        // The next step is measured from here. A drag from x = 100 to 110 and on to 115 moves by
        // 10 and then by 5, not by 15.
        m_press = m_mousePos;
        return; // That has repainted.
    }

    if (event->buttons().testFlag(Qt::LeftButton))
        m_last = m_mousePos;
    else if (event->buttons() == Qt::NoButton)
        reportPosition(curveText);
    // The buffer stays valid, so this redraws only what lies over the curves.
    repaint();
}

void PlotsView2D::reportPosition(const QString& curveText)
{
    if (!curveText.isEmpty()) {
        Q_EMIT status(curveText);
        return;
    }
    // Without a curve to follow, the mark is the pointer's own place. Should that be the origin,
    // paintCrosshair() falls back on the pointer, which is the same spot.
    m_mark = fromWidget(m_mousePos);
    Q_EMIT status(QCoreApplication::tr("x=%1 y=%2").arg(m_mark.x()).arg(m_mark.y()));
}

void PlotsView2D::mouseReleaseEvent(QMouseEvent* event)
{
    restoreCursor();
    // The mode is reset before the new area is shown, so that a repaint on the way no longer draws
    // the selection.
    if (std::exchange(m_mode, Drag::None) == Drag::Selection && !m_readonly)
        showSelectedArea(event->pos());
    repaint();
}

void PlotsView2D::showSelectedArea(const QPoint& corner)
{
    const QPoint diagonal = corner - m_press;
    if (diagonal.x() < smallestSelection || diagonal.y() < smallestSelection) {
        Q_EMIT status(QCoreApplication::tr("Selected viewport too small"));
        return;
    }
    const QPointF extent = toViewport(diagonal);
    // The corner is the top left one, so the width must be positive and the height negative. From
    // (-5, 5) with an extent of 4 by 3, the area reaches to (-1, 2).
    setViewport({fromWidget(m_press), QSizeF(std::abs(extent.x()), -std::abs(extent.y()))});
}

void PlotsView2D::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    // One notch forward gives 0.97, one back 1.03. An event of 34 notches forward would give
    // -0.02, which the check below turns away.
    const double factor = 1 - zoomPerNotch * notches;
    if (factor > 0)
        scaleViewport(factor, event->position().toPoint());
}

void PlotsView2D::keyPressEvent(QKeyEvent* event)
{
    // The steps are shares of the viewport and so look alike at any zoom: a width of 20 moves by
    // 20 / 12, about 1.67.
    const QPointF across(viewport().width() / stepsAcross, 0);
    const QPointF down(0, viewport().height() / stepsDown);
    switch (event->key()) {
    case Qt::Key_Left:
        setViewport(userViewport().translated(-across));
        break;
    case Qt::Key_Right:
        setViewport(userViewport().translated(across));
        break;
    case Qt::Key_Up:
        setViewport(userViewport().translated(down));
        break;
    case Qt::Key_Down:
        setViewport(userViewport().translated(-down));
        break;
    case Qt::Key_Plus:
        zoomIn();
        break;
    case Qt::Key_Minus:
        zoomOut();
        break;
    }
}

bool PlotsView2D::toImage(const QString& path, Format format)
{
    // The plotter must have the widget's size before drawing() makes a pixmap of that size.
    followWidgetSize();
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    const bool drawn =
        format == PNG ? drawing().save(&contents, "PNG") : format == SVG && writeSvg(&contents);

    // commit() overlooks a write that was cut short, and a failure to write what is still buffered.
    QSaveFile file(path);
    // The image is complete in memory before the file is opened. If any step fails, commit() is
    // not reached and QSaveFile discards its temporary file.
    return drawn && file.open(QIODevice::WriteOnly) && file.write(contents.data()) == contents.size()
           && file.flush() && file.commit();
}

bool PlotsView2D::writeSvg(QIODevice* device)
{
    QSvgGenerator generator;
    generator.setOutputDevice(device);
    generator.setSize(size());
    generator.setViewBox(rect());
    // The curves are as wide as on the screen.
    generator.setResolution(logicalDpiX());

    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    // This paints on the generator and not from the buffer, so the curves stay scalable. The
    // background fill of drawing() is not part of it.
    drawFunctions(&painter);
    // The generator writes its document to the device when painting ends, so the caller's buffer
    // is filled here.
    return painter.end();
}

void PlotsView2D::snapshotToClipboard()
{
    followWidgetSize();
    QGuiApplication::clipboard()->setImage(drawing().toImage());
}

} // namespace Norvane
