// The meter window: its 76 meters on the channels of their places, unpaired and paired, the
// meter modes' addresses on the input and master pages, the tabs, and the mode keys writing the
// console's meter setup.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/setup/BriscaMeterWindow.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/TMemAPI.h"
#include "widgets/CMeter.h"
#include "widgets/CRadioButton.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// The setup parameters the window binds.
constexpr int kModeInput = 7;
constexpr int kModeMaster = 8;
// The meter points of the console's channel meters.
constexpr int kLevelPoint = 0;
constexpr int kCompGRPoint = 3;
constexpr int kGatePoint = 5;

int windowChannel(const CMeter* m)
{
    return m && m->memAPIReady() ? m->rangeOffset() + m->channel() : -1;
}

// The meter of a page by its name: the template for place 0, its copies after it.
CMeter* meterAt(QWidget* page, const char* templ, int place)
{
    const QString name =
        place == 0 ? QString::fromLatin1(templ) : QStringLiteral("%1_%2").arg(templ).arg(place);
    return page->findChild<CMeter*>(name);
}

} // namespace

class tst_BriscaMeterWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    void setConsole(int element, int index, int value)
    {
        m_server->setIndParam(element, index, 0, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        runHostLoopFor(30);
    }

    // A window made as the editor's window management makes it: bound on channel 0, then
    // initialised.
    std::unique_ptr<BriscaMeterWindow> openWindow()
    {
        auto window = std::make_unique<BriscaMeterWindow>();
        m_server->assignServerChannel(window.get(), 0);
        window->postInitialize(*m_server);
        runHostLoopFor(30);
        return window;
    }

    // Every input meter stands on the channel its place shows: unpaired the rows run 1-16 and
    // 17-32, paired each pair stands one above the other.
    static void checkInputLayout(BriscaMeterWindow& w, bool paired)
    {
        for (int i = 0; i < 16; ++i) {
            const int upper = paired ? 2 * i : i;
            const int lower = paired ? 2 * i + 1 : 16 + i;
            QCOMPARE(windowChannel(meterAt(w.input_meter_frame, "meter_01", i)), upper);
            QCOMPARE(windowChannel(meterAt(w.input_meter_frame, "meter_25", i)), lower);
        }
    }

private slots:
    // The meters' pictures, so that which meter has a reduction picture shows.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void formHasItsPlaces()
    {
        BriscaMeterWindow w;
        QCOMPARE(w.objectName(), QStringLiteral("BriscaMeterWindow"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Meter"));
        QCOMPARE(w.size(), QSize(423, 607));
        QCOMPARE(w.currentTab(), -1);
        // Before the server only the form's own 13 meters exist.
        QCOMPARE(w.findChildren<CMeter*>().size(), 13);
    }

    void metersStandOnTheirChannels_data()
    {
        QTest::addColumn<int>("pairMode");
        QTest::newRow("unpaired") << 0;
        QTest::newRow("paired") << 1;
    }
    void metersStandOnTheirChannels()
    {
        QFETCH(int, pairMode);
        setConsole(kScenePairMode, 0, pairMode);
        auto w = openWindow();
        QCOMPARE(w->findChildren<CMeter*>().size(), 76);
        checkInputLayout(*w, pairMode != 0);
        // The stereo inputs, the master rows, the stereo output and the effect units are not
        // paired: the bus row on top, the AUX row under it.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(windowChannel(meterAt(w->stIn_meter_frame, "meter_49_2", i)), 32 + i);
            CMeter* aux = meterAt(w->master_meter_frame, "meter_AUX_1", i);
            CMeter* bus = meterAt(w->master_meter_frame, "meter_bus_1", i);
            QCOMPARE(windowChannel(aux), 40 + i);
            QCOMPARE(windowChannel(bus), 48 + i);
            QCOMPARE(aux->globalElement(), int(kMeterAUXRaw));
            QCOMPARE(bus->globalElement(), int(kMeterBusRaw));
        }
        QVERIFY(w->meter_bus_1->y() < w->meter_AUX_1->y());
        QCOMPARE(windowChannel(w->meter_stereo_l), 56);
        QCOMPARE(windowChannel(w->meter_stereo_r), 57);
        QCOMPARE(windowChannel(w->stereo_meterL), 56);
        QCOMPARE(windowChannel(w->stereo_meterR), 57);
        QCOMPARE(w->meter_stereo_l->globalElement(), int(kMeterStereoRaw));
        // Gain reduction is shown by the channel meters only, never by the stereo bars.
        QVERIFY(!w->meter_01->reductionImage().isNull());
        QVERIFY(w->stereo_meterL->reductionImage().isNull());
        QVERIFY(w->stereo_meterR->reductionImage().isNull());
        for (const char* name :
             {"effect_1_input", "effect_2_input", "effect_1_output", "effect_2_output"})
            for (int unit = 0; unit < 4; ++unit) {
                CMeter* m = meterAt(w->effectInOut1_4_frame, name, unit);
                QVERIFY(m);
                QCOMPARE(m->globalElement(), int(kMeterEffectRaw));
                QCOMPARE(int(m->channel()), unit);
                QCOMPARE(m->x(), meterAt(w->effectInOut1_4_frame, name, 0)->x() + 28 * unit);
            }
        // The rows' steps: 13 pixels, 6 more after eight meters; the master's 16, 6 more after
        // four.
        QCOMPARE(meterAt(w->input_meter_frame, "meter_01", 9)->x(), 62 + 13 * 9 + 6);
        QCOMPARE(meterAt(w->master_meter_frame, "meter_bus_1", 5)->x(), 62 + 16 * 5 + 6);
    }

    // The console's pair mode is paired or not: any change between two paired values keeps the
    // paired layout, and back to 0 the rows run in order again.
    void pairModeFollowsTheConsole_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("paired");
        QTest::newRow("0 1") << QList<int>{0, 1} << true;
        QTest::newRow("1 0") << QList<int>{1, 0} << false;
        QTest::newRow("1 1") << QList<int>{1, 1} << true;
        QTest::newRow("1 2") << QList<int>{1, 2} << true;
        QTest::newRow("2 1") << QList<int>{2, 1} << true;
        QTest::newRow("0 2 0") << QList<int>{0, 2, 0} << false;
    }
    void pairModeFollowsTheConsole()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, paired);
        setConsole(kScenePairMode, 0, modes.first());
        auto w = openWindow();
        for (int mode : modes.mid(1))
            setConsole(kScenePairMode, 0, mode);
        QCOMPARE(m_server->getIndParam(kScenePairMode, 0, 0), modes.last());
        checkInputLayout(*w, paired);
    }

    void inputModeReaddressesTheInputPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("reduction");
        QTest::newRow("level") << 0 << kLevelPoint << false;
        QTest::newRow("compressor") << 1 << kCompGRPoint << true;
        QTest::newRow("gate") << 2 << kGatePoint << true;
        // The console's range goes one beyond the three modes: it shows level.
        QTest::newRow("3") << 3 << kLevelPoint << false;
    }
    void inputModeReaddressesTheInputPage()
    {
        QFETCH(int, mode);
        QFETCH(int, point);
        QFETCH(bool, reduction);
        setConsole(kScenePairMode, 0, 1);
        auto w = openWindow();
        setConsole(kSetupMeterSetup, kModeInput, mode);
        // Each meter keeps its paired channel; only address and drawing change.
        checkInputLayout(*w, true);
        for (CMeter* m : w->input_meter_frame->findChildren<CMeter*>()) {
            QCOMPARE(m->globalElement(), int(kMeterInputRaw));
            QCOMPARE(int(m->index()), point);
            QCOMPARE(m->reductionMode(), reduction);
        }
        // The stereo inputs always show level.
        for (CMeter* m : w->stIn_meter_frame->findChildren<CMeter*>()) {
            QCOMPARE(int(m->index()), kLevelPoint);
            QVERIFY(!m->reductionMode());
        }
    }

    // The master outputs have no gate: only the compressor's mode shows their gain reduction.
    void masterModeReaddressesTheMasterPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("reduction");
        QTest::newRow("level") << 0 << kLevelPoint << false;
        QTest::newRow("compressor") << 1 << kCompGRPoint << true;
        QTest::newRow("2") << 2 << kLevelPoint << false;
        QTest::newRow("3") << 3 << kLevelPoint << false;
    }
    void masterModeReaddressesTheMasterPage()
    {
        QFETCH(int, mode);
        QFETCH(int, point);
        QFETCH(bool, reduction);
        auto w = openWindow();
        setConsole(kSetupMeterSetup, kModeMaster, mode);
        QCOMPARE(m_server->getIndParam(kSetupMeterSetup, kModeMaster, 0), mode);
        const QList<CMeter*> meters = w->master_meter_frame->findChildren<CMeter*>();
        QCOMPARE(meters.size(), 18);
        for (CMeter* m : meters) {
            QVERIFY2(m->memAPIReady(), qPrintable(m->objectName()));
            QVERIFY(windowChannel(m) >= 40);
            QCOMPARE(int(m->index()), point);
            QCOMPARE(m->reductionMode(), reduction);
        }
    }

    void modeKeysWriteTheConsolesSetup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("input gate") << "gateGRButton1" << kModeInput << 2;
        QTest::newRow("input compressor") << "compGRButton1" << kModeInput << 1;
        QTest::newRow("master compressor") << "compGRButton1_2" << kModeMaster << 1;
    }
    void modeKeysWriteTheConsolesSetup()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        QFETCH(int, value);
        auto w = openWindow();
        const int page = index == kModeInput ? 0 : 2;
        w->tabChanged(page);
        auto* button = w->findChild<CRadioButton*>(key);
        QVERIFY(button);
        // Without the image library here the keys have no size to click into; the host's test
        // clicks them.
        button->click();
        runHostLoopFor(30);
        QCOMPARE(m_server->getIndParam(kSetupMeterSetup, index, 0), value);
        // The page follows its own key.
        for (CMeter* m : w->page(page)->findChildren<CMeter*>())
            QVERIFY(m->reductionMode());
    }

    void tabsShowTheirPages()
    {
        BriscaMeterWindow w;
        QSignalSpy changes(&w, &BriscaMeterWindow::changeTab);
        const QList<QWidget*> pages = {w.WPageInputCH, w.WPageStIn, w.WPageMaster, w.WPageEffect1_2,
                                       w.WPageStereo};
        for (int tab = 0; tab < pages.size(); ++tab) {
            w.tabChanged(tab);
            QCOMPARE(w.currentTab(), tab);
            QCOMPARE(w.meterWidgetStack->currentWidget(), pages.at(tab));
        }
        QCOMPARE(changes.size(), 5);
        // Out of range, and the current tab again, change nothing.
        for (int tab : {-1, 5, 4})
            w.tabChanged(tab);
        QCOMPARE(changes.size(), 5);
        QCOMPARE(w.currentTab(), 4);
    }

    void withoutAServerModeAndPairChangesDoNothing()
    {
        BriscaMeterWindow w;
        const QString before = w.meter_01->namedAddress();
        w.meterModeChange(w.input_meter_frame, 2);
        w.pairChannelChange(w.input_meter_frame, 0, 32, true);
        QCOMPARE(w.meter_01->namedAddress(), before);
        QVERIFY(!w.meter_01->reductionMode());
    }
};

APPSERVER_TEST_MAIN(tst_BriscaMeterWindow)
#include "tst_briscameterwindow.moc"
