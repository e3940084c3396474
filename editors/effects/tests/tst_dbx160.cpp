// The Kestrel compressor editor: its read-outs show the console's values as the effect display
// words them, and its dials and keys write the parameters of their own channel.
#include "EffectUnitTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/DBX160.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"
#include "widgets/StateDisplayWidget.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using namespace EffectUnitTest;

// The type number of the two-channel Kestrel; the single-channel Kestrels has its own number, 55,
// and its own editor.
constexpr int kKestrel = 54;

} // namespace

// Most tests follow one path: load the words into a unit, open the editor on it, work a control,
// then read back both the unit's word and the widgets that should follow. The fixture is set up
// and cleaned up around each table row, so no row sees another's words.
class tst_DBX160 : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // A Kestrel in the unit, every word at 0 but the ones given.
    void loadKestrel(int unit, const QList<QPair<int, int>>& words = {})
    {
        // The 13 words are two channels of six and one shared word. Channel 1 has threshold, knee,
        // attack, release, ratio and output at 0 to 5, channel 2 has the same at 6 to 11, and word
        // 12 is the link. A parameter of channel 2 is thus found at its channel 1 word plus 6.
        QVERIFY(m_fixture.load(unit, kKestrel, 13, words));
    }

    // The editor deletes itself when it closes, so tests hold it through a QPointer, which turns
    // null then instead of dangling.
    QPointer<DBX160> open(int unit) { return m_fixture.open<DBX160>(unit); }

private slots:
    // Qt Test looks for these set-up names among the slots of the test object, not of its members,
    // so the calls have to be passed on to the fixture by hand.
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void form()
    {
        // This editor is built directly and not opened on a unit, so what is checked here comes
        // from the form alone, including the link flag, which starts out false.
        DBX160 w;
        compareForm(w, "DBX160", "Kestrel", QSize(530, 120));
        compareDotFont(w);
        QCOMPARE(child<QLabel>(w, "background")->geometry(), QRect(0, 0, 530, 60));
        // The two halves are 60 pixels high each and together fill the form's height of 120.
        QCOMPARE(child<QLabel>(w, "background_2")->geometry(), QRect(0, 60, 530, 60));
        // The controls of each channel lie on its own half.
        for (const char* name : {"dbx_thresholdDial_2", "dbx_ratioLabel_2", "dbx_swKneeButton_2",
                                 "stateDisplayWidget2", "linkLED_2", "dbxGRMeter_2"})
            QCOMPARE(child<QWidget>(w, name)->parentWidget()->objectName(),
                     QStringLiteral("background_2"));
        QCOMPARE(child<CToggleControl>(w, "dbx_swKneeButton_1")->size(), QSize(27, 16));
        QCOMPARE(child<CPixmapMeter>(w, "dbxLvlMeter_1")->meterTableId(), 1110);
        // Twenty pictures make frames 0 to 19.
        QCOMPARE(child<CPixmapMeter>(w, "dbxGRMeter_2")->nSubImages(), 20);
        QVERIFY(!w.linkFlag());
        // Every picture the form names is drawn.
        QCOMPARE(child<CDial>(w, "dbx_releaseDial_1")->pictures().value(0).height(), 51 * 27);
        // A picture name that can't be resolved gives an empty picture and no build error, so the
        // tests for a height, a count and non-null pixmaps are what catches a missing resource.
        QVERIFY(child<CPixmapMeter>(w, "dbxGRMeter_1")->pictureCount() > 0);
        QVERIFY(!child<COnOffButton>(w, "dbx_swLinkButton_2")->offState().isNull());
        QVERIFY(!child<COnOffButton>(w, "dbx_swLinkButton_2")->trackingState().isNull());
    }

    void readOuts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // The threshold is 2 n - 60.0 dB, the output 2 n - 20.0 dB, the release the last of its
        // times (999.0 ms) at 300, the ratio 1.00 at its first step.
        QTest::newRow("threshold 1") << 0 << 0 << 150 << "dbx_thresholdLabel_1"
                                     << "- 30.0";
        // Channel 2's threshold is word 6. One step is 0.2 dB, so 300 steps raise the lowest
        // value, -60.0, by 60 to 0.0; the 150 of the row before gives -30.0.
        QTest::newRow("threshold 2") << 1 << 6 << 300 << "dbx_thresholdLabel_2"
                                     << "0.0";
        QTest::newRow("release 1") << 0 << 3 << 300 << "dbx_releaseLabel_1"
                                   << "999.0";
        QTest::newRow("ratio 1") << 2 << 4 << 0 << "dbx_ratioLabel_1"
                                 << "1.00";
        QTest::newRow("output 1") << 0 << 5 << 0 << "dbx_outputLabel_1"
                                  << "- 20.0";
        // Word 11 is output 5 plus 6 for the second channel: 130 steps of 0.2 dB are 26 dB above
        // -20.0, which makes 6.0.
        QTest::newRow("output 2") << 3 << 11 << 130 << "dbx_outputLabel_2"
                                  << "6.0";
    }

    void readOuts()
    {
        QFETCH(int, unit);
        QFETCH(int, n);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // The word is loaded before the editor opens, so the read-out has to be filled by the
        // opening itself, without any later change to prompt it.
        loadKestrel(unit, {{n, value}});
        auto w = open(unit);
        auto* l = child<CLabelDisplay>(*w, label.toLatin1().constData());
        QVERIFY(l);
        // Trimming takes off the padding at the ends only; the space inside "- 30.0" is part of
        // the expected text.
        QCOMPARE(l->text().trimmed(), text);
    }

    void ratioKeepsItsUnit_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("dropped");
        QTest::newRow("ratio 1") << "dbx_ratioDial_1"
                                 << "dbx_ratioLabel_1" << 0;
        QTest::newRow("ratio 2") << "dbx_ratioDial_2"
                                 << "dbx_ratioLabel_2" << 0;
        QTest::newRow("threshold 1") << "dbx_thresholdDial_1"
                                     << "dbx_thresholdLabel_1" << 2;
        QTest::newRow("attack 2") << "dbx_attackDial_2"
                                  << "dbx_attackLabel_2" << 2;
        QTest::newRow("release 1") << "dbx_releaseDial_1"
                                   << "dbx_releaseLabel_1" << 2;
        QTest::newRow("output 2") << "dbx_outputDial_2"
                                  << "dbx_outputLabel_2" << 2;
    }

    void ratioKeepsItsUnit()
    {
        // The ratio's read-out is the dial's whole value text; the others lose its unit, the
        // text's last two columns.
        QFETCH(QString, dial);
        QFETCH(QString, label);
        QFETCH(int, dropped);
        // One load serves every row: it sets the word behind each of the six dials in the table,
        // from ratio 1 at word 4 to output 2 at word 11.
        loadKestrel(0, {{4, 100}, {10, 100}, {0, 150}, {8, 40}, {3, 10}, {11, 30}});
        auto w = open(0);
        auto* d = child<CDial>(*w, dial.toLatin1().constData());
        const std::optional<QString> reported = reloadedValueText(d);
        // The dial may report no text at all, so the optional is checked before it is read.
        QVERIFY(reported);
        const QString text = *reported;
        // With two characters or fewer, nothing would be left once the unit is dropped and the
        // comparison would prove nothing.
        QVERIFY(text.size() > 2);
        QCOMPARE(child<CLabelDisplay>(*w, label.toLatin1().constData())->text(),
                 text.left(text.size() - dropped));
    }

    void dialsWriteTheirChannel_data()
    {
        // Words 1, 7 and 12 have no row, since the knees and the link are worked by keys and have
        // tests of their own.
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("n");
        QTest::newRow("threshold 1") << "dbx_thresholdDial_1" << 0;
        QTest::newRow("attack 1") << "dbx_attackDial_1" << 2;
        QTest::newRow("release 1") << "dbx_releaseDial_1" << 3;
        QTest::newRow("ratio 1") << "dbx_ratioDial_1" << 4;
        QTest::newRow("output 1") << "dbx_outputDial_1" << 5;
        QTest::newRow("threshold 2") << "dbx_thresholdDial_2" << 6;
        QTest::newRow("attack 2") << "dbx_attackDial_2" << 8;
        QTest::newRow("release 2") << "dbx_releaseDial_2" << 9;
        QTest::newRow("ratio 2") << "dbx_ratioDial_2" << 10;
        QTest::newRow("output 2") << "dbx_outputDial_2" << 11;
    }

    void dialsWriteTheirChannel()
    {
        QFETCH(QString, dial);
        QFETCH(int, n);
        // A unit other than 0 is edited so that an editor writing to the first unit by mistake is
        // caught by the last check.
        const int unit = 1;
        // Starting from 20 tells a step from a reset: three wheel notches must give 23, not 3.
        loadKestrel(unit, {{n, 20}});
        auto w = open(unit);
        auto* d = child<CDial>(*w, dial.toLatin1().constData());
        QVERIFY(d);
        // Turned by the wheel, then stepped by a key.
        wheel(d, 3);
        QCOMPARE(m_fixture.word(unit, n), 23);
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Up);
        // The key has to go on from the wheel's 23; a dial still holding the loaded 20 would give
        // 21.
        QCOMPARE(m_fixture.word(unit, n), 24);
        // Nothing else moved, and the other units kept theirs.
        for (int other = 0; other < 13; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(unit, other), 0);
        QCOMPARE(m_fixture.word(0, n), 0);
    }

    void kneeStepsThroughItsThreeStates_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("n");
        QTest::newRow("channel 1") << "dbx_swKneeButton_1"
                                   << "stateDisplayWidget1" << 1;
        QTest::newRow("channel 2") << "dbx_swKneeButton_2"
                                   << "stateDisplayWidget2" << 7;
    }

    void kneeStepsThroughItsThreeStates()
    {
        QFETCH(QString, key);
        QFETCH(QString, display);
        QFETCH(int, n);
        // Starting at 1 makes the second click cross the wrap from 2 to 0, and the third returns
        // to where it began.
        loadKestrel(0, {{n, 1}});
        auto w = open(0);
        auto* k = child<CToggleControl>(*w, key.toLatin1().constData());
        auto* lamp = child<StateDisplayWidget>(*w, display.toLatin1().constData());
        // The lamp must already show the loaded state before any click.
        QCOMPARE(lamp->value(), 1);
        const int expected[] = {2, 0, 1};
        for (int v : expected) {
            click(k);
            // The host loop needs time to carry the click to the word and the change back to the
            // lamp, so both are read only after it has run.
            runHostLoopFor(10);
            QCOMPARE(m_fixture.word(0, n), v);
            QCOMPARE(lamp->value(), v);
        }
        // The other channel's knee stays.
        QCOMPARE(m_fixture.word(0, n == 1 ? 7 : 1), 0);
    }

    void kneeSlotsStepTheKnee()
    {
        // The knees start in different states so that the slots can be told apart: the first must
        // wrap from 2 to 0 and the second step from 0 to 1.
        loadKestrel(0, {{1, 2}, {7, 0}});
        auto w = open(0);
        // The slots are called by name, so a renamed slot still compiles and shows up only as a
        // word that didn't change.
        QMetaObject::invokeMethod(w.data(), "kneeButtonPushed");
        QMetaObject::invokeMethod(w.data(), "kneeButton2Pushed");
        runHostLoopFor(10);
        QCOMPARE(m_fixture.word(0, 1), 0);
        QCOMPARE(m_fixture.word(0, 7), 1);
    }

    void linkFromEitherKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("channel 1") << "dbx_swLinkButton_1";
        QTest::newRow("channel 2") << "dbx_swLinkButton_2";
    }

    void linkFromEitherKey()
    {
        QFETCH(QString, key);
        loadKestrel(2);
        auto w = open(2);
        auto* led = child<StateDisplayWidget>(*w, "linkLED");
        auto* led2 = child<StateDisplayWidget>(*w, "linkLED_2");
        QCOMPARE(led->value(), 0);
        auto* k = child<COnOffButton>(*w, key.toLatin1().constData());
        click(k);
        runHostLoopFor(20);
        // Both keys work the one link word, 12; the checks that follow make sure that keys, lamps
        // and flag of both channels agree with it, whichever key was clicked.
        QCOMPARE(m_fixture.word(2, 12), 1);
        QVERIFY(child<COnOffButton>(*w, "dbx_swLinkButton_1")->isOn());
        QVERIFY(child<COnOffButton>(*w, "dbx_swLinkButton_2")->isOn());
        QCOMPARE(led->value(), 1);
        QCOMPARE(led2->value(), 1);
        QVERIFY(w->linkFlag());
        // The key takes a click again once its press picture has had its time.
        QTRY_VERIFY(!k->tracking());
        // The second click must clear what the first one set, which shows that the key toggles the
        // link instead of just switching it on.
        click(k);
        runHostLoopFor(20);
        QCOMPARE(m_fixture.word(2, 12), 0);
        QCOMPARE(led->value(), 0);
        QCOMPARE(led2->value(), 0);
        QVERIFY(!w->linkFlag());
    }

    void linkFromTheConsole()
    {
        loadKestrel(0);
        // The editor opens with the link off, so what is checked below can only come from the
        // console's write. That write takes a parameter index, hence kFirstWord + 12, while load()
        // and word() count from the first word.
        auto w = open(0);
        // As the console reports it: never sent back.
        m_fixture.consoleWrites(0, kFirstWord + 12, 1);
        runHostLoopFor(10);
        QVERIFY(child<COnOffButton>(*w, "dbx_swLinkButton_1")->isOn());
        QVERIFY(w->linkFlag());
        QCOMPARE(child<StateDisplayWidget>(*w, "linkLED")->value(), 1);
        QCOMPARE(child<StateDisplayWidget>(*w, "linkLED_2")->value(), 1);
    }
};

// The editors are widgets and need an application object, which QTEST_MAIN creates before it runs
// the tests.
QTEST_MAIN(tst_DBX160)
#include "tst_dbx160.moc"
