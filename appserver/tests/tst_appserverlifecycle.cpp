/*
 * Follows the server from no application at all through creation, counted uses, the last release,
 * a second creation and use from several threads. The main function makes no application, and Qt
 * Test runs the slots in the order they are declared, so the first two rely on nothing having
 * called Instance() yet. Each test gives back all the uses it takes, which leaves qApp null for
 * the next one.
 */
#include "appserver/CAppServer.h"
#include "appserver/CApplication.h"
#include "appserver/CMarshallDispatcher.h"

#include <QTest>
#include <QThread>

// No Qt application exists when this test starts: the server must make one.
class tst_AppServerLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void noServerNoDispatcher() { QVERIFY(!CAppServer::MS()); }

    void firstUseCreatesTheApplication()
    {
        QVERIFY(!qApp);
        CAppServer* server = CAppServer::Instance();
        QVERIFY(server);
        auto* app = qobject_cast<CApplication*>(qApp);
        QVERIFY(app);
        QCOMPARE(server->app(), static_cast<QApplication*>(app));
        QVERIFY(app->hasHostTimer());
        QCOMPARE(EventLoopTimerCount(GetMainEventLoop()), 1);
        QCOMPARE(server->guiThread(), QThread::currentThread());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
        QCOMPARE(server->usageCount(), 1);

        // Instance() on a live server only adds a use: the count goes from 1 to 2, and one
        // release() brings it back.
        QCOMPARE(CAppServer::Instance(), server);
        QCOMPARE(server->usageCount(), 2);
        server->release();
        QCOMPARE(server->usageCount(), 1);
        QCOMPARE(qApp, static_cast<QCoreApplication*>(app));

        // This release takes the count from 1 to 0 and deletes the server, its application and the
        // host timer; server dangles from here on.
        server->release();
        QVERIFY(!qApp);
        QCOMPARE(EventLoopTimerCount(GetMainEventLoop()), 0);
        QVERIFY(!CAppServer::MS());
    }

    void serverCanBeMadeAgainAfterTheLastRelease()
    {
        CAppServer* server = CAppServer::Instance();
        QVERIFY(qobject_cast<CApplication*>(qApp));
        QCOMPARE(server->usageCount(), 1);
        CMarshallDispatcher* a = CAppServer::MS();
        CMarshallDispatcher* b = CAppServer::MS();
        QVERIFY(a && b && a != b);
        // A dispatcher deletes itself only on receiving an event; these two get none.
        delete a;
        delete b;
        server->release();
        QVERIFY(!qApp);
    }

    void usesFromSeveralThreadsBalance()
    {
        // This use is held until the threads are done, so the count stays between 1 and 9 and no
        // worker's release() can be the last.
        CAppServer* server = CAppServer::Instance();
        QList<QThread*> threads;
        for (int i = 0; i < 8; ++i) {
            threads << QThread::create([server] {
                for (int k = 0; k < 1000; ++k) {
                    server->use();
                    server->release();
                }
            });
            threads.last()->start();
        }
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        QCOMPARE(server->usageCount(), 1);
        server->release();
    }
};

QTEST_APPLESS_MAIN(tst_AppServerLifecycle)
#include "tst_appserverlifecycle.moc"
