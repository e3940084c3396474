/*
 * Posts calls from a second thread and checks that they run on the Qt thread with their arguments
 * intact. A poster thread makes the dispatcher and the event, the test then runs the host loop,
 * and the record functions note in one shared record what arrived. The test thread is itself the
 * Qt thread, so that record is written and read on one thread and needs no lock. The remaining
 * tests cover objects deleted before delivery, posting order, an event of a foreign type and a
 * caller that blocks for its answer.
 */
#include "HostLoop.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"

#include <QAtomicInt>
#include <QPointer>
#include <QTest>

#include <thread>

namespace {

// What a bridge saw when the Qt thread ran it.
struct Call
{
    int calls = 0;
    QThread* thread = nullptr;
    QObject* receiver = nullptr;
    QObject* second = nullptr;
    QList<qint64> values;
    QString text;
};
Call seen;

void record(QObject* r)
{
    ++seen.calls;
    seen.thread = QThread::currentThread();
    seen.receiver = r;
}
void recordInt(QObject* r, int v)
{
    record(r);
    seen.values = {v};
}
void recordULong(QObject* r, unsigned long v)
{
    record(r);
    seen.values = {qint64(v)};
}
void recordObject(QObject* r, QObject* second)
{
    record(r);
    seen.second = second;
}
void recordThree(QObject* r, int a, int b, int c)
{
    record(r);
    seen.values = {a, b, c};
}
void recordString(QObject* r, QString* text)
{
    record(r);
    // Copies the text, because the event deletes its string once it has been delivered.
    seen.text = text ? *text : QStringLiteral("<null>");
}

// Builds one event of the given kind with fixed arguments, which the data rows of
// eachTypeReachesTheQtThread() repeat as expected values; second matters only to WithObject.
TMarshallEvent* makeEvent(int type, QObject* receiver, QObject* second)
{
    switch (type) {
    case TMarshallEvent::Plain:
        return new TMarshallEvent(receiver, record);
    case TMarshallEvent::WithInt:
        return new TMarshallEvent(receiver, recordInt, 7);
    case TMarshallEvent::WithULong:
        // Too large for a signed 32-bit int, so a value passed through an int on the way would
        // show.
        return new TMarshallEvent(receiver, recordULong, 4000000000UL);
    case TMarshallEvent::WithObject:
        return new TMarshallEvent(receiver, recordObject, second);
    case TMarshallEvent::WithThreeInts:
        return new TMarshallEvent(receiver, recordThree, -1, 2, 300000);
    case TMarshallEvent::WithString:
        return new TMarshallEvent(receiver, recordString, new QString("Größe ÷ 2"));
    }
    return nullptr;
}

// Posts as the host's other threads do: dispatcher and event made off the Qt thread.
void postFromAnotherThread(int type, QObject* receiver, QObject* second,
                           QPointer<CMarshallDispatcher>* dispatcherOut = nullptr)
{
    std::thread poster([&] {
        // Called off the Qt thread, so ms() moves the new dispatcher there before it is returned.
        CMarshallDispatcher* d = CAppServer::MS();
        if (dispatcherOut)
            *dispatcherOut = d;
        QCoreApplication::postEvent(d, makeEvent(type, receiver, second));
    });
    // After the join the event is queued but not delivered, since only the test thread can run it;
    // callers can still delete objects or check that nothing has happened.
    poster.join();
}

// A synchronous call: the caller waits for the Qt thread's answer, looking every 50 ms.
struct SyncCall : QObject
{
    QAtomicInt done = 0;
    int status = 0;
    int argument = 0;
    static void marshall(QObject* o)
    {
        // Gives null both for a receiver that was deleted and for one of another class; the call
        // is then dropped and done stays 0.
        auto* call = dynamic_cast<SyncCall*>(o);
        if (!call)
            return;
        call->status = call->argument * 3 + (QThread::currentThread() == qApp->thread() ? 1 : 0);
        // Must come after status is written: the ordered add, paired with the acquire load in
        // waitForStatus(), guarantees that the waiting thread sees the finished status.
        call->done.fetchAndAddOrdered(1);
    }
    // Must not be called on the Qt thread: it would block the very loop that has to deliver the
    // answer, and it has no timeout.
    int waitForStatus()
    {
        while (done.loadAcquire() == 0)
            QThread::msleep(50);
        return status;
    }
};

} // namespace

class tst_MarshallEvent : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so calls counts from 0 each time.
    void init() { seen = Call(); }

    void eachTypeReachesTheQtThread_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("1256") << 1256 << QList<qint64>() << QString();
        QTest::newRow("1257") << 1257 << QList<qint64>{7} << QString();
        QTest::newRow("1258") << 1258 << QList<qint64>{4000000000LL} << QString();
        QTest::newRow("1259") << 1259 << QList<qint64>() << QString();
        QTest::newRow("1260") << 1260 << QList<qint64>{-1, 2, 300000} << QString();
        QTest::newRow("1261") << 1261 << QList<qint64>() << QString("Größe ÷ 2");
    }

    void eachTypeReachesTheQtThread()
    {
        QFETCH(int, type);
        QFETCH(QList<qint64>, values);
        QFETCH(QString, text);
        QObject receiver, second;
        QPointer<CMarshallDispatcher> dispatcher;
        postFromAnotherThread(type, &receiver, &second, &dispatcher);
        QVERIFY(dispatcher);
        QCOMPARE(dispatcher->thread(), QThread::currentThread());
        // The event is posted, but no host timer has run since, so the call must not have happened
        // yet.
        QCOMPARE(seen.calls, 0);
        QVERIFY(runHostLoopUntil([] { return seen.calls > 0; }));
        QCOMPARE(seen.calls, 1);
        QCOMPARE(seen.thread, QThread::currentThread());
        QCOMPARE(seen.receiver, &receiver);
        QCOMPARE(seen.values, values);
        QCOMPARE(seen.text, text);
        if (type == TMarshallEvent::WithObject)
            QCOMPARE(seen.second, &second);
        // The dispatcher deletes itself in the same delivery that made the call, so it is already
        // gone when the loop returns.
        QVERIFY(dispatcher.isNull());
    }

    void deletedReceiverGivesNull()
    {
        auto* receiver = new QObject;
        postFromAnotherThread(TMarshallEvent::WithInt, receiver, nullptr);
        // Deleted after posting and before delivery: the function still runs and gets its 7, but
        // with a null receiver.
        delete receiver;
        QVERIFY(runHostLoopUntil([] { return seen.calls > 0; }));
        QCOMPARE(seen.receiver, nullptr);
        QCOMPARE(seen.values, QList<qint64>{7});
    }

    void deletedSecondObjectGivesNull()
    {
        QObject receiver;
        auto* second = new QObject;
        postFromAnotherThread(TMarshallEvent::WithObject, &receiver, second);
        delete second;
        QVERIFY(runHostLoopUntil([] { return seen.calls > 0; }));
        QCOMPARE(seen.receiver, &receiver);
        QCOMPARE(seen.second, nullptr);
    }

    void eventsRunInPostingOrder()
    {
        static QList<int> order;
        order.clear();
        // Captures nothing, as order is static, so the unary plus below can turn it into the plain
        // function pointer the event takes.
        auto note = [](QObject*, int v) { order << v; };
        std::thread poster([&] {
            // Each event has a dispatcher of its own, so the order checked is that of the Qt
            // thread's whole queue, not of one receiver.
            for (int i = 0; i < 50; ++i)
                QCoreApplication::postEvent(CAppServer::MS(),
                                            new TMarshallEvent(nullptr, +note, i));
        });
        poster.join();
        QVERIFY(runHostLoopUntil([] { return order.size() == 50; }));
        for (int i = 0; i < 50; ++i)
            QCOMPARE(order[i], i);
    }

    void foreignEventStillEndsTheDispatcher()
    {
        QPointer<CMarshallDispatcher> d = CAppServer::MS();
        // 2000 lies outside 1256 to 1261, so the dispatcher does not treat the event as a call,
        // yet still deletes itself.
        QCoreApplication::postEvent(d, new QEvent(QEvent::Type(2000)));
        QVERIFY(runHostLoopUntil([&] { return d.isNull(); }));
    }

    void synchronousCallReturnsItsAnswer()
    {
        SyncCall call;
        call.argument = 14;
        int answer = -1;
        std::thread caller([&] {
            QCoreApplication::postEvent(CAppServer::MS(),
                                        new TMarshallEvent(&call, SyncCall::marshall));
            answer = call.waitForStatus();
        });
        // The Qt thread keeps running the host loop while the caller waits.
        QVERIFY(runHostLoopUntil([&] { return call.done.loadAcquire() > 0; }));
        // The caller may sleep up to 50 ms more before it sees done; joining it also keeps call
        // and answer alive until it has finished with them.
        caller.join();
        // 14 * 3 = 42, plus 1 because the call ran on the Qt thread.
        QCOMPARE(answer, 43);
    }
};

APPSERVER_TEST_MAIN(tst_MarshallEvent)
#include "tst_marshallevent.moc"
