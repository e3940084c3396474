#include "ReverbPainter.h"

#include "PixelFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRectF>

#include <cmath>

namespace {

using Entry = PictureManifest::Entry;

// The box as the graph places it: the floor's front left, back left, back right and front right
// corners, and the height of 60 dB.
const QPoint kFloor[4] = {{39, 293}, {129, 203}, {409, 203}, {319, 293}};
constexpr int kLevelPixels = 84;
constexpr int kTimePixels = 280;
constexpr int kDepth = 90;

const QColor kGround(0x10, 0x13, 0x17);
const QColor kFloorFace(0x1a, 0x1f, 0x25);
const QColor kWallFace(0x16, 0x1a, 0x20);
const QColor kBackFace(0x13, 0x17, 0x1c);
const QColor kGrid(0x2a, 0x32, 0x3b);
const QColor kEdge(0x4c, 0x56, 0x61);
const QColor kScale(0x8c, 0x96, 0xa0);

const QColor kTab(0x22, 0x27, 0x2e);
const QColor kTabPressed(0x34, 0x3c, 0x46);
const QColor kTabBorder(0x5a, 0x64, 0x70);
const QColor kWindow(0x05, 0x07, 0x0a);
const QColor kName(0xb4, 0xbc, 0xc4);
const QColor kTip(0xff, 0xaa, 0x00);
const QColor kTipPressed(0xff, 0xd2, 0x5a);
const QColor kGreyed(0x5a, 0x60, 0x66);

// The depth of a frequency on the floor, from 0 at 20 Hz to 90 at 20 kHz.
int depthOf(double hz)
{
    return int(std::log(hz / 20.0) * kDepth / std::log(1000.0));
}

QFont scaleFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(8);
    return f;
}

void drawFace(QPainter& p, const QPolygon& face, const QColor& fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(face);
}

// The time scale under the front edge for a zoom index of the reverb editors (zoom=0..8): the
// start, the middle and the end of the span the graph shows.
void paintTimeScale(QPainter& p, int zoom)
{
    static const char* const kMiddle[9] = {"250ms", "500ms", "1s",    "1.5s", "2s",
                                           "2.5s",  "5s",    "12.5s", "25s"};
    static const char* const kEnd[9] = {"500ms", "1s", "2s", "3s", "4s", "5s", "10s", "25s", "50s"};
    if (zoom < 0 || zoom > 8)
        return;
    const QFontMetrics fm(p.font());
    const int y = kFloor[0].y() + 14 + fm.capHeight();
    const struct
    {
        int x;
        QString text;
    } marks[] = {{kFloor[0].x(), QStringLiteral("0")},
                 {kFloor[0].x() + kTimePixels / 2, QString::fromLatin1(kMiddle[zoom])},
                 {kFloor[3].x(), QString::fromLatin1(kEnd[zoom])}};
    for (const auto& m : marks)
        p.drawText(m.x - fm.horizontalAdvance(m.text) / 2, y, m.text);
}

void paintBox(QPainter& p, const QRectF& r, const Entry& e)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kGround);
    // at=X,Y: the picture is the part of the box's picture whose top left is at (X, Y).
    const QStringList at = e.option(QStringLiteral("at")).split(QLatin1Char(','));
    if (at.size() == 2)
        p.translate(-at.at(0).toInt(), -at.at(1).toInt());
    const QPoint up(0, -kLevelPixels);
    drawFace(p, QPolygon{kFloor[0], kFloor[1], kFloor[1] + up, kFloor[0] + up}, kWallFace);
    drawFace(p, QPolygon{kFloor[1], kFloor[2], kFloor[2] + up, kFloor[1] + up}, kBackFace);
    drawFace(p, QPolygon{kFloor[0], kFloor[1], kFloor[2], kFloor[3]}, kFloorFace);

    p.setPen(QPen(kGrid, 0));
    // Tenths of the time axis across the floor and up the back wall.
    for (int k = 1; k < 10; ++k) {
        const int x = kFloor[0].x() + k * kTimePixels / 10;
        p.drawLine(x, kFloor[0].y(), x + kDepth, kFloor[1].y());
        p.drawLine(x + kDepth, kFloor[1].y(), x + kDepth, kFloor[1].y() - kLevelPixels);
    }
    // The frequency grid along the floor and up the left wall.
    const int grid[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    for (const int hz : grid) {
        const int d = depthOf(hz);
        const QPoint a = kFloor[0] + QPoint(d, -d);
        p.drawLine(a, a + QPoint(kTimePixels, 0));
        p.drawLine(a, a + up);
    }
    // Every 20 dB on the left and back walls.
    for (int k = 1; k < 3; ++k) {
        const QPoint h(0, -k * kLevelPixels / 3);
        p.drawLine(kFloor[0] + h, kFloor[1] + h);
        p.drawLine(kFloor[1] + h, kFloor[2] + h);
    }

    p.setPen(QPen(kEdge, 0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon{kFloor[0], kFloor[1], kFloor[2], kFloor[3]});
    p.drawPolyline(QPolygon{kFloor[0], kFloor[0] + up, kFloor[1] + up, kFloor[2] + up, kFloor[2]});
    p.drawLine(kFloor[1], kFloor[1] + up);
    // Ticks of the time axis under the front edge.
    for (int k = 0; k <= 10; ++k) {
        const int x = kFloor[0].x() + k * kTimePixels / 10;
        p.drawLine(x, kFloor[0].y() + 1, x, kFloor[0].y() + (k % 5 == 0 ? 5 : 3));
    }

    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(scaleFont());
    p.setPen(kScale);
    const QFontMetrics fm(p.font());
    // The level scale beside the left wall's front edge.
    const char* levels[] = {"0dB", "-20", "-40", "-60"};
    for (int k = 0; k < 4; ++k) {
        const QString text = QString::fromLatin1(levels[k]);
        const int y = kFloor[0].y() - kLevelPixels + k * kLevelPixels / 3;
        p.drawText(kFloor[0].x() - 4 - fm.horizontalAdvance(text), y + fm.capHeight() / 2, text);
        p.setPen(QPen(kEdge, 0));
        p.drawLine(kFloor[0].x() - 3, y, kFloor[0].x() - 1, y);
        p.setPen(kScale);
    }
    // The frequency scale along the top of the left wall, where the slices in front leave it
    // in view.
    const struct
    {
        int hz;
        const char* text;
    } marks[] = {{100, "100Hz"}, {1000, "1k"}, {10000, "10k"}};
    for (const auto& m : marks) {
        const int d = depthOf(m.hz);
        const QPoint at = kFloor[0] + up + QPoint(d, -d);
        const QString text = QString::fromLatin1(m.text);
        p.drawText(at.x() - 3 - fm.horizontalAdvance(text), at.y() - 1, text);
        p.setPen(QPen(kEdge, 0));
        p.drawLine(at + QPoint(-2, 0), at + QPoint(-1, 0));
        p.setPen(kScale);
    }
    const QString time = QStringLiteral("TIME");
    p.drawText(kFloor[3].x() - fm.horizontalAdvance(time), kFloor[3].y() + 4 + fm.capHeight(),
               time);
    if (!e.option(QStringLiteral("zoom")).isEmpty())
        paintTimeScale(p, e.intOption(QStringLiteral("zoom"), 0));
}

struct Tip
{
    QPoint at;
    QString direction;
};

Tip tipOf(const Entry& e)
{
    const QStringList f = e.option(QStringLiteral("tip")).split(QLatin1Char(','));
    if (f.size() != 3)
        return {QPoint(3, 0), QStringLiteral("up")};
    return {QPoint(f.at(0).toInt(), f.at(1).toInt()), f.at(2)};
}

QRect windowOf(const Entry& e)
{
    const QStringList f = e.option(QStringLiteral("boxes")).split(QLatin1Char(','));
    if (f.size() != 4)
        return QRect();
    return QRect(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt());
}

// A knob: the tab that holds the name and the value window, and the tip on the track. The tab
// ends one row above the frame's last, which the graph leaves undrawn.
void paintKnob(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool pressed = frame == 1;
    const bool greyed = frame == 2;
    const QRect window = windowOf(e);
    const Tip tip = tipOf(e);
    const int w = int(r.width());
    const int h = int(r.height()) - 1;
    // The tab covers the window and the name beside or above it, clear of the tip.
    QRect tab(0, window.top() - 1, w, window.height() + 2);
    const bool stacked = window.top() > 2;
    if (stacked)
        tab = QRect(0, 0, w, window.bottom() + 2);
    if (tip.direction == QLatin1String("up") || tip.direction == QLatin1String("down"))
        tab.setLeft(tab.left() + (stacked ? 0 : 7));
    if (tip.direction == QLatin1String("left"))
        tab.setLeft(tab.left() + 4);
    tab.setBottom(std::min(tab.bottom(), h - 1));
    const QColor border = greyed ? kGreyed : kTabBorder;
    p.setPen(QPen(border, 0));
    p.setBrush(greyed ? kTab.darker(130) : (pressed ? kTabPressed : kTab));
    p.drawRect(tab.adjusted(0, 0, -1, -1));
    p.setPen(Qt::NoPen);
    p.setBrush(greyed ? kTab.darker(160) : kWindow);
    p.drawRect(window);

    const QColor name = greyed ? kGreyed : kName;
    const QString label = e.option(QStringLiteral("label"));
    if (stacked)
        PixelFont::drawCentered(p, QPoint(window.left(), 2), window.width(), PixelFont::kHeight,
                                label, name);
    else
        PixelFont::draw(p, QPoint(tab.left() + 3, window.top() + 2), label, name,
                        window.left() - tab.left() - 4);

    // The tip: a small arrow whose point marks the place on the track.
    const QColor ink = greyed ? kGreyed : (pressed ? kTipPressed : kTip);
    p.setPen(QPen(ink, 0));
    p.setBrush(ink);
    const QPoint t = tip.at;
    QPolygon arrow;
    if (tip.direction == QLatin1String("up")) {
        arrow = QPolygon{t, t + QPoint(3, 4), t + QPoint(-3, 4)};
        p.drawLine(t + QPoint(0, 4), QPoint(t.x(), std::min(h - 1, t.y() + 8)));
    } else if (tip.direction == QLatin1String("down")) {
        arrow = QPolygon{t, t + QPoint(3, -4), t + QPoint(-3, -4)};
        const int from = stacked ? tab.bottom() + 1 : std::max(0, t.y() - 8);
        p.drawLine(QPoint(t.x(), from), t + QPoint(0, -4));
    } else {
        arrow = QPolygon{t, t + QPoint(5, 0), t + QPoint(0, 5)};
    }
    p.drawPolygon(arrow);
}

} // namespace

namespace ReverbPainter {

bool draws(const QString& style)
{
    return style == QLatin1String("revbox") || style == QLatin1String("revknob");
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    if (e.style == QLatin1String("revbox"))
        paintBox(p, r, e);
    else if (e.style == QLatin1String("revknob"))
        paintKnob(p, r, frame, e);
}

} // namespace ReverbPainter
