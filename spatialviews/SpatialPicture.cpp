/*
 * Finds the views' pictures and paints the backdrop behind a view; the two functions share no
 * state, and only the loading keeps any between calls, the set of pictures already reported
 * missing.
 */
#include "spatialviews/SpatialPicture.h"

#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>

namespace SpatialPicture {

QPixmap load(const QString& name, const QString& prefix)
{
    QPixmap pm = NS_Utilities::loadPixmap(name, &prefix);
    if (pm.isNull()) {
        static QMutex lock;
        static QSet<QString> warned;
        const QMutexLocker guard(&lock);
        // Keyed by folder and name, so one name missing from two folders warns twice.
        const QString where = prefix + name;
        if (!warned.contains(where)) {
            warned.insert(where);
            qWarning("spatial views: no picture \"%s\"; drawn without it", qPrintable(name));
        }
    }
    return pm;
}

void drawParentBackground(QPainter& p, const QWidget* w)
{
    if (!w)
        return;
    const QRect area(0, 0, w->width(), w->height());
    const QWidget* parent = w->parentWidget();
    const QPixmap background = parent ? Qt3::erasePixmap(parent) : QPixmap();
    if (!background.isNull()) {
        // The pixmap point that falls on w's top left corner: with no background offset, a view at
        // (55, 340) starts at pixel (55, 340).
        const QPoint offset = w->pos() + Qt3::backgroundOffset(parent);
        p.drawTiledPixmap(area, background, offset);
    } else if (parent) {
        const QPoint origin = p.brushOrigin();
        // A textured brush then starts at the parent's corner, not w's; the caller's origin is put
        // back afterwards.
        p.setBrushOrigin(-w->pos());
        p.fillRect(area, parent->palette().brush(parent->backgroundRole()));
        p.setBrushOrigin(origin);
    } else {
        p.fillRect(area, w->palette().window());
    }
}

} // namespace SpatialPicture
