// The generic effect editor's live functions: the meters and the names of their channels, the
// freeze and auto-pan keys' messages, the freeze progress, tap tempo, the sampling rate and the
// switching between effect units.
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectButtonGroup.h"
#include "editors/effects/FxMeterChannels.h"
#include "editors/effects/genericEditor.h"
#include "editors/effects/tests/GenericEditorTestSupport.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "server/TSystemPreferences.h"
#include "server/tests/ServerTestSupport.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/CRadioButton.h"
#include "widgets/CToggleControl.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int kEffect = 87;
constexpr int kEffectType = 49;
constexpr int kBackupEffect = 302;
constexpr int kRecTimer = 4;
constexpr int kMeterPos = 10;

QByteArray bytesOf(const Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class tst_GenericEditorMeters : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    SentMessages m_sent;

    void write(int element, int index, int channel, int value)
    {
        m_server->setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
    }
    void writeNamed(const char* element, const char* name, int channel, int value)
    {
        const int global = NS_LookupUtility::globalElement(element);
        const int index = NS_LookupUtility::parameterIndex(global, name);
        QVERIFY(global >= 0 && index >= 0);
        write(global, index, channel, value);
    }
    // The unit's effect type as a recall brings it, past the rules that keep a user from
    // choosing a type the unit cannot run.
    void loadType(int unit, int type)
    {
        m_server->memory()->SetRecalling(1, 0);
        write(kEffect, kEffectType, unit, type);
        m_server->memory()->SetRecalling(0, 0);
        runHostLoopFor(10);
        QCOMPARE(m_server->getIndParam(kEffect, kEffectType, unit), type);
    }

    std::unique_ptr<genericEditor> open(int unit, bool slave)
    {
        return openGenericEditor(*m_server, unit, slave);
    }

    // The unit of the selector's chosen button (its numbers follow the order the form added
    // the buttons in, not the units), or -1.
    static int selectedUnit(EffectButtonGroup* g)
    {
        auto* b = qobject_cast<CRadioButton*>(g->selected());
        return b ? b->onValue() : -1;
    }

private slots:
    void initTestCase() { NS_LookupUtility::AddRef(); }
    void cleanupTestCase() { NS_LookupUtility::Release(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_sent.clear();
        m_server->assignTransport(m_sent.newTransport());
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_server->assignTransport(nullptr);
        m_server.reset();
    }

    // The ten level meters follow the inputs or the outputs of the window's unit, and both
    // channel labels name the metered channels.
    void metersFollowInputsOrOutputs_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("meterPos");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("names");
        // REVERB HALL: one input, the stereo pair out.
        QTest::newRow("reverb inputs") << 0 << 0 << 0 << "kMeterIn"
                                       << "1   ";
        QTest::newRow("reverb outputs") << 0 << 0 << 1 << "kMeterOut"
                                        << "L   R   ";
        QTest::newRow("reverb outputs, unit 3") << 3 << 0 << 1 << "kMeterOut"
                                                << "L   R   ";
        // STEREO DELAY: the stereo pair in and out.
        QTest::newRow("stereo delay inputs, unit 2") << 2 << 8 << 0 << "kMeterIn"
                                                     << "L   R   ";
        // Any position other than 0 meters the outputs.
        QTest::newRow("position 3 is outputs") << 1 << 8 << 3 << "kMeterOut"
                                               << "L   R   ";
        // OCTA REVERB: eight numbered channels; the labels name the first two.
        QTest::newRow("octa reverb inputs") << 1 << 44 << 0 << "kMeterIn"
                                            << "1   2   ";
        // REVERB 5.1's outputs are the surround bus, named by no fixed channels.
        QTest::newRow("surround outputs have no names") << 0 << 43 << 1 << "kMeterOut"
                                                        << "";
    }
    void metersFollowInputsOrOutputs()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(int, meterPos);
        QFETCH(QString, point);
        QFETCH(QString, names);
        loadType(unit, type);
        write(kBackupEffect, kMeterPos, unit, meterPos);
        auto w = open(unit, true);
        // Named addresses carry the window's unit as FE.
        for (int n = 1; n <= 8; ++n) {
            CMeter* m = w->effect_large_meter[n - 1];
            QCOMPARE(m->namedAddress(),
                     QStringLiteral("FEkMeterEffectRaw/") + point + QString::number(n));
            QCOMPARE(int(m->channel()), unit);
        }
        for (int n = 1; n <= 2; ++n) {
            CMeter* m = w->effect_small_meter[n - 1];
            QCOMPARE(m->namedAddress(),
                     QStringLiteral("FEkMeterEffectRaw/") + point + QString::number(n));
            QCOMPARE(int(m->channel()), unit);
        }
        QCOMPARE(w->FxChInfoLabel_s->text(), names);
        QCOMPARE(w->FxChInfoLabel_l->text(), names);
    }

    // A change of the meter position at the console re-addresses the meters at once.
    void meterPositionChangeReaddresses()
    {
        auto w = open(1, true);
        QCOMPARE(w->effect_small_meter[1]->namedAddress(),
                 QStringLiteral("FEkMeterEffectRaw/kMeterIn2"));
        write(kBackupEffect, kMeterPos, 1, 1);
        runHostLoopFor(50);
        QCOMPARE(w->effect_small_meter[1]->namedAddress(),
                 QStringLiteral("FEkMeterEffectRaw/kMeterOut2"));
        QCOMPARE(w->effect_large_meter[7]->namedAddress(),
                 QStringLiteral("FEkMeterEffectRaw/kMeterOut8"));
        // Another unit's position leaves this window alone.
        write(kBackupEffect, kMeterPos, 2, 0);
        write(kBackupEffect, kMeterPos, 1, 1);
        runHostLoopFor(50);
        QCOMPARE(w->effect_small_meter[0]->namedAddress(),
                 QStringLiteral("FEkMeterEffectRaw/kMeterOut1"));
    }

    // Each name is two characters ("L " has its blank), then two blanks.
    void channelNames_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("numbered") << 0 << 7 << "1   8   ";
        QTest::newRow("stereo") << 8 << 9 << "L   R   ";
        QTest::newRow("surround rears") << 22 << 23 << "Ls  Rs  ";
        QTest::newRow("last name") << 26 << 25 << "E   Bs  ";
        QTest::newRow("second unused") << 12 << 255 << "C   ";
        // The first channel without a name ends the text.
        QTest::newRow("first beyond the names") << 27 << 0 << "";
        QTest::newRow("none") << 255 << 255 << "";
    }
    void channelNames()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, text);
        QCOMPARE(FxMeterChannels::channelText(std::uint8_t(first), std::uint8_t(second)), text);
    }

    // Which meters a type shows: the level meters and the in/out choice always, the gain
    // reduction of the multiband dynamics and of the surround compressors in their own groups.
    void meterGroupsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("gr");
        QTest::addColumn<bool>("gr51");
        QTest::newRow("reverb hall") << 0 << false << false;
        QTest::newRow("freeze") << 41 << false << false;
        QTest::newRow("m.band dyna.") << 49 << true << false;
        QTest::newRow("comp 5.1") << 50 << false << true;
        QTest::newRow("compand 5.1") << 51 << false << true;
        QTest::newRow("auto pan 5.1") << 45 << false << false;
    }
    void meterGroupsByType()
    {
        QFETCH(int, type);
        QFETCH(bool, gr);
        QFETCH(bool, gr51);
        loadType(0, type);
        auto w = open(0, true);
        QCOMPARE(!w->GR->isHidden(), gr);
        QCOMPARE(!w->GR_51->isHidden(), gr51);
        QVERIFY(!w->smallMeter->isHidden());
        QVERIFY(w->largeMeter->isHidden());
        QVERIFY(!w->radioInOutMeterGroup->isHidden());
    }

    // A unit whose effect has gone hides every meter.
    void noMetersWithoutTheEffect()
    {
        writeNamed("kEffect", "kEffectUtility", 2, 0);
        auto w = open(2, true);
        for (QWidget* g :
             {static_cast<QWidget*>(w->smallMeter), static_cast<QWidget*>(w->largeMeter),
              static_cast<QWidget*>(w->GR), static_cast<QWidget*>(w->GR_51),
              static_cast<QWidget*>(w->radioInOutMeterGroup)})
            QVERIFY2(g->isHidden(), qPrintable(g->objectName()));
        // The effect coming back shows them again.
        writeNamed("kEffect", "kEffectUtility", 2, 1);
        runHostLoopFor(50);
        QVERIFY(!w->smallMeter->isHidden());
    }

    void updateMeterModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fromShown");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1 shows") << 1 << false << true;
        QTest::newRow("0 hides") << 0 << true << false;
        QTest::newRow("2 hides") << 2 << true << false;
        QTest::newRow("3 leaves it shown") << 3 << true << true;
        QTest::newRow("-1 leaves it hidden") << -1 << false << false;
    }
    void updateMeterModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, fromShown);
        QFETCH(bool, shown);
        genericEditor w;
        w.smallMeter->setVisible(fromShown);
        w.updateMeter(mode);
        QCOMPARE(!w.smallMeter->isHidden(), shown);
    }

    // Each key's message goes straight out to the console for the window's unit, with the
    // console's device number.
    void keysSendEffectEvents_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("record, unit 1") << 0 << 0 << "record" << hex("F043103E7F1201000100 00F7");
        QTest::newRow("play press, unit 2")
            << 1 << 0 << "play press" << hex("F0 43 10 3E 7F 12 00 00 01 00 01 F7");
        QTest::newRow("play release, unit 2")
            << 1 << 0 << "play release" << hex("F0 43 10 3E 7F 12 00 00 00 00 01 F7");
        QTest::newRow("trigger, unit 3, device 5")
            << 2 << 4 << "trigger" << hex("F0 43 14 3E 7F 12 02 00 01 00 02 F7");
        QTest::newRow("reset, unit 4, device 8")
            << 3 << 7 << "reset" << hex("F0 43 17 3E 7F 12 03 00 01 00 03 F7");
    }
    void keysSendEffectEvents()
    {
        QFETCH(int, unit);
        QFETCH(int, device);
        QFETCH(QString, key);
        QFETCH(QByteArray, message);
        m_server->preferences().setProperty(TSystemPreferences::kDeviceNumber, device);
        auto w = open(unit, true);
        runHostLoopFor(20);
        m_sent.clear();
        const std::vector<std::int32_t> before = [this] {
            std::vector<std::int32_t> v;
            CElement** e = m_server->memory()->GetElements();
            for (int c = 0; c < 4; ++c)
                for (std::uint32_t i = 0; i < e[kBackupEffect]->GetNumParams(); ++i)
                    v.push_back(e[kBackupEffect]->GetIndParam(std::uint32_t(c), i));
            return v;
        }();
        if (key == "record")
            w->FreezeRecEvent();
        else if (key == "play press")
            w->FreezePlayPressEvent();
        else if (key == "play release")
            w->FreezePlayReleaseEvent();
        else if (key == "trigger")
            w->AutoPanTriggerEvent();
        else
            w->AutoPanResetEvent();
        runHostLoopFor(20);
        QCOMPARE(int(m_sent.size()), 1);
        QCOMPARE(bytesOf(m_sent[0]), message);
        // The message changes nothing in the editor's model.
        std::vector<std::int32_t> after;
        CElement** e = m_server->memory()->GetElements();
        for (int c = 0; c < 4; ++c)
            for (std::uint32_t i = 0; i < e[kBackupEffect]->GetNumParams(); ++i)
                after.push_back(e[kBackupEffect]->GetIndParam(std::uint32_t(c), i));
        QVERIFY(after == before);
    }

    // The form's buttons reach the keys: press and release of play differ only in byte 8.
    void playButtonPressAndRelease()
    {
        auto w = open(0, true);
        m_sent.clear();
        emit w->playButton->pressed();
        emit w->playButton->released();
        runHostLoopFor(20);
        std::vector<Bytes> events;
        for (std::size_t i = 0; i < m_sent.size(); ++i)
            if (m_sent[i].size() == 12 && m_sent[i][5] == 0x12)
                events.push_back(m_sent[i]);
        QCOMPARE(int(events.size()), 2);
        QCOMPARE(bytesOf(events[0]), hex("F0 43 10 3E 7F 12 00 00 01 00 00 F7"));
        QCOMPARE(bytesOf(events[1]), hex("F0 43 10 3E 7F 12 00 00 00 00 00 F7"));
    }

    // Without a transport the keys send nothing and nothing breaks; without a server neither.
    void keysWithoutTransportOrServer()
    {
        auto w = open(0, true);
        m_server->assignTransport(nullptr);
        m_sent.clear();
        w->FreezeRecEvent();
        w->AutoPanTriggerEvent();
        QCOMPARE(int(m_sent.size()), 0);
        genericEditor unbound;
        unbound.FreezePlayPressEvent();
        unbound.AutoPanResetEvent();
        unbound.handle_FxMeterInOutChanged(0);
        unbound.handle_FrzPrgBarChanged(0);
        unbound.handle_sampleFreqChanged(2);
        QCOMPARE(int(m_sent.size()), 0);
    }

    void freezeProgress_data()
    {
        QTest::addColumn<int>("fs");
        QTest::addColumn<int>("total");
        QTest::newRow("code 0") << 0 << 131071;
        QTest::newRow("code 1") << 1 << 131071;
        QTest::newRow("code 2") << 2 << 262143;
        QTest::newRow("code 3") << 3 << 262143;
    }
    void freezeProgress()
    {
        QFETCH(int, fs);
        QFETCH(int, total);
        write(kBackupEffect, kRecTimer, 1, 200);
        auto w = open(1, true);
        QCOMPARE(w->FrzprogressBar->value(), 200);
        w->handle_sampleFreqChanged(fs);
        QCOMPARE(w->FrzprogressBar->maximum(), total);
        // The progress follows the unit's record timer.
        write(kBackupEffect, kRecTimer, 1, 120);
        runHostLoopFor(50);
        QCOMPARE(w->FrzprogressBar->value(), 120);
        QCOMPARE(w->FrzprogressBar->maximum(), total);
    }

    // A rate change at the console limits the freeze's sample positions to the new memory.
    void rateChangeClipsFreezeSamples()
    {
        loadType(0, 41);
        auto w = open(0, true);
        // Positions as two 14-bit words, high first, straight into the model's words.
        CElement* effect = m_server->memory()->GetElements()[kEffect];
        const auto put = [effect](int word, int value) {
            effect->SetIndParam(0, std::uint32_t(16 + word), value >> 14, CElement::kAllDirtyKinds);
            effect->SetIndParam(0, std::uint32_t(16 + word + 1), value & 0x3FFF,
                                CElement::kAllDirtyKinds);
        };
        const auto raw = [effect](int word) {
            return (effect->GetIndParam(0, std::uint32_t(16 + word)) << 14) |
                   effect->GetIndParam(0, std::uint32_t(16 + word + 1));
        };
        put(5, 200000);
        put(7, 250000);
        put(9, 220000);
        QCOMPARE(raw(5), 200000);
        // kCurrentFs 0 (a single rate): the freeze holds 131000 samples.
        w->handle_sampleFreqChanged(0);
        QCOMPARE(raw(5), 131000);
        QCOMPARE(raw(7), 131000);
        QCOMPARE(raw(9), 131000);
        QCOMPARE(w->FrzprogressBar->maximum(), 131071);
    }

    // A new sampling rate redraws the knobs whose texts count time in samples.
    void rateChangeRedrawsTimeTexts()
    {
        loadType(0, 41);
        auto w = open(0, true);
        // The three sample points as two 14-bit words each, high first, in the model's words.
        CElement* effect = m_server->memory()->GetElements()[kEffect];
        for (const auto& [word, value] : {std::pair{5, 10000}, {7, 48000}, {9, 20000}}) {
            effect->SetIndParam(0, std::uint32_t(16 + word), value >> 14, CElement::kAllDirtyKinds);
            effect->SetIndParam(0, std::uint32_t(17 + word), value & 0x3FFF,
                                CElement::kAllDirtyKinds);
        }
        w->handle_sampleFreqChanged(0);
        const QString before = w->valueLabel[6]->text();
        QVERIFY2(before.endsWith(QStringLiteral("ms")), qPrintable(before));
        // The console reports the double rate: kBackupCurrentFs (293) code 2.
        write(293, 0, 0, 2);
        runHostLoopFor(50);
        QCOMPARE(w->FrzprogressBar->maximum(), 262143);
        QVERIFY2(w->valueLabel[6]->text() != before, qPrintable(w->valueLabel[6]->text()));
    }

    void tapTempo_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("bpm"); // -1: none
        QTest::newRow("500 ms") << 500 << 120;
        QTest::newRow("700 ms") << 700 << 85;
        QTest::newRow("3000 ms") << 3000 << 20;
        QTest::newRow("3001 ms") << 3001 << -1;
        QTest::newRow("0 ms") << 0 << -1;
        QTest::newRow("1 ms") << 1 << 60000;
    }
    void tapTempo()
    {
        QFETCH(int, interval);
        QFETCH(int, bpm);
        QCOMPARE(genericEditor::tapTempo(interval), bpm);
        genericEditor w;
        QSignalSpy spy(&w, &genericEditor::elapsedBPM);
        const QTime first(12, 0, 0, 0);
        // The first tap after opening only starts the timer.
        w.tapTimeAt(first);
        QCOMPARE(spy.count(), 0);
        w.tapTimeAt(first.addMSecs(interval));
        QCOMPARE(spy.count(), bpm < 0 ? 0 : 1);
        if (bpm >= 0)
            QCOMPARE(spy.at(0).at(0).toInt(), bpm);
        // Each tap measures from the one before.
        w.tapTimeAt(first.addMSecs(interval + 500));
        QCOMPARE(spy.last().at(0).toInt(), 120);
    }

    // Tapping the tempo of an effect with one sets the unit's BPM through the tempo knob.
    void tapsSetTheUnitsTempo()
    {
        // MONO DELAY has a tempo.
        loadType(2, 7);
        auto w = open(2, true);
        QVERIFY(!w->tempoGroup->isHidden());
        QVERIFY(w->tempoBPMDial->namedAddress().endsWith(QStringLiteral("kEffectBPM")));
        const QTime first(9, 30, 0, 0);
        w->tapTimeAt(first);
        w->tapTimeAt(first.addMSecs(500));
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kEffect, 50, 2), 120);
        w->tapTimeAt(first.addMSecs(1200));
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kEffect, 50, 2), 85);
        // The other units keep theirs.
        QCOMPARE(m_server->getIndParam(kEffect, 50, 1),
                 m_server->getIndParamDefault(kEffect, 50, 1));
    }

    // Taps on either side of midnight still give their tempo.
    void tapTempoOverMidnight()
    {
        genericEditor w;
        QSignalSpy spy(&w, &genericEditor::elapsedBPM);
        w.tapTimeAt(QTime(23, 59, 59, 800));
        w.tapTimeAt(QTime(0, 0, 0, 300));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 120);
    }

    // The parameter index the dial's named address names in the effect element.
    static int dialIndex(CDial* dial)
    {
        const QString name = dial->namedAddress().section(QLatin1Char('/'), 1);
        return NS_LookupUtility::parameterIndex(kEffect, name.toLatin1().constData());
    }
    // The units' words of one parameter, straight into the model, each unit its own value.
    void fillWord(int index)
    {
        CElement* effect = m_server->memory()->GetElements()[kEffect];
        for (int unit = 0; unit < 4; ++unit)
            effect->SetIndParam(std::uint32_t(unit), std::uint32_t(index), 3 + unit,
                                CElement::kAllDirtyKinds);
    }

    // A window that follows the console's selected unit rebinds its controls to the new unit's
    // words when the selection changes.
    void followsTheSelectedUnit()
    {
        // REVERB HALL on both units, so that the same knobs show the same one-word parameters.
        loadType(0, 0);
        loadType(2, 0);
        auto w = open(0, false);
        QCOMPARE(w->unit(), 0);
        const QString first = w->paramDial[0]->namedAddress();
        QVERIFY2(first.startsWith(QStringLiteral("00kEffect/kEffectParam")), qPrintable(first));
        const int index = dialIndex(w->paramDial[0]);
        QVERIFY(index >= 16);
        fillWord(index);
        writeNamed("kBackupKeySelect", "kKeySelectEffUnit", 0, 2);
        runHostLoopFor(50);
        QCOMPARE(w->unit(), 2);
        QCOMPARE(w->paramDial[0]->namedAddress(), QStringLiteral("02") + first.mid(2));
        const int shown = m_server->getIndParam(kEffect, std::uint32_t(index), 2);
        QVERIFY(shown != m_server->getIndParam(kEffect, std::uint32_t(index), 0));
        QCOMPARE(w->paramDial[0]->value(), shown);
        QCOMPARE(int(w->effect_small_meter[0]->channel()), 2);
        // The selector shows the unit too.
        QCOMPARE(selectedUnit(w->radioButtonGroupQuillon), 2);
    }

    // A slave window switches units only through its own buttons; the console's selection
    // and the window's "effectUnitId" answer follow the window, not the other way round.
    void slaveWindowSwitchesByItsButtons()
    {
        loadType(1, 0);
        loadType(3, 0);
        auto w = open(1, true);
        QCOMPARE(w->property("effectUnitId").toInt(), 1);
        QCOMPARE(selectedUnit(w->radioButtonGroupQuillon), 1);
        QVERIFY(w->isSlaveWindow());
        const QString second = w->paramDial[1]->namedAddress();
        QVERIFY2(second.startsWith(QStringLiteral("01kEffect/kEffectParam")), qPrintable(second));
        const int index = dialIndex(w->paramDial[1]);
        fillWord(index);
        w->quillon_effect[3]->click();
        runHostLoopFor(20);
        QCOMPARE(w->unit(), 3);
        QCOMPARE(w->property("effectUnitId").toInt(), 3);
        QCOMPARE(w->paramDial[1]->namedAddress(), QStringLiteral("03") + second.mid(2));
        const int shown = m_server->getIndParam(kEffect, std::uint32_t(index), 3);
        QVERIFY(shown != m_server->getIndParam(kEffect, std::uint32_t(index), 1));
        QCOMPARE(w->paramDial[1]->value(), shown);
        QCOMPARE(selectedUnit(w->radioButtonGroupQuillon), 3);
        QCOMPARE(m_server->selectedEffectUnit(), 0);
        // The console's selection does not move a slave window.
        writeNamed("kBackupKeySelect", "kKeySelectEffUnit", 0, 2);
        runHostLoopFor(50);
        QCOMPARE(w->unit(), 3);
    }

    // A click on another unit in a slave window leaves that unit's key alone lit, whichever
    // side of the old one it lies.
    void slaveWindowLightsOneUnitKey_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("down to the first") << 2 << 0;
        QTest::newRow("down by one") << 3 << 2;
        QTest::newRow("up") << 1 << 3;
    }
    void slaveWindowLightsOneUnitKey()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        auto w = open(from, true);
        QCOMPARE(selectedUnit(w->radioButtonGroupQuillon), from);
        w->quillon_effect[to]->click();
        runHostLoopFor(20);
        QCOMPARE(w->unit(), to);
        QStringList lit;
        for (int u = 0; u < 4; ++u)
            if (w->quillon_effect[u]->isChecked())
                lit << w->quillon_effect[u]->objectName();
        QCOMPARE(lit, QStringList{w->quillon_effect[to]->objectName()});
    }

    // Switching to the unit already shown neither rebuilds nor touches the selector.
    void sameUnitChangesNothing()
    {
        auto w = open(2, true);
        QCOMPARE(selectedUnit(w->radioButtonGroupQuillon), 2);
        w->radioButtonGroupQuillon->setButton(w->radioButtonGroupQuillon->count() - 1);
        const int shown = selectedUnit(w->radioButtonGroupQuillon);
        QVERIFY(shown != 2);
        w->textLabel[0]->setText(QStringLiteral("marker"));
        w->handle_unitChange(2);
        QCOMPARE(selectedUnit(w->radioButtonGroupQuillon), shown);
        QCOMPARE(w->textLabel[0]->text(), QStringLiteral("marker"));
    }

    void unitSelectors()
    {
        genericEditor w;
        w.setKarstel();
        QVERIFY(!w.radioButtonGroup->isHidden());
        QVERIFY(w.radioButtonGroupQuillon->isHidden());
        w.setQuillon();
        QVERIFY(w.radioButtonGroup->isHidden());
        QVERIFY(!w.radioButtonGroupQuillon->isHidden());
        // Opened, the window offers four units.
        auto opened = open(0, false);
        QVERIFY(opened->radioButtonGroup->isHidden());
        QVERIFY(!opened->radioButtonGroupQuillon->isHidden());
    }
};

QTEST_MAIN(tst_GenericEditorMeters)
#include "tst_genericeditormeters.moc"
