// The preview's stepping: the stored words as the preview holds them, the passes of a motion
// played once, and each aspect moved one way, back and forth and in a loop, worked by hand.
#include "spatialviews/FrotPreviewMotion.h"

#include <QtTest>

#include <vector>

using S = FrotPreviewSettings;
using Motion = FrotPreviewMotion;

Q_DECLARE_METATYPE(S::Aspect)

namespace {

// Settings with every aspect standing still, then the one aspect given set moving.
S still()
{
    S s;
    s.speed[S::Degree] = 0;
    return s;
}

S moving(S::Aspect a, int mode, int speed, int degreeStep = 1)
{
    S s = still();
    s.playbackMode[a] = mode;
    s.speed[a] = speed;
    s.degreeStep = degreeStep;
    return s;
}

} // namespace

class tst_FrotPreviewMotion : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("held");
        // kind 0 radius, 1 offset, 2 speed, 3 R-ratio row
        QTest::newRow("radius 0") << 0 << 0 << 1;
        QTest::newRow("radius 62") << 0 << 62 << 63;
        QTest::newRow("radius negative") << 0 << -4 << 1;
        QTest::newRow("offset 0") << 1 << 0 << -63;
        QTest::newRow("offset centre") << 1 << 63 << 0;
        QTest::newRow("offset 126") << 1 << 126 << 63;
        QTest::newRow("offset past the top") << 1 << 200 << 63;
        QTest::newRow("offset negative") << 1 << -5 << -63;
        QTest::newRow("speed still") << 2 << 64 << 0;
        QTest::newRow("speed 70") << 2 << 70 << 18;
        QTest::newRow("speed fastest") << 2 << 127 << 189;
        QTest::newRow("speed fastest back") << 2 << 0 << -192;
        QTest::newRow("row below") << 3 << -1 << 0;
        QTest::newRow("row circle") << 3 << 9 << 9;
        QTest::newRow("row above") << 3 << 19 << 18;
    }
    void conversions()
    {
        QFETCH(int, kind);
        QFETCH(int, stored);
        QFETCH(int, held);
        const int got = kind == 0   ? S::radiusFromStored(stored)
                        : kind == 1 ? S::offsetFromStored(stored)
                        : kind == 2 ? S::speedFromStored(stored)
                                    : S::rratioRow(stored);
        QCOMPARE(got, held);
    }

    // The pass: the slowest moving speed (a back-and-forth speed halved, at most 189) sets how
    // many ticks it lasts, 3600 / v; a one-way degree setting it rests one degree step more.
    void checkOnceMode_data()
    {
        QTest::addColumn<S>("settings");
        QTest::addColumn<bool>("once");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("slowest");
        QTest::addColumn<QList<int>>("start");

        QTest::newRow("all still") << still() << false << 0 << 0 << QList<int>{0, 0, 0, 0};
        QTest::newRow("degree loop")
            << moving(S::Degree, S::Loop, 18) << false << 0 << 0 << QList<int>{0, 0, 0, 0};
        QTest::newRow("radius back and forth")
            << moving(S::Radius, S::BackAndForth, 90) << false << 0 << 0 << QList<int>{0, 0, 0, 0};
        QTest::newRow("radius once")
            << moving(S::Radius, S::OneWay, 189) << true << 19 << 189 << QList<int>{0, 0, 0, 0};
        // 192 is beyond the fastest pass speed: 189 counts, but the radius starts at key 2.
        QTest::newRow("radius once back")
            << moving(S::Radius, S::OneWay, -192) << true << 19 << 189 << QList<int>{3599, 0, 0, 0};
        QTest::newRow("ratio once back")
            << moving(S::RRatio, S::OneWay, -30) << true << 120 << 30 << QList<int>{0, 3599, 0, 0};
        QTest::newRow("offset once")
            << moving(S::Offset, S::OneWay, 60) << true << 60 << 60 << QList<int>{0, 0, 0, 0};
        // 3600 / 18 = 200, and 100 / 18 + 1 = 6 ticks on the last 10 degree step.
        QTest::newRow("degree once step 10")
            << moving(S::Degree, S::OneWay, 18, 10) << true << 206 << 18 << QList<int>{0, 0, 0, 0};
        QTest::newRow("degree once back step 10") << moving(S::Degree, S::OneWay, -18, 10) << true
                                                  << 200 << 18 << QList<int>{0, 0, 0, 3600};
        {
            S s = moving(S::Offset, S::OneWay, 60);
            s.playbackMode[S::Radius] = S::BackAndForth;
            s.speed[S::Radius] = 90;
            QTest::newRow("radius there and back sets it")
                << s << true << 80 << 45 << QList<int>{0, 0, 0, 0};
        }
        {
            S s = moving(S::Radius, S::OneWay, 189);
            s.playbackMode[S::RRatio] = S::Loop;
            s.speed[S::RRatio] = 3;
            QTest::newRow("slow loop halved") << s << true << 2400 << 1 << QList<int>{0, 0, 0, 0};
        }
    }
    void checkOnceMode()
    {
        QFETCH(S, settings);
        QFETCH(bool, once);
        QFETCH(int, frames);
        QFETCH(int, slowest);
        QFETCH(QList<int>, start);
        Motion m;
        for (int a = 0; a < S::AspectCount; ++a)
            m.setPosition(S::Aspect(a), 1234);
        QCOMPARE(m.checkOnceMode(settings), once);
        QCOMPARE(m.onceMode(), once);
        if (!once) {
            // The positions keep running where they were.
            for (int a = 0; a < S::AspectCount; ++a)
                QCOMPARE(m.position(S::Aspect(a)), 1234);
            return;
        }
        QCOMPARE(m.framesPerPass(), frames);
        QCOMPARE(m.countdown(), frames);
        QCOMPARE(m.slowestSpeed(), slowest);
        for (int a = 0; a < S::AspectCount; ++a)
            QCOMPARE(m.position(S::Aspect(a)), start[a]);
    }

    // A radius played once at 189: 19 ticks from key 1, the 20th shows it on key 2 and pauses,
    // and the next pass starts from key 1 again.
    void onePass()
    {
        const S s = moving(S::Radius, S::OneWay, 189);
        Motion m;
        QVERIFY(m.checkOnceMode(s));
        std::vector<int> shown;
        const auto show = [&] { shown.push_back(m.position(S::Radius)); };
        for (int t = 1; t <= 19; ++t) {
            QCOMPARE(m.tick(s, show), Motion::kTickMs);
            QCOMPARE(shown.back(), 189 * t);
        }
        QCOMPARE(m.tick(s, show), Motion::kPassPauseMs);
        QCOMPARE(shown.back(), 3599);
        QCOMPARE(m.position(S::Radius), 0);
        QCOMPARE(m.countdown(), 19);
        QCOMPARE(m.tick(s, show), Motion::kTickMs);
        QCOMPARE(shown.back(), 189);
        QCOMPARE(int(shown.size()), 21);
    }

    // A degree played once at 18 with a 10 degree step reaches the full turn after 200 ticks,
    // rests on it 6 more, and the pass ends on it.
    void degreePass()
    {
        const S s = moving(S::Degree, S::OneWay, 18, 10);
        Motion m;
        QVERIFY(m.checkOnceMode(s));
        for (int t = 1; t <= 206; ++t) {
            QCOMPARE(m.tick(s, nullptr), Motion::kTickMs);
            QCOMPARE(m.position(S::Degree), std::min(18 * t, 3600));
        }
        int shown = -1;
        QCOMPARE(m.tick(s, [&] { shown = m.position(S::Degree); }), Motion::kPassPauseMs);
        QCOMPARE(shown, 3600);
        QCOMPARE(m.position(S::Degree), 0);
    }

    // Only the slowest aspects are put on their end keys at a pass's end; a back-and-forth one
    // counts at half its speed, and only a one-way radius or R ratio moves there.
    void passEndSnaps()
    {
        S s = moving(S::Offset, S::OneWay, 60);
        s.playbackMode[S::Radius] = S::BackAndForth;
        s.speed[S::Radius] = 120; // 60 there and back: as slow as the offset, but not one way
        s.playbackMode[S::RRatio] = S::OneWay;
        s.speed[S::RRatio] = 90; // faster: not put on its end
        s.playbackMode[S::Degree] = S::Loop;
        s.speed[S::Degree] = 120; // a loop at half its speed sets the pass too: on the full turn
        Motion m;
        QVERIFY(m.checkOnceMode(s));
        QCOMPARE(m.slowestSpeed(), 60);
        m.setPosition(S::Radius, 1000);
        m.setPosition(S::RRatio, 1000);
        m.setPosition(S::Offset, 1000);
        m.setPosition(S::Degree, 1000);
        while (m.countdown() > 0)
            m.tick(s, nullptr);
        for (int a = 0; a < S::AspectCount; ++a)
            m.setPosition(S::Aspect(a), 1000);
        QList<int> shown;
        QCOMPARE(m.tick(s,
                        [&] {
                            for (int a = 0; a < S::AspectCount; ++a)
                                shown << m.position(S::Aspect(a));
                        }),
                 Motion::kPassPauseMs);
        QCOMPARE(shown, (QList<int>{1000, 1000, 3599, 3600}));
    }

    // Unbound, the preview has nothing to pass through: each tick ends an empty pass and waits.
    void clearedPassWaits()
    {
        const S s; // the degree turns once at 20 before the effect's values come in
        Motion m;
        QVERIFY(m.checkOnceMode(s));
        m.clearPass();
        QCOMPARE(m.tick(s, nullptr), Motion::kPassPauseMs);
        QCOMPARE(m.tick(s, nullptr), Motion::kPassPauseMs);
        QCOMPARE(m.position(S::Degree), 0);
    }

    // One advance of one aspect from a given position and direction.
    void advance_data()
    {
        QTest::addColumn<S::Aspect>("aspect");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("forward");

        QTest::newRow("radius loop over the top")
            << S::Radius << int(S::Loop) << 189 << 3500 << 1 << 89 << true;
        QTest::newRow("radius loop under the bottom")
            << S::Radius << int(S::Loop) << -192 << 100 << 1 << 3508 << true;
        QTest::newRow("ratio bounces at key 2")
            << S::RRatio << int(S::BackAndForth) << 189 << 3500 << 1 << 3599 << false;
        QTest::newRow("ratio back from key 2")
            << S::RRatio << int(S::BackAndForth) << 189 << 3500 << 2 << 3410 << false;
        QTest::newRow("offset bounces at key 1")
            << S::Offset << int(S::BackAndForth) << 189 << 3500 << 21 << 0 << true;
        QTest::newRow("offset there and back")
            << S::Offset << int(S::BackAndForth) << 189 << 3500 << 22 << 189 << true;
        QTest::newRow("radius one way stops at key 2")
            << S::Radius << int(S::OneWay) << 189 << 3500 << 3 << 3599 << true;
        QTest::newRow("offset one way back stops at key 1")
            << S::Offset << int(S::OneWay) << -192 << 100 << 1 << 0 << true;
        QTest::newRow("unknown mode is one way")
            << S::Offset << 7 << 100 << 3550 << 1 << 3599 << true;
        // 1.8 degrees a tick: a full turn in 200 ticks.
        QTest::newRow("degree loop 199 ticks")
            << S::Degree << int(S::Loop) << 18 << 0 << 199 << 3582 << true;
        QTest::newRow("degree loop full turn")
            << S::Degree << int(S::Loop) << 18 << 0 << 200 << 0 << true;
        QTest::newRow("degree loop back")
            << S::Degree << int(S::Loop) << -192 << 100 << 1 << 3508 << true;
        QTest::newRow("degree one way stops at the full turn")
            << S::Degree << int(S::OneWay) << 189 << 3500 << 1 << 3600 << true;
        QTest::newRow("degree one way back stops at 0")
            << S::Degree << int(S::OneWay) << -192 << 100 << 1 << 0 << true;
    }
    void advance()
    {
        QFETCH(S::Aspect, aspect);
        QFETCH(int, mode);
        QFETCH(int, speed);
        QFETCH(int, from);
        QFETCH(int, ticks);
        QFETCH(int, to);
        QFETCH(bool, forward);
        const S s = moving(aspect, mode, speed);
        Motion m;
        m.setPosition(aspect, from);
        for (int t = 0; t < ticks; ++t)
            m.advance(s);
        QCOMPARE(m.position(aspect), to);
        QCOMPARE(m.forward(aspect), forward);
        // The others stand still.
        for (int a = 0; a < S::AspectCount; ++a)
            if (a != aspect)
                QCOMPARE(m.position(S::Aspect(a)), 0);
    }

    // Back and forth at 18 with a 10 degree step: the full turn after 200 ticks, resting there
    // 100 / 18 = 5 ticks more, then back down; past 0 it turns at one degree step.
    void degreeBackAndForth()
    {
        const S s = moving(S::Degree, S::BackAndForth, 18, 10);
        Motion m;
        for (int t = 0; t < 200; ++t)
            m.advance(s);
        QCOMPARE(m.position(S::Degree), 3600);
        QCOMPARE(m.degreeHold(), 5);
        QVERIFY(!m.forward(S::Degree));
        for (int t = 4; t >= 0; --t) {
            m.advance(s);
            QCOMPARE(m.position(S::Degree), 3600);
            QCOMPARE(m.degreeHold(), t);
        }
        m.advance(s);
        QCOMPARE(m.position(S::Degree), 3582);
        for (int t = 0; t < 199; ++t)
            m.advance(s);
        QCOMPARE(m.position(S::Degree), 0);
        m.advance(s);
        QCOMPARE(m.position(S::Degree), 100);
        QVERIFY(m.forward(S::Degree));
        m.advance(s);
        QCOMPARE(m.position(S::Degree), 118);
    }

    // A still degree on the full turn in back-and-forth has no hold to wait: it stays put.
    void stillDegreeAtTheTop()
    {
        const S s = moving(S::Degree, S::BackAndForth, 0, 10);
        Motion m;
        m.setPosition(S::Degree, 3600);
        for (int t = 0; t < 3; ++t) {
            m.advance(s);
            QCOMPARE(m.position(S::Degree), 3600);
            QCOMPARE(m.degreeHold(), 0);
        }
    }
};

QTEST_APPLESS_MAIN(tst_FrotPreviewMotion)
#include "tst_frotpreviewmotion.moc"
