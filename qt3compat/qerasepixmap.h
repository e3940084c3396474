#pragma once

#include "qt3compat/qerasepaint.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>

// Qt 3's erase pixmaps, background origins and background modes. Qt 3 erased a widget with
// its erase pixmap before the paint event, tiled from the widget's background origin; Qt 6
// has no such erase, so the widget keeps the pixmap here and draws it at the start of its
// paint event (drawErasePixmap). The pixmap and the origin live in dynamic properties, so
// that every widget class, whatever its Qt base, can carry them.
namespace Qt3 {

enum BackgroundOrigin
{
    WidgetOrigin = 0,
    ParentOrigin = 1,
    WindowOrigin = 2,
    AncestorOrigin = 3
};

enum BackgroundMode
{
    PaletteBackground = 0,
    PaletteBase = 1,
    PaletteButton = 2,
    FixedPixmap = 3,
    NoBackground = 4
};

inline bool beginPainterFrom(QPainter& p, QPaintDevice* device, const QWidget* w);

namespace detail {
inline const char* erasePixmapProperty()
{
    return "qt3ErasePixmap";
}
inline const char* backgroundOriginProperty()
{
    return "qt3BackgroundOrigin";
}
inline const char* backgroundModeProperty()
{
    return "qt3BackgroundMode";
}

// Paints over the erase pixmap itself rather than a copy of it: the installed pixmap stays,
// only its pixels change.
inline void paintErasePixmapNow(QWidget* w, const std::function<void(QPainter&)>& paint)
{
    QPixmap pm = w->property(erasePixmapProperty()).value<QPixmap>();
    if (pm.isNull())
        return;
    // Dropping the stored reference first keeps the painter from copying the pixels.
    w->setProperty(erasePixmapProperty(), QVariant());
    QPainter p;
    if (beginPainterFrom(p, &pm, w)) {
        paint(p);
        p.end();
    }
    w->setProperty(erasePixmapProperty(), QVariant::fromValue(pm));
    w->setProperty(backgroundModeProperty(), int(FixedPixmap));
}

// Makes the paint that waits for w, if any.
inline void flushErasePaint(const QWidget* w)
{
    if (const PendingPaint paint = takeErasePaint(w))
        paint();
}
} // namespace detail

inline bool hasErasePixmap(const QWidget* w)
{
    return w && w->property(detail::erasePixmapProperty()).isValid();
}

// A copy of the erase pixmap; null when the widget has none.
inline QPixmap erasePixmap(const QWidget* w)
{
    if (!w)
        return QPixmap();
    detail::flushErasePaint(w);
    return w->property(detail::erasePixmapProperty()).value<QPixmap>();
}

// Installs pm as w's erase pixmap (a null pixmap removes it); the widget is erased with it
// from its next paint on.
inline void setErasePixmap(QWidget* w, const QPixmap& pm)
{
    if (!w)
        return;
    // What waited to be painted over the pixmap that goes would not be seen.
    detail::takeErasePaint(w);
    if (pm.isNull()) {
        w->setProperty(detail::erasePixmapProperty(), QVariant());
    } else {
        w->setProperty(detail::erasePixmapProperty(), QVariant::fromValue(pm));
        w->setProperty(detail::backgroundModeProperty(), int(FixedPixmap));
    }
    w->update();
}

inline BackgroundOrigin backgroundOrigin(const QWidget* w)
{
    if (!w)
        return WidgetOrigin;
    const QVariant v = w->property(detail::backgroundOriginProperty());
    return v.isValid() ? BackgroundOrigin(v.toInt()) : WidgetOrigin;
}

inline void setBackgroundOrigin(QWidget* w, BackgroundOrigin origin)
{
    if (!w)
        return;
    const QVariant current = w->property(detail::backgroundOriginProperty());
    if (current.isValid() && current.toInt() == int(origin))
        return;
    w->setProperty(detail::backgroundOriginProperty(), int(origin));
    w->update();
}

inline BackgroundMode backgroundMode(const QWidget* w)
{
    if (!w)
        return PaletteBackground;
    const QVariant v = w->property(detail::backgroundModeProperty());
    return v.isValid() ? BackgroundMode(v.toInt()) : PaletteBackground;
}

// Qt 3's background modes as Qt 6 expresses them: a palette role filled before painting, or
// nothing filled at all (the widget paints every pixel itself, as WRepaintNoErase asked).
inline void setBackgroundMode(QWidget* w, BackgroundMode mode)
{
    if (!w)
        return;
    w->setProperty(detail::backgroundModeProperty(), int(mode));
    switch (mode) {
    case PaletteBackground:
        w->setBackgroundRole(QPalette::Window);
        w->setAutoFillBackground(true);
        break;
    case PaletteBase:
        w->setBackgroundRole(QPalette::Base);
        w->setAutoFillBackground(true);
        break;
    case PaletteButton:
        w->setBackgroundRole(QPalette::Button);
        w->setAutoFillBackground(true);
        break;
    case FixedPixmap:
        w->setAutoFillBackground(false);
        break;
    case NoBackground:
        w->setAutoFillBackground(false);
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        break;
    }
}

// Where w's top-left corner lies in the coordinates its erase pixmap is tiled in: nothing for
// the widget's own origin, its place in the parent or the window, and for the ancestor origin
// whatever origin the nearest ancestor with another origin uses, plus the way up to it.
inline QPoint backgroundOffset(const QWidget* w)
{
    QPoint offset(0, 0);
    for (const QWidget* cur = w; cur; cur = cur->parentWidget()) {
        const BackgroundOrigin origin = backgroundOrigin(cur);
        if (origin == WidgetOrigin || cur->isWindow() || !cur->parentWidget())
            return offset;
        if (origin == ParentOrigin)
            return offset + cur->pos();
        if (origin == WindowOrigin)
            return offset + cur->mapTo(cur->window(), QPoint(0, 0));
        offset += cur->pos();
    }
    return offset;
}

// Qt 3's erase: the erase pixmap tiled over area r of the widget from its background origin.
// Nothing without an erase pixmap (Qt 6's own background fill, if any, has run already).
inline void drawErasePixmap(QPainter& p, const QWidget* w, const QRect& r)
{
    const QPixmap pm = erasePixmap(w);
    if (pm.isNull() || r.isEmpty())
        return;
    const QPoint origin = r.topLeft() + backgroundOffset(w);
    // An area inside one tile is the same pixels copied untiled; the raster engine's tiling
    // would hand a tall area to its worker threads.
    // (The source rectangle is in the pixmap's own pixels: untiled only where they are the
    // widget's.)
    if (pm.devicePixelRatio() == 1.0 && pm.rect().contains(QRect(origin, r.size()))) {
        p.drawPixmap(r.topLeft(), pm, QRect(origin, r.size()));
        return;
    }
    p.drawTiledPixmap(r, pm, origin);
}

// Qt 3's QPainter(device, widget): begins p on device with the widget's font, foreground pen
// and background brush.
inline bool beginPainterFrom(QPainter& p, QPaintDevice* device, const QWidget* w)
{
    if (!p.begin(device))
        return false;
    if (w) {
        p.setFont(w->font());
        p.setPen(w->palette().color(w->foregroundRole()));
        p.setBackground(w->palette().brush(w->backgroundRole()));
    }
    return true;
}

// Paints over the erase pixmap itself rather than a copy of it: the installed pixmap stays,
// only its pixels change, by the time anybody reads it (a hidden widget's, or any while an
// ErasePaintBatch lives). Nothing without an erase pixmap. paint draws the widget's whole
// state: a later paint replaces one still waiting.
inline void paintOverErasePixmap(QWidget* w, const std::function<void(QPainter&)>& paint)
{
    if (!hasErasePixmap(w))
        return;
    if (!detail::deferErasePaint(w, !w->isVisible(),
                                 [w, paint] { detail::paintErasePixmapNow(w, paint); })) {
        detail::flushErasePaint(w);
        detail::paintErasePixmapNow(w, paint);
    }
    w->update();
}

// Qt 3's palette background pixmap: the brush of the widget's background role, which the
// widget and the children that take their background from it draw with.
inline void setPaletteBackgroundPixmap(QWidget* w, const QPixmap& pm)
{
    QPalette pal = w->palette();
    pal.setBrush(w->backgroundRole(), QBrush(pm));
    w->setPalette(pal);
}

} // namespace Qt3
