// The auto doppler editor's three times kept in order at each frame rate: the limits, a start,
// transit and end typed or captured (at 30 frames a second and after a change of rate, at the
// ends of the day), transit and end following a start that moves, the defaults and when a
// change redraws the views.
#include "editors/effects/AutoDopplerTimes.h"

#include <QtTest>

namespace {

// h:m:s:f in ticks at the rate given.
qint64 at(int fps, int h, int m, int s, int f)
{
    // A second is 600 ticks, which each tested rate divides evenly: a frame is 20 ticks at 30, 24
    // at 25 and 25 at 24. The hours are widened to qint64 first because one row goes up to 32767
    // hours, about 70.8 billion ticks, far beyond an int. The fields aren't range checked, so 75
    // minutes or -1 second simply add up.
    return ((qint64(h) * 60 + m) * 60 + s) * 600 + qint64(f) * (600 / fps);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills a table and its namesake
// then runs once per row. The tests share no state: each builds its own AutoDopplerTimes for a
// rate or calls the static functions.
class tst_AutoDopplerTimes : public QObject
{
    Q_OBJECT

private slots:
    void limits_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("startMax");
        QTest::addColumn<int>("endMax");
        QTest::addColumn<int>("endWindow");
        QTest::addColumn<QString>("startMaxText");
        QTest::addColumn<QString>("endMaxText");
        // The three limits hang together: endMax is startMax plus endWindow, here 51119980 + 71980
        // = 51191960. Even an end a full window after the latest start therefore stays within the
        // day.
        QTest::newRow("30") << 30 << 51119980 << 51191960 << 71980 << "23:39:59:29"
                            << "23:41:59:28";
        QTest::newRow("25") << 25 << 51119976 << 51191952 << 71976 << "23:39:59:24"
                            << "23:41:59:23";
        // The rates differ only by the length of the last frame. At 24 it begins 23 * 25 = 575
        // ticks into its second, so 23:39:59:23 is 85199 * 600 + 575 = 51119975.
        QTest::newRow("24") << 24 << 51119975 << 51191950 << 71975 << "23:39:59:23"
                            << "23:41:59:22";
    }
    void limits()
    {
        QFETCH(int, fps);
        QFETCH(int, startMax);
        QFETCH(int, endMax);
        QFETCH(int, endWindow);
        QFETCH(QString, startMaxText);
        QFETCH(QString, endMaxText);
        const AutoDopplerTimes times(fps);
        QCOMPARE(times.startMax(), startMax);
        QCOMPARE(times.endMax(), endMax);
        QCOMPARE(times.endWindow(), endWindow);
        QCOMPARE(times.timeCode().text(startMax), startMaxText);
        QCOMPARE(times.timeCode().text(endMax), endMaxText);
        // Two minutes less one frame.
        QCOMPARE(qint64(endWindow), at(fps, 0, 2, 0, 0) - 600 / fps);
    }

    void start_data()
    {
        QTest::addColumn<bool>("captured");
        QTest::addColumn<int>("fps");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<int>("start");
        QTest::newRow("typed") << false << 30 << at(30, 1, 15, 0, 0) << 2700000;
        // Minutes above 59 carry into the hours: 75 * 60 * 600 = 2700000, the same ticks as
        // 1:15:00:00 in the row before.
        QTest::newRow("typed as 75 minutes") << false << 30 << at(30, 0, 75, 0, 0) << 2700000;
        QTest::newRow("typed last frame of a day")
            << false << 30 << at(30, 23, 59, 59, 29) << 51119980;
        QTest::newRow("typed last frame of a day at 25")
            << false << 25 << at(25, 23, 59, 59, 24) << 51119976;
        QTest::newRow("typed below 0") << false << 30 << at(30, 0, 0, -1, 0) << 0;
        // The limit has to be applied while the time is still 64 bits wide. Narrowed to the 32-bit
        // result first, this time would wrap to an unrelated value instead of stopping at
        // startMax.
        QTest::newRow("typed beyond any int") << false << 30 << at(30, 32767, 0, 0, 0) << 51119980;
        QTest::newRow("captured") << true << 30 << at(30, 10, 0, 0, 0) << 21600000;
        QTest::newRow("captured at 63 hours") << true << 30 << at(30, 63, 0, 0, 0) << 51119980;
        QTest::newRow("captured at 100 hours at 24")
            << true << 24 << at(24, 100, 0, 0, 0) << 51119975;
    }
    void start()
    {
        QFETCH(bool, captured);
        QFETCH(int, fps);
        QFETCH(qint64, time);
        QFETCH(int, start);
        const AutoDopplerTimes times(fps);
        const std::int32_t s = captured ? times.capturedStart(time) : times.typedStart(time);
        QCOMPARE(s, start);
        // The trigger is read from the same 32-bit value as the start, so a start fresh from the
        // limits must not look as if it carried one.
        QVERIFY(!SurroundTimeCode::hasTrigger(s));
    }

    void transit_data()
    {
        QTest::addColumn<bool>("captured");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<int>("transit");
        QTest::newRow("within range")
            << false << at(30, 0, 0, 10, 0) << at(30, 0, 5, 0, 0) << 180000;
        // Transit may lie up to 20 minutes, or 720000 ticks, to either side of the start. Here the
        // upper bound is 6000 + 720000 = 726000; in the next row the lower one is 2160000 - 720000
        // = 1440000.
        QTest::newRow("more than 20 minutes after")
            << false << at(30, 0, 0, 10, 0) << at(30, 1, 0, 0, 0) << 726000;
        QTest::newRow("more than 20 minutes before")
            << false << at(30, 1, 0, 0, 0) << at(30, 0, 10, 0, 0) << 1440000;
        // The lower bound would be 6000 - 720000, so 0 takes its place and the time passes
        // unchanged. The cast is needed because Qt Test insists that a value has exactly its
        // column's type, and a plain 0 is an int.
        QTest::newRow("before a start near 0") << false << at(30, 0, 0, 10, 0) << qint64(0) << 0;
        QTest::newRow("typed below 0") << false << at(30, 0, 0, 10, 0) << qint64(-5000) << 0;
        QTest::newRow("captured") << true << at(30, 1, 0, 0, 0) << at(30, 1, 0, 5, 0) << 2163000;
        QTest::newRow("captured long after")
            << true << at(30, 1, 0, 0, 0) << at(30, 3, 0, 0, 0) << 2880000;
        QTest::newRow("captured long before") << true << at(30, 1, 0, 0, 0) << qint64(0) << 1440000;
        // Here the two limits conflict: 20 minutes after a start of -1080000 is still -360000. The
        // floor of 0 wins, so it has to be applied after the upper bound.
        QTest::newRow("captured after a start below 0")
            << true << at(30, 0, -30, 0, 0) << at(30, 1, 0, 0, 0) << 0;
    }
    void transit()
    {
        QFETCH(bool, captured);
        QFETCH(qint64, start);
        QFETCH(qint64, time);
        QFETCH(int, transit);
        const AutoDopplerTimes times(30);
        QCOMPARE(captured ? times.capturedTransit(time, start) : times.typedTransit(time, start),
                 transit);
    }

    void end_data()
    {
        QTest::addColumn<bool>("captured");
        QTest::addColumn<int>("fps");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("end");
        QTest::newRow("within the window")
            << false << 30 << at(30, 0, 0, 10, 0) << at(30, 0, 1, 0, 0) << "00:01:00:00";
        // An end is held between the start and the start plus endWindow: 6000 + 71980 = 77980
        // ticks, one frame short of 00:02:10:00. The next two rows show that this last frame
        // depends on the rate.
        QTest::newRow("past the window")
            << false << 30 << at(30, 0, 0, 10, 0) << at(30, 0, 5, 0, 0) << "00:02:09:29";
        QTest::newRow("past the window at 25")
            << false << 25 << at(25, 0, 0, 10, 0) << at(25, 0, 5, 0, 0) << "00:02:09:24";
        QTest::newRow("past the window at 24")
            << false << 24 << at(24, 0, 0, 10, 0) << at(24, 0, 5, 0, 0) << "00:02:09:23";
        // An end before the start is raised to the start itself, so the span can shrink to 0 but
        // not turn negative.
        QTest::newRow("before the start")
            << false << 30 << at(30, 0, 0, 10, 0) << at(30, 0, 0, 5, 0) << "00:00:10:00";
        // The start is startMax, so start plus window is exactly endMax: 29 + 29 frames carry one
        // second and leave frame 28.
        QTest::newRow("past the day")
            << false << 30 << at(30, 23, 39, 59, 29) << at(30, 99, 0, 0, 0) << "23:41:59:28";
        QTest::newRow("typed below 0") << false << 30 << qint64(0) << qint64(-1) << "00:00:00:00";
        QTest::newRow("captured five minutes after the start")
            << true << 30 << at(30, 0, 0, 10, 0) << at(30, 0, 5, 10, 0) << "00:02:09:29";
        QTest::newRow("captured before the start")
            << true << 30 << at(30, 1, 0, 0, 0) << at(30, 0, 0, 0, 0) << "01:00:00:00";
        QTest::newRow("captured at 100 hours")
            << true << 30 << at(30, 23, 39, 59, 29) << at(30, 100, 0, 0, 0) << "23:41:59:28";
    }
    void end()
    {
        QFETCH(bool, captured);
        QFETCH(int, fps);
        QFETCH(qint64, start);
        QFETCH(qint64, time);
        QFETCH(QString, end);
        const AutoDopplerTimes times(fps);
        const std::int32_t e =
            captured ? times.capturedEnd(time, start) : times.typedEnd(time, start);
        QCOMPARE(times.timeCode().text(e), end);
    }

    void follow_data()
    {
        QTest::addColumn<int>("oldStart");
        QTest::addColumn<int>("transit");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newTransit");
        QTest::addColumn<int>("newEnd");
        // Transit and end move by as much as the start, here 2700000 - 6000 = 2694000 ticks, which
        // keeps their distances from it.
        QTest::newRow("later") << 6000 << 9000 << 12000 << 2700000 << 2703000 << 2706000;
        QTest::newRow("earlier") << 2700000 << 2703000 << 2706000 << 6000 << 9000 << 12000;
        // The start moves back by 6000, which would put transit at -3000; it stops at 0 while the
        // end still moves the full distance to 6000. Transit's distance from the start is lost in
        // that case.
        QTest::newRow("to 0, transit before the start") << 6000 << 3000 << 12000 << 0 << 0 << 6000;
        QTest::newRow("unchanged") << 6000 << 9000 << 12000 << 6000 << 9000 << 12000;
    }
    void follow()
    {
        QFETCH(int, oldStart);
        QFETCH(int, transit);
        QFETCH(int, end);
        QFETCH(int, newStart);
        QFETCH(int, newTransit);
        QFETCH(int, newEnd);
        const AutoDopplerTimes::Following f =
            AutoDopplerTimes::follow(oldStart, transit, end, newStart);
        QCOMPARE(f.transit, newTransit);
        QCOMPARE(f.end, newEnd);
    }

    // Rewriting the start from its edits (as switching the trigger does) after a change of rate:
    // a start on a frame of the new rate stays, one between its frames drops to the frame shown
    // and transit and end move with it.
    void startRewrittenAfterARateChange_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("rewritten");
        QTest::newRow("on a frame at 30") << 30 << 900 << 900;
        // 900 ticks are one second and 300 ticks, or 12.5 frames of 24 ticks. The digits hold 12
        // whole frames, so the start comes back as 600 + 288 = 888.
        QTest::newRow("between frames at 25") << 25 << 900 << 888;
        QTest::newRow("between frames at 24") << 24 << 910 << 900;
        QTest::newRow("on a frame at 24") << 24 << 900 << 900;
    }
    void startRewrittenAfterARateChange()
    {
        QFETCH(int, fps);
        QFETCH(int, stored);
        QFETCH(int, rewritten);
        const AutoDopplerTimes times(fps);
        const SurroundTimeCode& tc = times.timeCode();
        // The trip through the digits is what drops the part of a frame; typedStart then applies
        // the limits to a time that already lies on a frame.
        const std::int32_t start = times.typedStart(tc.ticks(tc.digits(stored)));
        QCOMPARE(start, rewritten);
        // The old start passed here must be the stored one, not the rewritten one, or the shift
        // would be 0. For 900 rewritten to 888, transit goes from 3900 to 3888.
        const AutoDopplerTimes::Following f =
            AutoDopplerTimes::follow(stored, stored + 3000, stored + 6000, start);
        QCOMPARE(f.transit, rewritten + 3000);
        QCOMPARE(f.end, rewritten + 6000);
    }

    void defaults()
    {
        // Transit defaults to 5 seconds (3000 ticks) after the start and the end to 10 seconds
        // (6000 ticks) after it.
        QCOMPARE(AutoDopplerTimes::defaultTransit(6000), 9000);
        QCOMPARE(AutoDopplerTimes::defaultEnd(6000), 12000);
        QCOMPARE(AutoDopplerTimes::defaultTransit(0), 3000);
    }

    void redraws_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<bool>("onTransit");
        QTest::addColumn<bool>("onEnd");
        QTest::newRow("shorter than two minutes") << 71999 << true << true;
        // The two rules part at this boundary: two minutes are 72000 ticks, transit needs a span
        // below that, and the end accepts the span itself too. An end held to endWindow stays
        // below it, as even the widest window tested is 71980.
        QTest::newRow("exactly two minutes") << 72000 << false << true;
        QTest::newRow("longer") << 72001 << false << false;
    }
    void redraws()
    {
        QFETCH(int, span);
        QFETCH(bool, onTransit);
        QFETCH(bool, onEnd);
        // A start other than 0 shows that the span counts, not the end's absolute time.
        constexpr int kStart = 6000;
        QCOMPARE(AutoDopplerTimes::transitChangeRedraws(kStart, kStart + span), onTransit);
        QCOMPARE(AutoDopplerTimes::endChangeRedraws(kStart, kStart + span), onEnd);
    }
};

QTEST_MAIN(tst_AutoDopplerTimes)
#include "tst_autodopplertimes.moc"
