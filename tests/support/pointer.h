/*
 * Mouse moves and wheel turns are built by hand and delivered with sendEvent(), so the widget has
 * handled them when a helper returns.
 */
#pragma once

#include <QTest>

/// QTest::mouseMove() only warps the real pointer, and QTest has no wheel for widgets.
inline void movePointer(QWidget* widget, const QPoint& to, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(QEvent::MouseMove, to, Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void drag(QWidget* widget, Qt::MouseButton button, const QPoint& from, const QPoint& by,
                 Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(widget, button, modifiers, from);
    movePointer(widget, from + by / 2, button);
    movePointer(widget, from + by, button);
    QTest::mouseRelease(widget, button, modifiers, from + by);
}

inline void turnWheel(QWidget* widget, int notches, const QPoint& at = {})
{
    // Qt counts wheel turns in eighths of a degree, 120 to a notch: notches = -2 gives a delta of
    // -240.
    QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}
