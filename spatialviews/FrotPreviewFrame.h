#pragma once

// What the field-rotation preview draws at one moment: the field's rotation, size, shape and
// where its centre lies.
struct FrotPreviewFrame
{
    // Whole degrees clockwise from straight up.
    int degree = 0;
    // Pixels.
    int radius = 0;
    // The ellipse's factors on the radius, across and up.
    double rcx = 1.0;
    double rcy = 1.0;
    // Pixels from the preview's centre, y downwards.
    int x = 0;
    int y = 0;

    bool operator==(const FrotPreviewFrame& o) const
    {
        return degree == o.degree && radius == o.radius && rcx == o.rcx && rcy == o.rcy &&
               x == o.x && y == o.y;
    }
};
