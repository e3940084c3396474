#pragma once

#include <QPointF>
#include <QRect>

#include <cstdint>

// The geometry the field-rotation views share. The field is an ellipse: a radius, a shape (the
// R ratio, which stretches it horizontally or vertically), a position and a rotation angle.
// Angles are whole degrees clockwise from straight up (0 up, 90 right, 180 down, 270 left).

// The two axis factors of the ellipse for R ratio 0 to 18: { Rcx, Rcy }. An ellipse of radius r
// has the horizontal semi-axis Rcx * r and the vertical semi-axis Rcy * r; ratio 9 is a circle.
// The factors are floats, as the console keeps them; every use widens them to double first.
extern const float aRcxRcyTbl[19][2];

// One quarter of each ellipse shape, row = R ratio, column = 0 to 90 degrees, clockwise from the
// top. aTblCLV turns a parameter into the geometric angle reached after travelling column / 90 of
// the quarter perimeter, so that equal parameter steps move at constant speed along the ellipse;
// aTblCAV is its inverse (angle to parameter).
extern const std::uint16_t aTblCLV[19][91];
extern const std::uint16_t aTblCAV[19][91];

// The degree converted through a quarter table, mirrored into the degree's own quadrant. A
// ratio above 18 or a degree of 360 or more comes back unchanged.
unsigned short DegreeConvert(unsigned short ratio, unsigned short degree,
                             const unsigned short (*table)[91]);

// The ellipse direction point: the offset (dx, dy) from the centre of the point of the ellipse
// with horizontal semi-axis a and vertical semi-axis b in the direction of the degree, dy counted
// upwards; the screen point is (centre x + dx, centre y - dy). The lower half is the one of the
// degrees 91 to 269; the preview counts 270 to it as well (lowerHalfTo270), which only turns the
// sign of a vertical part that is all but zero there.
QPointF ellipseDirectionPoint(double a, double b, int degree, bool lowerHalfTo270 = false);

// The rectangle to hand QPainter for an outline that covers the pixels of a shape given as the
// square of pixels it covers (pixels x to x + w - 1). Qt 6 strokes an ellipse on the edges of its
// rectangle, one pixel wider and taller than those pixels; the console's outlines lie within them.
inline QRect outlineRect(const QRect& pixels)
{
    return pixels.adjusted(0, 0, -1, -1);
}
