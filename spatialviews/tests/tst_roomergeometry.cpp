/*
 * Checks the RoomERGeometry functions that turn stored values into screen positions and back, and
 * those that work out rooms, angles, lengths, arrows and hit areas. Nearly every check is a pair:
 * a slot ending in _data fills a table, and Qt Test then calls the slot of the same name once per
 * row. The cases share no state, so a row can be added or run alone. What ties them together is
 * the origin: value 63 on both axes lies at pixel 161, 161, and most angle, arrow and hit cases
 * are worked from that point.
 */
#include "spatialviews/RoomERGeometry.h"

#include <QTest>

// The room view's arithmetic against figures worked out by hand from the console's rules.
class tst_RoomERGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name alone, so a test and its _data slot must be renamed
    // together. Without its table, a test that fetches columns has nothing to fetch.
    void valueToPixel_data();
    void valueToPixel();
    void pixelToValue_data();
    void pixelToValue();
    void steps_data();
    void steps();
    // Has no table, so it runs once.
    void keys();
    void room_data();
    void room();
    void degFirmware_data();
    void degFirmware();
    void consoleDirection_data();
    void consoleDirection();
    void lengthFirmware_data();
    void lengthFirmware();
    void distance_data();
    void distance();
    void metresText_data();
    void metresText();
    void bearing_data();
    void bearing();
    void rotatePoint_data();
    void rotatePoint();
    void arrow_data();
    void arrow();
    void onArrow_data();
    void onArrow();
    void containsArrow_data();
    void containsArrow();
    void containsObject_data();
    void containsObject();
    void isCross_data();
    void isCross();
    void arrowDirection_data();
    void arrowDirection();
    void aspectFromCorner_data();
    void aspectFromCorner();
    void followDirection_data();
    void followDirection();
    void pointerBearing_data();
    void pointerBearing();
};

void tst_RoomERGeometry::valueToPixel_data()
{
    // QFETCH looks a column up by this name and type, so both must match the variable in the test.
    // Columns come before the first row, and each row streams its values in column order.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // 63 values from the centre are 63 * 255 / 127 = 126.5 pixels, which loses its fraction: 161 -
    // 126 = 35 across. Down the screen the sign is reversed, because front, the high values, is at
    // the top: 161 + 126 = 287.
    QTest::newRow("0") << 0 << 35 << 287;
    QTest::newRow("centre") << 63 << 161 << 161;
    QTest::newRow("126") << 126 << 287 << 35;
    // 30 * 255 / 127 = 60.24
    QTest::newRow("93") << 93 << 221 << 101;
}

void tst_RoomERGeometry::valueToPixel()
{
    QFETCH(int, value);
    QFETCH(int, x);
    QFETCH(int, y);
    QCOMPARE(RoomERGeometry::valueToPixelX(value), x);
    QCOMPARE(RoomERGeometry::valueToPixelY(value), y);
}

void tst_RoomERGeometry::pixelToValue_data()
{
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("lr");
    QTest::addColumn<int>("fr");
    // -126 * 127 / 255 + 63.5 = 0.75, truncated to 0; the front-rear value takes the opposite
    // sign, 62.75 + 63.5 = 126.25, so 126. Together with the right edge this undoes valueToPixel
    // at both ends of the range.
    QTest::newRow("left edge of the values") << 35 << 0 << 126;
    QTest::newRow("centre") << 161 << 63 << 63;
    QTest::newRow("right edge of the values") << 287 << 126 << 0;
    // -140 * 127 / 255 + 63.5 = -6.22, truncated towards zero
    QTest::newRow("area's left edge") << 21 << -6 << 133;
}

// The result is not limited to 0 to 126: the row for the area's left edge expects -6 and 133. Code
// that stores a value taken from a pixel has to bound it first.
void tst_RoomERGeometry::pixelToValue()
{
    QFETCH(int, pixel);
    QFETCH(int, lr);
    QFETCH(int, fr);
    QCOMPARE(RoomERGeometry::pixelToValueLR(pixel), lr);
    QCOMPARE(RoomERGeometry::pixelToValueFR(pixel), fr);
}

void tst_RoomERGeometry::steps_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("lr");
    QTest::addColumn<int>("fr");
    QTest::newRow("none") << 0 << 0 << 0;
    // 127 / 255 = 0.498: one pixel is not a step yet, two are one.
    QTest::newRow("+1") << 1 << 0 << 0;
    // Two pixels are 254 / 255 = 0.996 of a step, which truncation alone would turn into 0. The
    // expected 1 therefore needs rounding to the nearest step, and the negative rows need the same
    // rounding away from zero.
    QTest::newRow("+2") << 2 << 1 << -1;
    QTest::newRow("-1") << -1 << 0 << 0;
    QTest::newRow("-2") << -2 << -1 << 1;
    // 255 pixels are exactly 127 steps. Moving down the screen lowers the front-rear value, hence
    // the opposite sign.
    QTest::newRow("+255") << 255 << 127 << -127;
}

void tst_RoomERGeometry::steps()
{
    QFETCH(int, delta);
    QFETCH(int, lr);
    QFETCH(int, fr);
    QCOMPARE(RoomERGeometry::stepsLR(delta), lr);
    QCOMPARE(RoomERGeometry::stepsFR(delta), fr);
}

void tst_RoomERGeometry::keys()
{
    // A key holds both coordinates as digits to base 127: 126 * 127 + 126 = 16128, the largest
    // word for values up to 126.
    QCOMPARE(RoomERGeometry::keyLR(16128), 126);
    QCOMPARE(RoomERGeometry::keyFR(16128), 126);
    // 63 * 127 + 63 = 8064, the centre; the two lines after it take the same word apart again.
    QCOMPARE(RoomERGeometry::packKey(63, 63), 8064);
    QCOMPARE(RoomERGeometry::keyLR(8064), 63);
    QCOMPARE(RoomERGeometry::keyFR(8064), 63);
    QCOMPARE(RoomERGeometry::keyLR(0), 0);
}

void tst_RoomERGeometry::room_data()
{
    // Aspects below 30 shorten the room's depth and those above 30 its width, the longer side
    // staying at 281 pixels. Rows equally far from 30, such as 20 and 40, must mirror each other
    // in both the rectangle and the half ranges.
    QTest::addColumn<int>("aspect");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("lrHalf");
    QTest::addColumn<int>("frHalf");
    QTest::addColumn<float>("ppm");
    // 281 / 4 = 70.25 high, its top 161 - 35; FR half range ((256 * 280 - 28735) >> 11 + 1) >> 1
    QTest::newRow("aspect 0") << 0 << 0 << QRect(21, 126, 281, 70) << 63 << 10 << 70.25f;
    // 281 / 2 = 140.5 high, top 161 - 70; ((512 * 280 - 28735) >> 11 + 1) >> 1 = 28
    QTest::newRow("aspect 20") << 20 << 0 << QRect(21, 91, 281, 140) << 63 << 28 << 70.25f;
    QTest::newRow("aspect 29") << 29 << 0 << QRect(21, 34, 281, 255) << 63 << 57 << 70.25f;
    // For the square room the half range formula takes 1024: ((1024 * 280 - 28735) >> 11 + 1) >> 1
    // = (125 + 1) >> 1 = 63. At scale 60 the 281 pixels stand for 10 metres, so 28.1 to a metre;
    // at scale 0 they stand for 4, so 70.25.
    QTest::newRow("aspect 30") << 30 << 60 << QRect(21, 21, 281, 281) << 63 << 63 << 28.1f;
    // 281 / 1.1 = 255.45 wide, left 161 - 127; ((930 * 280 - 28735) >> 11 + 1) >> 1 = 57
    QTest::newRow("aspect 31") << 31 << 60 << QRect(34, 21, 255, 281) << 57 << 63 << 28.1f;
    QTest::newRow("aspect 40") << 40 << 0 << QRect(91, 21, 140, 281) << 28 << 63 << 70.25f;
    QTest::newRow("aspect 60") << 60 << 0 << QRect(126, 21, 70, 281) << 10 << 63 << 70.25f;
    // Words beyond 0 to 60 give the room of the nearest end, never a narrower one or a
    // negative half range.
    QTest::newRow("aspect -5") << -5 << 0 << QRect(21, 126, 281, 70) << 63 << 10 << 70.25f;
    QTest::newRow("aspect 300") << 300 << 0 << QRect(126, 21, 70, 281) << 10 << 63 << 70.25f;
    // A scale below the range counts as 0, giving 70.25 pixels to a metre.
    QTest::newRow("negative scale") << 30 << -100 << QRect(21, 21, 281, 281) << 63 << 63 << 70.25f;
}

void tst_RoomERGeometry::room()
{
    QFETCH(int, aspect);
    QFETCH(int, scale);
    QFETCH(QRect, rect);
    QFETCH(int, lrHalf);
    QFETCH(int, frHalf);
    QFETCH(float, ppm);
    const RoomERGeometry::Room r = RoomERGeometry::room(aspect, scale);
    QCOMPARE(r.rect, rect);
    QCOMPARE(r.lrHalfRange, lrHalf);
    QCOMPARE(r.frHalfRange, frHalf);
    QCOMPARE(r.pixelsPerMetre, ppm);
    QVERIFY(r.lrHalfRange >= 0 && r.frHalfRange >= 0);
}

// The angle runs clockwise from +y when y is drawn upwards. The smaller coordinate over the
// larger, in 128ths, picks an angle of up to 45 degrees, which is then added to or taken from the
// nearest axis. With 31 for the pair 3 and 5 that gives 90 - 31 = 59, 90 + 31 = 121, 180 - 31 =
// 149 and so on round the circle.
void tst_RoomERGeometry::degFirmware_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("deg");
    // 128 * 3 / 5 = 76, atan(76 / 128) = 30.7 degrees: table entry 31.
    QTest::newRow("+y axis") << 0 << 5 << 0;
    QTest::newRow("-y axis") << 0 << -5 << 180;
    // With no direction to measure, the origin reads the same as the -y axis, so a caller can't
    // tell the two apart by the result.
    QTest::newRow("origin") << 0 << 0 << 180;
    QTest::newRow("+x axis") << 5 << 0 << 90;
    QTest::newRow("-x axis") << -5 << 0 << 270;
    QTest::newRow("I steep") << 3 << 5 << 31;
    QTest::newRow("I flat") << 5 << 3 << 59;
    QTest::newRow("I diagonal") << 5 << 5 << 45;
    QTest::newRow("II flat") << 5 << -3 << 121;
    QTest::newRow("II steep") << 3 << -5 << 149;
    QTest::newRow("III steep") << -3 << -5 << 211;
    QTest::newRow("III flat") << -5 << -3 << 239;
    QTest::newRow("IV flat") << -5 << 3 << 301;
    QTest::newRow("IV steep") << -3 << 5 << 329;
    // 128 * 1 / 200 = 0: the sliver left of +y reads 360, not 0.
    QTest::newRow("360") << -1 << 200 << 360;
    // 128 * 1 / 64 = 2, and atan(2 / 128) = 0.9 degrees rounds to 1: 360 - 1 = 359. Results thus
    // run from 0 to 360 with both ends possible.
    QTest::newRow("359") << -1 << 64 << 359;
}

void tst_RoomERGeometry::degFirmware()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, deg);
    QCOMPARE(RoomERGeometry::getDegFirmware(x, y), deg);
}

void tst_RoomERGeometry::consoleDirection_data()
{
    QTest::addColumn<int>("dLR");
    QTest::addColumn<int>("dFR");
    QTest::addColumn<int>("direction");
    // The front-rear difference goes in as x and the left-right one as y: getDegFirmware(-4, 0) =
    // 270, and 270 - 270 = 0. The scale that results, 0 rear, 90 left, 180 front and 270 right, is
    // the one the arrow and follow cases use too.
    QTest::newRow("to the rear") << 0 << -4 << 0;
    QTest::newRow("to the left") << -4 << 0 << 90;
    QTest::newRow("to the front") << 0 << 4 << 180;
    QTest::newRow("to the right") << 4 << 0 << 270;
    // getDegFirmware(4, 4) = 45, so 270 - 45 = 225. A full turn is added only where the
    // subtraction goes below 0.
    QTest::newRow("front right") << 4 << 4 << 225;
    // getDegFirmware(-5, 3) = 301: 270 - 301 + 360
    QTest::newRow("rear right, flat") << 3 << -5 << 329;
}

void tst_RoomERGeometry::consoleDirection()
{
    QFETCH(int, dLR);
    QFETCH(int, dFR);
    QFETCH(int, direction);
    QCOMPARE(RoomERGeometry::consoleDirection(dLR, dFR), direction);
}

// The length is an integer approximation of the square root of a * a + b * b, so rows may differ
// from the exact root by one, as 2 and 0 do. The large row matters for the type: 60000 squared is
// 3.6 thousand million, which fits an unsigned 32-bit number but not a signed one.
void tst_RoomERGeometry::lengthFirmware_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("length");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("1") << 1 << 0 << 1;
    QTest::newRow("3 4") << 3 << 4 << 5;
    QTest::newRow("-3 -4") << -3 << -4 << 5;
    QTest::newRow("300 400") << 300 << 400 << 500;
    QTest::newRow("1000 1000") << 1000 << 1000 << 1414;
    // The exact root is 9.9, so the result is rounded and not cut off.
    QTest::newRow("7 7") << 7 << 7 << 10;
    // The odd shift truncates first: 2 * 46341 / 65536 rounds to 1.
    QTest::newRow("2 0") << 2 << 0 << 1;
    QTest::newRow("450 0") << 450 << 0 << 450;
    QTest::newRow("0 450") << 0 << 450 << 450;
    // The sum's top bit already set: no doubling.
    QTest::newRow("60000") << 60000 << 0 << 60000;
}

void tst_RoomERGeometry::lengthFirmware()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, length);
    QCOMPARE(RoomERGeometry::getLengthFirmware(a, b), length);
}

// Each axis is turned into whole centimetres before the length is taken, so the order of rounding
// shows in the results. The 32 added before the shift by 6 is half of 64 and rounds to the nearest
// centimetre.
void tst_RoomERGeometry::distance_data()
{
    QTest::addColumn<int>("lrB");
    QTest::addColumn<int>("frB");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("cm");
    // Scale 0: k = 23400 >> 7 = 182; (63 * 182 + 32) >> 6 = 179.
    QTest::newRow("scale 0, to the wall") << 126 << 63 << 0 << 179;
    // (30 * 182 + 32) >> 6 = 85, (40 * 182 + 32) >> 6 = 114, sqrt(85^2 + 114^2) = 142.2
    QTest::newRow("scale 0, oblique") << 93 << 103 << 0 << 142;
    // Scale 60: k = 58500 >> 7 = 457; (63 * 457 + 32) >> 6 = 450.
    QTest::newRow("scale 60, to the wall") << 126 << 63 << 60 << 450;
    // Depth uses the same factor as width, so the rear wall is as far as the side wall.
    QTest::newRow("scale 60, to the rear wall") << 63 << 0 << 60 << 450;
    QTest::newRow("same place") << 63 << 63 << 60 << 0;
}

void tst_RoomERGeometry::distance()
{
    QFETCH(int, lrB);
    QFETCH(int, frB);
    QFETCH(int, scale);
    QFETCH(int, cm);
    QCOMPARE(RoomERGeometry::distanceCm(63, 63, lrB, frB, scale), cm);
    // Swapping the two places must not change the distance, which covers differences of either
    // sign.
    QCOMPARE(RoomERGeometry::distanceCm(lrB, frB, 63, 63, scale), cm);
}

void tst_RoomERGeometry::metresText_data()
{
    QTest::addColumn<int>("cm");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("0.00");
    // The centimetres are always two digits; without the leading zero 5 cm would read as half a
    // metre.
    QTest::newRow("5 cm") << 5 << QStringLiteral("0.05");
    QTest::newRow("4.51 m") << 451 << QStringLiteral("4.51");
    QTest::newRow("12 m") << 1200 << QStringLiteral("12.00");
}

void tst_RoomERGeometry::metresText()
{
    QFETCH(int, cm);
    QFETCH(QString, text);
    QCOMPARE(RoomERGeometry::metresText(cm), text);
}

// The bearing is the direction to the target less the facing, positive to the right. Facing front,
// 180, a target on the right lies at 270: 270 - 180 = 90.
void tst_RoomERGeometry::bearing_data()
{
    QTest::addColumn<int>("facing");
    QTest::addColumn<int>("lrB");
    QTest::addColumn<int>("frB");
    QTest::addColumn<int>("bearing");
    QTest::newRow("facing front, ahead") << 180 << 63 << 100 << 0;
    QTest::newRow("facing front, right") << 180 << 100 << 63 << 90;
    QTest::newRow("facing front, left") << 180 << 20 << 63 << -90;
    // The difference is 180 - 0 = 180 but is expected as -180, so exactly half a turn comes out
    // negative.
    QTest::newRow("facing rear, front is behind") << 0 << 63 << 100 << -180;
    QTest::newRow("facing right, ahead") << 270 << 100 << 63 << 0;
}

void tst_RoomERGeometry::bearing()
{
    QFETCH(int, facing);
    QFETCH(int, lrB);
    QFETCH(int, frB);
    QFETCH(int, bearing);
    QCOMPARE(RoomERGeometry::bearingFrom(63, 63, facing, lrB, frB), bearing);
}

void tst_RoomERGeometry::rotatePoint_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("deg");
    QTest::addColumn<QPoint>("point");
    // The point is mirrored through the origin before it is turned, so a turn of 0 gives -10, not
    // 10.
    QTest::newRow("no turn") << 10.f << 0.f << 0 << QPoint(-10, 0);
    // This row and the next give the offsets of the arrow's tip for facings 0 and 90: 21 below the
    // centre, and 21 to its left.
    QTest::newRow("half turn") << 0.f << 21.f << 180 << QPoint(0, 21);
    QTest::newRow("three quarters") << 0.f << 21.f << 270 << QPoint(-21, 0);
    // (-3, -4) turned clockwise a quarter on screen: (4, -3)
    QTest::newRow("quarter") << 3.f << 4.f << 90 << QPoint(4, -3);
    // 10 * sin 45 = 7.07
    QTest::newRow("eighth") << 0.f << -10.f << 45 << QPoint(-7, 7);
}

void tst_RoomERGeometry::rotatePoint()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, deg);
    QFETCH(QPoint, point);
    QCOMPARE(RoomERGeometry::getRotatePoint(x, y, deg), point);
}

// The tip lies 21 pixels from the centre and the base corners 10 along and 3 to either side. The
// comparison depends on the order of the points, tip first, and the corners keep their order as
// the arrow turns, which is why left and right swap between facing rear and facing front.
void tst_RoomERGeometry::arrow_data()
{
    QTest::addColumn<int>("deg");
    QTest::addColumn<QPolygon>("polygon");
    QTest::newRow("facing the rear")
        << 0 << QPolygon({QPoint(161, 182), QPoint(158, 171), QPoint(164, 171)});
    QTest::newRow("facing left") << 90
                                 << QPolygon(
                                        {QPoint(140, 161), QPoint(151, 158), QPoint(151, 164)});
    QTest::newRow("facing the front")
        << 180 << QPolygon({QPoint(161, 140), QPoint(164, 151), QPoint(158, 151)});
}

void tst_RoomERGeometry::arrow()
{
    QFETCH(int, deg);
    QFETCH(QPolygon, polygon);
    QCOMPARE(RoomERGeometry::arrowPolygon(161, 161, deg), polygon);
}

void tst_RoomERGeometry::onArrow_data()
{
    QTest::addColumn<int>("deg");
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<bool>("on");
    // Facing the rear, the arrow's frame is the screen's: 9 < y <= 21, |x| <= (21 - y) / 2.75.
    QTest::newRow("middle") << 0 << QPoint(161, 175) << true;
    // At 14 below the centre the half width is (21 - 14) / 2.75 = 2.5, so 2 pixels aside is on the
    // arrow and 3 is not.
    QTest::newRow("middle's edge") << 0 << QPoint(163, 175) << true;
    QTest::newRow("beside the middle") << 0 << QPoint(164, 175) << false;
    // The offset is exactly 9, and the lower limit is exclusive.
    QTest::newRow("base line") << 0 << QPoint(161, 170) << false;
    QTest::newRow("tip") << 0 << QPoint(161, 182) << true;
    QTest::newRow("past the tip") << 0 << QPoint(161, 183) << false;
    QTest::newRow("facing left") << 90 << QPoint(147, 161) << true;
    // The same 14 pixels from the centre as the row above, but on the side away from the tip.
    QTest::newRow("facing left, behind") << 90 << QPoint(175, 161) << false;
}

void tst_RoomERGeometry::onArrow()
{
    QFETCH(int, deg);
    QFETCH(QPoint, p);
    QFETCH(bool, on);
    QCOMPARE(RoomERGeometry::onArrow(p, 161, 161, deg), on);
}

// The arrow faces the rear in all these rows, so it covers about x 158 to 164 and y 171 to 182. A
// rectangle can overlap it without holding any of its corners, so corner checks alone are not
// enough.
void tst_RoomERGeometry::containsArrow_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("contains");
    QTest::newRow("around the tip") << QRect(155, 175, 10, 10) << true;
    // No corner inside, two edges crossed.
    QTest::newRow("strip across") << QRect(150, 176, 30, 2) << true;
    QTest::newRow("far") << QRect(200, 200, 10, 10) << false;
    // Rows 140 to 149 are where the arrow would lie if it faced the front; facing the rear it is
    // not there.
    QTest::newRow("behind") << QRect(155, 140, 10, 10) << false;
}

void tst_RoomERGeometry::containsArrow()
{
    QFETCH(QRect, rect);
    QFETCH(bool, contains);
    QCOMPARE(RoomERGeometry::containsArrow(rect, 161, 161, 0), contains);
}

void tst_RoomERGeometry::containsObject_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("contains");
    QTest::newRow("right arm's end") << QRect(165, 155, 10, 10) << true;
    // The rectangle's first column is 168, 7 to the right of the centre, and still counts;
    // starting one column later it does not.
    QTest::newRow("right arm's end on the edge") << QRect(168, 150, 10, 20) << true;
    QTest::newRow("just beyond") << QRect(169, 150, 10, 20) << false;
    // A corner sqrt(50) = 7.07 away.
    QTest::newRow("near corner") << QRect(166, 166, 4, 4) << true;
    // A corner sqrt(128) = 11.3 away, neither arm inside.
    QTest::newRow("far corner") << QRect(169, 169, 5, 5) << false;
    // The rectangle's own corners are all far from the centre, so it must be caught by holding the
    // object itself.
    QTest::newRow("around") << QRect(100, 100, 120, 120) << true;
}

void tst_RoomERGeometry::containsObject()
{
    QFETCH(QRect, rect);
    QFETCH(bool, contains);
    QCOMPARE(RoomERGeometry::containsObject(rect, 161, 161), contains);
}

// Each segment is tested against the diagonal from (0, 0) to (20, 20).
void tst_RoomERGeometry::isCross_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<bool>("cross");
    QTest::newRow("crossing") << QPoint(0, 10) << QPoint(20, 10) << true;
    QTest::newRow("apart") << QPoint(30, 0) << QPoint(30, 20) << false;
    // The segment starts on the diagonal and leaves it: sharing one point is enough.
    QTest::newRow("touching at an end") << QPoint(10, 10) << QPoint(10, 30) << true;
    // The segments overlap, yet lying along the same line is not a crossing.
    QTest::newRow("on the same line") << QPoint(0, 0) << QPoint(5, 5) << false;
}

void tst_RoomERGeometry::isCross()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(bool, cross);
    QCOMPARE(RoomERGeometry::isCross(p1, p2, QPoint(0, 0), QPoint(20, 20)), cross);
}

void tst_RoomERGeometry::arrowDirection_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("direction");
    QTest::newRow("below") << QPoint(161, 200) << 0;
    QTest::newRow("left") << QPoint(100, 161) << 90;
    QTest::newRow("above") << QPoint(161, 100) << 180;
    QTest::newRow("right") << QPoint(220, 161) << 270;
    // The pointer is 1 aside and 39 down: atan(1 / 39) = 1.47 degrees, rounded to 1. On the other
    // side it is 360 - 1.47 = 358.53, rounded to 359.
    QTest::newRow("below, a little left") << QPoint(160, 200) << 1;
    QTest::newRow("below, a little right") << QPoint(162, 200) << 359;
    // atan2 = -179.6: the console's formula says 360; the direction written is 0.
    QTest::newRow("just beside below") << QPoint(162, 300) << 0;
}

void tst_RoomERGeometry::arrowDirection()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, direction);
    QCOMPARE(RoomERGeometry::arrowDirectionTo(161, 161, pointer), direction);
}

// The reverse of room(): the pointer's distances from the centre give the proportions, and the
// signs say which corner is being dragged. 100 across and 50 down is twice as wide, aspect 20, the
// room half as high as it is wide.
void tst_RoomERGeometry::aspectFromCorner_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<int>("aspect");
    QTest::newRow("twice as wide") << QPoint(261, 211) << 1 << 1 << 20;
    QTest::newRow("twice as deep") << QPoint(211, 261) << 1 << 1 << 40;
    QTest::newRow("square") << QPoint(221, 221) << 1 << 1 << 30;
    QTest::newRow("top left, twice as wide") << QPoint(61, 111) << -1 << -1 << 20;
    // The pointer is left of the centre while the corner belongs on the right; -1 stands for no
    // aspect, so it must not be passed on as one.
    QTest::newRow("other quadrant") << QPoint(100, 211) << 1 << 1 << -1;
    // Only 10 across from the centre is too close, while the rows below are accepted with 11.
    QTest::newRow("near the centre") << QPoint(171, 200) << 1 << 1 << -1;
    // 200 across to 11 down is beyond the widest room, four to one, so the result stops at 0; the
    // deep case stops at 60 in the same way.
    QTest::newRow("very wide") << QPoint(361, 172) << 1 << 1 << 0;
    QTest::newRow("very deep") << QPoint(172, 361) << 1 << 1 << 60;
}

void tst_RoomERGeometry::aspectFromCorner()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(int, aspect);
    QCOMPARE(RoomERGeometry::aspectFromCorner(pointer, sx, sy), aspect);
}

// The arrow turns part of the way towards the direction of the move. The second figure in each
// minimum is a quarter of the remaining angle, 45 for 180 and 2 for 10, so the arrow slows down as
// it closes in and does not swing past the target.
void tst_RoomERGeometry::followDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("dLR");
    QTest::addColumn<int>("dFR");
    QTest::addColumn<int>("result");
    // Moving to the front (target 180) from facing the rear: u = -180, step
    // min((4 * 180 + 20) / 40, 45) = 18.
    QTest::newRow("half a turn away") << 0 << 0 << 4 << 18;
    // u = -10: min((4 * 40 + 20) / 40, 2) = 2
    QTest::newRow("short of the target") << 170 << 0 << 4 << 172;
    // The mirror of the row above: 10 too far turns back by the same 2.
    QTest::newRow("past the target") << 190 << 0 << 4 << 188;
    QTest::newRow("on the target") << 180 << 0 << 4 << 180;
    // A move of nothing has no direction, so the arrow keeps the one it had.
    QTest::newRow("no move") << 10 << 0 << 0 << 10;
    // u = -2: a step of at least one
    QTest::newRow("nearly there") << 178 << 0 << 4 << 179;
}

void tst_RoomERGeometry::followDirection()
{
    QFETCH(int, direction);
    QFETCH(int, dLR);
    QFETCH(int, dFR);
    QFETCH(int, result);
    QCOMPARE(RoomERGeometry::followDirection(direction, dLR, dFR), result);
}

// Here 0 is up and angles grow clockwise, with negative values on the left, unlike
// arrowDirectionTo, where 0 is down and results run from 0 to 359. The two can't be exchanged
// without converting.
void tst_RoomERGeometry::pointerBearing_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("bearing");
    QTest::newRow("up") << QPoint(161, 100) << 0;
    QTest::newRow("right") << QPoint(200, 161) << 90;
    QTest::newRow("down") << QPoint(161, 200) << 180;
    // -90 + 0.5 truncated towards zero
    QTest::newRow("left") << QPoint(100, 161) << -89;
}

void tst_RoomERGeometry::pointerBearing()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, bearing);
    QCOMPARE(RoomERGeometry::pointerBearing(pointer, QPoint(161, 161)), bearing);
}

// Runs without an application object, which is enough for plain arithmetic on points, rectangles
// and strings. A case that needs widgets or an event loop would need another main macro.
QTEST_APPLESS_MAIN(tst_RoomERGeometry)

#include "tst_roomergeometry.moc"
