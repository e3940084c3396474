#pragma once

#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <cstdlib>

// What the curve widgets share: their background and size from the form's picture, and
// plotting.
namespace CurvePlot {

// The transfer curves are plotted as single points rather than as lines, so that the same
// pixels are set on every paint device, whatever its line drawing does with thin pens.
// One point per pixel along the longer axis (the horizontal one on a tie), both ends
// included; the other coordinate moves by its share of the delta, truncated. Ends on the
// same pixel give that one point.
inline void plotSegment(QPainter& p, int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (std::abs(dx) >= std::abs(dy)) {
        const int n = std::abs(dx);
        if (n == 0) {
            p.drawPoint(x1, y1);
            return;
        }
        const int step = dx > 0 ? 1 : -1;
        for (int k = 0; k <= n; ++k)
            p.drawPoint(x1 + k * step, y1 + k * dy / n);
        return;
    }
    const int n = std::abs(dy);
    const int step = dy > 0 ? 1 : -1;
    for (int k = 0; k <= n; ++k)
        p.drawPoint(x1 + k * dx / n, y1 + k * step);
}

// The picture a curve's form gives it as palette background, as Qt 3's background pixmap.
inline QPixmap paletteBackground(const QWidget& w)
{
    return w.palette().brush(w.backgroundRole()).texture();
}

// A curve is as large as its background picture; without one, 40 by 30.
inline QSize backgroundSize(const QWidget& w)
{
    const QPixmap pm = paletteBackground(w);
    return pm.isNull() ? QSize(40, 30) : pm.size();
}

// What a curve is drawn on: a copy of its background picture, else its background colour
// over the whole widget; null while the widget has no size.
inline QPixmap filledBackground(const QWidget& w)
{
    const QPixmap pm = paletteBackground(w);
    if (!pm.isNull())
        return pm.copy();
    if (w.width() <= 0 || w.height() <= 0)
        return QPixmap();
    QPixmap filled(w.width(), w.height());
    filled.fill(w.palette().color(w.backgroundRole()));
    return filled;
}

} // namespace CurvePlot
