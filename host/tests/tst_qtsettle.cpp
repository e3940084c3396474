/*
 * Checks that QtSettle::run delivers posted calls and deferred deletions until none is left, and
 * returns false when its bound is reached first. Each test leaves work posted on local objects,
 * runs the settle on its own HostLoop and looks at what happened. The program has its own main
 * because the application object has to come from CAppServer before the tests run.
 */
#include "host/HostLoop.h"
#include "host/QtSettle.h"

#include "appserver/CAppServer.h"

#include <QObject>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <thread>

namespace {

// Asks for the deletion of the next one as it goes, as a widget's destructor may.
class Link : public QObject
{
public:
    explicit Link(Link* next) : m_next(next) {}
    ~Link() override
    {
        if (m_next)
            m_next->deleteLater();
    }

private:
    // Not owned and not deleted directly: the destructor only posts its deletion, so a chain of 5
    // needs five deliveries, one after another.
    Link* m_next;
};

// Posts a queued call that posts the next one, depth times over; done once the last has run.
void postChain(QObject* context, int depth, bool* done)
{
    QMetaObject::invokeMethod(
        context,
        [context, depth, done] {
            // With depth 3 the calls run with 3, 2 and 1, and the last sets done, which must
            // therefore outlive the chain.
            if (depth > 1)
                postChain(context, depth - 1, done);
            else
                *done = true;
        },
        Qt::QueuedConnection);
}

// Posts itself again each time it runs, until stopped.
void postForever(QObject* context, std::shared_ptr<bool> stop)
{
    // Each pending call holds its own share of the flag, so the flag can be read however late the
    // call runs.
    QMetaObject::invokeMethod(
        context,
        [context, stop] {
            if (!*stop)
                postForever(context, stop);
        },
        Qt::QueuedConnection);
}

} // namespace

class tst_QtSettle : public QObject
{
    Q_OBJECT

private slots:
    void waitsForWhatWasLeftPosted_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("one deletion, one call") << 1;
        QTest::newRow("each posts the next, 5 deep") << 5;
        QTest::newRow("each posts the next, 40 deep") << 40;
    }

    void waitsForWhatWasLeftPosted()
    {
        QFETCH(int, depth);
        HostLoop loop;
        QObject context;
        Link* head = nullptr;
        QList<QPointer<Link>> links;
        for (int i = 0; i < depth; ++i) {
            head = new Link(head);
            links.prepend(head);
        }
        // Only the head is posted here; the others are posted one by one by the destructors, and
        // each QPointer turns null as its link dies.
        head->deleteLater();
        bool called = false;
        postChain(&context, depth, &called);

        QVERIFY(QtSettle::run(loop, 5000));
        for (const QPointer<Link>& link : links)
            QVERIFY(link.isNull());
        QVERIFY(called);
    }

    void waitsForACallPostedFromAnotherThread()
    {
        HostLoop loop;
        QObject context;
        bool ran = false;
        std::thread other([&] {
            QMetaObject::invokeMethod(
                &context, [&ran] { ran = true; }, Qt::QueuedConnection);
        });
        // Joined first, so the call is already queued when the settle starts; it runs in this
        // thread, where context lives.
        other.join();
        QVERIFY(QtSettle::run(loop, 5000));
        QVERIFY(ran);
    }

    void aTimerThatKeepsRunningIsNothingLeft()
    {
        HostLoop loop;
        QObject context;
        int ticks = 0;
        const int timer = context.startTimer(0);
        struct Counter : QObject
        {
            int* ticks;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Timer)
                    ++*ticks;
                return false;
            }
        } counter;
        counter.ticks = &ticks;
        context.installEventFilter(&counter);
        QVERIFY(QtSettle::run(loop, 5000));
        context.killTimer(timer);
        // It ran meanwhile, and did not hold the settle up.
        QVERIFY(ticks > 0);
    }

    void stopsAtItsBoundWhileSomethingKeepsPosting()
    {
        HostLoop loop;
        QObject context;
        auto stop = std::make_shared<bool>(false);
        postForever(&context, stop);
        QVERIFY(!QtSettle::run(loop, 50));
        *stop = true;
        // The call still pending sees the flag and posts nothing more, so the same loop now
        // settles.
        QVERIFY(QtSettle::run(loop, 5000));
    }
};

int main(int argc, char** argv)
{
    // The Qt application the editor's server makes, whose host timer delivers Qt's events.
    CAppServer* server = CAppServer::Instance();
    tst_QtSettle test;
    const int rc = QTest::qExec(&test, argc, argv);
    server->release();
    return rc;
}

#include "tst_qtsettle.moc"
