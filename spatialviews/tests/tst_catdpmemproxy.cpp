// The auto-doppler's parameter proxy on a unit that holds the auto doppler, against the
// emulated console: what each accessor reads of the unit's words, what each write sends (the
// 28-bit times low word first), the source's position from the unit's table, and a proxy with
// no server.
#include "SurroundUnitFixture.h"
#include "spatialviews/CATDPMemProxy.h"
#include "spatialviews/CAutoDopplerFieldGeometry.h"

#include <QtTest>

#include <algorithm>

using namespace AutoDopplerHelpers;

namespace {

// Runs the proxy against one effect unit from both ends: words put into the unit are read back
// through the accessors, and values given to the setters are looked for in the console and in the
// list of sent changes. A fresh proxy is bound to the unit before each test and the list is
// emptied, so what it holds comes from the test itself. Sending needs the host loop, so a test
// waits for the console's word before it looks at the order of the changes. The unit's position
// table is shared through getSoundSourcePosBuffer and outlives the proxy, so tests that depend on
// it fill or clear it first.
constexpr int kUnit = 2;

// kEffectParam n of the proxy's words.
enum Param
{
    kSpeed = 1,
    kEffectOn = 2,
    kOffsetX = 5,
    kOffsetY = 6,
    kAngle = 7,
    kCurve = 8,
    kAutomation = 9,
    // The three times follow one another as high word, low word. The time tests compute their
    // parameter numbers from this layout, so these six values must stay consecutive.
    kStartH = 17,
    kStartL = 18,
    kTransitH = 19,
    kTransitL = 20,
    kEndH = 21,
    kEndL = 22,
    kTransitX = 27,
    kTransitY = 28,
    kFrame = 31
};

} // namespace

class tst_CATDPMemProxy : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    // Declared after the fixture, so that it is also destroyed before the server it points to.
    std::unique_ptr<CATDPMemProxy> m_proxy;

    // Where in what the editor sent the change of kEffectParam n to value lies; -1 if nowhere.
    int sentAt(int n, int value)
    {
        // Held in a local so that begin, end and the position found belong to the same list.
        const auto sent = m_unit.sent();
        // The first match counts: if a value is sent twice, the order checks see the earlier one.
        const auto at = std::find(sent.begin(), sent.end(), m_unit.paramChange(n, value));
        return at == sent.end() ? -1 : int(at - sent.begin());
    }
    bool consoleHas(int n, int value)
    {
        // A write reaches the console only as the loop runs, so comparing straight after the
        // setter could be too early.
        return runHostLoopUntil([&] { return m_unit.consoleParam(n) == value; });
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        // A failed check here makes Qt Test skip the test function, so no test runs with a
        // half-made proxy.
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kAutoDoppler));
        m_proxy = std::make_unique<CATDPMemProxy>();
        // This form names the unit outright; the one-argument assignServer takes the unit under
        // construction instead.
        m_proxy->TMemProxy::assignServer(&m_unit.server(), kUnit);
        QVERIFY(m_proxy->memAPIReady());
        // Drops what the setup sent, so that the tests find only their own changes.
        m_unit.clearSent();
    }
    void cleanup()
    {
        // The proxy goes while its server still stands. This also runs after a failed init, when
        // the pointer may be empty, and reset() allows that.
        m_proxy.reset();
        m_unit.cleanup();
    }

    void bindsToTheUnitOfItsAddress();
    void bindsToTheSelectedUnit();
    void timesWriteLowWordThenHigh_data();
    void timesWriteLowWordThenHigh();
    void timesReadTwentyEightBits();
    void readsThroughTheBiases_data();
    void readsThroughTheBiases();
    void writesTruncatedThroughTheBiases();
    void curvatureWrittenAsTheCurveWord();
    void speedFromTheScale();
    void timeReference();
    void soundSourcePoint();
    void soundSourcePointAtAReturnToZero_data();
    void soundSourcePointAtAReturnToZero();
    void fieldPathFillsTheUnitsTable();
    void withoutAServerReadsZeroAndWritesNothing();
};

void tst_CATDPMemProxy::bindsToTheUnitOfItsAddress()
{
    QCOMPARE(m_proxy->namedAddress(), QStringLiteral("FEkEffect/"));
    QCOMPARE(m_proxy->getMemAPIunitNumber(), kUnit);
    QCOMPARE(m_proxy->globalElement(), int(kEffect));
    QCOMPARE(m_proxy->proxyObject(), nullptr);
}

void tst_CATDPMemProxy::bindsToTheSelectedUnit()
{
    CATDPMemProxy proxy;
    m_unit.server().setUnitUnderConstruction(kUnit);
    proxy.assignServer(&m_unit.server());
    // Taken back before the checks: the proxy must have fixed its unit number during assignServer,
    // not look it up at each read.
    m_unit.server().setUnitUnderConstruction(-1);
    QCOMPARE(proxy.getMemAPIunitNumber(), kUnit);
    m_unit.modelSets(kCurve, 70);
    QCOMPARE(proxy.getCurve(), 70);
}

void tst_CATDPMemProxy::timesWriteLowWordThenHigh_data()
{
    QTest::addColumn<int>("which");
    // The times carry the suffix L because Qt Test checks the type of each value against its
    // column, and an int would not match long.
    QTest::addColumn<long>("time");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    // The start trigger, bit 27, is bit 13 of the high word.
    QTest::newRow("start with its trigger") << 0 << (0x8000000L | 1234) << 0x2000 << 1234;
    // 0x1234567 = 1165 * 16384 + 1383.
    QTest::newRow("transit") << 1 << 0x1234567L << 1165 << 1383;
    // Bits above 27 are dropped.
    QTest::newRow("end past 28 bits") << 2 << (0x10000000L | 5) << 0 << 5;
    // One hour two seconds: 2161200 ticks = 131 * 16384 + 14896.
    QTest::newRow("end, an hour") << 2 << 2161200L << 131 << 14896;
}

void tst_CATDPMemProxy::timesWriteLowWordThenHigh()
{
    QFETCH(int, which);
    QFETCH(long, time);
    QFETCH(int, high);
    QFETCH(int, low);
    // With which = 2 this gives 17 + 4 = 21 for the high word and 22 for the low word, the end
    // time's pair.
    const int highParam = kStartH + 2 * which;
    const int lowParam = highParam + 1;
    // Away from the values to come, so that both words are sent.
    m_unit.modelSets(highParam, high == 1 ? 2 : 1);
    m_unit.modelSets(lowParam, low == 1 ? 2 : 1);
    // The two preparatory values must not be in the list when the order is examined.
    m_unit.clearSent();
    if (which == 0)
        m_proxy->setStartTime(time);
    else if (which == 1)
        m_proxy->setTransitTime(time);
    else
        m_proxy->setEndTime(time);
    // Both words are awaited first, since the order can be judged only once both changes have been
    // sent.
    QVERIFY(consoleHas(highParam, high));
    QVERIFY(consoleHas(lowParam, low));
    const int lowAt = sentAt(lowParam, low);
    const int highAt = sentAt(highParam, high);
    QVERIFY(lowAt >= 0);
    // The start trigger is in the high word. Sent first, it would reach the console while the low
    // word still held the old time.
    QVERIFY(highAt > lowAt);
    // The read returns 28 bits, so the row 0x10000005 comes back as 5, while the start trigger in
    // bit 27 survives.
    const long expected = time & 0xFFFFFFF;
    QCOMPARE(which == 0   ? m_proxy->getStartTime()
             : which == 1 ? m_proxy->getTransitTime()
                          : m_proxy->getEndTime(),
             expected);
}

// Two full 14-bit words make 0xFFFFFFF, and the second pair gives 3 * 16384 + 7 = 49159. The _H
// and _L accessors return the bare word, with the high one not shifted.
void tst_CATDPMemProxy::timesReadTwentyEightBits()
{
    m_unit.modelSets(kTransitH, 0x3FFF);
    m_unit.modelSets(kTransitL, 0x3FFF);
    QCOMPARE(m_proxy->getTransitTime(), 0xFFFFFFFL);
    QCOMPARE(m_proxy->getTransitTime_H(), 0x3FFFL);
    m_unit.modelSets(kEndH, 3);
    m_unit.modelSets(kEndL, 7);
    QCOMPARE(m_proxy->getEndTime(), 3L * 16384 + 7);
    QCOMPARE(m_proxy->getEndTime_L(), 7L);
}

void tst_CATDPMemProxy::readsThroughTheBiases_data()
{
    // The words are unsigned with a bias: 3200 for the offsets, 180 for the angle and 6400 for the
    // transit point. A transit word of 0 is the exception, as it would otherwise read -6400.
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("transitX");
    QTest::addColumn<int>("transitY");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("tx");
    QTest::addColumn<double>("ty");
    QTest::newRow("centre") << 3200 << 3200 << 180 << 6400 << 6400 << 0.0 << 0.0 << 0.0 << 0.0
                            << 0.0;
    // A transit word of 0 on both axes: no point set, 5 m straight ahead.
    QTest::newRow("transit unset")
        << 3050 << 3400 << 0 << 0 << 0 << -150.0 << 200.0 << -180.0 << 0.0 << 50.0;
    // Only x unset: x reads 0, y as it is.
    QTest::newRow("transit x unset")
        << 0 << 6400 << 359 << 0 << 6400 << -3200.0 << 3200.0 << 179.0 << 0.0 << 0.0;
    QTest::newRow("transit behind right")
        << 3201 << 3199 << 270 << 6430 << 6370 << 1.0 << -1.0 << 90.0 << 30.0 << -30.0;
}

void tst_CATDPMemProxy::readsThroughTheBiases()
{
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(int, angle);
    QFETCH(int, transitX);
    QFETCH(int, transitY);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, degrees);
    QFETCH(double, tx);
    QFETCH(double, ty);
    m_unit.modelSets(kOffsetX, offsetX);
    m_unit.modelSets(kOffsetY, offsetY);
    m_unit.modelSets(kAngle, angle);
    m_unit.modelSets(kTransitX, transitX);
    m_unit.modelSets(kTransitY, transitY);
    QCOMPARE(m_proxy->getOffsetPoint(), (Vector2<double>{x, y}));
    QCOMPARE(m_proxy->getAngle(), degrees);
    QCOMPARE(m_proxy->getTransitPoint(), (Vector2<double>{tx, ty}));
}

// The bias is added before the fraction is cut, so negative values move away from zero: -150.7 is
// stored as 3049 and reads back as -151, while 20.9 reads back as 20.
void tst_CATDPMemProxy::writesTruncatedThroughTheBiases()
{
    m_proxy->setOffsetPoint({-150.7, 20.9});
    m_proxy->setAngle(-180.0);
    m_proxy->setTransitPoint({12.9, -3.2});
    m_proxy->setSoundSourceFrame(41.9);
    // 3200 - 150.7 = 3049.3; 6400 - 3.2 = 6396.8: toward zero.
    QVERIFY(consoleHas(kOffsetX, 3049));
    QVERIFY(consoleHas(kOffsetY, 3220));
    QVERIFY(consoleHas(kAngle, 0));
    QVERIFY(consoleHas(kTransitX, 6412));
    QVERIFY(consoleHas(kTransitY, 6396));
    QVERIFY(consoleHas(kFrame, 41));
    // The x word must go out before the y word.
    QVERIFY(sentAt(kOffsetX, 3049) >= 0 && sentAt(kOffsetY, 3220) > sentAt(kOffsetX, 3049));
    QCOMPARE(m_proxy->getOffsetPoint(), (Vector2<double>{-151.0, 20.0}));
    QCOMPARE(m_proxy->getSoundSourceFrame(), 41);
}

void tst_CATDPMemProxy::curvatureWrittenAsTheCurveWord()
{
    // Starts away from 64, so that writing the straight curve is a real change.
    m_unit.modelSets(kCurve, 30);
    m_proxy->setRevCurve(0.0);
    QVERIFY(consoleHas(kCurve, 64));
    QCOMPARE(m_proxy->getCalcCurve(), 0.0);
    // 200 a = 1/4: 8 log2(1/4) + 136 = 120.
    m_proxy->setRevCurve(0.00125);
    QVERIFY(consoleHas(kCurve, 120));
    QCOMPARE(m_proxy->getCurve(), 120);
    QCOMPARE(m_proxy->getCalcCurve(), 0.00125);
    m_proxy->setCurve(0);
    QVERIFY(consoleHas(kCurve, 0));
    // Word 0 mirrors 128 about straight: -2^((128 - 136) / 8) / 200 = -0.0025.
    QCOMPARE(m_proxy->getCalcCurve(), -0.0025);
}

void tst_CATDPMemProxy::speedFromTheScale()
{
    m_unit.modelSets(kSpeed, 61);
    QCOMPARE(m_proxy->getSpeed(), 100.0);
    // This change starts at the console, and the proxy must show it without being assigned again.
    QVERIFY(m_unit.consoleSets(kSpeed, 127));
    QCOMPARE(m_proxy->getSpeed(), 1000.0);
    m_unit.modelSets(kEffectOn, 0);
    QVERIFY(!m_proxy->isEnabledAutoDoppler());
    m_unit.modelSets(kEffectOn, 1);
    QVERIFY(m_proxy->isEnabledAutoDoppler());
}

void tst_CATDPMemProxy::timeReference()
{
    // The setup words as a bulk transfer from the console writes them.
    TMemAPI& server = m_unit.server();
    // The arguments are element, index, unit and value: index 0 holds the time reference and index
    // 4 the frame rate's code. getTimeRefFrames returns that code, not frames per second.
    server.setIndParamAndDirty(kSetupTimeReference, 0, 0, 2, TMemAPI::dirtyAllFlags());
    server.setIndParamAndDirty(kSetupTimeReference, 4, 0, 4, TMemAPI::dirtyAllFlags());
    QCOMPARE(m_proxy->getTimeReference(), 2);
    QCOMPARE(m_proxy->getTimeRefFrames(), 4);
    server.setIndParamAndDirty(kSetupTimeReference, 4, 0, 1, TMemAPI::dirtyAllFlags());
    QCOMPARE(m_proxy->getTimeRefFrames(), 1);
}

void tst_CATDPMemProxy::soundSourcePoint()
{
    // A reference to the unit's own table, so the edits below are seen by the proxy at its next
    // read.
    SoundSourcePosBuffer& q = m_proxy->soundSourcePosBuffer();
    QCOMPARE(&q, &getSoundSourcePosBuffer(kUnit));
    q.clear();
    // Nothing computed yet: the listener.
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{}));
    q.assign({{-20, 50}, {-10, 50}, {0, 50}, {10, 50}});
    m_unit.modelSets(kAutomation, 0);
    m_unit.modelSets(kFrame, 1);
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{-10, 50}));
    // A path edited while the frame stands still moves the source with it.
    q[1] = {-12, 47};
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{-12, 47}));
    // Past the end: the end.
    m_unit.modelSets(kFrame, 9);
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{10, 50}));
    m_unit.modelSets(kAutomation, 1);
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{10, 50}));
    // Only the lookup is limited to the last entry; the frame word itself keeps its 9.
    QCOMPARE(m_proxy->getSoundSourceFrame(), 9);
}

// Automation 2 returns to zero with or without the trigger, while automation 1 needs bit 13 of the
// start's high word. The 0x2001 row has a further bit set, so the trigger must be tested as a bit
// and not by comparing the whole word.
void tst_CATDPMemProxy::soundSourcePointAtAReturnToZero_data()
{
    QTest::addColumn<int>("automation");
    QTest::addColumn<int>("startHigh");
    QTest::newRow("return to zero") << 2 << 0;
    QTest::newRow("return to zero, triggered") << 2 << 0x2000;
    QTest::newRow("play, triggered") << 1 << 0x2001;
}

void tst_CATDPMemProxy::soundSourcePointAtAReturnToZero()
{
    QFETCH(int, automation);
    QFETCH(int, startHigh);
    getSoundSourcePosBuffer(kUnit).assign({{-20, 50}, {-10, 50}, {0, 50}});
    // Frame 2 would give (0, 50), so the first entry can come back only through the return to
    // zero.
    m_unit.modelSets(kFrame, 2);
    m_unit.modelSets(kAutomation, automation);
    m_unit.modelSets(kStartH, startHigh);
    m_unit.clearSent();
    // This read has a side effect: it also sets the frame word to 0 and sends it, which the next
    // checks rely on. It must therefore come before them.
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{-20, 50}));
    QCOMPARE(m_proxy->getSoundSourceFrame(), 0);
    QVERIFY(consoleHas(kFrame, 0));
    QVERIFY(sentAt(kFrame, 0) >= 0);
}

void tst_CATDPMemProxy::fieldPathFillsTheUnitsTable()
{
    // The path along the x axis at y = 5 m, 90 km/h at 25 frames (10 decimetres a frame),
    // from 1 s before the transit at the vertex to 2 s after it.
    TMemAPI& server = m_unit.server();
    server.setIndParamAndDirty(kSetupTimeReference, 4, 0, 4, TMemAPI::dirtyAllFlags());
    m_proxy->setOffsetPoint({0.0, 50.0});
    m_proxy->setAngle(0.0);
    m_proxy->setCurve(64);
    m_proxy->setTransitPoint({0.0, 50.0});
    m_unit.modelSets(kSpeed, 57);
    // Times run at 600 ticks a second: the start is 600 ticks before the transit, or 25 frames,
    // and the end 1200 ticks after it, or 50 frames.
    m_proxy->setTransitTime(6000);
    m_proxy->setStartTime(5400);
    m_proxy->setEndTime(7200);
    // Earlier tests may have left positions here, which could hide a table that was not filled.
    getSoundSourcePosBuffer(kUnit).clear();
    CAutoDopplerFieldGeometry geometry;
    // Reads the path from the proxy and fills the unit's table, so the words above must be set
    // before it.
    geometry.calcFieldArea(*m_proxy);
    const SoundSourcePosBuffer& q = getSoundSourcePosBuffer(kUnit);
    QCOMPARE(int(q.size()), 25 + 1 + 50);
    QCOMPARE(q[25], (Vector2<double>{0.0, 50.0}));
    // At 10 decimetres a frame, 25 frames back is x = -250 and 50 frames on is x = 500.
    QCOMPARE(m_proxy->getStartPoint(), (Vector2<double>{-250.0, 50.0}));
    QCOMPARE(m_proxy->getEndPoint(), (Vector2<double>{500.0, 50.0}));
    QCOMPARE(m_proxy->getStartPoint_X(), -250.0);
    QCOMPARE(geometry.transitDistance(), 50);
    QCOMPARE(geometry.transitBearing(), 0);
    // The console's frame 30 is 5 frames after the transit.
    m_unit.modelSets(kAutomation, 0);
    // Entry 25 is the transit, so entry 30 lies 5 * 10 = 50 decimetres further along x.
    m_unit.modelSets(kFrame, 30);
    QCOMPARE(m_proxy->getSoundSourcePoint(), (Vector2<double>{50.0, 50.0}));
}

void tst_CATDPMemProxy::withoutAServerReadsZeroAndWritesNothing()
{
    CATDPMemProxy proxy;
    QVERIFY(!proxy.memAPIReady());
    proxy.assignServer(nullptr);
    QCOMPARE(proxy.getCurve(), 0);
    QCOMPARE(proxy.getStartTime(), 0L);
    QCOMPARE(proxy.getTimeRefFrames(), 0);
    // A missing word reads as 0, which still passes through the usual conversions: speed index 0
    // is 3 km/h, and a transit of two zeros is the unset point 5 m ahead.
    QCOMPARE(proxy.getSpeed(), 3.0);
    QCOMPARE(proxy.getTransitPoint(), (Vector2<double>{0.0, 50.0}));
    proxy.setOffsetPoint({10.0, 10.0});
    proxy.setStartTime(1234);
    // Called for its side effect, since this read can write the frame word.
    proxy.getSoundSourcePoint();
    // Gives the loop time to deliver a stray change; without the wait an empty list could merely
    // mean that nothing had been sent yet.
    QTest::qWait(20);
    QVERIFY(m_unit.sent().empty());
}

APPSERVER_TEST_MAIN(tst_CATDPMemProxy)
#include "tst_catdpmemproxy.moc"
