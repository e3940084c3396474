#pragma once

#include <QPainter>

#include <cstdlib>

// The transfer curves are plotted as single points rather than as lines, so that the same
// pixels are set on every paint device, whatever its line drawing does with thin pens.
namespace CurvePlot {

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

} // namespace CurvePlot
