#pragma once

#include <QString>

class QColor;
class QPainter;
class QPoint;

// A five-pixel-high bitmap face for the legends of the channel strip's small pictures: at 9 pixels
// and less an outline font only blurs, while set pixels stay sharp. It knows the capitals, the
// digits, a small "s", and the signs a console legend uses ("Ø", "∞", "+", "-", "/", ".", ":").
// Text that does not fit a width first takes the two-pixel letters the face has for a few
// capitals, then loses the gaps between letters, so "LFE" fits a 9-pixel key.
class PixelFont
{
public:
    static constexpr int kHeight = 5;

    // The text's width at the loosest setting that keeps it within maxWidth (or the loosest at
    // all with no limit); characters the face lacks count as a blank.
    static int width(const QString& text, int maxWidth = -1);
    // Draws the text with its top-left corner at topLeft, in the same setting as width().
    static void draw(QPainter& p, const QPoint& topLeft, const QString& text, const QColor& ink,
                     int maxWidth = -1);
    // Centred in a box of the given size at topLeft (left-biased when the slack is odd).
    static void drawCentered(QPainter& p, const QPoint& topLeft, int boxWidth, int boxHeight,
                             const QString& text, const QColor& ink);
    static bool knows(QChar c);
};
