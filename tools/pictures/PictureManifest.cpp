#include "PictureManifest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const int kMaxSide = 8192;
const int kMaxFrames = 4096;
const QString kAlphaSuffix = QStringLiteral("WithAlpha.png");
const QString kMovieSuffix = QStringLiteral(".mng");

// Splits at white space; double quotes group (so a label may hold spaces) and `#`
// outside quotes starts a comment.
bool tokenize(const QString& line, QStringList* tokens, QString* error)
{
    QString current;
    bool inToken = false;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                current += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char('#'))
            break;
        if (c.isSpace()) {
            if (inToken)
                tokens->append(current);
            current.clear();
            inToken = false;
            continue;
        }
        inToken = true;
        if (c == QLatin1Char('"'))
            quoted = true;
        else
            current += c;
    }
    if (quoted) {
        *error = QStringLiteral("unterminated quote");
        return false;
    }
    if (inToken)
        tokens->append(current);
    return true;
}

// Plain decimal only: "+3", "0x10" or "3px" in a size column are typing mistakes.
bool toNumber(const QString& text, int minimum, int maximum, int* value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return false;
    const int v = text.toInt();
    if (v < minimum || v > maximum)
        return false;
    *value = v;
    return true;
}

// An angle in whole degrees, negative counter-clockwise from 12 o'clock.
bool toDegrees(const QString& text, int* value)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (!toNumber(negative ? text.mid(1) : text, 0, 180, value))
        return false;
    if (negative)
        *value = -*value;
    return true;
}

} // namespace

QRect PictureManifest::Entry::frameRect(int frame) const
{
    return QRect((frame % columns) * frameWidth(), (frame / columns) * frameHeight(), frameWidth(),
                 frameHeight());
}

QString PictureManifest::Entry::option(const QString& key, const QString& fallback) const
{
    return options.value(key, fallback);
}

int PictureManifest::Entry::intOption(const QString& key, int fallback) const
{
    // Values were checked when the line was read.
    return options.contains(key) ? options.value(key).toInt() : fallback;
}

// A wellbed's meter scale: x,y,h of a column of meters inside the picture.
static bool oneScaleInside(const QString& text, int width, int height)
{
    const QStringList f = text.split(QLatin1Char(','));
    int v[3] = {};
    if (f.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!toNumber(f.at(i), i < 2 ? 0 : 12, kMaxSide, &v[i]))
            return false;
    return v[0] <= width && v[1] + v[2] <= height;
}

// A wellbed's meter scales, separated by ";" (one for each row of meters).
static bool scaleInside(const QString& text, int width, int height)
{
    for (const QString& scale : text.split(QLatin1Char(';')))
        if (!oneScaleInside(scale, width, height))
            return false;
    return true;
}

// A wellbed's wells: x,y,w,h rectangles separated by ";", each inside the picture.
static bool wellsInside(const QString& text, int width, int height)
{
    const QStringList wells = text.split(QLatin1Char(';'));
    for (const QString& well : wells) {
        const QStringList f = well.split(QLatin1Char(','));
        int v[4] = {};
        if (f.size() != 4)
            return false;
        for (int i = 0; i < 4; ++i)
            if (!toNumber(f.at(i), i < 2 ? 0 : 1, kMaxSide, &v[i]))
                return false;
        if (v[0] + v[2] > width || v[1] + v[3] > height)
            return false;
    }
    return !wells.isEmpty();
}

// An engraved panel's lists (the selected-channel fader panel's): numbers separated by "," and
// items by ";", every place inside the picture. Captions are x,y,w,TEXT; boxes x,y,w,h; rules
// x1,y1,x2,y2; dials cx,cy,r (the dial's scale ring); a fader scale's groove cx,top,bottom. A
// caption's box is at least a pixel wide and its five rows inside the picture.
static bool engravedListValid(const QString& key, const QString& value, int width, int height)
{
    const bool caption = key == QLatin1String("captions");
    const int fields = key == QLatin1String("dials") || key == QLatin1String("groove") ? 3 : 4;
    const QStringList items = value.split(QLatin1Char(';'));
    if (key == QLatin1String("groove") && items.size() != 1)
        return false;
    for (const QString& item : items) {
        const QStringList f = item.split(QLatin1Char(','));
        if (f.size() != fields)
            return false;
        const int numbers = caption ? 3 : fields;
        int v[4] = {};
        for (int i = 0; i < numbers; ++i)
            if (!toNumber(f.at(i), caption && i == 2 ? 1 : 0, kMaxSide, &v[i]))
                return false;
        if (caption && (f.at(3).isEmpty() || v[0] + v[2] > width || v[1] + 5 > height))
            return false;
        if (key == QLatin1String("boxes") &&
            (v[2] < 2 || v[3] < 2 || v[0] + v[2] > width || v[1] + v[3] > height))
            return false;
        if (key == QLatin1String("rules") &&
            (v[0] >= width || v[2] >= width || v[1] >= height || v[3] >= height))
            return false;
        if (key == QLatin1String("dials") &&
            (v[2] < 2 || v[0] < v[2] || v[1] < v[2] || v[0] + v[2] > width || v[1] + v[2] > height))
            return false;
        if (key == QLatin1String("groove") && (v[0] >= width || v[1] >= v[2] || v[2] >= height))
            return false;
    }
    return true;
}

// A reverb knob's tip: X,Y inside the frame and the way it points, up, down or left.
static bool tipInside(const QString& value, int width, int height)
{
    const QStringList f = value.split(QLatin1Char(','));
    if (f.size() != 3)
        return false;
    int x = 0;
    int y = 0;
    const QString& d = f.at(2);
    return toNumber(f.at(0), 0, width - 1, &x) && toNumber(f.at(1), 0, height - 1, &y) &&
           (d == QLatin1String("up") || d == QLatin1String("down") || d == QLatin1String("left"));
}

// A background's plots: x,y,w,h,STYLE items separated by ";", each inside the picture and of a
// style that draws the plot a graph lies on.
static bool plotsInside(const QString& value, int width, int height)
{
    static const QStringList beds = {QStringLiteral("wallbed"), QStringLiteral("pitchbed")};
    // Each plot's place is checked as a well's.
    for (const QString& item : value.split(QLatin1Char(';'))) {
        const int comma = item.lastIndexOf(QLatin1Char(','));
        if (comma < 0 || !beds.contains(item.mid(comma + 1)) ||
            !wellsInside(item.left(comma), width, height))
            return false;
    }
    return true;
}

static QStringList drawnStyles()
{
    return {QStringLiteral("knob"),     QStringLiteral("switch"),     QStringLiteral("button"),
            QStringLiteral("fadercap"), QStringLiteral("meter"),      QStringLiteral("digits"),
            QStringLiteral("panel"),    QStringLiteral("grid"),       QStringLiteral("icon"),
            QStringLiteral("bar"),      QStringLiteral("field"),      QStringLiteral("puck"),
            QStringLiteral("key"),      QStringLiteral("section"),    QStringLiteral("sends"),
            QStringLiteral("faderbed"), QStringLiteral("splash"),     QStringLiteral("masterbed"),
            QStringLiteral("ball"),     QStringLiteral("well"),       QStringLiteral("lever"),
            QStringLiteral("pulldown"), QStringLiteral("slidepanel"), QStringLiteral("filmfader")};
}

QStringList PictureManifest::styles()
{
    // The image widgets' own styles.
    return drawnStyles() +
           QStringList{QStringLiteral("surround"), QStringLiteral("slideswitch"),
                       QStringLiteral("circleface")} // The generic effect editor's panels.
           + QStringList{QStringLiteral("wellbed"), QStringLiteral("note"), QStringLiteral("ratio")}
           // The selected-channel window's matrix send section.
           + QStringList{QStringLiteral("matrixbed")}
           // The selected-channel window's section panels, the fader panel's output strip panels
           // and its fader scale.
           + QStringList{QStringLiteral("engraved"), QStringLiteral("outputpanel"),
                         QStringLiteral("faderscale")}
           // The selected-channel window's response plots, captions and covers.
           +
           QStringList{QStringLiteral("curve"), QStringLiteral("caption"), QStringLiteral("cover")}
           // The library lists' drop marks and the surround editor's speaker keys.
           + QStringList{QStringLiteral("mark"), QStringLiteral("speaker")}
           // The Osprey compressor editors' needle meters and toggle switches.
           + QStringList{QStringLiteral("needle"), QStringLiteral("toggle")}
           // The phaser editors' mode knobs, lever switches, read-out plates and their fonts.
           + QStringList{QStringLiteral("selector"), QStringLiteral("leverswitch"),
                         QStringLiteral("readout"), QStringLiteral("glyphs")}
           // The tape machine editor's plates, knobs, needle meters and running tape.
           + QStringList{QStringLiteral("deck"), QStringLiteral("tapeknob"),
                         QStringLiteral("vuneedle"), QStringLiteral("tapemovie")}
           // The phaser editors' pedal faces, knobs, foot switches, displays and toggles.
           + QStringList{QStringLiteral("pedal"), QStringLiteral("pedalknob"),
                         QStringLiteral("pedalswitch"), QStringLiteral("pedalplate"),
                         QStringLiteral("pedalfont"), QStringLiteral("pedallever")}
           // The reverb graph's box and its drag knobs.
           + QStringList{QStringLiteral("revbox"), QStringLiteral("revknob")}
           // The vintage-EQ graph's bed and band markers.
           + QStringList{QStringLiteral("veqbed"), QStringLiteral("veqmarker")}
           // The auto-doppler field's floor, its scale labels and the marks placed on it, and
           // the pitch graph's plot.
           + QStringList{QStringLiteral("dopplerfloor"), QStringLiteral("dopplerscale"),
                         QStringLiteral("dopplermark"), QStringLiteral("pitchbed")}
           // The early-reflection wall graph's plot and handle and the position mark keys.
           + QStringList{QStringLiteral("wallbed"), QStringLiteral("wallhandle"),
                         QStringLiteral("markkey")}
           // The field-rotation scope's face, virtual speakers and handles.
           + QStringList{QStringLiteral("frotface"), QStringLiteral("frotspeaker"),
                         QStringLiteral("frothandle")}
           // The early-reflection room view's points, handles, indicators, names and cursor.
           + QStringList{QStringLiteral("rmerpoint"), QStringLiteral("rmerhandle"),
                         QStringLiteral("rmerindicator"), QStringLiteral("rmernames"),
                         QStringLiteral("rmercursor")};
}

bool PictureManifest::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_entries.clear();
        m_errorLine = 0;
        m_error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    return parse(file.readAll(), path);
}

bool PictureManifest::parse(const QByteArray& text, const QString& sourceName)
{
    m_entries.clear();
    m_sourceName = sourceName;
    m_error.clear();
    m_errorLine = 0;

    QSet<QString> names;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        Entry entry;
        entry.line = number;
        if (!parseLine(line, number, &entry)) {
            if (!m_error.isEmpty()) {
                m_entries.clear();
                return false;
            }
            continue; // blank or comment
        }
        if (names.contains(entry.name)) {
            m_entries.clear();
            return fail(number, QStringLiteral("duplicate name \"%1\"").arg(entry.name));
        }
        names.insert(entry.name);
        m_entries.append(entry);
    }
    return true;
}

// False with no error set means the line holds no picture.
bool PictureManifest::parseLine(const QString& line, int number, Entry* entry)
{
    QStringList tokens;
    QString error;
    if (!tokenize(line, &tokens, &error))
        return fail(number, error);
    if (tokens.isEmpty())
        return false;

    int positional = 0;
    while (positional < tokens.size() && !tokens.at(positional).contains(QLatin1Char('=')))
        ++positional;
    for (int i = positional; i < tokens.size(); ++i) {
        if (!tokens.at(i).contains(QLatin1Char('=')))
            return fail(
                number,
                QStringLiteral("\"%1\" after the options: expected key=value").arg(tokens.at(i)));
    }
    if (positional != 7)
        return fail(number, QStringLiteral("%1 columns, expected 7 (name width height depth "
                                           "frames columns style) before the options")
                                .arg(positional));

    entry->name = tokens.at(0);
    // A running tape is a movie file; every other picture a PNG.
    const bool movie = entry->name.endsWith(kMovieSuffix);
    if (!entry->name.endsWith(QLatin1String(".png")) && !movie)
        return fail(number, QStringLiteral("name \"%1\" does not end in .png").arg(entry->name));
    for (const QChar c : std::as_const(entry->name)) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return fail(number,
                        QStringLiteral("name \"%1\" is not a plain file name").arg(entry->name));
    }

    struct Column
    {
        const char* what;
        int minimum;
        int maximum;
        int* value;
    };
    const Column columns[] = {{"width", 1, kMaxSide, &entry->width},
                              {"height", 1, kMaxSide, &entry->height},
                              {"depth", 1, 64, &entry->depth},
                              {"frames", 1, kMaxFrames, &entry->frames},
                              {"columns", 1, kMaxFrames, &entry->columns}};
    for (int c = 0; c < 5; ++c) {
        const QString& text = tokens.at(c + 1);
        if (!toNumber(text, columns[c].minimum, columns[c].maximum, columns[c].value))
            return fail(number, QStringLiteral("%1 \"%2\" is not a number from %3 to %4")
                                    .arg(QLatin1String(columns[c].what), text)
                                    .arg(columns[c].minimum)
                                    .arg(columns[c].maximum));
    }
    if (entry->depth != 32 && entry->depth != 8)
        return fail(number, QStringLiteral("depth %1: only 32 and 8").arg(entry->depth));
    if (entry->columns > entry->frames)
        return fail(
            number,
            QStringLiteral("%1 columns for %2 frames").arg(entry->columns).arg(entry->frames));
    if (entry->width % entry->columns != 0)
        return fail(number, QStringLiteral("width %1 is not divisible by %2 columns")
                                .arg(entry->width)
                                .arg(entry->columns));
    if (entry->height % entry->rows() != 0)
        return fail(number, QStringLiteral("height %1 is not divisible by %2 rows")
                                .arg(entry->height)
                                .arg(entry->rows()));

    entry->style = tokens.at(6);
    if (!styles().contains(entry->style))
        return fail(number, QStringLiteral("unknown style \"%1\" (one of %2)")
                                .arg(entry->style, styles().join(QStringLiteral(", "))));
    if (movie != (entry->style == QLatin1String("tapemovie")))
        return fail(number, QStringLiteral("\"%1\": a tapemovie, and only it, is named %2")
                                .arg(entry->name, kMovieSuffix));
    if (entry->style == QLatin1String("switch") && entry->frames != 2)
        return fail(number,
                    QStringLiteral("a switch has 2 frames (Off, On), not %1").arg(entry->frames));

    for (int i = 7; i < tokens.size(); ++i) {
        const QString& token = tokens.at(i);
        const int eq = token.indexOf(QLatin1Char('='));
        const QString key = token.left(eq);
        const QString value = token.mid(eq + 1);
        if (entry->options.contains(key))
            return fail(number, QStringLiteral("option %1 given twice").arg(key));
        int n = 0;
        bool ok = true;
        if (key == QLatin1String("alpha") || key == QLatin1String("lit") ||
            key == QLatin1String("outline") || key == QLatin1String("pan") ||
            key == QLatin1String("meter") || key == QLatin1String("well")) {
            ok = toNumber(value, 0, 1, &n);
        } else if (key == QLatin1String("colors")) {
            ok = toNumber(value, 1, 256, &n);
        } else if (key == QLatin1String("hue")) {
            ok = toNumber(value, 0, 359, &n);
        } else if (key == QLatin1String("sections")) {
            // Up to the 31 positions of a knob strip; a channel meter has 24 segments.
            ok = toNumber(value, 1, 64, &n);
        } else if (key == QLatin1String("step")) {
            ok = toNumber(value, 0, 63, &n);
        } else if (key == QLatin1String("machine")) {
            ok = toNumber(value, 0, 3, &n);
        } else if (key == QLatin1String("pixel")) {
            ok = value == QLatin1String("0") || value == QLatin1String("1");
        } else if (key == QLatin1String("tape")) {
            ok = value == QLatin1String("old") || value == QLatin1String("new");
        } else if (key == QLatin1String("axes")) {
            ok = value == QLatin1String("level") || value == QLatin1String("eq");
        } else if (key == QLatin1String("row")) {
            ok = toNumber(value, 0, kMaxSide, &n);
        } else if (key == QLatin1String("scale")) {
            ok = value == QLatin1String("0") || value == QLatin1String("10");
        } else if (key == QLatin1String("state")) {
            ok = value == QLatin1String("off") || value == QLatin1String("tracking") ||
                 value == QLatin1String("on");
        } else if (key == QLatin1String("origin")) {
            ok = value == QLatin1String("low") || value == QLatin1String("centre");
        } else if (key == QLatin1String("glyph")) {
            ok = value == QLatin1String("dot") || value == QLatin1String("plus") ||
                 value == QLatin1String("minus") || value == QLatin1String("left") ||
                 value == QLatin1String("right") || value == QLatin1String("tri") ||
                 value == QLatin1String("cross") || value == QLatin1String("front") ||
                 value == QLatin1String("rear") || value == QLatin1String("none") ||
                 value == QLatin1String("degree") || value == QLatin1String("offset") ||
                 value == QLatin1String("radius") || value == QLatin1String("ratio") ||
                 value == QLatin1String("head") || value == QLatin1String("turn");
        } else if (key == QLatin1String("wells")) {
            ok = wellsInside(value, entry->width, entry->height);
        } else if (key == QLatin1String("plot")) {
            ok = plotsInside(value, entry->width, entry->height);
        } else if (key == QLatin1String("levels") || key == QLatin1String("reduction")) {
            ok = scaleInside(value, entry->width, entry->height);
        } else if (key == QLatin1String("note")) {
            ok = toNumber(value, 0, 14, &n);
        } else if (key == QLatin1String("ratio")) {
            ok = value == QLatin1String("inf") || value.toDouble(&ok) >= 1.0;
        } else if (key == QLatin1String("captions") || key == QLatin1String("boxes") ||
                   key == QLatin1String("rules") || key == QLatin1String("dials") ||
                   key == QLatin1String("groove")) {
            ok = engravedListValid(key, value, entry->width, entry->height);
        } else if (key == QLatin1String("framecaptions")) {
            // A strip's captions of each frame, "|" between the frames: no more lists than
            // frames, each caption inside its frame.
            const QStringList lists = value.split(QLatin1Char('|'));
            ok = lists.size() <= entry->frames;
            for (const QString& list : lists)
                ok = ok && (list.isEmpty() ||
                            engravedListValid(QStringLiteral("captions"), list, entry->frameWidth(),
                                              entry->frameHeight()));
        } else if (key == QLatin1String("top") || key == QLatin1String("pitch")) {
            // The matrix send section's rows.
            ok = toNumber(value, 0, kMaxSide, &n);
        } else if (key == QLatin1String("pairwell")) {
            ok = wellsInside(value, entry->width, entry->height);
        } else if (key == QLatin1String("pairs")) {
            for (const QString& count : value.split(QLatin1Char(',')))
                ok = ok && toNumber(count, 0, 16, &n);
        } else if (key == QLatin1String("off") && entry->style == QLatin1String("pedalknob")) {
            // A pedal knob's off detent, in clock degrees as its arc.
            ok = toNumber(value, 0, 359, &n);
        } else if (key == QLatin1String("from") || key == QLatin1String("to") ||
                   key == QLatin1String("off")) {
            // A knob's angles, clockwise from 12 o'clock.
            ok = toDegrees(value, &n);
        } else if (key == QLatin1String("offframes")) {
            ok = toNumber(value, 0, 63, &n);
        } else if (key == QLatin1String("travel")) {
            ok = value == QLatin1String("up") || value == QLatin1String("down");
        } else if (key == QLatin1String("lamp")) {
            ok = toNumber(value, 0, kMaxSide, &n);
        } else if (key == QLatin1String("places")) {
            ok = wellsInside(value, entry->width, entry->height);
        } else if (key == QLatin1String("grey")) {
            ok = toNumber(value, 0, 1, &n);
        } else if (key == QLatin1String("tone")) {
            ok = toNumber(value, 0, 255, &n);
        } else if (key == QLatin1String("ink")) {
            ok = toNumber(value, 0, 359, &n);
        } else if (key == QLatin1String("minindex")) {
            ok = toNumber(value, 0, 63, &n);
        } else if (key == QLatin1String("knob") || key == QLatin1String("arc") ||
                   key == QLatin1String("angles") || key == QLatin1String("led") ||
                   key == QLatin1String("pad") || key == QLatin1String("litframes") ||
                   key == QLatin1String("pressframes")) {
            // A pedal picture's places, angles and frame lists: plain numbers separated by ",".
            for (const QString& number : value.split(QLatin1Char(',')))
                ok = ok && toNumber(number, 0, kMaxSide, &n);
        } else if (key == QLatin1String("zoom")) {
            // A reverb box's time scale: one of the reverb editors' nine zoom steps.
            ok = toNumber(value, 0, 8, &n);
        } else if (key == QLatin1String("at")) {
            // A window of a reverb box's picture: the top left corner "X,Y" in the box.
            const QStringList xy = value.split(QLatin1Char(','));
            ok = xy.size() == 2;
            for (const QString& c : xy)
                ok = ok && toNumber(c, 0, kMaxSide, &n);
        } else if (key == QLatin1String("tip")) {
            // A reverb knob's tip: where it points and which way, in its frame.
            ok = tipInside(value, entry->frameWidth(), entry->frameHeight());
        } else if (key != QLatin1String("label") && key != QLatin1String("sources") &&
                   key != QLatin1String("unit") && key != QLatin1String("marks") &&
                   key != QLatin1String("labels")) {
            return fail(number, QStringLiteral("unknown option \"%1\"").arg(key));
        }
        if (!ok)
            return fail(number, QStringLiteral("bad value \"%1\" for %2").arg(value, key));
        entry->options.insert(key, value);
    }

    entry->alpha = entry->intOption(QStringLiteral("alpha"), 0) == 1;
    const bool wantsAlpha = entry->name.endsWith(kAlphaSuffix);
    if (entry->alpha && !wantsAlpha)
        return fail(number, QStringLiteral("alpha=1 on \"%1\", whose name does not end in %2")
                                .arg(entry->name, kAlphaSuffix));
    if (!entry->alpha && wantsAlpha)
        return fail(
            number,
            QStringLiteral("\"%1\" ends in %2 but lacks alpha=1").arg(entry->name, kAlphaSuffix));

    if (entry->depth == 8) {
        entry->colors = entry->intOption(QStringLiteral("colors"), 256);
    } else if (entry->options.contains(QStringLiteral("colors"))) {
        return fail(number, QStringLiteral("colors= is for depth 8 only"));
    }
    return true;
}

bool PictureManifest::fail(int line, const QString& message)
{
    m_errorLine = line;
    m_error = QStringLiteral("%1:%2: %3").arg(m_sourceName).arg(line).arg(message);
    return false;
}
