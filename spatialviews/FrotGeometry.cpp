/*
 * Maps angles through per-ratio quadrant tables and finds where a ray from an ellipse's centre
 * meets its edge, with 0 degrees along positive y and 90 along positive x.
 */
#include "spatialviews/FrotGeometry.h"

#include <cmath>

namespace {

// The console turns degrees into radians with these figures, not with the exact pi.
constexpr double Pi = 3.14159265;

} // namespace

const float aRcxRcyTbl[19][2] = {
    {0.1f, 1.0f}, {0.2f, 1.0f}, {0.3f, 1.0f}, {0.4f, 1.0f}, {0.5f, 1.0f},
    {0.6f, 1.0f}, {0.7f, 1.0f}, {0.8f, 1.0f}, {0.9f, 1.0f}, {1.0f, 1.0f},
    {1.0f, 0.9f}, {1.0f, 0.8f}, {1.0f, 0.7f}, {1.0f, 0.6f}, {1.0f, 0.5f},
    {1.0f, 0.4f}, {1.0f, 0.3f}, {1.0f, 0.2f}, {1.0f, 0.1f},
};

unsigned short DegreeConvert(unsigned short ratio, unsigned short degree,
                             const unsigned short (*table)[91])
{
    // Rows stop at 18, and an angle of 360 or more would index outside the row, so such input
    // comes back unchanged.
    if (ratio > 18 || degree >= 360)
        return degree;
    const unsigned short* row = table[ratio];
    if (degree <= 89)
        return row[degree];
    // A row covers only 0 to 90, so the other quadrants mirror or shift it: 120 reads entry 60,
    // 200 reads entry 20.
    if (degree <= 179)
        return static_cast<unsigned short>(180 - row[180 - degree]);
    if (degree <= 269)
        return static_cast<unsigned short>(row[degree - 180] + 180);
    const int v = 360 - row[360 - degree];
    // A zero entry would give 360 here, which wraps to keep results below a full turn.
    return static_cast<unsigned short>(v == 360 ? 0 : v);
}

QPointF ellipseDirectionPoint(double a, double b, int degree, bool lowerHalfTo270)
{
    const double t = std::tan(degree * Pi / 180);
    double dy = a * b / std::sqrt(a * a + t * t * b * b);
    int folded = degree;
    // The root is never negative, so the lower half needs its sign flipped; the flag only settles
    // the sign of the nearly zero dy at 270.
    if (degree >= 91 && degree <= (lowerHalfTo270 ? 270 : 269)) {
        dy = -dy;
        folded = degree - 180;
    }
    double dx;
    if (degree == 90)
        dx = a;
    else if (degree == 270)
        dx = -a;
    else
        dx = std::tan(folded * Pi / 180) * dy;
    return QPointF(dx, dy);
}
