#include "FrotPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cmath>

namespace {

using Entry = PictureManifest::Entry;

// The face of the scope; the key colour of its speakers and handles.
const QColor kFace(0x0e, 0x14, 0x1c);
const QColor kRing(0x22, 0x2c, 0x38);
const QColor kRingBright(0x34, 0x42, 0x52);
const QColor kCross(0x1c, 0x25, 0x30);
const QColor kRim(0x4c, 0x58, 0x66);
const QColor kListener(0x6a, 0x76, 0x84);
const QColor kSpeakerOn(0x9c, 0xc8, 0xf0);
const QColor kSpeakerOnBody(0x2c, 0x4a, 0x6a);
const QColor kSpeakerOff(0x5a, 0x68, 0x78);
const QColor kSpeakerOffBody(0x1e, 0x28, 0x34);
const QColor kLegend(0xb8, 0xc4, 0xd0);
const QColor kLegendDim(0x6c, 0x78, 0x86);

constexpr double kPi = 3.14159265358979;

// A point at a clock angle (degrees clockwise from up) and distance from c.
QPointF atAngle(const QPointF& c, double degrees, double distance)
{
    const double a = degrees * kPi / 180;
    return QPointF(c.x() + distance * std::sin(a), c.y() - distance * std::cos(a));
}

// A loudspeaker seen from above, centred on c, its cone opening towards the clock angle.
void drawLoudspeaker(QPainter& p, const QPointF& c, double facing, double size, const QColor& ink,
                     const QColor& body)
{
    p.save();
    p.translate(c);
    p.rotate(facing);
    // The cabinet, the magnet at the back, the cone widening to the front (up before turning).
    const double w = size * 0.62;
    const double h = size * 0.44;
    // The cone in the bright ink, the cabinet behind it darker: the cone shows the way it faces.
    p.setPen(QPen(ink.darker(150), 1.0));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-w / 2, h * 0.05, w, h), 1.5, 1.5);
    p.setPen(QPen(ink, 1.0));
    const QPolygonF cone{QPointF(-w * 0.18, h * 0.1), QPointF(w * 0.18, h * 0.1),
                         QPointF(w * 0.5, -h * 0.6), QPointF(-w * 0.5, -h * 0.6)};
    p.setBrush(ink);
    p.drawPolygon(cone);
    p.restore();
}

// The scope's face: rings every 21 pixels (about 16 steps of offset), the cross through the
// centre, the listener, and the real speakers of the frame's layout (frames 0-1 3-1, 2-3 5.1,
// 4-5 6.1), lit in even frames (the pointer inside) and dim in odd ones.
void paintFace(QPainter& p, const QRectF& r, int frame)
{
    p.fillRect(r, kFace);
    const QPointF c = r.center();
    const double radius = std::min(r.width(), r.height()) / 2 - 1;
    const bool lit = frame % 2 == 0;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (int ring = 1; ring * 21 < radius; ++ring) {
        p.setPen(QPen(ring % 2 == 0 ? kRingBright : kRing, 1.0, Qt::DotLine));
        p.drawEllipse(c, ring * 21.0, ring * 21.0);
    }
    p.setPen(QPen(kCross, 1.0));
    p.drawLine(QPointF(c.x() - radius, c.y()), QPointF(c.x() + radius, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - radius), QPointF(c.x(), c.y() + radius));
    for (double spoke = 30; spoke < 360; spoke += 30) {
        if (int(spoke) % 90 == 0)
            continue;
        p.drawLine(atAngle(c, spoke, 21), atAngle(c, spoke, radius - 4));
    }
    p.setPen(QPen(kRim, 2.0));
    p.drawEllipse(c, radius - 1, radius - 1);
    // The listener's head, nose to the front.
    p.setPen(QPen(kListener, 1.0));
    p.setBrush(kFace);
    p.drawEllipse(c, 6.0, 6.0);
    p.drawLine(atAngle(c, -20, 6), atAngle(c, 0, 9));
    p.drawLine(atAngle(c, 20, 6), atAngle(c, 0, 9));

    struct Speaker
    {
        double angle;
        const char* legend;
    };
    static const Speaker l31[] = {{330, "L"}, {30, "R"}, {0, "C"}, {180, "S"}};
    static const Speaker l51[] = {{330, "L"}, {30, "R"}, {0, "C"}, {240, "Ls"}, {120, "Rs"}};
    static const Speaker l61[] = {{330, "L"},  {30, "R"},   {0, "C"},
                                  {240, "Ls"}, {120, "Rs"}, {180, "Cs"}};
    const int layout = std::clamp(frame / 2, 0, 2);
    const Speaker* speakers = layout == 0 ? l31 : layout == 1 ? l51 : l61;
    const int count = layout == 0 ? 4 : layout == 1 ? 5 : 6;
    const double ring = radius - 22;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QPointF at = atAngle(c, speakers[i].angle, ring);
        // Each real speaker faces the listener.
        drawLoudspeaker(p, at, speakers[i].angle + 180, 22, lit ? kSpeakerOn : kSpeakerOff,
                        lit ? kSpeakerOnBody : kSpeakerOffBody);
        const QPointF label = atAngle(c, speakers[i].angle, ring - 17);
        p.setPen(lit ? kLegend : kLegendDim);
        p.drawText(QRectF(label.x() - 10, label.y() - 6, 20, 12), Qt::AlignCenter,
                   QString::fromLatin1(speakers[i].legend));
    }
}

// A virtual speaker facing frame degrees (0 towards the top, clockwise): lit=1 while the pointer
// is in the scope, lit=0 dim.
void paintSpeaker(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.fillRect(r, kFace);
    const bool lit = e.option(QStringLiteral("lit"), QStringLiteral("1")) != QLatin1String("0");
    p.setRenderHint(QPainter::Antialiasing, true);
    // Centred where the scope centres a 25 x 25 speaker, (12, 12), as far as the frame allows.
    const QPointF centre(r.left() + 12.5, std::min(r.top() + 12.5, r.bottom() - 10.5));
    drawLoudspeaker(p, centre, frame, 19, lit ? QColor(0xff, 0xd2, 0x5a) : QColor(0xa8, 0x9a, 0x6c),
                    lit ? QColor(0x6a, 0x4e, 0x10) : QColor(0x36, 0x30, 0x22));
}

// A handle of the scope in an 11 x 11 frame, centred on (5, 5): frame 0 pressed (filled bright),
// frame 1 at rest. glyph=degree a ring, offset a cross in a square, radius a diamond, ratio a
// square. The lower right corner stays the face's colour: the scope keys it out.
void paintHandle(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.fillRect(r, kFace);
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool pressed = frame == 0;
    const QString glyph = e.option(QStringLiteral("glyph"));
    const QColor ink = pressed ? QColor(0, 255, 255) : QColor(255, 255, 0);
    const QColor fill = pressed ? QColor(0, 110, 120) : QColor(0x50, 0x4a, 0x10);
    const QPointF c(r.left() + 5, r.top() + 5);
    p.setPen(QPen(ink, 1.0));
    p.setBrush(fill);
    if (glyph == QLatin1String("degree")) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawEllipse(QRectF(c.x() - 3.5, c.y() - 3.5, 8, 8));
    } else if (glyph == QLatin1String("offset")) {
        p.drawRect(QRectF(c.x() - 4, c.y() - 4, 8, 8));
        p.drawLine(QPointF(c.x() - 2, c.y()), QPointF(c.x() + 2, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 2), QPointF(c.x(), c.y() + 2));
    } else if (glyph == QLatin1String("radius")) {
        const QPolygonF diamond{QPointF(c.x(), c.y() - 4), QPointF(c.x() + 4, c.y()),
                                QPointF(c.x(), c.y() + 4), QPointF(c.x() - 4, c.y())};
        p.drawPolygon(diamond);
    } else {
        p.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    }
}

} // namespace

namespace FrotPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("frotface") || style == QLatin1String("frotspeaker") ||
           style == QLatin1String("frothandle");
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("frotface"))
        paintFace(p, r, frame);
    else if (e.style == QLatin1String("frotspeaker"))
        paintSpeaker(p, r, frame, e);
    else if (e.style == QLatin1String("frothandle"))
        paintHandle(p, r, frame, e);
}

} // namespace FrotPainter
