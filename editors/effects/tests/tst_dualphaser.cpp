// The dual phaser editor: its read-outs' texts from the editor's own tables, the form's widgets
// where they belong and bound to their parameters, the read-outs shown by the pointer and by a
// change, and the window greyed and closed with its unit.
#include "EffectUnitTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/DualPhaser.h"
#include "editors/effects/DualPhaserTexts.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/CToggleControlImages.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using namespace EffectUnitTest;

// The type code the editor must report as its own and the one loadDualPhaser puts in a unit. The
// last step of greyedAndClosedWithItsUnit loads 66 instead, a type the editor does not edit, and
// that closes the window.
constexpr int kDualPhaser = 67;
// The words of one unit, indexed 0 to 12. The addresses in knobs_data and switches_data count from
// 1, so word n belongs to kEffectParam n + 1: the LFO 2 rate is word 2 and kEffectParam3. The mode
// knob has the last word, 12.
constexpr int kWords = 13;

using Lookup = bool (*)(QString&, int);

// Turns the table name of a data row into the function to call, so that the rows can hold plain
// strings. "lfo2" has no branch of its own: whatever is not one of the three names above it ends
// there, so a new table needs its branch before the last return.
Lookup lookupNamed(const QString& name)
{
    if (name == QLatin1String("feedback"))
        return FeedbackLookupFunc;
    if (name == QLatin1String("depth"))
        return DepthLookupFunc;
    if (name == QLatin1String("lfo1"))
        return Lfo1RateLookupFunc;
    return Lfo2RateLookupFunc;
}

} // namespace

// The tests come in two kinds. Those of the form build a bare DualPhaser with no unit behind it
// and see what the constructor sets. Those of the behaviour load a unit through the fixture, open
// the editor on it, act on a widget or on the model, and read the unit's words back.
class tst_DualPhaser : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // A dual phaser in the unit, every word at 1 but the ones given.
    void loadDualPhaser(int unit, const QList<QPair<int, int>>& words = {})
    {
        // The filler 1 is what the later loops over the other words compare with, so a control
        // that writes a word besides its own is noticed. A failing QVERIFY leaves this helper
        // only; the test that called it goes on.
        QVERIFY(m_fixture.load(unit, kDualPhaser, kWords, words, 1));
    }

    // The editor as its opener attaches it to a unit and shows it.
    QPointer<DualPhaser> open(int unit) { return m_fixture.open<DualPhaser>(unit); }

    // The pointer comes to rest at p of w, no button held.
    static void hover(QWidget* w, const QPoint& p)
    {
        // QApplication drops a move without a button for a widget that has no mouse tracking, even
        // when the event is sent by hand. This therefore reaches the knobs because they track the
        // mouse, which knobs() checks by itself.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    // Qt Test runs init and cleanup around each data row, not only around each test function, so a
    // row never starts with the unit or the editor of the row before.
    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void lookups_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("value");
        // False where the lookup refuses the value. The text column is then not used: lookups()
        // expects the caller's string to be left as it was.
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("text");
        // Feedback 0.04 a step, depth 1 + 0.036 a step; four characters take a leading blank.
        QTest::newRow("feedback first") << "feedback" << 0 << true << " 0.00";
        QTest::newRow("feedback 1") << "feedback" << 1 << true << " 0.04";
        QTest::newRow("feedback middle") << "feedback" << 125 << true << " 5.00";
        // 249 x 0.04 = 9.96 is the last feedback text that needs the blank; one step on, 10.00
        // fills the five characters by itself.
        QTest::newRow("feedback 249") << "feedback" << 249 << true << " 9.96";
        QTest::newRow("feedback last") << "feedback" << 250 << true << "10.00";
        QTest::newRow("feedback -1") << "feedback" << -1 << false << "";
        // The steps run from 0 to 250, so 251, the number of entries, is the first value refused
        // at the upper end.
        QTest::newRow("feedback count") << "feedback" << 251 << false << "";
        QTest::newRow("depth first") << "depth" << 0 << true << " 1.00";
        // 1 + 0.036 = 1.036 is rounded up to 1.04. Step 5 gives 1.18 without rounding, and step
        // 248 gives 9.928, shown as 9.93.
        QTest::newRow("depth 1") << "depth" << 1 << true << " 1.04";
        QTest::newRow("depth 5") << "depth" << 5 << true << " 1.18";
        QTest::newRow("depth middle") << "depth" << 125 << true << " 5.50";
        QTest::newRow("depth 248") << "depth" << 248 << true << " 9.93";
        QTest::newRow("depth last") << "depth" << 250 << true << "10.00";
        QTest::newRow("depth -1") << "depth" << -1 << false << "";
        QTest::newRow("depth count") << "depth" << 251 << false << "";
        // The rates: sync at 0, three decimals below 10 Hz, two from there.
        QTest::newRow("lfo1 sync") << "lfo1" << 0 << true << "SYNC ON";
        QTest::newRow("lfo1 first") << "lfo1" << 1 << true << "0.067";
        QTest::newRow("lfo1 middle") << "lfo1" << 126 << true << "2.527";
        // 205 and 206 lie on the two sides of 10 Hz, where the text gives up a decimal for the
        // second digit before the point and so keeps its length.
        QTest::newRow("lfo1 205") << "lfo1" << 205 << true << "9.870";
        QTest::newRow("lfo1 206") << "lfo1" << 206 << true << "10.03";
        QTest::newRow("lfo1 last") << "lfo1" << 251 << true << "20.00";
        QTest::newRow("lfo1 -1") << "lfo1" << -1 << false << "";
        // The rate tables have one entry more than feedback and depth: sync takes 0, the rates
        // take 1 to 251, and 252 is the first value refused.
        QTest::newRow("lfo1 count") << "lfo1" << 252 << false << "";
        QTest::newRow("lfo2 sync") << "lfo2" << 0 << true << "SYNC ON";
        QTest::newRow("lfo2 first") << "lfo2" << 1 << true << "0.111";
        QTest::newRow("lfo2 middle") << "lfo2" << 126 << true << "3.041";
        // The second LFO starts higher, at 0.111 against 0.067, and passes 10 Hz four steps
        // earlier, between 201 and 202. Both tables end at 20.00, so the rows at the start and
        // around 10 Hz are those that tell the two apart.
        QTest::newRow("lfo2 201") << "lfo2" << 201 << true << "9.921";
        QTest::newRow("lfo2 202") << "lfo2" << 202 << true << "10.07";
        QTest::newRow("lfo2 last") << "lfo2" << 251 << true << "20.00";
        QTest::newRow("lfo2 -1") << "lfo2" << -1 << false << "";
        QTest::newRow("lfo2 count") << "lfo2" << 252 << false << "";
    }

    void lookups()
    {
        QFETCH(QString, table);
        QFETCH(int, value);
        QFETCH(bool, handled);
        QFETCH(QString, text);
        // A marker and not an empty string, because an empty one could not tell a lookup that
        // leaves the text alone from one that clears it before refusing.
        const QString before = QStringLiteral("unchanged");
        QString out = before;
        QCOMPARE(lookupNamed(table)(out, value), handled);
        QCOMPARE(out, handled ? text : before);
    }

    void ratesRiseInFiveCharacters_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("lfo1") << "lfo1";
        QTest::newRow("lfo2") << "lfo2";
    }

    void ratesRiseInFiveCharacters()
    {
        // No rate is padded, and each is above the one before.
        QFETCH(QString, table);
        const Lookup f = lookupNamed(table);
        // Starting from 0 makes the first rate prove itself positive. The loop leaves out entry 0,
        // which is the sync text and no number.
        double last = 0;
        for (int i = 1; i < 252; ++i) {
            QString text;
            QVERIFY(f(text, i));
            QCOMPARE(text.size(), 5);
            bool number = false;
            const double rate = text.toDouble(&number);
            QVERIFY2(number && rate > last, qPrintable(text));
            last = rate;
        }
    }

    void tableValueRule_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("text");
        QTest::newRow("four characters") << 0 << 5 << true << " 1.00";
        QTest::newRow("five characters") << 1 << 5 << true << "10.00";
        // The blank depends on the length alone, not on the text being a number: exactly four
        // characters get it, while three, five or none stay as they are.
        QTest::newRow("four letters") << 2 << 5 << true << " SYNC";
        QTest::newRow("three characters") << 3 << 5 << true << "1.0";
        // An empty entry is still a handled one: the caller's text becomes empty, whereas a
        // refusal leaves it "unchanged".
        QTest::newRow("empty") << 4 << 5 << true << "";
        // The array does have an entry 3, but the row claims a table of three. The count passed in
        // sets the limit, whatever the array holds.
        QTest::newRow("beyond the count") << 3 << 3 << false << "";
        QTest::newRow("negative") << -1 << 5 << false << "";
    }

    void tableValueRule()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(bool, handled);
        QFETCH(QString, text);
        const char* const table[] = {"1.00", "10.00", "SYNC", "1.0", ""};
        QString out = QStringLiteral("unchanged");
        QCOMPARE(GetDualPhaserTableValue(out, index, table, count), handled);
        QCOMPARE(out, handled ? text : QStringLiteral("unchanged"));
        QString none = QStringLiteral("unchanged");
        // Index 0 would be within the count of 5, so it is the null table alone that is refused
        // here.
        QVERIFY(!GetDualPhaserTableValue(none, 0, nullptr, 5));
        QCOMPARE(none, QStringLiteral("unchanged"));
    }

    void form()
    {
        DualPhaser w;
        compareForm(w, "DualPhaser", "Dual Phaser", QSize(530, 210));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.ownEffectType(), kDualPhaser);
        auto* back = child<QLabel>(w, QStringLiteral("textLabel1"));
        QCOMPARE(back->geometry(), QRect(0, 0, 530, 210));
        QVERIFY(back->text().isEmpty());
        // The form's picture is the texture of the label's background brush, which is why the
        // label must have no text and must cover the whole window.
        QVERIFY(!back->palette().brush(back->backgroundRole()).texture().isNull());
        // The mode knob: four positions by its printed numbers, no pointer read-out.
        QCOMPARE(w.ModeDial->nSubImages(), 4);
        QVERIFY(!w.ModeDial->hasMouseTracking());
        QVERIFY(w.ModeDial->opposite());
        // The scope is given in the form's coordinates, not the knob's. Its centre is (469, 142),
        // and modeKnobPicksByItsNumbers has to subtract the knob's position before it clicks
        // there.
        QCOMPARE(w.ModeDial->effectiveScope3(), QRect(463, 135, 13, 15));
        QCOMPARE(w.ModeDial->pictures().value(0).size(), QSize(52, 4 * 60));
        // The rate knobs' sync detent.
        QCOMPARE(w.LFO2_RATE->offDegree(), -156.0);
        // The knob's own range is 1 to 251, the same as the rates of the lookup tables. Value 0
        // lies outside it and belongs to the detent, whose -156 degrees lie before the -132 where
        // the range begins.
        QCOMPARE(w.LFO2_RATE->maximum(), 251);
        QCOMPARE(w.LFO1_RATE->minimum(), 1);
    }

    void knobs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<double>("minDegree");
        QTest::addColumn<double>("maxDegree");
        // The rate knobs turn from -132 to 150 degrees, with the sync detent further left, while
        // depth and feedback turn evenly to both sides of 0.
        QTest::newRow("LFO 1 rate") << "LFO1_RATE" << QRect(36, 50, 60, 58) << 1
                                    << "dph_Vo_Rate_1.png" << QSize(60, 58) << -132.0 << 150.0;
        QTest::newRow("LFO 2 rate") << "LFO2_RATE" << QRect(36, 137, 60, 58) << 3
                                    << "dph_Vo_Rate_2.png" << QSize(60, 58) << -132.0 << 150.0;
        QTest::newRow("A depth") << "Phaser_A_DEPTH" << QRect(150, 50, 60, 57) << 5
                                 << "dph_Vo_Depth_A.png" << QSize(60, 57) << -144.0 << 144.0;
        QTest::newRow("A feedback") << "Phaser_A_FEEDBACK" << QRect(217, 50, 60, 57) << 6
                                    << "dph_Vo_Feedback_A.png" << QSize(60, 57) << -150.0 << 150.0;
        QTest::newRow("B depth") << "Phaser_B_DEPTH" << QRect(151, 137, 60, 57) << 8
                                 << "dph_Vo_Depth_B.png" << QSize(60, 57) << -144.0 << 144.0;
        QTest::newRow("B feedback") << "Phaser_B_FEEDBACK" << QRect(217, 137, 60, 57) << 9
                                    << "dph_Vo_Feedback_B.png" << QSize(60, 57) << -150.0 << 150.0;
    }

    void knobs()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, parameter);
        QFETCH(QString, picture);
        QFETCH(QSize, frame);
        QFETCH(double, minDegree);
        QFETCH(double, maxDegree);
        DualPhaser w;
        auto* k = child<CDialHighPrecision>(w, name);
        // The row ends here if the form has no knob of that name, before the pointer is used.
        QVERIFY(k);
        QCOMPARE(k->geometry(), geometry);
        QCOMPARE(k->namedAddress(), QStringLiteral("FEkEffect/kEffectParam%1").arg(parameter));
        QCOMPARE(k->imageList(), picture);
        QCOMPARE(k->pathPrefix(), QStringLiteral("./images/DualPhaser/"));
        QCOMPARE(k->nSubImages(), 51);
        QVERIFY(k->imageLookup());
        QVERIFY(k->highPrecision());
        QVERIFY(k->hasMouseTracking());
        QCOMPARE(k->minDegree(), minDegree);
        QCOMPARE(k->maxDegree(), maxDegree);
        // Every picture the knob names is drawn, 51 positions of its size.
        QCOMPARE(k->pictures().value(0).size(), QSize(frame.width(), 51 * frame.height()));
    }

    void switches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<bool>("turnover");
        QTest::addColumn<bool>("reverse");
        // The last two columns split the switches into pairs: the shape switches set turnover, the
        // sweep switches set reverse, the on/off switches neither. No row has both.
        QTest::newRow("LFO 1 shape")
            << "LFO1_SHAPE" << QRect(106, 55, 21, 52) << 2 << true << false;
        QTest::newRow("LFO 2 shape")
            << "LFO2_SHAPE" << QRect(106, 143, 21, 52) << 4 << true << false;
        QTest::newRow("A on/off") << "Phaser_A_ON_OFF" << QRect(384, 50, 22, 50) << 7 << false
                                  << false;
        QTest::newRow("B on/off") << "Phaser_B_ON_OFF" << QRect(384, 138, 22, 50) << 10 << false
                                  << false;
        QTest::newRow("B sweep LFO")
            << "Phaser_B_SWEEP_LFO_LFO2" << QRect(297, 135, 28, 54) << 11 << false << true;
        QTest::newRow("B sweep normal/reverse")
            << "Phaser_B_SWEEP_NORM_REV" << QRect(329, 135, 28, 54) << 12 << false << true;
    }

    void switches()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, parameter);
        QFETCH(bool, turnover);
        QFETCH(bool, reverse);
        DualPhaser w;
        auto* s = child<CToggleControlImages>(w, name);
        QVERIFY(s);
        QCOMPARE(s->geometry(), geometry);
        QCOMPARE(s->namedAddress(), QStringLiteral("FEkEffect/kEffectParam%1").arg(parameter));
        QCOMPARE(s->operation(), CToggleSwitch::VerticalSwitch);
        QCOMPARE(s->nSubImages(), 3);
        QCOMPARE(s->turnoverOrder(), turnover);
        QCOMPARE(s->swReverse(), reverse);
        // The three positions are stacked in one picture, each the size of the widget: a shape
        // switch of 21 by 52 needs a picture of 21 by 156.
        QCOMPARE(s->image().size(), QSize(geometry.width(), 3 * geometry.height()));
    }

    void readOuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("syncPicture");
        // Only the rate read-outs have a picture, and they are 44 wide against 34 for the others.
        // Their tables also hold SYNC ON, seven characters where a number takes five.
        QTest::newRow("LFO 1 rate") << "cIndicator_LFO1_RATE" << QRect(44, 105, 44, 13) << true;
        QTest::newRow("A depth") << "cIndicator_Phaser_A_DEPTH" << QRect(164, 105, 34, 13) << false;
        QTest::newRow("A feedback")
            << "cIndicator_Phaser_A_FEEDBACK" << QRect(230, 105, 34, 13) << false;
        QTest::newRow("LFO 2 rate") << "cIndicator_LFO2_RATE" << QRect(44, 193, 44, 13) << true;
        QTest::newRow("B depth") << "cIndicator_Phaser_B_DEPTH" << QRect(164, 193, 34, 13) << false;
        QTest::newRow("B feedback")
            << "cIndicator_Phaser_B_FEEDBACK" << QRect(230, 193, 34, 13) << false;
    }

    void readOuts()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, syncPicture);
        DualPhaser w;
        auto* d = child<CIndicator>(w, name);
        QVERIFY(d);
        QCOMPARE(d->geometry(), geometry);
        QVERIFY(d->ignoreFirstSet());
        QCOMPARE(d->fontOffset(), QPoint(4, 2));
        // Divisor and format are the same for all six read-outs and agree with feedback, 1 / 25 =
        // 0.04. They cannot be the source of the depth text: 0 / 25 would read " 0.00", but
        // readOutsFollowTheirKnobs expects " 1.00" for depth 0, which is the table's text.
        QCOMPARE(d->valueDiv(), 25);
        QCOMPARE(d->valueFormat(), QStringLiteral("%5.2f"));
        QCOMPARE(d->image().isNull(), !syncPicture);
        if (syncPicture)
            QCOMPARE(d->image().size(), geometry.size());
        // The font holds the read-out's twenty glyphs, one above the other.
        QCOMPARE(d->fontImage().height() % 20, 0);
        // A glyph is a twentieth of the font picture's height. The text starts 2 below the top
        // edge, so of a read-out 13 high a glyph may take 11 at most.
        QVERIFY(d->fontImage().height() / 20 <= geometry.height() - 2);
        QVERIFY(!d->palette().brush(d->backgroundRole()).texture().isNull());
        // isHidden and not !isVisible: the form is never shown in this test, so none of its
        // children is visible and the weaker check would pass for a read-out nobody hid.
        QVERIFY(d->isHidden());
    }

    void readOutsFollowTheirKnobs_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // The values are taken from the ends, the middle and the first steps of the tables. The
        // depth row with 0 also covers a wheel step down that has nowhere to go.
        QTest::newRow("LFO 1 rate") << "LFO1_RATE"
                                    << "cIndicator_LFO1_RATE" << 0 << 1 << "0.067";
        QTest::newRow("LFO 2 rate") << "LFO2_RATE"
                                    << "cIndicator_LFO2_RATE" << 2 << 251 << "20.00";
        QTest::newRow("A depth") << "Phaser_A_DEPTH"
                                 << "cIndicator_Phaser_A_DEPTH" << 4 << 0 << " 1.00";
        QTest::newRow("A feedback") << "Phaser_A_FEEDBACK"
                                    << "cIndicator_Phaser_A_FEEDBACK" << 5 << 250 << "10.00";
        QTest::newRow("B depth") << "Phaser_B_DEPTH"
                                 << "cIndicator_Phaser_B_DEPTH" << 7 << 125 << " 5.50";
        QTest::newRow("B feedback") << "Phaser_B_FEEDBACK"
                                    << "cIndicator_Phaser_B_FEEDBACK" << 8 << 1 << " 0.04";
    }

    void readOutsFollowTheirKnobs()
    {
        QFETCH(QString, knob);
        QFETCH(QString, readOut);
        QFETCH(int, n);
        QFETCH(int, value);
        QFETCH(QString, text);
        // The knob's word starts at 100 and not at the filler, because two of the rows write 1
        // later and that would then be no change at all.
        loadDualPhaser(1, {{n, 100}});
        auto w = open(1);
        auto* k = child<CDialHighPrecision>(*w, knob);
        auto* d = child<CIndicator>(*w, readOut);
        // Opening shows no read-out, though each took its knob's value.
        QVERIFY(d->isHidden());
        QCOMPARE(d->value(), 100);

        // The console's change shows the read-out for a while.
        m_fixture.setWord(1, n, value);
        // The knob and its read-out learn of the write while the host loop runs, so nothing can be
        // compared before it has.
        runHostLoopFor(20);
        QCOMPARE(k->value(), value);
        QVERIFY(d->isVisible());
        QCOMPARE(d->valueText(), text);
        // The read-out has to be gone again before the pointer comes, or the next check could not
        // tell showing from never having hidden.
        QTRY_VERIFY_WITH_TIMEOUT(d->isHidden(), 3000);

        // The pointer over the knob shows it until it leaves.
        hover(k, QPoint(30, 30));
        QVERIFY(d->isVisible());
        // Waits 200 ms beyond the time after which a changed value disappears, which shows that
        // the pointer holds the read-out without a time limit.
        QTest::qWait(d->displayTime() + 200);
        QVERIFY(d->isVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(k, &leave);
        QVERIFY(d->isHidden());

        // The wheel turns the knob a step down (a rate's lowest into sync) and writes its word
        // alone.
        turnWheel(k, -1, QPointF(30, 30));
        runHostLoopFor(20);
        // A rate at 1 goes to 0, below the range the constructor gave the knob, since 0 is sync. A
        // depth already at 0 stays there, hence the qMax; elsewhere the word drops by one, 251 to
        // 250.
        QCOMPARE(m_fixture.word(1, n), qMax(value - 1, 0));
        for (int other = 0; other < kWords; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(1, other), 1);
    }

    void switchesWriteTheirParameter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("from");
        // Some rows start at 0 and some at 1, so levers are thrown in both directions.
        QTest::newRow("LFO 1 shape") << "LFO1_SHAPE" << 1 << 0;
        QTest::newRow("LFO 2 shape") << "LFO2_SHAPE" << 3 << 1;
        QTest::newRow("A on/off") << "Phaser_A_ON_OFF" << 6 << 1;
        QTest::newRow("B on/off") << "Phaser_B_ON_OFF" << 9 << 0;
        QTest::newRow("B sweep LFO") << "Phaser_B_SWEEP_LFO_LFO2" << 10 << 0;
        QTest::newRow("B sweep normal/reverse") << "Phaser_B_SWEEP_NORM_REV" << 11 << 1;
    }

    void switchesWriteTheirParameter()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(int, from);
        loadDualPhaser(2, {{n, from}});
        auto w = open(2);
        auto* s = child<CToggleControlImages>(*w, name);
        // A click on the lever's middle throws it to the other end.
        const QPoint middle =
            s->effective().isValid() ? s->effective().center() : s->rect().center();
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, middle);
        // Each switch has just two values, so the other end is 1 - from. The word is polled and
        // not read once, which leaves the write time to arrive after the click.
        QTRY_COMPARE(m_fixture.word(2, n), 1 - from);
        for (int other = 0; other < kWords; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(2, other), 1);
    }

    void modeKnobPicksByItsNumbers()
    {
        // Starting at 0 makes the 2 picked below a real change, and one that cannot be mistaken
        // for the filler 1.
        loadDualPhaser(0, {{12, 0}});
        auto w = open(0);
        // The console's range, 0 to 3, replaces the constructor's.
        QCOMPARE(w->ModeDial->minimum(), 0);
        QCOMPARE(w->ModeDial->maximum(), 3);
        // The printed 3 (the third scope) picks mode value 2.
        QTest::mouseClick(w->ModeDial, Qt::LeftButton, Qt::NoModifier,
                          QRect(463, 135, 13, 15).center() - w->ModeDial->pos());
        runHostLoopFor(20);
        QCOMPARE(m_fixture.word(0, 12), 2);
        QCOMPARE(w->ModeDial->currentIndex(), 2);
    }

    // The editor is driven through the model alone here, with no call into it: utility off,
    // utility on, then another type. The order matters, since closing is final and has to come
    // last.
    void greyedAndClosedWithItsUnit()
    {
        loadDualPhaser(3);
        auto w = open(3);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(w->Phaser_A_DEPTH->isVisible());
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 3, 0);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
        // Greying hides the form's widgets, it does not merely disable them, so a hidden knob is
        // the sign that the cover is in place.
        QVERIFY(w->Phaser_A_DEPTH->isHidden());
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 3, 1);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(w->Phaser_A_DEPTH->isVisible());
        // The read-outs stay hidden until a value or the pointer asks for them.
        QVERIFY(w->cIndicator_Phaser_A_DEPTH->isHidden());
        writeModel(m_fixture.server(), kEffect, kEffectTypeIndex, 3, 66);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Closed);
        // Closing and deletion are two steps: the window still answers Closed above, and the
        // QPointer turns null once the window has deleted itself.
        QTRY_VERIFY(w.isNull());
    }
};

// The widgets need a QApplication, which this macro's main creates. The moc file is included
// because the Q_OBJECT class is defined in a .cpp and has no header to be processed from.
QTEST_MAIN(tst_DualPhaser)
#include "tst_dualphaser.moc"
