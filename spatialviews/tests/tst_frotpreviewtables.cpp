// The preview's tables, what it shows for the motion's positions, and the shapes it draws,
// worked by hand from the keys.
#include "spatialviews/FrotGeometry.h"
#include "spatialviews/FrotPreviewMotion.h"
#include "spatialviews/FrotPreviewShapes.h"
#include "spatialviews/FrotPreviewTables.h"

#include "PreviewOutline.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using S = FrotPreviewSettings;
using Tables = FrotPreviewTables;
using Shapes = FrotPreviewShapes;

namespace {

// Keys from the stored words, as the preview takes them in.
S keyed(int x1, int y1, int x2, int y2)
{
    S s;
    s.speed[S::Degree] = 0;
    s.offsetXKey[0] = S::offsetFromStored(x1 + 63);
    s.offsetYKey[0] = S::offsetFromStored(y1 + 63);
    s.offsetXKey[1] = S::offsetFromStored(x2 + 63);
    s.offsetYKey[1] = S::offsetFromStored(y2 + 63);
    return s;
}

Tables built(const S& s)
{
    Tables t;
    t.build(s);
    return t;
}

} // namespace

class tst_FrotPreviewTables : public QObject
{
    Q_OBJECT

private slots:
    // The radius from key 1 (stored 0: 1) to key 2 (stored 62: 63), the line from (-63, 0) to
    // (63, 0), the angle of each tenth of a degree: whole steps of the way, truncated.
    void lineRadiusAndDegree()
    {
        S s = keyed(-63, 0, 63, 0);
        s.radiusKey[0] = S::radiusFromStored(0);
        s.radiusKey[1] = S::radiusFromStored(62);
        const Tables t = built(s);
        QCOMPARE(t.radius(0), 1);
        QCOMPARE(t.radius(1800), 32); // 1 + 62 x 1800 / 3599
        QCOMPARE(t.radius(3599), 63);
        QCOMPARE(t.lineX(0), -63);
        QCOMPARE(t.lineX(1799), -1); // -63 + 126 x 1799 / 3599
        QCOMPARE(t.lineX(1800), 0);
        QCOMPARE(t.lineX(3599), 63);
        QCOMPARE(t.lineY(1800), 0);
        QCOMPARE(t.degree(0), 0);
        QCOMPARE(t.degree(1234), 123);
        QCOMPARE(t.degree(3599), 359);
    }

    // The circle through the keys starts on key 1, turns clockwise on the screen (up first,
    // the parameters' y counting upwards) and reaches key 2 half way.
    void circle_data()
    {
        QTest::addColumn<QPoint>("key1");
        QTest::addColumn<QPoint>("key2");
        QTest::addColumn<int>("step");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("start on key 1") << QPoint(-63, 0) << QPoint(63, 0) << 0 << QPoint(-63, 0);
        QTest::newRow("a quarter: the top")
            << QPoint(-63, 0) << QPoint(63, 0) << 900 << QPoint(0, 63);
        QTest::newRow("half: key 2") << QPoint(-63, 0) << QPoint(63, 0) << 1800 << QPoint(63, 0);
        QTest::newRow("three quarters: the bottom")
            << QPoint(-63, 0) << QPoint(63, 0) << 2700 << QPoint(0, -63);
        // Key 1 lies at -135 degrees (-1350 tenths) from the centre: the quarter after it, at
        // 2250, is 89 to the right, beyond the field's edge.
        QTest::newRow("diagonal, right")
            << QPoint(-63, -63) << QPoint(63, 63) << 2250 << QPoint(89, 0);
        QTest::newRow("off centre") << QPoint(0, 0) << QPoint(0, 40) << 900 << QPoint(-20, 20);
    }
    void circle()
    {
        QFETCH(QPoint, key1);
        QFETCH(QPoint, key2);
        QFETCH(int, step);
        QFETCH(QPoint, point);
        const Tables t = built(keyed(key1.x(), key1.y(), key2.x(), key2.y()));
        QCOMPARE(QPoint(t.circleX(step), t.circleY(step)), point);
    }

    // The shape factors run in single precision from key 1's row to key 2's.
    void shapeFactors()
    {
        S s = keyed(0, 0, 0, 0);
        s.rratioKey[0] = 0;  // 0.1 across, 1.0 up
        s.rratioKey[1] = 18; // 1.0 across, 0.1 up
        const Tables t = built(s);
        QCOMPARE(t.rcx(0), double(0.1f));
        QCOMPARE(t.rcy(0), 1.0);
        QVERIFY(qAbs(t.rcx(1800) - 0.55012506) < 1e-7);
        QVERIFY(qAbs(t.rcx(3599) - 1.0) < 1e-6);
        QVERIFY(qAbs(t.rcy(3599) - 0.1) < 1e-6);
        // A key beyond the table's rows is the nearest row.
        s.rratioKey[0] = -3;
        s.rratioKey[1] = 40;
        const Tables clamped = built(s);
        QCOMPARE(clamped.rcx(0), double(0.1f));
        QVERIFY(qAbs(clamped.rcy(3599) - 0.1) < 1e-6);
    }

    // At constant speed along the ellipse the angles go through the quarter table of the
    // current R ratio (row 4: 4 at column 5, 15 at 20, 75 at 80), mirrored into each quadrant.
    void constantSpeedDegrees_data()
    {
        QTest::addColumn<int>("rotationMode");
        QTest::addColumn<int>("rratio");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("degree");
        QTest::newRow("first quadrant") << 1 << 4 << 50 << 4;
        QTest::newRow("right") << 1 << 4 << 900 << 90;
        QTest::newRow("second quadrant") << 1 << 4 << 1000 << 105;
        QTest::newRow("third quadrant") << 1 << 4 << 2000 << 195;
        QTest::newRow("fourth quadrant") << 1 << 4 << 3550 << 356;
        QTest::newRow("circle row") << 1 << 9 << 1000 << 100;
        QTest::newRow("ratio beyond the rows") << 1 << 19 << 1000 << 100;
        QTest::newRow("constant angular speed") << 0 << 4 << 1000 << 100;
    }
    void constantSpeedDegrees()
    {
        QFETCH(int, rotationMode);
        QFETCH(int, rratio);
        QFETCH(int, step);
        QFETCH(int, degree);
        S s = keyed(0, 0, 0, 0);
        s.rotationMode = rotationMode;
        s.rratio = rratio;
        QCOMPARE(built(s).degree(step), degree);
    }

    // What is shown: the tables at the motion's positions for the moving aspects, the current
    // values for the still ones, offsets at most 63 from the centre, lengths scaled 41 / 63.
    void frame_data()
    {
        QTest::addColumn<S>("settings");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");

        S still = keyed(-63, 0, 63, 0);
        still.radius = S::radiusFromStored(62);
        still.offsetX = S::offsetFromStored(126);
        still.offsetY = S::offsetFromStored(126);
        still.degree = 100;
        QTest::newRow("still: the current values")
            << still << QList<int>{3599, 3599, 900, 1234} << 100 << 41 << 41 << -41;
        S stored0 = still;
        stored0.radius = S::radiusFromStored(0);
        stored0.offsetX = S::offsetFromStored(0);
        stored0.offsetY = S::offsetFromStored(63);
        QTest::newRow("still: radius 1, left edge")
            << stored0 << QList<int>{0, 0, 0, 0} << 100 << 0 << -41 << 0;
        S turned = still;
        turned.rotationMode = 1;
        turned.rratio = 4;
        QTest::newRow("still, constant speed")
            << turned << QList<int>{0, 0, 0, 0} << 105 << 41 << 41 << -41;

        S moving = keyed(-63, 0, 63, 0);
        moving.radiusKey[0] = 1;
        moving.radiusKey[1] = 63;
        moving.speed[S::Radius] = 30;
        moving.speed[S::Offset] = 30;
        moving.speed[S::Degree] = 30;
        QTest::newRow("line, key 2")
            << moving << QList<int>{3599, 0, 3599, 1234} << 123 << 41 << 41 << 0;
        QTest::newRow("line, middle")
            << moving << QList<int>{1800, 0, 1800, 3600} << 0 << 20 << 0 << 0;
        S circling = moving;
        circling.offsetPathMode = 1;
        // The top of the circle is 63 up: 41 pixels above the centre.
        QTest::newRow("circle, top") << circling << QList<int>{0, 0, 900, 0} << 0 << 0 << 0 << -41;
        S stepped = moving;
        stepped.degreeStep = 10;
        QTest::newRow("degree in 10 degree steps")
            << stepped << QList<int>{0, 0, 0, 1299} << 120 << 0 << -41 << 0;
        stepped.degreeStep = 120;
        QTest::newRow("degree in 120 degree steps")
            << stepped << QList<int>{0, 0, 0, 2399} << 120 << 0 << -41 << 0;
        // A step under one degree would divide by nothing: it counts as one degree.
        stepped.degreeStep = 0;
        QTest::newRow("degree step 0")
            << stepped << QList<int>{0, 0, 0, 1234} << 123 << 0 << -41 << 0;
        S wide = keyed(-63, -63, 63, 63);
        wide.speed[S::Offset] = 30;
        wide.offsetPathMode = 1;
        QTest::newRow("circle beyond the edge")
            << wide << QList<int>{0, 0, 2250, 0} << 0 << 0 << 41 << 0;
    }
    void frame()
    {
        QFETCH(S, settings);
        QFETCH(QList<int>, positions);
        QFETCH(int, degree);
        QFETCH(int, radius);
        QFETCH(int, x);
        QFETCH(int, y);
        FrotPreviewMotion m;
        for (int a = 0; a < S::AspectCount; ++a)
            m.setPosition(S::Aspect(a), positions[a]);
        const FrotPreviewFrame f = built(settings).frame(settings, m);
        QCOMPARE(f.degree, degree);
        QCOMPARE(f.radius, radius);
        QCOMPARE(f.x, x);
        QCOMPARE(f.y, y);
    }

    void frameShape()
    {
        S s = keyed(0, 0, 0, 0);
        s.rratioKey[0] = 0;
        s.rratioKey[1] = 18;
        s.rratio = 4;
        FrotPreviewMotion m;
        m.setPosition(S::RRatio, 3599);
        // Still: the current R ratio's row.
        FrotPreviewFrame f = built(s).frame(s, m);
        QCOMPARE(f.rcx, double(0.5f));
        QCOMPARE(f.rcy, 1.0);
        // Moving: the table at the position.
        s.speed[S::RRatio] = 3;
        f = built(s).frame(s, m);
        QVERIFY(qAbs(f.rcx - 1.0) < 1e-6);
        QVERIFY(qAbs(f.rcy - 0.1) < 1e-6);
    }

    // The drawn shapes: the keys at the field's edges are 41 pixels either side of the centre;
    // the circle path through them fills the 84-pixel square; the rotation line ends on the
    // ellipse in the field's direction.
    void shapes_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<double>("rcx");
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("up") << 0 << 1.0 << QRect(15, 14, 84, 84) << QPoint(56, 14);
        QTest::newRow("right") << 90 << 1.0 << QRect(15, 14, 84, 84) << QPoint(97, 55);
        QTest::newRow("down") << 180 << 1.0 << QRect(15, 14, 84, 84) << QPoint(56, 96);
        QTest::newRow("left") << 270 << 1.0 << QRect(15, 14, 84, 84) << QPoint(15, 55);
        // Half as wide: semi-axes 21 and 41.5.
        QTest::newRow("narrow, 45") << 45 << 0.5 << QRect(36, 14, 43, 84) << QPoint(74, 37);
        QTest::newRow("narrow, 135") << 135 << 0.5 << QRect(36, 14, 43, 84) << QPoint(74, 73);
        QTest::newRow("narrow, 300") << 300 << 0.5 << QRect(36, 14, 43, 84) << QPoint(36, 44);
    }
    void shapes()
    {
        QFETCH(int, degree);
        QFETCH(double, rcx);
        QFETCH(QRect, field);
        QFETCH(QPoint, end);
        S s = keyed(-63, 0, 63, 0);
        s.offsetPathMode = 1;
        FrotPreviewFrame f;
        f.radius = 41;
        f.rcx = rcx;
        f.rcy = 1.0;
        f.degree = degree;
        const Shapes sh = Shapes::of(f, s);
        QCOMPARE(sh.centre, QPoint(56, 55));
        QCOMPARE(sh.field, field);
        QCOMPARE(sh.rotationEnd, end);
        QCOMPARE(sh.keyPoint[0], QPoint(15, 55));
        QCOMPARE(sh.keyPoint[1], QPoint(97, 55));
        QCOMPARE(sh.keySquare[0], QRect(12, 52, 7, 7));
        QVERIFY(sh.circlePath);
        QCOMPARE(sh.pathCircle, QRect(14, 14, 84, 84));
    }

    // The smallest field is still an ellipse of a few pixels.
    void smallestField()
    {
        FrotPreviewFrame f;
        f.radius = 0;
        const Shapes sh = Shapes::of(f, keyed(0, 0, 0, 0));
        QCOMPARE(sh.field, QRect(56, 55, 3, 3));
    }

    // On the picture: the keys are cyan squares, the line path dark blue between them, the
    // field's outline cyan.
    void drawn()
    {
        S s = keyed(-63, 40, 63, 40); // the path 26 pixels above the centre
        FrotPreviewFrame f;
        f.radius = 20;
        f.y = 20;
        QImage image(112, 109, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            Shapes::of(f, s).draw(p);
        }
        // The path runs over the keys' centres: their squares show above and below it.
        QCOMPARE(image.pixel(15, 27), Shapes::kFieldColour); // key 1: (15, 55 - 26)
        QCOMPARE(image.pixel(97, 31), Shapes::kFieldColour);
        QCOMPARE(image.pixel(56, 29), Shapes::kPathColour);
        QCOMPARE(image.pixel(40, 29), Shapes::kPathColour);
        QCOMPARE(image.pixel(40, 31), qRgb(0, 0, 0));
        // The field centred 20 below the centre, radius 20: its square of pixels runs from
        // (36, 55) to (77, 96); the rotation line goes up from (56, 75).
        QVERIFY(previewOutlineNear(image, QPoint(56, 96)));
        QVERIFY(previewOutlineNear(image, QPoint(36, 75)));
        QVERIFY(previewOutlineNear(image, QPoint(77, 75)));
        QCOMPARE(image.pixel(56, 65), Shapes::kFieldColour);
        QCOMPARE(image.pixel(66, 80), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(tst_FrotPreviewTables)
#include "tst_frotpreviewtables.moc"
