#pragma once

#include "server/TMemAPIBasic.h"
#include "server/TMemProxy.h"
#include "widgets/WidgetsLog.h"

#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <cstdint>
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

// What a curve is drawn on: its background picture (shared, as every curve of the form draws
// on the same one), else its background colour over the whole widget; null while the widget
// has no size.
inline QPixmap filledBackground(const QWidget& w)
{
    const QPixmap pm = paletteBackground(w);
    if (!pm.isNull())
        return pm;
    if (w.width() <= 0 || w.height() <= 0)
        return QPixmap();
    QPixmap filled(w.width(), w.height());
    filled.fill(w.palette().color(w.backgroundRole()));
    return filled;
}

// A curve whose binding names no parameter of a console channel is greyed, to be drawn flat.
// Where the address names the element but the channel lies beyond its channels, the channel's
// kind has no such processor (a stereo input has no compressor): the curve is hidden, as any
// control the kind lacks, without a word. Any other address is the form's mistake and is said.
inline void leaveUnbound(QWidget& curve, const TMemProxy& binding, TMemAPIBasic& server,
                         const char* className)
{
    curve.setEnabled(false);
    const int element = binding.globalElement();
    if (binding.memAPIReady() && element >= 0 &&
        std::uint32_t(binding.channel()) >= server.getNumChannels(std::uint32_t(element))) {
        if (!binding.disableAutoHide())
            curve.hide();
        return;
    }
    qCDebug(lcWidgets) << className << curve.objectName() << "named address"
                       << binding.namedAddress() << "names no parameter of a console channel";
}

} // namespace CurvePlot
