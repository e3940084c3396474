/*
 * Paints a fixed plate with a title, recessed wells and knob seats, then either the rear controls'
 * places or a dim note instead of them. paint() passes straight to paintDivergence(), which takes
 * only the size from r and draws from the painter's origin at fixed panel coordinates. Pen, brush
 * and render hints are left changed on return.
 */
#include "RoomERPainter.h"

#include "PixelFont.h"

#include <QPainter>
#include <QRectF>

namespace {

const QColor kPlate(0x26, 0x2b, 0x33);
const QColor kPlateLow(0x1c, 0x20, 0x26);
const QColor kEdge(0x0e, 0x10, 0x13);
const QColor kBevel(0x4a, 0x52, 0x5d);
const QColor kWell(0x10, 0x12, 0x16);
const QColor kLegend(0xb4, 0xc4, 0xe0);
const QColor kLegendDim(0x6c, 0x78, 0x8a);

// Where the panel's controls sit, in the panel: the knobs, the read-outs under them and the
// link key between them.
const QRect kFrontKnob(21, 71, 23, 23);
// The rear knob and read-out are the front ones moved 53 pixels right (21 to 74, 19 to 72).
const QRect kRearKnob(74, 71, 23, 23);
const QRect kFrontReadout(19, 102, 26, 12);
const QRect kRearReadout(72, 102, 26, 12);
const QRect kLinkKey(44, 30, 32, 18);

// Dark top and left lines against light bottom and right ones make the area look sunk. The light
// lines start one pixel in, so the corners they share with the dark ones stay dark.
void well(QPainter& p, const QRect& r)
{
    p.fillRect(r, kWell);
    p.setPen(kEdge);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(kBevel);
    p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
    p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
}

void paintDivergence(QPainter& p, const QRectF& r, int frame)
{
    const int w = int(r.width());
    const int h = int(r.height());
    // Every other frame number takes the branch with the note, so frames 0 and 1 look the same.
    const bool rear = frame == 2;
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0.0, kPlate);
    face.setColorAt(1.0, kPlateLow);
    p.fillRect(QRect(0, 0, w, h), face);
    p.setPen(kBevel);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(kEdge);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);

    PixelFont::drawCentered(p, QPoint(0, 6), w, PixelFont::kHeight, QStringLiteral("DIVERGENCE"),
                            kLegend);
    // The box is as high as the font, so the legend fills rows 62 to 66, just above the seat,
    // which starts at 69. The 8 extra pixels on each side let the word be wider than the knob.
    PixelFont::drawCentered(p, QPoint(kFrontKnob.left() - 8, kFrontKnob.top() - 9),
                            kFrontKnob.width() + 16, PixelFont::kHeight, QStringLiteral("FRONT"),
                            kLegend);
    well(p, kFrontReadout.adjusted(-2, -2, 2, 2));
    // The knob's seat.
    p.setPen(kEdge);
    p.setBrush(kWell);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawEllipse(QRectF(kFrontKnob).adjusted(-2, -2, 2, 2));
    if (rear) {
        // Uses the pen, brush and antialiasing still set from the front seat, so it has to come
        // before the legend and the wells, which want antialiasing off.
        p.drawEllipse(QRectF(kRearKnob).adjusted(-2, -2, 2, 2));
        p.setRenderHint(QPainter::Antialiasing, false);
        PixelFont::drawCentered(p, QPoint(kRearKnob.left() - 8, kRearKnob.top() - 9),
                                kRearKnob.width() + 16, PixelFont::kHeight, QStringLiteral("REAR"),
                                kLegend);
        well(p, kRearReadout.adjusted(-2, -2, 2, 2));
        well(p, kLinkKey.adjusted(-1, -1, 1, 1));
    } else {
        p.setRenderHint(QPainter::Antialiasing, false);
        // Without the rear channels the panel says so where their controls stand in 6.1.
        PixelFont::drawCentered(p, QPoint(kRearKnob.left() - 8, kRearKnob.top() + 6),
                                kRearKnob.width() + 16, PixelFont::kHeight,
                                QStringLiteral("6.1 ONLY"), kLegendDim);
    }
}

} // namespace

namespace RoomERPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("divergence");
}

// Does not check the style itself, so draws() has to be asked first.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    Q_UNUSED(e);
    paintDivergence(p, r, frame);
}

} // namespace RoomERPainter
