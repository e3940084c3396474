#pragma once

// A digit strip whose frames tell apart by colour alone: frame d is filled with the grey
// digitGrey(d), so a test reads which digit a place shows from one pixel.
#include <QImage>
#include <QPixmap>

namespace DigitStripKit {

inline int digitGrey(int d)
{
    return 20 * d + 30;
}

// Returns the digit whose grey the pixel has, or -1 for any other colour.
inline int digitOf(QRgb pixel)
{
    for (int d = 0; d < 10; ++d)
        if (pixel == qRgb(digitGrey(d), digitGrey(d), digitGrey(d)))
            return d;
    return -1;
}

inline QPixmap digitStrip(int placeWidth, int placeHeight)
{
    QImage strip(placeWidth, 10 * placeHeight, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y) {
        const int g = digitGrey(y / placeHeight);
        for (int x = 0; x < placeWidth; ++x)
            strip.setPixel(x, y, qRgb(g, g, g));
    }
    return QPixmap::fromImage(strip);
}

// The digits shown by places of placeWidth, spaced by interval, the last ending at right,
// read along row y of image.
inline QString digitsAlong(const QImage& image, int places, int placeWidth, int interval, int right,
                           int y)
{
    QString shown;
    int x = right + interval;
    for (int i = 0; i < places; ++i) {
        x -= placeWidth + interval;
        const int d =
            x >= 0 && x < image.width() ? digitOf(image.pixel(x + placeWidth / 2, y)) : -1;
        shown.prepend(d < 0 ? QLatin1Char('?') : QLatin1Char(char('0' + d)));
    }
    return shown;
}

} // namespace DigitStripKit
