// The meter observer: meter slots and group keys, the requests that bound meters cause,
// the spreading of replies over the meters with their bounds, the frame's maximum (minimum
// for gain reduction), and the time-code stream.
#include "appserver/tests/HostLoop.h"
#include "server/CMeterObserverElement.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TMeterObserverProxy.h"
#include "server/tests/ServerTestSupport.h"

#include <QtTest>

#include <array>
#include <memory>
#include <thread>
#include <vector>

namespace {

using P = TMeterObserverProxy;

// A bound meter: keeps the last four bytes it was given.
class MeterUser : public QObject, public TMemProxyBasic
{
public:
    int calls = 0;
    std::vector<std::uint8_t> last;
    void process(const UINT8* data, int length, UInt32) override
    {
        ++calls;
        if (data && length == 0)
            last.assign(data, data + 4);
    }
    void assignServer(TMemAPIBasic*, int) override {}
    QObject* proxyObject() override { return this; }
    int level() const { return last.size() == 4 ? last[0] << 8 | last[1] : -1; }
};

// A meter reply: kind, point, first channel, then one (high, low) pair per level.
Bytes reply(int kind, int point, int first, const std::vector<int>& levels)
{
    Bytes m = {0xF0,
               0x43,
               0x10,
               0x3E,
               0x1A,
               0x21,
               std::uint8_t(kind),
               std::uint8_t(point),
               std::uint8_t(first)};
    for (int v : levels) {
        m.push_back(std::uint8_t((v >> 7) & 0x7F));
        m.push_back(std::uint8_t(v & 0x7F));
    }
    m.push_back(0xF7);
    return m;
}

// The two bytes of a level as a reply carries them, read back as the element stores them.
int stored(int level)
{
    return ((level >> 7) & 0x7F) << 8 | (level & 0x7F);
}

} // namespace

class tst_MeterObserver : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    SentMessages m_sent;

    P* meters() { return m_server->meterObserver(); }
    void feed(const Bytes& m) { m_server->read(int(m.size()), m.data()); }
    int meterRequests(std::uint32_t key)
    {
        return m_sent.count(NS_SysExMessages::meterRequest(0, key));
    }

private slots:
    void init()
    {
        m_sent.clear();
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->assignTransport(m_sent.newTransport());
        runHostLoopFor(20);
        m_sent.clear();
    }
    void cleanup() { m_server.reset(); }

    void slotAndGroup_data()
    {
        QTest::addColumn<uint>("element");
        QTest::addColumn<uint>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("slot");
        QTest::addColumn<uint>("key");
        QTest::newRow("input 20, EQ out") << 370u << 1u << 20 << 60 << 0x00011010u;
        QTest::newRow("input 39, gate GR") << 370u << 5u << 39 << 239 << 0x00052010u;
        QTest::newRow("bus 7, comp GR") << 373u << 3u << 7 << 271 << 0x01030008u;
        QTest::newRow("AUX 0") << 376u << 0u << 0 << 272 << 0x02000008u;
        QTest::newRow("stereo R, EQ out") << 382u << 1u << 1 << 307 << 0x04010002u;
        QTest::newRow("effect 4, VU8") << 387u << 31u << 3 << 439 << 0x061F0004u;
        // The monitor meters are neither effect meters nor input meters.
        QTest::newRow("monitor 0") << 396u << 0u << 0 << P::kMonitorSlotBase << 0x05000008u;
        QTest::newRow("monitor 7") << 396u << 0u << 7 << P::kMonitorSlotBase + 7 << 0x05000008u;
        QTest::newRow("input 40") << 370u << 0u << 40 << -1 << 0x00002010u;
        QTest::newRow("input point 6") << 370u << 6u << 0 << -1 << 0x00060010u;
        QTest::newRow("input -1") << 370u << 0u << -1 << -1 << 0x00000010u;
        QTest::newRow("monitor 8") << 396u << 0u << 8 << -1 << 0x05000008u;
        QTest::newRow("effect 5") << 387u << 0u << 4 << -1 << 0x06000004u;
        QTest::newRow("matrix: none here") << 379u << 0u << 0 << -1 << 0x03000000u;
        QTest::newRow("no meter element") << 27u << 0u << 0 << -1 << 16u;
    }
    void slotAndGroup()
    {
        QFETCH(uint, element);
        QFETCH(uint, index);
        QFETCH(int, channel);
        QFETCH(int, slot);
        QFETCH(uint, key);
        QCOMPARE(P::slotIndex(element, index, channel), slot);
        QCOMPARE(P::groupIdentifier(element, index, channel), static_cast<unsigned long>(key));
        QCOMPARE(meters()->channelProxy(element, index, channel) != nullptr, slot >= 0);
    }

    void usersCauseRequests()
    {
        MeterUser a, b, c;
        m_server->reqMeterData(true, &a, 370, 1, 20);
        QCOMPARE(m_server->meterUserCount(), 1);
        QCOMPARE(m_server->findObserver(TMemAPIBasic::kMeterObserverKey), meters());
        QCOMPARE(meterRequests(0x00011010), 1);
        // The same block and meter point: no second request.
        m_server->reqMeterData(true, &b, 370, 1, 31);
        QCOMPARE(m_sent.size(), std::size_t(1));
        // The same meter started again by the same user counts once.
        m_server->reqMeterData(true, &a, 370, 1, 20);
        QCOMPARE(m_server->meterUserCount(), 2);
        QCOMPARE(m_sent.size(), std::size_t(1));
        m_server->reqMeterData(true, &c, 396, 0, 2);
        QVERIFY(m_sent[1] ==
                fromList({0xF0, 0x43, 0x30, 0x3E, 0x1A, 0x21, 0x05, 0x00, 0x00, 0x00, 0x08, 0xF7}));
        QCOMPARE(meters()->groupUsage(0x00011010), 2);

        m_server->reqMeterData(false, &a, 370, 1, 20);
        m_server->reqMeterData(false, &a, 370, 1, 20);
        QCOMPARE(meters()->groupUsage(0x00011010), 1);
        m_server->reqMeterData(false, &b, 370, 1, 31);
        m_server->reqMeterData(false, &c, 396, 0, 2);
        QCOMPARE(m_server->meterUserCount(), 0);
        QVERIFY(m_server->findObserver(TMemAPIBasic::kMeterObserverKey) == nullptr);
        // The last users leaving send nothing at once; once the loop turns, one stop message
        // ends the two groups at the console.
        QCOMPARE(m_sent.size(), std::size_t(2));
        QCoreApplication::processEvents();
        QCOMPARE(m_sent.size(), std::size_t(3));
        QVERIFY(m_sent[2] == NS_SysExMessages::meterStop(0));
        // A meter without a slot is no user.
        m_server->reqMeterData(true, &a, 370, 0, 40);
        QCOMPARE(m_server->meterUserCount(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_sent.size(), std::size_t(3));
    }

    // Groups that lose their last user stop at the console at once, not when their request
    // lapses: one stop message for all that went in one turn of the loop, then the requests of
    // the groups still in use. A group given back and taken again in the same turn is asked for
    // again and no group is stopped; one given back while the meters are halted (the halt
    // stopped them already) sends nothing, and is not asked for when they resume.
    void releasedGroupsStop_data()
    {
        QTest::addColumn<bool>("releaseBus");
        QTest::addColumn<bool>("releaseInput");
        QTest::addColumn<bool>("retakeBus");
        QTest::addColumn<bool>("halted");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("one of two")
            << true << false << false << false << QStringList{"stop", "input"};
        QTest::newRow("both") << true << true << false << false << QStringList{"stop"};
        QTest::newRow("given back and taken again")
            << true << false << true << false << QStringList{"bus"};
        QTest::newRow("halted") << true << false << false << true << QStringList{};
        QTest::newRow("none") << false << false << false << false << QStringList{};
    }
    void releasedGroupsStop()
    {
        QFETCH(bool, releaseBus);
        QFETCH(bool, releaseInput);
        QFETCH(bool, retakeBus);
        QFETCH(bool, halted);
        QFETCH(QStringList, sent);
        MeterUser bus, input, input2;
        m_server->reqMeterData(true, &bus, 373, 0, 1);
        m_server->reqMeterData(true, &input, 370, 1, 20);
        m_server->reqMeterData(true, &input2, 370, 1, 21);
        if (halted)
            meters()->halt();
        m_sent.clear();
        if (releaseBus)
            m_server->reqMeterData(false, &bus, 373, 0, 1);
        if (releaseInput) {
            m_server->reqMeterData(false, &input, 370, 1, 20);
            m_server->reqMeterData(false, &input2, 370, 1, 21);
        } else {
            // A group that keeps a user is no group given back.
            m_server->reqMeterData(false, &input, 370, 1, 20);
        }
        if (retakeBus)
            m_server->reqMeterData(true, &bus, 373, 0, 1);
        QCoreApplication::processEvents();
        QStringList names;
        for (std::size_t i = 0; i < m_sent.size(); ++i) {
            if (m_sent[i] == NS_SysExMessages::meterStop(0))
                names << "stop";
            else if (m_sent[i] == NS_SysExMessages::meterRequest(0, 0x00011010))
                names << "input";
            else if (m_sent[i] == NS_SysExMessages::meterRequest(0, 0x01000008))
                names << "bus";
            else
                names << "other";
        }
        QCOMPARE(names, sent);
        if (halted) {
            m_sent.clear();
            meters()->resume();
            QCOMPARE(meterRequests(0x00011010), 1);
            QCOMPARE(meterRequests(0x01000008), 0);
        }
        for (MeterUser* u : {&bus, &input2})
            m_server->reqMeterData(false, u, u == &bus ? 373 : 370, u == &bus ? 0 : 1,
                                   u == &bus ? 1 : 21);
    }

    void requestsAreRenewedOnlyWhileUsed()
    {
        MeterUser a;
        m_server->reqMeterData(true, &a, 373, 0, 1);
        QVERIFY(meters()->meterRequestTimer()->isActive());
        QCOMPARE(meters()->meterRequestTimer()->interval(), P::kRequestIntervalMs);
        // What the timer does when it fires.
        meters()->meterRequestTimer()->stop();
        QMetaObject::invokeMethod(meters()->meterRequestTimer(), "timeout");
        QCOMPARE(meterRequests(0x01000008), 2);
        QVERIFY(meters()->meterRequestTimer()->isActive());
        m_server->reqMeterData(false, &a, 373, 0, 1);
        meters()->meterRequestTimer()->stop();
        QMetaObject::invokeMethod(meters()->meterRequestTimer(), "timeout");
        QCOMPARE(meterRequests(0x01000008), 2);
        QVERIFY(!meters()->meterRequestTimer()->isActive());
    }

    // Asked for from another thread (the meters resume after a synchronisation on its job's
    // thread), the renewal timer starts once the Qt thread turns.
    void renewalStartsFromAnotherThread()
    {
        MeterUser a;
        m_server->reqMeterData(true, &a, 373, 0, 1);
        meters()->meterRequestTimer()->stop();
        std::thread other([this] { meters()->startMeterRequestTimer(); });
        other.join();
        QVERIFY(!meters()->meterRequestTimer()->isActive());
        QCoreApplication::processEvents();
        QVERIFY(meters()->meterRequestTimer()->isActive());
        m_server->reqMeterData(false, &a, 373, 0, 1);
    }

    // Where the levels of one reply land: slot of the first level, how many levels are kept.
    void replyBounds_data()
    {
        QTest::addColumn<Bytes>("message");
        QTest::addColumn<int>("firstSlot");
        QTest::addColumn<int>("kept");
        QTest::newRow("input block 16, EQ out")
            << reply(0, 1, 16, std::vector<int>(16, 900)) << 56 << 16;
        // The last input block has 8 channels: the rest would be the next meter point's.
        QTest::newRow("input block 32 of 16")
            << reply(0, 0, 32, std::vector<int>(16, 900)) << 32 << 8;
        // The last effect meter point: past it there is no slot at all.
        QTest::newRow("effect VU8 of 8") << reply(6, 31, 0, std::vector<int>(8, 900)) << 436 << 4;
        QTest::newRow("monitor") << reply(5, 0, 0, std::vector<int>(8, 900)) << P::kMonitorSlotBase
                                 << 8;
        QTest::newRow("kind 7") << reply(7, 0, 0, {900}) << 0 << 0;
        QTest::newRow("input point 6") << reply(0, 6, 0, {900}) << 0 << 0;
        QTest::newRow("bus channel 8") << reply(1, 0, 8, {900}) << 0 << 0;
        QTest::newRow("matrix") << reply(3, 0, 0, {900}) << 0 << 0;
    }
    void replyBounds()
    {
        QFETCH(Bytes, message);
        QFETCH(int, firstSlot);
        QFETCH(int, kept);
        // Every meter exists, so that any stray level would show.
        const std::pair<unsigned long, unsigned long> points[] = {{370, 6}, {373, 4},  {376, 4},
                                                                  {382, 4}, {387, 32}, {396, 1}};
        for (const auto& [element, count] : points)
            for (unsigned long index = 0; index < count; ++index)
                for (int channel = 0; channel < 40; ++channel)
                    meters()->channelProxy(element, index, channel);
        MeterUser user;
        m_server->reqMeterData(true, &user, 370, 0, 0);
        feed(message);
        for (int slot = 0; slot < P::kSlotCount; ++slot) {
            CMeterObserverElement* e = meters()->element(slot);
            if (!e)
                continue;
            const bool wanted = slot >= firstSlot && slot < firstSlot + kept;
            const std::array<std::uint8_t, 4> b = e->bytes();
            const int value = b[0] << 8 | b[1];
            const int floor = e->reverse() ? 0x3F7F : 0;
            QVERIFY2((value == stored(900)) == wanted, qPrintable(QString::number(slot)));
            if (!wanted)
                QCOMPARE(value, floor);
        }
        m_server->reqMeterData(false, &user, 370, 0, 0);
    }

    void truncatedReplyReadsOnlyItsBytes()
    {
        CMeterObserverElement* first = meters()->channelProxy(370, 0, 0);
        CMeterObserverElement* second = meters()->channelProxy(370, 0, 1);
        MeterUser user;
        m_server->reqMeterData(true, &user, 370, 0, 0);
        Bytes m = reply(0, 0, 0, {500, 600});
        // Without its last level and F7: one level and a lone byte.
        meters()->activate(m.data(), m.size() - 3);
        QCOMPARE(first->bytes()[0] << 8 | first->bytes()[1], stored(500));
        QCOMPARE(second->bytes()[0] << 8 | second->bytes()[1], 0);
        m_server->reqMeterData(false, &user, 370, 0, 0);
    }

    // Between two frames a normal meter shows the loudest level, a gain-reduction meter the
    // deepest reduction.
    void frameShowsTheExtreme_data()
    {
        QTest::addColumn<uint>("element");
        QTest::addColumn<uint>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("shown");
        QTest::newRow("input channel") << 370u << 0u << 0 << 0 << 40;
        QTest::newRow("input comp GR") << 370u << 3u << 0 << 3 << 10;
        QTest::newRow("effect GR1") << 387u << 16u << 6 << 16 << 10;
        QTest::newRow("monitor") << 396u << 0u << 5 << 0 << 40;
    }
    void frameShowsTheExtreme()
    {
        QFETCH(uint, element);
        QFETCH(uint, index);
        QFETCH(int, kind);
        QFETCH(int, point);
        QFETCH(int, shown);
        MeterUser user;
        m_server->reqMeterData(true, &user, element, index, 0);
        const int start = user.calls;
        for (int level : {10, 40, 20})
            feed(reply(kind, point, 0, {level}));
        QTRY_VERIFY(user.calls > start);
        QCOMPARE(user.level(), stored(shown));
        // The next frame starts from silence: a lone 20 shows as 20.
        const int before = user.calls;
        feed(reply(kind, point, 0, {20}));
        QTRY_VERIFY(user.calls > before);
        QCOMPARE(user.level(), stored(20));
        m_server->reqMeterData(false, &user, element, index, 0);
    }

    void monitorLevelsStayOffTheEffects()
    {
        MeterUser monitor, effect;
        m_server->reqMeterData(true, &monitor, 396, 0, 0);
        m_server->reqMeterData(true, &effect, 387, 0, 0);
        feed(reply(5, 0, 0, {700}));
        QTRY_COMPARE(monitor.level(), stored(700));
        runHostLoopFor(150);
        QVERIFY(effect.level() != stored(700));
        QCOMPARE(meters()->element(P::slotIndex(387, 0, 0))->bytes()[1], std::uint8_t(0));
        m_server->reqMeterData(false, &monitor, 396, 0, 0);
        m_server->reqMeterData(false, &effect, 387, 0, 0);
    }

    void stateAndHalt()
    {
        MeterUser a;
        m_server->reqMeterData(true, &a, 370, 0, 0);
        m_sent.clear();
        const Bytes stop = NS_SysExMessages::meterStop(0);
        m_server->setMeterOn(false);
        QVERIFY(!m_server->isMeterOn());
        QCOMPARE(m_sent.size(), std::size_t(1));
        QVERIFY(m_sent[0] == stop);
        // While off, replies change nothing.
        feed(reply(0, 0, 0, {900}));
        QCOMPARE(meters()->element(0)->bytes()[1], std::uint8_t(0));
        m_server->setMeterOn(true);
        QCOMPARE(meterRequests(0x00000010), 1);
        meters()->halt();
        meters()->halt();
        QCOMPARE(m_sent.size(), std::size_t(3));
        meters()->resume();
        QCOMPARE(m_sent.size(), std::size_t(3));
        meters()->resume();
        QCOMPARE(meterRequests(0x00000010), 2);
        m_server->reqMeterData(false, &a, 370, 0, 0);
    }

    void peakHoldFollowsTheSetup()
    {
        MeterUser a;
        m_server->setIndParam(139, 6, 0, 1, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        m_server->reqMeterData(true, &a, 370, 0, 0);
        CMeterObserverElement* e = meters()->element(0);
        QVERIFY(e->peakHold());
        feed(reply(0, 0, 0, {300}));
        QCOMPARE(e->bytes()[2] << 8 | e->bytes()[3], stored(300));
        meters()->handlePeakHoldChanged(0);
        m_server->setIndParam(139, 6, 0, 0, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        meters()->changePeakHold();
        QVERIFY(!e->peakHold());
        QCOMPARE(e->bytes()[2] << 8 | e->bytes()[3], 0);
        m_server->reqMeterData(false, &a, 370, 0, 0);
    }

    void onlineChangeResetsTheMeters()
    {
        MeterUser a;
        m_server->reqMeterData(true, &a, 370, 0, 0);
        CMeterObserverElement* e = meters()->element(0);
        feed(reply(0, 0, 0, {900}));
        QCOMPARE(e->bytes()[1], std::uint8_t(stored(900) & 0xFF));
        emit m_server->onlineChanged(true);
        QTRY_COMPARE(e->bytes()[1], std::uint8_t(0));
        m_server->reqMeterData(false, &a, 370, 0, 0);
    }

    void timeCode()
    {
        MeterUser clock;
        m_server->reqTimeCodeCounter(true, &clock);
        QVERIFY(m_sent.contains(NS_SysExMessages::timeCodeRequest(0, true)));
        const Bytes message = {0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x22,
                               0x00, 0x01, 0x02, 0x03, 0x04, 0xF7};
        feed(message);
        QTRY_COMPARE(clock.calls, 1);
        QCOMPARE(clock.last, Bytes({0xF0, 0x43, 0x10, 0x3E}));
        // A message too short for its time is dropped.
        feed({0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x22, 0x00, 0xF7});
        runHostLoopFor(20);
        QCOMPARE(clock.calls, 1);
        m_server->reqTimeCodeCounter(false, &clock);
        QVERIFY(m_sent.contains(NS_SysExMessages::timeCodeRequest(0, false)));
        feed(message);
        runHostLoopFor(20);
        QCOMPARE(clock.calls, 1);
    }
};

QTEST_MAIN(tst_MeterObserver)
#include "tst_meterobserver.moc"
