#include "GraphPainter.h"

#include "PixelFont.h"

#include <QPainter>
#include <QRectF>

#include <cmath>

namespace {

const QColor kPanel(0x2b, 0x2f, 0x35);
const QColor kWell(0x0f, 0x12, 0x15);
const QColor kWellLine(0x1c, 0x22, 0x28);
const QColor kBevelDark(0x16, 0x18, 0x1b);
const QColor kBevelLight(0x44, 0x4a, 0x52);

// The bands' curve colours of the graph, bright then dark, bands 1 to 6.
const QColor kBright[] = {QColor(255, 0, 0), QColor(255, 152, 0), QColor(255, 255, 0),
                          QColor(0, 255, 0), QColor(0, 255, 255), QColor(204, 0, 255)};
const QColor kDark[] = {QColor(120, 9, 11), QColor(120, 78, 12), QColor(108, 112, 13),
                        QColor(6, 112, 13), QColor(6, 112, 115), QColor(108, 8, 139)};

// Frame k of the marker strip: band k + 1's disc, then from frame 6 on the lit discs. The
// disc fills the cell but for a pixel all round, its number in the middle; the corners are
// the plotting well's colour, as the markers sit in the well.
void paintMarker(QPainter& p, const QRectF& r, int frame)
{
    const int band = frame % 6;
    const bool lit = frame >= 6;
    p.fillRect(r, kWell);
    const QRectF disc = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(lit ? QColor(Qt::white) : kBright[band], 1.0));
    p.setBrush(lit ? kBright[band] : kDark[band]);
    p.drawEllipse(disc);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString number = QString::number(band + 1);
    const QColor ink = lit ? QColor(0x10, 0x10, 0x10) : QColor(0xf4, 0xf4, 0xf4);
    PixelFont::drawCentered(p, QPoint(int(r.left()), int(r.top())), int(r.width()), int(r.height()),
                            number, ink);
}

// The graph's bed: the panel, and the plotting well where the graph places its rectangle,
// with faint lines at the eight level steps the graph ticks.
void paintBed(QPainter& p, const QRectF& r)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanel);
    const QRect well(28, 21, 474, 140);
    // A recess: dark above and left, light below and right, one pixel outside the frame the
    // graph draws on the well's edge.
    p.setPen(kBevelDark);
    p.drawLine(well.left() - 1, well.top() - 1, well.right() + 1, well.top() - 1);
    p.drawLine(well.left() - 1, well.top() - 1, well.left() - 1, well.bottom() + 1);
    p.setPen(kBevelLight);
    p.drawLine(well.left() - 1, well.bottom() + 1, well.right() + 1, well.bottom() + 1);
    p.drawLine(well.right() + 1, well.top() - 1, well.right() + 1, well.bottom() + 1);
    p.fillRect(well, kWell);
    const int h = well.height() - 1;
    p.setPen(kWellLine);
    for (int i = 1; i < 8; ++i) {
        const int y = well.top() + 1 + i * (h - 1) / 8;
        p.drawLine(well.left() + 1, y, well.right() - 1, y);
    }
}

} // namespace

namespace GraphPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("veqmarker") || style == QLatin1String("veqbed");
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("veqmarker"))
        paintMarker(p, r, frame);
    else
        paintBed(p, r);
}

} // namespace GraphPainter
