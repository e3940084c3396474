// The stereo master panel: the surround choice following the console's surround mode, the sound
// mode asked of the server, the online indicator switching the editor online and offline, the
// stereo fader bound to the stereo output, the layer keys, the scene display, the meter blocks
// of the surround modes on the buses that carry their channels, and the grey ON key.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/setup/BriscaStereoPanel.h"
#include "editors/setup/SceneNumberLabel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/ESoundSelector.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/CFader.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CRadioButton.h"
#include "widgets/FormPictures.h"
#include "widgets/StateDisplayWidget.h"

#include <QButtonGroup>
#include <QImage>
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

constexpr std::uint32_t kKeySelectLayer = 23;
constexpr std::uint32_t kMemSceneLast = 1;
constexpr std::uint32_t kMemSceneEditFlag = 2;

// The bus a meter shows, by the address it is bound to; -1 for any other.
int busOf(const CMeter* meter)
{
    for (int bus = 0; bus < 8; ++bus)
        if (meter->namedAddress() == QLatin1String(Meter_address_s[bus]))
            return meter->memAPIReady() ? bus : -1;
    return -1;
}

// The columns of the display that its text's ink reaches (the text colour against black).
QPair<int, int> inkColumns(QWidget* display)
{
    const QImage image = display->grab().toImage();
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) > 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class tst_BriscaStereoPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

private slots:
    // The keys take their size from their pictures.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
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

    // Each layer key writes its layer at the console's layer choice and lights alone; a layer
    // chosen elsewhere lights its key.
    void layerKeysChooseTheLayer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("layer");
        QTest::newRow("1-16") << 0 << 0;
        QTest::newRow("17-32") << 1 << 1;
        QTest::newRow("master") << 2 << 2;
        QTest::newRow("remote") << 3 << 3;
    }
    void layerKeysChooseTheLayer()
    {
        QFETCH(int, key);
        QFETCH(int, layer);
        // Another layer first, so that every click changes it.
        const int other = (layer + 1) % 4;
        m_server->setIndParam(kBackupKeySelect, kKeySelectLayer, 0, other,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        panel.show();
        CRadioButton* const keys[4] = {panel.layer1, panel.layer2, panel.layer3, panel.layer4};
        QVERIFY(keys[other]->isChecked());
        QTest::mouseClick(keys[key], Qt::LeftButton);
        runHostLoopFor(150);
        QCOMPARE(m_server->getIndParam(kBackupKeySelect, kKeySelectLayer, 0), layer);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(keys[i]->isChecked(), i == key);
    }

    // The number shown is one less than the console's last scene, two digits at least, "Ud"
    // before any recall, with a blank before it and a point after it when the scene is edited,
    // a blank when not. Every number the console holds is shown whole at the window's font.
    void sceneDisplayShowsTheLastScene_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("text");
        QTest::newRow("none recalled") << 0 << 0 << " Ud ";
        QTest::newRow("none recalled, edited") << 0 << 1 << " Ud.";
        QTest::newRow("first") << 1 << 0 << " 00 ";
        QTest::newRow("tenth") << 10 << 0 << " 09 ";
        QTest::newRow("eleventh") << 11 << 0 << " 10 ";
        QTest::newRow("eleventh, edited") << 11 << 1 << " 10.";
        QTest::newRow("hundredth") << 100 << 0 << " 99 ";
        QTest::newRow("hundred and first") << 101 << 0 << " 100 ";
        QTest::newRow("last the console holds, edited") << 200 << 1 << " 199.";
    }
    void sceneDisplayShowsTheLastScene()
    {
        QFETCH(int, last);
        QFETCH(int, edited);
        QFETCH(QString, text);
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        // As the window management scales the window's fonts.
        NS_Utilities::changeFontPointSize(8, 10, &panel);
        NS_Utilities::changeFontPointSize(14, 20, &panel);
        panel.show();
        m_server->setIndParam(kBackupMemoryScene, kMemSceneLast, 0, last,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        m_server->setIndParam(kBackupMemoryScene, kMemSceneEditFlag, 0, edited,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        runHostLoopFor(20);
        QCOMPARE(panel.scene_display->text(), text);
        // No digit cut off at either edge.
        const auto [first, lastColumn] = inkColumns(panel.scene_display);
        QVERIFY(first > 0);
        QVERIFY2(lastColumn < panel.scene_display->width() - 1,
                 qPrintable(QStringLiteral("ink up to column %1 of %2")
                                .arg(lastColumn)
                                .arg(panel.scene_display->width())));
    }

    // Each surround mode shows its block alone; each meter of it shows the bus that carries its
    // surround channel, by the buses' assignments (the higher of two buses wins; a channel no
    // bus carries shows the bus of its own number).
    void surroundMetersFollowTheBuses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("assignment"); // the channel of bus 0, 1, ...
        QTest::addColumn<int>("block");             // 0 stereo, 1 three-one ...
        QTest::addColumn<QList<int>>("buses");      // of the block's meters, left to right
        QTest::addColumn<bool>("direct"); // written past the model's rules, not as a change
        QTest::newRow("stereo") << 0 << QList<int>{} << 0 << QList<int>{} << false;
        // The console keeps each mode's assignment a permutation: the defaults give bus n the
        // channel n, L C R S on buses 0 2 1 3.
        QTest::newRow("3-1 defaults") << 1 << QList<int>{} << 1 << QList<int>{0, 2, 1, 3} << false;
        // Buses 0..3 carry S R C L: L bus 3, C 1, R 2, S 0.
        QTest::newRow("3-1 reversed")
            << 1 << QList<int>{3, 2, 1, 0} << 1 << QList<int>{3, 1, 2, 0} << false;
        // L bus 0, C 4, R 1, Ls 2, Rs 3, LFE 5.
        QTest::newRow("5.1 defaults")
            << 2 << QList<int>{} << 2 << QList<int>{0, 4, 1, 2, 3, 5} << false;
        // Buses 0..5 carry C LFE L R Ls Rs: L bus 2, C 0, R 3, Ls 4, Rs 5, LFE 1.
        QTest::newRow("5.1 rotated")
            << 2 << QList<int>{4, 5, 0, 1, 2, 3} << 2 << QList<int>{2, 0, 3, 4, 5, 1} << false;
        // Buses 0..6 carry R L C Bs Ls Rs LFE: L bus 1, C 2, R 0, Ls 4, Bs 3, Rs 5, LFE 6.
        QTest::newRow("6.1 swapped") << 3 << QList<int>{1, 0, 4, 5, 2, 3, 6} << 3
                                     << QList<int>{1, 2, 0, 4, 3, 5, 6} << false;
        // Stored past the rule that keeps an assignment a permutation (a console's own file,
        // say), every bus carrying L: the higher bus wins, bus 5 shows L, and the channels no bus
        // carries show the bus of their own code.
        QTest::newRow("5.1 all on L, unchecked")
            << 2 << QList<int>{0, 0, 0, 0, 0, 0} << 2 << QList<int>{5, 4, 1, 2, 3, 5} << true;
    }
    void surroundMetersFollowTheBuses()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, assignment);
        QFETCH(int, block);
        QFETCH(QList<int>, buses);
        QFETCH(bool, direct);
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        panel.show();
        // The assignments change while the panel is open, the mode last.
        const std::uint32_t index = mode == 0 ? 0 : std::uint32_t(mode - 1);
        for (int bus = 0; bus < assignment.size(); ++bus)
            if (direct)
                m_server->memory()->GetElements()[kSetupSurrBusAssign]->SetIndParamCoreComp(
                    std::uint32_t(bus), index, assignment.at(bus), 0);
            else
                m_server->setIndParam(kSetupSurrBusAssign, index, bus, assignment.at(bus),
                                      TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        for (int bus = 0; bus < assignment.size(); ++bus)
            QCOMPARE(m_server->getIndParam(kSetupSurrBusAssign, index, bus), assignment.at(bus));
        m_server->setIndParam(kSceneSurroundMode, 0, 0, mode, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        runHostLoopFor(20);
        StateDisplayWidget* const blocks[4] = {panel.StSurrMeter1, panel.StSurrMeter2,
                                               panel.StSurrMeter3, panel.StSurrMeter4};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(blocks[i]->isVisible(), i == block);
        const QList<QList<CMeter*>> meters = {
            {},
            {panel.meter_3_1_L, panel.meter_3_1_C, panel.meter_3_1_R, panel.meter_3_1_S},
            {panel.meter_5_1_L, panel.meter_5_1_C, panel.meter_5_1_R, panel.meter_5_1_LS,
             panel.meter_5_1_RS, panel.meter_5_1_LFE},
            {panel.meter_6_1_L, panel.meter_6_1_C, panel.meter_6_1_R, panel.meter_6_1_LS,
             panel.meter_6_1_BS, panel.meter_6_1_RS, panel.meter_6_1_LFE}};
        QList<int> shown;
        for (CMeter* m : meters.at(block))
            shown << busOf(m);
        QCOMPARE(shown, buses);

        // A bus given another channel while the mode stays: its meter moves with it (bus 5
        // takes the centre, bus 4 the LFE).
        if (mode == 2 && assignment.isEmpty()) {
            m_server->setIndParam(kSetupSurrBusAssign, index, 5, 4, TMemAPI::dirtyAllWOhvFlags(),
                                  TMemAPI::kNoPost);
            runHostLoopFor(20);
            QCOMPARE(m_server->getIndParam(kSetupSurrBusAssign, index, 4), 5);
            QCOMPARE(busOf(panel.meter_5_1_C), 5);
            QCOMPARE(busOf(panel.meter_5_1_LFE), 4);
        }
    }

    // The SEL key lights while either side of the stereo output is the console's selected
    // channel, and sends nothing back; its neighbours leave it dark.
    void selKeyFollowsTheStereoOutput_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("lit");
        QTest::newRow("input 2") << 1 << false;
        QTest::newRow("bus 8") << 55 << false;
        QTest::newRow("stereo L") << 56 << true;
        QTest::newRow("stereo R") << 57 << true;
    }
    void selKeyFollowsTheStereoOutput()
    {
        QFETCH(int, selected);
        QFETCH(bool, lit);
        constexpr std::uint32_t kKeySelectSelCh = 24;
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        panel.show();
        QCOMPARE(m_server->getIndParam(kBackupKeySelect, kKeySelectSelCh, 0), 0);
        m_server->setIndParam(kBackupKeySelect, kKeySelectSelCh, 0, selected,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        runHostLoopFor(20);
        QCOMPARE(panel.master_select->isOn(), lit);
        QCOMPARE(m_server->getIndParam(kBackupKeySelect, kKeySelectSelCh, 0), selected);
    }

    // The stereo output muted by a group master shows the grey ON key in the ON key's place.
    void groupMasterMuteShowsTheGreyKey()
    {
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        panel.show();
        runHostLoopFor(20);
        QVERIFY(panel.on->isVisible());
        QVERIFY(!panel.onGray->isVisible());
        QCOMPARE(panel.onGray->geometry(), panel.on->geometry());
        // The stereo output in output mute group 1, whose master is on and mutes.
        for (const auto& [element, index, value] :
             {std::tuple{kStereoOutGroup, 4u, 1}, std::tuple{kSceneOutputGroup, 18u, 1},
              std::tuple{kOutMuteGrpMaster, 0u, 1}})
            m_server->setIndParam(element, index, 0, value, TMemAPI::dirtyAllWOhvFlags(),
                                  TMemAPI::kNoPost);
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kStereoChannelDSPOn, 0, 0), 0);
        QVERIFY(!panel.on->isVisible());
        QVERIFY(panel.onGray->isVisible());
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

    // The engraved scale behind the stereo fader is an output fader's: at the top of its
    // travel, where the read-out says 0 dB, the thumb stands on the scale's one bright 0 dB mark.
    void stereoFaderTopIsTheScalesZeroMark()
    {
        BriscaStereoPanel panel;
        panel.postInitialize(*m_server);
        panel.show();
        m_server->setIndParam(kStereoFader, 0, 0, 1023, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        runHostLoopFor(20);
        CFader* fader = panel.master_stereo_fader;
        const int thumbCentre = fader->y() + fader->sliderRect().center().y();
        // The 0 dB mark's ticks reach furthest and are the brightest, left of the groove.
        const QImage bed = FormPictures::picture("Brisca-master.png").toImage();
        QVERIFY(!bed.isNull());
        const int tickColumn = fader->x() + fader->width() / 2 - 7;
        QList<int> zeroRows;
        for (int y = fader->y(); y < fader->y() + fader->height(); ++y)
            if (bed.pixel(tickColumn, y) == qRgb(0xe6, 0xe9, 0xec))
                zeroRows << y;
        QCOMPARE(zeroRows.size(), 1);
        QVERIFY2(qAbs(zeroRows.first() - thumbCentre) <= 1,
                 qPrintable(QStringLiteral("0 dB mark at %1, thumb centre at %2")
                                .arg(zeroRows.first())
                                .arg(thumbCentre)));
    }
};

APPSERVER_TEST_MAIN(tst_BriscaStereoPanel)
#include "tst_briscastereopanel.moc"
