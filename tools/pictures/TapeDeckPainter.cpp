#include "TapeDeckPainter.h"

#include "PixelFont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>

#include <cmath>

namespace {

using Entry = PictureManifest::Entry;

// The recessed wells of a machine's read-outs and VU section.
const QColor kWell(0x0e, 0x0f, 0x11);

// A machine model's finish: its face plate, the legends on it, the accent of its pointers and
// the cap of its knobs.
struct Finish
{
    QColor plate;
    QColor ink;
    QColor accent;
    QColor cap;
    QColor capEdge;
};

Finish finishOf(int machine)
{
    switch (machine) {
    case 0: // Swiss 70: brushed silver, black legends, red pointers
        return {QColor(0xb4, 0xb8, 0xbc), QColor(0x1a, 0x1c, 0x1f), QColor(0xd0, 0x20, 0x1c),
                QColor(0xdc, 0xde, 0xe0), QColor(0x60, 0x64, 0x68)};
    case 1: // Swiss 78: anthracite, light legends, red pointers
        return {QColor(0x3c, 0x40, 0x46), QColor(0xdc, 0xe0, 0xe4), QColor(0xe0, 0x2a, 0x22),
                QColor(0x22, 0x24, 0x27), QColor(0x0c, 0x0d, 0x0e)};
    case 2: // Swiss 85: mid grey, white legends, white pointers
        return {QColor(0x6c, 0x71, 0x78), QColor(0xf4, 0xf6, 0xf8), QColor(0xf4, 0xf6, 0xf8),
                QColor(0x9a, 0x9e, 0xa4), QColor(0x3a, 0x3d, 0x42)};
    default: // America 70: black, white legends, amber pointers
        return {QColor(0x1a, 0x1a, 0x1c), QColor(0xee, 0xee, 0xea), QColor(0xf0, 0xb0, 0x30),
                QColor(0x30, 0x30, 0x33), QColor(0x90, 0x92, 0x96)};
    }
}

int machineOf(const Entry& e)
{
    return qBound(0, e.intOption(QStringLiteral("machine"), 1), 3);
}

QPointF onDial(const QPointF& c, double radius, double clockDegrees)
{
    const double a = qDegreesToRadians(clockDegrees);
    return c + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

QList<QRect> rects(const Entry& e, const char* key)
{
    QList<QRect> out;
    for (const QString& item :
         e.option(QLatin1String(key)).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() == 4)
            out.append(QRect(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt()));
    }
    return out;
}

void screw(QPainter& p, const QPointF& c, const Finish& f)
{
    p.setPen(QPen(f.plate.darker(200), 1.0));
    p.setBrush(f.plate.lighter(125));
    p.drawEllipse(c, 2.5, 2.5);
    p.drawLine(c + QPointF(-1.5, 1.5), c + QPointF(1.5, -1.5));
}

// A machine's face plate: the finish with a bevel and corner screws, the recessed wells= of its
// read-outs and VU section, the captions= of its controls and the model's name (label=) on the
// name plate boxes= gives.
void paintDeck(QPainter& p, const QRectF& r, const Entry& e)
{
    const Finish f = finishOf(machineOf(e));
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0.0, f.plate.lighter(112));
    body.setColorAt(1.0, f.plate.darker(112));
    p.fillRect(r, body);
    // Fine horizontal brushing.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = int(r.top()); y < int(r.bottom()); y += 2)
        p.fillRect(QRectF(r.left(), y, r.width(), 1),
                   QColor(255, 255, 255, (y * 37 % 11) < 5 ? 10 : 0));
    p.setPen(f.plate.lighter(150));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    p.setPen(f.plate.darker(220));
    p.drawLine(QPointF(r.left(), r.bottom() - 1), QPointF(r.right(), r.bottom() - 1));
    p.drawLine(QPointF(r.right() - 1, r.top()), QPointF(r.right() - 1, r.bottom()));
    for (const QRect& well : rects(e, "wells")) {
        p.fillRect(well, kWell);
        p.setPen(f.plate.darker(250));
        p.drawLine(well.topLeft() - QPoint(1, 1), well.topRight() + QPoint(1, -1));
        p.drawLine(well.topLeft() - QPoint(1, 1), well.bottomLeft() + QPoint(-1, 1));
        p.setPen(f.plate.lighter(140));
        p.drawLine(well.bottomLeft() + QPoint(0, 1), well.bottomRight() + QPoint(1, 1));
        p.drawLine(well.topRight() + QPoint(1, 0), well.bottomRight() + QPoint(1, 1));
    }
    for (const QString& item :
         e.option(QStringLiteral("captions")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList c = item.split(QLatin1Char(','));
        if (c.size() == 4)
            PixelFont::drawCentered(p, QPoint(c.at(0).toInt(), c.at(1).toInt()), c.at(2).toInt(),
                                    PixelFont::kHeight, c.at(3), f.ink);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = r.width();
    const double h = r.height();
    for (const QPointF& s :
         {QPointF(6, 6), QPointF(w - 7, 6), QPointF(6, h - 7), QPointF(w - 7, h - 7)})
        screw(p, s, f);
    // The model's name on its plate (boxes=, where the controls leave room).
    const QString name = e.option(QStringLiteral("label"));
    for (const QRect& plate : rects(e, "boxes")) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(plate, f.accent);
        PixelFont::drawCentered(p, plate.topLeft() + QPoint(0, (plate.height() - 5) / 2),
                                plate.width(), PixelFont::kHeight, name,
                                f.accent.lightness() > 160 ? QColor(0x10, 0x10, 0x10)
                                                           : QColor(0xfa, 0xfa, 0xfa));
        p.setRenderHint(QPainter::Antialiasing, true);
    }
}

// One knob of a strip whose columns are the machine models and whose rows are its positions,
// turning from 7 to 5 o'clock: a ring of scale ticks on the model's plate, the cap and its
// pointer; well=1 draws it on the dark of the VU section's well.
void paintTapeKnob(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const int machine = frame % e.columns;
    const int positions = e.rows();
    const double t = positions > 1 ? double(frame / e.columns) / (positions - 1) : 0.0;
    Finish f = finishOf(machine);
    // well=1: a knob set into the VU section's dark well rather than on the plate.
    if (e.intOption(QStringLiteral("well"), 0) == 1) {
        f.plate = kWell;
        f.ink = QColor(0x9c, 0xa2, 0xaa);
    }
    p.fillRect(r, f.plate);
    const QPointF c = r.center();
    const double outer = std::min(r.width(), r.height()) / 2.0 - 1.0;
    const double cap = outer * 0.72;
    p.setPen(QPen(f.ink, 1.0));
    for (int k = 0; k <= 10; ++k) {
        const double a = 210.0 + 30.0 * k;
        p.drawLine(onDial(c, outer - (k % 5 == 0 ? 4.0 : 2.5), a), onDial(c, outer, a));
    }
    // The skirt, then the cap with its light from the upper left.
    p.setPen(QPen(f.capEdge, 1.0));
    p.setBrush(f.capEdge);
    p.drawEllipse(c, cap + 2.0, cap + 2.0);
    QRadialGradient shade(c + QPointF(-cap * 0.4, -cap * 0.5), cap * 1.8);
    shade.setColorAt(0.0, f.cap.lighter(150));
    shade.setColorAt(0.6, f.cap);
    shade.setColorAt(1.0, f.cap.darker(160));
    p.setBrush(shade);
    p.drawEllipse(c, cap, cap);
    const double angle = 210.0 + 300.0 * t;
    p.setPen(QPen(f.accent, std::max(1.6, cap * 0.18), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onDial(c, cap * 0.25, angle), onDial(c, cap + 1.5, angle));
}

// A VU needle meter: the lit face with its scale, -20 to +3 VU with the red zone above 0, the
// "VU" legend and the needle at the frame's position, in the model's bezel.
void paintNeedle(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const Finish f = finishOf(machineOf(e));
    p.fillRect(r, f.plate.darker(140));
    const QRectF face = r.adjusted(2, 2, -2, -2);
    const QColor paper = machineOf(e) == 3 ? QColor(0xf2, 0xf0, 0xe6) : QColor(0xf0, 0xdc, 0x9c);
    QLinearGradient lamp(face.topLeft(), face.bottomLeft());
    lamp.setColorAt(0.0, paper.lighter(105));
    lamp.setColorAt(1.0, paper.darker(118));
    p.fillRect(face, lamp);
    // The pivot lies below the face, so the needle sweeps a flat arc.
    const QPointF pivot(face.center().x(), face.bottom() + face.height() * 0.55);
    const double radius = face.bottom() - face.top() + face.height() * 0.55 - 7.0;
    const double sweep = 48.0;
    // Scale marks in VU, as fractions of the sweep (a VU scale is not linear in dB).
    struct Mark
    {
        double vu;
        double at;
    };
    const Mark marks[] = {{-20, 0.0}, {-10, 0.25}, {-7, 0.38}, {-5, 0.49}, {-3, 0.61}, {-2, 0.68},
                          {-1, 0.76}, {0, 0.84},   {1, 0.9},   {2, 0.95},  {3, 1.0}};
    p.save();
    p.setClipRect(face);
    const QColor ink(0x1a, 0x18, 0x14);
    const QColor red(0xc8, 0x1e, 0x1a);
    p.setBrush(Qt::NoBrush);
    QRectF arc(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(ink, 1.0));
    p.drawArc(arc, int((90 + sweep) * 16), int(-sweep * 2 * 0.84 * 16));
    p.setPen(QPen(red, 2.0));
    p.drawArc(arc, int((90 - sweep * (2 * 0.84 - 1)) * 16), int(-sweep * 2 * 0.16 * 16));
    for (const Mark& m : marks) {
        const double a = -sweep + 2 * sweep * m.at;
        p.setPen(QPen(m.vu > 0 ? red : ink, 1.0));
        p.drawLine(onDial(pivot, radius, a), onDial(pivot, radius + 4, a));
    }
    PixelFont::draw(p, QPoint(int(face.left()) + 4, int(face.top()) + 3), QStringLiteral("-20"),
                    ink);
    PixelFont::draw(p, QPoint(int(face.right()) - 9, int(face.top()) + 3), QStringLiteral("+3"),
                    red);
    PixelFont::drawCentered(p, QPoint(int(face.left()), int(face.bottom()) - 9), int(face.width()),
                            PixelFont::kHeight, QStringLiteral("VU"), ink);
    const double t = e.frames > 1 ? double(frame) / (e.frames - 1) : 0.0;
    const double a = -sweep + 2 * sweep * t;
    p.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.2));
    p.drawLine(pivot, onDial(pivot, radius + 3, a));
    p.restore();
    p.setPen(QPen(f.plate.darker(260), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(face.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// A reel seen from the front: the flange with three round windows, turned by angle, over the pack
// of tape wound on its hub.
void paintReel(QPainter& p, const QPointF& c, double radius, double pack, double angle,
               const QColor& tape)
{
    p.setPen(Qt::NoPen);
    p.setBrush(tape);
    p.drawEllipse(c, pack, pack);
    QPainterPath flange;
    flange.addEllipse(c, radius, radius);
    for (int k = 0; k < 3; ++k) {
        const double a = angle + 120.0 * k;
        QPainterPath window;
        window.addEllipse(onDial(c, radius * 0.56, a), radius * 0.26, radius * 0.26);
        flange -= window;
    }
    QRadialGradient metal(c + QPointF(-radius * 0.3, -radius * 0.4), radius * 1.6);
    metal.setColorAt(0.0, QColor(0xe4, 0xe6, 0xea));
    metal.setColorAt(1.0, QColor(0x7c, 0x80, 0x86));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x30, 0x32, 0x36), 0.8));
    p.drawPath(flange);
    p.setBrush(QColor(0x2a, 0x2c, 0x30));
    p.drawEllipse(c, radius * 0.2, radius * 0.2);
    p.setBrush(QColor(0xc8, 0xca, 0xce));
    p.drawEllipse(c, radius * 0.08, radius * 0.08);
}

// One frame of the running tape: the tape leaves the left reel, runs over the guides and the
// head block to the right reel; its grain moves two pixels a frame and the reels turn ten
// degrees, so a strip of twelve frames runs on without a jump. tape=new is the dark glossy
// tape, old the brown one.
void paintTapeMovie(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const bool fresh = e.option(QStringLiteral("tape")) == QLatin1String("new");
    const QColor tape = fresh ? QColor(0x2c, 0x26, 0x22) : QColor(0x72, 0x48, 0x26);
    const QColor grain = fresh ? QColor(0x56, 0x4e, 0x48) : QColor(0x9a, 0x6e, 0x44);
    QLinearGradient deck(r.topLeft(), r.bottomLeft());
    deck.setColorAt(0.0, QColor(0x2e, 0x31, 0x36));
    deck.setColorAt(1.0, QColor(0x1e, 0x20, 0x24));
    p.fillRect(r, deck);
    const double cy = r.center().y();
    const double reel = r.height() / 2.0 - 1.0;
    const QPointF left(r.left() + reel + 2, cy);
    const QPointF right(r.right() - reel - 2, cy);
    const double band = 5.0;
    const QRectF path(left.x(), cy + reel * 0.55 - band / 2, right.x() - left.x(), band);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(path, tape);
    const int phase = (frame * 2) % 24;
    for (int x = int(path.left()) - 24 + phase; x < path.right(); x += 12) {
        const int k = (x - phase) / 12;
        const QRectF tick(x, path.top() + 1 + (k % 2), k % 2 ? 5 : 3, 1);
        if (tick.left() >= path.left() && tick.right() <= path.right())
            p.fillRect(tick, grain);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // The guides and the head block.
    for (const double gx : {r.left() + 70, r.right() - 70}) {
        p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1.0));
        p.setBrush(QColor(0xa8, 0xac, 0xb2));
        p.drawEllipse(QPointF(gx, path.center().y()), 4.0, 4.0);
    }
    const QRectF heads(r.center().x() - 34, path.top() - 9, 68, 9);
    p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1.0));
    p.setBrush(QColor(0x4a, 0x4e, 0x55));
    p.drawRoundedRect(heads, 2, 2);
    for (int k = 0; k < 3; ++k) {
        const QRectF head(heads.left() + 8 + k * 20, heads.top() + 2, 12, heads.height() + 1);
        p.setBrush(QColor(0xc0, 0xc4, 0xca));
        p.drawRoundedRect(head, 2, 2);
    }
    PixelFont::drawCentered(
        p, QPoint(int(heads.left()), int(r.top()) + 3), int(heads.width()), PixelFont::kHeight,
        fresh ? QStringLiteral("NEW TAPE") : QStringLiteral("OLD TAPE"), QColor(0x9c, 0xa2, 0xaa));
    const double angle = frame * 10.0;
    paintReel(p, left, reel, reel * 0.78, angle, tape);
    paintReel(p, right, reel, reel * 0.55, angle, tape);
}

} // namespace

namespace TapeDeckPainter {

QStringList styles()
{
    return {QStringLiteral("deck"), QStringLiteral("tapeknob"), QStringLiteral("vuneedle"),
            QStringLiteral("tapemovie")};
}

bool handles(const QString& style)
{
    return styles().contains(style);
}

void paintFrame(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("deck"))
        paintDeck(p, r, e);
    else if (e.style == QLatin1String("tapeknob"))
        paintTapeKnob(p, r, frame, e);
    else if (e.style == QLatin1String("vuneedle"))
        paintNeedle(p, r, frame, e);
    else if (e.style == QLatin1String("tapemovie"))
        paintTapeMovie(p, r, frame, e);
}

} // namespace TapeDeckPainter
