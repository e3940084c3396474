#pragma once

#include "qt3compat/qerasepixmap.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <QWidget>

#include <cstdint>

// The common bodies of the cached-pixmap drawing of the widgets. The widgets have different
// Qt bases, so this is no base class: each widget keeps its own polish, classifyState,
// lookupPixmapInCache, repaintScreenPrimitive and updateErasePixmap members and forwards them
// here. W needs width(), height(), classifyState(), lookupPixmapInCache() and
// repaintScreenPrimitive(QPainter&, const QRect*).
namespace NS_PixmapProtocol {

// The pm argument of updateErasePixmap that asks for the state picture to be installed; it
// is no pixmap and is never dereferenced.
inline QPixmap* installStatePicture()
{
    return reinterpret_cast<QPixmap*>(std::uintptr_t(1));
}

// The cache key of a widget's state: format holds %1 for the object name and %2 for the
// state number.
inline QString cacheKey(const char* format, const QObject* w, long state)
{
    return QString::fromLatin1(format).arg(w ? w->objectName() : QString()).arg(state);
}

// The widget's erase pixmap sits on the widget itself, so a picture of the widget's size
// covers it exactly.
inline void polish(QWidget* w)
{
    Qt3::setBackgroundOrigin(w, Qt3::WidgetOrigin);
}

// A new picture of the widget's size with the current state painted on it. It starts
// transparent: what the state does not paint shows what lies behind the widget.
template <class W>
QPixmap renderPicture(W& w)
{
    QPixmap pm(w.width(), w.height());
    if (pm.isNull())
        return pm;
    pm.fill(Qt::transparent);
    QPainter p;
    if (Qt3::beginPainterFrom(p, &pm, &w)) {
        w.repaintScreenPrimitive(p, nullptr);
        p.end();
    }
    return pm;
}

// The picture of the current state: the cached one when other code stored one under the
// state's key, else a fresh rendering. A rendering is not stored: its key might not
// describe everything it depends on.
template <class W>
QPixmap cachedOrRendered(W& w)
{
    QPixmap pm;
    if (QPixmapCache::find(w.classifyState(), &pm))
        return pm;
    return renderPicture(w);
}

// Refreshes the erase pixmap: null paints the state over the erase pixmap the widget has
// (installing the state picture first when it has none), installStatePicture() installs the
// state picture, any other pixmap is installed as it is.
template <class W>
void updateErasePixmap(W& w, QPixmap* pm)
{
    if (pm && pm != installStatePicture()) {
        Qt3::setErasePixmap(&w, *pm);
        return;
    }
    QPixmap base = w.lookupPixmapInCache();
    if (pm == installStatePicture()) {
        Qt3::setErasePixmap(&w, base);
        return;
    }
    if (base.isNull() && w.width() > 0 && w.height() > 0) {
        base = QPixmap(w.width(), w.height());
        base.fill(Qt::transparent);
    }
    if (!Qt3::hasErasePixmap(&w))
        Qt3::setErasePixmap(&w, base);
    Qt3::paintOverErasePixmap(&w, [&w](QPainter& p) { w.repaintScreenPrimitive(p, nullptr); });
}

// Frame k of a strip of nSubImages frames stacked from top to bottom, drawn at (0, 0); the
// widget's size clips it to one frame. Nothing for a null strip, fewer than one frame or
// frames less than a pixel high.
inline void drawStripFrame(QPainter& p, const QPixmap& strip, int nSubImages, int k)
{
    if (strip.isNull() || nSubImages < 1)
        return;
    const int frameHeight = strip.height() / nSubImages;
    if (frameHeight < 1)
        return;
    p.drawPixmap(0, 0, strip, 0, k * frameHeight, -1, -1);
}

} // namespace NS_PixmapProtocol
