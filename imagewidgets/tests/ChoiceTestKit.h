#pragma once

// What the tests of the image keys, choices and switches share: strips whose frames each have
// a colour of their own, reading back which frame a widget shows, and the mouse.

#include "qt3compat/qerasepixmap.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ChoiceTestKit {

// The colour of frame k: far enough from its neighbours to tell them apart.
inline QColor frameColor(int k)
{
    return QColor((k * 53) % 256, (k * 97 + 40) % 256, (k * 29 + 80) % 256);
}

// A vertical strip of count frames, each w by h and filled with its own colour.
inline QPixmap verticalStrip(int count, int w = 20, int h = 10)
{
    QPixmap pm(w, h * count);
    QPainter p(&pm);
    for (int k = 0; k < count; ++k)
        p.fillRect(0, k * h, w, h, frameColor(k));
    return pm;
}

// The frame whose colour c is; -1 for none of the first 64.
inline int frameOfColor(const QColor& c)
{
    for (int k = 0; k < 64; ++k)
        if (frameColor(k) == c)
            return k;
    return -1;
}

// The frame a picture of the widget shows at (x, y).
inline int frameIn(const QPixmap& pm, int x = 1, int y = 1)
{
    if (pm.isNull())
        return -1;
    return frameOfColor(pm.toImage().pixelColor(x, y));
}

// The frame the widget's erase pixmap shows.
inline int erasedFrame(const QWidget* w)
{
    return frameIn(Qt3::erasePixmap(w));
}

// The frame the widget paints now.
inline int paintedFrame(QWidget* w)
{
    return frameIn(w->grab());
}

inline void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at,
                      Qt::MouseButton button = Qt::LeftButton)
{
    // A move carries no button of its own, only the ones held down.
    const Qt::MouseButton cause = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), cause, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, const QPoint& at = QPoint(3, 3),
                  Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, at, button);
}

inline void release(QWidget* w, const QPoint& at = QPoint(3, 3),
                    Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, button);
}

inline void move(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseMove, at);
}

inline void click(QWidget* w, const QPoint& at = QPoint(3, 3))
{
    press(w, at);
    release(w, at);
}

} // namespace ChoiceTestKit
