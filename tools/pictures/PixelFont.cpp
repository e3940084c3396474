/*
 * Draws short legends pixel by pixel from glyph tables written as rows of text, and measures them
 * from the same tables. width() and draw() both take the letter forms and the gap from
 * settingFor(), so for the same text and limit the measured width is the drawn one; drawCentered()
 * relies on this and passes its box width to both. The tables are built once, on first use, and
 * only read after that.
 */
#include "PixelFont.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPoint>
#include <QStringList>

namespace {

using Glyph = QStringList; // kHeight rows of '#' (set) and '.' (clear), all of one width

struct Face
{
    QHash<QChar, Glyph> regular;
    QHash<QChar, Glyph> narrow; // two-pixel capitals for tight spots
};

const Face& face()
{
    // Filled on the first call and not changed afterwards, so the glyph pointers that glyphFor()
    // hands out stay valid.
    static const Face f = [] {
        Face f;
        auto& g = f.regular;
        // draw() reads kHeight rows by index and the advance comes from the first row alone, so a
        // glyph with a missing row or rows of unequal width would break drawing or spacing.
        g[u'0'] = {"###", "#.#", "#.#", "#.#", "###"};
        g[u'1'] = {".#.", "##.", ".#.", ".#.", "###"};
        g[u'2'] = {"###", "..#", "###", "#..", "###"};
        g[u'3'] = {"###", "..#", ".##", "..#", "###"};
        g[u'4'] = {"#.#", "#.#", "###", "..#", "..#"};
        g[u'5'] = {"###", "#..", "###", "..#", "###"};
        g[u'6'] = {"###", "#..", "###", "#.#", "###"};
        g[u'7'] = {"###", "..#", "..#", ".#.", ".#."};
        g[u'8'] = {"###", "#.#", "###", "#.#", "###"};
        g[u'9'] = {"###", "#.#", "###", "..#", "###"};
        g[u'A'] = {".#.", "#.#", "###", "#.#", "#.#"};
        g[u'B'] = {"##.", "#.#", "##.", "#.#", "##."};
        g[u'C'] = {".##", "#..", "#..", "#..", ".##"};
        g[u'D'] = {"##.", "#.#", "#.#", "#.#", "##."};
        g[u'E'] = {"###", "#..", "##.", "#..", "###"};
        g[u'F'] = {"###", "#..", "##.", "#..", "#.."};
        g[u'G'] = {".##", "#..", "#.#", "#.#", ".##"};
        g[u'H'] = {"#.#", "#.#", "###", "#.#", "#.#"};
        g[u'I'] = {"###", ".#.", ".#.", ".#.", "###"};
        g[u'J'] = {"..#", "..#", "..#", "#.#", ".#."};
        g[u'K'] = {"#.#", "#.#", "##.", "#.#", "#.#"};
        g[u'L'] = {"#..", "#..", "#..", "#..", "###"};
        g[u'M'] = {"#...#", "##.##", "#.#.#", "#...#", "#...#"};
        g[u'N'] = {"#..#", "##.#", "#.##", "#..#", "#..#"};
        // Round, so that it reads apart from the boxed zero.
        g[u'O'] = {".#.", "#.#", "#.#", "#.#", ".#."};
        g[u'P'] = {"##.", "#.#", "##.", "#..", "#.."};
        g[u'Q'] = {".#.", "#.#", "#.#", "##.", ".##"};
        g[u'R'] = {"##.", "#.#", "##.", "#.#", "#.#"};
        g[u'S'] = {".##", "#..", ".#.", "..#", "##."};
        g[u'T'] = {"###", ".#.", ".#.", ".#.", ".#."};
        g[u'U'] = {"#.#", "#.#", "#.#", "#.#", "###"};
        g[u'V'] = {"#.#", "#.#", "#.#", "#.#", ".#."};
        g[u'W'] = {"#...#", "#...#", "#.#.#", "##.##", "#...#"};
        g[u'X'] = {"#.#", "#.#", ".#.", "#.#", "#.#"};
        g[u'Y'] = {"#.#", "#.#", ".#.", ".#.", ".#."};
        g[u'Z'] = {"###", "..#", ".#.", "#..", "###"};
        // A small s, a row lower than the capitals' top, as in "Ls" and "Rs".
        g[u's'] = {"...", ".##", "#..", "..#", "##."};
        // Ø, phase: the round ring, its slash ending in the two free corners.
        g[QChar(0x00d8)] = {".####", "#..##", "#.#.#", "##..#", "####."};
        g[QChar(0x221e)] = {".......", ".##.##.", "#..#..#", ".##.##.", "......."}; // ∞
        g[u'+'] = {"...", ".#.", "###", ".#.", "..."};
        g[u'-'] = {"...", "...", "###", "...", "..."};
        g[u'/'] = {"..#", "..#", ".#.", "#..", "#.."};
        g[u'.'] = {".", ".", ".", ".", "#"};
        g[u':'] = {".", "#", ".", "#", "."};
        g[u' '] = {"..", "..", "..", "..", ".."};

        // These letters are in the regular table too, which is the only one knows() asks.
        auto& n = f.narrow;
        n[u'C'] = {"##", "#.", "#.", "#.", "##"};
        n[u'E'] = {"##", "#.", "##", "#.", "##"};
        n[u'F'] = {"##", "#.", "##", "#.", "#."};
        n[u'L'] = {"#.", "#.", "#.", "#.", "##"};
        n[u'I'] = {"#", "#", "#", "#", "#"};
        return f;
    }();
    return f;
}

struct Setting
{
    bool narrow;
    int gap;
};

// Falls back from the narrow table to the regular one and then to the blank, so the result is not
// null: a narrow "R" is the regular three-column one. The last lookup is dereferenced unchecked,
// so the space must stay in the regular table.
const Glyph* glyphFor(QChar c, bool narrow)
{
    const Face& f = face();
    if (narrow) {
        const auto it = f.narrow.constFind(c);
        if (it != f.narrow.constEnd())
            return &*it;
    }
    const auto it = f.regular.constFind(c);
    if (it != f.regular.constEnd())
        return &*it;
    return &*f.regular.constFind(u' ');
}

int widthIn(const QString& text, Setting s)
{
    int w = 0;
    for (const QChar c : text)
        w += int(glyphFor(c, s.narrow)->first().size()) + s.gap;
    // The loop adds a gap after the last glyph too, which comes off here; empty text would
    // otherwise measure -1. "LFE" with a gap of 1 is 3 * (3 + 1) - 1 = 11 regular and 3 * (2 + 1)
    // - 1 = 8 narrow.
    return text.isEmpty() ? 0 : w - s.gap;
}

Setting settingFor(const QString& text, int maxWidth)
{
    // The order matters, as the first setting that fits wins. "DRY" in 9 pixels has no narrow
    // letters, so the first two steps both give 11 and the third, without gaps, gives 9.
    static const Setting ladder[] = {{false, 1}, {true, 1}, {false, 0}, {true, 0}};
    if (maxWidth < 0)
        return ladder[0];
    for (const Setting& s : ladder) {
        if (widthIn(text, s) <= maxWidth)
            return s;
    }
    // Nothing fits: the tightest setting is used and the text runs past maxWidth, as no letters
    // are dropped.
    return ladder[3];
}

} // namespace

int PixelFont::width(const QString& text, int maxWidth)
{
    return widthIn(text, settingFor(text, maxWidth));
}

void PixelFont::draw(QPainter& p, const QPoint& topLeft, const QString& text, const QColor& ink,
                     int maxWidth)
{
    const Setting s = settingFor(text, maxWidth);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    int x = topLeft.x();
    for (const QChar c : text) {
        const Glyph& g = *glyphFor(c, s.narrow);
        for (int row = 0; row < kHeight; ++row) {
            const QString& bits = g.at(row);
            for (int col = 0; col < bits.size(); ++col) {
                if (bits.at(col) == u'#')
                    p.fillRect(x + col, topLeft.y() + row, 1, 1, ink);
            }
        }
        // The same advance as in widthIn(); the two must change together or centred text shifts.
        x += int(g.first().size()) + s.gap;
    }
    p.restore();
}

void PixelFont::drawCentered(QPainter& p, const QPoint& topLeft, int boxWidth, int boxHeight,
                             const QString& text, const QColor& ink)
{
    const int w = width(text, boxWidth);
    // "LFE" in a 9-pixel box is 8 wide, so (9 - 8) / 2 = 0 and the spare column falls on the
    // right. Text 3 pixels too wide gets an offset of -1 and starts left of the box.
    const QPoint at(topLeft.x() + (boxWidth - w) / 2, topLeft.y() + (boxHeight - kHeight) / 2);
    draw(p, at, text, ink, boxWidth);
}

bool PixelFont::knows(QChar c)
{
    return face().regular.contains(c);
}
