/*
 * Converts between parameter values and pixels for a room seen from above, sizes the room, and
 * answers questions of angle, distance, hit testing and dragging. The functions work from their
 * arguments and constants and hold nothing between calls. Directions, bearings and distances
 * between values go through the integer routines getDegFirmware and getLengthFirmware, while
 * pointer angles use floating point. Arrow drawing and arrow hit testing share getRotatePoint, so
 * a change to its angle convention affects both.
 */
#include "spatialviews/RoomERGeometry.h"

#include "effectdisplay/FxSurroundMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The remainder that stays in 0 to m - 1 for negative numbers as well.
int positiveMod(int v, int m)
{
    // The C++ remainder takes the sign of the dividend: -90 % 360 is -90, which becomes 270 here.
    const int r = v % m;
    return r < 0 ? r + m : r;
}

double cross(QPoint a, QPoint b)
{
    // The sign tells on which side of a the vector b lies; isCross depends on it.
    return double(a.x()) * b.y() - double(a.y()) * b.x();
}

} // namespace

int RoomERGeometry::clampAspect(int aspect)
{
    return std::clamp(aspect, 0, kAspectMax);
}

int RoomERGeometry::valueToPixelX(int lr)
{
    // The values 0, 63 and 127 land on pixels 35, 161 and 290. The vertical version runs the other
    // way, with 0 at 287 and 127 at 32.
    return int(float(lr - 63) * 255.0f / 127.0f + 161.5f);
}

int RoomERGeometry::valueToPixelY(int fr)
{
    return int(float(63 - fr) * 255.0f / 127.0f + 161.5f);
}

int RoomERGeometry::pixelToValueLR(int x)
{
    return int(float(x - kCentre) * 127.0f / 255.0f + 63.5f);
}

int RoomERGeometry::pixelToValueFR(int y)
{
    return int(float(kCentre - y) * 127.0f / 255.0f + 63.5f);
}

int RoomERGeometry::stepsLR(int dx)
{
    // The bias of 127 keeps the sum positive for ordinary drags, so the cast rounds to nearest on
    // both sides of zero: 2 pixels give 1 step, -3 give -1, and 1 or -1 give 0.
    return int(float(dx) * 127.0f / 255.0f + 127.5f) - 127;
}

int RoomERGeometry::stepsFR(int dy)
{
    return int(float(-dy) * 127.0f / 255.0f + 127.5f) - 127;
}

RoomERGeometry::Room RoomERGeometry::room(int aspect, int scale)
{
    const int a = clampAspect(aspect);
    Room r;
    // A negative scale word would shrink the side to nothing and below.
    r.pixelsPerMetre = float(281.0 / (0.1 * std::max(scale, 0) + 4.0));
    // The console's half ranges; the shared room limits compute them from the clamped aspect.
    const FxRoomLimits limits = fxRoomLimits(a);
    r.lrHalfRange = (limits.lrMax - limits.lrMin) / 2;
    r.frHalfRange = (limits.frMax - limits.frMin) / 2;
    if (a == 30) {
        r.rect = areaRect();
        r.lrHalfRange = r.frHalfRange = 63;
    } else if (a < 30) {
        // Each step away from 30 adds a tenth to the divisor. Aspect 20 gives 281 / 2 = 140.5, so
        // the room is 140 pixels high at full width; aspect 40 gives the same figure as a width.
        const double h = 281 / ((30 - a) * 0.1 + 1.0);
        r.rect = QRect(kAreaLeft, kCentre - int(h * 0.5), kAreaSize, int(h));
    } else {
        const double w = 281 / ((a - 30) * 0.1 + 1.0);
        r.rect = QRect(kCentre - int(w * 0.5), kAreaLeft, int(w), kAreaSize);
    }
    return r;
}

int RoomERGeometry::getDegFirmware(int x, int y)
{
    // The shared table angle gives 0 for the sliver just left of +y, where the console says
    // 360; no other case of a negative x can give 0.
    const int deg = fxAtan2(x, y);
    return x < 0 && deg == 0 ? 360 : deg;
}

int RoomERGeometry::getLengthFirmware(int a, int b)
{
    // Unsigned products give the right square for negative inputs too.
    std::uint32_t s = std::uint32_t(a) * std::uint32_t(a) + std::uint32_t(b) * std::uint32_t(b);
    // Besides being exact for 0 and 1, this return keeps a zero sum out of the loop below, which
    // would never end.
    if (s <= 1)
        return int(s);
    int n = 0;
    // A sum with its top bit already set needs no doubling (and would lose it).
    while (!(s & 0x80000000u)) {
        s <<= 1;
        ++n;
    }
    const std::uint32_t u = 0xFFFFu - (s >> 16);
    const std::uint32_t c = u >> 1;
    const std::uint32_t t1 = (c * u) >> 18;
    const std::uint32_t t2 = ((t1 & 0xFFFFu) * u) >> 17;
    const std::uint32_t t3 = ((((t2 & 0xFFFFu) * u) >> 16) * 5) >> 3;
    const std::uint32_t t4 = (((u * (t3 & 0xFFFFu)) >> 16) * 45875u) >> 16;
    // A first estimate of the square root of the shifted sum. For 3 and 4 the sum 25 is shifted 27
    // times and the estimate is 57930.
    std::uint32_t r = (~(c + t1 + t2 + t3 + t4)) & 0xFFFFu;
    // The remaining error is read as signed, because the estimate may be too high. In the example
    // it is -7, halved to -4, which corrects the estimate to 57926.
    const std::int16_t d = std::int16_t(std::uint16_t((s - r * r) >> 16));
    r = (r + std::uint32_t(std::int32_t(d >> 1))) & 0xFFFFu;
    const int k = n >> 1;
    // Shifting the sum by n scaled the root by 2 to the power n / 2. An odd n leaves a factor of
    // root two, removed by 46341 / 65536, about 0.7071: 57926 >> 13 is 7, and that becomes 5.
    if (!(n & 1))
        return int(r >> k);
    return int((((r >> k) * 46341u + 32768u) >> 16) & 0xFFFFu);
}

QPoint RoomERGeometry::getRotatePoint(float x, float y, int deg)
{
    // Both coordinates are negated, so 180 degrees leaves a point in place and 0 sends it to the
    // opposite side. That is why arrowPolygon adds 180.
    const float theta = float((360 - deg) * kPi / 180 + std::atan2(double(-x), double(-y)));
    const float r = std::sqrt(x * x + y * y);
    return QPoint(int(std::lround(r * std::sin(theta))), int(std::lround(r * std::cos(theta))));
}

bool RoomERGeometry::isCross(QPoint p1, QPoint p2, QPoint p3, QPoint p4)
{
    // Segments cross when each one's ends lie on different sides of the other. One end touching
    // the other segment's interior counts; segments on one line or sharing an endpoint make both
    // products zero and do not.
    const double c1 = cross(p2 - p1, p3 - p1) * cross(p2 - p1, p4 - p1);
    const double c2 = cross(p4 - p3, p2 - p3) * cross(p4 - p3, p1 - p3);
    if (c1 > 1e-6 || c2 > 1e-6)
        return false;
    return !(c1 == 0 && c2 == 0);
}

int RoomERGeometry::consoleDirection(int dLR, int dFR)
{
    // An angle of 360 would give -90, so the result is wrapped to 270.
    return positiveMod(270 - getDegFirmware(dFR, dLR), 360);
}

int RoomERGeometry::distanceCm(int lrA, int frA, int lrB, int frB, int scale)
{
    // k is centimetres per value step times 64. At scale 0 it is 182, so a difference of 10 steps
    // becomes (1820 + 32) >> 6 = 28.
    const int k = (585 * scale + 23400) >> 7;
    return getLengthFirmware((std::abs(lrA - lrB) * k + 32) >> 6,
                             (std::abs(frA - frB) * k + 32) >> 6);
}

QString RoomERGeometry::metresText(int cm)
{
    return QString::asprintf("%d.%02d", cm / 100, cm % 100);
}

// For directionA from 0 to 359 the result spans -269 to 179: an angle of 360 with direction 359
// leaves -89, then -269.
int RoomERGeometry::bearingFrom(int lrA, int frA, int directionA, int lrB, int frB)
{
    // The remainder keeps its sign, as on the console.
    return ((630 - getDegFirmware(frA - frB, lrA - lrB) - directionA) % 360) - 180;
}

QPolygon RoomERGeometry::arrowPolygon(int x, int y, int deg)
{
    const QPoint o(x, y);
    QPolygon p(3);
    p.setPoint(0, o + getRotatePoint(0, 21, deg + 180));
    p.setPoint(1, o + getRotatePoint(-3, 10, deg + 180));
    p.setPoint(2, o + getRotatePoint(3, 10, deg + 180));
    return p;
}

bool RoomERGeometry::onArrow(QPoint p, int x, int y, int deg)
{
    // Undoes the rotation of arrowPolygon, so the test runs on an arrow whose tip is at y 21. The
    // allowed half width grows from 0 at the tip to 4 at y 10.
    const QPoint q = getRotatePoint(float(p.x() - x), float(p.y() - y), 180 - deg);
    return 9 < q.y() && q.y() <= 21 && std::abs(q.x()) <= int((21 - q.y()) / 2.75);
}

bool RoomERGeometry::containsArrow(QRect rect, int x, int y, int deg)
{
    const QPolygon a = arrowPolygon(x, y, deg);
    for (int i = 0; i < 3; ++i)
        if (rect.contains(a.point(i)))
            return true;
    const QPoint corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                               rect.bottomLeft()};
    // A rectangle can cut the arrow without holding a corner of it, so each edge is tested against
    // each side.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            if (isCross(a.point(i), a.point((i + 1) % 3), corners[j], corners[(j + 1) % 4]))
                return true;
    return false;
}

bool RoomERGeometry::containsObject(QRect rect, int x, int y)
{
    if (rect.contains(x - 7, y) || rect.contains(x + 7, y) || rect.contains(x, y - 7) ||
        rect.contains(x, y + 7))
        return true;
    if (isCross(QPoint(x - 7, y), QPoint(x + 7, y), rect.topLeft(), rect.bottomRight()) ||
        isCross(QPoint(x, y - 7), QPoint(x, y + 7), rect.topLeft(), rect.bottomRight()))
        return true;
    const QPoint corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                               rect.bottomLeft()};
    // Catches a rectangle that reaches the object only with a corner or lies inside it.
    for (const QPoint& c : corners)
        if (int(std::sqrt(double(c.x() - x) * (c.x() - x) + double(c.y() - y) * (c.y() - y))) < 8)
            return true;
    return false;
}

// Directions run clockwise from straight below: a pointer to the left gives 360 - 270 = 90, one
// straight above gives 180.
int RoomERGeometry::arrowDirectionTo(int x, int y, QPoint pointer)
{
    // The console's formula answers 360 for a pointer just beside straight below; the
    // direction it means, and the word's range, is 0.
    return (360 -
            int(std::atan2(double(x - pointer.x()), double(y - pointer.y())) * 180 / kPi + 180.5)) %
           360;
}

int RoomERGeometry::aspectFromCorner(QPoint pointer, int signX, int signY)
{
    // The signs fold the four corners into one quadrant, so a and b are positive on the dragged
    // corner's own side.
    const int a = (pointer.x() - kCentre) * signX;
    const int b = (pointer.y() - kCentre) * signY;
    // Too near the centre, or past it, there is no usable ratio; this also rules out division by
    // zero.
    if (a < 11 || b < 11)
        return -1;
    // Inverts the sizing in room: 100 by 50 gives 40 - 20 = 20, and equal sides give 30.
    const int aspect =
        a > b ? 40 - int(double(a) / b * 10 + 0.5) : 20 + int(double(b) / a * 10 + 0.5);
    return clampAspect(aspect);
}

int RoomERGeometry::followDirection(int direction, int dLR, int dFR)
{
    const int walk = std::abs(dLR) + std::abs(dFR);
    // The signed turn from the movement's direction to the current one, within -180 to 179.
    const int u =
        positiveMod(getDegFirmware(dFR, dLR) - positiveMod(630 - direction, 360) + 900, 360) - 180;
    if (u == 0 || walk < 1)
        return direction;
    const int au = std::abs(u);
    // The step grows with the movement but stays within a quarter of the turn. For a turn of 80, a
    // move of (3, 1) gives 340 / 40 = 8, and (10, 0) gives 24, cut to 20.
    int step = std::min((std::max(walk, (dLR * dLR + dFR * dFR) >> 3) * std::max(au, 40) + 20) / 40,
                        au >> 2);
    // Turns under 4 degrees have a quarter of 0, so without this minimum the direction would never
    // arrive.
    step = std::max(step, 1);
    if (u < 0)
        step = -step;
    return positiveMod(direction - step + 360, 360);
}

// Here 0 is straight up and 90 is right, unlike arrowDirectionTo; bearings to the left are
// negative.
int RoomERGeometry::pointerBearing(QPoint pointer, QPoint centre)
{
    return int(std::atan2(double(pointer.x() - centre.x()), double(centre.y() - pointer.y())) *
                   180 / kPi +
               0.5);
}
