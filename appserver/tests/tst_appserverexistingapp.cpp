#include "appserver/CAppServer.h"
#include "appserver/CApplication.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// A Qt application exists before the first use: the server must take it as it is and
// never delete it.
class tst_AppServerExistingApp : public QObject
{
    Q_OBJECT

private slots:
    void existingApplicationIsUsedAndKept()
    {
        QCoreApplication* existing = qApp;
        QVERIFY(existing);
        QPointer<QCoreApplication> watch(existing);
        CAppServer* server = CAppServer::Instance();
        QCOMPARE(static_cast<QCoreApplication*>(server->app()), existing);
        QVERIFY(!qobject_cast<CApplication*>(qApp));
        CAppServer::Instance();
        server->release();
        server->release();
        QVERIFY(!watch.isNull());
        QCOMPARE(qApp, existing);
    }
};

QTEST_MAIN(tst_AppServerExistingApp)
#include "tst_appserverexistingapp.moc"
