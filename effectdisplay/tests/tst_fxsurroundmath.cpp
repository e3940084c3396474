// The geometry of the surround effects: angles, cube roots, room limits, the doppler path's
// closest approach, rotation steps and the doppler times.
#include "effectdisplay/FxSurroundMath.h"

#include <QtTest>

#include <climits>
#include <cmath>

class tst_FxSurroundMath : public QObject
{
    Q_OBJECT

private slots:
    void atan2_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("angle");
        QTest::newRow("0-degree axis") << 0 << 5 << 0;
        QTest::newRow("origin") << 0 << 0 << 180;
        QTest::newRow("180-degree axis") << 0 << -5 << 180;
        QTest::newRow("first diagonal") << 5 << 5 << 45;
        QTest::newRow("90-degree axis") << 5 << 0 << 90;
        QTest::newRow("second diagonal") << 5 << -5 << 135;
        QTest::newRow("third diagonal") << -5 << -5 << 225;
        QTest::newRow("270-degree axis") << -5 << 0 << 270;
        QTest::newRow("fourth diagonal") << -5 << 5 << 315;
        QTest::newRow("30 degrees") << 577 << 1000 << 30;
        QTest::newRow("60 degrees") << 1000 << 577 << 60;
        QTest::newRow("120 degrees") << 1000 << -577 << 120;
        QTest::newRow("210 degrees") << -577 << -1000 << 210;
        QTest::newRow("300 degrees") << -1000 << 577 << 300;
        QTest::newRow("330 degrees") << -577 << 1000 << 330;
        // Within half a degree below the 0-degree axis the angle is 0, not 360.
        QTest::newRow("just below the 0-degree axis") << -1 << 1000 << 0;
        QTest::newRow("just below it, far out") << -100 << INT_MAX << 0;
        QTest::newRow("most negative int") << INT_MIN << 0 << 270;
        QTest::newRow("both extreme") << INT_MIN << INT_MIN << 225;
    }
    void atan2()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, angle);
        QCOMPARE(fxAtan2(a, b), angle);
    }

    void atan2FollowsTheRealAngle()
    {
        // Within a degree of the true angle all round the circle.
        for (int deg = 0; deg < 360; deg += 7) {
            const double r = deg * M_PI / 180;
            const int a = int(std::lround(1000 * std::sin(r)));
            const int b = int(std::lround(1000 * std::cos(r)));
            const int got = fxAtan2(a, b);
            const int diff = std::abs(got - deg);
            QVERIFY2(std::min(diff, 360 - diff) <= 1, qPrintable(QString::number(deg)));
            QVERIFY(got >= 0 && got < 360);
        }
    }

    void atanTable()
    {
        QCOMPARE(int(aAtanTbl[0]), 0);
        QCOMPARE(int(aAtanTbl[64]), 27); // atan(0.5) = 26.57
        QCOMPARE(int(aAtanTbl[128]), 45);
        for (int i = 1; i < 129; ++i)
            QVERIFY(aAtanTbl[i] >= aAtanTbl[i - 1]);
    }

    void cubeRoot_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("root");
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("one") << 1.0 << 1.0;
        QTest::newRow("27") << 27.0 << 3.0;
        QTest::newRow("negative") << -8.0 << -2.0;
        QTest::newRow("below one") << 0.001 << 0.1;
        QTest::newRow("small negative") << -0.125 << -0.5;
        QTest::newRow("large") << 1e9 << 1000.0;
        QTest::newRow("large negative") << -3.375e12 << -15000.0;
    }
    void cubeRoot()
    {
        QFETCH(double, x);
        QFETCH(double, root);
        const double tolerance = 1e-6 * std::max(1.0, std::fabs(root));
        QVERIFY(std::fabs(fxCubeRoot(x) - root) <= tolerance);
        QVERIFY(std::fabs(double(fxLongCubeRoot(x)) - root) <= tolerance);
    }

    void cubeRootOfNonFinite()
    {
        QVERIFY(std::isinf(fxCubeRoot(INFINITY)));
        QVERIFY(fxCubeRoot(-INFINITY) < 0);
        QVERIFY(std::isnan(fxCubeRoot(NAN)));
    }

    void roomLimits_data()
    {
        QTest::addColumn<int>("aspect");
        QTest::addColumn<int>("lrMin");
        QTest::addColumn<int>("lrMax");
        QTest::addColumn<int>("frMin");
        QTest::addColumn<int>("frMax");
        QTest::newRow("square room spans the field") << 30 << 0 << 126 << 0 << 126;
        QTest::newRow("narrowest") << 60 << 53 << 73 << 0 << 126;
        QTest::newRow("shallowest") << 0 << 0 << 126 << 53 << 73;
        QTest::newRow("beyond the range as the narrowest") << 16000 << 53 << 73 << 0 << 126;
        QTest::newRow("negative as the shallowest") << -4 << 0 << 126 << 53 << 73;
    }
    void roomLimits()
    {
        QFETCH(int, aspect);
        const FxRoomLimits r = fxRoomLimits(aspect);
        QTEST(r.lrMin, "lrMin");
        QTEST(r.lrMax, "lrMax");
        QTEST(r.frMin, "frMin");
        QTEST(r.frMax, "frMax");
    }

    void roomsNarrowSteadily()
    {
        for (int a = 30; a < 60; ++a) {
            const FxRoomLimits wide = fxRoomLimits(a), narrow = fxRoomLimits(a + 1);
            QVERIFY(narrow.lrMin >= wide.lrMin && narrow.lrMax <= wide.lrMax);
            QCOMPARE(wide.lrMin + wide.lrMax, 126);
        }
        for (int a = 29; a > 0; --a) {
            const FxRoomLimits wide = fxRoomLimits(a), narrow = fxRoomLimits(a - 1);
            QVERIFY(narrow.frMin >= wide.frMin && narrow.frMax <= wide.frMax);
        }
    }

    void facing_data()
    {
        QTest::addColumn<int>("fromLR");
        QTest::addColumn<int>("fromFR");
        QTest::addColumn<int>("toLR");
        QTest::addColumn<int>("toFR");
        QTest::addColumn<int>("direction");
        QTest::newRow("listener behind the source") << 63 << 0 << 63 << 126 << 180;
        QTest::newRow("listener in front") << 63 << 126 << 63 << 0 << 0;
        QTest::newRow("listener to the right") << 0 << 63 << 126 << 63 << 270;
        QTest::newRow("listener to the left") << 126 << 63 << 0 << 63 << 90;
        QTest::newRow("farthest corners") << INT_MIN << INT_MIN << INT_MAX << INT_MAX << 225;
    }
    void facing()
    {
        QFETCH(int, fromLR);
        QFETCH(int, fromFR);
        QFETCH(int, toLR);
        QFETCH(int, toFR);
        QFETCH(int, direction);
        QCOMPARE(fxFacingDirection(fromLR, fromFR, toLR, toFR), direction);
    }

    void straightApproach_data()
    {
        QTest::addColumn<int>("inflLR");
        QTest::addColumn<int>("inflFR");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("passing 10 m in front") << 3200 << 3300 << 180 << 6400 << 6500;
        QTest::newRow("influence point off along the path") << 3500 << 3300 << 180 << 6400 << 6500;
        QTest::newRow("passing 10 m to the right, front to back")
            << 3300 << 3200 << 90 << 6500 << 6400;
        QTest::newRow("through the listener") << 3200 << 3200 << 45 << 6400 << 6400;
    }
    void straightApproach()
    {
        QFETCH(int, inflLR);
        QFETCH(int, inflFR);
        QFETCH(int, angle);
        FxApproach p{-1, -1};
        QVERIFY(fxClosestApproach(inflLR, inflFR, angle, 64, &p));
        QTEST(p.x, "x");
        QTEST(p.y, "y");
    }

    void curvedApproachIsTheNearestPointOfThePath_data()
    {
        QTest::addColumn<int>("inflLR");
        QTest::addColumn<int>("inflFR");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("curve");
        QTest::newRow("slight bend left") << 3200 << 3500 << 180 << 56;
        QTest::newRow("slight bend right") << 3200 << 3500 << 180 << 72;
        QTest::newRow("strong bend") << 3400 << 3600 << 120 << 128;
        QTest::newRow("strong bend the other way") << 3000 << 2800 << 300 << 0;
        QTest::newRow("bend towards the listener") << 3200 << 4200 << 180 << 100;
        QTest::newRow("bend away, listener inside") << 3200 << 3300 << 180 << 20;
        // Listener inside a strong bend: three normals to the path, the middle one the farthest.
        QTest::newRow("inside the bend, off centre") << 3250 << 2900 << 180 << 128;
        QTest::newRow("inside the bend, other side") << 3150 << 2700 << 180 << 128;
        QTest::newRow("inside the other bend") << 3250 << 3500 << 180 << 0;
        QTest::newRow("inside a tilted bend") << 3500 << 3000 << 135 << 120;
        QTest::newRow("deep inside the bend") << 3210 << 2600 << 180 << 128;
        QTest::newRow("deep inside, farther off centre") << 3300 << 2400 << 180 << 128;
        QTest::newRow("deep inside the other bend") << 3190 << 3800 << 180 << 0;
    }
    void curvedApproachIsTheNearestPointOfThePath()
    {
        QFETCH(int, inflLR);
        QFETCH(int, inflFR);
        QFETCH(int, angle);
        QFETCH(int, curve);
        FxApproach p{-1, -1};
        QVERIFY(fxClosestApproach(inflLR, inflFR, angle, curve, &p));

        // Walk the path itself and find its nearest point to the listener.
        const double x = inflLR - 3200, y = inflFR - 3200;
        const double th = (180 - angle) * M_PI / 180, c = std::cos(th), s = std::sin(th);
        const double k = curve < 64 ? -std::pow(2.0, (-8 - curve) / 8.0) / 200
                                    : std::pow(2.0, (curve - 136) / 8.0) / 200;
        double best = 1e300, bx = 0, by = 0;
        for (double t = -20000; t <= 20000; t += 0.25) {
            const double px = x + t * c - k * t * t * s, py = y + t * s + k * t * t * c;
            const double d = px * px + py * py;
            if (d < best) {
                best = d;
                bx = px;
                by = py;
            }
        }
        const double gotX = p.x - 6400, gotY = p.y - 6400;
        const double gotDistance = std::hypot(gotX, gotY);
        QVERIFY2(gotDistance <= std::sqrt(best) + 1.5,
                 qPrintable(QStringLiteral("got (%1, %2), nearest (%3, %4)")
                                .arg(gotX)
                                .arg(gotY)
                                .arg(bx)
                                .arg(by)));
    }

    void snapDegree_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("snapped");
        QTest::newRow("45-degree step rounds down") << 100 << 7 << 90;
        QTest::newRow("45-degree step wraps at 360") << 340 << 7 << 0;
        QTest::newRow("45-degree step rounds up") << 68 << 7 << 90;
        QTest::newRow("1-degree step keeps the degree") << 359 << 0 << 359;
        QTest::newRow("120-degree step") << 300 << 10 << 0;
        QTest::newRow("120-degree step below half way") << 179 << 10 << 120;
        QTest::newRow("step index beyond the table is the largest") << 179 << 40 << 120;
        QTest::newRow("negative step index is the smallest") << 17 << -1 << 17;
    }
    void snapDegree()
    {
        QFETCH(int, degree);
        QFETCH(int, step);
        QFETCH(int, snapped);
        QCOMPARE(fxSnapDegree(degree, step), snapped);
    }

    // The step in degrees, as the field scope's degree drag snaps to it.
    void snapToStep_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("snapped");
        QTest::newRow("45, 22 rounds down") << 22 << 45 << 0;
        QTest::newRow("45, 23 rounds up") << 23 << 45 << 45;
        QTest::newRow("2, an exact half goes up") << 1 << 2 << 2;
        QTest::newRow("90, 320 wraps to 0") << 320 << 90 << 0;
        QTest::newRow("1 keeps the degree") << 359 << 1 << 359;
        QTest::newRow("0 counts as 1") << 123 << 0 << 123;
        QTest::newRow("7, 358 down to 357") << 358 << 7 << 357;
    }
    void snapToStep()
    {
        QFETCH(int, degree);
        QFETCH(int, step);
        QFETCH(int, snapped);
        QCOMPARE(fxSnapToStep(degree, step), snapped);
    }

    void adopTimes_data()
    {
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("d0");
        QTest::addColumn<int>("d1");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("passMoved");
        QTest::addColumn<int>("newPass");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newEnd");
        const int minute = 36000, hour = 60 * minute;
        QTest::newRow("pass moved a minute takes start and end along")
            << hour + minute << hour - 3000 << hour + 6000 << -3000 << 6000 << 20 << true
            << hour + minute << hour + minute - 3000 << hour + minute + 6000;
        QTest::newRow("end before the pass comes to the pass")
            << hour << hour - 100 << hour - 50 << -100 << -50 << 20 << false << hour << hour - 100
            << hour;
        QTest::newRow("end two minutes after, less a frame")
            << hour << hour << hour + 3 * minute << 0 << 0 << 20 << false << hour << hour
            << hour + 2 * minute - 20;
        QTest::newRow("start at most twenty minutes before")
            << hour << 0 << hour << 0 << 0 << 25 << false << hour << hour - 20 * minute << hour;
        QTest::newRow("start at most twenty minutes after")
            << hour << hour + 21 * minute << hour << 0 << 0 << 20 << false << hour
            << hour + 20 * minute << hour;
        QTest::newRow("start not before midnight")
            << minute << -5 << minute << 0 << 0 << 20 << false << minute << 0 << minute;
        QTest::newRow("pass after 23:40 at 20 units a frame")
            << 51200000 << 51200000 << 51200000 << 0 << 0 << 20 << false << 51119980 << 51200000
            << 51119980 - 20 + 72000;
        QTest::newRow("pass after 23:40 at 25 units a frame")
            << 51200000 << 51200000 << 51200000 << 0 << 0 << 25 << false << 51119975 << 51200000
            << 51119975 - 25 + 72000;
        QTest::newRow("start near the end of the day")
            << 51119980 << 51839999 + 100 << 51119980 << 0 << 0 << 20 << false << 51119980
            << 51839980 << 51119980;
        QTest::newRow("offsets far out do not overflow")
            << hour << 0 << 0 << INT_MAX << INT_MIN << 20 << true << hour << hour + 20 * minute
            << hour;
    }
    void adopTimes()
    {
        QFETCH(int, pass);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, d0);
        QFETCH(int, d1);
        QFETCH(int, frame);
        QFETCH(bool, passMoved);
        const FxAdopTimes t = fxAdopTimes({pass, start, end}, d0, d1, frame, passMoved);
        QTEST(int(t.pass), "newPass");
        QTEST(int(t.start), "newStart");
        QTEST(int(t.end), "newEnd");
    }
};

QTEST_APPLESS_MAIN(tst_FxSurroundMath)
#include "tst_fxsurroundmath.moc"
