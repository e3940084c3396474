// The auto-doppler field's geometry on worked-out values: the zoom levels and the zoom fit,
// the mapping of decimetres to pixels and back, the source's position at every frame of
// straight and curved paths at two speeds and frame rates, the handles, the transit readout and
// the polyline with its start and end vertices.
#include "spatialviews/AutoDopplerSpeeds.h"
#include "spatialviews/CAutoDopplerFieldGeometry.h"

#include <QtTest>

#include <cmath>

using namespace AutoDopplerHelpers;
using Geometry = CAutoDopplerFieldGeometry;

namespace {

// The speed word of a speed in the scale.
double speedOf(int kmh)
{
    for (int k : AutoDopplerSpeeds::kKmH)
        if (k == kmh)
            return k;
    return -1;
}

// A straight path along the x axis through the vertex (0, 5 m), the transit at the vertex.
PathParameters straightPath(double kmh, int frameCode)
{
    PathParameters p;
    p.offset = {0.0, 50.0};
    p.angle = 0.0;
    p.curve = 64;
    p.transitPoint = {0.0, 50.0};
    p.speed = speedOf(int(kmh));
    p.timeRefFrames = frameCode;
    p.transitTime = 100000;
    return p;
}

constexpr int kFrames25 = 4;
constexpr int kFrames30 = 0;

bool near(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

Q_DECLARE_METATYPE(AutoDopplerHelpers::Vector2<double>)

class tst_CAutoDopplerFieldGeometry : public QObject
{
    Q_OBJECT

private slots:
    void zoom_data();
    void zoom();
    void zoomAboveTheTopKeepsTheLevel();
    void zoomFit_data();
    void zoomFit();
    void mapping_data();
    void mapping();
    void deviceToLogical();
    void frameCounts_data();
    void frameCounts();
    void straightWalk_data();
    void straightWalk();
    void walkCases_data();
    void walkCases();
    void startAtTheTransitIsTheTransitAsRead();
    void startPointClampedQueueNot();
    void walkStopsAtItsLimit();
    void curvedFirstFrameEndsOnTheLastWholeSample();
    void curvedWalkStaysOnThePathAndMirrors();
    void handlesOfAStraightPath();
    void curveHandlesLieAtTheGuideRadius_data();
    void curveHandlesLieAtTheGuideRadius();
    void rotationHandleOnTheConcaveSide_data();
    void rotationHandleOnTheConcaveSide();
    void transitReadout_data();
    void transitReadout();
    void transitAtTheOriginKeepsTheBearing();
    void polylineHoldsStartAndEndAsVertices();
};

void tst_CAutoDopplerFieldGeometry::zoom_data()
{
    QTest::addColumn<double>("slider");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("areaSize");
    QTest::addColumn<double>("zoomScale");
    QTest::addColumn<double>("grid");
    QTest::newRow("100: the closest") << 100.0 << 1.0 << 0 << 200.0 << 64.0 << 25.0;
    QTest::newRow("0: the whole plane") << 0.0 << 64.0 << 6 << 12800.0 << 1.0 << 1600.0;
    QTest::newRow("50") << 50.0 << 8.0 << 3 << 1600.0 << 8.0 << 200.0;
    // 2^(25 * 6 / 100) = 2^1.5 = 2.828: level 2, 565.7 decimetres across.
    QTest::newRow("75") << 75.0 << std::pow(2.0, 1.5) << 2 << 200.0 * std::pow(2.0, 1.5)
                        << 64.0 / std::pow(2.0, 1.5) << 100.0;
}

void tst_CAutoDopplerFieldGeometry::zoom()
{
    QFETCH(double, slider);
    QFETCH(double, factor);
    QFETCH(int, level);
    QFETCH(double, areaSize);
    QFETCH(double, zoomScale);
    QFETCH(double, grid);
    Geometry g;
    g.setZoom(slider);
    QCOMPARE(g.zoomSliderValue(), slider);
    QVERIFY(near(g.zoomFactor(), factor, 1e-12));
    QCOMPARE(g.zoomLevel(), level);
    QVERIFY(near(g.areaSize(), areaSize, 1e-9));
    QVERIFY(near(g.zoomScale(), zoomScale, 1e-9));
    QCOMPARE(g.gridInterval(), grid);
}

void tst_CAutoDopplerFieldGeometry::zoomAboveTheTopKeepsTheLevel()
{
    // The zoom fit's 101: a factor of 2^-0.06 below 1 picks no level; the visible width
    // shrinks below 200 decimetres all the same.
    Geometry g;
    g.setZoom(50.0);
    g.setZoom(101.0);
    QCOMPARE(g.zoomLevel(), 3);
    QCOMPARE(g.gridInterval(), 200.0);
    QVERIFY(near(g.zoomFactor(), std::pow(2.0, -0.06)));
    QVERIFY(near(g.areaSize(), 200.0 * std::pow(2.0, -0.06)));
    QVERIFY(near(g.zoomScale(), 12800.0 / (200.0 * std::pow(2.0, -0.06))));
}

void tst_CAutoDopplerFieldGeometry::zoomFit_data()
{
    QTest::addColumn<Vector2<double>>("start");
    QTest::addColumn<Vector2<double>>("transit");
    QTest::addColumn<Vector2<double>>("end");
    QTest::addColumn<int>("slider");
    QTest::newRow("within 100") << Vector2<double>{-100.9, 99} << Vector2<double>{0, 50}
                                << Vector2<double>{100, -100} << 101;
    // z = 2: 101 - 100/6 = 84.3.
    QTest::newRow("101 on the end")
        << Vector2<double>{0, 0} << Vector2<double>{0, 50} << Vector2<double>{0, -101} << 84;
    // z = 32: 101 - 500/6 = 17.7.
    QTest::newRow("3200 on the transit")
        << Vector2<double>{0, 0} << Vector2<double>{3200, 0} << Vector2<double>{0, 0} << 17;
    // z = 64: 101 - 100 = 1.
    QTest::newRow("beyond 3200 on the start")
        << Vector2<double>{-3201, 0} << Vector2<double>{} << Vector2<double>{} << 1;
}

void tst_CAutoDopplerFieldGeometry::zoomFit()
{
    QFETCH(Vector2<double>, start);
    QFETCH(Vector2<double>, transit);
    QFETCH(Vector2<double>, end);
    QFETCH(int, slider);
    QCOMPARE(Geometry::zoomFitSliderValue(start, transit, end), slider);
}

void tst_CAutoDopplerFieldGeometry::mapping_data()
{
    QTest::addColumn<double>("slider");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("device");
    // At 64 pixels... 12800 / 247 plane units a pixel: the listener at the area's centre.
    QTest::newRow("origin") << 100.0 << 0.0 << 0.0 << QPoint(144, 142);
    QTest::newRow("right edge") << 100.0 << 100.0 << 0.0 << QPoint(268, 142);
    QTest::newRow("left edge") << 100.0 << -100.0 << 0.0 << QPoint(21, 142);
    // (-3200 + 6400) * 247 / 12800 = 61.75; (-3200 + 6400) * 239 / 12800 = 59.75.
    QTest::newRow("front left") << 100.0 << -50.0 << 50.0 << QPoint(82, 82);
    // -9600 * 247 / 12800 = -185.25, truncated toward zero.
    QTest::newRow("beyond the left") << 100.0 << -250.0 << 0.0 << QPoint(-164, 142);
    // The whole plane: 6400 * 247 / 12800 + 3200 * 247 / 12800 = 185.25.
    QTest::newRow("whole plane, back right")
        << 0.0 << 3200.0 << -3200.0 << QPoint(21 + 185, 23 + 179);
}

void tst_CAutoDopplerFieldGeometry::mapping()
{
    QFETCH(double, slider);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, device);
    Geometry g;
    g.setZoom(slider);
    QCOMPARE(g.logicalToDevice({x, y}), device);
    QCOMPARE(g.logicalXToDeviceX(x), device.x());
    QCOMPARE(g.logicalYToDeviceY(y), device.y());
}

void tst_CAutoDopplerFieldGeometry::deviceToLogical()
{
    Geometry g;
    // The centre pixel is not quite the origin: 123 * 12800 / 247 = 6374.089 and
    // 119 * 12800 / 239 = 6373.222 of the 6400 of the plane's half, over 64.
    const Vector2<double> c = g.deviceToLogical(QPoint(144, 142));
    QVERIFY(near(c.x, (-6400.0 + 1574400.0 / 247.0) / 64.0));
    QVERIFY(near(c.x, -0.404858, 1e-6));
    QVERIFY(near(c.y, 0.418410, 1e-6));
    QVERIFY(near(g.deviceXToLogicalX(21), -100.0));
    QVERIFY(near(g.deviceYToLogicalY(23), 100.0));
    // 23 pixels right of the centre column: 146 * 12800 / 247 - 6400 = 1165.99, over 64.
    QVERIFY(near(g.deviceLengthToLogicalLength(23), 18.218623, 1e-6));
    g.setZoom(0.0);
    QVERIFY(near(g.deviceLengthToLogicalLength(23), 1165.991902, 1e-6));
}

void tst_CAutoDopplerFieldGeometry::frameCounts_data()
{
    QTest::addColumn<long>("ticks");
    QTest::addColumn<int>("frameCode");
    QTest::addColumn<long>("frames");
    QTest::newRow("30 fps, 610: the half frame dropped") << 610L << kFrames30 << 30L;
    QTest::newRow("30 fps, -610") << -610L << kFrames30 << -30L;
    QTest::newRow("30 fps, 599") << 599L << 3 << 29L;
    QTest::newRow("25 fps, -600") << -600L << kFrames25 << -25L;
    QTest::newRow("25 fps, 1200") << 1200L << kFrames25 << 50L;
    QTest::newRow("24 fps, 625") << 625L << 5 << 25L;
    QTest::newRow("24 fps, 24 ticks") << 24L << 5 << 0L;
    QTest::newRow("one hour two seconds") << 3601L * 600 + 600 << kFrames30 << 108060L;
}

void tst_CAutoDopplerFieldGeometry::frameCounts()
{
    QFETCH(long, ticks);
    QFETCH(int, frameCode);
    QFETCH(long, frames);
    QCOMPARE(framesOfTicks(ticks, frameCode), frames);
}

void tst_CAutoDopplerFieldGeometry::straightWalk_data()
{
    QTest::addColumn<int>("kmh");
    QTest::addColumn<int>("frameCode");
    QTest::addColumn<long>("before");
    QTest::addColumn<long>("after");
    QTest::addColumn<int>("framesBefore");
    QTest::addColumn<double>("step");
    // 90 km/h at 25 frames: 10000 * 90 / 90000 = 10 decimetres a frame; 600 ticks before the
    // transit are 25 frames, 1200 after are 50.
    QTest::newRow("90 km/h, 25 fps") << 90 << kFrames25 << 600L << 1200L << 25 << 10.0;
    // 54 km/h at 30 frames: 540000 / 108000 = 5 decimetres a frame.
    QTest::newRow("54 km/h, 30 fps") << 54 << kFrames30 << 600L << 300L << 30 << 5.0;
}

void tst_CAutoDopplerFieldGeometry::straightWalk()
{
    QFETCH(int, kmh);
    QFETCH(int, frameCode);
    QFETCH(long, before);
    QFETCH(long, after);
    QFETCH(int, framesBefore);
    QFETCH(double, step);
    PathParameters p = straightPath(kmh, frameCode);
    p.startTime = p.transitTime - before;
    p.endTime = p.transitTime + after;
    const int framesAfter = int(framesOfTicks(after, frameCode));
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcPoints(p, q);
    QCOMPARE(int(q.size()), framesBefore + 1 + framesAfter);
    for (int i = 0; i < int(q.size()); ++i) {
        const double x = (i - framesBefore) * step;
        QVERIFY2(q[std::size_t(i)] == (Vector2<double>{x, 50.0}), qPrintable(QString::number(i)));
    }
    QVERIFY(g.startReached());
    QVERIFY(g.endReached());
    QCOMPARE(g.startPoint(), (Vector2<double>{-framesBefore * step, 50.0}));
    QCOMPARE(g.endPoint(), (Vector2<double>{framesAfter * step, 50.0}));
}

void tst_CAutoDopplerFieldGeometry::walkCases_data()
{
    QTest::addColumn<long>("start");
    QTest::addColumn<long>("end");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("frontX");
    QTest::addColumn<double>("backX");
    QTest::addColumn<bool>("startReached");
    QTest::addColumn<bool>("endReached");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    // 90 km/h at 25 frames, 10 decimetres and 24 ticks a frame, from the transit at x = 0.
    // Both after the transit: frames 10 to 20 forward.
    QTest::newRow("after the transit")
        << 240L << 480L << 11 << 100.0 << 200.0 << true << true << 100.0 << 200.0;
    // Both before it: frames -20 to -10 backward.
    QTest::newRow("before the transit")
        << -480L << -240L << 11 << -200.0 << -100.0 << true << true << -200.0 << -100.0;
    // Start and end in one frame after the transit: no position but where the walk stopped.
    QTest::newRow("one frame after")
        << 240L << 240L << 1 << 100.0 << 100.0 << true << true << 100.0 << 100.0;
    QTest::newRow("one frame before")
        << -240L << -240L << 1 << -100.0 << -100.0 << true << true << -100.0 << -100.0;
    // The end before the start after the transit: the walk never meets the start frame and
    // leaves the one position where it stopped, at the end frame.
    QTest::newRow("end before start")
        << 480L << 240L << 1 << 100.0 << 100.0 << false << false << 0.0 << 0.0;
    // Less than a frame before the transit and an end after it.
    QTest::newRow("start within a frame")
        << -23L << 48L << 3 << 0.0 << 20.0 << true << true << 0.0 << 20.0;
    // An end within a frame after the transit: the transit is the end.
    QTest::newRow("end within a frame")
        << -48L << 23L << 3 << -20.0 << 0.0 << true << true << -20.0 << 0.0;
}

void tst_CAutoDopplerFieldGeometry::walkCases()
{
    QFETCH(long, start);
    QFETCH(long, end);
    QFETCH(int, size);
    QFETCH(double, frontX);
    QFETCH(double, backX);
    QFETCH(bool, startReached);
    QFETCH(bool, endReached);
    QFETCH(double, startX);
    QFETCH(double, endX);
    PathParameters p = straightPath(90, kFrames25);
    p.startTime = p.transitTime + start;
    p.endTime = p.transitTime + end;
    Geometry g;
    SoundSourcePosBuffer q{{9, 9}};
    g.calcPoints(p, q);
    QCOMPARE(int(q.size()), size);
    QCOMPARE(q.front(), (Vector2<double>{frontX, 50.0}));
    QCOMPARE(q.back(), (Vector2<double>{backX, 50.0}));
    QCOMPARE(g.startReached(), startReached);
    QCOMPARE(g.endReached(), endReached);
    if (startReached)
        QCOMPARE(g.startPoint(), (Vector2<double>{startX, 50.0}));
    if (endReached)
        QCOMPARE(g.endPoint(), (Vector2<double>{endX, 50.0}));
}

void tst_CAutoDopplerFieldGeometry::startAtTheTransitIsTheTransitAsRead()
{
    // A transit point off the path: the queue holds the path's point across from it, the start
    // and end points are the transit point itself.
    PathParameters p = straightPath(90, kFrames25);
    p.transitPoint = {30.0, 80.0};
    p.startTime = p.endTime = p.transitTime;
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcPoints(p, q);
    QCOMPARE(int(q.size()), 1);
    QCOMPARE(q.front(), (Vector2<double>{30.0, 50.0}));
    QVERIFY(g.startReached() && g.endReached());
    QCOMPARE(g.startPoint(), (Vector2<double>{30.0, 80.0}));
    QCOMPARE(g.endPoint(), (Vector2<double>{30.0, 80.0}));
}

void tst_CAutoDopplerFieldGeometry::startPointClampedQueueNot()
{
    // 1500 frames of 10 decimetres before the transit: the start stands at x = -15000, past
    // the drawn part of the path, and is drawn at its end, -14000.
    PathParameters p = straightPath(90, kFrames25);
    p.startTime = p.transitTime - 60 * 600;
    p.endTime = p.transitTime + 600;
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcPoints(p, q);
    QCOMPARE(int(q.size()), 1500 + 1 + 25);
    QCOMPARE(q.front(), (Vector2<double>{-15000.0, 50.0}));
    QCOMPARE(g.startPoint(), (Vector2<double>{-14000.0, 50.0}));
    QCOMPARE(g.endPoint(), (Vector2<double>{250.0, 50.0}));
}

void tst_CAutoDopplerFieldGeometry::walkStopsAtItsLimit()
{
    // 400000 frames of 10 decimetres would go 4000000 back; the samples stop at -3400000, the
    // last frame reached is 339999 at -3399990, and no start is placed.
    PathParameters p = straightPath(90, kFrames25);
    p.transitTime = 20000000;
    p.startTime = p.transitTime - 400000L * 24;
    p.endTime = p.transitTime + 240;
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcPoints(p, q);
    QVERIFY(!g.startReached());
    QVERIFY(g.endReached());
    QCOMPARE(int(q.size()), 339999 + 1 + 10);
    QCOMPARE(q.front(), (Vector2<double>{-3399990.0, 50.0}));
}

void tst_CAutoDopplerFieldGeometry::curvedFirstFrameEndsOnTheLastWholeSample()
{
    // Curve 0: a = 2^-1 / -200 = -0.0025, y = 50 - 0.0025 t^2 at angle 0. The chords from the
    // vertex, sqrt(1 + a^2 (2k - 1)^2), sum to 9.00303 after 9 samples; the tenth (1.00113)
    // overruns the 0.99697 left, so the first frame's position is P(9) = (9, 49.7975), and
    // the walk goes on from 9 + 0.99697 / 1.00113 = 9.99585.
    PathParameters p = straightPath(90, kFrames25);
    p.curve = 0;
    p.startTime = p.transitTime;
    p.endTime = p.transitTime + 48;
    QVERIFY(near(p.curvature(), -0.0025, 1e-15));
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcPoints(p, q);
    QCOMPARE(int(q.size()), 3);
    QVERIFY(near(q[1].x, 9.0, 1e-12));
    QVERIFY(near(q[1].y, 49.7975, 1e-12));
    // The second frame starts at 9.99585 and also overruns on its tenth sample: its last
    // whole sample is 18.99585.
    QVERIFY(near(q[2].x, 18.99585, 1e-5));
    QVERIFY(near(q[2].y, 50.0 - 0.0025 * q[2].x * q[2].x, 1e-12));
}

void tst_CAutoDopplerFieldGeometry::curvedWalkStaysOnThePathAndMirrors()
{
    // A path bent the other way (curve 120, a = 2^-2 / 200) turned by 30 degrees around a
    // vertex off the listener, walked 40 frames each way at 54 km/h and 30 frames: every
    // position lies on the path, and the two sides mirror each other in the path's frame.
    PathParameters p = straightPath(54, kFrames30);
    p.curve = 120;
    p.angle = 30.0;
    p.offset = {-100.0, 200.0};
    p.transitPoint = p.offset;
    p.startTime = p.transitTime - 40 * 20;
    p.endTime = p.transitTime + 40 * 20;
    const double a = 0.25 / 200.0;
    QVERIFY(near(p.curvature(), a, 1e-15));
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcPoints(p, q);
    QCOMPARE(int(q.size()), 81);
    const double theta = 30.0 * Pi / 180.0;
    double previous = -1e9;
    for (int i = 0; i < 81; ++i) {
        const Vector2<double> v = q[std::size_t(i)];
        const double t = pathParameterOf(v, theta, p.offset);
        const double w =
            (v.x - p.offset.x) * std::sin(theta) + (v.y - p.offset.y) * std::cos(theta);
        QVERIFY2(near(w, a * t * t, 1e-9), qPrintable(QString::number(i)));
        QVERIFY(t > previous);
        previous = t;
        const double mirrored = pathParameterOf(q[std::size_t(80 - i)], theta, p.offset);
        QVERIFY(near(t, -mirrored, 1e-9));
    }
    // Each frame covers at most 5 decimetres of path and loses less than one sample of it.
    for (int i = 40; i < 80; ++i) {
        const double t0 = pathParameterOf(q[std::size_t(i)], theta, p.offset);
        const double t1 = pathParameterOf(q[std::size_t(i + 1)], theta, p.offset);
        QVERIFY(t1 - t0 > 3.9 && t1 - t0 < 5.1);
    }
    QCOMPARE(g.startPoint(), q.front());
    QCOMPARE(g.endPoint(), q.back());
}

void tst_CAutoDopplerFieldGeometry::handlesOfAStraightPath()
{
    // 46 pixels of the 247 across 200 decimetres: 37.247 decimetres along the path each way;
    // the rotation handle 18.2186 decimetres ahead of the vertex (23 pixels right of the
    // centre column, in decimetres).
    PathParameters p = straightPath(90, kFrames25);
    Geometry g;
    g.calcClossPoint(p);
    g.calcAngPoint(p);
    const double l = 46.0 * 200.0 / 247.0;
    QCOMPARE(g.curveHandlePlus(), (Vector2<double>{l, 50.0}));
    QCOMPARE(g.curveHandleMinus(), (Vector2<double>{-l, 50.0}));
    QVERIFY(near(g.rotationHandle().x, 0.0));
    QVERIFY(near(g.rotationHandle().y, 50.0 + 18.218623, 1e-6));
}

void tst_CAutoDopplerFieldGeometry::curveHandlesLieAtTheGuideRadius_data()
{
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("slider");
    QTest::newRow("curve 0, closest") << 0 << 100.0;
    QTest::newRow("curve 127, closest") << 127 << 100.0;
    QTest::newRow("curve 65, whole plane") << 65 << 0.0;
    QTest::newRow("curve 40, slider 50") << 40 << 50.0;
}

void tst_CAutoDopplerFieldGeometry::curveHandlesLieAtTheGuideRadius()
{
    QFETCH(int, curve);
    QFETCH(double, slider);
    PathParameters p = straightPath(90, kFrames25);
    p.curve = curve;
    p.angle = -45.0;
    p.offset = {20.0, -30.0};
    Geometry g;
    g.setZoom(slider);
    g.calcClossPoint(p);
    const double l = 46.0 * g.areaSize() / 247.0;
    for (const Vector2<double>& h : {g.curveHandlePlus(), g.curveHandleMinus()}) {
        QVERIFY(near(std::hypot(h.x - p.offset.x, h.y - p.offset.y), l, 1e-6 * l));
        const double t = pathParameterOf(h, p.theta(), p.offset);
        const Vector2<double> onPath = parabolaFunc(t, p.theta(), p.curvature(), p.offset);
        QVERIFY(near(onPath.x, h.x, 1e-9) && near(onPath.y, h.y, 1e-9));
    }
    QVERIFY(pathParameterOf(g.curveHandlePlus(), p.theta(), p.offset) > 0);
    QVERIFY(pathParameterOf(g.curveHandleMinus(), p.theta(), p.offset) < 0);
}

void tst_CAutoDopplerFieldGeometry::rotationHandleOnTheConcaveSide_data()
{
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("side");
    QTest::newRow("straight") << 64 << 1.0;
    QTest::newRow("bent towards (sin, cos)") << 100 << 1.0;
    QTest::newRow("bent away") << 63 << -1.0;
}

void tst_CAutoDopplerFieldGeometry::rotationHandleOnTheConcaveSide()
{
    QFETCH(int, curve);
    QFETCH(double, side);
    PathParameters p = straightPath(90, kFrames25);
    p.curve = curve;
    p.angle = 90.0;
    p.offset = {10.0, 10.0};
    Geometry g;
    g.calcAngPoint(p);
    // At 90 degrees (sin, cos) points to the right.
    QVERIFY(near(g.rotationHandle().x, 10.0 + side * 18.218623, 1e-6));
    QVERIFY(near(g.rotationHandle().y, 10.0, 1e-6));
}

void tst_CAutoDopplerFieldGeometry::transitReadout_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("bearing");
    QTest::addColumn<int>("distance");
    QTest::newRow("behind") << 0.0 << -30.0 << 180 << 30;
    QTest::newRow("ahead") << 0.0 << 50.0 << 0 << 50;
    QTest::newRow("right") << 40.0 << 0.0 << 90 << 40;
    QTest::newRow("left") << -40.0 << 0.0 << -90 << 40;
    // The diagonals: with the console's pi, a little short, atan(1) comes to 45.0000000000001
    // degrees, and the truncation of 90 less that gives 44 at the front.
    QTest::newRow("front right") << 30.0 << 30.0 << 44 << 42;
    QTest::newRow("back right") << 30.0 << -30.0 << 135 << 42;
    QTest::newRow("front left") << -30.0 << 30.0 << -44 << 42;
    QTest::newRow("back left") << -30.0 << -30.0 << -135 << 42;
    // atan(2) = 63.43 degrees: 90 - 63.43 = 26.57, truncated.
    QTest::newRow("steep front right") << 10.0 << 20.0 << 26 << 22;
}

void tst_CAutoDopplerFieldGeometry::transitReadout()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, bearing);
    QFETCH(int, distance);
    PathParameters p;
    p.transitPoint = {x, y};
    Geometry g;
    g.calcTransit(p);
    QCOMPARE(g.transitBearing(), bearing);
    QCOMPARE(g.transitDistance(), distance);
}

void tst_CAutoDopplerFieldGeometry::transitAtTheOriginKeepsTheBearing()
{
    PathParameters p;
    p.transitPoint = {30.0, -30.0};
    Geometry g;
    g.calcTransit(p);
    p.transitPoint = {0.0, 0.0};
    g.calcTransit(p);
    QCOMPARE(g.transitBearing(), 135);
    QCOMPARE(g.transitDistance(), 0);
}

void tst_CAutoDopplerFieldGeometry::polylineHoldsStartAndEndAsVertices()
{
    // At the closest zoom the step is 15: 1866 points from -14000. The start at -250 falls
    // between -260 (the 917th sample, index 916) and -245, the end at 500 between 490 and 505
    // (index 966 + 1); the two extra vertices leave room for 1864 samples.
    PathParameters p = straightPath(90, kFrames25);
    p.startTime = p.transitTime - 600;
    p.endTime = p.transitTime + 1200;
    Geometry g;
    SoundSourcePosBuffer q;
    g.calcFieldArea(p, q);
    const QPolygon& line = g.parabolaPoints();
    QCOMPARE(line.size(), 1866);
    QCOMPARE(line[0], g.logicalToDevice({-14000.0, 50.0}));
    QCOMPARE(line[916], g.logicalToDevice({-260.0, 50.0}));
    QCOMPARE(line[917], g.logicalToDevice({-250.0, 50.0}));
    QCOMPARE(line[917], QPoint(-164, 82));
    QCOMPARE(line[918], g.logicalToDevice({-245.0, 50.0}));
    QCOMPARE(line[967], g.logicalToDevice({490.0, 50.0}));
    QCOMPARE(line[968], g.logicalToDevice({500.0, 50.0}));
    QCOMPARE(line[969], g.logicalToDevice({505.0, 50.0}));
    QCOMPARE(line.last(), g.logicalToDevice({-14000.0 + 1863 * 15.0, 50.0}));
}

QTEST_GUILESS_MAIN(tst_CAutoDopplerFieldGeometry)
#include "tst_cautodopplerfieldgeometry.moc"
