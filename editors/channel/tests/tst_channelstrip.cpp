// The channel strip against a real console server: which channel a place shows on each
// layer, what the strip binds and shows for each kind of channel, its section layout, its
// patch pop-ups and its grey on button.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/channel/ChannelStrip.h"
#include "editors/channel/TUserAssignableInfo.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "server/TMemAPI.h"
#include "widgets/CFader.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/StateDisplayWidget.h"

#include <QScrollArea>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The strip type used for the mixer, with ten sections; layersOfTheStripTypes() compares it with
// type 0, which has eleven.
constexpr int kMixerStripType = 3;

// Parameter indices of the elements the tests write, as the console's name list gives them.
constexpr std::uint32_t kPairMode = 0;
constexpr std::uint32_t kSetupRemoteTarget = 0;
constexpr std::uint32_t kSetupUserAssignBank = 0;
// Base of a run of settings: adding a strip's place gives the setting of that place, so + 3 is the
// assignment of place 3.
constexpr std::uint32_t kAssignedChannel1 = 0;
constexpr std::uint32_t kKeySelectSelStIn1 = 38;
constexpr std::uint32_t kSoloStatus = 5;
constexpr std::uint32_t kSoloChSafe = 1;
constexpr std::uint32_t kSoloChTotalOn = 2;
constexpr std::uint32_t kSoloGlobal = 1;
constexpr std::uint32_t kSoloInOutGlobal = 3;

// isVisibleTo() tells whether w would be seen if its window were shown, so a hidden frame between
// the two counts and the window's own state does not.
bool shown(const QWidget* w)
{
    return w->isVisibleTo(w->window());
}

} // namespace

// Most tests put console state in place with write(), build a strip with stripAt() and read the
// strip's public members. The state is written first, because write() alone does not alert
// bindings that exist already; a test that changes a value under a living strip calls
// trigerMemAPITask() and lets the host loop run.
class tst_ChannelStrip : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // State put in place past the console's rules (a DSP-on switch, a solo total, a value no
    // key may hold): what the strip shows of it is tested here, not how a console gets there.
    void write(int element, std::uint32_t index, int channel, int value)
    {
        m_server->memory()->SetGroupPairEnable(0);
        const int result = m_server->setIndParam(std::uint32_t(element), index, channel, value,
                                                 TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        // The rules are switched on again before the comparison, since QCOMPARE returns on failure
        // and would otherwise leave them off. That return leaves write() only: the test is marked
        // as failed, but its body goes on.
        m_server->memory()->SetGroupPairEnable(1);
        QCOMPARE(result, 0);
    }
    // A mixer strip at a place, shown in a window of its own and following layer.
    std::unique_ptr<QWidget> stripAt(int position, int layer, ChannelStrip*& strip)
    {
        // The window owns the strip, so the caller has to keep the returned pointer: dropping it
        // deletes the strip. As a local of the test it is gone before cleanup() destroys the
        // server.
        auto window = std::make_unique<QWidget>();
        strip = new ChannelStrip(window.get(), "ChannelStrip");
        strip->setStripType(kMixerStripType);
        strip->postInitialize(*m_server);
        strip->setLayerPosition(position);
        strip->updateLayers();
        window->show();
        strip->layerChanged(layer);
        // layerChanged() leaves the assignment pending; without this run of the host loop the
        // caller would still see the old channel.
        runHostLoopFor(20);
        return window;
    }

private slots:
    // The strip's own pictures, whose sizes its widgets take.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        // Qt Test calls init() and cleanup() around each data row, so each row works on a newly
        // made server.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // The rows pin the numbering, which counts from 0. Layer 1 adds 16 to the place (16 + 3 = 19),
    // layer 2 starts at 40 (AUX 8 at 40 + 7 = 47, bus 1 at 40 + 8 = 48) and the remote layer at 58
    // (58 + 5 = 63). Stereo inputs take two channels each from 32, so the second is 32 + 2 = 34.
    void placeShowsTheChannelOfItsLayer_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("image");
        QTest::newRow("input 4") << 0 << 3 << false << 3 << "4" << 0;
        QTest::newRow("input 20") << 1 << 3 << false << 19 << "20" << 0;
        // Vertical pairs lie side by side in the numbering; the number stays the place's.
        QTest::newRow("input 20 paired") << 1 << 3 << true << 7 << "20" << 0;
        // In pair mode the two input layers interleave: the channel is 2 * place + layer, so place
        // 3 gives 6 on layer 0 and 7 on layer 1.
        QTest::newRow("input 4 paired") << 0 << 3 << true << 6 << "4" << 0;
        QTest::newRow("AUX 8") << 2 << 7 << false << 47 << "AUX8" << 2;
        QTest::newRow("bus 1") << 2 << 8 << false << 48 << "BUS1" << 1;
        QTest::newRow("stereo input 2") << 0 << 17 << false << 34 << "ST2L" << 5;
        QTest::newRow("remote 6") << 3 << 5 << false << 63 << "RMT-6" << 4;
    }
    void placeShowsTheChannelOfItsLayer()
    {
        QFETCH(int, layer);
        QFETCH(int, position);
        QFETCH(bool, pairs);
        QFETCH(int, channel);
        QFETCH(QString, number);
        QFETCH(int, image);
        // Integer division maps layers 0 and 1 to pair-mode channel 0 and layers 2 and 3 to
        // channel 1, so the two input layers share one setting.
        write(kScenePairMode, kPairMode, layer / 2, pairs ? 1 : 0);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(position, layer, strip);
        QCOMPARE(strip->channel(), channel);
        QCOMPARE(strip->pairMode(), pairs);
        QCOMPARE(strip->chIndex_display->text(), number);
        for (StateDisplayWidget* s : {strip->Source, strip->Fader, strip->Ch_ID, strip->AUX1_4})
            QCOMPARE(s->value(), image);
    }

    // A stereo input's place shows one side of its pair: channel 34 at first, and 35 once the
    // second input's key select is written to 1.
    void stereoInputFollowsItsKeySelect()
    {
        ChannelStrip* strip = nullptr;
        auto window = stripAt(17, 0, strip);
        QCOMPARE(strip->channel(), 34);
        write(kBackupKeySelect, kKeySelectSelStIn1 + 1, 0, 1);
        m_server->trigerMemAPITask(kBackupKeySelect, kKeySelectSelStIn1 + 1, 0);
        QVERIFY(runHostLoopUntil([&] { return strip->channel() == 35; }));
        QCOMPARE(strip->chIndex_display->text(), QStringLiteral("ST2R"));
    }

    // The assigned numbers count from 1 and lie in blocks: input 7 is channel 6, bus 2 is 98 - 49
    // = 49, AUX 3 is 107 - 65 = 42, and a fader-group master is its number less 51 (130 - 51 =
    // 79). 0, or a number that names no channel, such as 50, leaves the strip on its own remote
    // channel, 58 + 3 = 61.
    void userAssignableLayerPicksTheAssignedChannel_data()
    {
        QTest::addColumn<int>("assigned");
        QTest::addColumn<int>("channel");
        QTest::newRow("input 7") << 7 << 6;
        QTest::newRow("bus 2") << 98 << 49;
        QTest::newRow("AUX 3") << 107 << 42;
        QTest::newRow("stereo input 2") << 122 << 34;
        QTest::newRow("input fader-group master 6") << 130 << 79;
        QTest::newRow("output fader-group master 1") << 133 << 82;
        QTest::newRow("nothing") << 0 << 61;
        QTest::newRow("not a channel") << 50 << 61;
    }
    void userAssignableLayerPicksTheAssignedChannel()
    {
        QFETCH(int, assigned);
        QFETCH(int, channel);
        // Target 5 puts the remote layer on the user-assigned channels. The bank chosen next, 2,
        // is the channel argument of the third write, and the place is part of its index; with two
        // different banks the strip would read another assignment.
        write(kSetupRemote, kSetupRemoteTarget, 0, 5);
        write(kSetupUserAssignLayer, kSetupUserAssignBank, 0, 2);
        write(kUserAssignableLayer, kAssignedChannel1 + 3, 2, assigned);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(3, 3, strip);
        QCOMPARE(strip->channel(), channel);
        QVERIFY(strip->userAssignableInfo());
        QCOMPARE(strip->userAssignableInfo()->remoteTarget.value, 5);
    }

    // A new assignment, or a new bank, made while the strip shows the remote layer moves it.
    void remoteSettingsReassignTheStrip()
    {
        // No bank is written here, so the first expectation, 7 giving channel 6, also relies on a
        // new server starting in bank 0.
        write(kSetupRemote, kSetupRemoteTarget, 0, 5);
        write(kUserAssignableLayer, kAssignedChannel1 + 3, 0, 7);
        write(kUserAssignableLayer, kAssignedChannel1 + 3, 1, 98);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(3, 3, strip);
        QCOMPARE(strip->channel(), 6);
        write(kUserAssignableLayer, kAssignedChannel1 + 3, 0, 20);
        m_server->trigerMemAPITask(kUserAssignableLayer, kAssignedChannel1 + 3, 0);
        QVERIFY(runHostLoopUntil([&] { return strip->channel() == 19; }));
        // Bank 1 already holds 98 for this place, so the change of bank alone has to move the
        // strip to channel 49.
        write(kSetupUserAssignLayer, kSetupUserAssignBank, 0, 1);
        m_server->trigerMemAPITask(kSetupUserAssignLayer, kSetupUserAssignBank, 0);
        QVERIFY(runHostLoopUntil([&] { return strip->channel() == 49; }));
    }

    // Which controls each kind of channel binds and shows, and where its fader writes.
    void channelKindShowsItsControls_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("faderElement");
        QTest::addColumn<int>("faderChannel");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("hidden");
        const QString inputOnly = QStringLiteral(
            "sourcePopup,phaseButton,gateButton,routingTextSlider,pan,sourcePopup_2");
        QTest::newRow("input") << 0 << 2 << 0 << int(kInputFader) << 2
                               << inputOnly + QStringLiteral(",insertButton,compButton,eqButton,"
                                                             "delayButton,meter,select,solo,"
                                                             "display_common,stereoButton")
                               << QStringLiteral("stInMeterRight,surroundFrame");
        QTest::newRow("stereo input")
            << 0 << 16 << 0 << int(kInputFader) << 32
            << QStringLiteral("sourcePopup,pan,meter,stInMeterRight,select,solo,eqButton")
            << QStringLiteral("gateButton,compButton,delayButton,insertButton,sourcePopup_2,"
                              "chnlDirectButton,routingTextSlider,cCompCurve1");
        QTest::newRow("AUX") << 2 << 1 << 0 << int(kAUXFader) << 1
                             << QStringLiteral("compButton,eqButton,insertButton,meter,select")
                             << QStringLiteral("sourcePopup,phaseButton,gateButton,pan,"
                                               "surroundFrame,display_common,stereoButton");
        // Fader channels count within their kind: buses start at place 8 of layer 2, so place 12
        // is the fifth bus, 12 - 8 = 4.
        QTest::newRow("bus") << 2 << 12 << 0 << int(kBusFader) << 4
                             << QStringLiteral("compButton,stereoButton,meter,solo")
                             << QStringLiteral("sourcePopup,gateButton,pan,display_common");
        QTest::newRow("remote, user-defined")
            << 3 << 0 << 1 << int(kRemote) << 0 << QStringLiteral("fader,select")
            << QStringLiteral("solo,meter,w_auto,pan,sourcePopup,eqButton");
        // This row has no fader to check: the empty visible list makes the first loop run zero
        // times, and -1 as the element ends the test before the fader is read.
        QTest::newRow("remote, DAW")
            << 3 << 0 << 3 << -1 << -1 << QString()
            << QStringLiteral("on,onGray,solo,select,fader,fader_display,meter");
    }
    void channelKindShowsItsControls()
    {
        QFETCH(int, layer);
        QFETCH(int, position);
        QFETCH(int, target);
        QFETCH(int, faderElement);
        QFETCH(int, faderChannel);
        QFETCH(QString, visible);
        QFETCH(QString, hidden);
        write(kSetupRemote, kSetupRemoteTarget, 0, target);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(position, layer, strip);
        for (const QString& name : visible.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            auto* w = strip->findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            QVERIFY2(shown(w), qPrintable(name + QStringLiteral(" is hidden")));
        }
        for (const QString& name : hidden.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            auto* w = strip->findChild<QWidget*>(name);
            // A name in the hidden list may have no widget at all, as the second stereo meter is
            // dropped when a strip leaves a stereo input. A misspelt name therefore passes here,
            // while in the visible list it fails.
            QVERIFY2(!w || !shown(w), qPrintable(name + QStringLiteral(" is shown")));
        }
        if (faderElement < 0)
            return;
        QCOMPARE(strip->fader->globalElement(), faderElement);
        if (faderChannel >= 0)
            QCOMPARE(strip->fader->channel(), faderChannel);
    }

    // Strip and fader use different numberings: the assignment 127 gives strip channel 127 - 51 =
    // 76, while the fader is bound to channel 2 of the master element.
    void faderGroupMasterBindsItsFixedChannel()
    {
        write(kSetupRemote, kSetupRemoteTarget, 0, 5);
        write(kUserAssignableLayer, kAssignedChannel1, 0, 127);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(0, 3, strip);
        QCOMPARE(strip->channel(), 76);
        QCOMPARE(strip->fader->globalElement(), int(kInFaderGrpMaster));
        QCOMPARE(strip->fader->channel(), 2);
        QVERIFY(shown(strip->fader));
        QVERIFY(!shown(strip->select));
        QVERIFY(shown(strip->w_auto));
        QVERIFY(!shown(strip->meter));
        QCOMPARE(strip->Fader->value(), 3);
        // Only what the fixed addresses name is bound; every "FE" control hides itself.
        QVERIFY(!shown(strip->sourcePopup));
        QVERIFY(!shown(strip->eqButton));
        QVERIFY(strip->chName_display->isReadOnly());
        QVERIFY(!strip->chName_display->text().isEmpty());
    }

    // The fader section's bed has a meter slot only where the channel has a meter: a strip
    // whose meter is hidden shows the section's body there, not unlit segments.
    void bedShowsAMeterSlotOnlyUnderAMeter_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("assigned");
        QTest::addColumn<bool>("meterShown");
        QTest::newRow("input") << 0 << 2 << 0 << -1 << true;
        QTest::newRow("bus") << 2 << 12 << 0 << -1 << true;
        QTest::newRow("remote, user-defined") << 3 << 0 << 1 << -1 << false;
        QTest::newRow("remote, DAW") << 3 << 0 << 3 << -1 << false;
        QTest::newRow("fader-group master") << 3 << 0 << 5 << 127 << false;
    }
    void bedShowsAMeterSlotOnlyUnderAMeter()
    {
        QFETCH(int, layer);
        QFETCH(int, position);
        QFETCH(int, target);
        QFETCH(int, assigned);
        QFETCH(bool, meterShown);
        write(kSetupRemote, kSetupRemoteTarget, 0, target);
        if (assigned >= 0)
            write(kUserAssignableLayer, kAssignedChannel1, 0, assigned);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(position, layer, strip);
        QCOMPARE(shown(strip->meter), meterShown);
        // The meter's geometry() counts from its parent's corner and is used below directly as
        // pixel coordinates in this picture of the section.
        const QImage bed = strip->Fader->grab().toImage();
        // The section's body is one flat colour there; a slot has its dark ground and segments.
        const QRect slot = strip->meter->geometry().adjusted(0, 0, 1, 0);
        QSet<QRgb> colours;
        // QRect::bottom() and right() name the last row and column inside the rectangle, hence <=.
        // One colour in the set means the flat body, several mean a slot.
        for (int y = slot.top(); y <= slot.bottom(); ++y)
            for (int x = slot.left(); x <= slot.right(); ++x)
                colours.insert(bed.pixel(x, y));
        if (meterShown)
            QVERIFY(colours.size() > 1);
        else
            QCOMPARE(colours.size(), 1);
    }

    // Two meters, each two pixels wide, share the room of one: they cover x 31 to 32 and 34 to 35,
    // where a single meter covers 32 to 34. The left one is set to the even channel and the right
    // one to the odd, matching a stereo input that starts at an even channel, here 32.
    void stereoInputHasTwoMetersUntilItMoves()
    {
        ChannelStrip* strip = nullptr;
        auto window = stripAt(16, 0, strip);
        CMeter* right = strip->stereoInputRightMeter();
        QVERIFY(right);
        QCOMPARE(strip->meter->geometry(), QRect(31, 106, 2, 168));
        QCOMPARE(right->geometry(), QRect(34, 106, 2, 168));
        QCOMPARE(strip->meter->chMode(), CMeter::evenCh);
        QCOMPARE(right->chMode(), CMeter::oddCh);
        // Another strip type at the same place: one meter again.
        strip->setLayerPosition(0);
        strip->pairModeChanged(0);
        runHostLoopFor(20);
        QVERIFY(!strip->stereoInputRightMeter());
        QCOMPARE(strip->meter->geometry(), QRect(32, 106, 3, 168));
        QCOMPARE(strip->meter->chMode(), CMeter::anyCh);
    }

    // layerChanged() only notes the layer, and one pending assignment uses the latest. With no
    // host loop between the calls the strip stays on channel 8; afterwards it shows 40 + 8 = 48,
    // from the final layer 2.
    void burstOfLayersIsAssignedOnceWithTheLast()
    {
        ChannelStrip* strip = nullptr;
        auto window = stripAt(8, 0, strip);
        QCOMPARE(strip->channel(), 8);
        for (int i = 0; i < 20; ++i)
            strip->layerChanged(i % 3);
        QVERIFY(strip->layerChangePending());
        QCOMPARE(strip->channel(), 8);
        strip->layerChanged(2);
        runHostLoopFor(20);
        QVERIFY(!strip->layerChangePending());
        QCOMPARE(strip->channel(), 48);
    }

    // A set bit i in the state word hides section i: 0x300 is bits 8 and 9, the two AUX blocks,
    // 0x1 is bit 0, Source, and 0xC0 is bits 6 and 7. The column under names the widget that has
    // to lie directly above section once the gap is closed. The AUX title goes only when both
    // blocks are hidden.
    void sectionsFollowTheStateWord_data()
    {
        QTest::addColumn<uint>("state");
        QTest::addColumn<bool>("titleShown");
        QTest::addColumn<QString>("under");
        QTest::addColumn<QString>("section");
        QTest::newRow("both AUX blocks hidden")
            << 0x300u << false << QStringLiteral("Ch_ID") << QStringLiteral("Fader");
        QTest::newRow("first AUX block hidden")
            << 0x100u << true << QStringLiteral("AuxTxt") << QStringLiteral("AUX5_8");
        QTest::newRow("source hidden")
            << 0x1u << true << QStringLiteral("HiLight") << QStringLiteral("Routing");
        QTest::newRow("EQ and delay hidden")
            << 0xC0u << true << QStringLiteral("Comp") << QStringLiteral("Ch_ID");
    }
    void sectionsFollowTheStateWord()
    {
        QFETCH(uint, state);
        QFETCH(bool, titleShown);
        QFETCH(QString, under);
        QFETCH(QString, section);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(0, 0, strip);
        strip->setState(state);
        auto* above = strip->findChild<QWidget*>(under);
        auto* below = strip->findChild<QWidget*>(section);
        QCOMPARE(below->y(), above->y() + above->height());
        QCOMPARE(shown(strip->AuxTxt), titleShown);
        QCOMPARE(strip->auxHidden(), !titleShown);
        // A new channel does not bring hidden sections back.
        strip->layerChanged(2);
        runHostLoopFor(20);
        QCOMPARE(strip->channel(), 40);
        // AUX9_12 is no section of the mixer type, so it has no bit in the word and must stay
        // hidden after the channel change too.
        QVERIFY(!shown(strip->AUX9_12));
        QCOMPARE(shown(strip->AuxTxt), titleShown);
        for (unsigned int i = 0; i < strip->getNumLayers(); ++i)
            QCOMPARE(shown(strip->findChild<QWidget*>(QLatin1String(strip->GetLayerName(i)))),
                     !(state & (1u << i)));
    }

    void layersOfTheStripTypes()
    {
        ChannelStrip mixer;
        mixer.setStripType(kMixerStripType);
        QCOMPARE(mixer.getNumLayers(), 10u);
        QCOMPARE(QByteArray(mixer.GetLayerName(0)), QByteArray("Source"));
        QCOMPARE(QByteArray(mixer.GetLayerName(8)), QByteArray("AUX1_4"));
        // Ten sections have the indices 0 to 9, so 10 is the first past the end and yields null.
        QVERIFY(!mixer.GetLayerName(10));
        mixer.setState(0);
        mixer.updateLayers();
        QVERIFY(!mixer.AUX9_12->isVisibleTo(&mixer));
        ChannelStrip full;
        full.setStripType(0);
        QCOMPARE(full.getNumLayers(), 11u);
        QCOMPARE(QByteArray(full.GetLayerName(10)), QByteArray("AUX9_12"));
        // A null section is no layer.
        full.setUILayer(nullptr, true);
        QCOMPARE(full.getNumLayers(), 11u);
    }

    // Hiding sections resizes the strip's surroundings too. The group becomes as high as what
    // remains and as wide as twenty strips, although it holds one, and the scroll area's maximum
    // is 4 more each way (303 + 4 = 307). 0x3FF sets the ten bits of the mixer type's sections.
    void everySectionHiddenLeavesTheFixedOnes()
    {
        auto window = std::make_unique<QWidget>();
        auto* scroll = new QScrollArea(window.get());
        auto* group = new QWidget;
        group->setObjectName(QStringLiteral("ChGroup Unique Name"));
        scroll->setWidget(group);
        auto* strip = new ChannelStrip(group, "ChannelStrip0");
        strip->setStripType(kMixerStripType);
        window->show();
        strip->setState(0x3FF);
        // "HiLight", "Ch_ID" and "Fader": 1 + 11 + 291 pixels.
        QCOMPARE(group->size(), QSize(20 * ChannelStrip::kFrameWidth, 303));
        QCOMPARE(scroll->maximumSize(), QSize(20 * ChannelStrip::kFrameWidth + 4, 307));
        QCOMPARE(strip->Fader->y(), 12);
        // The same word again lays nothing out.
        group->setFixedSize(1, 1);
        strip->setState(0x3FF);
        QCOMPARE(group->size(), QSize(1, 1));
    }

    void patchPopupsOfferTheConsolesPatches()
    {
        ChannelStrip* strip = nullptr;
        auto window = stripAt(0, 0, strip);
        // Going through several layers first checks that a change of channel does not add the
        // entries again. The comma joins both calls into one loop body.
        for (int layer : {1, 2, 0, 1})
            strip->layerChanged(layer), runHostLoopFor(5);
        // A label's position in the list is not its patch value, so the value is computed from the
        // position. -1 stands for a label that is not offered, as expected for AD17 and OMNI5.
        const auto valueOf = [](CPopup* p, const char* label) {
            const int position = int(p->labelList().indexOf(QLatin1String(label)));
            return position < 0 ? -1 : p->calculateValueFromIndex(position);
        };
        QCOMPARE(strip->sourcePopup->labelList().size(), 67);
        // S1-1 to S1-16 take the values 25 to 40, and ADAT1 comes next with 41.
        QCOMPARE(valueOf(strip->sourcePopup, "ADAT1"), 41);
        QCOMPARE(valueOf(strip->sourcePopup, "S1-1"), 25);
        QCOMPARE(valueOf(strip->sourcePopup, "S1-16"), 40);
        QCOMPARE(valueOf(strip->sourcePopup, "USB-1"), 57);
        QCOMPARE(valueOf(strip->sourcePopup, "FX3-2"), 138);
        QCOMPARE(valueOf(strip->sourcePopup, "2TD-R"), 150);
        QCOMPARE(valueOf(strip->sourcePopup, "AD17"), -1);
        QCOMPARE(strip->sourcePopup_2->labelList().size(), 47);
        QCOMPARE(valueOf(strip->sourcePopup_2, "ADAT-1"), 17);
        QCOMPARE(valueOf(strip->sourcePopup_2, "S1-1"), 1);
        QCOMPARE(valueOf(strip->sourcePopup_2, "OMNI4"), 100);
        QCOMPARE(valueOf(strip->sourcePopup_2, "OMNI5"), -1);
        QCOMPARE(strip->sourcePopup->popupKind, 150);
        QCOMPARE(strip->sourcePopup_2->popupKind, 650);
    }

    // Grey needs three things at once: the channel is not soloed, it is not solo safe, and the
    // in/out setting is one that silences it, tested with 0 and 3. Each of the last three rows
    // breaks one of them.
    void onTurnsGreyWhenSoloSilencesTheChannel_data()
    {
        QTest::addColumn<int>("soloed");
        QTest::addColumn<int>("safe");
        QTest::addColumn<int>("inOut");
        QTest::addColumn<bool>("grey");
        QTest::newRow("silenced by solo") << 0 << 0 << 0 << true;
        QTest::newRow("silenced, in/out 3") << 0 << 0 << 3 << true;
        QTest::newRow("soloed itself") << 1 << 0 << 0 << false;
        QTest::newRow("solo safe") << 0 << 1 << 0 << false;
        QTest::newRow("other in/out setting") << 0 << 0 << 1 << false;
    }
    void onTurnsGreyWhenSoloSilencesTheChannel()
    {
        QFETCH(int, soloed);
        QFETCH(int, safe);
        QFETCH(int, inOut);
        QFETCH(bool, grey);
        constexpr int kChannel = 5;
        // The channel's on switch and a running solo are the same for each row, so that the three
        // columns decide the result.
        write(kInputChannelDSPOn, 0, kChannel, 1);
        write(kSetupSolo, kSoloStatus, 0, 1);
        write(kBackupSolo, kSoloGlobal, 0, 1);
        write(kBackupSolo, kSoloInOutGlobal, 0, inOut);
        write(kSetupSoloChOn, kSoloChTotalOn, kChannel, soloed);
        write(kSetupSoloChOn, kSoloChSafe, kChannel, safe);
        ChannelStrip* strip = nullptr;
        auto window = stripAt(kChannel, 0, strip);
        QCOMPARE(shown(strip->onGray), grey);
        QCOMPARE(shown(strip->on), !grey);
    }
};

APPSERVER_TEST_MAIN(tst_ChannelStrip)
#include "tst_channelstrip.moc"
