#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

// The early-reflection room seen from above, in the console's own integer arithmetic: the
// conversions between pan values (LR and FR, 0 to 126, FR growing to the front) and the
// pixels of the room view, the room's outline for an aspect and a scale, bearings, lengths and
// distances as the console computes them, and the direction arrows with their hit tests. Plain
// functions, so that every figure can be checked without a window.
class RoomERGeometry
{
public:
    // The square the room lies in, (21, 21)-(301, 301); its centre is (161, 161).
    static constexpr int kAreaLeft = 21;
    static constexpr int kAreaSize = 281;
    static constexpr int kCentre = 161;
    static QRect areaRect() { return QRect(kAreaLeft, kAreaLeft, kAreaSize, kAreaSize); }

    // The aspect and the half ranges live in 0 to 60 and 0 to 63: a word beyond them (the
    // console's range is the server's to enforce) must neither invert the room nor let the
    // objects' limits cross.
    static constexpr int kAspectMax = 60;
    static int clampAspect(int aspect);

    // Value to pixel and back, and a pointer movement into value steps.
    static int valueToPixelX(int lr);
    static int valueToPixelY(int fr);
    static int pixelToValueLR(int x);
    static int pixelToValueFR(int y);
    static int stepsLR(int dx);
    static int stepsFR(int dy);

    // The key positions' packed words LR * 127 + FR.
    static int packKey(int lr, int fr) { return lr * 127 + fr; }
    static int keyLR(int packed) { return packed / 127; }
    static int keyFR(int packed) { return packed % 127; }

    // The room of an aspect (0 to 60, 30 square) and a scale (side 4.0 + 0.1 * scale metres).
    struct Room
    {
        QRect rect;
        int lrHalfRange = 63;
        int frHalfRange = 63;
        float pixelsPerMetre = 0;
    };
    static Room room(int aspect, int scale);

    // The bearing of (x, y) in whole degrees, 0 along +y growing towards +x, 0 to 360.
    static int getDegFirmware(int x, int y);
    // The integer square root of a * a + b * b in the console's 16-bit fixed point.
    static int getLengthFirmware(int a, int b);
    // (-x, -y) turned clockwise on screen by deg degrees, rounded half away from zero.
    static QPoint getRotatePoint(float x, float y, int deg);
    // Whether segment p1 p2 crosses segment p3 p4.
    static bool isCross(QPoint p1, QPoint p2, QPoint p3, QPoint p4);

    // The direction (0 faces the rear, clockwise on screen) of the vector (dLR, dFR).
    static int consoleDirection(int dLR, int dFR);
    // The distance in centimetres of two positions at a scale.
    static int distanceCm(int lrA, int frA, int lrB, int frB, int scale);
    // A distance in centimetres as the view shows it in metres: "4.51", "0.05".
    static QString metresText(int cm);
    // The bearing of b seen from a facing directionA, -180 to 179 (below -180 for the rare sum
    // that a bearing of 360 gives, as the console shows it).
    static int bearingFrom(int lrA, int frA, int directionA, int lrB, int frB);

    // The arrow of an object at (x, y) facing deg: tip 21 pixels out, base 10 out and 6 wide.
    static QPolygon arrowPolygon(int x, int y, int deg);
    static bool onArrow(QPoint p, int x, int y, int deg);
    static bool containsArrow(QRect rect, int x, int y, int deg);
    static bool containsObject(QRect rect, int x, int y);

    // The direction that points an arrow at an object at (x, y) towards the pointer.
    static int arrowDirectionTo(int x, int y, QPoint pointer);
    // The aspect a room corner dragged to the pointer gives, for the quadrant signs of the
    // grabbed corner; -1 when the pointer left the quadrant or came too near the centre.
    static int aspectFromCorner(QPoint pointer, int signX, int signY);
    // The direction of a forward-following object after a move by (dLR, dFR): a step towards
    // the movement's direction that grows with the move and the angle left to turn.
    static int followDirection(int direction, int dLR, int dFR);
    // The pointer's bearing about a centre, clockwise from up, rounded.
    static int pointerBearing(QPoint pointer, QPoint centre);
};
