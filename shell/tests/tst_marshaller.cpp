/*
 * Checks how an MPDisconnect call made on a second thread is carried over to the Qt thread by a
 * marshaller. The second thread creates the parameter object and posts it; the last argument of
 * post chooses between waiting for the result (false) and returning at once (true). The test
 * thread plays the Qt thread and runs the host loop when the call is meant to go through. A
 * QPointer and the target's counters then show when the marshaller goes and gives its reference
 * back. Targets live on the test's stack, so a marshaller must be finished with its target before
 * the test returns.
 */
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPIBasic.h"
#include "shell/HostCallMarshallers.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// An initialise interface that counts its disconnects and answers a chosen status.
class CountingInitialise : public IMPInitialise
{
public:
    virtual ~CountingInitialise() = default;
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Counts without ever deleting, since the object belongs to the test's stack frame.
    ULONG AddRef() override { return ULONG(++refs); }
    ULONG Release() override { return ULONG(--refs); }
    HRESULT MPConnect(IUnknown*, IMPAsyncOutput*, _MPINITIALISE_MODE, ULONG, ULONG*) override
    {
        return E_NOTIMPL;
    }
    // Notes the thread it runs on, which is how a test proves that the call was really moved.
    HRESULT MPDisconnect() override
    {
        ++disconnects;
        onQtThread = mainThreadRunning();
        return answer;
    }
    // Starts at 1 for the test's own hold, so 2 means that a marshaller holds one too. The
    // counters are atomic because both threads touch them.
    std::atomic<int> refs{1};
    std::atomic<int> disconnects{0};
    std::atomic<bool> onQtThread{false};
    // Differs from both S_OK and E_FAIL, so finding it in the caller proves that the target's own
    // answer came through.
    HRESULT answer = 0x1234;
};

} // namespace

class TestMarshaller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void synchronousCallPassesItsResult();
    void asynchronousCallAnswersAtOnce();
    void uncountedTargetGainsNoReference();
    void synchronousWaitGivesUp();
    void marshallIgnoresOtherObjects();
};

// Qt Test runs this once before the other slots, so the Qt thread is known before a call is
// posted.
void TestMarshaller::initTestCase()
{
    TMemAPIBasic::s_guiThread = QThread::currentThread();
}

void TestMarshaller::synchronousCallPassesItsResult()
{
    CountingInitialise target;
    // A QPointer is not atomic. The caller thread writes it and this thread reads it after join,
    // which puts the two in order.
    QPointer<TSimpleMarshaller> marshaller;
    std::atomic<int> status{0};
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        auto* m = new IMPInitialise_MPDisconnect_params(&target);
        marshaller = m;
        status = m->post(&IMPInitialise_MPDisconnect_params::marshall, false);
        returned = true;
    });
    // The loop has to run before join. Joining first would block the thread the caller is waiting
    // for, and post would give up as in synchronousWaitGivesUp.
    QVERIFY(runHostLoopUntil([&] { return returned.load(); }, 5000));
    caller.join();
    QElapsedTimer sinceReturn;
    sinceReturn.start();
    QCOMPARE(status.load(), 0x1234);
    QCOMPARE(target.disconnects.load(), 1);
    QVERIFY(target.onQtThread.load());
    // Kept 2,000 ms after the caller read the status, with its reference.
    runHostLoopFor(1700);
    QVERIFY(marshaller);
    QCOMPARE(target.refs.load(), 2);
    QVERIFY(runHostLoopUntil([&] { return marshaller.isNull(); }, 2000));
    // The timer starts a little after the status was read, so the measured time may fall short of
    // 2,000 ms; 50 ms are allowed for that.
    QVERIFY(sinceReturn.elapsed() >= 1950);
    QCOMPARE(target.refs.load(), 1);
}

void TestMarshaller::asynchronousCallAnswersAtOnce()
{
    CountingInitialise target;
    // A failing target shows that the S_OK seen by the caller comes from post and not from the
    // call, which has not run yet at that point.
    target.answer = E_FAIL;
    QPointer<TSimpleMarshaller> marshaller;
    std::atomic<int> status{-1};
    std::thread caller([&] {
        auto* m = new IMPInitialise_MPDisconnect_params(&target);
        marshaller = m;
        status = m->post(&IMPInitialise_MPDisconnect_params::marshall, true);
    });
    caller.join(); // returns without the Qt thread
    QCOMPARE(status.load(), int(S_OK));
    QCOMPARE(target.disconnects.load(), 0);
    QVERIFY(runHostLoopUntil([&] { return marshaller.isNull(); }, 2000));
    QCOMPARE(target.disconnects.load(), 1);
    QCOMPARE(target.refs.load(), 1);
}

void TestMarshaller::uncountedTargetGainsNoReference()
{
    CountingInitialise target;
    std::atomic<int> refsDuringWait{0};
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        auto* m = new IMPInitialise_MPDisconnect_params(&target, false);
        // Read between construction and post, so it shows what the constructor did with false as
        // its second argument.
        refsDuringWait = target.refs.load();
        m->post(&IMPInitialise_MPDisconnect_params::marshall, false);
        returned = true;
    });
    QVERIFY(runHostLoopUntil([&] { return returned.load(); }, 5000));
    caller.join();
    QCOMPARE(refsDuringWait.load(), 1);
    QCOMPARE(target.disconnects.load(), 1);
    // Outlasts the 2,000 ms for which a marshaller is kept after a synchronous call. A count still
    // at 1 then also rules out a release that was never matched by an AddRef, which would leave 0.
    runHostLoopFor(2200);
    QCOMPARE(target.refs.load(), 1);
}

void TestMarshaller::synchronousWaitGivesUp()
{
    CountingInitialise target;
    QPointer<TSimpleMarshaller> marshaller;
    std::atomic<int> status{0};
    QElapsedTimer clock;
    clock.start();
    // Nobody runs the host loop: the Qt thread never comes.
    std::thread caller([&] {
        auto* m = new IMPInitialise_MPDisconnect_params(&target);
        marshaller = m;
        status = m->post(&IMPInitialise_MPDisconnect_params::marshall, false);
    });
    caller.join();
    const qint64 waited = clock.elapsed();
    QCOMPARE(status.load(), int(E_FAIL));
    // The clock also covers starting and joining the thread, so the upper bound is loose, while
    // the lower one allows 100 ms of timer inaccuracy.
    QVERIFY(waited >= TSimpleMarshaller::kSynchronousTimeoutMs - 100);
    QVERIFY(waited < TSimpleMarshaller::kSynchronousTimeoutMs + 2000);
    // When the Qt thread comes at last, the given-up call does not run, and the
    // marshaller goes with its reference.
    QVERIFY(marshaller);
    QVERIFY(runHostLoopUntil([&] { return marshaller.isNull(); }, 2000));
    QCOMPARE(target.disconnects.load(), 0);
    QCOMPARE(target.refs.load(), 1);
}

void TestMarshaller::marshallIgnoresOtherObjects()
{
    CountingInitialise target;
    IMPInitialise_MPDisconnect_params::marshall(nullptr);
    QObject other;
    IMPInitialise_MPDisconnect_params::marshall(&other);
    IPropertyPage_Show_params::marshall(&other);
    // A marshaller of another class: its target is no page, and no call may reach it.
    auto* disconnect = new IMPInitialise_MPDisconnect_params(&target);
    IPropertyPage_Show_params::marshall(disconnect);
    IPropertyPage_Move_params::marshall(disconnect);
    QCOMPARE(target.disconnects.load(), 0);
    // Its own class still runs it once.
    IMPInitialise_MPDisconnect_params::marshall(disconnect);
    QCOMPARE(target.disconnects.load(), 1);
    // It was never posted and marshall leaves it alive, so the test deletes it; the destructor
    // gives the reference back.
    delete disconnect;
    QCOMPARE(target.refs.load(), 1);
}

APPSERVER_TEST_MAIN(TestMarshaller)
#include "tst_marshaller.moc"
