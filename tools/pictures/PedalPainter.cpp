#include "PedalPainter.h"

#include "PixelFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <QRectF>

#include <cmath>

namespace {

using Entry = PictureManifest::Entry;

const QString kSans = QStringLiteral("DejaVu Sans");
// The glyphs of a display font in the order its display reads them.
const QString kDisplayLetters = QStringLiteral("0123456789 .,=/*-+><");
const QColor kPlate(0x16, 0x12, 0x12);
const QColor kGreyPlate(0x4a, 0x4c, 0x50);

bool grey(const Entry& e)
{
    return e.intOption(QStringLiteral("grey"), 0) == 1;
}

// The painted face of the pedal: hue= its colour, tone= how light it is.
QColor face(const Entry& e)
{
    return QColor::fromHsv(e.intOption(QStringLiteral("hue"), 28), 150,
                           e.intOption(QStringLiteral("tone"), 170));
}

// Legends are dark on a light face and cream on a dark one.
QColor ink(const Entry& e)
{
    return face(e).value() >= 140 ? QColor(0x1c, 0x17, 0x12) : QColor(0xf0, 0xe6, 0xca);
}

// The lit colour of a display, or the pale grey of one that does not apply.
QColor lit(const Entry& e)
{
    if (grey(e))
        return QColor(0x9a, 0x9d, 0xa2);
    return QColor::fromHsv(e.intOption(QStringLiteral("ink"), 8), 220, 255);
}

QList<double> numbers(const Entry& e, const char* key)
{
    QList<double> out;
    for (const QString& f :
         e.option(QLatin1String(key)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << f.toDouble();
    return out;
}

QPointF onDial(const QPointF& centre, double radius, double clockDegrees)
{
    const double a = clockDegrees * M_PI / 180.0;
    return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

QFont legendFont(int pixels)
{
    QFont f(kSans);
    f.setBold(true);
    f.setPixelSize(pixels);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void drawLegend(QPainter& p, const QRectF& box, const QString& text, const QColor& colour,
                int pixels)
{
    QFont f = legendFont(pixels);
    QFontMetricsF fm(f);
    if (fm.horizontalAdvance(text) > box.width()) {
        f.setStretch(QFont::Condensed);
        fm = QFontMetricsF(f);
    }
    p.setFont(f);
    p.setPen(colour);
    const double x = std::round(box.center().x() - fm.horizontalAdvance(text) / 2.0);
    const double y = std::round(box.top() + fm.capHeight());
    p.drawText(QPointF(x, y), text);
}

// captions= x,y,w,TEXT: each legend centred in its box with its capitals' top at y.
void drawCaptions(QPainter& p, const Entry& e, const QColor& colour)
{
    for (const QString& item :
         e.option(QStringLiteral("captions")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() == 4)
            drawLegend(p, QRectF(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), 10), f.at(3),
                       colour, 9);
    }
}

// wells= the sunk windows behind the value displays. A picture on the face that reaches into
// a window draws its part of it too, so the window shows whole while its display is hidden.
void drawWells(QPainter& p, const Entry& e)
{
    const QColor body = face(e);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QString& item :
         e.option(QStringLiteral("wells")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() != 4)
            continue;
        const QRect well(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt());
        // Lit along its lower and right lip only: a knob above may cover the row over it.
        p.fillRect(well.adjusted(0, 0, 1, 1), body.lighter(130));
        p.fillRect(well, kPlate);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// --- the face ---

void paintFace(QPainter& p, const QRectF& r, const Entry& e)
{
    const QColor body = face(e);
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, body);
    // The folded edge of the enclosure: light along the top and left, shaded below and right.
    p.fillRect(QRect(0, 0, w, 2), body.lighter(125));
    p.fillRect(QRect(0, 0, 2, h), body.lighter(115));
    p.fillRect(QRect(0, h - 2, w, 2), body.darker(150));
    p.fillRect(QRect(w - 2, 0, 2, h), body.darker(135));
    p.setRenderHint(QPainter::Antialiasing, true);
    // The four screws that hold the bottom plate.
    for (const QPointF& c :
         {QPointF(8, 8), QPointF(w - 8, 8), QPointF(8, h - 8), QPointF(w - 8, h - 8)}) {
        QRadialGradient head(c - QPointF(1, 1), 4);
        head.setColorAt(0, QColor(0xe8, 0xe8, 0xe4));
        head.setColorAt(1, QColor(0x70, 0x70, 0x6c));
        p.setPen(QPen(body.darker(170), 1));
        p.setBrush(head);
        p.drawEllipse(c, 3, 3);
        p.setPen(QPen(QColor(0x50, 0x50, 0x4c), 1));
        p.drawLine(c + QPointF(-2, 0), c + QPointF(2, 0));
    }
    drawWells(p, e);
    drawCaptions(p, e, ink(e));
    // label= the pedal's name, large, with row= its capitals' top; "|" starts a smaller line.
    const QStringList title = e.option(QStringLiteral("label")).split(QLatin1Char('|'));
    if (!title.first().isEmpty()) {
        const int row = e.intOption(QStringLiteral("row"), h - 34);
        drawLegend(p, QRectF(0, row, w, 20), title.first(), ink(e), 18);
        if (title.size() > 1)
            drawLegend(p, QRectF(0, row + 17, w, 10), title.at(1), ink(e), 9);
    }
}

// --- knobs ---

// The angle frame k of the strip shows: angles= one for each frame; or off= for frame 0 and the
// frames below minindex= on the way from it to the arc, the others spread over arc= from its
// start clockwise through its sweep.
double knobAngle(const Entry& e, int frame)
{
    const QList<double> angles = numbers(e, "angles");
    if (!angles.isEmpty())
        return angles.value(frame, angles.last());
    const QList<double> arc = numbers(e, "arc");
    const double start = arc.value(0, 210);
    const double sweep = arc.value(1, 300);
    int first = 0;
    if (e.options.contains(QStringLiteral("off"))) {
        first = qMax(1, e.intOption(QStringLiteral("minindex"), 1));
        double off = e.intOption(QStringLiteral("off"), 0);
        while (off > start)
            off -= 360;
        if (frame < first)
            return off + (start - off) * frame / first;
    }
    const int steps = qMax(1, e.frames - 1 - first);
    return start + sweep * qBound(0, frame - first, steps) / steps;
}

void paintKnob(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.fillRect(r, face(e));
    drawWells(p, e);
    const QList<double> k = numbers(e, "knob");
    const QPointF c(k.value(0, r.width() / 2), k.value(1, r.height() / 2));
    const double radius = k.value(2, qMin(r.width(), r.height()) / 2 - 4);
    const bool off = grey(e);
    const QColor legend = off ? face(e).darker(125) : ink(e);

    // The scale: a tick at each position of a stepped knob, eleven along a continuous one,
    // and the off detent's tick a little apart.
    p.setPen(QPen(legend, 1.2, Qt::SolidLine, Qt::RoundCap));
    const QList<double> angles = numbers(e, "angles");
    if (!angles.isEmpty()) {
        for (double a : angles)
            p.drawLine(onDial(c, radius + 1.5, a), onDial(c, radius + 4.5, a));
    } else {
        const QList<double> arc = numbers(e, "arc");
        const double start = arc.value(0, 210);
        const double sweep = arc.value(1, 300);
        for (int i = 0; i <= 10; ++i) {
            const double a = start + sweep * i / 10.0;
            const double reach = i % 5 == 0 ? 4.5 : 3.0;
            p.drawLine(onDial(c, radius + 1.5, a), onDial(c, radius + 1.5 + reach, a));
        }
        if (e.options.contains(QStringLiteral("off"))) {
            const double a = e.intOption(QStringLiteral("off"), 0);
            p.setBrush(legend);
            p.setPen(Qt::NoPen);
            p.drawEllipse(onDial(c, radius + 3.5, a), 1.6, 1.6);
        }
    }
    drawCaptions(p, e, legend);

    // A black skirted knob with a white line, or grey and pale where it does not apply.
    const QColor skirt = off ? QColor(0x86, 0x88, 0x8c) : QColor(0x14, 0x14, 0x16);
    const QColor cap = off ? QColor(0xa4, 0xa6, 0xaa) : QColor(0x2e, 0x2e, 0x32);
    p.setPen(QPen(face(e).darker(180), 1));
    p.setBrush(skirt);
    p.drawEllipse(c + QPointF(0.5, 1), radius, radius);
    QRadialGradient shade(c + QPointF(-radius * 0.3, -radius * 0.4), radius * 1.3);
    shade.setColorAt(0, cap.lighter(190));
    shade.setColorAt(0.6, cap);
    shade.setColorAt(1, cap.darker(140));
    p.setBrush(shade);
    p.setPen(QPen(skirt.darker(130), 1));
    p.drawEllipse(c, radius * 0.72, radius * 0.72);
    const double a = knobAngle(e, frame);
    p.setPen(QPen(off ? QColor(0xd8, 0xd8, 0xd8) : QColor(0xf6, 0xf4, 0xee),
                  qMax(1.6, radius * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onDial(c, radius * 0.25, a), onDial(c, radius * 0.95, a));
}

// --- the foot switch ---

bool listed(const Entry& e, const char* key, int frame)
{
    return numbers(e, key).contains(double(frame));
}

void paintFootSwitch(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.fillRect(r, face(e));
    drawWells(p, e);
    // led= the lamp that is lit while the effect works, over the switch.
    const QList<double> led = numbers(e, "led");
    if (led.size() == 3) {
        const QPointF c(led.at(0), led.at(1));
        const double radius = led.at(2);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(QColor(0xa0, 0xa0, 0x9c));
        p.drawEllipse(c, radius + 1.5, radius + 1.5);
        const bool on = listed(e, "litframes", frame);
        QRadialGradient glass(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
        glass.setColorAt(0, on ? QColor(0xff, 0xd0, 0xc0) : QColor(0x7a, 0x30, 0x2a));
        glass.setColorAt(0.5, on ? QColor(0xff, 0x30, 0x18) : QColor(0x4a, 0x12, 0x10));
        glass.setColorAt(1, on ? QColor(0xc0, 0x10, 0x08) : QColor(0x2a, 0x08, 0x08));
        p.setPen(Qt::NoPen);
        p.setBrush(glass);
        p.drawEllipse(c, radius, radius);
    }
    // pad= the stomp button's square; pressed frames push it down and in.
    const QList<double> pad = numbers(e, "pad");
    if (pad.size() == 4) {
        const QRectF box(pad.at(0), pad.at(1), pad.at(2), pad.at(3));
        const QPointF c = box.center();
        const double outer = qMin(box.width(), box.height()) / 2 - 1;
        const bool pressed = listed(e, "pressframes", frame);
        // The threaded bushing, then the chrome button on it.
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0x8c, 0x8e, 0x90));
        p.drawEllipse(c + QPointF(0, 1), outer, outer);
        const double button = outer * (pressed ? 0.66 : 0.74);
        QRadialGradient chrome(c - QPointF(button * 0.35, button * 0.45), button * 1.5);
        chrome.setColorAt(0, QColor(0xff, 0xff, 0xff));
        chrome.setColorAt(0.45, pressed ? QColor(0x9a, 0x9c, 0xa0) : QColor(0xc4, 0xc6, 0xca));
        chrome.setColorAt(1, QColor(0x50, 0x52, 0x56));
        p.setBrush(chrome);
        p.setPen(QPen(QColor(0x30, 0x30, 0x32), 1));
        p.drawEllipse(c + QPointF(0, pressed ? 1 : 0), button, button);
    }
    drawCaptions(p, e, ink(e));
}

// --- displays ---

void paintPlate(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    const int w = int(r.width());
    const int h = int(r.height());
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor plate = grey(e) ? kGreyPlate : kPlate;
    p.fillRect(r, plate);
    p.fillRect(QRect(0, 0, w, 1), plate.darker(160));
    p.fillRect(QRect(0, 0, 1, h), plate.darker(160));
    // label= the unit at the right end; labels=A|B|... a word for each frame, centred.
    const QString unit = e.option(QStringLiteral("label"));
    if (!unit.isEmpty()) {
        const int uw = PixelFont::width(unit.toUpper());
        PixelFont::draw(p, QPoint(w - 2 - uw, h - 2 - PixelFont::kHeight), unit.toUpper(),
                        lit(e).darker(150));
    }
    const QStringList words = e.option(QStringLiteral("labels")).split(QLatin1Char('|'));
    const QString word = words.value(frame);
    if (!word.isEmpty())
        PixelFont::drawCentered(p, QPoint(0, 0), w, h, word, lit(e));
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The segments of a lit digit in a cell of w by h: a to g as a seven-segment display names
// them, and the signs the displays can show.
void drawSegmentGlyph(QPainter& p, QChar ch, int w, int h, const QColor& colour)
{
    const int right = qMax(2, w - 2);
    const int bottom = h % 2 == 0 ? h - 2 : h - 1;
    const int mid = bottom / 2;
    const auto seg = [&](char s) {
        switch (s) {
        case 'a':
            p.fillRect(QRect(1, 0, right - 1, 1), colour);
            break;
        case 'b':
            p.fillRect(QRect(right, 1, 1, mid - 1), colour);
            break;
        case 'c':
            p.fillRect(QRect(right, mid + 1, 1, bottom - mid - 1), colour);
            break;
        case 'd':
            p.fillRect(QRect(1, bottom, right - 1, 1), colour);
            break;
        case 'e':
            p.fillRect(QRect(0, mid + 1, 1, bottom - mid - 1), colour);
            break;
        case 'f':
            p.fillRect(QRect(0, 1, 1, mid - 1), colour);
            break;
        case 'g':
            p.fillRect(QRect(1, mid, right - 1, 1), colour);
            break;
        default:
            break;
        }
    };
    static const char* const kDigits[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                            "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    if (ch.isDigit()) {
        for (const char* s = kDigits[ch.digitValue()]; *s; ++s)
            seg(*s);
        return;
    }
    switch (ch.toLatin1()) {
    case '.':
        p.fillRect(QRect(0, bottom, 1, 1), colour);
        break;
    case ',':
        p.fillRect(QRect(0, bottom, 1, 1), colour);
        p.fillRect(QRect(0, qMin(h - 1, bottom + 1), 1, 1), colour.darker(140));
        break;
    case '-':
        seg('g');
        break;
    case '+':
        seg('g');
        p.fillRect(QRect(right / 2 + 1, mid - 2, 1, 5), colour);
        break;
    case '=':
        p.fillRect(QRect(1, mid - 1, right - 1, 1), colour);
        p.fillRect(QRect(1, mid + 2, right - 1, 1), colour);
        break;
    case '/':
        for (int y = 0; y <= bottom; ++y)
            p.fillRect(QRect(right - (y * right) / qMax(1, bottom), y, 1, 1), colour);
        break;
    case '*':
        p.fillRect(QRect(right / 2, mid - 1, 2, 3), colour);
        p.fillRect(QRect(right / 2 - 1, mid, 4, 1), colour);
        break;
    case '>':
    case '<':
        for (int y = 0; y <= 4; ++y) {
            const int reach = y <= 2 ? y : 4 - y;
            const int x = ch == QLatin1Char('>') ? 1 + reach : right - reach;
            p.fillRect(QRect(x, mid - 2 + y, 1, 1), colour);
        }
        break;
    default:
        break;
    }
}

// The glyphs of a display, one cell each from the top in the display's order, lit on the
// display's plate.
void paintFont(QPainter& p, const QRectF& r, const Entry& e)
{
    const QString letters = e.option(QStringLiteral("label"), kDisplayLetters);
    const int w = int(r.width());
    const int cell = int(r.height()) / qMax(1, int(letters.size()));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, grey(e) ? kGreyPlate : kPlate);
    for (int i = 0; i < letters.size(); ++i) {
        p.save();
        p.translate(0, i * cell);
        p.setClipRect(QRect(0, 0, w, cell));
        drawSegmentGlyph(p, letters.at(i), w, cell, lit(e));
        p.restore();
    }
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A two-way toggle: the slot with the bat thrown left in frame 0 and right in frame 1.
void paintLever(QPainter& p, const QRectF& r, int frame, const Entry& e)
{
    p.fillRect(r, face(e));
    drawWells(p, e);
    const QRectF slot =
        r.adjusted(r.width() * 0.2, r.height() * 0.3, -r.width() * 0.2, -r.height() * 0.3);
    p.setPen(QPen(face(e).darker(190), 1));
    p.setBrush(QColor(0x18, 0x18, 0x1a));
    p.drawRoundedRect(slot, slot.height() / 2, slot.height() / 2);
    const double bat = r.height() / 2 - 1;
    const QPointF c(frame == 0 ? slot.left() + bat * 0.6 : slot.right() - bat * 0.6,
                    r.center().y());
    QRadialGradient chrome(c - QPointF(bat * 0.4, bat * 0.4), bat * 1.6);
    chrome.setColorAt(0, Qt::white);
    chrome.setColorAt(0.5, QColor(0xb8, 0xba, 0xbe));
    chrome.setColorAt(1, QColor(0x48, 0x4a, 0x4e));
    p.setBrush(chrome);
    p.setPen(QPen(QColor(0x30, 0x30, 0x32), 1));
    p.drawEllipse(c, bat, bat);
    // The two settings' numbers at the slot's ends.
    const QColor legend = ink(e);
    PixelFont::draw(p, QPoint(1, int(r.center().y()) - 2), QStringLiteral("1"), legend);
    PixelFont::draw(p, QPoint(int(r.width()) - 4, int(r.center().y()) - 2), QStringLiteral("2"),
                    legend);
}

} // namespace

namespace PedalPainter {

bool draws(const QString& style)
{
    return style.startsWith(QLatin1String("pedal"));
}

void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e)
{
    const QString& style = e.style;
    if (style == QLatin1String("pedal"))
        paintFace(p, r, e);
    else if (style == QLatin1String("pedalknob"))
        paintKnob(p, r, frame, e);
    else if (style == QLatin1String("pedalswitch"))
        paintFootSwitch(p, r, frame, e);
    else if (style == QLatin1String("pedalplate"))
        paintPlate(p, r, frame, e);
    else if (style == QLatin1String("pedalfont"))
        paintFont(p, r, e);
    else if (style == QLatin1String("pedallever"))
        paintLever(p, r, frame, e);
}

} // namespace PedalPainter
