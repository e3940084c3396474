#include "PicturePainter.h"

#include "FaderScale.h"
#include "FrotPainter.h"
#include "PaletteQuantizer.h"
#include "DopplerPainter.h"
#include "GraphPainter.h"
#include "RoomPainter.h"
#include "PedalPainter.h"
#include "PixelFont.h"
#include "ReverbPainter.h"
#include "TapeDeckPainter.h"
#include "WallMarkPainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

using Entry = PictureManifest::Entry;

const QColor kPanel(0x2b, 0x2f, 0x35);     // behind everything that has no alpha
const QColor kPanelDeep(0x1c, 0x1f, 0x23); // wells, tracks, inset areas
const QColor kEdge(0x12, 0x14, 0x17);      // outlines against the panel
const QColor kHighlight(0x55, 0x5b, 0x64); // top and left bevels
const QColor kText(0xdc, 0xe1, 0xe6);
const QColor kTextDim(0x8c, 0x93, 0x9c);

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

// Knobs sweep from about 7 o'clock clockwise to about 5 o'clock, in degrees clockwise
// from 12 o'clock.
const double kKnobStart = 210.0;
const double kKnobSweep = 300.0;

QColor accent(const Entry& e, int defaultHue, int saturation = 200, int value = 240)
{
    return QColor::fromHsv(e.intOption(QStringLiteral("hue"), defaultHue), saturation, value);
}

// A stable seed: qHash is salted per process, which would make the art differ per run.
quint32 seedFor(const QString& name)
{
    quint32 h = 2166136261u;
    for (const char c : name.toUtf8()) {
        h ^= uchar(c);
        h *= 16777619u;
    }
    return h;
}

QPointF onDial(const QPointF& center, double radius, double clockDegrees)
{
    const double a = qDegreesToRadians(clockDegrees);
    return center + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

// The largest font up to maxPixel at which the text fits, trying a condensed face
// before giving up on size.
QFont fittedFont(const QString& text, const QSizeF& box, int maxPixel, bool bold,
                 const QString& family = kSans)
{
    QFont font(family);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    const int floorPixel = 6;
    for (const int stretch : {int(QFont::Unstretched), int(QFont::Condensed)}) {
        font.setStretch(stretch);
        for (int px = qMax(maxPixel, floorPixel); px >= floorPixel; --px) {
            font.setPixelSize(px);
            const QFontMetricsF fm(font);
            if (fm.horizontalAdvance(text) <= box.width() && fm.capHeight() <= box.height())
                return font;
        }
    }
    font.setPixelSize(floorPixel);
    return font;
}

// Centres on the cap height rather than the line box, so legends sit optically in the
// middle of small buttons. Whole pixels keep the glyph stems sharp.
void drawCentered(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                  const QColor& color)
{
    const QFontMetricsF fm(font);
    const double x = std::round(box.center().x() - fm.horizontalAdvance(text) / 2.0);
    const double y = std::round(box.center().y() + fm.capHeight() / 2.0);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, y), text);
}

void drawGlyph(QPainter& p, const QRectF& box, const QString& glyph, const QColor& color)
{
    const double side = qMin(box.width(), box.height());
    const QPointF c = box.center();
    if (glyph == QLatin1String("dot")) {
        const double r = side < 6 ? side / 2.0 : side * 0.3;
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(c, r, r);
        return;
    }
    const double half = std::floor(side * 0.3);
    const double stroke = qMax(1.0, std::floor(side / 8.0));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Whole-pixel bars: an antialiased 1 px line blurs into two grey rows.
    const double cy = std::floor(c.y() - stroke / 2.0);
    const double cx = std::floor(c.x() - stroke / 2.0);
    p.drawRect(QRectF(std::round(c.x() - half), cy, 2 * half, stroke));
    if (glyph == QLatin1String("plus"))
        p.drawRect(QRectF(cx, std::round(c.y() - half), stroke, 2 * half));
}

// A library list's drop mark on the list's base colour, which the list masks out from the
// corner: glyph=tri a right-pointing triangle (copy), glyph=cross a bow-tie (swap), in the
// list's cyan with a lighter edge, whole pixels.
void paintDropMark(QPainter& p, const QRectF& r, const Entry& e)
{
    const QColor base(29, 26, 43);
    const QColor cyan(165, 207, 211);
    const QColor edge = cyan.lighter(125);
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, w, h), base);
    const bool cross = e.option(QStringLiteral("glyph")) == QLatin1String("cross");
    const int cy = (h - 1) / 2;
    for (int x = 0; x < w; ++x) {
        // The triangle narrows from full height at the left to its point at the right; the
        // bow-tie is two of them meeting in the middle.
        const int fromPoint = cross ? qAbs(2 * x - (w - 1)) / 2 : (w - 1 - x);
        const int reach = cross ? (fromPoint * cy) / qMax(1, (w - 1) / 2) : (fromPoint * cy) / qMax(1, w - 1);
        p.fillRect(QRect(x, cy - reach, 1, 2 * reach + 1), cyan);
        p.fillRect(QRect(x, cy - reach, 1, 1), edge);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintKnob(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QString label = e.option(QStringLiteral("label"));
    QRectF dial = r;
    if (!label.isEmpty() && r.height() >= r.width() + 10) {
        dial = QRectF(r.left(), r.top(), r.width(), r.width());
        const QRectF caption(r.left(), dial.bottom(), r.width(), r.bottom() - dial.bottom());
        const QFont font =
            fittedFont(label, caption.size() - QSizeF(4, 4), int(caption.height() * 0.7), true);
        drawCentered(p, caption, label, font, kText);
    }

    const double side = qMin(dial.width(), dial.height());
    const QPointF c = dial.center();
    double t = e.frames > 1 ? double(frame) / (e.frames - 1) : 0.0;
    // A one-frame knob can stand for one position of a strip: step= of sections= positions.
    if (e.frames == 1 && e.options.contains(QStringLiteral("step"))) {
        const int positions = qMax(2, e.intOption(QStringLiteral("sections"), 31));
        t = qBound(0, e.intOption(QStringLiteral("step"), 0), positions - 1) /
            double(positions - 1);
    }
    // from= and to= give the arc's ends of a knob whose widget turns through another arc; off=
    // an off detent before it, where the first offframes= frames stand.
    const bool ownArc = e.options.contains(QStringLiteral("from"));
    const double start = ownArc ? e.intOption(QStringLiteral("from"), 0) : kKnobStart;
    const double sweep = ownArc ? e.intOption(QStringLiteral("to"), 0) - start : kKnobSweep;
    const bool hasOff = e.options.contains(QStringLiteral("off"));
    const int offFrames = hasOff ? qMax(1, e.intOption(QStringLiteral("offframes"), 1)) : 0;
    const bool atOff = frame < offFrames;
    if (hasOff)
        t = atOff ? 0.0 : double(frame - offFrames) / qMax(1, e.frames - 1 - offFrames);
    const double angle = atOff ? e.intOption(QStringLiteral("off"), 0) : start + sweep * t;

    const double ring = qMax(2.0, side * 0.09);
    const double track = side / 2.0 - 0.5 - ring / 2.0;
    const QRectF trackRect(c.x() - track, c.y() - track, 2 * track, 2 * track);
    const int startQt = int((90.0 - start) * 16);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPanelDeep.darker(130), ring, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(trackRect, startQt, int(-sweep * 16));
    // A knob whose rest is the middle (a pan) lights the arc from 12 o'clock to the pointer.
    const double from = e.option(QStringLiteral("origin")) == QLatin1String("centre") ? 0.5 : 0.0;
    if (t != from && !atOff) {
        p.setPen(QPen(accent(e, 195), ring, Qt::SolidLine, Qt::FlatCap));
        const int fromQt = int((90.0 - start - sweep * from) * 16);
        p.drawArc(trackRect, fromQt, int(-sweep * (t - from) * 16));
    }
    if (hasOff) {
        // The detent's dot: lit while the knob stands on it.
        const QPointF dot = onDial(c, track, e.intOption(QStringLiteral("off"), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(atOff ? accent(e, 195) : kPanelDeep.darker(130));
        p.drawEllipse(dot, ring * 0.6, ring * 0.6);
    }

    const double body = track - ring / 2.0 - qMax(1.0, side * 0.05);
    QRadialGradient shade(c + QPointF(-body * 0.35, -body * 0.45), body * 1.6);
    shade.setColorAt(0.0, QColor(0x6c, 0x73, 0x7c));
    shade.setColorAt(0.55, QColor(0x3a, 0x3f, 0x46));
    shade.setColorAt(1.0, QColor(0x22, 0x25, 0x2a));
    p.setBrush(shade);
    p.setPen(QPen(kEdge, 1.0));
    p.drawEllipse(c, body, body);

    const double pointer = qMax(1.6, side * 0.085);
    p.setPen(QPen(QColor(0xf4, 0xf6, 0xf8), pointer, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onDial(c, body * 0.2, angle), onDial(c, body * 0.88, angle));
}

// The body shared by switches and buttons: dark and flat when off, filled with the
// accent when lit, so the two states read apart at a glance.
void paintKey(QPainter& p, const QRectF& r, bool lit, const Entry& e, int defaultHue, bool lamp)
{
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(4.0, r.height() * 0.22);
    const QColor on = accent(e, defaultHue, 210, 250);

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (lit) {
        fill.setColorAt(0.0, on.lighter(125));
        fill.setColorAt(1.0, on.darker(115));
    } else {
        fill.setColorAt(0.0, QColor(0x45, 0x4a, 0x52));
        fill.setColorAt(1.0, QColor(0x26, 0x29, 0x2e));
    }
    p.setBrush(fill);
    p.setPen(QPen(lit ? on.darker(220) : kEdge, 1.0));
    p.drawRoundedRect(box, radius, radius);
    if (!lit && r.height() >= 8) {
        p.setPen(QPen(kHighlight, 1.0));
        p.drawLine(QPointF(box.left() + radius, box.top() + 1),
                   QPointF(box.right() - radius, box.top() + 1));
    }

    QRectF legend = r.adjusted(2, 2, -2, -2);
    if (lamp) {
        // A lamp stripe at the left: dull when off, bright when on.
        const double w = qMax(3.0, std::round(r.height() * 0.22));
        const QRectF stripe(r.left() + 3, r.top() + 3, w, r.height() - 6);
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(0xff, 0xfb, 0xe8) : QColor(0x1a, 0x1c, 0x1f));
        p.drawRoundedRect(stripe, 1, 1);
        legend.setLeft(stripe.right() + 1);
    }

    const QColor ink = lit ? QColor(0x14, 0x15, 0x17) : kTextDim;
    const QString glyph = e.option(QStringLiteral("glyph"));
    const QString label = e.option(QStringLiteral("label"));
    if (!glyph.isEmpty()) {
        drawGlyph(p, legend, glyph, ink);
    } else if (!label.isEmpty()) {
        const QFont font = fittedFont(label, legend.size(), int(r.height() * 0.62), true);
        drawCentered(p, legend, label, font, ink);
    }
}

void paintFaderCap(QPainter& p, const QRectF& r, const Entry& e)
{
    // The cap fills its picture's width: whatever it leaves shows as a box over the fader bed.
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, QColor(0x6e, 0x74, 0x7c));
    fill.setColorAt(0.5, QColor(0x44, 0x49, 0x50));
    fill.setColorAt(1.0, QColor(0x26, 0x29, 0x2e));
    p.setBrush(fill);
    p.setPen(QPen(kEdge, 1.0));
    p.drawRoundedRect(box, 2, 2);

    // The index line across the middle (two rows, or one in an odd height), with grip ridges,
    // one light and one dark row each, mirrored above and below it.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int h = int(r.height());
    const int lineTop = (h - 1) / 2;
    const int lineRows = h % 2 == 0 ? 2 : 1;
    const int lineBottom = lineTop + lineRows - 1;
    const int left = int(r.left()) + 2;
    const int right = int(r.right()) - 2;
    for (int k = 1;; ++k) {
        const int above = lineTop - 3 * k;
        const int below = lineBottom + 3 * k;
        if (above < 1 || below + 1 > h - 2)
            break;
        p.setPen(QColor(0x8a, 0x91, 0x9a));
        p.drawLine(left, above, right, above);
        p.drawLine(left, below - 1, right, below - 1);
        p.setPen(QColor(0x17, 0x19, 0x1c));
        p.drawLine(left, above + 1, right, above + 1);
        p.drawLine(left, below, right, below);
    }
    const QColor index =
        e.options.contains(QStringLiteral("hue")) ? accent(e, 0) : QColor(0xf6, 0xf7, 0xf8);
    p.fillRect(QRect(int(r.left()) + 1, lineTop, int(r.width()) - 2, lineRows), index);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintMeter(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    // A one-frame meter is the fully lit bar of a meter widget, sections segments long.
    const int segments = e.frames > 1 ? e.frames - 1 : e.intOption(QStringLiteral("sections"), 1);
    // lit=0 on a one-frame meter: the dark meter its lit picture is revealed over.
    const int lit =
        e.frames > 1 ? frame : (e.intOption(QStringLiteral("lit"), 1) == 0 ? 0 : segments);
    // A hue gives every segment one colour, as a gain-reduction bar has.
    const bool oneColour = e.options.contains(QStringLiteral("hue"));
    const bool vertical = r.height() >= r.width();
    const double length = vertical ? r.height() : r.width();
    const double step = length / segments;
    const double gap = step >= 4 ? 1.0 : 0.0;
    // A meter only a few pixels wide spends none of them on a margin.
    const double inset = (vertical ? r.width() : r.height()) >= 5 ? 1.0 : 0.0;

    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanelDeep);
    for (int s = 0; s < segments; ++s) {
        const double f = (s + 0.5) / segments;
        QColor color = f > 0.85   ? QColor(0xff, 0x3b, 0x30)
                       : f > 0.65 ? QColor(0xff, 0xd0, 0x2a)
                                  : QColor(0x3c, 0xe0, 0x5a);
        if (oneColour)
            color = accent(e, 0);
        if (s >= lit)
            color = color.darker(420);
        QRectF seg;
        const double a = std::round(s * step);
        const double b = std::round((s + 1) * step - gap);
        if (vertical)
            seg = QRectF(r.left() + inset, r.bottom() + 1 - b, r.width() - 2 * inset, b - a);
        else
            seg = QRectF(r.left() + a, r.top() + inset, b - a, r.height() - 2 * inset);
        p.fillRect(seg, color);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The digits 0 to 9 of a three by five pixel font, a row a number of three bits (left bit 4).
constexpr int kPixelDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// A digit too small for any font (a time code's five-pixel places): the pixel font, centred,
// each of its pixels as many device pixels as the frame has room for.
void paintPixelDigit(QPainter& p, const QRectF& r, int digit, const Entry& e)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, QColor(0x0e, 0x10, 0x12));
    const int sx = std::max(1, (int(r.width()) - 2) / 3);
    const int sy = std::max(1, (int(r.height()) - 2) / 5);
    const int left = int(r.left()) + (int(r.width()) - 3 * sx) / 2;
    const int top = int(r.top()) + (int(r.height()) - 5 * sy) / 2;
    const QColor on = accent(e, 18, 230, 255);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (kPixelDigits[digit][row] & (4 >> col))
                p.fillRect(QRect(left + col * sx, top + row * sy, sx, sy), on);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintDigits(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    if (e.intOption(QStringLiteral("pixel"), 0) == 1) {
        paintPixelDigit(p, r, frame % 10, e);
        return;
    }
    const QString label = e.option(QStringLiteral("label"));
    const QString text =
        label.isEmpty() ? QString::number(frame % 10) : QString(label.at(frame % label.size()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0e, 0x10, 0x12));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);

    const QRectF face = r.adjusted(1, 2, -1, -2);
    const QFont font =
        fittedFont(QStringLiteral("8"), face.size(), int(face.height()), true, kMono);
    const QColor on = accent(e, 18, 230, 255);
    // The unlit cell behind, as on a segment display.
    QColor ghost = on;
    ghost.setAlpha(38);
    drawCentered(p, face, QStringLiteral("8"), font, ghost);
    drawCentered(p, face, text, font, on);
}

// Brushed metal with bevelled edges: the ground of panels and of the about picture.
void paintBrushedMetal(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    QRandomGenerator rng(seedFor(e.name));

    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanel);
    // Brushed metal: every row a shade off the base, with a few longer streaks.
    for (int y = 0; y < h; ++y) {
        const int shade = int(rng.bounded(9)) - 4;
        p.setPen(QColor(kPanel.red() + shade, kPanel.green() + shade, kPanel.blue() + shade));
        p.drawLine(0, y, w - 1, y);
        if (rng.bounded(3) == 0) {
            const int x = int(rng.bounded(w));
            const int len = w / 6 + int(rng.bounded(qMax(1, w / 3)));
            p.setPen(QColor(255, 255, 255, 6 + int(rng.bounded(6))));
            p.drawLine(x, y, qMin(w - 1, x + len), y);
        }
    }
    p.setPen(kHighlight);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(kEdge);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintPanel(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    paintBrushedMetal(p, r, e);
    p.setRenderHint(QPainter::Antialiasing, false);

    const int titleHeight = qBound(16, int(h * 0.09), 28);
    QLinearGradient band(0, 1, 0, titleHeight);
    band.setColorAt(0.0, QColor(0x3a, 0x3f, 0x46));
    band.setColorAt(1.0, QColor(0x23, 0x26, 0x2b));
    p.fillRect(QRect(1, 1, w - 2, titleHeight - 1), band);
    p.setPen(kEdge);
    p.drawLine(1, titleHeight, w - 2, titleHeight);
    p.setPen(QColor(0x3e, 0x44, 0x4b));
    p.drawLine(1, titleHeight + 1, w - 2, titleHeight + 1);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QString title = e.option(QStringLiteral("label"), QString(e.name).remove(".png"));
    const QRectF titleBox(10, 1, w - 20, titleHeight - 1);
    const QFont titleFont =
        fittedFont(title, titleBox.size() - QSizeF(0, 4), int(titleHeight * 0.62), true);
    const QFontMetricsF fm(titleFont);
    p.setFont(titleFont);
    p.setPen(kText);
    p.drawText(QPointF(titleBox.left(), std::round(titleBox.center().y() + fm.capHeight() / 2.0)),
               title);

    const int sections = e.intOption(QStringLiteral("sections"), qBound(1, (w + 110) / 220, 6));
    const double margin = qBound(6.0, w * 0.012, 12.0);
    const double top = titleHeight + 2 + margin;
    const double sectionWidth = (w - margin * (sections + 1)) / sections;
    const double sectionHeight = h - top - margin;
    const double header = qBound(10.0, std::round(sectionHeight * 0.08), 18.0);
    for (int s = 0; s < sections; ++s) {
        const QRectF box(std::round(margin + s * (sectionWidth + margin)) + 0.5, top + 0.5,
                         std::round(sectionWidth) - 1, std::round(sectionHeight) - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 55));
        p.drawRoundedRect(box, 4, 4);
        // The header strip where a section's caption goes.
        QPainterPath strip;
        strip.addRoundedRect(box, 4, 4);
        p.save();
        p.setClipPath(strip);
        p.fillRect(QRectF(box.left(), box.top(), box.width(), header), QColor(255, 255, 255, 16));
        p.restore();
        p.setPen(QPen(QColor(0x4f, 0x56, 0x5f), 1.0));
        p.drawLine(QPointF(box.left() + 1, box.top() + header),
                   QPointF(box.right() - 1, box.top() + header));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x5c, 0x63, 0x6c), 1.0));
        p.drawRoundedRect(box, 4, 4);
    }
}

void paintGrid(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    const int columns = qMax(3, int(std::lround(w / 42.0)));
    const int rows = qMax(3, int(std::lround(h / 46.0)));

    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, QColor(0x12, 0x15, 0x18));
    auto xAt = [&](double i) { return int(std::round(i * (w - 1) / columns)); };
    auto yAt = [&](double j) { return int(std::round(j * (h - 1) / rows)); };
    // Half-step lines only where a cell is big enough for them not to crowd.
    if (w / columns >= 24) {
        p.setPen(QColor(0x1d, 0x22, 0x27));
        for (int i = 0; i < columns; ++i)
            p.drawLine(xAt(i + 0.5), 0, xAt(i + 0.5), h - 1);
        for (int j = 0; j < rows; ++j)
            p.drawLine(0, yAt(j + 0.5), w - 1, yAt(j + 0.5));
    }
    p.setPen(QColor(0x2d, 0x34, 0x3c));
    for (int i = 1; i < columns; ++i)
        p.drawLine(xAt(i), 0, xAt(i), h - 1);
    for (int j = 1; j < rows; ++j)
        p.drawLine(0, yAt(j), w - 1, yAt(j));
    if (rows % 2 == 0) {
        // The zero line.
        p.setPen(accent(e, 195, 90, 130));
        p.drawLine(0, yAt(rows / 2), w - 1, yAt(rows / 2));
    }
    p.setPen(QColor(0x3d, 0x45, 0x4e));
    p.drawRect(0, 0, w - 1, h - 1);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintIcon(QPainter& p, const QRectF& r, const Entry& e)
{
    const QString glyph = e.option(QStringLiteral("glyph"));
    const QString label = e.option(QStringLiteral("label"));
    if (glyph == QLatin1String("dot") && label.isEmpty()) {
        drawGlyph(p, r, glyph, accent(e, 195, 120, 255));
        return;
    }
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(3.0, r.height() * 0.2);
    p.setBrush(accent(e, 210, 130, 95));
    p.setPen(QPen(accent(e, 210, 120, 170), 1.0));
    p.drawRoundedRect(box, radius, radius);
    const QRectF legend = r.adjusted(2, 2, -2, -2);
    if (!glyph.isEmpty())
        drawGlyph(p, legend, glyph, kText);
    if (!label.isEmpty()) {
        const QFont font = fittedFont(label, legend.size(), int(r.height() * 0.66), true);
        drawCentered(p, legend, label, font, kText);
    }
}

// A level bar drawn at its full length: a flat strip in the accent colour, bright when lit,
// dim when not, with a lighter top edge.
void paintBar(QPainter& p, const QRectF& r, const Entry& e)
{
    const bool lit = e.intOption(QStringLiteral("lit"), 1) == 1;
    const QColor fill = accent(e, 120, lit ? 200 : 90, lit ? 235 : 110);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (e.intOption(QStringLiteral("outline"), 0) == 1) {
        // A send that is off: only its outline, in the colour it has when on.
        p.fillRect(r, kPanelDeep);
        p.setPen(fill);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setRenderHint(QPainter::Antialiasing, true);
        return;
    }
    p.fillRect(r, fill);
    if (r.height() >= 3)
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), fill.lighter(140));
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The listening field of a surround panner: a dark square with the listening circle, its
// centre lines and the five speakers around it (front at the top), each in the accent colour.
void paintField(QPainter& p, const QRectF& r, const Entry& e)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanelDeep);
    p.setPen(kEdge);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QPointF c = r.center();
    p.setPen(QColor(0x2d, 0x34, 0x3c));
    p.drawLine(QPointF(r.left() + 1, c.y()), QPointF(r.right() - 1, c.y()));
    p.drawLine(QPointF(c.x(), r.top() + 1), QPointF(c.x(), r.bottom() - 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    const double radius = qMin(r.width(), r.height()) * 0.36;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x4f, 0x56, 0x5f), 1.0));
    p.drawEllipse(c, radius, radius);
    const double side = qMax(3.0, std::round(qMin(r.width(), r.height()) * 0.06));
    p.setPen(Qt::NoPen);
    p.setBrush(accent(e, 195, 120, 200));
    for (const double clock : {-30.0, 0.0, 30.0, -110.0, 110.0}) {
        const QPointF at = onDial(c, radius, clock);
        p.drawRect(
            QRectF(std::round(at.x() - side / 2), std::round(at.y() - side / 2), side, side));
    }
}

// A round puck filling its picture, lighter at the rim, on black: the puck is OR-ed over
// its field, where black leaves the field as it is.
void paintPuck(QPainter& p, const QRectF& r, const Entry& e)
{
    p.fillRect(r, Qt::black);
    const QColor fill = accent(e, 35, 200, 230);
    const double radius = qMin(r.width(), r.height()) / 2.0 - 0.5;
    p.setPen(QPen(fill.lighter(140), 1.0));
    p.setBrush(fill);
    p.drawEllipse(r.center(), radius, radius);
}

// A shaded ball of the patch matrix on the white of its cells: the matrix masks out what has
// the colour of the corner, so the white must stay pure where the ball is not.
void paintBall(QPainter& p, const QRectF& r, const Entry& e)
{
    p.fillRect(r, Qt::white);
    const QColor body = accent(e, 220, 220, 200);
    const double radius = qMin(r.width(), r.height()) / 2.0 - 0.5;
    const QPointF centre = r.center();
    QRadialGradient shade(centre - QPointF(radius / 3.0, radius / 3.0), radius * 1.4);
    shade.setColorAt(0.0, body.lighter(190));
    shade.setColorAt(0.45, body);
    shade.setColorAt(1.0, body.darker(220));
    p.setPen(QPen(body.darker(250), 1.0));
    p.setBrush(shade);
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);
}

// --- the channel strip ---

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colours of a strip picture: tinted by the channel kind's hue, grey without one.
struct StripColours
{
    QColor body;
    QColor separator;
    QColor legend;
    QColor well;
};

StripColours stripColours(const Entry& e)
{
    if (!e.options.contains(QStringLiteral("hue")))
        return {kPanel, QColor(0x5c, 0x62, 0x6b), QColor(0xa4, 0xaa, 0xb2), kPanelDeep};
    const int hue = e.intOption(QStringLiteral("hue"), 0);
    return {mix(kPanel, QColor::fromHsv(hue, 200, 150), 0.28), QColor::fromHsv(hue, 150, 185),
            QColor::fromHsv(hue, 70, 225), mix(kPanelDeep, QColor::fromHsv(hue, 200, 120), 0.15)};
}

// A section of the strip: the body with the separator line at its top, a lighter left and a
// darker right edge where the strip meets its neighbours, and the legend where the manifest
// says the controls leave room (by default centred in the top ten rows).
void paintSectionBody(QPainter& p, const QRectF& r, const Entry& e, const StripColours& c)
{
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, c.body);
    if (h > 2) {
        p.fillRect(QRect(0, 1, 1, h - 1), c.body.lighter(118));
        // The strip frame is a pixel narrower than its sections: the edge goes one further in.
        p.fillRect(QRect(qMin(w, 37) - 1, 1, 1, h - 1), c.body.darker(135));
    }
    p.fillRect(QRect(0, 0, w, 1), c.separator);

    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty() && e.style == QLatin1String("section")) {
        const int band = qMin(h - 1, 9);
        const int top = e.intOption(QStringLiteral("row"), -1);
        if (top >= 0)
            PixelFont::drawCentered(p, QPoint(0, top), w, PixelFont::kHeight, label, c.legend);
        else if (band >= PixelFont::kHeight)
            PixelFont::drawCentered(p, QPoint(0, 1), qMin(w, 37), band, label, c.legend);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintSection(QPainter& p, const QRectF& r, const Entry& e)
{
    paintSectionBody(p, r, e, stripColours(e));
}

// The AUX sends' section: the send numbers down the left edge, in the areas that switch the
// sends, and a dark track where each send's bar runs, so that a send at its lowest still shows
// its place. The bars are laid out as the AUX composite places them: 5 high, 7 apart from
// row 1, from x 10 to 2 pixels short of the strip's frame.
void paintSends(QPainter& p, const QRectF& r, const Entry& e)
{
    const StripColours c = stripColours(e);
    paintSectionBody(p, r, e, c);
    const int first = e.intOption(QStringLiteral("label"), 1);
    const int count = e.intOption(QStringLiteral("sections"), 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < count; ++i) {
        const int y = 1 + 7 * i;
        if (y + PixelFont::kHeight > int(r.height()))
            break;
        p.fillRect(QRect(10, y, 26, 5), c.well);
        const QString n = QString::number(first + i);
        PixelFont::draw(p, QPoint(9 - PixelFont::width(n, 9), y), n, c.legend, 9);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A key of the strip, drawn pixel for pixel: off dark with the legend in a hint of the key's
// colour, tracking (held down) dimly lit, on brightly lit. Without a hue the lit key is grey.
void paintStripKey(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    const QString state = e.option(QStringLiteral("state"), QStringLiteral("off"));
    const bool hasHue = e.options.contains(QStringLiteral("hue"));
    const int hue = e.intOption(QStringLiteral("hue"), 0);

    QColor top;
    QColor bottom;
    QColor ink;
    QColor rim = kEdge;
    if (state == QLatin1String("on")) {
        const QColor on = hasHue ? QColor::fromHsv(hue, 195, 250) : QColor(0xb4, 0xb8, 0xbd);
        top = on.lighter(112);
        bottom = on.darker(112);
        ink = QColor(0x14, 0x15, 0x17);
        rim = on.darker(230);
    } else if (state == QLatin1String("tracking")) {
        const QColor half = hasHue ? QColor::fromHsv(hue, 170, 150) : QColor(0x78, 0x7c, 0x82);
        top = half.lighter(110);
        bottom = half.darker(110);
        ink = QColor(0xee, 0xf0, 0xf2);
        rim = half.darker(200);
    } else {
        top = QColor(0x46, 0x4b, 0x53);
        bottom = QColor(0x2a, 0x2d, 0x33);
        ink = hasHue ? QColor::fromHsv(hue, 90, 200) : kTextDim;
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < h; ++y)
        p.fillRect(QRect(0, y, w, 1), mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0.0));
    // A rim only where the key is big enough to keep room for its legend inside it.
    const bool framed = w >= 12 && h >= 7;
    if (framed) {
        p.setPen(rim);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, w - 1, h - 1);
        if (state == QLatin1String("off"))
            p.fillRect(QRect(1, 1, w - 2, 1), kHighlight);
        // Rounded off by a pixel at each corner.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            p.fillRect(QRect(corner, QSize(1, 1)), kPanel);
    }
    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty()) {
        const int inner = framed ? 2 : 0;
        PixelFont::drawCentered(p, QPoint(inner, 0), w - 2 * inner, h, label, ink);
    }
    // A step key's arrow: a solid triangle, whole pixels, pointing left or right.
    const QString glyph = e.option(QStringLiteral("glyph"));
    if (glyph == QLatin1String("left") || glyph == QLatin1String("right")) {
        const int half = qMax(2, qMin(w, h) / 4);
        const int cy = h / 2;
        const int x0 = (w - half) / 2;
        for (int k = 0; k < half; ++k) {
            // Column k from the point: 2k + 1 rows tall.
            const int x = glyph == QLatin1String("left") ? x0 + k : x0 + half - 1 - k;
            p.fillRect(QRect(x, cy - k, 1, 2 * k + 1), ink);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The fader section of a strip, laid out as the strip places its controls there: the read-out
// plates at the top (1, 1, 36, 11) and bottom (1, 281, 36, 10), the recessed well of the pan
// dial (6, 16, 27, 27; in the dial pictures' own background, so the dial's square does not
// show), the fader's groove where its thumb (12 high) runs (x 11 to 31, y 96 to 282) with the
// dB scale beside it, and the meter's slot (x 31 to 35, y 106 to 274), whose unlit segments
// show where the meter draws nothing.
namespace bed {
const QRect kTopReadout(1, 1, 36, 11);
const QRect kBottomReadout(1, 281, 36, 10);
const QRect kPanDial(6, 16, 27, 27);
const QRect kFader(11, 96, 20, 186);
const int kThumbHeight = 12;
const QRect kMeterSlot(31, 106, 5, 168);
const int kMeterSegments = 12;
} // namespace bed

// The meter's slot, its unlit segments showing where the meter draws nothing.
void paintMeterSlot(QPainter& p)
{
    p.fillRect(bed::kMeterSlot.adjusted(0, -1, 0, 1), QColor(0x08, 0x09, 0x0a));
    const int segment = bed::kMeterSlot.height() / bed::kMeterSegments;
    for (int s = 0; s < bed::kMeterSegments; ++s) {
        const int bottom = bed::kMeterSlot.bottom() - s * segment;
        const double f = (s + 0.5) / bed::kMeterSegments;
        const QColor lamp = f > 0.85   ? QColor(0x3a, 0x14, 0x12)
                            : f > 0.65 ? QColor(0x36, 0x2e, 0x10)
                                       : QColor(0x12, 0x2c, 0x18);
        p.fillRect(QRect(bed::kMeterSlot.left(), bottom - segment + 2, bed::kMeterSlot.width(),
                         segment - 1),
                   lamp);
    }
}

void paintFaderBed(QPainter& p, const QRectF& r, const Entry& e)
{
    const StripColours c = stripColours(e);
    paintSectionBody(p, r, e, c);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The pan dial and the read-out above it are only on the strips of channels with a pan.
    const bool pan = e.intOption(QStringLiteral("pan"), 1) == 1;
    for (const QRect& plate : {bed::kTopReadout, bed::kBottomReadout}) {
        if (!pan && plate == bed::kTopReadout)
            continue;
        p.fillRect(plate, kPanelDeep);
        p.fillRect(QRect(plate.left(), plate.bottom(), plate.width(), 1), c.body.lighter(125));
    }
    if (pan) {
        p.fillRect(bed::kPanDial, kPanel);
        p.setPen(kEdge);
        p.setBrush(Qt::NoBrush);
        p.drawRect(bed::kPanDial.adjusted(-1, -1, 0, 0));
    }

    // The groove: the thumb's index line runs from half a thumb below the top of the fader to
    // half a thumb above its bottom.
    const int travelTop = bed::kFader.top() + bed::kThumbHeight / 2;
    const int travelLength = bed::kFader.height() - bed::kThumbHeight;
    const int centre = bed::kFader.left() + bed::kFader.width() / 2;
    p.fillRect(QRect(centre - 2, travelTop - 3, 4, travelLength + 6), kEdge);
    p.fillRect(QRect(centre - 1, travelTop - 2, 2, travelLength + 4), QColor(0x05, 0x06, 0x07));

    auto markY = [&](double travel) {
        return travelTop + int(std::lround((1.0 - travel) * travelLength));
    };
    const QString scale = e.option(QStringLiteral("scale"));
    QList<FaderScale::Mark> marks;
    if (!scale.isEmpty()) {
        marks = FaderScale::marks(scale.toInt());
    } else {
        // A fader without a level law (a remote channel's) gets evenly spaced ticks.
        for (int i = 10; i >= 0; --i)
            marks.append({0.0, i / 10.0, QString(), false});
    }
    for (const FaderScale::Mark& m : marks) {
        const int y = markY(m.travel);
        const QColor tick = m.major ? QColor(0xe6, 0xe9, 0xec) : c.legend.darker(125);
        const int reach = m.major ? 5 : (m.label.isEmpty() ? 2 : 4);
        p.fillRect(QRect(centre - 3 - reach, y, reach, 1), tick);
        p.fillRect(QRect(centre + 3, y, reach, 1), tick);
        if (!m.label.isEmpty()) {
            const int w = PixelFont::width(m.label, 10);
            const int top = qBound(bed::kFader.top(), y - PixelFont::kHeight / 2,
                                   bed::kFader.bottom() - PixelFont::kHeight);
            PixelFont::draw(p, QPoint(bed::kFader.left() - 1 - w, top), m.label,
                            m.major ? QColor(0xe6, 0xe9, 0xec) : c.legend, 10);
        }
    }

    // A channel without a meter (a remote channel, a fader-group master) shows no slot: its
    // unlit segments would read as a meter that never moves.
    if (e.intOption(QStringLiteral("meter"), 1) == 1)
        paintMeterSlot(p);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The stereo master panel's background (BriscaStereoPanel), laid out as the panel places its
// controls: a recessed window behind the meters (6, 23, 64, 260), whose own pictures name the
// meters of each surround mode, the legend under the layer keys (which end at y 325), the
// fader's groove where its thumb (12 high) runs (x 29 to 49, y 454 to 640) with the dB scale
// beside it, and the read-out plate at the foot (6, 638, 65, 11).
namespace masterbed {
const QRect kMeters(6, 23, 64, 260);
const QRect kFader(29, 454, 20, 186);
const int kThumbHeight = 12;
const QRect kReadout(6, 638, 65, 11);
const int kLegendRow = 338;
} // namespace masterbed

// The numbers of one ";"-separated list item of an engraved panel's option (the manifest has
// checked their count and range).
QList<int> listNumbers(const QString& item, int count)
{
    const QStringList f = item.split(QLatin1Char(','));
    QList<int> v;
    for (int i = 0; i < count && i < f.size(); ++i)
        v.append(f.at(i).toInt());
    return v;
}

QStringList listItems(const Entry& e, const char* key)
{
    return e.option(QLatin1String(key)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The x,y,w,h places of an option's list; an item of another count of fields is passed over.
QList<QRect> listRects(const Entry& e, const char* key)
{
    QList<QRect> out;
    for (const QString& item : listItems(e, key)) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() == 4)
            out << QRect(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt());
    }
    return out;
}

// A caption of an engraved panel: its text centred in a box width pixels wide at at.
struct Caption
{
    QPoint at;
    int width = 0;
    QString text;
};

// The x,y,w,TEXT captions of the entry; an item of another count of fields is passed over.
QList<Caption> listCaptions(const Entry& e)
{
    QList<Caption> out;
    for (const QString& item : listItems(e, "captions")) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() == 4)
            out.append({QPoint(f.at(0).toInt(), f.at(1).toInt()), f.at(2).toInt(), f.at(3)});
    }
    return out;
}

// A recessed well behind a group of meters: the deep fill inside a dark edge.
void paintWell(QPainter& p, const QRectF& r)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanelDeep);
    p.setPen(kEdge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A well on its own, with the captions= that name the meters it holds under them.
void paintCaptionedWell(QPainter& p, const QRectF& r, const Entry& e)
{
    paintWell(p, r);
    const QColor ink = stripColours(e).legend;
    for (const Caption& c : listCaptions(e))
        PixelFont::drawCentered(p, c.at, c.width, PixelFont::kHeight, c.text, ink);
}

// The wells= of the entry: x,y,w,h places separated by ";".
void paintWells(QPainter& p, const Entry& e)
{
    for (const QRect& well : listRects(e, "wells"))
        paintWell(p, well);
}

void paintMasterBed(QPainter& p, const QRectF& r, const Entry& e)
{
    const StripColours c = stripColours(e);
    const int width = int(r.width());
    const int height = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, c.body);
    p.fillRect(QRect(0, 0, 1, height), c.body.lighter(118));
    p.fillRect(QRect(width - 1, 0, 1, height), c.body.darker(135));

    p.fillRect(masterbed::kMeters, kPanelDeep);
    p.setPen(kEdge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(masterbed::kMeters.adjusted(-1, -1, 0, 0));
    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty())
        PixelFont::drawCentered(p, QPoint(0, masterbed::kLegendRow), width, PixelFont::kHeight,
                                label, c.legend);

    p.fillRect(masterbed::kReadout, kPanelDeep);

    const int travelTop = masterbed::kFader.top() + masterbed::kThumbHeight / 2;
    const int travelLength = masterbed::kFader.height() - masterbed::kThumbHeight;
    const int centre = masterbed::kFader.left() + masterbed::kFader.width() / 2;
    p.fillRect(QRect(centre - 2, travelTop - 3, 4, travelLength + 6), kEdge);
    p.fillRect(QRect(centre - 1, travelTop - 2, 2, travelLength + 4), QColor(0x05, 0x06, 0x07));
    for (const FaderScale::Mark& m : FaderScale::marks(e.intOption(QStringLiteral("scale"), 10))) {
        const int y = travelTop + int(std::lround((1.0 - m.travel) * travelLength));
        const QColor tick = m.major ? QColor(0xe6, 0xe9, 0xec) : c.legend.darker(125);
        const int reach = m.major ? 5 : (m.label.isEmpty() ? 2 : 4);
        p.fillRect(QRect(centre - 3 - reach, y, reach, 1), tick);
        p.fillRect(QRect(centre + 3, y, reach, 1), tick);
        if (!m.label.isEmpty()) {
            const int w = PixelFont::width(m.label, 20);
            const int top = qBound(masterbed::kFader.top(), y - PixelFont::kHeight / 2,
                                   masterbed::kFader.bottom() - PixelFont::kHeight);
            PixelFont::draw(p, QPoint(masterbed::kFader.left() - 2 - w, top), m.label,
                            m.major ? QColor(0xe6, 0xe9, 0xec) : c.legend, 20);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The about picture: a miniature of the console's surface on the left (channel strips with a
// knob, keys and a fader each), the product's name large on the right with the rest of the
// label under it, and the lower right corner left calm for the version text.
void paintSplash(QPainter& p, const QRectF& r, const Entry& e)
{
    paintBrushedMetal(p, r, e);
    const double w = r.width();
    const double h = r.height();
    const QColor gold = accent(e, 42, 140, 200);

    // A soft light from the upper left, darker towards the edges.
    QRadialGradient glow(QPointF(w * 0.3, h * 0.2), w * 0.8);
    glow.setColorAt(0.0, QColor(255, 255, 255, 18));
    glow.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.fillRect(r.adjusted(1, 1, -1, -1), glow);

    // The surface: a well holding the strips.
    const QRectF well(18.5, 18.5, std::round(w * 0.44), h - 37);
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(kPanelDeep);
    p.drawRoundedRect(well, 5, 5);
    const int strips = 12;
    const double pitch = (well.width() - 12) / strips;
    QRandomGenerator rng(seedFor(e.name) ^ 0x5a5au);
    for (int s = 0; s < strips; ++s) {
        const double x = well.left() + 6 + s * pitch;
        const double cx = x + pitch / 2;
        const QRectF strip(x + 1, well.top() + 6, pitch - 2, well.height() - 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x35, 0x3c));
        p.drawRoundedRect(strip, 2, 2);
        // The knob and its lit arc.
        const double kr = pitch * 0.32;
        const QPointF kc(cx, strip.top() + 4 + kr);
        p.setBrush(QColor(0x55, 0x5b, 0x64));
        p.setPen(QPen(kEdge, 1.0));
        p.drawEllipse(kc, kr, kr);
        const double turn = kKnobStart + kKnobSweep * (0.2 + 0.6 * rng.generateDouble());
        p.setPen(QPen(kText, 1.2));
        p.drawLine(kc, onDial(kc, kr - 1, turn));
        // Two keys; the channel on key lit.
        for (int k = 0; k < 2; ++k) {
            const QRectF key(strip.left() + 2, kc.y() + kr + 5 + k * 8, strip.width() - 4, 5);
            const bool lit = k == 1 || s % 5 == 2;
            p.setPen(Qt::NoPen);
            p.setBrush(lit ? (k == 1 ? QColor(0x5c, 0xd6, 0x6a) : QColor(0xe8, 0xa0, 0x3c))
                           : QColor(0x22, 0x25, 0x2a));
            p.drawRect(key);
        }
        // The fader: groove and cap at a level of its own.
        const double grooveTop = kc.y() + kr + 26;
        const double grooveBottom = strip.bottom() - 6;
        p.setPen(QPen(QColor(0x0e, 0x10, 0x12), 2.0));
        p.drawLine(QPointF(cx, grooveTop), QPointF(cx, grooveBottom));
        const double level = 0.25 + 0.6 * rng.generateDouble();
        const double capY = grooveBottom - level * (grooveBottom - grooveTop);
        const QRectF cap(cx - pitch * 0.36, capY - 4, pitch * 0.72, 8);
        QLinearGradient capFill(cap.topLeft(), cap.bottomLeft());
        capFill.setColorAt(0.0, QColor(0x8a, 0x91, 0x9a));
        capFill.setColorAt(1.0, QColor(0x3a, 0x3f, 0x46));
        p.setBrush(capFill);
        p.setPen(QPen(kEdge, 1.0));
        p.drawRoundedRect(cap, 1.5, 1.5);
        p.setPen(QPen(QColor(0xf6, 0xf7, 0xf8), 1.0));
        p.drawLine(QPointF(cap.left() + 1, cap.center().y()),
                   QPointF(cap.right() - 1, cap.center().y()));
    }

    // The name: the label's first word large, the rest under it.
    const QString label = e.option(QStringLiteral("label"), QString(e.name).remove(".png"));
    const int space = label.indexOf(QLatin1Char(' '));
    const QString name = space < 0 ? label : label.left(space);
    const QString rest = space < 0 ? QString() : label.mid(space + 1);
    const double left = well.right() + 28;
    const QRectF nameBox(left, h * 0.22, w - left - 20, h * 0.3);
    const QFont nameFont = fittedFont(name, nameBox.size(), int(h * 0.3), true);
    const QFontMetricsF nm(nameFont);
    const double baseline = std::round(nameBox.top() + nm.capHeight());
    p.setFont(nameFont);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QPointF(left + 2, baseline + 2), name);
    p.setPen(kText);
    p.drawText(QPointF(left, baseline), name);
    const double rule = baseline + 12;
    QLinearGradient line(QPointF(left, rule), QPointF(w - 20, rule));
    line.setColorAt(0.0, gold);
    line.setColorAt(1.0, QColor(gold.red(), gold.green(), gold.blue(), 0));
    p.setPen(QPen(QBrush(line), 2.0));
    p.drawLine(QPointF(left, rule), QPointF(w - 20, rule));
    if (!rest.isEmpty()) {
        const QFont restFont =
            fittedFont(rest, QSizeF(nameBox.width(), h * 0.1), int(h * 0.1), false);
        const QFontMetricsF rm(restFont);
        p.setFont(restFont);
        p.setPen(kTextDim);
        p.drawText(QPointF(left, std::round(rule + 10 + rm.capHeight())), rest);
    }
}

// --- Toggle control, pull-down menu and sliding menu panel (CToggleControl, CPullDownMenu,
// CAnimMenu) ---

// A lever switch at step= of sections= positions: a groove across the picture, lit in the
// accent colour up to the lever as it travels towards On, the end marks, and the lever's bat.
void paintLever(QPainter& p, const QRectF& r, const Entry& e)
{
    const int steps = qMax(2, e.intOption(QStringLiteral("sections"), 2));
    const int step = qBound(0, e.intOption(QStringLiteral("step"), 0), steps - 1);
    const QColor on = accent(e, 120, 200, 235);
    const double batW = std::round(qMax(6.0, r.height() * 0.5));
    const double left = r.left() + 3 + batW / 2;
    const double right = r.right() - 3 - batW / 2;
    const double x = std::round(left + (right - left) * step / (steps - 1));
    const double cy = std::round(r.center().y());

    const QRectF groove(r.left() + 3, cy - 3, r.width() - 6, 6);
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(kPanelDeep);
    p.drawRoundedRect(groove, 3, 3);
    if (step > 0) {
        QColor lit = on;
        lit.setAlpha(90 + 165 * step / (steps - 1));
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRoundedRect(
            QRectF(groove.left() + 1, groove.top() + 1, x - groove.left() - 1, groove.height() - 2),
            2, 2);
    }
    // The end marks: Off a dash at the left, On a dot at the right.
    p.setPen(Qt::NoPen);
    p.setBrush(kTextDim);
    p.drawRect(QRectF(r.left() + 1, r.top() + 2, 4, 1));
    p.setBrush(step == steps - 1 ? on : kTextDim);
    p.drawEllipse(QPointF(r.right() - 2.5, r.top() + 2.5), 1.5, 1.5);

    const QRectF bat(x - batW / 2, r.top() + 2, batW, r.height() - 4);
    QLinearGradient metal(bat.topLeft(), bat.topRight());
    metal.setColorAt(0.0, QColor(0xe6, 0xe9, 0xec));
    metal.setColorAt(0.5, QColor(0x9c, 0xa3, 0xab));
    metal.setColorAt(1.0, QColor(0x5a, 0x60, 0x68));
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(metal);
    p.drawRoundedRect(bat.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QPen(QColor(0x3a, 0x3f, 0x46), 1.0));
    p.drawLine(QPointF(x, bat.top() + 3), QPointF(x, bat.bottom() - 3));
}

// --- the image toolkit's switches and round keys (CToggleControlImages, CCircleButton) ---

// Frame k of a slide switch strip: the lever at the k-th of its frames' positions, Off at the
// left, so that the frames slide the bat across.
void paintSlideSwitch(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    Entry at = e;
    at.options.insert(QStringLiteral("sections"), QString::number(qMax(2, e.frames)));
    at.options.insert(QStringLiteral("step"), QString::number(frame));
    paintLever(p, r, at);
}

// Frame k of a round key: a dark face with its parts, frame 0 idle and frame k the k-th part
// lit (of 3 frames: the upper and the lower half; of 5: up, down, left, right), each part with
// its arrow.
void paintCircleFace(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QColor on = accent(e, 200, 200, 240);
    const double d = qMin(r.width(), r.height()) - 2;
    const QRectF face(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient body(face.center(), d / 2);
    body.setColorAt(0.0, QColor(0x4a, 0x50, 0x58));
    body.setColorAt(1.0, QColor(0x22, 0x25, 0x2a));
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(body);
    p.drawEllipse(face);
    const bool quarters = e.frames >= 5;
    // The start angle (degrees, counter-clockwise from 3 o'clock) and span of each part.
    struct Part
    {
        int start;
        int span;
        QPointF towards;
    };
    const Part halves[] = {{0, 180, QPointF(0, -1)}, {180, 180, QPointF(0, 1)}};
    const Part fours[] = {{45, 90, QPointF(0, -1)},
                          {225, 90, QPointF(0, 1)},
                          {135, 90, QPointF(-1, 0)},
                          {315, 90, QPointF(1, 0)}};
    const int parts = quarters ? 4 : 2;
    for (int k = 1; k <= parts; ++k) {
        const Part& part = quarters ? fours[k - 1] : halves[k - 1];
        const bool lit = k == frame;
        if (lit) {
            p.setPen(Qt::NoPen);
            p.setBrush(on);
            p.drawPie(face.adjusted(1, 1, -1, -1), part.start * 16, part.span * 16);
        }
        // The part's arrow, a small triangle two thirds out.
        const QPointF tip = face.center() + part.towards * (d * 0.38);
        const QPointF base = face.center() + part.towards * (d * 0.22);
        const QPointF side(part.towards.y() * d * 0.1, part.towards.x() * d * 0.1);
        const QPointF arrow[] = {tip, base + side, base - side};
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(0x14, 0x15, 0x17) : kTextDim);
        p.drawPolygon(arrow, 3);
    }
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(Qt::NoBrush);
    if (quarters) {
        const double h = d / 2 * 0.7071;
        p.drawLine(face.center() + QPointF(-h, -h), face.center() + QPointF(h, h));
        p.drawLine(face.center() + QPointF(-h, h), face.center() + QPointF(h, -h));
    } else {
        p.drawLine(QPointF(face.left(), face.center().y()),
                   QPointF(face.right(), face.center().y()));
    }
}

// One frame of a pull-down strip: a dark field with the frame's entry of label= ("A|B|C"),
// and the drop button with its arrow at the right.
void paintPullDown(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QStringList items = e.option(QStringLiteral("label")).split(QLatin1Char('|'));
    const QString text = items.value(frame % qMax(1, int(items.size())));
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(QColor(0x14, 0x16, 0x19));
    p.drawRoundedRect(box, 2, 2);
    const double bw = std::round(qMin(r.height(), r.width() / 4));
    const QRectF button(r.right() - bw, r.top(), bw, r.height());
    QLinearGradient fill(button.topLeft(), button.bottomLeft());
    fill.setColorAt(0.0, QColor(0x50, 0x56, 0x5e));
    fill.setColorAt(1.0, QColor(0x2c, 0x30, 0x35));
    p.setBrush(fill);
    p.drawRoundedRect(button.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const QPointF c = button.center();
    const double a = qMax(2.0, std::floor(bw * 0.22));
    QPainterPath arrow;
    arrow.moveTo(c.x() - a, c.y() - a / 2);
    arrow.lineTo(c.x() + a, c.y() - a / 2);
    arrow.lineTo(c.x(), c.y() + a / 2 + 1);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    p.drawPath(arrow);
    const QRectF field(r.left() + 4, r.top() + 2, button.left() - r.left() - 6, r.height() - 4);
    const QFont font = fittedFont(text, field.size(), int(r.height() * 0.6), false);
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(accent(e, 40, 150, 250));
    p.drawText(QPointF(field.left(), std::round(field.center().y() + fm.capHeight() / 2)), text);
}

// A sliding menu panel, label= "Title|item|item...": state=off the closed panel (the title
// tab with its down arrow over a blank plate), state=tracking the menu that slides in (its
// rows with motion streaks), state=on the open menu (the title with an up arrow and the rows,
// the first one chosen).
void paintSlidePanel(QPainter& p, const QRectF& r, const Entry& e)
{
    const QStringList words = e.option(QStringLiteral("label")).split(QLatin1Char('|'));
    const QString title = words.value(0);
    const QStringList items = words.mid(1);
    const QString state = e.option(QStringLiteral("state"), QStringLiteral("off"));
    const QColor hue = accent(e, 200, 150, 230);
    paintBrushedMetal(p, r, e);

    const double bar = 16;
    const QRectF tab(r.left() + 4, r.top() + 3, r.width() - 8, bar);
    if (state != QLatin1String("tracking")) {
        QLinearGradient fill(tab.topLeft(), tab.bottomLeft());
        fill.setColorAt(0.0, hue.lighter(115));
        fill.setColorAt(1.0, hue.darker(150));
        p.setPen(QPen(kEdge, 1.0));
        p.setBrush(fill);
        p.drawRoundedRect(tab.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        const QFont font = fittedFont(title, QSizeF(tab.width() - 24, tab.height() - 4), 11, true);
        const QFontMetricsF fm(font);
        p.setFont(font);
        p.setPen(QColor(0x10, 0x12, 0x14));
        p.drawText(QPointF(tab.left() + 6, std::round(tab.center().y() + fm.capHeight() / 2)),
                   title);
        const QPointF c(tab.right() - 9, tab.center().y());
        const bool open = state == QLatin1String("on");
        QPainterPath arrow;
        arrow.moveTo(c.x() - 4, open ? c.y() + 2 : c.y() - 2);
        arrow.lineTo(c.x() + 4, open ? c.y() + 2 : c.y() - 2);
        arrow.lineTo(c.x(), open ? c.y() - 3 : c.y() + 3);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x10, 0x12, 0x14));
        p.drawPath(arrow);
    }
    const double top = state == QLatin1String("tracking") ? r.top() + 3 : tab.bottom() + 4;
    const QRectF body(r.left() + 4, top, r.width() - 8, r.bottom() - 3 - top);
    if (state == QLatin1String("off")) {
        // A blank plate with engraved lines where the menu will be.
        p.setPen(QPen(kEdge, 1.0));
        p.setBrush(kPanelDeep);
        p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        p.setPen(QPen(QColor(0x34, 0x39, 0x40), 1.0));
        for (double y = body.top() + 7; y < body.bottom() - 4; y += 8)
            p.drawLine(QPointF(body.left() + 6, y + 0.5), QPointF(body.right() - 6, y + 0.5));
        return;
    }
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(QColor(0x14, 0x16, 0x19));
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const int rows = qMax(1, int(items.size()));
    const double rowH = std::floor((body.height() - 2) / rows);
    for (int i = 0; i < items.size(); ++i) {
        const QRectF row(body.left() + 1, body.top() + 1 + i * rowH, body.width() - 2, rowH);
        const bool chosen = state == QLatin1String("on") && i == 0;
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(hue.darker(170));
            p.drawRect(row);
        }
        const QFont font = fittedFont(items.at(i), row.size() - QSizeF(24, 4), 11, chosen);
        const QFontMetricsF fm(font);
        p.setFont(font);
        p.setPen(state == QLatin1String("tracking") ? kTextDim : kText);
        p.drawText(QPointF(row.left() + 16, std::round(row.center().y() + fm.capHeight() / 2)),
                   items.at(i));
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(hue.lighter(130));
            p.drawEllipse(QPointF(row.left() + 8, row.center().y()), 2.5, 2.5);
        }
    }
    if (state == QLatin1String("tracking")) {
        // Motion streaks: the menu is on its way down.
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        for (double x = body.left() + 10; x < body.right() - 4; x += 22)
            p.drawLine(QPointF(x + 0.5, body.top() + 2), QPointF(x + 0.5, body.bottom() - 2));
    }
}

// A surround layout, the k-th of label= "3.1|5.1|6.1|ST": the listener in the middle of a
// room, a lit box for each speaker the layout uses, the subwoofer marked LFE, the layout's
// name in the top-left corner.
void paintSurround(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QStringList names = e.option(QStringLiteral("label")).split(QLatin1Char('|'));
    const QString name = names.value(frame % std::max<int>(1, int(names.size())));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(r, kPanelDeep);
    const QRectF room =
        r.adjusted(r.width() * 0.12, r.height() * 0.16, -r.width() * 0.12, -r.height() * 0.1);
    p.setPen(QPen(kHighlight, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(room);
    const QPointF centre = room.center();
    p.setPen(QPen(kTextDim, 1.0));
    p.drawEllipse(centre, room.width() * 0.06, room.width() * 0.06);

    const bool rears = name.startsWith(QLatin1Char('5')) || name.startsWith(QLatin1Char('6'));
    const bool stereo = name == QLatin1String("ST");
    struct Speaker
    {
        double x, y;
        const char* legend;
        bool used;
    };
    const Speaker speakers[] = {
        {0.12, 0.1, "L", true},       {0.88, 0.1, "R", true},
        {0.5, 0.06, "C", !stereo},    {0.06, 0.82, "Ls", rears},
        {0.94, 0.82, "Rs", rears},    {0.5, 0.94, "Cs", name.startsWith(QLatin1Char('6'))},
        {0.78, 0.36, "LFE", !stereo},
    };
    const double side = std::min(room.width(), room.height()) * 0.16;
    const QFont font =
        fittedFont(QStringLiteral("LFE"), QSizeF(side * 1.6, side * 0.7), int(side * 0.7), true);
    const QColor on = accent(e, 200, 160, 235);
    for (const Speaker& s : speakers) {
        const QPointF at(room.left() + s.x * room.width(), room.top() + s.y * room.height());
        const QRectF box(at.x() - side / 2, at.y() - side / 2, side, side);
        p.setPen(QPen(s.used ? on.lighter(130) : kEdge, 1.0));
        p.setBrush(s.used ? on.darker(160) : kPanel);
        p.drawRoundedRect(box, 2, 2);
        drawCentered(p, box.adjusted(-side, side * 0.55, side, side * 0.9),
                     QString::fromLatin1(s.legend), font, s.used ? kText : kTextDim);
    }
    const QFont title =
        fittedFont(QStringLiteral("6.1"), QSizeF(r.width() * 0.3, r.height() * 0.13),
                   int(r.height() * 0.13), true);
    drawCentered(p, QRectF(r.left() + 2, r.top() + 1, r.width() * 0.3, r.height() * 0.14), name,
                 title, kText);
}

// One frame of a film-strip fader (CFaderImages, CFaderTune): the whole fader, its groove along
// the frame's longer side and its cap at the frame's place in the strip, the first frame at
// the bottom (or left) end and the last at the top (or right); origin=centre marks the groove's
// middle and lights it from there to the cap, as a fine-tune fader shows its offset.
void paintFilmFader(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const bool vertical = r.height() >= r.width();
    const double along = vertical ? r.height() : r.width();
    const double across = vertical ? r.width() : r.height();
    const double capLength = std::round(qMax(6.0, across * 0.5));
    const double travel = along - capLength - 4;
    const double t = e.frames > 1 ? double(frame) / (e.frames - 1) : 0.0;
    // The cap's start along the travel, from the low end.
    const double at = 2 + std::round(travel * t);
    const bool centre = e.option(QStringLiteral("origin")) == QLatin1String("centre");
    const QColor lit = accent(e, centre ? 40 : 120, 200, 235);

    // Lay the fader out horizontally, low end at the left; a vertical one is turned so that
    // its low end is at the bottom.
    p.save();
    if (vertical) {
        p.translate(r.left(), r.bottom());
        p.rotate(-90);
    } else {
        p.translate(r.topLeft());
    }
    const double mid = std::round(across / 2);
    const QRectF groove(2, mid - 2, along - 4, 4);
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(kPanelDeep);
    p.drawRoundedRect(groove, 2, 2);
    // Scale ticks beside the groove.
    p.setPen(QPen(kTextDim, 1.0));
    for (int k = 0; k <= 8; ++k) {
        const double x = std::round(2 + capLength / 2 + travel * k / 8) + 0.5;
        const double len = k % 4 == 0 ? 3 : 2;
        p.drawLine(QPointF(x, 1), QPointF(x, 1 + len));
        p.drawLine(QPointF(x, across - 1 - len), QPointF(x, across - 1));
    }
    const double capMid = at + capLength / 2;
    const double from = centre ? 2 + capLength / 2 + travel / 2 : groove.left() + 1;
    if (std::abs(capMid - from) >= 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRect(QRectF(qMin(from, capMid), mid - 1, std::abs(capMid - from), 2));
    }
    if (centre) {
        p.setPen(QPen(kText, 1.0));
        const double x = std::round(from) + 0.5;
        p.drawLine(QPointF(x, mid - 4), QPointF(x, mid + 4));
    }
    const QRectF cap(at, 2, capLength, across - 4);
    QLinearGradient metal(cap.topLeft(), cap.topRight());
    metal.setColorAt(0.0, QColor(0xe6, 0xe9, 0xec));
    metal.setColorAt(0.5, QColor(0x9c, 0xa3, 0xab));
    metal.setColorAt(1.0, QColor(0x5a, 0x60, 0x68));
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(metal);
    p.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QPen(QColor(0x20, 0x23, 0x27), 1.0));
    p.drawLine(QPointF(std::round(capMid) + 0.5, cap.top() + 2),
               QPointF(std::round(capMid) + 0.5, cap.bottom() - 2));
    p.restore();
}

// The generic effect editor's panels: brushed metal, a legend at the top left, and recessed
// --- Generic effect editor: meter scales, note values and ratios ---

const QColor kValueInk(165, 207, 211);
const QColor kValuePlate(49, 50, 119);

// The dB marks beside a column of the effect editor's 12-segment meters, whose bars start at
// y top and are height pixels long: a tick at each segment and a label right-aligned to end at
// x. A level meter lights from the bottom (segment k from -48 dB up to 0 dB and the over
// segment above it); a gain-reduction meter hangs from the top, its bar ending at the
// segment of the reduction.
void paintMeterScale(QPainter& p, const QString& spec, bool reduction)
{
    const QStringList f = spec.split(QLatin1Char(','));
    if (f.size() != 3)
        return;
    const int x = f.at(0).toInt();
    const int top = f.at(1).toInt();
    const int height = f.at(2).toInt();
    constexpr int kSegments = 12;
    // Level: the lower edge of segments 1 to 11, from the bottom. Reduction: the lower edge of
    // the bar at index 11 down to 1 (0 dB at the first boundary).
    static const char* const kLevel[kSegments] = {"48", "36", "30", "24", "18", "15",
                                                  "12", "9",  "6",  "3",  "0",  ""};
    static const char* const kReduction[kSegments] = {"",  "0", "1", "2", "3",  "4",
                                                      "5", "6", "7", "8", "12", "18"};
    static const bool kLabelled[kSegments] = {true, false, true, false, true, false,
                                              true, false, true, false, true, false};
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 0; k < kSegments; ++k) {
        // Level: segment k + 1 from the bottom; its label sits at its middle. Reduction: the
        // boundary below the k-th row of segments.
        const int y =
            reduction ? top + (k * height) / kSegments
                      : top + height - ((k + 1) * height) / kSegments + height / (2 * kSegments);
        const QString label = QString::fromLatin1(reduction ? kReduction[k] : kLevel[k]);
        if (label.isEmpty())
            continue;
        const bool labelled = reduction ? (k % 2 == 1 || k >= 10) : kLabelled[k];
        p.fillRect(QRect(x - (labelled ? 3 : 2), y, labelled ? 3 : 2, 1), kTextDim);
        if (!labelled)
            continue;
        const QString text = label == QLatin1String("0") ? label : QStringLiteral("-") + label;
        const int w = PixelFont::width(text);
        PixelFont::draw(p, QPoint(x - 5 - w, y - PixelFont::kHeight / 2), text, kTextDim);
    }
    if (!reduction)
        PixelFont::draw(p, QPoint(x - 5 - PixelFont::width(QStringLiteral("DB")), top - 7),
                        QStringLiteral("DB"), kTextDim);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A note value as the console's display shows a tempo-synchronised note: note= the value 0
// to 14 (a thirty-second triplet at 1 to two whole notes at 14; 0 is no note), drawn on the
// plate of a value read-out.
void paintNote(QPainter& p, const QRectF& r, const Entry& e)
{
    struct Note
    {
        bool filled;
        bool stem;
        int flags;
        bool dotted;
        bool triplet;
        int count;
    };
    static const Note kNotes[15] = {
        {true, false, 0, false, false, 0},  {true, true, 3, false, true, 1},
        {true, true, 2, false, true, 1},    {true, true, 2, false, false, 1},
        {true, true, 1, false, true, 1},    {true, true, 2, true, false, 1},
        {true, true, 1, false, false, 1},   {true, true, 0, false, true, 1},
        {true, true, 1, true, false, 1},    {true, true, 0, false, false, 1},
        {true, true, 0, true, false, 1},    {false, true, 0, false, false, 1},
        {false, true, 0, true, false, 1},   {false, false, 0, false, false, 1},
        {false, false, 0, false, false, 2},
    };
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kValuePlate);
    const int value = qBound(0, e.intOption(QStringLiteral("note"), 9), 14);
    const Note& n = kNotes[value];
    const int h = int(r.height());
    if (n.count == 0) {
        // No note: a dash.
        p.fillRect(QRect(int(r.center().x()) - 4, h / 2, 8, 1), kValueInk);
        p.setRenderHint(QPainter::Antialiasing, true);
        return;
    }
    const int headW = 5;
    const int headH = 4;
    const int noteW = headW + (n.flags > 0 ? 3 : 0);
    const int extra = (n.dotted ? 3 : 0) + (n.triplet ? 5 : 0);
    const int total = n.count * noteW + (n.count - 1) * 2 + extra;
    int x = int(r.left()) + (int(r.width()) - total) / 2;
    const int headTop = h - 2 - headH;
    for (int i = 0; i < n.count; ++i, x += noteW + 2) {
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF head(x + 0.5, headTop + 0.5, headW - 1, headH - 1);
        p.setPen(QPen(kValueInk, n.filled ? 1.0 : 1.2));
        p.setBrush(n.filled ? QBrush(kValueInk) : QBrush(Qt::NoBrush));
        p.drawEllipse(head);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (!n.stem)
            continue;
        const int stemX = x + headW - 1;
        p.fillRect(QRect(stemX, 0, 1, headTop + 2), kValueInk);
        // Short flags two rows apart, so that three still read as three.
        for (int f = 0; f < n.flags; ++f) {
            const int y = 2 * f;
            p.fillRect(QRect(stemX + 1, y, 2, 1), kValueInk);
            p.fillRect(QRect(stemX + 3, y + 1, 1, 1), kValueInk);
        }
    }
    x -= 2;
    if (n.dotted) {
        p.fillRect(QRect(x + 1, headTop + 1, 2, 2), kValueInk);
        x += 3;
    }
    if (n.triplet)
        PixelFont::draw(p, QPoint(x + 2, 1), QStringLiteral("3"), kValueInk);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A compressor ratio: a small input/output graph whose line bends at the threshold to the
// slope of ratio= (a number, or "inf" for a limiter), beside the ratio as label= writes it.
void paintRatio(QPainter& p, const QRectF& r, const Entry& e)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kValuePlate);
    const QString label = e.option(QStringLiteral("label"));
    const QString ratioText = e.option(QStringLiteral("ratio"), QStringLiteral("1"));
    const double ratio = ratioText == QLatin1String("inf") ? 1e9 : qMax(1.0, ratioText.toDouble());
    const int side = qMin(int(r.height()) - 2, 11);
    const int textW = PixelFont::width(label);
    const int total = side + 3 + textW;
    const int left = int(r.left()) + (int(r.width()) - total) / 2;
    const int top = int(r.top()) + (int(r.height()) - side) / 2;
    const QRect graph(left, top, side, side);
    p.fillRect(QRect(graph.left(), graph.top(), 1, side), kTextDim);
    p.fillRect(QRect(graph.left(), graph.bottom(), side, 1), kTextDim);
    // Below the knee output follows input; above it rises by 1/ratio.
    const double knee = side * 0.5;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kValueInk, 1.0));
    const QPointF origin(graph.left() + 0.5, graph.bottom() + 0.5);
    const QPointF kneePoint = origin + QPointF(knee, -knee);
    const double run = side - 1 - knee;
    p.drawLine(origin, kneePoint);
    p.drawLine(kneePoint, kneePoint + QPointF(run, -run / ratio));
    p.setRenderHint(QPainter::Antialiasing, false);
    PixelFont::draw(p, QPoint(graph.right() + 4, int(r.top()) + (int(r.height()) - 5) / 2), label,
                    kValueInk);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// wells where the panel's controls and read-outs sit.
void paintWellBed(QPainter& p, const QRectF& r, const Entry& e)
{
    paintBrushedMetal(p, r, e);
    paintWells(p, e);
    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty())
        PixelFont::draw(p, QPoint(4, e.intOption(QStringLiteral("row"), 3)), label, kTextDim);
    // A scale for each row of meters.
    for (const QString& scale : listItems(e, "levels"))
        paintMeterScale(p, scale, false);
    for (const QString& scale : listItems(e, "reduction"))
        paintMeterScale(p, scale, true);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Caption& c : listCaptions(e))
        PixelFont::drawCentered(p, c.at, c.width, PixelFont::kHeight, c.text, kTextDim);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// Selected channel, matrix sends: the section's background. Brushed metal with the title and
// the LEVEL and PAN headings on top, then one row per source in each half of the picture (the
// sources= of the halves, "," between rows and ";" between halves, top= the first row, pitch=
// the row height): the source's caption at the left edge, a recessed well behind each of its
// two dials with their read-outs (wells= X,Y,W,H;... within a row of a half), and beside every
// pair of rows from the first a groove for the pair indicator (pairwell= X,Y,W,H, pairs= how
// many pairs in each half).
void paintMatrixBed(QPainter& p, const QRectF& r, const Entry& e)
{
    paintBrushedMetal(p, r, e);
    const QStringList halves =
        e.option(QStringLiteral("sources")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (halves.isEmpty())
        return;
    const int half = int(r.width()) / int(halves.size());
    const int top = e.intOption(QStringLiteral("top"), 24);
    const int pitch = qMax(1, e.intOption(QStringLiteral("pitch"), 46));
    const QList<QRect> wells = listRects(e, "wells");
    const QList<QRect> pairWell = listRects(e, "pairwell");
    const QStringList pairs = e.option(QStringLiteral("pairs")).split(QLatin1Char(','));

    const QFont title =
        fittedFont(e.option(QStringLiteral("label")), QSizeF(r.width() - 8, 9), 10, true);
    drawCentered(p, QRectF(0, 1, r.width(), 11), e.option(QStringLiteral("label")), title, kText);
    QFont caption(kSans);
    caption.setBold(true);
    caption.setPixelSize(8);
    QFont heading = caption;
    heading.setPixelSize(7);
    const QStringList headings = {QStringLiteral("LEVEL"), QStringLiteral("PAN")};

    for (int h = 0; h < halves.size(); ++h) {
        const int x0 = h * half;
        if (h > 0) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(kEdge);
            p.drawLine(x0, top - 2, x0, int(r.height()) - 3);
            p.setPen(kHighlight);
            p.drawLine(x0 + 1, top - 2, x0 + 1, int(r.height()) - 3);
            p.setRenderHint(QPainter::Antialiasing, true);
        }
        for (int w = 0; w < wells.size() && w < headings.size(); ++w)
            drawCentered(p, QRectF(x0 + wells.at(w).x(), top - 10, wells.at(w).width(), 8),
                         headings.at(w), heading, kTextDim);
        const QStringList rows = halves.at(h).split(QLatin1Char(','));
        for (int row = 0; row < rows.size(); ++row) {
            const QPoint origin(x0, top + row * pitch);
            for (const QRect& well : wells)
                paintWell(p, well.translated(origin));
            const int captionWidth = wells.isEmpty() ? 36 : wells.first().x() - 4;
            drawCentered(p, QRectF(origin.x() + 2, origin.y(), captionWidth, pitch - 12),
                         rows.at(row), caption, kText);
        }
        const int pairCount = h < pairs.size() ? pairs.at(h).toInt() : 0;
        for (int k = 0; k < pairCount && !pairWell.isEmpty(); ++k)
            paintWell(p, pairWell.first().translated(x0, top + 2 * k * pitch));
    }
}

// --- Selected-channel window: section panels ---

// A processing section's panel: brushed metal, its title at the top left in the section's
// accent over a thin rule (row= the title's top row), the wells its curves and meters sit in, and
// the captions engraved where its controls sit (light letters over a dark shadow cut one pixel down
// and right).
void paintEngraved(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    paintBrushedMetal(p, r, e);
    const int w = int(r.width());
    const QColor rule = accent(e, 200, 120, 150);
    const QColor ink(0xc8, 0xcd, 0xd3);
    const QColor cut(0x0c, 0x0d, 0x10);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString title = e.option(QStringLiteral("label"));
    if (!title.isEmpty()) {
        // The title fills the row above the rule: its cap height from row down to 5 pixels
        // above the rule.
        const int row = e.intOption(QStringLiteral("row"), 5);
        const int ruleRow = row + 12;
        const QFont font = fittedFont(title, QSizeF(w / 3.0, 8.0), 11, true);
        const QFontMetricsF fm(font);
        const QPointF base(6, std::round(row + fm.capHeight()));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setFont(font);
        p.setPen(cut);
        p.drawText(base + QPointF(1, 1), title);
        p.setPen(accent(e, 200, 110, 255));
        p.drawText(base, title);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(4, ruleRow, w - 8, 1), rule);
        p.fillRect(QRect(4, ruleRow + 1, w - 8, 1), cut);
    }
    paintWells(p, e);
    // A strip of frames engraves the frame's own captions (framecaptions=, a caption list per
    // frame separated by "|") after those every frame shares.
    QList<Caption> captions = listCaptions(e);
    const QStringList perFrame =
        e.option(QStringLiteral("framecaptions")).split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString& item : perFrame.value(frame).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() == 4)
            captions.append({QPoint(f.at(0).toInt(), f.at(1).toInt()), f.at(2).toInt(), f.at(3)});
    }
    for (const Caption& c : std::as_const(captions)) {
        PixelFont::drawCentered(p, c.at + QPoint(1, 1), c.width, PixelFont::kHeight, c.text, cut);
        PixelFont::drawCentered(p, c.at, c.width, PixelFont::kHeight, c.text, ink);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// --- the selected-channel fader panel: the output strip panels and the fader scale ---

// An engraved line: a dark cut with the light catching its lower or right lip.
void engraveLine(QPainter& p, const QPoint& a, const QPoint& b, const StripColours& c)
{
    const QPoint lip = a.y() == b.y() ? QPoint(0, 1) : QPoint(1, 0);
    p.setPen(c.body.darker(170));
    p.drawLine(a, b);
    p.setPen(c.body.lighter(135));
    p.drawLine(a + lip, b + lip);
}

// A panel of a console's channel output strip: the body (tinted by the hue), wells where
// read-outs and keys sit, engraved boxes around groups of controls and rules between them, a
// scale of dots around each dial, and captions in the strip's bitmap face at the places the
// panel's controls leave for them.
void paintOutputPanel(QPainter& p, const QRectF& r, const Entry& e)
{
    const StripColours c = stripColours(e);
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, c.body);
    // A faint vertical grain, as on the console's anodised strips.
    QRandomGenerator rng(seedFor(e.name));
    for (int x = 1; x < w - 1; ++x) {
        const int shade = int(rng.bounded(7)) - 3;
        p.setPen(QColor(qBound(0, c.body.red() + shade, 255),
                        qBound(0, c.body.green() + shade, 255),
                        qBound(0, c.body.blue() + shade, 255)));
        p.drawLine(x, 1, x, h - 2);
    }
    p.fillRect(QRect(0, 0, w, 1), c.body.lighter(130));
    p.fillRect(QRect(0, 0, 1, h), c.body.lighter(118));
    p.fillRect(QRect(0, h - 1, w, 1), c.body.darker(150));
    p.fillRect(QRect(w - 1, 0, 1, h), c.body.darker(135));

    for (const QString& item : listItems(e, "boxes")) {
        const QList<int> v = listNumbers(item, 4);
        const QRect box(v.at(0), v.at(1), v.at(2) - 1, v.at(3) - 1);
        p.fillRect(box.adjusted(1, 1, 0, 0), c.body.darker(112));
        engraveLine(p, box.topLeft(), box.topRight() - QPoint(1, 0), c);
        engraveLine(p, box.bottomLeft() - QPoint(0, 1), box.bottomRight() - QPoint(1, 1), c);
        engraveLine(p, box.topLeft(), box.bottomLeft() - QPoint(0, 1), c);
        engraveLine(p, box.topRight() - QPoint(1, 0), box.bottomRight() - QPoint(1, 1), c);
    }
    for (const QString& item : listItems(e, "rules")) {
        const QList<int> v = listNumbers(item, 4);
        engraveLine(p, QPoint(v.at(0), v.at(1)), QPoint(v.at(2), v.at(3)), c);
    }
    for (const QRect& well : listRects(e, "wells")) {
        p.fillRect(well, c.well);
        p.setPen(c.body.darker(190));
        p.drawLine(well.left(), well.top(), well.right(), well.top());
        p.setPen(c.body.lighter(130));
        p.drawLine(well.left(), well.top() + well.height(), well.right(),
                   well.top() + well.height());
    }
    // Eleven dots from 7 to 5 o'clock around each dial, the ends and the middle brighter.
    for (const QString& item : listItems(e, "dials")) {
        const QList<int> v = listNumbers(item, 3);
        const QPointF centre(v.at(0), v.at(1));
        for (int i = 0; i <= 10; ++i) {
            const QPointF dot = onDial(centre, v.at(2) - 1, kKnobStart + kKnobSweep * i / 10.0);
            const bool mark = i == 0 || i == 5 || i == 10;
            p.fillRect(QRect(int(std::floor(dot.x())), int(std::floor(dot.y())), 1, 1),
                       mark ? c.legend : c.legend.darker(150));
        }
    }
    for (const Caption& caption : listCaptions(e))
        PixelFont::drawCentered(p, caption.at, caption.width, PixelFont::kHeight, caption.text,
                                c.legend);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The dB scale behind the window's fader: the groove its thumb runs in (groove= the index line's
// centre x and its top and bottom rows), ticks on both sides at the levels of the fader law
// of the scale= top, numbers on the left, the 0 dB mark bright and long.
void paintFaderScale(QPainter& p, const QRectF& r, const Entry& e)
{
    const StripColours c = stripColours(e);
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, c.body);
    const QList<int> g = listNumbers(
        e.option(QStringLiteral("groove"), QStringLiteral("%1,6,%2").arg(w / 2).arg(h - 7)), 3);
    const int centre = g.at(0);
    const int top = g.at(1);
    const int bottom = g.at(2);
    p.fillRect(QRect(centre - 2, top - 3, 5, bottom - top + 7), kEdge);
    p.fillRect(QRect(centre - 1, top - 2, 3, bottom - top + 5), QColor(0x05, 0x06, 0x07));
    p.fillRect(QRect(centre + 3, top - 3, 1, bottom - top + 7), c.body.lighter(135));
    for (const FaderScale::Mark& m : FaderScale::marks(e.intOption(QStringLiteral("scale"), 10))) {
        const int y = top + int(std::lround((1.0 - m.travel) * (bottom - top)));
        const QColor ink = m.major ? QColor(0xe6, 0xe9, 0xec) : c.legend;
        const int reach = m.major ? 6 : (m.label.isEmpty() ? 3 : 5);
        p.fillRect(QRect(centre - 4 - reach, y, reach, 1), m.major ? ink : ink.darker(125));
        p.fillRect(QRect(centre + 5, y, reach, 1), m.major ? ink : ink.darker(125));
        if (!m.label.isEmpty()) {
            const int room = centre - 5 - reach;
            const int tw = PixelFont::width(m.label, room);
            const int ty = qBound(0, y - PixelFont::kHeight / 2, h - PixelFont::kHeight);
            PixelFont::draw(p, QPoint(qMax(0, room - tw), ty), m.label, ink, room);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// --- Selected-channel window: response plots, captions and the order cover ---

// The plate behind a response curve. axes=level: a transfer plot of input against output
// level from -72 to +18 dB on both axes (one pixel a dB at 91 by 91), ruled every 12 dB with
// 0 dB brighter and the unity diagonal dim. axes=eq: a frequency response from 20 Hz to 20 kHz
// on a log axis, ruled at each decade and at 6 dB steps of the +-25 dB the curve spans, the
// 0 dB line through the middle row.
void paintCurvePlate(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    const QColor plate(0x0c, 0x10, 0x16);
    const QColor rule(0x24, 0x2e, 0x3a);
    const QColor zero = accent(e, 195, 90, 150);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, plate);
    if (e.option(QStringLiteral("axes")) == QLatin1String("eq")) {
        const double decades = 3.0; // 20 Hz to 20 kHz
        const auto xAt = [&](double hz) {
            return int(std::lround((std::log10(hz / 20.0) / decades) * (w - 1)));
        };
        p.setPen(QColor(0x18, 0x20, 0x29));
        for (double decade : {10.0, 100.0, 1000.0, 10000.0})
            for (int k = 2; k <= 9; ++k)
                if (decade * k >= 20.0 && decade * k <= 20000.0)
                    p.drawLine(xAt(decade * k), 0, xAt(decade * k), h - 1);
        p.setPen(rule);
        for (double hz : {100.0, 1000.0, 10000.0})
            p.drawLine(xAt(hz), 0, xAt(hz), h - 1);
        const int mid = h / 2;
        for (int db = 6; db <= 18; db += 6) {
            const int dy = db * h / 50;
            p.drawLine(0, mid - dy, w - 1, mid - dy);
            p.drawLine(0, mid + dy, w - 1, mid + dy);
        }
        p.setPen(zero);
        p.drawLine(0, mid, w - 1, mid);
        const QColor ink = kTextDim.darker(140);
        if (h >= 40 && w >= 120) {
            PixelFont::draw(p, QPoint(xAt(100.0) + 2, h - 7), QStringLiteral("100"), ink);
            PixelFont::draw(p, QPoint(xAt(1000.0) + 2, h - 7), QStringLiteral("1K"), ink);
            PixelFont::draw(p, QPoint(xAt(10000.0) + 2, h - 7), QStringLiteral("10K"), ink);
            PixelFont::draw(p, QPoint(2, mid - 18 * h / 50 + 2), QStringLiteral("+18"), ink);
            PixelFont::draw(p, QPoint(2, mid + 18 * h / 50 - 6), QStringLiteral("-18"), ink);
        }
    } else {
        constexpr int kLowest = -72;
        constexpr int kSpan = 90;
        const auto at = [&](int db, int side) { return (db - kLowest) * (side - 1) / kSpan; };
        p.setPen(rule);
        for (int db = -60; db <= 12; db += 12) {
            if (db == 0)
                continue;
            p.drawLine(at(db, w), 0, at(db, w), h - 1);
            p.drawLine(0, h - 1 - at(db, h), w - 1, h - 1 - at(db, h));
        }
        p.setPen(QColor(0x2c, 0x36, 0x42));
        for (int i = 0; i < qMin(w, h); i += 2)
            p.drawPoint(at(kLowest, w) + i * (w - 1) / (qMin(w, h) - 1),
                        h - 1 - i * (h - 1) / (qMin(w, h) - 1));
        p.setPen(zero);
        p.drawLine(at(0, w), 0, at(0, w), h - 1);
        p.drawLine(0, h - 1 - at(0, h), w - 1, h - 1 - at(0, h));
        const QColor ink = kTextDim.darker(140);
        if (w >= 60 && h >= 60) {
            PixelFont::draw(p, QPoint(at(0, w) - 2 - PixelFont::width(QStringLiteral("0")), h - 7),
                            QStringLiteral("0"), ink);
            PixelFont::draw(p, QPoint(at(-48, w) + 2, h - 7), QStringLiteral("-48"), ink);
            PixelFont::draw(p, QPoint(2, h - 1 - at(0, h) - 6), QStringLiteral("OUT"), ink);
            PixelFont::draw(p, QPoint(w - 2 - PixelFont::width(QStringLiteral("IN")), h - 7),
                            QStringLiteral("IN"), ink);
        }
    }
    p.setPen(QColor(0x3d, 0x45, 0x4e));
    p.drawRect(0, 0, w - 1, h - 1);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// An engraved caption: the legend in the bitmap face on the panel colour, tinted by a hue.
void paintCaption(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanel);
    const QColor ink = e.options.contains(QStringLiteral("hue")) ? accent(e, 0, 60, 235) : kText;
    PixelFont::drawCentered(p, QPoint(0, 0), w, h, e.option(QStringLiteral("label")), ink);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A control that does not apply: a slate plate hatched across, its legend (if any) dimmed.
void paintCover(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    const QColor slate(83, 94, 116);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, slate);
    p.setPen(slate.darker(125));
    for (int x = -h; x < w; x += 4)
        p.drawLine(x, h - 1, x + h - 1, 0);
    p.setPen(slate.darker(160));
    p.drawRect(0, 0, w - 1, h - 1);
    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty())
        PixelFont::drawCentered(p, QPoint(0, 0), w, h, label, slate.lighter(135));
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A speaker key of the surround editor: a loudspeaker seen from above, its cone opening
// towards the listener (glyph=front: downwards, glyph=rear: upwards), dark when off and lit
// when pressed (state=on); glyph=none a place without a speaker, its outline dashed.
void paintSpeaker(QPainter& p, const QRectF& r, const Entry& e)
{
    const bool lit = e.option(QStringLiteral("state")) == QLatin1String("on");
    const QString glyph = e.option(QStringLiteral("glyph"));
    const QColor on = accent(e, 190, 150, 245);
    p.fillRect(r, Qt::black);
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    if (glyph == QLatin1String("none")) {
        p.setBrush(lit ? on.darker(300) : Qt::NoBrush);
        p.setPen(QPen(lit ? on : kTextDim, 1.0, Qt::DotLine));
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 3, 3);
        p.setPen(QPen(lit ? on : kTextDim, 1.0));
        const QPointF c = box.center();
        p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
        p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
        return;
    }
    p.setBrush(lit ? on.darker(170) : kPanel);
    p.setPen(QPen(lit ? on : kHighlight, 1.0));
    p.drawRoundedRect(box, 3, 3);
    // The magnet at the back, the cone widening towards the listener.
    const bool rear = glyph == QLatin1String("rear");
    const double w = r.width();
    const double h = r.height();
    const double back = rear ? h * 0.78 : h * 0.22;
    const double mouth = rear ? h * 0.2 : h * 0.8;
    const double neck = rear ? h * 0.62 : h * 0.38;
    const QColor ink = lit ? kText : kTextDim;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double magnet = w * 0.14;
    p.drawRect(QRectF(w / 2 - magnet, std::min(back, neck), 2 * magnet, std::abs(neck - back)));
    const QPolygonF cone{QPointF(w / 2 - magnet, neck), QPointF(w / 2 + magnet, neck),
                         QPointF(w * 0.82, mouth), QPointF(w * 0.18, mouth)};
    p.setBrush(lit ? on : kText);
    p.drawPolygon(cone);
}

// --- the Osprey compressor editors' needle meters and toggle switches ---

// An analogue meter's face, frame k of a strip with its needle at the k-th of the strip's
// positions from the left end of the scale to the right: a lamp-lit cream face behind a bezel,
// the scale's arc with its marks (marks="A,B,..." evenly from left to right; where the last mark
// begins with "+", the arc is red from the mark "0" on), the legend (label=) under the arc and
// the needle from a pivot below the face. lit=0 on a one-frame meter: the face dark, the needle
// down at the left end, as a meter that is switched off shows.
void paintNeedle(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const bool lit = e.intOption(QStringLiteral("lit"), 1) == 1;
    const double t = e.frames > 1 ? double(frame) / (e.frames - 1) : 0.0;
    const QRectF face = r.adjusted(2, 2, -2, -2);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kEdge);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient glow(face.topLeft(), face.bottomLeft());
    glow.setColorAt(0.0, lit ? QColor(0xf7, 0xea, 0xbf) : QColor(0x3b, 0x38, 0x31));
    glow.setColorAt(1.0, lit ? QColor(0xdf, 0xc2, 0x7c) : QColor(0x25, 0x23, 0x1f));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(face, 2, 2);

    const QColor ink = lit ? QColor(0x1e, 0x1b, 0x16) : QColor(0x5c, 0x58, 0x4e);
    const QColor red = lit ? QColor(0xc8, 0x1e, 0x14) : QColor(0x5a, 0x2c, 0x26);
    const double sweep = 45.0;
    const QPointF pivot(face.center().x(), face.bottom() + face.height() * 0.75);
    const double radius = pivot.y() - face.top() - face.height() * 0.3;
    const auto at = [&](double u, double rr) { return onDial(pivot, rr, -sweep + 2 * sweep * u); };
    const QStringList marks =
        e.option(QStringLiteral("marks")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    double redFrom = 2.0;
    if (!marks.isEmpty() && marks.last().startsWith(QLatin1Char('+')) &&
        marks.contains(QStringLiteral("0")))
        redFrom = double(marks.indexOf(QStringLiteral("0"))) / qMax(1, int(marks.size()) - 1);

    p.setBrush(Qt::NoBrush);
    const QRectF arc(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    const auto drawArc = [&](double from, double to, const QColor& c, double width) {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(arc, int((90.0 + sweep - 2 * sweep * from) * 16),
                  int(-2 * sweep * (to - from) * 16));
    };
    drawArc(0.0, qMin(1.0, redFrom), ink, 1.0);
    if (redFrom < 1.0)
        drawArc(redFrom, 1.0, red, 2.5);
    // Minor ticks between the marks, a longer one at each mark with its number above.
    const int spans = qMax(1, int(marks.size()) - 1);
    for (int k = 0; k <= spans * 4; ++k) {
        const double u = double(k) / (spans * 4);
        const bool major = k % 4 == 0;
        p.setPen(QPen(u >= redFrom ? red : ink, 1.0));
        p.drawLine(at(u, radius), at(u, radius + (major ? 4.0 : 2.0)));
    }
    for (int k = 0; k < marks.size(); ++k) {
        const double u = marks.size() > 1 ? double(k) / (marks.size() - 1) : 0.5;
        const QPointF c = at(u, radius + 8.0);
        const QString& text = marks.at(k);
        const int w = PixelFont::width(text);
        PixelFont::draw(p, QPoint(int(std::round(c.x() - w / 2.0)), int(std::round(c.y() - 2.5))),
                        text, u >= redFrom ? red : ink);
    }
    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty())
        PixelFont::drawCentered(p, QPoint(int(face.left()), int(face.bottom() - 12)),
                                int(face.width()), PixelFont::kHeight, label, ink);

    // The needle, clipped to the face; a dark meter's lies at rest.
    p.save();
    p.setClipRect(face);
    p.setPen(QPen(lit ? QColor(0x10, 0x10, 0x10) : QColor(0x4a, 0x47, 0x40), 1.2, Qt::SolidLine,
                  Qt::RoundCap));
    p.drawLine(pivot, at(lit ? t : 0.0, radius + 5.0));
    p.restore();
    // The glass's shine along the top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 40 : 12));
    p.drawRoundedRect(QRectF(face.left() + 2, face.top() + 1, face.width() - 4, 3), 1, 1);
}

// A bat-handle toggle switch seen from the front on its plate, a picture of a vertical switch:
// state=on the bat up, off the bat down, tracking the bat straight at the viewer, its end seen
// as a ball over the nut, half-way between the two.
void paintToggle(QPainter& p, const QRectF& r, const Entry& e)
{
    const QString state = e.option(QStringLiteral("state"), QStringLiteral("off"));
    const QRectF plate = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient body(plate.topLeft(), plate.bottomLeft());
    body.setColorAt(0.0, QColor(0x3e, 0x42, 0x48));
    body.setColorAt(1.0, QColor(0x1f, 0x22, 0x26));
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(body);
    p.drawRoundedRect(plate, 3, 3);

    const QPointF c = r.center();
    const double nut = qMin(r.width(), r.height()) * 0.32;
    QRadialGradient chrome(c + QPointF(-nut * 0.3, -nut * 0.3), nut * 1.4);
    chrome.setColorAt(0.0, QColor(0xf0, 0xf2, 0xf4));
    chrome.setColorAt(0.6, QColor(0x9a, 0xa0, 0xa8));
    chrome.setColorAt(1.0, QColor(0x4c, 0x51, 0x58));
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(chrome);
    p.drawEllipse(c, nut, nut);

    const double reach = r.height() / 2.0 - 2.5;
    const double thick = qMax(4.0, r.width() * 0.3);
    if (state == QLatin1String("tracking")) {
        p.setBrush(chrome);
        p.drawEllipse(c, thick * 0.7, thick * 0.7);
        return;
    }
    const double dir = state == QLatin1String("on") ? -1.0 : 1.0;
    const QPointF tip(c.x(), c.y() + dir * reach);
    QLinearGradient metal(QPointF(c.x() - thick / 2, 0), QPointF(c.x() + thick / 2, 0));
    metal.setColorAt(0.0, QColor(0xe8, 0xeb, 0xee));
    metal.setColorAt(0.5, QColor(0xa4, 0xaa, 0xb2));
    metal.setColorAt(1.0, QColor(0x55, 0x5a, 0x62));
    QPainterPath bat;
    bat.moveTo(c.x() - thick * 0.3, c.y());
    bat.lineTo(tip.x() - thick / 2, tip.y() - dir * thick / 2);
    bat.lineTo(tip.x() + thick / 2, tip.y() - dir * thick / 2);
    bat.lineTo(c.x() + thick * 0.3, c.y());
    bat.closeSubpath();
    p.setBrush(metal);
    p.drawPath(bat);
    p.drawEllipse(QPointF(tip.x(), tip.y() - dir * thick / 2), thick / 2, thick / 2);
    const QColor hint = accent(e, 120);
    if (state == QLatin1String("on") && e.options.contains(QStringLiteral("hue"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(hint);
        p.drawEllipse(QPointF(c.x(), r.bottom() - 3.5), 1.8, 1.8);
    }
}

// --- the phaser editors: mode knobs, lever switches, read-out plates and their fonts ---

// Frame k of a mode knob: a small knob under its printed positions (label= the legends ";"
// between them, places= their boxes), its pointer from from= to to= over the frames, the
// legend of the frame's position lit.
void paintSelector(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QStringList legends = listItems(e, "label");
    const QList<QRect> places = listRects(e, "places");
    int top = 0;
    for (const QRect& place : places)
        top = qMax(top, place.bottom() + 1);
    const QRectF dial(r.left() + 2, top + 1, r.width() - 4, r.height() - top - 2);
    const double side = qMin(dial.width(), dial.height());
    const QPointF c = dial.center();
    const double t = e.frames > 1 ? double(frame) / (e.frames - 1) : 0.0;
    const double from = e.intOption(QStringLiteral("from"), -45);
    const double angle = from + (e.intOption(QStringLiteral("to"), 45) - from) * t;
    const QColor lit = accent(e, 40, 200, 255);

    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < places.size() && i < legends.size(); ++i)
        PixelFont::drawCentered(p, places.at(i).topLeft(), places.at(i).width(),
                                places.at(i).height(), legends.at(i), i == frame ? lit : kTextDim);
    p.setRenderHint(QPainter::Antialiasing, true);

    const double body = side / 2.0 - 1.5;
    QRadialGradient shade(c + QPointF(-body * 0.35, -body * 0.45), body * 1.6);
    shade.setColorAt(0.0, QColor(0x8a, 0x90, 0x98));
    shade.setColorAt(0.55, QColor(0x4a, 0x4f, 0x56));
    shade.setColorAt(1.0, QColor(0x22, 0x25, 0x2a));
    p.setBrush(shade);
    p.setPen(QPen(kEdge, 1.0));
    p.drawEllipse(c, body, body);
    // A pointer knob: a bar across the face, its tip towards the legend.
    p.setPen(QPen(QColor(0x16, 0x18, 0x1b), qMax(2.0, side * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onDial(c, body * 0.55, angle + 180), onDial(c, body * 0.9, angle));
    p.setPen(QPen(lit, qMax(1.5, side * 0.07), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onDial(c, body * 0.35, angle), onDial(c, body * 0.88, angle));
}

// Frame k of an up-and-down lever switch: the bat travels from the bottom (frame 0) to the top
// (last frame), or the other way with travel=down; label= the legends at the top and bottom
// ("TOP;BOTTOM"); lamp=N the top N rows hold a lamp, lit in the last frame.
void paintLeverSwitch(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QColor on = accent(e, 0, 210, 250);
    const QStringList legends = listItems(e, "label");
    const int lamp = e.intOption(QStringLiteral("lamp"), 0);
    const int w = int(r.width());
    const int h = int(r.height());
    const double t = e.frames > 1 ? double(frame) / (e.frames - 1) : 0.0;
    const bool down = e.option(QStringLiteral("travel")) == QLatin1String("down");

    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kPanel);
    int slotTop = lamp + 1;
    int slotBottom = h - 2;
    if (legends.size() == 2) {
        PixelFont::drawCentered(p, QPoint(0, lamp + 1), w, PixelFont::kHeight, legends.at(0),
                                kText);
        PixelFont::drawCentered(p, QPoint(0, h - 1 - PixelFont::kHeight), w, PixelFont::kHeight,
                                legends.at(1), kText);
        slotTop += PixelFont::kHeight + 2;
        slotBottom -= PixelFont::kHeight + 2;
    }
    if (lamp > 0) {
        const int d = qMin(lamp - 4, w - 8);
        const QRectF led((w - d) / 2.0, (lamp - d) / 2.0, d, d);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kEdge, 1.0));
        p.setBrush(frame == e.frames - 1 ? on : on.darker(400));
        p.drawEllipse(led);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // The slot, and the bat riding in it.
    const int slotW = qMax(4, w / 4);
    const QRect slot((w - slotW) / 2, slotTop, slotW, slotBottom - slotTop + 1);
    p.fillRect(slot, kPanelDeep);
    p.setPen(kEdge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(slot.adjusted(0, 0, -1, -1));
    const int batH = qMax(6, slot.height() / 3);
    const int travel = slot.height() - batH;
    const double up = down ? 1.0 - t : t;
    const int batTop = slot.top() + int(std::round(travel * (1.0 - up)));
    const QRectF bat(3, batTop, w - 6, batH);
    QLinearGradient metal(bat.topLeft(), bat.bottomLeft());
    metal.setColorAt(0.0, QColor(0xe6, 0xe9, 0xec));
    metal.setColorAt(0.5, QColor(0x9c, 0xa3, 0xab));
    metal.setColorAt(1.0, QColor(0x5a, 0x60, 0x68));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kEdge, 1.0));
    p.setBrush(metal);
    p.drawRoundedRect(bat.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QPen(QColor(0x3a, 0x3f, 0x46), 1.0));
    p.drawLine(QPointF(bat.left() + 3, bat.center().y()),
               QPointF(bat.right() - 3, bat.center().y()));
}

// The flat face of a read-out and of its font's cells, tinted by the hue: the glyphs are drawn
// on it, so the two must agree to the pixel.
QColor readoutFace(const Entry& e)
{
    return QColor::fromHsv(e.intOption(QStringLiteral("hue"), 200), 120, 34);
}

QColor readoutInk(const Entry& e)
{
    return accent(e, 200, 170, 255);
}

// A read-out's plate: the face inside a recessed edge; label= a legend lit in the middle (a
// picture a read-out shows in place of a value), unit= a dim unit at the right edge.
void paintReadout(QPainter& p, const QRectF& r, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, readoutFace(e));
    p.setPen(kEdge);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(kHighlight);
    p.drawLine(1, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 1, w - 1, h - 1);
    const QString unit = e.option(QStringLiteral("unit"));
    if (!unit.isEmpty()) {
        const int uw = PixelFont::width(unit);
        PixelFont::draw(p, QPoint(w - 2 - uw, (h - PixelFont::kHeight) / 2), unit,
                        readoutInk(e).darker(150));
    }
    const QString label = e.option(QStringLiteral("label"));
    if (!label.isEmpty())
        PixelFont::drawCentered(p, QPoint(0, 0), w, h, label, readoutInk(e));
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The 5 x 7 face of the read-outs' fonts, for the characters a read-out's texts use.
const QHash<QChar, QStringList>& readoutGlyphs()
{
    static const QHash<QChar, QStringList> g = {
        {u'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {u'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {u'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {u'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {u'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {u'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {u'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {u'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {u'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {u'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {u'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
        {u',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
        {u'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
        {u'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
        {u'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
        {u'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
        {u'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
        {u'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
        {u'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    };
    return g;
}

// Frame k of a read-out's font: the k-th character of label= on the read-out's face, a cell a
// frame, the glyph at the cell's top left with a row above it (a blank is the face alone).
void paintGlyphs(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, readoutFace(e));
    const QString label = e.option(QStringLiteral("label"));
    if (frame >= label.size())
        return;
    const QStringList rows = readoutGlyphs().value(label.at(frame));
    const QColor ink = readoutInk(e);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows.at(y).size(); ++x)
            if (rows.at(y).at(x) == QLatin1Char('#'))
                p.fillRect(QRect(x, 1 + y, 1, 1), ink);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void paintFrame(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const QString& style = e.style;
    if (style == QLatin1String("knob"))
        paintKnob(p, r, frame, e);
    else if (style == QLatin1String("switch"))
        paintKey(p, r, frame == 1, e, 42, true);
    else if (style == QLatin1String("button"))
        paintKey(p, r, e.frames > 1 ? frame >= 1 : e.intOption(QStringLiteral("lit"), 0) == 1, e,
                 205, false);
    else if (style == QLatin1String("fadercap"))
        paintFaderCap(p, r, e);
    else if (style == QLatin1String("meter"))
        paintMeter(p, r, frame, e);
    else if (style == QLatin1String("digits"))
        paintDigits(p, r, frame, e);
    else if (style == QLatin1String("panel"))
        paintPanel(p, r, e);
    else if (style == QLatin1String("splash"))
        paintSplash(p, r, e);
    else if (style == QLatin1String("grid"))
        paintGrid(p, r, e);
    else if (style == QLatin1String("bar"))
        paintBar(p, r, e);
    else if (style == QLatin1String("field"))
        paintField(p, r, e);
    else if (style == QLatin1String("puck"))
        paintPuck(p, r, e);
    else if (style == QLatin1String("key"))
        paintStripKey(p, r, e);
    else if (style == QLatin1String("section"))
        paintSection(p, r, e);
    else if (style == QLatin1String("sends"))
        paintSends(p, r, e);
    else if (style == QLatin1String("faderbed"))
        paintFaderBed(p, r, e);
    else if (style == QLatin1String("masterbed"))
        paintMasterBed(p, r, e);
    else if (style == QLatin1String("ball"))
        paintBall(p, r, e);
    else if (style == QLatin1String("lever"))
        paintLever(p, r, e);
    else if (style == QLatin1String("pulldown"))
        paintPullDown(p, r, frame, e);
    else if (style == QLatin1String("slidepanel"))
        paintSlidePanel(p, r, e);
    else if (style == QLatin1String("well"))
        paintCaptionedWell(p, r, e);
    else if (style == QLatin1String("surround"))
        paintSurround(p, r, frame, e);
    else if (style == QLatin1String("filmfader"))
        paintFilmFader(p, r, frame, e);
    else if (style == QLatin1String("slideswitch"))
        paintSlideSwitch(p, r, frame, e);
    else if (style == QLatin1String("circleface"))
        paintCircleFace(p, r, frame, e);
    else if (style == QLatin1String("wellbed"))
        paintWellBed(p, r, e);
    else if (style == QLatin1String("note"))
        paintNote(p, r, e);
    else if (style == QLatin1String("ratio"))
        paintRatio(p, r, e);
    else if (style == QLatin1String("matrixbed"))
        paintMatrixBed(p, r, e);
    else if (style == QLatin1String("engraved"))
        paintEngraved(p, r, frame, e);
    else if (style == QLatin1String("outputpanel"))
        paintOutputPanel(p, r, e);
    else if (style == QLatin1String("faderscale"))
        paintFaderScale(p, r, e);
    else if (style == QLatin1String("curve"))
        paintCurvePlate(p, r, e);
    else if (style == QLatin1String("caption"))
        paintCaption(p, r, e);
    else if (style == QLatin1String("cover"))
        paintCover(p, r, e);
    else if (style == QLatin1String("mark"))
        paintDropMark(p, r, e);
    else if (style == QLatin1String("speaker"))
        paintSpeaker(p, r, e);
    else if (style == QLatin1String("needle"))
        paintNeedle(p, r, frame, e);
    else if (style == QLatin1String("toggle"))
        paintToggle(p, r, e);
    else if (style == QLatin1String("selector"))
        paintSelector(p, r, frame, e);
    else if (style == QLatin1String("leverswitch"))
        paintLeverSwitch(p, r, frame, e);
    else if (style == QLatin1String("readout"))
        paintReadout(p, r, e);
    else if (style == QLatin1String("glyphs"))
        paintGlyphs(p, r, frame, e);
    else if (TapeDeckPainter::handles(style))
        TapeDeckPainter::paintFrame(p, r, frame, e);
    else if (PedalPainter::draws(style))
        PedalPainter::paint(p, r, frame, e);
    else if (ReverbPainter::draws(style))
        ReverbPainter::paint(p, r, frame, e);
    else if (GraphPainter::draws(style))
        GraphPainter::paint(p, r, frame, e);
    else if (DopplerPainter::draws(style))
        DopplerPainter::paint(p, r, frame, e);
    else if (WallMarkPainter::draws(style))
        WallMarkPainter::paint(p, r, frame, e);
    else if (FrotPainter::draws(style))
        FrotPainter::paint(p, r, frame, e);
    else if (RoomPainter::draws(style))
        RoomPainter::paint(p, r, frame, e);
    else
        paintIcon(p, r, e);
}

} // namespace

QImage PicturePainter::paint(const Entry& entry)
{
    QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(entry.alpha ? QColor(Qt::transparent) : kPanel);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        for (int frame = 0; frame < entry.frames; ++frame) {
            const QRect cell = entry.frameRect(frame);
            p.save();
            p.setClipRect(cell);
            p.translate(cell.topLeft());
            paintFrame(p, QRectF(0, 0, cell.width(), cell.height()), frame, entry);
            p.restore();
        }
        // The plots laid in where a graph lies on the background: the bed drawn as a picture of
        // its own style would be, so the graph shows its plot behind its lines.
        for (const QString& item : listItems(entry, "plot")) {
            const QStringList f = item.split(QLatin1Char(','));
            Entry bed;
            bed.name = entry.name;
            bed.width = f.at(2).toInt();
            bed.height = f.at(3).toInt();
            bed.style = f.at(4);
            bed.line = entry.line;
            const QRect place(f.at(0).toInt(), f.at(1).toInt(), bed.width, bed.height);
            p.save();
            p.setClipRect(place);
            p.translate(place.topLeft());
            p.fillRect(QRect(0, 0, bed.width, bed.height), kPanel);
            paintFrame(p, QRectF(0, 0, bed.width, bed.height), 0, bed);
            p.restore();
        }
    }
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (entry.depth == 8)
        out = PaletteQuantizer::toIndexed(out, entry.colors);
    return out;
}
