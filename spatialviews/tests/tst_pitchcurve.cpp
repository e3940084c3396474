#include "spatialviews/PitchCurve.h"

#include <QtTest>

using AutoDopplerHelpers::PathParameters;
using AutoDopplerHelpers::Vector2;
using Queue = AutoDopplerHelpers::SoundSourcePosBuffer;

Q_DECLARE_METATYPE(Queue)
Q_DECLARE_METATYPE(PathParameters)

namespace {

// The graph's size in the editor: the middle row is (78 - 13) / 2 = 32.
constexpr int kWidth = 103;
constexpr int kHeight = 78;

Queue repeated(const Vector2<double>& p, int n)
{
    return Queue(std::size_t(n), p);
}

// A straight path (curve 64) along the x axis through the offset point, the source at 612 km/h:
// 170 m/s, 1700 decimetres a second, half the speed of sound.
PathParameters straightAlongX(const Vector2<double>& offset)
{
    PathParameters m;
    m.offset = offset;
    m.angle = 0.0;
    m.curve = 64;
    m.speed = 612.0;
    m.startTime = 0;
    m.transitTime = 90;
    m.endTime = 180; // 9 frames at 30 frames a second
    return m;
}

} // namespace

class tst_PitchCurve : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void columnsSampleTheMovement();
    void transitColumn_data();
    void transitColumn();
};

void tst_PitchCurve::rows_data()
{
    QTest::addColumn<bool>("effectOn");
    QTest::addColumn<PathParameters>("movement");
    QTest::addColumn<Queue>("queue");
    QTest::addColumn<int>("row");

    const auto m = straightAlongX({0.0, 0.0});
    // 100 dm left of the listener coming straight at it: 1700 dm/s towards, the ratio
    // (3400 + 1700) / 3400 = 1.5, log2 1.5 = 0.585 of an octave up: 32 - 18.7 = 13.3.
    QTest::newRow("approaching head-on") << true << m << repeated({-100.0, 0.0}, 10) << 13;
    // Leaving at half the speed of sound: the ratio 0.5, one octave down, on row 64.
    QTest::newRow("leaving head-on") << true << m << repeated({100.0, 0.0}, 10) << 64;
    // Passing 30 dm in front: one unit back the distance was sqrt(901) = 30.0167, a radial
    // speed of 0.0167 * 1700 = 28.3 dm/s towards; 0.0120 of an octave up, row 31.6.
    QTest::newRow("at the closest point")
        << true << straightAlongX({0.0, 30.0}) << repeated({0.0, 30.0}, 10) << 31;
    QTest::newRow("effect off") << false << m << repeated({-100.0, 0.0}, 10) << 32;
    QTest::newRow("movement longer than the queue")
        << true << m << repeated({-100.0, 0.0}, 8) << 32;
    // The start trigger is no part of the time.
    auto triggered = m;
    triggered.startTime = 0x8000000;
    QTest::newRow("start trigger set") << true << triggered << repeated({-100.0, 0.0}, 10) << 13;
    auto reversed = m;
    reversed.startTime = 180;
    reversed.endTime = 0;
    QTest::newRow("start after end") << true << reversed << repeated({-100.0, 0.0}, 10) << 32;
    // Shorter than a frame: nothing computed yet, nothing to read.
    auto instant = m;
    instant.endTime = 10;
    QTest::newRow("under a frame, empty queue") << true << instant << Queue() << 32;
    // 1200 ticks are 48 frames at 24 a second, 50 at 25, 60 at 30.
    auto longer = m;
    longer.endTime = 1200;
    longer.timeRefFrames = 5;
    QTest::newRow("24 fps, 48 frames held") << true << longer << repeated({-100.0, 0.0}, 48) << 13;
    QTest::newRow("24 fps, 47 frames held") << true << longer << repeated({-100.0, 0.0}, 47) << 32;
    longer.timeRefFrames = 4;
    QTest::newRow("25 fps, 48 frames held") << true << longer << repeated({-100.0, 0.0}, 48) << 32;
    longer.timeRefFrames = 3;
    QTest::newRow("30 fps, 60 frames held") << true << longer << repeated({-100.0, 0.0}, 60) << 13;
}

void tst_PitchCurve::rows()
{
    QFETCH(bool, effectOn);
    QFETCH(PathParameters, movement);
    QFETCH(Queue, queue);
    QFETCH(int, row);
    const PitchCurve::Columns c = PitchCurve::compute(effectOn, movement, queue, kWidth, kHeight);
    for (int i = 0; i < PitchCurve::kColumns; ++i)
        QCOMPARE(c.rows[std::size_t(i)], row);
}

void tst_PitchCurve::columnsSampleTheMovement()
{
    // Nine frames, the first five approaching, the rest leaving: column i samples frame
    // trunc(9 / 103 * i), so column 57 (4.98) still hears the approach, column 58 (5.07) the
    // source going away.
    Queue q = repeated({-100.0, 0.0}, 5);
    for (int i = 0; i < 5; ++i)
        q.push_back({100.0, 0.0});
    const PitchCurve::Columns c =
        PitchCurve::compute(true, straightAlongX({0.0, 0.0}), q, kWidth, kHeight);
    QCOMPARE(c.rows[0], 13);
    QCOMPARE(c.rows[57], 13);
    QCOMPARE(c.rows[58], 64);
    QCOMPARE(c.rows[102], 64);
}

void tst_PitchCurve::transitColumn_data()
{
    QTest::addColumn<long>("start");
    QTest::addColumn<long>("transit");
    QTest::addColumn<long>("end");
    QTest::addColumn<int>("column");
    QTest::newRow("half way") << 0L << 90L << 180L << 51;
    QTest::newRow("at the start") << 0L << 0L << 180L << 0;
    QTest::newRow("at the end") << 0L << 180L << 180L << 103;
    QTest::newRow("start after the transit") << 100L << 50L << 180L << -1;
    QTest::newRow("transit after the end") << 0L << 200L << 180L << -1;
    QTest::newRow("all three equal") << 90L << 90L << 90L << -1;
    QTest::newRow("start trigger set") << long(0x8000000) << 90L << 180L << 51;
}

void tst_PitchCurve::transitColumn()
{
    QFETCH(long, start);
    QFETCH(long, transit);
    QFETCH(long, end);
    QFETCH(int, column);
    PathParameters m = straightAlongX({0.0, 0.0});
    m.startTime = start;
    m.transitTime = transit;
    m.endTime = end;
    QCOMPARE(
        PitchCurve::compute(true, m, repeated({-100.0, 0.0}, 10), kWidth, kHeight).transitColumn,
        column);
}

QTEST_APPLESS_MAIN(tst_PitchCurve)
#include "tst_pitchcurve.moc"
