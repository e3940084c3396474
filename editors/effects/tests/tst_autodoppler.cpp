// The auto doppler editor on a unit holding the surround auto doppler, linked to the emulated
// console: the form as built, its binding, keys, choices, a drag and typed values reaching the
// console, the speed shown in its three units, the three times typed, captured and reset at
// the console's frame rate, the capture buttons and the divergence panel following the console.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/AutoDoppler.h"
#include "editors/effects/SurroundTimeCode.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "editors/effects/tests/SurroundEditorTestBase.h"
#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CComboBoxImages.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/CFaderTune.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "imagewidgets/tests/EditBoxTestKit.h"
#include "server/CSimpleNotifier.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CPitchGraph.h"
#include "spatialviews/tests/SurroundModeServer.h"
#include "spatialviews/tests/SurroundUnitFixture.h"
#include "widgets/FormPictures.h"

#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Ticks of 1/600 s of a time at a frame rate.
constexpr int ticks(int h, int m, int s, int f, int fps = 30)
{
    // The division by fps must leave no remainder: a frame is 20 ticks at 30 frames a second and
    // 24 at 25. 23:39:59:29 gives 85,199 x 600 + 29 x 20 = 51,119,980, and a whole day,
    // 51,840,000, still fits an int.
    return ((h * 60 + m) * 60 + s) * 600 + f * (600 / fps);
}

} // namespace

// Each test function gets the unit set up by init(), opens windows through the base class and
// loses both in cleanup(). The helpers treat a time as one number, although the console keeps it
// in two words: the start in 17 and 18, the transit in 19 and 20, the end in 21 and 22.
class tst_AutoDoppler : public QObject, public SurroundEditorTestBase<AutoDoppler>
{
    Q_OBJECT

    // A time as the console holds it in the two words from kEffectParam n.
    int consoleTime(int n)
    {
        // Word n is the high half and n + 1 the low one, matching consoleSetsTime.
        return SurroundTimeCode::fromHalves(m_unit.consoleParam(n), m_unit.consoleParam(n + 1));
    }
    bool consoleHasTime(int n, int value)
    {
        // Waits on the joined value, as the two halves are separate words and one may arrive
        // before the other.
        return settle([&] { return consoleTime(n) == value; });
    }
    bool consoleSetsTime(int n, int value)
    {
        // Writes the low half first; if that fails the high half is not tried and the result is
        // false.
        return m_unit.consoleSets(n + 1, SurroundTimeCode::lowHalf(value)) &&
               m_unit.consoleSets(n, SurroundTimeCode::highHalf(value));
    }
    // Digits typed into a time edit as a user does: they enter from the right, Return takes
    // them.
    static bool typeDigits(CEditDigit* d, const QString& digits)
    {
        // The edit needs the focus and a double click before it takes digits; if it does not open,
        // typing is given up with false.
        d->setFocus();
        EditBoxTestKit::doubleClick(d);
        if (!d->isEditing())
            return false;
        // A digit's key code is Key_0 plus its value, so digits may hold 0 to 9 only.
        for (const QChar c : digits)
            EditBoxTestKit::sendKey(d, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        EditBoxTestKit::sendKey(d, Qt::Key_Return);
        QCoreApplication::processEvents();
        // True only if Return has closed the edit again.
        return !d->isEditing();
    }
    // Order is hours, minutes, seconds, frames, the order of the expected lists in the tests.
    static QList<int> shown(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f)
    {
        return {h->value(), m->value(), s->value(), f->value()};
    }
    static QList<int> shownStart(const AutoDoppler* w)
    {
        return shown(w->StartH, w->StartM, w->StartS, w->StartF);
    }
    static QList<int> shownTransit(const AutoDoppler* w)
    {
        return shown(w->TransitH, w->TransitM, w->TransitS, w->TransitF);
    }
    static QList<int> shownEnd(const AutoDoppler* w)
    {
        return shown(w->EndH, w->EndM, w->EndS, w->EndF);
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        // Loads the effect into the unit first; the words set after it replace whatever values the
        // effect came with.
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kAutoDoppler));
        // The pass from 0 with the transit 5 s and the end 10 s later, no trigger, the speed
        // at 100 km/h, 30 frames, stereo.
        QVERIFY(consoleSetsTime(17, 0));
        QVERIFY(consoleSetsTime(19, 3000));
        QVERIFY(consoleSetsTime(21, 6000));
        QVERIFY(m_unit.consoleSets(1, 61));
        // Index 4 of the time reference is the frame rate, where 0 is 30 frames and 4, used
        // further down, is 25. Index 0 is the reference chosen; 2 there turns capturing off.
        modelSetsGlobal(kSetupTimeReference, 4, 0);
        modelSetsGlobal(kSetupTimeReference, 0, 0);
        modelSetsGlobal(kSceneSurroundMode, 0, 0);
    }
    // Deletes the windows before the unit's model, which they are bound to.
    void cleanup() { closeWindows(); }

    void formAsBuilt()
    {
        // Constructed but never opened, so what is checked here is the form's own state, before
        // any server value reaches it.
        AutoDoppler w;
        EffectUnitTest::compareForm(w, QStringLiteral("AutoDoppler"),
                                    QStringLiteral("Auto Doppler"), QSize(828, 334));
        EffectUnitTest::compareDotFont(w);
        QCOMPARE(w.maximumSize(), QSize(828, 334));
        QCOMPARE(w.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(w.cAutoDopplerField1->geometry(), QRect(0, 0, 286, 282));
        QCOMPARE(w.PitchGraph->geometry(), QRect(536, 66, 103, 78));
        QCOMPARE(w.SurroundPanel->geometry(), QRect(524, 194, 118, 125));
        QCOMPARE(w.SurroundLink->parentWidget(), w.SurroundPanel);
        QCOMPARE(w.DivREdit->geometry(), QRect(72, 102, 26, 12));
        QCOMPARE(w.SPEED->geometry(), QRect(475, 72, 32, 12));
        QCOMPARE(w.cFaderImages_ZOOM->geometry(), QRect(62, 292, 174, 24));
        QCOMPARE(w.cFaderImages_ZOOM->sliderRange(), QRect(7, 0, 163, 17));
        // The centre points are parameter values: 61 is 100 km/h on the speed scale and 49 a fade
        // of 5.0 s.
        QCOMPARE(w.cFaderImages_SPEED->centerPoint(), 61);
        QCOMPARE(w.cFaderImages_FADE_TIME->centerPoint(), 49);
        QCOMPARE(w.EndF->geometry(), QRect(777, 217, 25, 12));
        QCOMPARE(w.CurrentH->geometry(), QRect(694, 25, 11, 9));
        QCOMPARE(w.cComboBoxImages_SpeedUnit->geometry(), QRect(473, 94, 42, 18));
        QCOMPARE(w.cComboBoxImages_SpeedUnit->currentItem(), 0);
        QCOMPARE(w.Play->parentWidget(), w.AutoStartGroup);
        QCOMPARE(w.AutoStartGroup->geometry(), QRect(700, 293, 95, 18));

        // Capture and fit buttons act once per click; every other key keeps its state.
        for (COnOffButtonImages* b :
             {w.TimeCodeButtonStart, w.TimeCodeButtonTransit, w.TimeCodeButtonEnd, w.FITButton})
            QVERIFY(!b->isCheckable());
        for (COnOffButtonImages* b : {w.SurroundLink, w.DopplerButton, w.AutoMuteButton, w.TCTrig})
            QVERIFY(b->isCheckable());
        for (CRadioButtonImages* b : {w.RTZ, w.Stop, w.Play})
            QCOMPARE(b->trigger(), CRadioButtonImages::buttonPush);
        QVERIFY(w.Play->clickFixed());
        // The three transport keys share word 9, each writing its onValue: stop 0, play 1 and
        // return to zero 2.
        QCOMPARE(w.RTZ->onValue(), 2);
        QCOMPARE(w.PlaybackModeGoRev->onValue(), 1);

        // The edit and its fader stand for the same word, which is why one follows the other. The
        // number in kEffectParam is the n that consoleParam and consoleSets take.
        QCOMPARE(w.SPEED->namedAddress(), QStringLiteral("FEkEffect/kEffectParam1"));
        QCOMPARE(w.cFaderImages_SPEED->namedAddress(), QStringLiteral("FEkEffect/kEffectParam1"));
        QCOMPARE(w.FADETIME->namedAddress(), QStringLiteral("FEkEffect/kEffectParam12"));
        QCOMPARE(w.DISTANCE->namedAddress(), QStringLiteral("FEkEffect/kEffectParam4"));
        QCOMPARE(w.AIRABSORPTION->namedAddress(), QStringLiteral("FEkEffect/kEffectParam3"));
        QCOMPARE(w.DivRDial->namedAddress(), QStringLiteral("FEkEffect/kEffectParam14"));
        QCOMPARE(w.SurroundLink->namedAddress(), QStringLiteral("FEkEffect/kEffectParam15"));
        QCOMPARE(w.Stop->namedAddress(), QStringLiteral("FEkEffect/kEffectParam9"));
        // The trigger is a flag kept inside the start time, so its key refers to the start's two
        // words and has none of its own.
        QCOMPARE(w.TCTrig->referNamedAddressList(),
                 QStringLiteral("FEkEffect/kEffectParam17;FEkEffect/kEffectParam18"));
        QCOMPARE(w.TransitM->referNamedAddressList(),
                 QStringLiteral("FEkEffect/kEffectParam19;FEkEffect/kEffectParam20"));
        // Five separators mean six addresses, as many as the three times have halves: a new start
        // moves the transit and the end as well.
        QCOMPARE(w.StartF->referNamedAddressList().count(QLatin1Char(';')), 5);
        // The time edits stand for their words only: the form writes them.
        QCOMPARE(w.StartH->namedAddress(), QStringLiteral("FEkEffect/"));
        // An empty address keeps the zoom out of the console; it belongs to the window alone.
        QVERIFY(w.cFaderImages_ZOOM->namedAddress().isEmpty());
    }

    // Every picture the window names is drawn at the size its control takes it at.
    void picturesAsPlaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << "atdp_bak_all.png" << QSize(828, 334);
        for (const char* n : {"pbm_fwd", "pbm_fbk", "smt", "tct", "dly"})
            QTest::newRow(n) << QStringLiteral("rmer_psw_%1.png").arg(QLatin1String(n))
                             << QSize(31, 54);
        QTest::newRow("play") << "atdp_psw_ply.png" << QSize(31, 54);
        QTest::newRow("return") << "atdp_psw_rwd.png" << QSize(31, 36);
        QTest::newRow("stop") << "atdp_psw_stp.png" << QSize(31, 36);
        QTest::newRow("fit") << "atdp_psw_fit.png" << QSize(31, 36);
        QTest::newRow("link") << "atdp_psw_lnk.png" << QSize(32, 54);
        // An enabled capture button has two 17 x 17 frames one above the other, a disabled one a
        // single frame. captureButtonsFollowTheConsole checks the same counts on the buttons.
        for (const char* k : {"tcs", "tc2", "tce"}) {
            QTest::newRow(k) << QStringLiteral("atdp_psw_%1.png").arg(QLatin1String(k))
                             << QSize(17, 34);
            QTest::newRow(qPrintable(QStringLiteral("%1 dis").arg(QLatin1String(k))))
                << QStringLiteral("atdp_psw_%1_dis.png").arg(QLatin1String(k)) << QSize(17, 17);
        }
        // The faders are film strips, a frame of the whole fader for each of 32 positions.
        for (const char* f : {"spd", "fdt", "dst", "aab"})
            QTest::newRow(f) << QStringLiteral("atdp_sld_%1.png").arg(QLatin1String(f))
                             << QSize(161, 32 * 24);
        // As wide as the zoom fader itself, 174, and 32 x 24 = 768 high.
        QTest::newRow("zoom") << "atdp_sld_zom.png" << QSize(174, 32 * 24);
        QTest::newRow("digits") << "atdp_txt_tcd.png" << QSize(5, 90);
        // The unit box: a closed and an open face per unit.
        QTest::newRow("units") << "atdp_pdm_kmh.png" << QSize(42, 6 * 18);
        // Three pictures of the whole 118 x 125 panel, one above the other.
        QTest::newRow("panel") << "issp_bak_srr.png" << QSize(118, 3 * 125);
        QTest::newRow("rear divergence") << "issp_knb_dvr.png" << QSize(23, 101 * 23);
    }
    void picturesAsPlaced()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // Compares the size alone; the drawing itself is not looked at.
        QCOMPARE(FormPictures::picture(qPrintable(name)).size(), size);
    }

    void bindsToItsUnit()
    {
        // Set before the window opens, so the 40 expected below must come from reading the
        // console's state, not from a change reported later.
        QVERIFY(m_unit.consoleSets(4, 40));
        AutoDoppler* w = open();
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QCOMPARE(w->effectUnit(), kUnit);
        QCOMPARE(w->proxy().getMemAPIunitNumber(), kUnit);
        QVERIFY(!w->isBusy());
        // 3000 ticks divided by 600 are 5 s, and the end's 6000 are 10 s.
        QCOMPARE(shownTransit(w), (QList<int>{0, 0, 5, 0}));
        QCOMPARE(shownEnd(w), (QList<int>{0, 0, 10, 0}));
        QCOMPARE(w->CurrentH->value(), 0);
        QCOMPARE(w->CurrentF->value(), 0);
        QCOMPARE(w->DISTANCE->value(), 40);
        QCOMPARE(w->cFaderImages_DISTANCE->value(), 40);
        QCOMPARE(w->SPEED->text(), QStringLiteral("100"));
        // The frame's three, the time reference's three, six time words, the surround's 25,
        // the Doppler switch, the speed, the path's six and the running time code.
        const QList<CSimpleNotifier*> own =
            w->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly);
        // 46 in all. Only direct children count, so notifiers that belong to the controls inside
        // the window stay out of the sum. A binding added to the editor changes this number.
        QCOMPARE(own.size(), 3 + 3 + 6 + 25 + 1 + 1 + 6 + 1);
        // Initialising a second time must not add notifiers, or each change from the console would
        // be handled twice.
        w->postInitialize(m_unit.server());
        QCOMPARE(w->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly).size(),
                 own.size());
        // The console's change shows in the edit and its fader.
        QVERIFY(m_unit.consoleSets(3, 70));
        QVERIFY(settle([&] { return w->AIRABSORPTION->value() == 70; }));
        // Checked without another wait: once the edit has followed the console, the fader must
        // have too.
        QCOMPARE(w->cFaderImages_AIR_ABSORPTION->value(), 70);
    }

    void keysWriteTheirWord_data()
    {
        // n is the word written, before its value when the window opens. In each row before
        // differs from after, so a key that does nothing fails.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("Doppler off") << "DopplerButton" << 2 << 1 << 0;
        QTest::newRow("auto mute on") << "AutoMuteButton" << 10 << 0 << 1;
        // Word 11 is the playback mode, 1 for back and forth and 0 for once, so these two rows
        // undo each other.
        QTest::newRow("back and forth") << "PlaybackModeGoRev" << 11 << 0 << 1;
        QTest::newRow("once") << "PlaybackModeOnce" << 11 << 1 << 0;
        QTest::newRow("return to zero") << "RTZ" << 9 << 0 << 2;
        QTest::newRow("play") << "Play" << 9 << 0 << 1;
        QTest::newRow("stop") << "Stop" << 9 << 1 << 0;
    }
    void keysWriteTheirWord()
    {
        QFETCH(QString, key);
        QFETCH(int, n);
        QFETCH(int, before);
        QFETCH(int, after);
        QVERIFY(m_unit.consoleSets(n, before));
        AutoDoppler* w = open();
        // Looked up as QAbstractButton because the keys are of different classes, on/off buttons
        // and radio buttons.
        auto* b = EffectUnitTest::child<QAbstractButton>(*w, key);
        QVERIFY(b);
        click(b);
        QVERIFY(consoleHas(n, after));
    }

    void fadersDragTheirWord()
    {
        // Zero puts the thumb at the left end, where the press at x = 6 takes hold of it.
        QVERIFY(m_unit.consoleSets(4, 0));
        AutoDoppler* w = open();
        CFaderImages* f = w->cFaderImages_DISTANCE;
        // The thumb at the start of the travel, dragged to the right.
        const QPoint from(6, 8);
        EditBoxTestKit::press(f, from);
        // Moved in two steps of 40 pixels, as a drag arrives in several move events.
        EditBoxTestKit::move(f, from + QPoint(40, 0));
        EditBoxTestKit::move(f, from + QPoint(80, 0));
        EditBoxTestKit::release(f, from + QPoint(80, 0));
        // A range and not an exact value: the value reached after 80 pixels depends on the length
        // of the travel.
        QVERIFY(settle([&] { return m_unit.consoleParam(4) > 30; }));
        QVERIFY(m_unit.consoleParam(4) < 70);
        QVERIFY(settle([&] { return w->DISTANCE->value() == m_unit.consoleParam(4); }));
        // The zoom fader is the field's, not the console's: dragged, it zooms the field and
        // writes nothing.
        CFaderImages* zoom = w->cFaderImages_ZOOM;
        QVERIFY(zoom->isEnabled());
        zoom->setValue(0);
        // The field at zoom 0, kept to compare with after the drag.
        const QPixmap wide = w->cAutoDopplerField1->grab();
        // Forgets what opening the window and the first drag sent, so that the check at the end
        // covers the zoom drag alone.
        m_unit.clearSent();
        const QPoint thumb(8, 8);
        EditBoxTestKit::press(zoom, thumb);
        EditBoxTestKit::move(zoom, thumb + QPoint(40, 0));
        EditBoxTestKit::move(zoom, thumb + QPoint(80, 0));
        EditBoxTestKit::release(zoom, thumb + QPoint(80, 0));
        QVERIFY(zoom->value() > 30);
        // Compared as images, since QPixmap has no equality operator.
        QVERIFY(w->cAutoDopplerField1->grab().toImage() != wide.toImage());
        // Lets the loop run first, so a message sent late would still be caught.
        runHostLoopFor(50);
        QVERIFY(m_unit.sent().empty());
    }

    void typedValueReachesTheConsole_data()
    {
        // unit is the item of the speed unit box (0 km/h, 1 m/s, 2 mph), n the word, value what
        // the console must hold and shown the text left in the edit, which may differ from the
        // typed one: 49 km/h ends on step 37, shown as 50.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        // The speed scale's index of the typed speed, in the unit shown.
        QTest::newRow("50 km/h") << "SPEED" << 0 << "49" << 1 << 37 << "50";
        // 27.78 m/s x 3.6 is 100.008 km/h, which lands on step 61.
        QTest::newRow("27.78 m/s") << "SPEED" << 1 << "27.78" << 1 << 61 << "27.78";
        // Step 61 is 100 km/h or 62.1 mph, so the typed 62 is replaced by the text of its step.
        QTest::newRow("62 mph") << "SPEED" << 2 << "62" << 1 << 61 << "62.1";
        // Beyond the scale the value stops at the last step, 127, which is 1000 km/h.
        QTest::newRow("2000 km/h") << "SPEED" << 0 << "2000" << 1 << 127 << "1000";
        // Fade time 5.0 s is (49 + 1) / 10.
        QTest::newRow("fade") << "FADETIME" << 0 << "5.0" << 12 << 49 << "5.0";
        QTest::newRow("distance") << "DISTANCE" << 0 << "40" << 4 << 40 << "40";
        QTest::newRow("air") << "AIRABSORPTION" << 0 << "12" << 3 << 12 << "12";
        QTest::newRow("front divergence") << "DivFEdit" << 0 << "77" << 13 << 77 << "77";
    }
    void typedValueReachesTheConsole()
    {
        QFETCH(QString, edit);
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, value);
        QFETCH(QString, shown);
        // Starts from a value no row expects, 10 for the speed and 20 for the others, so the typed
        // text has to change the word.
        QVERIFY(m_unit.consoleSets(n, n == 1 ? 10 : 20));
        AutoDoppler* w = open();
        w->cComboBoxImages_SpeedUnit->setCurrentItem(unit);
        // The slot is called directly, so the test does not rely on setCurrentItem to announce the
        // new unit.
        w->comboChanged();
        auto* e = EffectUnitTest::child<CEditSlider>(*w, edit);
        QVERIFY(e);
        QVERIFY(EditBoxTestKit::typeInto(e, text));
        QVERIFY(consoleHas(n, value));
        QCOMPARE(e->text(), shown);
    }

    void refusedSpeedTextSendsNothing()
    {
        AutoDoppler* w = open();
        m_unit.clearSent();
        // No number, a number ending in its point and one with two points. The typing itself
        // succeeds; only the text is refused.
        for (const char* t : {"abc", "5.", "1.2.3"})
            QVERIFY(EditBoxTestKit::typeInto(w->SPEED, QLatin1String(t)));
        runHostLoopFor(50);
        QVERIFY(m_unit.sent().empty());
        // Still the 61 from init(), and the edit goes back to the text for it.
        QCOMPARE(m_unit.consoleParam(1), 61);
        QCOMPARE(w->SPEED->text(), QStringLiteral("100"));
    }

    void speedUnitSwitchesTheText_data()
    {
        // index is the speed step held by the console; text, maxLength and display are what the
        // edit must have once the unit is chosen.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QRect>("display");
        // The longest text sets the length: 1000 km/h is 277.78 in m/s, six characters, 621.4 in
        // mph, five, and 1000 itself has four. The m/s display is also two pixels wider.
        QTest::newRow("180 km/h in m/s") << 91 << 1 << "50.00" << 6 << QRect(2, 2, 28, 9);
        // 3 / 3.6 = 0.833, shown with two decimals.
        QTest::newRow("3 km/h in m/s") << 0 << 1 << "0.83" << 6 << QRect(2, 2, 28, 9);
        QTest::newRow("1000 km/h in mph") << 127 << 2 << "621.4" << 5 << QRect(2, 2, 26, 9);
        QTest::newRow("100 km/h in mph") << 61 << 2 << "62.1" << 5 << QRect(2, 2, 26, 9);
        QTest::newRow("back in km/h") << 91 << 0 << "180" << 4 << QRect(2, 2, 26, 9);
    }
    void speedUnitSwitchesTheText()
    {
        QFETCH(int, index);
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QRect, display);
        QVERIFY(m_unit.consoleSets(1, index));
        AutoDoppler* w = open();
        // Through another unit first, so that each row's unit is a change.
        w->cComboBoxImages_SpeedUnit->setCurrentItem((unit + 1) % 3);
        w->comboChanged();
        // Cleared after the first switch, so the check below covers the change to the row's own
        // unit.
        m_unit.clearSent();
        w->cComboBoxImages_SpeedUnit->setCurrentItem(unit);
        w->comboChanged();
        QCOMPARE(w->SPEED->text(), text);
        QCOMPARE(w->SPEED->maxLength(), maxLength);
        QCOMPARE(w->SPEED->display(), display);
        // Only the text: the parameter, the fader and the console keep the index.
        runHostLoopFor(50);
        QVERIFY(m_unit.sent().empty());
        QCOMPARE(w->SPEED->value(), index);
        QCOMPARE(w->cFaderImages_SPEED->value(), index);
        QCOMPARE(m_unit.consoleParam(1), index);
        // A unit the box does not offer changes nothing.
        w->cComboBoxImages_SpeedUnit->setCurrentItem(7);
        // The box offers items 0 to 2, so 7 must leave the edit's text alone.
        w->comboChanged();
        QCOMPARE(w->SPEED->text(), text);
    }

    void newWindowStartsInKmH()
    {
        // The unit belongs to a window: the second one opens in km/h while the first, on the same
        // effect unit, still shows mph.
        AutoDoppler* first = open();
        first->cComboBoxImages_SpeedUnit->setCurrentItem(2);
        first->comboChanged();
        QCOMPARE(first->SPEED->text(), QStringLiteral("62.1"));
        AutoDoppler* second = open();
        QCOMPARE(second->cComboBoxImages_SpeedUnit->currentItem(), 0);
        QCOMPARE(second->SPEED->text(), QStringLiteral("100"));
    }

    // The times typed into the form, each kept in order and stored as the console holds it.
    void typedTimes_data()
    {
        // row and part join to the name of the edit typed into; start, transit and end are the
        // ticks the console must hold afterwards. Before the typing the transit lies 5 s and the
        // end 10 s after startBefore.
        QTest::addColumn<int>("startBefore");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("transit");
        QTest::addColumn<int>("end");
        // A start past 23:39:59:29 stops there; transit and end follow by the same ticks.
        const int startMax = ticks(23, 39, 59, 29);
        QTest::newRow("start at 23 hours")
            << 0 << "Start"
            << "H"
            << "23" << ticks(23, 0, 0, 0) << ticks(23, 0, 5, 0) << ticks(23, 0, 10, 0);
        // 59 typed into the minutes of 23:00:00:00 asks for 23:59, which is held at the last
        // start.
        QTest::newRow("start past its last")
            << ticks(23, 0, 0, 0) << "Start"
            << "M"
            << "59" << startMax << startMax + 3000 << startMax + 6000;
        // Minutes above 59 are carried, not cut: 75 x 60 x 600 = 2,700,000 ticks, shown as
        // 1:15:00:00.
        QTest::newRow("75 minutes") << 0 << "Start"
                                    << "M"
                                    << "75" << 2700000 << 2703000 << 2706000;
        // The transit asked for is 1:00:15; 20 minutes after the start at 0:00:10 is the limit, so
        // it becomes 0:20:10. The end stays put, although it now lies before the transit.
        QTest::newRow("transit within 20 minutes")
            << ticks(0, 0, 10, 0) << "Transit"
            << "H"
            << "01" << ticks(0, 0, 10, 0) << ticks(0, 20, 10, 0) << ticks(0, 0, 20, 0);
        // The end asked for is 0:05:20; the start plus 1:59:29 gives 0:02:09:29.
        QTest::newRow("end within two minutes less a frame")
            << ticks(0, 0, 10, 0) << "End"
            << "M"
            << "05" << ticks(0, 0, 10, 0) << ticks(0, 0, 15, 0) << ticks(0, 2, 9, 29);
    }
    void typedTimes()
    {
        QFETCH(int, startBefore);
        QFETCH(QString, row);
        QFETCH(QString, part);
        QFETCH(QString, digits);
        QFETCH(int, start);
        QFETCH(int, transit);
        QFETCH(int, end);
        QVERIFY(consoleSetsTime(21, startBefore + 6000));
        QVERIFY(consoleSetsTime(19, startBefore + 3000));
        QVERIFY(consoleSetsTime(17, startBefore));
        AutoDoppler* w = open();
        w->activateWindow();
        // The edit can only take the keyboard focus in an active window, so typing waits for that.
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* d = EffectUnitTest::child<CEditDigit>(*w, row + part);
        QVERIFY(d);
        QVERIFY(typeDigits(d, digits));
        QVERIFY(consoleHasTime(17, start));
        QVERIFY(consoleHasTime(19, transit));
        QVERIFY(consoleHasTime(21, end));
        const SurroundTimeCode tc(30);
        // The expected digits are made from the expected ticks at 30 frames, the rate init() sets.
        const auto asShown = [&](int t) {
            const SurroundTimeCode::Digits x = tc.digits(t);
            return QList<int>{x.hours, x.minutes, x.seconds, x.frames};
        };
        QCOMPARE(shownStart(w), asShown(start));
        QCOMPARE(shownTransit(w), asShown(transit));
        QCOMPARE(shownEnd(w), asShown(end));
    }

    void frameRateChangeShowsTheSameTicks()
    {
        AutoDoppler* w = open();
        // 00:00:01:15 at 30 frames a second is 900 ticks.
        w->StartS->setValue(1);
        // Second 1 and frame 15 are 600 + 15 x 20 = 900 ticks.
        w->StartF->setValue(15);
        QVERIFY(consoleHasTime(17, 900));
        // The transit has moved with the start, keeping its 5 s.
        QCOMPARE(consoleTime(19), 900 + 3000);
        m_unit.clearSent();
        // At 25 frames a second the same ticks show frame 12 (300 div 24).
        modelSetsGlobal(kSetupTimeReference, 4, 4);
        QVERIFY(settle([&] { return w->getTimeRefFrames() == 25; }));
        QVERIFY(settle([&] { return w->StartF->value() == 12; }));
        QCOMPARE(shownStart(w), (QList<int>{0, 0, 1, 12}));
        QCOMPARE(shownTransit(w), (QList<int>{0, 0, 6, 12}));
        runHostLoopFor(50);
        // Showing the times at a new rate must not write them back: the console keeps 900 ticks,
        // although frame 12 stands for only 888.
        QVERIFY(m_unit.sent().empty());
        QCOMPARE(consoleTime(17), 900);
        // A start rewritten at the new rate drops to the frame shown, the others with it.
        w->StartS->setValue(2);
        // 1200 + 288 = 1488 ticks; the 12 ticks the display could not show are dropped with this
        // write.
        QVERIFY(consoleHasTime(17, 2 * 600 + 12 * 24));
        QCOMPARE(consoleTime(19), 2 * 600 + 12 * 24 + 3000);
    }

    // Captured from the running time code, the start within the day and its trigger as
    // switched, the transit and end kept in order.
    void capturedTimes_data()
    {
        // timeCode packs hours, minutes, seconds and frames into a byte each, hours at the top.
        // trigger tells whether the start's trigger is switched on before the capture.
        QTest::addColumn<int>("timeCode");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<int>("start");
        const int startMax = ticks(23, 39, 59, 29);
        QTest::newRow("10:00:00:00") << (10 << 24) << false << ticks(10, 0, 0, 0);
        // 23:59:59:29 is a valid time of day but past the last start, so the capture is held at
        // 23:39:59:29.
        QTest::newRow("the last frame of the day, trigger on")
            << ((23 << 24) | (59 << 16) | (59 << 8) | 29) << true << startMax;
        QTest::newRow("a hundred hours") << (100 << 24) << false << startMax;
        QTest::newRow("1:02:03:04, trigger on")
            << ((1 << 24) | (2 << 16) | (3 << 8) | 4) << true << ticks(1, 2, 3, 4);
    }
    void capturedTimes()
    {
        QFETCH(int, timeCode);
        QFETCH(bool, trigger);
        QFETCH(int, start);
        AutoDoppler* w = open();
        // Capturing is off until the server is online, so the test goes online first and waits for
        // the button.
        QVERIFY(!w->TimeCodeButtonStart->isEnabled());
        m_unit.server().setHardOnline();
        QVERIFY(settle([&] { return w->TimeCodeButtonStart->isEnabled(); }));
        if (trigger) {
            click(w->TCTrig);
            // The start is still 0, so the flag is all that its two words hold.
            QVERIFY(consoleHasTime(17, SurroundTimeCode::kTriggerFlag));
        }
        // Given straight to the slot; no running time code from the console is needed.
        w->currentTimeChanged(timeCode);
        QCOMPARE(w->CurrentH->value(), timeCode >> 24 & 0xFF);
        QCOMPARE(w->CurrentF->value(), timeCode & 0xFF);
        click(w->TimeCodeButtonStart);
        QVERIFY(consoleHasTime(17, SurroundTimeCode::withTrigger(start, trigger)));
        // The transit and the end move with the captured start and keep their 5 and 10 s.
        QVERIFY(consoleHasTime(19, start + 3000));
        QVERIFY(consoleHasTime(21, start + 6000));
        QCOMPARE(w->TCTrig->isOn(), trigger);
        // The capture button acts once and must not stay down.
        QVERIFY(!w->TimeCodeButtonStart->isChecked());
        // The end captured at the same time code: the start, or up to two minutes less a
        // frame after it, never past 23:41:59:28.
        w->currentTimeChanged(timeCode + (5 << 16));
        click(w->TimeCodeButtonEnd);
        const int endMax = ticks(23, 41, 59, 28);
        // For the last start both terms are equal: 23:39:59:29 plus 1:59:29 is 23:41:59:28.
        QVERIFY(consoleHasTime(21, std::min(start + ticks(0, 1, 59, 29), endMax)));
        // The transit captured 5 minutes on: within 20 minutes of the start.
        click(w->TimeCodeButtonTransit);
        const SurroundTimeCode::Digits later = SurroundTimeCode::fromConsole(timeCode + (5 << 16));
        const qint64 at = SurroundTimeCode(30).ticks(later);
        // 720,000 ticks are 20 x 60 x 600. Captured at 10:05 after a start at 10:00, the transit
        // stays 10:05; with the last start it is held at 23:59:59:29.
        QVERIFY(consoleHasTime(19, int(std::min<qint64>(at, start + 720000))));
    }

    void resetsKeepTheirDistance()
    {
        // Start 40 s with its trigger on, transit 20 s after it and end 50 s after it.
        QVERIFY(consoleSetsTime(21, ticks(0, 1, 30, 0)));
        QVERIFY(consoleSetsTime(19, ticks(0, 1, 0, 0)));
        QVERIFY(consoleSetsTime(17, SurroundTimeCode::withTrigger(ticks(0, 0, 40, 0), true)));
        AutoDoppler* w = open();
        QVERIFY(w->TCTrig->isOn());
        // The start to 0 keeps the trigger; transit and end keep their distance to it.
        emit w->StartM->reset2Defaults();
        QVERIFY(consoleHasTime(17, SurroundTimeCode::kTriggerFlag));
        QVERIFY(consoleHasTime(19, ticks(0, 0, 20, 0)));
        QVERIFY(consoleHasTime(21, ticks(0, 0, 50, 0)));
        QVERIFY(w->TCTrig->isOn());
        // Now the transit alone goes back to its default, 5 s after the start; the end below goes
        // back to 10 s.
        emit w->TransitF->reset2Defaults();
        QVERIFY(consoleHasTime(19, 3000));
        emit w->EndH->reset2Defaults();
        QVERIFY(consoleHasTime(21, 6000));
        // The trigger switched off clears the bit and leaves the time.
        click(w->TCTrig);
        QVERIFY(consoleHasTime(17, 0));
        QVERIFY(!w->TCTrig->isOn());
    }

    void captureButtonsFollowTheConsole()
    {
        AutoDoppler* w = open();
        // True only when all three buttons agree, both in being enabled and in the number of
        // frames in their picture.
        const auto all = [&](bool enabled, int frames) {
            for (COnOffButtonImages* b :
                 {w->TimeCodeButtonStart, w->TimeCodeButtonTransit, w->TimeCodeButtonEnd})
                if (b->isEnabled() != enabled || b->nSubImages() != frames)
                    return false;
            return true;
        };
        QVERIFY(all(false, 1));
        m_unit.server().setHardOnline();
        QVERIFY(settle([&] { return all(true, 2); }));
        QCOMPARE(w->TimeCodeButtonTransit->image().size(), QSize(17, 34));
        // Time reference 2 cannot be captured from.
        QVERIFY(m_unit.console().set(kSetupTimeReference, 0, 0, 2));
        QVERIFY(settle([&] { return all(false, 1); }));
        QCOMPARE(w->TimeCodeButtonTransit->image().size(), QSize(17, 17));
        QVERIFY(m_unit.console().set(kSetupTimeReference, 0, 0, 0));
        QVERIFY(settle([&] { return all(true, 2); }));
        // Going offline must disable the buttons even though the time reference would allow
        // capturing.
        m_unit.server().setHardOffline();
        QVERIFY(settle([&] { return all(false, 1); }));
    }

    void rearDivergenceIn61Only_data() { surroundModeRows(); }
    void rearDivergenceIn61Only()
    {
        QFETCH(int, mode);
        QFETCH(bool, shown);
        AutoDoppler* w = open();
        checkRearDivergenceShownIn(w, mode, shown);
        // A failed check inside the helper returns from the helper only, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(w->SurroundPanel->sorroundMode()), mode);
    }

    // The link lamp shows the link word whatever came first: the word changed while the lamp
    // was hidden in 5.1, or the mode changed to 6.1 before the word.
    void linkLampShowsTheWord_data()
    {
        // Both orders must end alike: a word that changes while the lamp is hidden, and one that
        // changes while it shows.
        QTest::addColumn<bool>("wordFirst");
        QTest::newRow("word, then 6.1") << true;
        QTest::newRow("6.1, then word") << false;
    }
    void linkLampShowsTheWord()
    {
        QFETCH(bool, wordFirst);
        QVERIFY(m_unit.consoleSets(15, 0));
        // Mode 2 is 5.1, where the link lamp is hidden from the start.
        modelSetsGlobal(kSceneSurroundMode, 0, 2);
        AutoDoppler* w = open();
        QVERIFY(!w->SurroundLink->isVisible());
        QVERIFY(!w->SurroundLink->isChecked());
        const auto word = [&] { QVERIFY(m_unit.consoleSets(15, 1)); };
        const auto mode = [&] {
            modelSetsGlobal(kSceneSurroundMode, 0, 3);
            QVERIFY(settle([&] { return w->SurroundLink->isVisible(); }));
        };
        if (wordFirst) {
            word();
            mode();
        } else {
            mode();
            word();
        }
        QVERIFY(settle([&] { return w->SurroundLink->isChecked(); }));
        QVERIFY(w->SurroundLink->isVisible());
        // And off again while hidden in stereo: 6.1 shows it off.
        modelSetsGlobal(kSceneSurroundMode, 0, 0);
        QVERIFY(settle([&] { return !w->SurroundLink->isVisible(); }));
        // The word goes to 0 while the lamp is hidden, so a lamp that kept its last look would
        // come back lit.
        QVERIFY(m_unit.consoleSets(15, 0));
        modelSetsGlobal(kSceneSurroundMode, 0, 3);
        QVERIFY(settle([&] { return w->SurroundLink->isVisible(); }));
        QVERIFY(settle([&] { return !w->SurroundLink->isChecked(); }));
    }

    // A mode the panel does not know shows no rear control because an earlier report happened
    // to be 6.1.
    void unknownSurroundModeShowsNoRearControls()
    {
        SurroundModeServer server;
        std::vector<std::uint8_t> record;
        {
            // The lock covers only this block, where the record is built from and loaded into the
            // memory directly; it is released before the window is opened.
            QMutexLocker<TMemAPI> guard(&server);
            QVERIFY(SurroundUnitLoad::sceneRecordWithType(*server.memory(), kUnit,
                                                          SurroundUnitLoad::kAutoDoppler, &record));
            QVERIFY(SurroundUnitLoad::loadAsFileDoes(*server.memory(), record));
        }
        writeModel(server, kEffectAddOnEnable, 0, AutoDoppler::kOwnType, 1);
        writeModel(server, kEffect, kUtilityIndex, kUnit, 1);
        // Opens in 6.1 so that the rear controls do show first; hiding them below then proves the
        // unknown mode was acted on.
        server.mode = 3;
        // Gone before its server, also when a check fails.
        const auto w = std::make_unique<AutoDoppler>();
        openAsTheFactoryDoes(server, w.get(), kUnit);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(w->SurroundLink->isVisible());
        server.mode = 7;
        // Called by hand once the server's answer has changed, as setting the member is all the
        // test does to it.
        w->surroundModeChanged();
        QVERIFY(!w->SurroundLink->isVisible());
        QVERIFY(!w->DivRDial->isVisible());
        QVERIFY(!w->DivREdit->isVisible());
        // The front divergence does not depend on the mode and has to stay.
        QVERIFY(w->DivFDial->isVisible());
    }

    void fitMovesTheZoomFader()
    {
        AutoDoppler* w = open();
        w->cFaderImages_ZOOM->setValue(100);
        // Makes sure the fader took the 100, so a lower value below can only come from the fit.
        QCOMPARE(w->cFaderImages_ZOOM->value(), 100);
        click(w->FITButton);
        QCoreApplication::processEvents();
        // The fit chooses a zoom that shows the whole 10 s pass at 100 km/h; the fader moves
        // to it.
        QVERIFY(w->cFaderImages_ZOOM->value() < 100);
    }

    void greyedWithoutUtility()
    {
        AutoDoppler* w = open();
        // The window stays open without the utility: it turns grey and comes back when the word is
        // set again.
        writeModel(m_unit.server(), kEffect, kUtilityIndex, kUnit, 0);
        QVERIFY(settle([&] { return w->state() == EffectEditorFrame::Greyed; }));
        writeModel(m_unit.server(), kEffect, kUtilityIndex, kUnit, 1);
        QVERIFY(settle([&] { return w->state() == EffectEditorFrame::Enabled; }));
        QVERIFY(w->SPEED->isVisibleTo(w));
    }
};

// The test class is declared in a .cpp with Q_OBJECT, so its moc output has to be included below
// for the slots to be found.
APPSERVER_TEST_MAIN(tst_AutoDoppler)
#include "tst_autodoppler.moc"
