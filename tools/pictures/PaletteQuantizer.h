#pragma once

#include <QImage>

// Turns a 32-bit picture into an indexed one whose colour table has exactly the number
// of entries asked for. A picture with few colours keeps them all and the table is
// padded; one with more is reduced by median cut. The result depends only on the
// pixels, so a rebuild reproduces the same table in the same order.
class PaletteQuantizer
{
public:
    static QImage toIndexed(const QImage& image, int colors);
};
