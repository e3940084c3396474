// The auto-doppler's shared routines on worked-out values: the rounding, the curvature of the
// curve word and back, the speed scale and the per-unit position tables.
#include "spatialviews/AutoDopplerHelpers.h"
#include "spatialviews/AutoDopplerSpeeds.h"
#include "spatialviews/CATDPMemProxy.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace AutoDopplerHelpers;

// Pins the numeric conventions the auto-doppler code shares, mostly as tables: a _data slot fills
// the rows and Qt Test runs the slot of the same name once per row. Curve words are turned into
// curvatures, curvatures back into words, and one loop then sends words 0 to 127 through both
// directions. The slots need no order among themselves, but the position tables live outside the
// test object and keep what a slot puts in them.
class tst_AutoDopplerHelpers : public QObject
{
    Q_OBJECT

private slots:
    void roundsHalvesDown_data();
    void roundsHalvesDown();
    void curvature_data();
    void curvature();
    void curvatureBackToTheWord_data();
    void curvatureBackToTheWord();
    void curveRoundTripLosesOneOnlyWhereTruncationBites();
    void speedScale_data();
    void speedScale();
    void speedScaleRisesAndTheProxyReadsTheSameTable();
    void positionTablesPerUnit();
    void nullPointerMessage();
};

// The rows fit ceil(x - 0.5): 2.5 gives 2 and -2.5 gives -3, so a half goes towards minus
// infinity, not towards zero.
void tst_AutoDopplerHelpers::roundsHalvesDown_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("-2.5") << -2.5 << -3.0;
    QTest::newRow("11.5") << 11.5 << 11.0;
    QTest::newRow("2.51") << 2.51 << 3.0;
    QTest::newRow("-2.4") << -2.4 << -2.0;
    QTest::newRow("-2.6") << -2.6 << -3.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("7") << 7.0 << 7.0;
}

void tst_AutoDopplerHelpers::roundsHalvesDown()
{
    QFETCH(double, x);
    QFETCH(double, rounded);
    // Named in full: <cmath> can put a round of its own in the global namespace, and the using
    // directive would then leave the plain name ambiguous.
    QCOMPARE(AutoDopplerHelpers::round(x), rounded);
}

// Above 64 the curvature is 2^((curve - 136) / 8) / 200. Below 64 it is the negative of the value
// at 128 - curve, so word 0 gives -2^-1 / 200 = -0.0025.
void tst_AutoDopplerHelpers::curvature_data()
{
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("a");
    QTest::newRow("64 straight") << 64 << 0.0;
    // 2^(-71/8) / 200 = 2^-9 * 2^(1/8) / 200 = 0.001953125 * 1.0905077 / 200.
    QTest::newRow("63") << 63 << -1.064949e-05;
    QTest::newRow("65") << 65 << 1.064949e-05;
    QTest::newRow("0") << 0 << -0.0025;
    // 2^(-9/8) / 200 = 0.458502 / 200.
    QTest::newRow("127") << 127 << 0.00229251;
    // 2^-8 / 200 on both sides of straight.
    QTest::newRow("56") << 56 << -1.953125e-05;
    QTest::newRow("72") << 72 << 1.953125e-05;
}

void tst_AutoDopplerHelpers::curvature()
{
    QFETCH(int, curve);
    QFETCH(double, a);
    const double got = curvatureOfCurve(curve);
    // The table has about seven digits, fewer than QCOMPARE asks of doubles, so the margin is a
    // millionth of the value. The second term counts only for the straight row, where a relative
    // margin would be zero.
    QVERIFY2(std::fabs(got - a) <= 1e-6 * std::fabs(a) + 1e-12 * (a == 0),
             qPrintable(QString::number(got, 'g', 10)));
}

// Negative input mirrors the positive result about 64: -1/800 gives 128 - 120 = 8, and -1/200
// gives 128 - 136 = -8, which is below the word's range and still not clamped.
void tst_AutoDopplerHelpers::curvatureBackToTheWord_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("curve");
    QTest::newRow("0 is straight") << 0.0 << 64;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    // 200 a = 1: log2 1 = 0.
    QTest::newRow("1/200") << 0.005 << 136;
    QTest::newRow("-1/200") << -0.005 << -8;
    // 8 log2(200) + 136 = 197.15: not limited to the word's range.
    QTest::newRow("1") << 1.0 << 197;
    // 200 a = 1/4: 8 * -2 + 136.
    QTest::newRow("1/800") << 0.00125 << 120;
    QTest::newRow("-1/800") << -0.00125 << 8;
}

void tst_AutoDopplerHelpers::curvatureBackToTheWord()
{
    QFETCH(double, a);
    QFETCH(int, curve);
    QCOMPARE(curveOfCurvature(a), curve);
}

void tst_AutoDopplerHelpers::curveRoundTripLosesOneOnlyWhereTruncationBites()
{
    QList<int> lower;
    for (int c = 0; c < 128; ++c) {
        const int back = curveOfCurvature(curvatureOfCurve(c));
        QVERIFY2(back == c || back == c - 1, qPrintable(QString::number(c)));
        if (back != c)
            lower.append(c);
    }
    // These words come back one lower because the logarithm lands just under a whole number before
    // the cut. The exact list makes a change in the order of the arithmetic show up.
    QCOMPARE(lower, (QList<int>{2, 10, 12, 34, 36}));
}

// Several rows sit in pairs where the step widens: 27 and 28 go from 30 to 32, 57 and 58 from 90
// to 93, 91 and 92 from 180 to 190.
void tst_AutoDopplerHelpers::speedScale_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kmh");
    QTest::newRow("0") << 0 << 3;
    QTest::newRow("27") << 27 << 30;
    QTest::newRow("28") << 28 << 32;
    QTest::newRow("37") << 37 << 50;
    QTest::newRow("57") << 57 << 90;
    QTest::newRow("58") << 58 << 93;
    QTest::newRow("61 the centre") << 61 << 100;
    QTest::newRow("89") << 89 << 170;
    QTest::newRow("90") << 90 << 175;
    QTest::newRow("91") << 91 << 180;
    QTest::newRow("92") << 92 << 190;
    QTest::newRow("103") << 103 << 300;
    QTest::newRow("104") << 104 << 330;
    QTest::newRow("123") << 123 << 800;
    QTest::newRow("124") << 124 << 850;
    QTest::newRow("127") << 127 << 1000;
}

void tst_AutoDopplerHelpers::speedScale()
{
    QFETCH(int, index);
    QFETCH(int, kmh);
    QCOMPARE(AutoDopplerSpeeds::kKmH[std::size_t(index)], kmh);
    QCOMPARE(CATDPMemProxy::SpeedRange[std::size_t(index)], double(kmh));
}

void tst_AutoDopplerHelpers::speedScaleRisesAndTheProxyReadsTheSameTable()
{
    QCOMPARE(int(CATDPMemProxy::SpeedRange.size()), 128);
    for (int i = 1; i < 128; ++i) {
        QVERIFY(AutoDopplerSpeeds::kKmH[std::size_t(i)] >
                AutoDopplerSpeeds::kKmH[std::size_t(i - 1)]);
        QCOMPARE(CATDPMemProxy::SpeedRange[std::size_t(i)],
                 double(AutoDopplerSpeeds::kKmH[std::size_t(i)]));
    }
}

void tst_AutoDopplerHelpers::positionTablesPerUnit()
{
    // Unit 3 is cleared after unit 2 is filled, so a table shared between units would fail the
    // size check. The address check shows that repeated calls reach one table, not copies.
    getSoundSourcePosBuffer(2).assign({{1, 2}, {3, 4}});
    getSoundSourcePosBuffer(3).clear();
    QCOMPARE(int(getSoundSourcePosBuffer(2).size()), 2);
    QCOMPARE(int(getSoundSourcePosBuffer(3).size()), 0);
    QCOMPARE(&getSoundSourcePosBuffer(2), &getSoundSourcePosBuffer(2));
    QCOMPARE(getSoundSourcePosBuffer(2).back(), (Vector2<double>{3, 4}));
}

void tst_AutoDopplerHelpers::nullPointerMessage()
{
    QCOMPARE(QString::fromLatin1(NullPointerException().what()),
             QStringLiteral("a null pointer was used."));
}

QTEST_GUILESS_MAIN(tst_AutoDopplerHelpers)
#include "tst_autodopplerhelpers.moc"
