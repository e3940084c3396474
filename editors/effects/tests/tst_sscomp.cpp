// The Osprey compressor editor: its read-outs show the console's values as the effect display
// words them, its dials and switches write the parameters of their own channel, and each
// channel's meter keys choose the meter its place shows and the unit's meter that feeds it.
#include "EffectUnitTestSupport.h"
#include "OspreyTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectButtonGroup.h"
#include "editors/effects/SSComp.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CRadioButton.h"
#include "widgets/CToggleControl.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using namespace EffectUnitTest;
using OspreyTest::choose;
using OspreyTest::levelText;

// The effect type number the editor under test belongs to. Type 53 is the single-section unit, on
// which this editor must close.
constexpr int kOsprey = 52;
// Two channels of seven words in the same order: input, ratio, attack, release, output, auto,
// side. Channel 1 takes words 0 to 6 and channel 2 words 7 to 13, so a word of channel 2 is its
// twin in channel 1 plus 7. Attack, for example, is 2 and 9.
constexpr int kWords = 14;

} // namespace

// Drives the two-channel editor from both ends: dials, switches and keys are worked and the unit's
// words are read back, or words are written to the model and the widgets are looked at. Tests that
// need a unit first load it and then open the editor on it. The others build a bare window, which
// shows what holds before a server is attached. Qt Test runs init and cleanup around each data
// row, so no row sees the words of the one before.
class tst_SSComp : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // An Osprey in the unit, every word at 0 but the ones given.
    void loadOsprey(int unit, const QList<QPair<int, int>>& words = {})
    {
        // The pairs are word index and value. The index counts from the unit's first parameter
        // word, as n does in the data tables below.
        QVERIFY(m_fixture.load(unit, kOsprey, kWords, words));
    }

    // A QPointer, because the editor can delete itself when the unit changes its type. The pointer
    // then turns null, and closesOnAnotherType waits for that.
    QPointer<SSComp> open(int unit) { return m_fixture.open<SSComp>(unit); }

    // Turns the channel number into the suffix of the widget names, 1 into "_1", and leaves the
    // search to the shared helper. The answers compared below are "GR", "VU" and "off".
    static QString shownMeter(QWidget& w, int channel)
    {
        return OspreyTest::shownMeter(w, QStringLiteral("_%1").arg(channel));
    }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    // Uses a bare window without a loaded unit, so what is checked here is what the constructor
    // alone sets up.
    void form()
    {
        SSComp w;
        compareForm(w, "SSComp", "Osprey", QSize(530, 400));
        compareDotFont(w);
        QCOMPARE(child<QLabel>(w, "background")->geometry(), QRect(0, 0, 530, 200));
        QCOMPARE(child<QLabel>(w, "background_2")->geometry(), QRect(0, 200, 530, 200));
        // The controls of channel 2 lie on its own half.
        for (const char* name : {"sscmp_inputDial_2", "sscmp_sideToggle_2", "sscmp_GRMeter_2",
                                 "sscmp_releaseLabel_2", "buttonGroup_2"})
            QCOMPARE(child<QWidget>(w, name)->parentWidget()->objectName(),
                     QStringLiteral("background_2"));
        // A place's three meters share one rectangle.
        for (int channel : {1, 2}) {
            // Names of both halves differ in this suffix alone, which lets one loop check both
            // places.
            const QString s = QStringLiteral("_%1").arg(channel);
            // The gain reduction meter gives the reference rectangle. With the other two lying
            // exactly on it, a choice of meter needs no move, just a change of which one is
            // visible.
            const QRect place = child<CPixmapMeter>(w, "sscmp_GRMeter" + s)->geometry();
            QCOMPARE(place.size(), QSize(127, 43));
            QCOMPARE(child<CPixmapMeter>(w, "sscmp_VUMeter" + s)->geometry(), place);
            QCOMPARE(child<CPixmapMeter>(w, "sscmp_OffMeter" + s)->geometry(), place);
        }
        // Each meter's pictures and scale; every picture the form names is drawn.
        const struct
        {
            const char* name;
            // Frames count from 0, so 41 pictures end at frame 40 and 52 at frame 51. Those are
            // the top frames expected in metersShowTheOspreyTables.
            int pictures;
            // The number of the scale that turns a level into a frame. The off meter has a single
            // picture and 0 here.
            int table;
        } meters[] = {{"sscmp_GRMeter_1", 41, 1100},
                      {"sscmp_VUMeter_2", 52, 1101},
                      {"sscmp_OffMeter_1", 1, 0}};
        for (const auto& m : meters) {
            auto* meter = child<CPixmapMeter>(w, m.name);
            QCOMPARE(meter->nSubImages(), m.pictures);
            QCOMPARE(meter->meterTableId(), m.table);
            QCOMPARE(meter->focusPolicy(), Qt::NoFocus);
            QVERIFY(meter->pictureCount() > 0);
        }
        // value(0) gives an empty picture if the list has none, so a missing strip fails the
        // comparison and is not an index out of range. The expected height is 51 * 41 = 2091.
        QCOMPARE(child<CDial>(w, "sscmp_attackDial_2")->pictures().value(0).height(), 51 * 41);
        QCOMPARE(child<CDial>(w, "sscmp_ratioDial_1")->nSubImages(), 5);
        // The key column is exactly covered by its four keys of 29 x 29.
        auto* column = child<EffectButtonGroup>(w, "buttonGroup");
        QCOMPARE(column->size(), QSize(29, 116));
        QCOMPARE(column->count(), 4);
        // Ids run from top to bottom without gaps. Key 3 starts at 29 * 3 = 87 and ends at 116,
        // the height of the column.
        for (int id = 0; id < 4; ++id) {
            auto* key = qobject_cast<CRadioButton*>(column->find(id));
            QCOMPARE(key->geometry(), QRect(0, 29 * id, 29, 29));
            QCOMPARE(key->onValue(), id);
            // A key has no parameter address. Choosing a meter is a matter of the window alone,
            // and secondRangeRebindsTheSameMeter checks that the words stay at 0.
            QVERIFY(key->namedAddress().isEmpty());
            QVERIFY(!key->offState().isNull() && !key->trackingState().isNull() &&
                    !key->onState().isNull());
        }
        // A new window shows the gain reduction of both channels.
        QCOMPARE(shownMeter(w, 1), QStringLiteral("GR"));
        QCOMPARE(shownMeter(w, 2), QStringLiteral("GR"));
        // The checked keys must agree with the visible meters from the start, before anything was
        // clicked.
        QVERIFY(w.sscmp_GRRadio_1->isChecked() && w.sscmp_GRRadio_2->isChecked());
    }

    // The rows spread over all four units, 0 to 3, so a read-out tied to a fixed unit would fail.
    // The ends of the scales are written out as literal texts, and values in between take theirs
    // from the helpers.
    void readOuts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Levels are the attenuation of a knob at n/200; attack 0.1 ms x 10^(2n/105) in
        // microseconds below 105; release 10 ms x 65^(n/200).
        QTest::newRow("input 1 half") << 0 << 0 << 100 << "sscmp_inputLabel_1" << levelText(100);
        QTest::newRow("input 2") << 1 << 7 << 150 << "sscmp_inputLabel_2" << levelText(150);
        // A knob at 200 stands at 200/200, which is no attenuation, hence the plain "0".
        QTest::newRow("output 1 top") << 2 << 4 << 200 << "sscmp_outputLabel_1"
                                      << "0";
        QTest::newRow("output 2") << 3 << 11 << 50 << "sscmp_outputLabel_2" << levelText(50);
        QTest::newRow("attack 1 fastest") << 0 << 2 << 0 << "sscmp_attackLabel_1"
                                          << "0.100";
        // At 50 the attack formula gives 0.1 ms x 10^(100/105), about 0.896 ms.
        QTest::newRow("attack 2") << 0 << 9 << 50 << "sscmp_attackLabel_2"
                                  << OspreyTest::attackText(50);
        QTest::newRow("release 1")
            << 1 << 3 << 100 << "sscmp_releaseLabel_1" << OspreyTest::releaseText(100);
        // The top of the scale: 10 ms x 65^(200/200) = 650 ms. Half way, at 100, it is 10 x
        // 65^0.5, about 80.6 ms.
        QTest::newRow("release 2 slowest") << 0 << 10 << 200 << "sscmp_releaseLabel_2"
                                           << "650.00";
    }

    void readOuts()
    {
        QFETCH(int, unit);
        QFETCH(int, n);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // The word is set before the editor opens, so the label has to pick up the value already
        // in the unit. No later change arrives to prompt it.
        loadOsprey(unit, {{n, value}});
        auto w = open(unit);
        auto* l = child<CLabelDisplay>(*w, label);
        QVERIFY(l);
        // trimmed() keeps blanks around the text out of the comparison, so the words are tested
        // and not their padding.
        QCOMPARE(l->text().trimmed(), text);
    }

    // Pairs a dial with the one word it may write. The ratio dials stand here though they have no
    // read-out row above.
    void dialsWriteTheirChannel_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("n");
        QTest::newRow("input 1") << "sscmp_inputDial_1" << 0;
        QTest::newRow("ratio 1") << "sscmp_ratioDial_1" << 1;
        QTest::newRow("attack 1") << "sscmp_attackDial_1" << 2;
        QTest::newRow("release 1") << "sscmp_releaseDial_1" << 3;
        QTest::newRow("output 1") << "sscmp_outputDial_1" << 4;
        QTest::newRow("input 2") << "sscmp_inputDial_2" << 7;
        QTest::newRow("ratio 2") << "sscmp_ratioDial_2" << 8;
        QTest::newRow("attack 2") << "sscmp_attackDial_2" << 9;
        QTest::newRow("release 2") << "sscmp_releaseDial_2" << 10;
        QTest::newRow("output 2") << "sscmp_outputDial_2" << 11;
    }

    void dialsWriteTheirChannel()
    {
        QFETCH(QString, dial);
        QFETCH(int, n);
        const int unit = 1;
        // Starting at 1 leaves room in both directions. The wheel takes the word from 1 to 3, and
        // the Down key then takes it from 3 to 2.
        loadOsprey(unit, {{n, 1}});
        auto w = open(unit);
        auto* d = child<CDial>(*w, dial);
        QVERIFY(d);
        // Turned by the wheel, then stepped by a key.
        wheel(d, 2);
        // Read straight after the turn and without a retry, unlike the switches below, whose words
        // are waited for.
        QCOMPARE(m_fixture.word(unit, n), 3);
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Down);
        QCOMPARE(m_fixture.word(unit, n), 2);
        // Nothing else moved, and the other units kept theirs.
        for (int other = 0; other < kWords; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(unit, other), 0);
        // Looks at the same word of unit 0. The editor is open on unit 1, so a dial writing to the
        // wrong unit would show here.
        QCOMPARE(m_fixture.word(0, n), 0);
    }

    // The last two words of a channel: 5 and 6 in the first, 12 and 13 in the second.
    void switchesWriteTheirChannel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::newRow("auto 1") << "sscmp_autoToggle_1" << 5;
        QTest::newRow("side 1") << "sscmp_sideToggle_1" << 6;
        QTest::newRow("auto 2") << "sscmp_autoToggle_2" << 12;
        QTest::newRow("side 2") << "sscmp_sideToggle_2" << 13;
    }

    // Tests both directions: clicks must reach the word, and a word written from outside must
    // reach the switch.
    void switchesWriteTheirChannel()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        loadOsprey(2);
        auto w = open(2);
        auto* s = child<CToggleControl>(*w, name);
        QVERIFY(s);
        click(s);
        QTRY_COMPARE(m_fixture.word(2, n), 1);
        // The second click waits for the end of the movement, so that it meets a switch at rest.
        QTRY_VERIFY(!s->animating());
        click(s);
        QTRY_COMPARE(m_fixture.word(2, n), 0);
        // No word is left out of this loop, because after two clicks the switch's own word is back
        // at 0 as well.
        for (int other = 0; other < kWords; ++other)
            QCOMPARE(m_fixture.word(2, other), 0);
        // A change at the console throws the switch.
        writeModel(m_fixture.server(), kEffect, kFirstWord + n, 2, 1);
        // The change reaches the widget through the event loop, so the loop has to run before the
        // state is read.
        runHostLoopFor(20);
        QVERIFY(s->getState());
    }

    // For a channel c the first range is fed by VU meter c and the second by c + 2: channel 2 uses
    // 2 and then 4. The off rows expect no address, because a newly opened editor has not yet
    // bound its VU meter.
    void meterKeysChooseTheMeter_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("level");
        QTest::newRow("1 first range") << 1 << "sscmp_Push_10Radio_1"
                                       << "VU"
                                       << "FEkMeterEffectRaw/kMeterVU1";
        QTest::newRow("1 second range") << 1 << "sscmp_Push_20Radio_1"
                                        << "VU"
                                        << "FEkMeterEffectRaw/kMeterVU3";
        QTest::newRow("2 first range") << 2 << "sscmp_Push_10Radio_2"
                                       << "VU"
                                       << "FEkMeterEffectRaw/kMeterVU2";
        QTest::newRow("2 second range") << 2 << "sscmp_Push_20Radio_2"
                                        << "VU"
                                        << "FEkMeterEffectRaw/kMeterVU4";
        QTest::newRow("1 off") << 1 << "sscmp_OffRadio_1"
                               << "off" << QString();
        QTest::newRow("2 off") << 2 << "sscmp_OffRadio_2"
                               << "off" << QString();
    }

    // Works one key of one channel, then checks the visible meter, the address behind it, the
    // state of the key column and that the other channel was left alone.
    void meterKeysChooseTheMeter()
    {
        QFETCH(int, channel);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QString, level);
        const int unit = 3;
        loadOsprey(unit);
        auto w = open(unit);
        QVERIFY(choose(*w, key));
        QCOMPARE(shownMeter(*w, channel), shown);
        QCOMPARE(w->meterChoice(channel)->objectName(), key);
        auto* vu = child<CPixmapMeter>(*w, QStringLiteral("sscmp_VUMeter_%1").arg(channel));
        QCOMPARE(vu->namedAddress(), level);
        // In the off rows the VU meter was never bound, so there is no connection and no unit to
        // ask about.
        if (!level.isEmpty()) {
            QVERIFY(vu->memAPIReady());
            // The meter's channel() is the number of the effect unit, 3 here, and not the
            // compressor channel 1 or 2.
            QCOMPARE(int(vu->channel()), unit);
        }
        // The gain-reduction meter stays on its own meter; the other channel keeps its choice.
        auto* gr = child<CPixmapMeter>(*w, QStringLiteral("sscmp_GRMeter_%1").arg(channel));
        QCOMPARE(gr->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterGR%1").arg(channel));
        QVERIFY(gr->memAPIReady());
        // 3 - channel turns 1 into 2 and 2 into 1.
        QCOMPARE(shownMeter(*w, 3 - channel), QStringLiteral("GR"));
        // Only the chosen key is on.
        auto* column = child<EffectButtonGroup>(*w, channel == 1 ? "buttonGroup" : "buttonGroup_2");
        QCOMPARE(column->selected()->objectName(), key);
        // Counting the checked keys finds a second key left on, which selected() could not reveal
        // since it names a single key.
        int on = 0;
        for (int id = 0; id < 4; ++id)
            on += column->find(id)->isChecked() ? 1 : 0;
        QCOMPARE(on, 1);
        // Back to gain reduction.
        QVERIFY(choose(*w, QStringLiteral("sscmp_GRRadio_%1").arg(channel)));
        QCOMPARE(shownMeter(*w, channel), QStringLiteral("GR"));
    }

    // The rows stand on both sides of a step to pin the comparison: 2594 still gives frame 0 and
    // 2595 gives frame 1. Both tables end with 65535, which no level can reach as 16383 is the
    // largest. Full scale therefore stays at frame 40 for gain reduction and at 51 for VU.
    void metersShowTheOspreyTables_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("meter");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("picture");
        // A level shows the count of the console's steps it has reached: gain reduction
        // 2595, 2765, … 4095, 65535 over 41 pictures; VU 2339, 2510, … 4095, 8191, 65535 over 52.
        const QString gr = QStringLiteral("sscmp_GRRadio_1");
        const QString vu = QStringLiteral("sscmp_Push_10Radio_1");
        QTest::newRow("GR silence") << gr << "sscmp_GRMeter_1" << 0 << 0;
        QTest::newRow("GR below the first step") << gr << "sscmp_GRMeter_1" << 2594 << 0;
        QTest::newRow("GR at the first step") << gr << "sscmp_GRMeter_1" << 2595 << 1;
        QTest::newRow("GR at the fourth") << gr << "sscmp_GRMeter_1" << 3020 << 4;
        QTest::newRow("GR below 4095") << gr << "sscmp_GRMeter_1" << 4094 << 39;
        QTest::newRow("GR none") << gr << "sscmp_GRMeter_1" << 4095 << 40;
        QTest::newRow("GR full scale") << gr << "sscmp_GRMeter_1" << 16383 << 40;
        QTest::newRow("VU silence") << vu << "sscmp_VUMeter_1" << 0 << 0;
        QTest::newRow("VU at the first step") << vu << "sscmp_VUMeter_1" << 2339 << 1;
        QTest::newRow("VU at the eleventh") << vu << "sscmp_VUMeter_1" << 3285 << 11;
        QTest::newRow("VU below 4095") << vu << "sscmp_VUMeter_1" << 4094 << 49;
        QTest::newRow("VU at 4095") << vu << "sscmp_VUMeter_1" << 4095 << 50;
        QTest::newRow("VU at 8191") << vu << "sscmp_VUMeter_1" << 8191 << 51;
        QTest::newRow("VU full scale") << vu << "sscmp_VUMeter_1" << 16383 << 51;
    }

    // Feeds the level to the meter by hand, so no meter traffic from a console is needed.
    void metersShowTheOspreyTables()
    {
        QFETCH(QString, key);
        QFETCH(QString, meter);
        QFETCH(int, raw);
        QFETCH(int, picture);
        loadOsprey(0);
        auto w = open(0);
        QVERIFY(choose(*w, key));
        auto* m = child<CPixmapMeter>(*w, meter);
        QVERIFY(m->memAPIReady());
        // A level as the console's meter reply carries it: two seven-bit bytes.
        const UINT8 data[2] = {UINT8(raw >> 7), UINT8(raw & 0x7F)};
        m->process(data, 0, 0);
        QCOMPARE(m->currentFrame(), picture);
    }

    void secondRangeRebindsTheSameMeter()
    {
        loadOsprey(0);
        auto w = open(0);
        QVERIFY(choose(*w, "sscmp_Push_10Radio_1"));
        // The pointer is taken while the first range is chosen and kept over the later choices.
        // The checks on it thus prove that the same widget changes its address and no second meter
        // steps in.
        auto* vu = w->sscmp_VUMeter_1;
        QVERIFY(choose(*w, "sscmp_Push_20Radio_1"));
        QCOMPARE(vu->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU3"));
        QCOMPARE(shownMeter(*w, 1), QStringLiteral("VU"));
        // Off hides it and unbinds nothing: it keeps its last address.
        QVERIFY(choose(*w, "sscmp_OffRadio_1"));
        QCOMPARE(shownMeter(*w, 1), QStringLiteral("off"));
        // Compare the off rows of meterKeysChooseTheMeter, where the address is empty because no
        // VU key had been chosen before.
        QCOMPARE(vu->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU3"));
        QVERIFY(vu->memAPIReady());
        // Nothing of a choice reaches the console's parameters.
        for (int n = 0; n < kWords; ++n)
            QCOMPARE(m_fixture.word(0, n), 0);
    }

    void withoutServerOnlyGainReductionAndOff()
    {
        // Before the editor is attached a VU choice changes nothing; off and gain reduction
        // already switch the meter.
        SSComp w;
        // choose() succeeds even though the choice is not taken up, so its result does not tell
        // whether the meter changed. The checks after it do that.
        QVERIFY(choose(w, "sscmp_Push_10Radio_2"));
        QCOMPARE(shownMeter(w, 2), QStringLiteral("GR"));
        // The choice stays at the gain reduction key, so key and visible meter still agree after
        // the refused choice.
        QCOMPARE(w.meterChoice(2), w.sscmp_GRRadio_2);
        QVERIFY(w.sscmp_VUMeter_2->namedAddress().isEmpty());
        QVERIFY(choose(w, "sscmp_OffRadio_2"));
        QCOMPARE(shownMeter(w, 2), QStringLiteral("off"));
        QVERIFY(choose(w, "sscmp_GRRadio_2"));
        QCOMPARE(shownMeter(w, 2), QStringLiteral("GR"));
    }

    void greyedAndBackKeepsTheChoices()
    {
        loadOsprey(1);
        auto w = open(1);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        // The two channels get different choices, neither of them gain reduction. An editor that
        // fell back to its opening state would fail on both.
        QVERIFY(choose(*w, "sscmp_Push_20Radio_1"));
        QVERIFY(choose(*w, "sscmp_OffRadio_2"));
        // Word 0 at the utility index greys the editor of unit 1, and 1 brings it back.
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 1, 0);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
        QVERIFY(w->background->isHidden());
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 1, 1);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(!w->background->isHidden() && !w->background_2->isHidden());
        QCOMPARE(shownMeter(*w, 1), QStringLiteral("VU"));
        QCOMPARE(shownMeter(*w, 2), QStringLiteral("off"));
        // The second range must still be bound, not merely visible: the first range would show
        // "VU" as well.
        QCOMPARE(w->sscmp_VUMeter_1->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU3"));
    }

    // Covers the closest relative, type 53, and an unrelated effect, type 0.
    void closesOnAnotherType_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("the single-section Osprey") << 53;
        QTest::newRow("a reverb") << 0;
    }

    void closesOnAnotherType()
    {
        QFETCH(int, type);
        loadOsprey(0);
        QPointer<SSComp> w = open(0);
        // The new type is enabled before the unit is switched to it.
        writeModel(m_fixture.server(), kEffectAddOnEnable, 0, type, 1);
        writeModel(m_fixture.server(), kEffect, kEffectTypeIndex, 0, type);
        runHostLoopFor(20);
        // Closing comes in two steps. The editor first reports Closed while it still exists, and
        // its deletion is then awaited through the QPointer.
        QCOMPARE(w->state(), EffectEditorFrame::Closed);
        QTRY_VERIFY(!w);
    }
};

// Supplies main() with an application object for the widgets. The moc file has to be included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_SSComp)
#include "tst_sscomp.moc"
