#include "RoomPainter.h"

#include "PixelFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace {

// The key colour the room view makes transparent.
const QColor kKey(0, 0, 0);
const QColor kSelectRing(0, 255, 255);
const QColor kHoverRing(255, 255, 0);
const QColor kIndicatorFace(0x1d, 0x22, 0x44);
const QColor kHeaderInk(174, 207, 255);

QColor accent(const PictureManifest::Entry& e, int value)
{
    return QColor::fromHsv(e.intOption(QStringLiteral("hue"), 120), 200, value);
}

// A point: frames 0 selected, pointer in; 1 selected, out; 2 normal, in; 3 normal, out; 4 (the
// source and listener) normal with its ghost hovered. A ghost (two frames: in, out) is the
// disc's outline with a dot at its middle. Keys are diamonds.
void paintPoint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    p.fillRect(r, kKey);
    const bool ghost = e.frames == 2;
    const bool key = e.frames == 4;
    const bool selected = !ghost && frame <= 1;
    const bool out = ghost ? frame == 1 : frame == 1 || frame == 3;
    const bool hovered = frame == 4;
    const QColor fill = accent(e, out ? 150 : 235);
    const QRectF body = r.adjusted(3.5, 3.5, -3.5, -3.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath shape;
    if (key) {
        const QPointF c = body.center();
        const double h = body.width() / 2 + 1;
        shape.moveTo(c.x(), c.y() - h);
        shape.lineTo(c.x() + h, c.y());
        shape.lineTo(c.x(), c.y() + h);
        shape.lineTo(c.x() - h, c.y());
        shape.closeSubpath();
    } else {
        shape.addEllipse(body);
    }
    if (ghost) {
        // An outline where the object is stored, with a dot at its middle.
        p.setPen(QPen(fill, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        p.fillRect(QRectF(body.center() - QPointF(1, 1), QSizeF(2, 2)), fill);
    } else {
        p.setPen(QPen(QColor(0x20, 0x20, 0x30), 1));
        p.setBrush(fill);
        p.drawPath(shape);
        const QString label = e.option(QStringLiteral("label"));
        if (!label.isEmpty())
            PixelFont::drawCentered(p, QPoint(int(r.left()), int(r.top()) + 1), int(r.width()),
                                    int(r.height()) - 1, label, QColor(0x10, 0x10, 0x18));
    }
    if (selected || hovered) {
        p.setPen(QPen(hovered ? kHoverRing : kSelectRing, 1));
        p.setBrush(Qt::NoBrush);
        if (key)
            p.drawRect(r.adjusted(1, 1, -2, -2));
        else
            p.drawEllipse(r.adjusted(1, 1, -2, -2));
    }
}

// A handle: frame 0 while dragged, 1 otherwise; a small square.
void paintHandle(QPainter& p, const QRectF& r, int frame)
{
    p.fillRect(r, kKey);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(frame == 0 ? kSelectRing : QColor(255, 255, 255));
    p.setBrush(frame == 0 ? kSelectRing : QColor(0x3a, 0x3f, 0x78));
    p.drawRect(r.adjusted(1, 1, -2, -2));
}

// A mode indicator: frame 0 the mode on (lit), 1 off, 2 the pointer outside the view.
void paintIndicator(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    p.fillRect(r, kIndicatorFace);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor lamp = frame == 0 ? QColor(255, 210, 60) : QColor(0x4a, 0x4f, 0x70);
    p.setPen(frame == 2 ? QColor(0x2a, 0x2f, 0x55) : QColor(0x5a, 0x62, 0x9a));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QColor ink = frame == 0   ? QColor(255, 230, 150)
                       : frame == 1 ? QColor(0x8c, 0x93, 0xc0)
                                    : QColor(0x44, 0x4a, 0x78);
    p.fillRect(QRectF(r.left() + 3, r.top() + 4, 5, 5), frame == 2 ? kIndicatorFace : lamp);
    PixelFont::drawCentered(p, QPoint(int(r.left()) + 9, int(r.top())), int(r.width()) - 10,
                            int(r.height()), e.option(QStringLiteral("label")), ink);
}

// The header's name strips: frame n names object n.
void paintNames(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    p.fillRect(r, kIndicatorFace);
    const QStringList words = e.option(QStringLiteral("labels")).split(QLatin1Char('|'));
    if (frame < words.size())
        PixelFont::drawCentered(p, QPoint(int(r.left()), int(r.top())), int(r.width()),
                                int(r.height()), words.at(frame), kHeaderInk);
}

// The Shift mode cursor: an arrow with a plus in the top-left 17 x 17 pixels, on the key
// colour (its pixel 16, 0 says which).
void paintCursor(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(255, 0, 255));
    p.setRenderHint(QPainter::Antialiasing, false);
    QPolygon arrow({QPoint(0, 0), QPoint(0, 13), QPoint(3, 10), QPoint(6, 15), QPoint(8, 14),
                    QPoint(5, 9), QPoint(9, 9)});
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(arrow);
    p.fillRect(QRect(12, 10, 5, 1), QColor(0, 0, 0));
    p.fillRect(QRect(14, 8, 1, 5), QColor(0, 0, 0));
}

} // namespace

namespace RoomPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("rmerpoint") || style == QLatin1String("rmerhandle") ||
           style == QLatin1String("rmerindicator") || style == QLatin1String("rmernames") ||
           style == QLatin1String("rmercursor");
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("rmerpoint"))
        paintPoint(p, r, frame, e);
    else if (e.style == QLatin1String("rmerhandle"))
        paintHandle(p, r, frame);
    else if (e.style == QLatin1String("rmerindicator"))
        paintIndicator(p, r, frame, e);
    else if (e.style == QLatin1String("rmernames"))
        paintNames(p, r, frame, e);
    else
        paintCursor(p, r);
    p.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace RoomPainter
