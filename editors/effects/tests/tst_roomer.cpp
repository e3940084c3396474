// The early reflection editor on a unit holding the surround early reflections, linked to the
// emulated console: the form as built, its binding, the choices, key positions, times and
// captures reaching the console, the divergence panel and capture buttons following the
// console, and the position marks shared by two windows.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/RoomER.h"
#include "editors/effects/SurroundTimeCode.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "editors/effects/tests/SurroundEditorTestBase.h"
#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "imagewidgets/tests/EditBoxTestKit.h"
#include "server/CSimpleNotifier.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/tests/SurroundUnitFixture.h"
#include "widgets/FormPictures.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kOtherUnit = 2;

// A time of the start as the console holds it: the two words of kEffectParam28 and 29.
struct StartWords
{
    int high;
    int low;
};

} // namespace

class tst_RoomER : public QObject, public SurroundEditorTestBase<RoomER>
{
    Q_OBJECT

    // kEffectParam n changed at the console's surface, once the window shows the change.
    bool consoleSets(int n, int value, int unit = kUnit)
    {
        if (!m_unit.consoleSets(n, value, unit))
            return false;
        QCoreApplication::processEvents();
        return true;
    }
    StartWords consoleStart() { return {m_unit.consoleParam(28), m_unit.consoleParam(29)}; }
    // The room view's pointer position of a pixel of the room: it takes events 1 left, 3 up.
    static QPoint viewAt(QPoint pixel) { return pixel + QPoint(1, 3); }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kEarlyReflection));
        // Times at 0, keys 10 and 20 s apart at 30 frames, no trigger, automation off, the
        // keys at their home positions, the frame rate 30, stereo.
        const int start[][2] = {
            {19, 1}, {21, 599},           {22, 300},           {23, 600},           {28, 0},
            {29, 0}, {30, 63 * 127 + 96}, {31, 34 * 127 + 46}, {32, 92 * 127 + 46}, {27, 0}};
        for (const auto& s : start)
            QVERIFY(m_unit.consoleSets(s[0], s[1]));
        modelSetsGlobal(kSetupTimeReference, 4, 0);
        modelSetsGlobal(kSceneSurroundMode, 0, 0);
        for (int m = 0; m < CRoomERPositionMark::kMarks; ++m)
            CRoomERPositionMark::shared().clearMark(m);
    }
    void cleanup() { closeWindows(); }

    void formAsBuilt()
    {
        RoomER w;
        EffectUnitTest::compareForm(w, QStringLiteral("RoomER"), QStringLiteral("RoomER"),
                                    QSize(867, 387));
        EffectUnitTest::compareDotFont(w);
        QCOMPARE(w.minimumSize(), QSize(867, 387));
        QCOMPARE(w.maximumSize(), QSize(867, 387));
        RoomER named(nullptr, "secondRoom");
        QCOMPARE(named.objectName(), QStringLiteral("secondRoom"));

        QCOMPARE(w.RoomERPositionView->geometry(), QRect(0, 0, 321, 323));
        QCOMPARE(w.WallCharacterGraph->geometry(), QRect(532, 63, 116, 114));
        QCOMPARE(w.SurroundPanel->geometry(), QRect(531, 247, 118, 125));
        QCOMPARE(w.SurroundLink->parentWidget(), w.SurroundPanel);
        QCOMPARE(w.ScaleFader->geometry(), QRect(359, 57, 31, 188));
        QCOMPARE(w.Mark10->geometry(), QRect(55 + 27 * 9, 340, 25, 25));
        QCOMPARE(w.EndF->geometry(), QRect(818, 285, 20, 12));
        QCOMPARE(w.Key2DeltaM->geometry(), QRect(773, 213, 19, 12));
        QCOMPARE(w.CurrentF->geometry(), QRect(823, 27, 11, 9));
        QCOMPARE(w.Play->parentWidget(), w.AutoStartGroup);

        // The capture buttons spring back; every other key keeps its state.
        for (COnOffButtonImages* b : {w.StartCapture, w.Key1Capture, w.Key2Capture, w.EndCapture})
            QVERIFY(!b->isCheckable());
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 w.SurroundLink, w.SmoothButton, w.TCTrig, w.DelayButton, w.MarkStore, w.Mark1})
            QVERIFY(b->isCheckable());
        for (CRadioButtonImages* b : {w.RTZ, w.Stop, w.Play})
            QCOMPARE(b->trigger(), CRadioButtonImages::buttonPush);
        QCOMPARE(w.PlaybackModeOnce->trigger(), CRadioButtonImages::buttonRelease);
        QVERIFY(w.Play->clickFixed());

        QCOMPARE(w.SourceLR->namedAddress(), QStringLiteral("FEkEffect/kEffectParam1"));
        QCOMPARE(w.LisFR->negativeLabel(), QStringLiteral("R"));
        QCOMPARE(w.LisFR->positiveLabel(), QStringLiteral("F"));
        QCOMPARE(w.LisLR->negativeLabel(), QStringLiteral("L"));
        QCOMPARE(w.StartLR->referNamedAddressList(), QStringLiteral("FEkEffect/kEffectParam30"));
        // Referring to the key's word, not bound to it: the form splits and joins it.
        QCOMPARE(w.StartLR->namedAddress(), QStringLiteral("FEkEffect/"));
        QCOMPARE(w.StartH->referNamedAddressList(),
                 QStringLiteral("FEkEffect/kEffectParam28;FEkEffect/kEffectParam29"));
        QCOMPARE(w.EndDeltaF->referNamedAddressList(),
                 QStringLiteral("FEkEffect/kEffectParam21;FEkEffect/kEffectParam22;"
                                "FEkEffect/kEffectParam23"));
        QCOMPARE(w.DivRDial->namedAddress(), QStringLiteral("FEkEffect/kEffectParam26"));
        QCOMPARE(w.AirAbsorptionSlider->namedAddress(), QStringLiteral("FEkEffect/kEffectParam16"));
        QCOMPARE(w.AutomationAssignLis->namedAddress(), QStringLiteral("FEkEffect/kEffectParam19"));
        QCOMPARE(w.AutomationAssignLis->onValue(), 2);
        QCOMPARE(w.SourceDirectionCharacteristicsOMNI->onValue(), 0);
        QVERIFY(!w.blinkTimer()->isActive());
    }

    // Every picture the window names is drawn at the size its control takes it at.
    void picturesAsPlaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << "rmer_bak_all.png" << QSize(867, 387);
        QTest::newRow("narrow") << "rmer_psw_sdc_nar.png" << QSize(31, 54);
        QTest::newRow("wide") << "rmer_psw_sdc_wid.png" << QSize(31, 54);
        QTest::newRow("omni") << "rmer_psw_sdc_omn.png" << QSize(31, 54);
        for (const char* n :
             {"sdm_lis", "sdm_fwd", "sdm_man", "ldm_lis", "ldm_fwd", "ldm_man", "pbm_fbk",
              "pbm_lop", "pbm_fwd", "ply", "aas_lis", "aas_off", "aas_src", "smt", "tct", "dly"})
            QTest::newRow(n) << QStringLiteral("rmer_psw_%1.png").arg(QLatin1String(n))
                             << QSize(31, 54);
        QTest::newRow("return") << "rmer_psw_rwd.png" << QSize(31, 36);
        QTest::newRow("stop") << "rmer_psw_stp.png" << QSize(31, 36);
        QTest::newRow("link") << "rmer_psw_lnk.png" << QSize(32, 54);
        QTest::newRow("store") << "rmer_psw_sto.png" << QSize(41, 54);
        for (const char* k : {"tcs", "tc1", "tc2", "tce"}) {
            for (const char* s : {"src", "mon", "lis"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(k, s)))
                    << QStringLiteral("rmer_psw_%1_%2.png").arg(k, s) << QSize(17, 34);
            QTest::newRow(qPrintable(QStringLiteral("%1 dis").arg(k)))
                << QStringLiteral("rmer_psw_%1_dis.png").arg(k) << QSize(17, 17);
        }
        QTest::newRow("panel") << "issp_bak_srr.png" << QSize(118, 3 * 125);
        QTest::newRow("front divergence") << "issp_knb_dif.png" << QSize(23, 101 * 23);
        QTest::newRow("rear divergence") << "issp_knb_dvr.png" << QSize(23, 101 * 23);
        // The faders are film strips, a frame of the whole fader for each of 32 positions.
        QTest::newRow("air absorption") << "rmer_sld_aab.png" << QSize(174, 32 * 25);
        QTest::newRow("scale") << "rmer_fdr_scl.png" << QSize(32 * 31, 188);
        QTest::newRow("centre") << "rmer_txt_cen.png" << QSize(11, 9);
        QTest::newRow("digits") << "rmer_txt_tcd.png" << QSize(5, 90);
    }
    void picturesAsPlaced()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(FormPictures::picture(qPrintable(name)).size(), size);
    }

    void bindsToItsUnit()
    {
        QVERIFY(consoleSets(30, 8001));
        QVERIFY(consoleSets(32, 16128));
        RoomER* w = open();
        QVERIFY(w);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QCOMPARE(w->effectUnit(), kUnit);
        QVERIFY(!w->isBusy());
        // The start's word split: LR 63 and FR 0; key 2 at the back right corner.
        QCOMPARE(w->StartLR->value(), 63);
        QCOMPARE(w->StartFR->value(), 0);
        QCOMPARE(w->Key2LR->value(), 126);
        QCOMPARE(w->Key2FR->value(), 126);
        // Key 1 300 frames and key 2 600 after a start at 0, the end 600 after key 2.
        QCOMPARE(w->Key1S->value(), 10);
        QCOMPARE(w->Key2S->value(), 20);
        QCOMPARE(w->EndS->value(), 20);
        QCOMPARE(w->EndDeltaF->value(), 0);
        QCOMPARE(w->CurrentH->value(), 0);
        // The frame's three, the surround's 25, the automation's two, three positions, the
        // frame rate, five times and the current time.
        const QList<CSimpleNotifier*> own =
            w->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(own.size(), 3 + 25 + 2 + 3 + 1 + 5 + 1);
        // A second binding to the same server adds nothing.
        w->postInitialize(m_unit.server());
        QCOMPARE(w->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly).size(),
                 own.size());
        // The bound edits show the console's words.
        QVERIFY(consoleSets(9, 260));
        QCOMPARE(w->ScaleEdit->value(), 260);
        QCOMPARE(w->ScaleFader->value(), 260);
        QCOMPARE(w->ScaleEdit->editText(), QStringLiteral("30.0"));
        QVERIFY(consoleSets(9, 0));
        QCOMPARE(w->ScaleEdit->editText(), QStringLiteral("4.0"));
        // Directions shown from -180 to 179; the aspect as a ratio, the low-pass from its list.
        QVERIFY(consoleSets(3, 0));
        QCOMPARE(w->SourceDeg->editText(), QStringLiteral("-180"));
        QVERIFY(consoleSets(3, 359));
        QCOMPARE(w->SourceDeg->editText(), QStringLiteral("179"));
        QVERIFY(consoleSets(10, 8));
        QCOMPARE(w->AspectEdit->editText(), QStringLiteral("1/3.2"));
        QVERIFY(consoleSets(12, 101));
        QCOMPARE(w->LPF->editText(), QStringLiteral("THRU"));
        // Front and rear divergence: a knob and an edit on each word.
        QVERIFY(consoleSets(26, 37));
        QCOMPARE(w->DivRDial->value(), 37);
        QCOMPARE(w->DivREdit->value(), 37);
    }

    void choicesWriteTheirWord_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::newRow("narrow") << "SourceDirectionCharacteristicsNarrow" << 4 << 2;
        QTest::newRow("wide") << "SourceDirectionCharacteristicsWide" << 4 << 1;
        QTest::newRow("source follows listener") << "SourceDirectionModeLis" << 13 << 2;
        QTest::newRow("listener forward") << "LisDirectionModeForward" << 14 << 1;
        QTest::newRow("loop") << "PlaybackModeLoop" << 20 << 2;
        QTest::newRow("back and forth") << "PlaybackModeGoRev" << 20 << 1;
        QTest::newRow("return to zero") << "RTZ" << 17 << 2;
        QTest::newRow("play") << "Play" << 17 << 1;
        QTest::newRow("automation on the listener") << "AutomationAssignLis" << 19 << 2;
        QTest::newRow("automation on the source") << "AutomationAssignSource" << 19 << 0;
    }
    void choicesWriteTheirWord()
    {
        QFETCH(QString, radio);
        QFETCH(int, n);
        QFETCH(int, value);
        // Every word starts at a value none of the rows writes but the one it tests.
        QVERIFY(consoleSets(n, value == 1 ? 0 : 1));
        RoomER* w = open();
        auto* b = EffectUnitTest::child<CRadioButtonImages>(*w, radio);
        QVERIFY(b);
        click(b);
        QVERIFY(consoleHas(n, value));
        QVERIFY(b->isOn());
    }

    void keyPositionJoinsBothEdits()
    {
        RoomER* w = open();
        m_unit.clearSent();
        // Key 1's front-rear edit from 46 to 50 with its left-right at 34.
        w->Key1FR->setValue(50);
        QVERIFY(consoleHas(31, 34 * 127 + 50));
        QVERIFY(settle([&] {
            for (const auto& m : m_unit.sent())
                if (m == m_unit.paramChange(31, 4368))
                    return true;
            return false;
        }));
        // A reset to the home position writes it; one at home writes nothing.
        w->reset2DefaultsKey1FR();
        QVERIFY(consoleHas(31, 34 * 127 + 46));
        m_unit.clearSent();
        w->reset2DefaultsStartFR();
        runHostLoopFor(50);
        QVERIFY(m_unit.sent().empty());
        // The console's move of key 2 shows in both edits.
        QVERIFY(consoleSets(32, 10 * 127 + 120));
        QCOMPARE(w->Key2LR->value(), 10);
        QCOMPARE(w->Key2FR->value(), 120);
    }

    void startTimeTyped_data()
    {
        QTest::addColumn<int>("frameCode");
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<QList<int>>("shown");
        // 1:00:00:15 at 30 frames is 2,160,300 ticks: 131 * 16384 + 13,996.
        QTest::newRow("an hour and a half second")
            << 0 << QList<int>{1, 0, 0, 15} << false << 131 << 13996 << QList<int>{1, 0, 0, 15};
        QTest::newRow("with the trigger")
            << 0 << QList<int>{1, 0, 0, 15} << true << 8323 << 13996 << QList<int>{1, 0, 0, 15};
        // 24 hours: the last frame of the day, 51,839,980 ticks at 30 and 51,839,976 at 25.
        QTest::newRow("a day at 30") << 0 << QList<int>{24, 0, 0, 0} << false << 51839980 / 16384
                                     << 51839980 % 16384 << QList<int>{23, 59, 59, 29};
        QTest::newRow("a day at 25") << 4 << QList<int>{24, 0, 0, 0} << false << 51839976 / 16384
                                     << 51839976 % 16384 << QList<int>{23, 59, 59, 24};
    }
    void startTimeTyped()
    {
        QFETCH(int, frameCode);
        QFETCH(QList<int>, digits);
        QFETCH(bool, trigger);
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QList<int>, shown);
        modelSetsGlobal(kSetupTimeReference, 4, frameCode);
        RoomER* w = open();
        if (trigger) {
            // The trigger switched on writes it with the start it belongs to.
            w->TCTrig->setOn(true);
            QVERIFY(consoleHas(28, 0x2000));
        }
        // The digits as typed, seconds and frames first so that the hours come last.
        w->StartF->setValue(digits[3]);
        w->StartS->setValue(digits[2]);
        w->StartM->setValue(digits[1]);
        w->StartH->setValue(digits[0]);
        QVERIFY(consoleHas(28, high));
        QVERIFY(consoleHas(29, low));
        QCOMPARE(w->TCTrig->isOn(), trigger);
        QCOMPARE((QList<int>{w->StartH->value(), w->StartM->value(), w->StartS->value(),
                             w->StartF->value()}),
                 shown);
    }

    // A capture keeps the start within the day and the trigger as it is switched.
    void startCaptured_data()
    {
        QTest::addColumn<int>("timeCode");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<int>("ticks");
        // 100:00:00:00 once set the trigger and stored 37:51:43:23.
        QTest::newRow("a hundred hours") << (100 << 24) << false << 51839980;
        QTest::newRow("sixty-three hours, trigger on") << (63 << 24) << true << 51839980;
        QTest::newRow("the last frame of the day")
            << ((23 << 24) | (59 << 16) | (59 << 8) | 29) << false << 51839980;
        QTest::newRow("1:02:03:04") << ((1 << 24) | (2 << 16) | (3 << 8) | 4) << true
                                    << ((1 * 60 + 2) * 60 + 3) * 600 + 4 * 20;
    }
    void startCaptured()
    {
        QFETCH(int, timeCode);
        QFETCH(bool, trigger);
        QFETCH(int, ticks);
        RoomER* w = open();
        // Capturing needs the console answering.
        m_unit.server().setHardOnline();
        QVERIFY(settle([&] { return w->StartCapture->isEnabled(); }));
        if (trigger) {
            w->TCTrig->setOn(true);
            QVERIFY(consoleHas(28, 0x2000));
        }
        w->currentTimeChanged(timeCode);
        QCOMPARE(w->CurrentH->value(), timeCode >> 24 & 0xFF);
        QCOMPARE(w->CurrentF->value(), timeCode & 0xFF);
        m_unit.clearSent();
        click(w->StartCapture);
        const int stored = SurroundTimeCode::withTrigger(ticks, trigger);
        QVERIFY(consoleHas(28, SurroundTimeCode::highHalf(stored)));
        QVERIFY(consoleHas(29, SurroundTimeCode::lowHalf(stored)));
        QCOMPARE(w->TCTrig->isOn(), trigger);
        QVERIFY(!w->StartCapture->isChecked());
    }

    // The capture keeps the trigger the unit holds, even while the lamp has not caught up with
    // a change of it still on its way.
    void captureKeepsTheStoredTrigger()
    {
        RoomER* w = open();
        m_unit.server().setHardOnline();
        QVERIFY(settle([&] { return w->StartCapture->isEnabled(); }));
        m_unit.modelSets(28, 0x2000);
        {
            const QSignalBlocker quiet(w->TCTrig);
            w->TCTrig->setOn(false);
        }
        QCOMPARE(m_unit.editorParam(28), 0x2000);
        w->currentTimeChanged((1 << 24) | (2 << 16) | (3 << 8) | 4);
        m_unit.clearSent();
        click(w->StartCapture);
        const int stored =
            SurroundTimeCode::withTrigger(((1 * 60 + 2) * 60 + 3) * 600 + 4 * 20, true);
        QVERIFY(consoleHas(28, SurroundTimeCode::highHalf(stored)));
        QVERIFY(consoleHas(29, SurroundTimeCode::lowHalf(stored)));
    }

    void keysFollowTheStart()
    {
        RoomER* w = open();
        // The start at 0:00:10:00 moves key 1 to 0:00:20:00 and keeps its delta of 10 s.
        w->StartS->setValue(10);
        QVERIFY(consoleHas(29, 6000));
        QCOMPARE(w->Key1S->value(), 20);
        QCOMPARE(w->Key1DeltaS->value(), 10);
        w->StartS->setValue(5);
        QVERIFY(consoleHas(29, 3000));
        QCOMPARE(w->Key1S->value(), 15);
        QCOMPARE(w->Key1DeltaS->value(), 10);
        // Key 2 typed at 0:00:45:00 is 40 s after the start.
        w->Key2S->setValue(45);
        QVERIFY(consoleHas(23, 40 * 30));
        QCOMPARE(w->Key2DeltaS->value(), 30);
        // Key 2 before key 1 shows a negative delta: 200 - 300 frames.
        QVERIFY(consoleSets(23, 200));
        QCOMPARE(w->Key2DeltaM->value(), 0);
        QCOMPARE(w->Key2DeltaS->value(), -3);
        QCOMPARE(w->Key2DeltaF->value(), -10);
        // The end's delta of no time lies a frame after key 2 (the model keeps the end after
        // key 1, so key 2 goes back behind it first).
        QVERIFY(consoleSets(23, 450));
        QCOMPARE(w->Key2DeltaS->value(), 5);
        w->EndDeltaM->setValue(0);
        w->EndDeltaS->setValue(0);
        w->EndDeltaF->setValue(0);
        QVERIFY(consoleHas(21, 450));
        QCOMPARE(w->EndDeltaF->value(), 1);
        QCOMPARE(w->EndDeltaS->value(), 0);
        // A capture of key 1 at 0:00:12:00, with the console answering: 7 s after the start.
        m_unit.server().setHardOnline();
        QVERIFY(settle([&] { return w->Key1Capture->isEnabled(); }));
        w->currentTimeChanged(12 << 8);
        click(w->Key1Capture);
        QVERIFY(consoleHas(22, 7 * 30));
    }

    void frameRateRedrawsOnly()
    {
        RoomER* w = open();
        w->StartS->setValue(1);
        w->StartF->setValue(15);
        QVERIFY(consoleHas(29, 600 + 15 * 20));
        m_unit.clearSent();
        // 25 frames: the same ticks show frame 12, keys move with the start frame.
        modelSetsGlobal(kSetupTimeReference, 4, 4);
        QVERIFY(settle([&] { return w->getTimeRefFrames() == 25; }));
        QCOMPARE(w->StartF->value(), 12);
        QCOMPARE(w->StartS->value(), 1);
        // Key 1: 37 frames from the start frame of 37 at 25 frames a second.
        QCOMPARE(w->Key1DeltaS->value(), 12);
        runHostLoopFor(50);
        QVERIFY(m_unit.sent().empty());
        QCOMPARE(m_unit.consoleParam(22), 300);
    }

    void resetsKeepTheTrigger()
    {
        RoomER* w = open();
        w->TCTrig->setOn(true);
        w->StartM->setValue(3);
        QVERIFY(consoleHas(29, (3 * 60 * 600) % 16384));
        w->reset2DefaultsStartTime();
        const int highDefault = m_unit.server().getIndParamDefault(kEffect, 43, kUnit);
        QVERIFY(consoleHas(28, (highDefault & 0x1FFF) | 0x2000));
        QVERIFY(w->TCTrig->isOn());
        // A key's reset writes its default and redraws it.
        const int key2Default = m_unit.server().getIndParamDefault(kEffect, 38, kUnit);
        QVERIFY(key2Default != 600);
        w->reset2DefaultsKey2Time();
        QVERIFY(consoleHas(23, key2Default));
        // Key 2 stood 20 s after the start at 0.
        QCOMPARE(w->Key2S->value(), key2Default / 30 % 60);
        QCOMPARE(w->Key2F->value(), key2Default % 30);
    }

    void typedTextsStoreTheirValue_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        // Two ratios once read back as their neighbours.
        QTest::newRow("aspect 1/3.8") << "AspectEdit"
                                      << "1/3.8" << 10 << 2;
        QTest::newRow("aspect 1/3.7") << "AspectEdit"
                                      << "1/3.7" << 10 << 3;
        QTest::newRow("aspect 3/2") << "AspectEdit"
                                    << "3/2" << 10 << 35;
        QTest::newRow("low-pass 1k") << "LPF"
                                     << "1k" << 12 << 52;
        QTest::newRow("low-pass thru") << "LPF"
                                       << "thru" << 12 << 101;
        QTest::newRow("scale 12.5 m") << "ScaleEdit"
                                      << "12.5" << 9 << 85;
    }
    void typedTextsStoreTheirValue()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, value);
        RoomER* w = open();
        auto* e = EffectUnitTest::child<CEditSlider>(*w, edit);
        QVERIFY(e);
        QVERIFY(EditBoxTestKit::typeInto(e, text));
        QVERIFY(consoleHas(n, value));
    }

    void draggedSourceReachesTheConsole()
    {
        QVERIFY(consoleSets(1, 63));
        QVERIFY(consoleSets(2, 63));
        QVERIFY(consoleSets(10, 30));
        QVERIFY(consoleSets(9, 0));
        RoomER* w = open();
        CRoomERPositionView* view = w->RoomERPositionView;
        QVERIFY(settle([&] { return view->valuesLoaded(); }));
        const QPoint from = view->objectPixel(CRoomERPositionView::kViewSource);
        const QPoint to = from + QPoint(40, 0);
        EditBoxTestKit::press(view, viewAt(from));
        EditBoxTestKit::move(view, viewAt(from + QPoint(20, 0)));
        EditBoxTestKit::move(view, viewAt(to));
        EditBoxTestKit::release(view, viewAt(to));
        QVERIFY(settle([&] { return m_unit.consoleParam(1) > 63; }));
        QCOMPARE(m_unit.consoleParam(2), 63);
        QCOMPARE(w->SourceLR->value(), m_unit.consoleParam(1));
    }

    void rearDivergenceIn61Only_data() { surroundModeRows(); }
    void rearDivergenceIn61Only()
    {
        QFETCH(int, mode);
        QFETCH(bool, shown);
        checkRearDivergenceShownIn(open(), mode, shown);
    }

    // The link lamp shows the word, also one changed while the lamp was hidden.
    void linkLampShowsItsWord()
    {
        RoomER* w = open();
        QVERIFY(!w->SurroundLink->isVisibleTo(w));
        QVERIFY(consoleSets(27, 1));
        modelSetsGlobal(kSceneSurroundMode, 0, 3);
        QVERIFY(settle([&] { return w->SurroundLink->isVisibleTo(w); }));
        QVERIFY(w->SurroundLink->isOn());
        click(w->SurroundLink);
        QVERIFY(consoleHas(27, 0));
        QVERIFY(!w->SurroundLink->isOn());
        // The trigger lamp likewise follows the start's word, whoever wrote it.
        QVERIFY(consoleSets(28, 0x2000 | 5));
        QVERIFY(w->TCTrig->isOn());
        QVERIFY(consoleSets(28, 5));
        QVERIFY(!w->TCTrig->isOn());
    }

    void captureButtonsFollowTheConnection()
    {
        RoomER* w = open();
        // Not online: unavailable, one picture each.
        for (COnOffButtonImages* b :
             {w->StartCapture, w->Key1Capture, w->Key2Capture, w->EndCapture}) {
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->nSubImages(), 1);
        }
        QCOMPARE(w->Key2Capture->image().toImage(),
                 FormPictures::picture("rmer_psw_tc2_dis.png").toImage());
        QVERIFY(consoleSets(19, 2));
        // The console answering its online query.
        m_unit.server().setHardOnline();
        QVERIFY(settle([&] { return w->StartCapture->isEnabled(); }));
        QCOMPARE(w->StartCapture->nSubImages(), 2);
        QCOMPARE(w->StartCapture->image().toImage(),
                 FormPictures::picture("rmer_psw_tcs_lis.png").toImage());
        QVERIFY(consoleSets(19, 0));
        QCOMPARE(w->EndCapture->image().toImage(),
                 FormPictures::picture("rmer_psw_tce_src.png").toImage());
        // A time reference of 2 cannot be captured from.
        QVERIFY(m_unit.console().set(kSetupTimeReference, 0, 0, 2));
        QVERIFY(
            settle([&] { return m_unit.server().getIndParam(kSetupTimeReference, 0, 0) == 2; }));
        QVERIFY(settle([&] { return !w->Key1Capture->isEnabled(); }));
    }

    void storeButtonBlinksTheMarks()
    {
        RoomER* w = open();
        click(w->MarkStore);
        QVERIFY(w->MarkStore->isOn());
        QVERIFY(w->blinkTimer()->isActive());
        QCOMPARE(w->blinkTimer()->interval(), 400);
        for (int m = 0; m < RoomER::kMarks; ++m) {
            QVERIFY(w->markButton(m)->blink());
            QVERIFY(w->markButton(m)->lit());
        }
        w->markLightToggle();
        for (int m = 0; m < RoomER::kMarks; ++m)
            QVERIFY(!w->markButton(m)->lit());
        // Disarmed (a second click so soon is taken for the first's bounce).
        w->MarkStore->setOn(false);
        QVERIFY(!w->blinkTimer()->isActive());
        QVERIFY(!w->markLightOn());
        QVERIFY(!w->Mark1->blink());
    }

    void marksSharedByTwoWindows()
    {
        QVERIFY(m_unit.load(kOtherUnit, SurroundUnitFixture::kEarlyReflection));
        QVERIFY(consoleSets(1, 100));
        QVERIFY(consoleSets(2, 20));
        RoomER* a = open(kUnit);
        RoomER* b = open(kOtherUnit);
        QCOMPARE(b->effectUnit(), kOtherUnit);
        CRoomERPositionView* view = a->RoomERPositionView;
        QVERIFY(settle([&] { return view->valuesLoaded(); }));
        // The source selected in the first window, then stored in mark 4.
        const QPoint source = view->objectPixel(CRoomERPositionView::kViewSource);
        EditBoxTestKit::press(view, viewAt(source));
        EditBoxTestKit::release(view, viewAt(source));
        QCOMPARE(view->selectedCount(), 1);
        QVERIFY(view->isSelected(CRoomERPositionView::kViewSource));
        click(a->MarkStore);
        click(a->Mark5);
        QVERIFY(!a->MarkStore->isOn());
        QVERIFY(a->Mark5->isOn());
        for (RoomER* w : {a, b}) {
            QCOMPARE(w->Mark5->positionCount(), 1);
            QCOMPARE(w->Mark5->positionLR(0), 100);
            QCOMPARE(w->Mark5->positionFR(0), 20);
            QCOMPARE(w->Mark4->positionCount(), 0);
        }
        // Lit in the second window by its own button, not in the first's room.
        QVERIFY(!b->RoomERPositionView->markLit(4));
        click(b->Mark5);
        QVERIFY(b->Mark5->isOn());
        QVERIFY(b->RoomERPositionView->markLit(4));
        QVERIFY(!b->RoomERPositionView->markHighlighted(4));
        // The pointer resting on it highlights it; leaving shows it lit again.
        b->mark5Entered(true);
        QVERIFY(b->RoomERPositionView->markHighlighted(4));
        b->mark5Entered(false);
        QVERIFY(!b->RoomERPositionView->markHighlighted(4));
        QVERIFY(b->RoomERPositionView->markLit(4));
        b->Mark5->setOn(false);
        QVERIFY(!b->RoomERPositionView->markLit(4));
        // A window opened later shows the stored mark on its button.
        delete b;
        RoomER* c = open(kOtherUnit);
        QCOMPARE(c->Mark5->positionCount(), 1);
        QCOMPARE(c->Mark5->positionLR(0), 100);
        // A mark outside the ten clears no button.
        c->markChanged(12);
        QCOMPARE(c->Mark5->positionCount(), 1);
    }

    // A saved layout names the window on a unit without the early reflections: it waits,
    // greyed, saying so, and comes alive when the effect arrives.
    void waitsForItsEffect()
    {
        QPointer<RoomER> w = open(kOtherUnit);
        QVERIFY(w);
        QCOMPARE(w->state(), EffectEditorFrame::NotLoaded);
        auto* notice =
            w->findChild<QLabel*>(QLatin1String(EffectEditorFrame::kNotLoadedNoticeName));
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Early Reflection is not loaded in Unit 3."));
        QVERIFY(!w->background->isVisible());
        QVERIFY(m_unit.load(kOtherUnit, SurroundUnitFixture::kEarlyReflection));
        QVERIFY(settle([&] { return w && w->state() == EffectEditorFrame::Enabled; }));
        QVERIFY(!notice->isVisible());
        QVERIFY(w->background->isVisible());
    }

    void anotherTypeClosesTheWindow()
    {
        QPointer<RoomER> w = open();
        QVERIFY(w);
        writeModel(m_unit.server(), kEffect, kUtilityIndex, kUnit, 0);
        QVERIFY(settle([&] { return w->state() == EffectEditorFrame::Greyed; }));
        writeModel(m_unit.server(), kEffect, kUtilityIndex, kUnit, 1);
        QVERIFY(settle([&] { return w->state() == EffectEditorFrame::Enabled; }));
        QVERIFY(w->RoomERPositionView->isVisibleTo(w));
        // Another effect in the unit closes the window that has edited the early reflections.
        QVERIFY(m_unit.load(kUnit, SurroundUnitFixture::kFieldRotation));
        QVERIFY(settle([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !w;
        }));
    }
};

APPSERVER_TEST_MAIN(tst_RoomER)
#include "tst_roomer.moc"
