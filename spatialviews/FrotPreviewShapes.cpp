/*
 * Works out pixel geometry from a frame and the settings, then paints it. The function of does all
 * the arithmetic and returns a filled value; draw only reads that value, so it needs no settings
 * and can be repeated. Frame offsets arrive already scaled and with y downwards, whereas the
 * offset keys arrive as raw parameters and are scaled and flipped here.
 */
#include "spatialviews/FrotPreviewShapes.h"

#include "spatialviews/FrotGeometry.h"
#include "spatialviews/FrotPreviewTables.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// A key of the offset on the screen: y counts downwards there.
QPoint keyOnScreen(int x, int y)
{
    // The scaled offset is truncated before the centre is added, so both directions round towards
    // the centre: a key at (10, 10) moves 6 pixels each way and lands on (62, 49).
    const QPoint c = FrotPreviewShapes::GraphCenter;
    return {c.x() + static_cast<int>(x * FrotPreviewTables::kScale),
            c.y() - static_cast<int>(y * FrotPreviewTables::kScale)};
}

} // namespace

FrotPreviewShapes FrotPreviewShapes::of(const FrotPreviewFrame& f, const FrotPreviewSettings& s)
{
    FrotPreviewShapes out;
    out.centre = GraphCenter + QPoint(f.x, f.y);
    const double px = out.centre.x();
    const double py = out.centre.y();
    // The floor of 1 keeps a zero radius visible, as a field 3 pixels wide and tall.
    const double rx = std::max(1.0, f.radius * f.rcx + 0.5);
    const double ry = std::max(1.0, f.radius * f.rcy + 0.5);
    // With radius 10, factor 1 and centre x 56, rx is 10.5, the left edge 46 and the width 22.
    out.field = QRect(static_cast<int>(px - rx + 1.0), static_cast<int>(py - ry + 1.0),
                      static_cast<int>(2 * rx) + 1, static_cast<int>(2 * ry) + 1);

    // The preview turns the vertical part over from 91 to 270 degrees, 270 itself included.
    const QPointF d = ellipseDirectionPoint(rx, ry, f.degree, true);
    out.rotationEnd =
        QPoint(out.centre.x() + static_cast<int>(d.x()), out.centre.y() - static_cast<int>(d.y()));

    for (int k = 0; k < 2; ++k) {
        out.keyPoint[k] = keyOnScreen(s.offsetXKey[k], s.offsetYKey[k]);
        // The shift of 3 centres a square of 7 on the key, so the two numbers must change
        // together.
        out.keySquare[k] = QRect(out.keyPoint[k] - QPoint(3, 3), QSize(kKeySquare, kKeySquare));
    }

    out.circlePath = s.offsetPathMode != 0;
    const int dx = s.offsetXKey[1] - s.offsetXKey[0];
    const int dy = s.offsetYKey[1] - s.offsetYKey[0];
    // Half the distance between the keys, in pixels, plus a half for rounding. Keys 40 units apart
    // give 13.5, hence a size of 28.
    const double r = std::sqrt(double(dx * dx + dy * dy)) * FrotPreviewTables::kScale * 0.5 + 0.5;
    const int size = static_cast<int>(2 * r) + 1;
    const int ri = static_cast<int>(r);
    const QPoint m(out.keyPoint[1].x() / 2 + out.keyPoint[0].x() / 2,
                   out.keyPoint[1].y() / 2 + out.keyPoint[0].y() / 2);
    out.pathCircle = QRect(m.x() - ri, m.y() - ri + 1, size, size);
    return out;
}

void FrotPreviewShapes::draw(QPainter& p) const
{
    // The save and restore pair hands the painter back with the caller's pen, brush and render
    // hints.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kFieldColour), kFieldPenWidth, Qt::SolidLine));
    p.drawEllipse(outlineRect(field));
    p.setPen(QPen(QColor(kFieldColour), 1, Qt::SolidLine));
    p.drawLine(centre, rotationEnd);
    for (const QRect& k : keySquare)
        p.fillRect(k, QColor(kFieldColour));
    p.setPen(QPen(QColor(kPathColour), 1, Qt::SolidLine));
    if (circlePath)
        p.drawEllipse(outlineRect(pathCircle));
    else
        p.drawLine(keyPoint[0], keyPoint[1]);
    p.restore();
}
