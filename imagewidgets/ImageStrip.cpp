/*
 * Cuts picture strips into frames, picks the frame for a value or digit and draws it. The size
 * functions answer 0 for unusable input, the rectangle functions turn that into a null rectangle,
 * and drawVerticalFrame into false, so a caller can fall back to drawPlaceholder. The only state
 * kept between calls is the set of names already reported missing.
 */
#include "imagewidgets/ImageStrip.h"

#include "imagewidgets/ImageWidgetsLog.h"
#include "server/NS_Utilities.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace ImageStrip {

int frameHeight(const QPixmap& strip, int count)
{
    if (strip.isNull() || count < 1)
        return 0;
    // Division drops the remainder: a strip 105 high with 10 frames gives frames of 10, and its
    // last 5 rows belong to none.
    return strip.height() / count;
}

int frameWidth(const QPixmap& strip, int count)
{
    if (strip.isNull() || count < 1)
        return 0;
    return strip.width() / count;
}

int framesOfHeight(const QPixmap& strip, int height)
{
    if (strip.isNull() || height < 1)
        return 0;
    return strip.height() / height;
}

int framesOfWidth(const QPixmap& strip, int width)
{
    if (strip.isNull() || width < 1)
        return 0;
    return strip.width() / width;
}

QRect verticalFrame(const QPixmap& strip, int count, int index)
{
    const int h = frameHeight(strip, count);
    if (h < 1 || index < 0 || index >= count)
        return QRect();
    return QRect(0, index * h, strip.width(), h);
}

QRect horizontalFrame(const QPixmap& strip, int count, int index)
{
    const int w = frameWidth(strip, count);
    if (w < 1 || index < 0 || index >= count)
        return QRect();
    return QRect(index * w, 0, w, strip.height());
}

int frameForValue(double value, double minimum, double maximum, int count)
{
    if (count < 1)
        return -1;
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // Equal or NaN bounds would spoil the division below. An infinite value also ends here, on the
    // first frame.
    if (!(maximum > minimum) || !std::isfinite(value))
        return 0;
    const double clamped = std::clamp(value, minimum, maximum);
    // The cast truncates, so the last frame needs the maximum itself: with 5 frames over 0..100,
    // 99 gives 3.96 and frame 3.
    const int frame = int((count - 1) * (clamped - minimum) / (maximum - minimum));
    return std::clamp(frame, 0, count - 1);
}

bool drawVerticalFrame(QPainter& p, int x, int y, const QPixmap& strip, int count, int index)
{
    const QRect source = verticalFrame(strip, count, index);
    if (source.isNull())
        return false;
    p.drawPixmap(x, y, strip, source.x(), source.y(), source.width(), source.height());
    return true;
}

qint64 largestForPlaces(int places)
{
    // 64 bits are needed because ten places reach 10^10, beyond a 32-bit int.
    qint64 largest = 1;
    for (int i = std::clamp(places, 1, kMaxDigitPlaces); i > 0; --i)
        largest *= 10;
    return largest - 1;
}

void drawDigitRow(QPainter& p, const QPixmap& strip, qint64 n, int places, int interval, int right,
                  int top, int height)
{
    const int placeWidth = strip.width();
    const int placeHeight = frameHeight(strip, kDigitFrames);
    if (placeWidth < 1 || placeHeight < 1)
        return;
    // The added 0.5 rounds the offset: a place 9 high in a height of 16 starts 4 below top.
    const int y = top + int(height * 0.5 - placeHeight * 0.5 + 0.5);
    // A negative number has no frames at all: every place shows the gap.
    const bool negative = n < 0;
    // Starts one interval too far right, since each step takes off width and interval: right 40,
    // width 8 and interval 2 give x = 32, then 22.
    int x = right + interval;
    for (int i = std::clamp(places, 1, kMaxDigitPlaces); i > 0; --i) {
        x -= placeWidth + interval;
        // Digits beyond the places are dropped and short numbers get leading zeros: 123 shows as
        // 23 in two places, 0123 in four.
        const int digit = negative ? -1 : int(n % 10);
        if (!drawVerticalFrame(p, x, y, strip, kDigitFrames, digit))
            drawPlaceholder(p, QRect(x, y, placeWidth, placeHeight));
        n /= 10;
    }
}

QPixmap load(const QString& name)
{
    QPixmap pm = NS_Utilities::loadPixmap(name);
    if (pm.isNull())
        reportMissing(name);
    return pm;
}

void reportMissing(const QString& name)
{
    if (name.isEmpty())
        return;
    // The set is shared by all callers, so the lock covers both lookup and insert.
    static QMutex lock;
    static QSet<QString> reported;
    const QMutexLocker guard(&lock);
    if (!reported.contains(name)) {
        reported.insert(name);
        qCDebug(lcImageWidgets, "no picture \"%s\"", qPrintable(name));
    }
}

void drawPlaceholder(QPainter& p, const QRect& r)
{
    if (r.width() < 1 || r.height() < 1)
        return;
    p.save();
    p.setPen(QColor(0xd0, 0x30, 0x30));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so shrinking
    // keeps it inside r.
    const QRect box = r.adjusted(0, 0, -1, -1);
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.bottomLeft(), box.topRight());
    p.restore();
}

} // namespace ImageStrip
