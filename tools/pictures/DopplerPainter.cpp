#include "DopplerPainter.h"

#include "PixelFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>
#include <QStringList>

#include <cmath>

namespace {

// The marks' ground: what the views' masks take out.
const QColor kMaskGround(0, 0, 0);
const QColor kFloorFar(9, 14, 28);
const QColor kFloorNear(30, 44, 78);
const QColor kScaleInk(174, 207, 255);
// The pitch graph's plot: paper light enough for the graph's dark purple curve and still darker
// than its light transit line; the strip under it keeps the field's dark ground, on which the
// light transit flag shows.
const QColor kPitchPaper(170, 175, 190);
const QColor kPitchCentre(148, 154, 172);
const QColor kPitchStrip(16, 22, 38);

QColor accent(const PictureManifest::Entry& e, int lightness)
{
    return QColor::fromHsl(e.intOption(QStringLiteral("hue"), 210), 200, lightness);
}

// Frame k of the floor: the ground lit around the listener and fading outwards; each further
// frame (more absorption, or a wider view) draws the lit range smaller and dimmer, and a fine
// ring every tenth of the width hints at the distance the sound travels.
void paintFloor(QPainter& p, const QRectF& r, int frame, int frames)
{
    p.fillRect(r, kFloorFar);
    const double fade = frames > 1 ? double(frame) / double(frames - 1) : 0.0;
    const QPointF c = r.center();
    const double reach = r.width() * (0.75 - 0.45 * fade);
    QRadialGradient g(c, reach);
    QColor near = kFloorNear;
    near.setRgb(int(near.red() * (1.0 - 0.5 * fade) + kFloorFar.red() * 0.5 * fade),
                int(near.green() * (1.0 - 0.5 * fade) + kFloorFar.green() * 0.5 * fade),
                int(near.blue() * (1.0 - 0.5 * fade) + kFloorFar.blue() * 0.5 * fade));
    g.setColorAt(0.0, near);
    g.setColorAt(1.0, kFloorFar);
    p.fillRect(r, g);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 5; ++i) {
        QColor ring = near.lighter(112);
        ring.setAlpha(std::max(0, 70 - 12 * i - int(40 * fade)));
        p.setPen(QPen(ring, 1.0));
        const double radius = r.width() * 0.1 * i;
        p.drawEllipse(c, radius, radius);
    }
    // The frame a field picture sits in.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(60, 80, 122));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Frame k of a scale label strip: the k-th word of labels=, right-aligned, after a bracket that
// stands for one step of the grid.
void paintScale(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    // A small plate in the field's colours, framed as the field is.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kFloorFar);
    p.setPen(QColor(60, 80, 122));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QStringList words = e.option(QStringLiteral("labels")).split(QLatin1Char('|'));
    if (frame >= words.size())
        return;
    const QString& word = words.at(frame);
    const int w = PixelFont::width(word, int(r.width()) - 14);
    const int x = int(r.width()) - 2 - w;
    const int top = (int(r.height()) - PixelFont::kHeight) / 2;
    PixelFont::draw(p, QPoint(x, top), word, kScaleInk, int(r.width()) - 14);
    p.setPen(kScaleInk);
    const int right = x - 3;
    const int left = right - 8;
    const int y = top + PixelFont::kHeight - 1;
    p.drawLine(left, y, right, y);
    p.drawLine(left, y - 3, left, y);
    p.drawLine(right, y - 3, right, y);
}

// A mark of glyph= (or a letter key of label=) in r, lit brighter when lit.
void paintMark(QPainter& p, const QRectF& r, bool lit, const PictureManifest::Entry& e)
{
    p.fillRect(r, kMaskGround);
    const QString glyph = e.option(QStringLiteral("glyph"));
    const QString label = e.option(QStringLiteral("label"));
    const QColor body = accent(e, lit ? 170 : 120);
    const QColor rim = lit ? QColor(255, 255, 200) : accent(e, 200);
    const QRectF cell = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF c = cell.center();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (glyph == QLatin1String("head")) {
        // The listener seen from above, drawn pixel by pixel to stay sharp at 11 pixels: a round
        // head, its nose to the front (up), an ear at each side.
        p.setRenderHint(QPainter::Antialiasing, false);
        const int w = int(r.width());
        const int h = int(r.height());
        p.setPen(rim);
        p.setBrush(body);
        p.drawEllipse(QRect(2, 2, w - 5, h - 4));
        p.fillRect(QRect(w / 2 - 1, 0, 2, 2), rim);
        p.fillRect(QRect(0, h / 2 - 1, 2, 3), rim);
        p.fillRect(QRect(w - 2, h / 2 - 1, 2, 3), rim);
    } else if (glyph == QLatin1String("plus")) {
        // The offset handle: a square grip with a cross, to move the path. The square stands
        // one pixel in, so the corners keep the ground the field's mask is taken from and the
        // rim is not masked away with it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(rim);
        p.setBrush(body);
        p.drawRect(QRect(1, 1, int(r.width()) - 3, int(r.height()) - 3));
        p.setPen(rim);
        const int m = int(r.width()) / 2 - 1;
        p.drawLine(m, 2, m, int(r.height()) - 3);
        p.drawLine(2, m, int(r.width()) - 3, m);
    } else if (glyph == QLatin1String("dot")) {
        // A curve handle: a round knob on the path.
        p.setPen(QPen(rim, 1.0));
        p.setBrush(body);
        p.drawEllipse(cell.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        p.drawEllipse(c, 1.2, 1.2);
    } else if (glyph == QLatin1String("turn")) {
        // The rotation handle: a diamond with a turning arrow's arc.
        p.setPen(QPen(rim, 1.0));
        p.setBrush(body);
        QPolygonF diamond;
        diamond << QPointF(c.x(), cell.top()) << QPointF(cell.right(), c.y())
                << QPointF(c.x(), cell.bottom()) << QPointF(cell.left(), c.y());
        p.drawPolygon(diamond);
        p.setPen(QPen(rim, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 2.0, c.y() - 2.0, 4.0, 4.0), 30 * 16, 270 * 16);
    } else if (glyph == QLatin1String("front")) {
        // The moving source: a speaker cone seen from above, sounding all round.
        p.setPen(QPen(rim, 1.0));
        p.setBrush(body);
        p.drawEllipse(cell.adjusted(1.0, 1.0, -1.0, -1.0));
        p.setBrush(rim);
        p.drawEllipse(c, cell.width() / 5.0, cell.width() / 5.0);
    } else if (glyph == QLatin1String("tri")) {
        // The pitch graph's transit label: a flag under the transit column pointing up at it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(215, 225, 245));
        const int mid = int(r.width()) / 2;
        QPolygon flag;
        flag << QPoint(mid, 0) << QPoint(int(r.width()) - 1, 4) << QPoint(0, 4);
        p.drawPolygon(flag);
        p.fillRect(QRect(mid, 4, 1, int(r.height()) - 4), QColor(215, 225, 245));
    } else {
        // A key of the path: a disc with its letter.
        p.setPen(QPen(rim, 1.0));
        p.setBrush(body);
        p.drawEllipse(cell);
        p.setRenderHint(QPainter::Antialiasing, false);
        PixelFont::drawCentered(p, QPoint(0, 0), int(r.width()), int(r.height()), label,
                                QColor(250, 250, 250));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The plot the pitch graph draws on, where the graph lies on the editor's background: the graph
// draws its curve in rows 0 to 2 mid, mid = (height - 13) / 2 being the row of no shift (an
// octave a half height), and its transit flag in the strip below. The paper covers the curve's
// rows, with a faint line on the row of no shift.
void paintPitchBed(QPainter& p, const QRectF& r)
{
    const int w = int(r.width());
    const int h = int(r.height());
    const int mid = (h - 13) / 2;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, w, h), kPitchStrip);
    p.fillRect(QRect(0, 0, w, 2 * mid + 1), kPitchPaper);
    p.fillRect(QRect(0, mid, w, 1), kPitchCentre);
    p.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace

namespace DopplerPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("dopplerfloor") || style == QLatin1String("dopplerscale") ||
           style == QLatin1String("dopplermark") || style == QLatin1String("pitchbed");
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("dopplerfloor"))
        paintFloor(p, r, frame, e.frames);
    else if (e.style == QLatin1String("dopplerscale"))
        paintScale(p, r, frame, e);
    else if (e.style == QLatin1String("pitchbed"))
        paintPitchBed(p, r);
    else
        // Two frames: the lit mark first, as the views take them.
        paintMark(p, r, e.frames > 1 && frame == 0, e);
}

} // namespace DopplerPainter
