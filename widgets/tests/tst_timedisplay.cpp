// The time display: the text of a time code and of a date, the refresh interval of each
// setting, repaints counted against the pending messages, bad messages, and the stream asked
// of the emulated console while the display is shown.
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CTimeDisplay.h"

#include <QtTest>

#include <array>
#include <memory>
#include <thread>
#include <vector>

// Feeds hand-built messages to a CTimeDisplay bound to a server made anew for each test, then
// checks its text, its paint count and its count of pending updates. Repaint timing hangs on the
// server's shared timeDisplayMark(): invalidate() makes a paint due at once, restart() opens a
// fresh interval in which readings have to wait. The tests set that mark before calling process(),
// so they need no sleeps to reach either case. Those on streaming put an emulated console behind
// the server and pump the event loops until the expected state appears.
Q_DECLARE_METATYPE(CTimeDisplay::TimeBytes)

namespace {

using TimeBytes = CTimeDisplay::TimeBytes;

// A time-code message as the console sends it.
std::vector<std::uint8_t> message(const TimeBytes& t)
{
    // 0xF0 and 0xF7 are the MIDI start and end of a system exclusive message. The five bytes of
    // the reading sit at offsets 6 to 10, between a six-byte head and the end byte.
    return {0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x22, t[0], t[1], t[2], t[3], t[4], 0xF7};
}

// Runs the host's timers and Qt's own events until done.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is asked before the clock, so a state that already holds returns true without
    // processing an event, and a timeout is reported only after one more look at it.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        runHostLoopFor(2);
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace

class tst_TimeDisplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Writes straight into the model's memory for instance 0. A failing QVERIFY in here returns
    // from this helper only: the test is marked as failed, but its caller runs on.
    void setFrameSetting(int v)
    {
        const int element = NS_LookupUtility::globalElement("kSetupTimeReference");
        const int index = NS_LookupUtility::parameterIndex(element, "kTimeRefFrames");
        QVERIFY(element >= 0 && index >= 0);
        m_server->memory()->GetElements()[element]->SetIndParam(0, std::uint32_t(index), v, 0);
    }
    // The display comes back bound but still hidden; tests that need paints must show it and wait
    // for the exposure. It is owned by the test's scope and so dies before cleanup() destroys the
    // server it is bound to.
    std::unique_ptr<CTimeDisplay> display()
    {
        auto d = std::make_unique<CTimeDisplay>(nullptr, "timeDisplay");
        m_server->assignServerChannel(d.get(), 0);
        d->resize(d->sizeHint());
        return d;
    }

private slots:
    // Runs before every data row too, so neither the mark, the bound display nor the frame setting
    // carries over from one row to the next.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        setFrameSetting(0);
    }
    void cleanup() { m_server.reset(); }

    void constructedDisplay()
    {
        CTimeDisplay d(nullptr, "timeDisplay");
        QCOMPARE(d.numDefaultKind(), 0);
        QVERIFY(!d.isUndoEnable());
        QCOMPARE(d.updateFrequency(), 20);
        // 0 is not stored as such: it is replaced by 25, which is also why refreshInterval() gives
        // 166 for it below.
        d.setUpdateFrequency(0);
        QCOMPARE(d.updateFrequency(), 25);
        QVERIFY(d.testAttribute(Qt::WA_StaticContents));
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void textOfTheBytes_data()
    {
        // The first byte picks the kind: 0 is a time code of hour, minute, second and frame,
        // another value below 0x80 a date. A date's year is spread over two 7-bit bytes, high part
        // first: 15 * 128 + 86 = 2006, and 15 * 128 + 100 = 2020.
        QTest::addColumn<TimeBytes>("bytes");
        QTest::addColumn<int>("frameSetting");
        QTest::addColumn<QString>("text");
        QTest::newRow("time code")
            << TimeBytes{0, 1, 2, 3, 4} << 0 << QStringLiteral("01:02:03.04");
        // Settings 1 and 3 end the text with a dot, 0 and 2 do not. A date has no such dot
        // whatever the setting, as its row with setting 1 shows.
        QTest::newRow("frame setting 1")
            << TimeBytes{0, 1, 2, 3, 4} << 1 << QStringLiteral("01:02:03.04.");
        QTest::newRow("frame setting 2")
            << TimeBytes{0, 1, 2, 3, 4} << 2 << QStringLiteral("01:02:03.04");
        QTest::newRow("frame setting 3")
            << TimeBytes{0, 23, 59, 59, 29} << 3 << QStringLiteral("23:59:59.29.");
        QTest::newRow("date") << TimeBytes{1, 15, 86, 12, 25} << 0 << QStringLiteral("2006.12.25");
        QTest::newRow("date, any mode byte")
            << TimeBytes{0x40, 15, 100, 1, 2} << 1 << QStringLiteral("2020.01.02");
    }
    void textOfTheBytes()
    {
        QFETCH(TimeBytes, bytes);
        QFETCH(int, frameSetting);
        QFETCH(QString, text);
        QCOMPARE(CTimeDisplay::format(bytes, frameSetting), text);
        // And through the console's message and a paint.
        setFrameSetting(frameSetting);
        auto d = display();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const auto m = message(bytes);
        // text() changes with a paint, not with the arrival of a message, so the mark is
        // invalidated to have process() paint right away.
        m_server->timeDisplayMark().invalidate();
        d->process(m.data(), 0, 0);
        QCOMPARE(d->text(), text);
        QCOMPARE(d->paintCount() > 0, true);
    }

    void refreshInterval_data()
    {
        // The expected values follow 1000 / (frequency / 4) in whole numbers: 20 gives 1000 / 5 =
        // 200 and 40 gives 1000 / 10 = 100. For 0 and below, 25 stands in: 25 / 4 = 6 and 1000 / 6
        // = 166.
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("interval");
        QTest::newRow("default 20") << 20 << 200;
        QTest::newRow("0") << 0 << 166;
        QTest::newRow("negative") << -4 << 166;
        QTest::newRow("40") << 40 << 100;
        QTest::newRow("4") << 4 << 1000;
        // 1 to 3 would divide by 0.
        QTest::newRow("3") << 3 << 1000;
        QTest::newRow("1") << 1 << 1000;
    }
    void refreshInterval()
    {
        QFETCH(int, frequency);
        QFETCH(int, interval);
        QCOMPARE(CTimeDisplay::refreshInterval(frequency), interval);
        // A paint needs more than the interval, not just the interval, and at least one pending
        // update. At frequency 20 that means 200 is too early, 201 is due, and 201 with nothing
        // pending is not.
        QVERIFY(!CTimeDisplay::paintDue(interval, frequency, 1));
        QVERIFY(CTimeDisplay::paintDue(interval + 1, frequency, 1));
        QVERIFY(!CTimeDisplay::paintDue(interval + 1, frequency, 0));
    }

    // Repaints counted: a paint per round of messages that changed something, none for a
    // repeat, none before the interval since the last paint.
    void repaintsFollowThePendingMessages()
    {
        auto d = display();
        d->setUpdateFrequency(4); // once a second: the test's own steps never reach it
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Showing the window paints by itself, and how often is up to the platform, so later
        // counts are taken relative to this one.
        const int shownPaints = d->paintCount();
        const auto first = message({0, 1, 2, 3, 4});
        m_server->timeDisplayMark().invalidate();
        d->process(first.data(), 0, 0);
        // No event loop runs between process() and this line: on the GUI thread a due paint
        // happens inside the call.
        QCOMPARE(d->paintCount(), shownPaints + 1);
        QCOMPARE(d->pendingUpdates(), 0);
        // The same five bytes again: nothing pending, nothing painted.
        m_server->timeDisplayMark().invalidate();
        // The mark is invalid again here, so the interval cannot be what holds back the paint;
        // only the comparison with the previous bytes can.
        d->process(first.data(), 0, 0);
        QCOMPARE(d->pendingUpdates(), 0);
        QCOMPARE(d->paintCount(), shownPaints + 1);
        // Two new readings within the interval wait together.
        const auto second = message({0, 1, 2, 3, 5});
        const auto third = message({0, 1, 2, 3, 6});
        // Starts the interval anew, which at frequency 4 leaves 1000 ms in which both messages
        // must stay pending.
        m_server->timeDisplayMark().restart();
        d->process(second.data(), 0, 0);
        d->process(third.data(), 0, 0);
        QCOMPARE(d->pendingUpdates(), 2);
        QCOMPARE(d->paintCount(), shownPaints + 1);
        // Still the reading last painted, although two newer ones have been taken in.
        QCOMPARE(d->text(), QStringLiteral("01:02:03.04"));
        // The server's refresh after its next observer event paints them in one go.
        m_server->timeDisplayMark().invalidate();
        // One paint clears both pending updates and shows the newest reading; frame 05 never
        // appears on the screen.
        d->updateIfNeeded();
        QCOMPARE(d->paintCount(), shownPaints + 2);
        QCOMPARE(d->pendingUpdates(), 0);
        QCOMPARE(d->text(), QStringLiteral("01:02:03.06"));
    }

    // A counter that stops sends no further message: its last reading is still shown.
    void lastReadingIsShownWithoutAnotherMessage()
    {
        auto d = display();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const int paints = d->paintCount();
        // With the interval just begun, process() may not paint at once, so the reading is left
        // pending.
        m_server->timeDisplayMark().restart();
        const auto m = message({0, 0, 0, 9, 9});
        d->process(m.data(), 0, 0);
        QCOMPARE(d->pendingUpdates(), 1);
        // Nothing here calls updateIfNeeded() or sends more, so the display has to come back for
        // its pending reading by itself. The default interval is 200 ms, far inside the limit.
        QVERIFY(QTest::qWaitFor([&] { return d->pendingUpdates() == 0; }, 3000));
        QCOMPARE(d->paintCount(), paints + 1);
        QCOMPARE(d->text(), QStringLiteral("00:00:09.09"));
    }

    void hiddenDisplayDoesNotPaint()
    {
        auto d = display();
        const auto m = message({0, 1, 2, 3, 4});
        // Makes a paint due, so that being hidden is the sole reason for none to happen. The
        // update stays pending and is not dropped.
        m_server->timeDisplayMark().invalidate();
        d->process(m.data(), 0, 0);
        QCOMPARE(d->paintCount(), 0);
        QCOMPARE(d->pendingUpdates(), 1);
    }

    // A damaged message: fields no time code or date has, or bytes that are no MIDI data.
    void implausibleBytesAreIgnored_data()
    {
        // Each row breaks a single field and keeps the others valid, so a rejection can be traced
        // to that field. Hour 24, minute 60, frame 30 and month 13 lie just past their ranges;
        // 0x90 and 0xFF have the top bit set, which MIDI data bytes never have.
        QTest::addColumn<TimeBytes>("bytes");
        QTest::newRow("hour 24") << TimeBytes{0, 24, 0, 0, 0};
        QTest::newRow("minute 60") << TimeBytes{0, 0, 60, 0, 0};
        QTest::newRow("second 127") << TimeBytes{0, 0, 0, 127, 0};
        QTest::newRow("frame 30") << TimeBytes{0, 0, 0, 0, 30};
        QTest::newRow("status byte") << TimeBytes{0, 0x90, 0, 0, 0};
        QTest::newRow("month 13") << TimeBytes{1, 15, 86, 13, 1};
        QTest::newRow("day 0") << TimeBytes{1, 15, 86, 12, 0};
        QTest::newRow("mode byte 0xFF") << TimeBytes{0xFF, 15, 86, 12, 1};
    }
    void implausibleBytesAreIgnored()
    {
        QFETCH(TimeBytes, bytes);
        auto d = display();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // A good reading goes first, so the test can tell that the bad message leaves both the
        // text and the stored bytes as they were.
        const auto good = message({0, 10, 20, 30, 12});
        m_server->timeDisplayMark().invalidate();
        d->process(good.data(), 0, 0);
        const int paints = d->paintCount();
        const auto bad = message(bytes);
        // Without this the unchanged paint count could come from the interval and would say
        // nothing about the rejection.
        m_server->timeDisplayMark().invalidate();
        d->process(bad.data(), 0, 0);
        QCOMPARE(d->rejectedMessages(), 1);
        QCOMPARE(d->pendingUpdates(), 0);
        QCOMPARE(d->paintCount(), paints);
        QCOMPARE(d->text(), QStringLiteral("10:20:30.12"));
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(d->timeBytes(), (TimeBytes{0, 10, 20, 30, 12}));
    }

    void withoutAServerTheTextStays()
    {
        CTimeDisplay d(nullptr, "timeDisplay");
        d.resize(d.sizeHint());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const auto m = message({0, 1, 2, 3, 4});
        d.process(m.data(), 0, 0);
        // repaint() paints synchronously, so the text compared next is the result of a paint that
        // came after the message.
        d.repaint();
        QCOMPARE(d.text(), QStringLiteral("00:00:00.00."));
        // A date needs no server.
        const auto date = message({1, 15, 86, 12, 25});
        d.process(date.data(), 0, 0);
        d.repaint();
        QCOMPARE(d.text(), QStringLiteral("2006.12.25"));
    }

    // A message that arrives on another thread is shown through the server's observer event.
    void messageFromAnotherThread()
    {
        auto d = display();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const int paints = d->paintCount();
        m_server->timeDisplayMark().invalidate();
        const auto m = message({0, 4, 3, 2, 1});
        // join() makes sure process() has finished before the captured references are used again.
        // Widgets may be painted on the GUI thread only, so the count must not have moved until
        // the loop runs below.
        std::thread([&] { d->process(m.data(), 0, 0); }).join();
        QCOMPARE(d->paintCount(), paints);
        QVERIFY(runUntil([&] { return d->paintCount() > paints; }));
        QCOMPARE(d->text(), QStringLiteral("04:03:02.01"));
        QCOMPARE(m_server->timeDisplay(), d.get());
    }

    void consoleStreamsWhileShown()
    {
        CEmulatedConsole console;
        console.setPaced(false);
        // The link is declared after the console and before the display, so when a failed check
        // returns early the display goes first, then the link, then the console.
        auto link = std::make_unique<ConsoleLink::Link>(*m_server, console);
        QVERIFY(!console.timeCodeRunning());
        auto d = display();
        // Binding the display shows nothing; only showing it starts the stream.
        QVERIFY(d->isHidden());
        runHostLoopFor(20);
        // sendTimeCode() answers false while no stream is running, which shows that binding alone
        // has not asked for one.
        QVERIFY(!console.sendTimeCode({0, 1, 2, 3, 4}));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QVERIFY(runUntil([&] { return console.timeCodeRunning(); }));
        QVERIFY(console.sendTimeCode({0, 12, 34, 56, 7}));
        QVERIFY(runUntil([&] { return d->text() == QStringLiteral("12:34:56.07"); }));
        QVERIFY(console.sendTimeCode({1, 15, 100, 6, 30}));
        QVERIFY(runUntil([&] { return d->text() == QStringLiteral("2020.06.30"); }));
        d->hide();
        QVERIFY(runUntil([&] { return !console.timeCodeRunning(); }));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // The renewal period has not run out right after the second showing, yet the stream must
        // come back although the hide just ended it.
        QVERIFY(d->renewalClock().elapsed() < CTimeDisplay::kRenewalMs);
        QVERIFY(runUntil([&] { return console.timeCodeRunning(); }));
        // The display goes while the link is still there to carry what it sends on leaving.
        d.reset();
        link.reset();
    }

    // A window closed with the display shown takes the display along without hiding it first;
    // the console must not go on streaming to nobody.
    void displayGoingWhileShownStopsTheStream_data()
    {
        QTest::addColumn<bool>("inWindow");
        QTest::newRow("a window's child") << true;
        QTest::newRow("a window of its own") << false;
    }
    void displayGoingWhileShownStopsTheStream()
    {
        QFETCH(bool, inWindow);
        CEmulatedConsole console;
        console.setPaced(false);
        auto link = std::make_unique<ConsoleLink::Link>(*m_server, console);
        auto window = std::make_unique<QWidget>();
        auto* d = new CTimeDisplay(inWindow ? window.get() : nullptr, "timeDisplay");
        // A child is owned by its window, so this pointer stays null for it; otherwise the display
        // would be deleted twice.
        std::unique_ptr<CTimeDisplay> own(inWindow ? nullptr : d);
        m_server->assignServerChannel(d, 0);
        d->resize(d->sizeHint());
        QWidget* shown = inWindow ? window.get() : d;
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(runUntil([&] { return console.timeCodeRunning(); }));
        if (inWindow)
            window.reset();
        else
            own.reset();
        // The link has to outlive the display here, since the console hears of the stop through
        // it.
        QVERIFY(runUntil([&] { return !console.timeCodeRunning(); }));
        link.reset();
    }
};


APPSERVER_TEST_MAIN(tst_TimeDisplay)
#include "tst_timedisplay.moc"
