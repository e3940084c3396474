#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QPointF>
#include <QWidget>

// The pointer crossing a view's edge as the window system reports it, for the views that show
// handles or hover states only while the pointer is over them.
namespace PointerCrossing {

inline void enters(QWidget* w, const QPointF& at = QPointF(1, 1))
{
    QEnterEvent e(at, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
}

inline void leaves(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace PointerCrossing
