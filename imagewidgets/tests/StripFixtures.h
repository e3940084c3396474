#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

// What the image widget tests share: strips whose frames each have a colour of their own, so
// that a grabbed widget tells which frame it shows, and the events a user sends.
namespace StripFixtures {

inline QColor frameColour(int k)
{
    return QColor::fromRgb((k * 37) % 256, (k * 11) % 256, 255 - (k * 53) % 256);
}

// count frames of size, stacked from the top (vertical) or from the left.
inline QPixmap strip(QSize frame, int count, bool vertical)
{
    QPixmap pm(vertical ? QSize(frame.width(), frame.height() * count)
                        : QSize(frame.width() * count, frame.height()));
    QPainter p(&pm);
    for (int k = 0; k < count; ++k) {
        const QPoint at = vertical ? QPoint(0, k * frame.height()) : QPoint(k * frame.width(), 0);
        p.fillRect(QRect(at, frame), frameColour(k));
    }
    return pm;
}

// The frame a widget shows, from the colour at its centre; -1 when no frame's colour.
inline int shownFrame(QWidget* w, int count)
{
    const QColor c = w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
    for (int k = 0; k < count; ++k) {
        if (frameColour(k) == c)
            return k;
    }
    return -1;
}

inline void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
}

inline bool sendKey(QWidget* w, int key, QEvent::Type type = QEvent::KeyPress,
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(type, key, mods);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
}

inline bool sendWheel(QWidget* w, int delta)
{
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
}

} // namespace StripFixtures
