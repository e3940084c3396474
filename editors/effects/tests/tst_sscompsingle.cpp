// The single-section Osprey compressor editor: one strip writing the section's seven
// parameters and nothing else, and one column of meter keys that switches the left and the
// right meter place together.
#include "EffectUnitTestSupport.h"
#include "OspreyTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectButtonGroup.h"
#include "editors/effects/SSCompSingle.h"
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

#include <memory>

namespace {

using namespace EffectUnitTest;
using OspreyTest::choose;
using OspreyTest::levelText;
using OspreyTest::shownMeter;

// The type number of the single-section unit. Type 52 is the two-channel one, on which this editor
// must close.
constexpr int kOspreys = 53;
// The section's seven words and the seven beyond them, which the editor never writes.
constexpr int kWordsChecked = 14;

} // namespace

// Runs the one-strip editor through the same kinds of check as its two-channel relative. The
// difference lies in the meters: a single key acts on the places "_L" and "_R" at once, so the
// tests look at both sides after a choice. Loading a unit comes before opening the editor, and
// form and withoutServerNoLevel do without either.
class tst_SSCompSingle : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // Loads fourteen words although the section has seven, so that a write beyond the section can
    // be noticed.
    void loadOspreys(int unit, const QList<QPair<int, int>>& words = {})
    {
        QVERIFY(m_fixture.load(unit, kOspreys, kWordsChecked, words));
    }

    // Returns a QPointer so that a test can see the editor delete itself, as
    // closesOnTheTwoChannelOsprey does.
    QPointer<SSCompSingle> open(int unit) { return m_fixture.open<SSCompSingle>(unit); }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void form()
    {
        SSCompSingle w;
        compareForm(w, "SSCompSingle", "Ospreys", QSize(530, 200));
        QCOMPARE(child<QLabel>(w, "background")->geometry(), QRect(0, 0, 530, 200));
        // The left place above the right one, each of three meters in one rectangle.
        const QRect left = w.sscmp_GRMeter_L->geometry();
        const QRect right = w.sscmp_GRMeter_R->geometry();
        QCOMPARE(left.size(), QSize(127, 43));
        // QRect::bottom() is the last row inside the rectangle, so this strict comparison rules
        // out an overlap but lets the two places touch.
        QVERIFY(left.bottom() < right.top());
        QCOMPARE(w.sscmp_VUMeter_L->geometry(), left);
        QCOMPARE(w.sscmp_OffMeter_L->geometry(), left);
        QCOMPARE(w.sscmp_VUMeter_R->geometry(), right);
        QCOMPARE(w.sscmp_OffMeter_R->geometry(), right);
        QCOMPARE(w.sscmp_GRMeter_R->meterTableId(), 1100);
        QCOMPARE(w.sscmp_VUMeter_L->meterTableId(), 1101);
        QCOMPARE(w.sscmp_OffMeter_R->nSubImages(), 1);
        // The gain reduction meter has its address even in a window without a server, whereas a VU
        // meter gets one when a range is chosen. The right place is fed by the second gain
        // reduction meter.
        QCOMPARE(w.sscmp_GRMeter_R->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterGR2"));
        QCOMPARE(w.buttonGroup->size(), QSize(29, 116));
        QCOMPARE(w.buttonGroup->count(), 4);
        QCOMPARE(shownMeter(w, "_L"), QStringLiteral("GR"));
        QCOMPARE(shownMeter(w, "_R"), QStringLiteral("GR"));
        // meterChoice() takes no channel here, since one choice holds for both places.
        QCOMPARE(w.meterChoice(), w.sscmp_GRRadio);
    }

    // Ratio has a dial but no row here. At 40 the release is 10 ms x 65^(40/200), about 23 ms.
    void readOuts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("input") << 0 << 100 << "sscmp_inputLabel" << levelText(100);
        QTest::newRow("attack") << 2 << 105 << "sscmp_attackLabel" << OspreyTest::attackText(105);
        QTest::newRow("release") << 3 << 40 << "sscmp_releaseLabel" << OspreyTest::releaseText(40);
        QTest::newRow("output") << 4 << 20 << "sscmp_outputLabel" << levelText(20);
    }

    void readOuts()
    {
        QFETCH(int, n);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // Set before opening, so the label must show a value it finds in the unit, not one that
        // arrives later.
        loadOspreys(2, {{n, value}});
        auto w = open(2);
        QCOMPARE(child<CLabelDisplay>(*w, label)->text().trimmed(), text);
    }

    // The order is that of one channel of the two-channel unit, words 0 to 6.
    void controlsWriteTheSectionOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::newRow("input") << "sscmp_inputDial" << 0;
        QTest::newRow("ratio") << "sscmp_ratioDial" << 1;
        QTest::newRow("attack") << "sscmp_attackDial" << 2;
        QTest::newRow("release") << "sscmp_releaseDial" << 3;
        QTest::newRow("output") << "sscmp_outputDial" << 4;
        QTest::newRow("auto") << "sscmp_autoToggle" << 5;
        QTest::newRow("side") << "sscmp_sideToggle" << 6;
    }

    // One test serves dials and switches alike, because a single wheel step and a single click
    // both take a word from 0 to 1.
    void controlsWriteTheSectionOnly()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        loadOspreys(0);
        auto w = open(0);
        // Fetched as a plain QWidget since the rows mix two classes. The cast below then picks the
        // gesture: the wheel for a CDial, a click for anything else.
        QWidget* c = child<QWidget>(*w, name);
        QVERIFY(c);
        if (auto* d = qobject_cast<CDial*>(c))
            wheel(d, 1);
        else
            click(c);
        // Retries because a clicked switch may write its word with a delay.
        QTRY_COMPARE(m_fixture.word(0, n), 1);
        // Runs on to word 13, past the section's last word 6, so a control that wrote into the
        // words beyond would be caught.
        for (int other = 0; other < kWordsChecked; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(0, other), 0);
    }

    // The left place takes the odd VU meters and the right place the even ones: 1 and 2 for the
    // first range, 3 and 4 for the second. Off expects empty addresses because no range was chosen
    // before it in that row.
    void meterKeysSwitchBothPlaces_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("first range") << "sscmp_Push_10Radio"
                                     << "VU"
                                     << "FEkMeterEffectRaw/kMeterVU1"
                                     << "FEkMeterEffectRaw/kMeterVU2";
        QTest::newRow("second range") << "sscmp_Push_20Radio"
                                      << "VU"
                                      << "FEkMeterEffectRaw/kMeterVU3"
                                      << "FEkMeterEffectRaw/kMeterVU4";
        QTest::newRow("off") << "sscmp_OffRadio"
                             << "off" << QString() << QString();
    }

    // Checks left and right side by side after each choice, so a key that switched one place alone
    // would fail.
    void meterKeysSwitchBothPlaces()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        QFETCH(QString, right);
        loadOspreys(1);
        auto w = open(1);
        QVERIFY(choose(*w, key));
        QCOMPARE(shownMeter(*w, "_L"), shown);
        QCOMPARE(shownMeter(*w, "_R"), shown);
        QCOMPARE(w->meterChoice()->objectName(), key);
        QCOMPARE(w->sscmp_VUMeter_L->namedAddress(), left);
        QCOMPARE(w->sscmp_VUMeter_R->namedAddress(), right);
        // Looking at the left address is enough, as the rows leave both empty or neither.
        if (!left.isEmpty()) {
            QVERIFY(w->sscmp_VUMeter_L->memAPIReady() && w->sscmp_VUMeter_R->memAPIReady());
            // The meter's channel is the number of the unit, 1 here, and has nothing to do with
            // left or right.
            QCOMPARE(int(w->sscmp_VUMeter_R->channel()), 1);
        }
        QCOMPARE(w->buttonGroup->selected()->objectName(), key);
        // Gain reduction again on both.
        QVERIFY(choose(*w, "sscmp_GRRadio"));
        QCOMPARE(shownMeter(*w, "_L"), QStringLiteral("GR"));
        QCOMPARE(shownMeter(*w, "_R"), QStringLiteral("GR"));
        QCOMPARE(w->buttonGroup->selected(), w->sscmp_GRRadio);
        // Neither the chosen key nor the return to gain reduction may have written a word.
        for (int n = 0; n < kWordsChecked; ++n)
            QCOMPARE(m_fixture.word(1, n), 0);
    }

    // Without a server a range key leaves the gain reduction meter and its key in place, while off
    // works at once.
    void withoutServerNoLevel()
    {
        SSCompSingle w;
        QVERIFY(choose(w, "sscmp_Push_20Radio"));
        QCOMPARE(shownMeter(w, "_L"), QStringLiteral("GR"));
        QCOMPARE(w.meterChoice(), w.sscmp_GRRadio);
        QVERIFY(choose(w, "sscmp_OffRadio"));
        QCOMPARE(shownMeter(w, "_R"), QStringLiteral("off"));
    }

    // The second range is chosen because it differs from the opening state and from the first
    // range, so that the address at the end proves the exact choice survived.
    void greyedAndBackKeepsTheChoice()
    {
        loadOspreys(3);
        auto w = open(3);
        QVERIFY(choose(*w, "sscmp_Push_20Radio"));
        // 0 at the utility index greys the editor of unit 3. The loop must run after the write
        // before the editor's state follows.
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 3, 0);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
        writeModel(m_fixture.server(), kEffect, kEffectUtilityIndex, 3, 1);
        runHostLoopFor(20);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QCOMPARE(shownMeter(*w, "_L"), QStringLiteral("VU"));
        QCOMPARE(shownMeter(*w, "_R"), QStringLiteral("VU"));
        QCOMPARE(w->sscmp_VUMeter_L->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU3"));
    }

    // The two types are close relatives with the same words at the start, yet the editor must not
    // stay open on the other one.
    void closesOnTheTwoChannelOsprey()
    {
        loadOspreys(0);
        QPointer<SSCompSingle> w = open(0);
        // Enables type 52 first and then gives it to unit 0.
        writeModel(m_fixture.server(), kEffectAddOnEnable, 0, 52, 1);
        writeModel(m_fixture.server(), kEffect, kEffectTypeIndex, 0, 52);
        runHostLoopFor(20);
        // The pointer turns null once the editor is deleted, which may happen after the loop above
        // has ended, hence the retry.
        QTRY_VERIFY(!w);
    }
};

QTEST_MAIN(tst_SSCompSingle)
#include "tst_sscompsingle.moc"
