// The stereo master panel so far: the surround choice following the console's surround mode,
// the sound mode asked of the server, the online indicator switching the editor online and
// offline, and the stereo fader bound to the stereo output.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/setup/BriscaStereoPanel.h"
#include "server/ESoundSelector.h"
#include "server/TMemAPI.h"
#include "widgets/CFader.h"
#include "widgets/COnOffButton.h"
#include "widgets/CRadioButton.h"

#include <QButtonGroup>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// The server's sound mode as it announces it.
int soundMode(TMemAPIBasic& server)
{
    int mode = -1;
    const QMetaObject::Connection c = QObject::connect(&server, &TMemAPIBasic::surroundModeChanged,
                                                       [&](ESoundSelector m) { mode = int(m); });
    server.forceSurroundModeChange();
    QObject::disconnect(c);
    return mode;
}

} // namespace

class tst_BriscaStereoPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void surroundChoiceFollowsTheConsole_data()
    {
        QTest::addColumn<int>("consoleMode");
        QTest::addColumn<bool>("surroundOffered");
        QTest::addColumn<int>("soundModeAfter");
        // The editor starts in surround; a console in stereo takes it back to stereo.
        QTest::newRow("console in stereo") << 0 << false << int(kStereoSound);
        QTest::newRow("console in 3.1") << 1 << true << int(kSurroundSound);
        QTest::newRow("console in 5.1") << 2 << true << int(kSurroundSound);
        QTest::newRow("console in 6.1") << 3 << true << int(kSurroundSound);
    }
    void surroundChoiceFollowsTheConsole()
    {
        QFETCH(int, consoleMode);
        QFETCH(bool, surroundOffered);
        QFETCH(int, soundModeAfter);
        m_server->setSoundMode(kSurroundSound);
        QCOMPARE(soundMode(*m_server), int(kSurroundSound));
        m_server->setIndParam(kSceneSurroundMode, 0, 0, consoleMode, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QCOMPARE(m_server->getIndParam(kSceneSurroundMode, 0, 0), consoleMode);

        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        runHostLoopFor(20);
        QCOMPARE(!panel.surrRadioButton->isHidden(), surroundOffered);
        QCOMPARE(!panel.surrRadioButtonDisable->isHidden(), !surroundOffered);
        QCOMPARE(soundMode(*m_server), soundModeAfter);
        if (!surroundOffered)
            QCOMPARE(panel.buttonGroup->checkedId(), int(kStereoSound));
    }

    void soundButtonsAskTheServer()
    {
        m_server->setIndParam(kSceneSurroundMode, 0, 0, 2, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        panel.show();
        panel.surrRadioButton->click();
        QCOMPARE(soundMode(*m_server), int(kSurroundSound));
        panel.stereoRadioButton->click();
        QCOMPARE(soundMode(*m_server), int(kStereoSound));
    }

    void withoutAServerTheButtonsDoNothing()
    {
        m_server->setSoundMode(kSurroundSound);
        BriscaStereoPanel panel;
        panel.setStereoMode();
        panel.handle_onlineOfflineMenuItem(false);
        QCOMPARE(soundMode(*m_server), int(kSurroundSound));
        QVERIFY(m_server->online());
    }

    void indicatorSwitchesTheEditorOnlineAndOffline_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("offline") << false;
        QTest::newRow("online again") << true;
    }
    void indicatorSwitchesTheEditorOnlineAndOffline()
    {
        QFETCH(bool, online);
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        m_server->setOnline(!online);
        panel.handle_onlineOfflineMenuItem(online);
        QCOMPARE(m_server->online(), online);
        // No console answers here: the indicator stays dark either way.
        QVERIFY(!panel.master_online_indicator->isOn());
        // And the menu's switch reaches the panel's indicator.
        m_server->setOnline(!online);
        QCOMPARE(m_server->online(), !online);
        QVERIFY(!panel.master_online_indicator->isOn());
    }

    void stereoFaderIsTheStereoOutput()
    {
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        QVERIFY(panel.master_stereo_fader->memAPIReady());
        QCOMPARE(panel.master_stereo_fader->globalElement(), int(kStereoFader));
        QCOMPARE(int(panel.master_stereo_fader->channel()), 0);
        QCOMPARE(panel.on->globalElement(), int(kStereoChannelOn));
        QCOMPARE(panel.size(), QSize(BriscaStereoPanel::kWidth, BriscaStereoPanel::kHeight));
    }
};

APPSERVER_TEST_MAIN(tst_BriscaStereoPanel)
#include "tst_briscastereopanel.moc"
