#pragma once

#include "spatialviews/FrotPreviewShapes.h"

#include <QImage>
#include <QPoint>

// Whether the field-rotation preview's cyan outline passes within a pixel of p on a picture of
// it: its 2-pixel pen lies on the edge of the field's square of pixels.
inline bool previewOutlineNear(const QImage& image, const QPoint& p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(p + QPoint(dx, dy)) == FrotPreviewShapes::kFieldColour)
                return true;
    return false;
}
