/*
 * Checks what the application does when the host's timer is its only source of events: delivery of
 * posted events, timers and deferred deletions, the busy cursor, and the filter that shares events
 * with the host. Nothing reaches Qt until a test runs the host loop, so each one first sets up its
 * work and then pumps until the effect shows. The filter tests call macEventFilter() directly,
 * with a stand-alone event and a next handler whose answer they choose.
 */
#include "HostLoop.h"

#include "appserver/CAppServer.h"
#include "appserver/CApplication.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"

#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Counts one custom event type and notes how deeply Qt event loops were nested when it came; -1
// means it never came, 0 that no loop was running.
struct Probe : QObject
{
    int custom = 0;
    int loopLevelSeen = -1;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User + 7) {
            ++custom;
            loopLevelSeen = QThread::currentThread()->loopLevel();
            return true;
        }
        return QObject::event(e);
    }
};

// Counts calls of both handlers below, so that a test can tell an event passed on to the host from
// one the filter left alone.
int nextHandlerCalls = 0;
OSStatus handled(EventRef, void*)
{
    ++nextHandlerCalls;
    return noErr;
}
OSStatus notHandled(EventRef, void*)
{
    ++nextHandlerCalls;
    return eventNotHandledErr;
}

} // namespace

// The server made the Qt application (see main); the test plays the host.
class tst_CAppServer : public QObject
{
    Q_OBJECT

private slots:
    void hostTimerDeliversPostedEventsAndTimers()
    {
        Probe probe;
        QCoreApplication::postEvent(&probe, new QEvent(QEvent::Type(QEvent::User + 7)));
        int timerFired = 0;
        int timerLoopLevel = -1;
        // Due only after 20 ms, so early passes find nothing to fire and a later one has to pick
        // it up.
        QTimer::singleShot(20, [&] {
            ++timerFired;
            timerLoopLevel = QThread::currentThread()->loopLevel();
        });
        // The guard turns null once the pass for deferred deletions, the last step of
        // TimerAction(), has deleted the object.
        QPointer<QObject> doomed = new QObject;
        doomed->deleteLater();
        QVERIFY(runHostLoopUntil([&] { return probe.custom && timerFired && doomed.isNull(); }));
        // Everything arrived from the host's timer: Qt's own loop never ran.
        QCOMPARE(probe.loopLevelSeen, 0);
        QCOMPARE(timerLoopLevel, 0);
        QCOMPARE(probe.custom, 1);
        QCOMPARE(timerFired, 1);
    }

    void nothingIsDeliveredWithoutTheHostLoop()
    {
        Probe probe;
        QCoreApplication::postEvent(&probe, new QEvent(QEvent::Type(QEvent::User + 7)));
        // The host's 1 ms timer falls due during this sleep, yet it cannot fire, because only
        // runHostLoopUntil() runs due timers here.
        QThread::msleep(20);
        QCOMPARE(probe.custom, 0);
        QVERIFY(runHostLoopUntil([&] { return probe.custom == 1; }));
    }

    void busyCursorIsPoppedOnTheNextPass()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        // With a null receiver the call makes a dispatcher of its own, and the posted event that
        // pops the cursor goes to that.
        CAppServer::PrepareForBusyAction(nullptr);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // One pass may already pop the cursor; the loop below tests for that first and runs more
        // passes only if it still stands.
        RunDueEventLoopTimers(GetMainEventLoop());
        QVERIFY(runHostLoopUntil([] { return !QGuiApplication::overrideCursor(); }));
    }

    void busyCursorStacksOnTopOfOthers()
    {
        // The stack becomes cross, wait, wait. Each busy call posts its own pop, so two pops bring
        // the cross back on top.
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        CAppServer::PrepareForBusyAction(nullptr);
        CAppServer::PrepareForBusyAction(nullptr);
        QVERIFY(runHostLoopUntil(
            [] { return QGuiApplication::overrideCursor()->shape() == Qt::CrossCursor; }));
        // Further passes show that no third pop follows, which would take away a cursor the server
        // never pushed.
        runHostLoopFor(5);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // nextHandles is the answer the next handler gives, hostHandles the result expected from the
    // filter, and nextCalls how often the next handler must be asked.
    void eventFilter_data()
    {
        QTest::addColumn<QByteArray>("eventClass");
        QTest::addColumn<bool>("nextHandles");
        QTest::addColumn<bool>("hostHandles");
        QTest::addColumn<int>("nextCalls");
        QTest::newRow("appl handled") << QByteArray("appl") << true << true << 1;
        QTest::newRow("appl not handled") << QByteArray("appl") << false << false << 1;
        QTest::newRow("appr") << QByteArray("appr") << true << true << 1;
        QTest::newRow("eppc") << QByteArray("eppc") << true << true << 1;
        QTest::newRow("cmds") << QByteArray("cmds") << true << true << 1;
        QTest::newRow("menu") << QByteArray("menu") << true << true << 1;
        QTest::newRow("class 1") << QByteArray() << true << true << 1;
        // The next handler would accept this event; a false result with 0 calls proves that the
        // filter never offered it.
        QTest::newRow("mouse is Qt's") << QByteArray("mous") << true << false << 0;
        QTest::newRow("keyboard is Qt's") << QByteArray("keyb") << true << false << 0;
    }

    void eventFilter()
    {
        QFETCH(QByteArray, eventClass);
        QFETCH(bool, nextHandles);
        QFETCH(bool, hostHandles);
        QFETCH(int, nextCalls);
        OSType cls = 1;
        // Packs the four letters with the first in the highest byte: "appl" becomes 0x6170706C.
        // The quint8 casts keep a negative char from spreading its sign into the upper bytes. A
        // row without letters keeps class 1.
        if (!eventClass.isEmpty())
            cls = (OSType(quint8(eventClass[0])) << 24) | (OSType(quint8(eventClass[1])) << 16) |
                  (OSType(quint8(eventClass[2])) << 8) | OSType(quint8(eventClass[3]));
        auto* app = qobject_cast<CApplication*>(qApp);
        QVERIFY(app);
        EventRef ev = CreatePlatformEvent(cls, 1);
        EventHandlerCallRef call =
            CreateEventHandlerCall(nextHandles ? handled : notHandled, nullptr);
        // The counter is shared by all rows, so each starts it from zero.
        nextHandlerCalls = 0;
        QCOMPARE(app->macEventFilter(call, ev), hostHandles);
        QCOMPARE(nextHandlerCalls, nextCalls);
        ReleaseEventHandlerCall(call);
        ReleasePlatformEvent(ev);
    }

    void menuEventClosesQtPopups()
    {
        auto* app = qobject_cast<CApplication*>(qApp);
        QMenu menu;
        menu.addAction("One");
        menu.popup(QPoint(10, 10));
        // The popup has to be active first, or the filter would find nothing to close and the
        // checks below would prove nothing.
        QVERIFY(runHostLoopUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        EventRef ev = CreatePlatformEvent(kEventClassMenu, 1);
        EventHandlerCallRef call = CreateEventHandlerCall(handled, nullptr);
        // The filter closes the popups before it calls the next handler, and its result is still
        // that handler's answer.
        QVERIFY(app->macEventFilter(call, ev));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!menu.isVisible());
        ReleaseEventHandlerCall(call);
        ReleasePlatformEvent(ev);
    }
};

// The generated main holds one use of the server around the whole run, so qApp and the host timer
// exist in every test.
APPSERVER_TEST_MAIN(tst_CAppServer)
#include "tst_cappserver.moc"
