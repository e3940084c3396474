// The two kinds of online: the user's switch, the console's answer of the last ten seconds,
// the effective state broadcast when either changes, and the automix lock that follows.
#include "server/TMemAPIBasic.h"

#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int kAutomixInfo = 343;

// A server whose model keeps the console's automix sequencer status.
class AutomixServer : public TMemAPIBasic
{
public:
    AutomixServer() : TMemAPIBasic("Briscai", nullptr) {}
    int read(int, const void*) override { return 0; }
    std::int32_t status = 1;

    std::uint32_t getNumChannels(std::uint32_t element) const override
    {
        return element == kAutomixInfo ? 1 : 0;
    }
    std::int32_t getIndParam(std::uint32_t element, std::uint32_t index, int channel) const override
    {
        return element == kAutomixInfo && index == 0 && channel == 0 ? status : 0;
    }
};

// Keeps the warnings off the screen.
class KeptMessages : public NS_Utilities::IDocuDialogs
{
public:
    QStringList messages;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override
    {
        return QString();
    }
    Button question(QWidget*, const QString&, const QString&, const QList<Button>&, Button,
                    Button escape) override
    {
        return escape;
    }
    void message(QWidget*, Icon, const QString&, const QString& text) override
    {
        messages.append(text);
    }
};

} // namespace

class tst_OnlineState : public QObject
{
    Q_OBJECT

    std::unique_ptr<AutomixServer> m_server;
    KeptMessages m_messages;

private slots:
    void initTestCase() { NS_Utilities::TDocuSaveLoad::setDialogs(&m_messages); }
    void cleanupTestCase() { NS_Utilities::TDocuSaveLoad::setDialogs(nullptr); }
    void init()
    {
        m_server = std::make_unique<AutomixServer>();
        m_messages.messages.clear();
    }
    void cleanup() { m_server.reset(); }

    void sameValueEmitsNothing()
    {
        QSignalSpy changed(m_server.get(), &TMemAPIBasic::onlineChanged);
        QSignalSpy state(m_server.get(), &TMemAPIBasic::onlineStateChanged);
        m_server->setOnline(true);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(state.size(), 0);
        m_server->toggleOnlineState();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toBool(), false);
        QCOMPARE(state.size(), 1);
        QVERIFY(!m_server->online());
    }

    // Answers within the ten seconds keep the editor hard online with one broadcast; the
    // timer's end turns it hard offline with one more.
    void hardOnlineTimer()
    {
        QSignalSpy state(m_server.get(), &TMemAPIBasic::onlineStateChanged);
        QSignalSpy answered(m_server.get(), &TMemAPIBasic::mixerOnline);
        m_server->setHardOnline();
        m_server->setHardOnline();
        QVERIFY(m_server->hardOnline());
        QCOMPARE(answered.size(), 2);
        QCOMPARE(state.size(), 1);
        QCOMPARE(state[0][0].toBool(), true);
        QTimer* timer = m_server->hardOnlineTimer();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 10000);
        // The timer's end comes at once instead of after its ten seconds.
        timer->start(0);
        QTRY_VERIFY(!m_server->hardOnline());
        QCOMPARE(state.size(), 2);
        QCOMPARE(state[1][0].toBool(), false);
        m_server->setHardOffline();
        QCOMPARE(state.size(), 2);
    }

    // While the console plays an automix the host window's title says so, once; it goes when
    // the automix stops or the editor goes offline.
    void automixTitle_data()
    {
        QTest::addColumn<bool>("stopByOffline");
        QTest::newRow("automix stops") << false;
        QTest::newRow("editor offline") << true;
    }
    void automixTitle()
    {
        QFETCH(bool, stopByOffline);
        QWidget host;
        host.setWindowTitle("Host Session");
        auto* workspace = new QWorkspace(&host);
        m_server->assignContext(workspace);
        m_server->setHardOnline();
        QCOMPARE(host.windowTitle(), QStringLiteral("Host Session"));
        m_server->status = 0;
        m_server->toggleAutomixOnOffState();
        m_server->toggleAutomixOnOffState();
        QCOMPARE(host.windowTitle(), QStringLiteral("Host Session - [Automix Is Running]"));
        QVERIFY(m_server->automixRunning());
        QVERIFY(!m_server->actionPossible());
        QCOMPARE(m_messages.messages,
                 QStringList{"This operation is not allowed during Automix Playback.\n\nPlease "
                             "wait until the Automix is done."});
        if (stopByOffline) {
            m_server->setOnline(false);
            // Offline the commands act, whatever the console plays.
            QVERIFY(m_server->actionPossible());
        } else {
            m_server->status = 1;
            m_server->toggleAutomixOnOffState();
        }
        QCOMPARE(host.windowTitle(), QStringLiteral("Host Session"));
        QVERIFY(!m_server->automixRunning());
        m_server->assignContext(nullptr);
    }

    // Without an answer from the console, the automix status is not looked at.
    void noAutomixWhileHardOffline()
    {
        m_server->status = 0;
        m_server->toggleAutomixOnOffState();
        QVERIFY(!m_server->automixRunning());
    }
};

QTEST_MAIN(tst_OnlineState)
#include "tst_onlinestate.moc"
