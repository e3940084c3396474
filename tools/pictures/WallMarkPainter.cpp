#include "WallMarkPainter.h"

#include "PixelFont.h"

#include <QPainter>
#include <QRectF>

namespace {

// The plot's paper, a light one the graph's dark line stands out on; the handle's corners are
// the same colour, and the idle frame's mask is taken from them.
const QColor kPlot(0xdc, 0xda, 0xe0);
const QColor kGrid(0xc2, 0xbf, 0xc8);
const QColor kAxis(0x8a, 0x86, 0x92);
const QColor kAxisInk(0x5a, 0x56, 0x62);
// The graph's line colour, which the handle takes.
const QColor kLine(108, 13, 107);

const QColor kKeyEdge(0x12, 0x14, 0x17);
const QColor kKeyOff(0x3a, 0x3f, 0x46);
const QColor kKeyOffLow(0x2a, 0x2e, 0x33);
const QColor kKeyLit(0xf0, 0xa8, 0x30);
const QColor kKeyLitLow(0xb0, 0x6a, 0x10);
const QColor kRoom(0x10, 0x12, 0x16);
const QColor kRoomLit(0x2a, 0x18, 0x06);
const QColor kRoomEdge(0x5a, 0x61, 0x6a);
const QColor kRoomEdgeLit(0xff, 0xd8, 0x80);

// Frame 0 dragging, frame 1 idle.
void paintHandle(QPainter& p, const QRectF& r, int frame)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPlot);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF disc = r.adjusted(1, 1, -1, -1);
    if (frame == 0) {
        p.setPen(QPen(Qt::white, 1.0));
        p.setBrush(kLine);
        p.drawEllipse(disc);
    } else {
        // A ring whose inside stays the paper's colour: the mask takes only what touches the
        // edges, so the inside hides the line under the idle handle as the dragged one does.
        p.setPen(QPen(kLine, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// The plot the graph draws on, where the graph lies on the editor's background: the paper from
// the left edge (x 7) to the right edge (x 108) and from the top down to the baseline (y 107),
// level rising up and frequency to the right, with the editor's names of the two words.
void paintWallBed(QPainter& p, const QRectF& r)
{
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, w, h), QColor(0x16, 0x18, 0x1b));
    const QRect paper(7, 4, 102, 104);
    p.fillRect(paper, kPlot);
    p.setPen(kGrid);
    for (int x = paper.left() + 20; x < paper.right(); x += 20)
        p.drawLine(x, paper.top(), x, paper.bottom() - 1);
    for (int y = paper.bottom() - 20; y > paper.top(); y -= 20)
        p.drawLine(paper.left() + 1, y, paper.right(), y);
    p.setPen(kAxis);
    p.drawLine(paper.left(), paper.top(), paper.left(), paper.bottom());
    p.drawLine(paper.left(), paper.bottom(), paper.right(), paper.bottom());
    PixelFont::draw(p, QPoint(paper.left() + 3, paper.top() + 3), QStringLiteral("REF"), kAxisInk);
    PixelFont::draw(p,
                    QPoint(paper.right() - 3 - PixelFont::width(QStringLiteral("LPF")),
                           paper.bottom() - 3 - PixelFont::kHeight),
                    QStringLiteral("LPF"), kAxisInk);
}

// Frames: 0 off, 1 lit and pressed, 2 lit, 3 off and pressed.
void paintMarkKey(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    const bool lit = frame == 1 || frame == 2;
    const bool pressed = frame == 1 || frame == 3;
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    // The key's face with a bevel: raised when up, sunk when pressed.
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0.0, lit ? kKeyLit : kKeyOff);
    face.setColorAt(1.0, lit ? kKeyLitLow : kKeyOffLow);
    p.fillRect(QRect(0, 0, w, h), face);
    p.setPen(kKeyEdge);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(pressed ? kKeyEdge : QColor(255, 255, 255, 70));
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
    p.setPen(pressed ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 90));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    // The room miniature: 16 x 16 from (4, 4), where the button draws the positions; one
    // pixel lower pressed, as the dots are.
    const int dy = pressed ? 1 : 0;
    const QRect room(4, 4 + dy, 16, 16);
    p.fillRect(room, lit ? kRoomLit : kRoom);
    p.setPen(lit ? kRoomEdgeLit : kRoomEdge);
    p.drawRect(room.adjusted(-1, -1, 0, 0));
    // The front wall is at the top: a short bar marks it.
    p.drawLine(room.left() + 5, room.top() - 2, room.right() - 5, room.top() - 2);
    const QString number = e.option(QStringLiteral("label"), QStringLiteral("1"));
    PixelFont::drawCentered(p, room.topLeft(), room.width(), room.height(), number,
                            lit ? QColor(0xc0, 0x7a, 0x20) : QColor(0x6a, 0x72, 0x7c));
}

} // namespace

namespace WallMarkPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("wallhandle") || style == QLatin1String("wallbed") ||
           style == QLatin1String("markkey");
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("wallhandle"))
        paintHandle(p, r, frame);
    else if (e.style == QLatin1String("wallbed"))
        paintWallBed(p, r);
    else
        paintMarkKey(p, r, frame, e);
}

} // namespace WallMarkPainter
