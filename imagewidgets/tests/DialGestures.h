#pragma once

// Mouse and key gestures on an image knob, at angles around the knob's centre, far enough out
// that whole-pixel pointer positions lose less than a fifth of a degree.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace DialGestures {

constexpr double kRadius = 400;

// A point at angle degrees (from 12 o'clock, clockwise on the screen) around (cx, cy) of w.
inline QPointF atAngle(const QWidget* w, double degrees, QPoint centre = QPoint(-1, -1))
{
    if (centre.x() < 0)
        centre = QPoint(w->width() / 2, w->height() / 2);
    const QPoint c = w->mapToGlobal(centre);
    const double r = degrees * std::acos(-1.0) / 180;
    return QPointF(std::round(c.x() + kRadius * std::sin(r)),
                   std::round(c.y() - kRadius * std::cos(r)));
}

inline void send(QWidget* w, QEvent::Type type, const QPointF& global, Qt::MouseButton button,
                 Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

inline void pressAt(QWidget* w, const QPointF& global,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(w, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton, modifiers);
}

inline void press(QWidget* w, double degrees, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    pressAt(w, atAngle(w, degrees), modifiers);
}

inline void moveTo(QWidget* w, double degrees, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(w, QEvent::MouseMove, atAngle(w, degrees), Qt::NoButton, Qt::LeftButton, modifiers);
}

// Turns the pointer from one angle to another in steps of at most ten degrees.
inline void sweep(QWidget* w, double from, double to,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const int steps = int(std::ceil(std::fabs(to - from) / 10));
    for (int i = 1; i <= steps; ++i)
        moveTo(w, from + (to - from) * i / steps, modifiers);
}

inline void release(QWidget* w, double degrees)
{
    send(w, QEvent::MouseButtonRelease, atAngle(w, degrees), Qt::LeftButton, Qt::NoButton);
}

inline void key(QWidget* w, QEvent::Type type, int k,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent e(type, k, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace DialGestures
