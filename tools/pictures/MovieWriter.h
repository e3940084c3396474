#pragma once

#include <QImage>
#include <QList>

class QIODevice;

// Writes frames as one looping animation in the GIF format, the animation format Qt's movie
// player reads without plug-ins beyond its own: every frame with its own colour table (so a
// frame loses no colour to another), shown for delayMs milliseconds (rounded to the format's
// hundredths), looping for ever.
class MovieWriter
{
public:
    static bool write(QIODevice* device, const QList<QImage>& frames, int delayMs);
    // The format's variable-length LZW code of indexed pixels, minimum code size 8, cut into
    // the format's blocks of at most 255 bytes and closed by an empty block.
    static QByteArray compress(const QByteArray& pixels);
};
