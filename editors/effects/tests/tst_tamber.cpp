// The Tamber phaser editor: the speed display's texts, the displays that follow their knobs,
// and the knobs, the mode numbers and the foot switch writing the unit's parameters.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/Tamber.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

using namespace EffectUnitTest;

// These are the indexes at which a unit's values lie in the kEffect element, as passed to
// writeModel, consoleWrites and param alike.
constexpr int kModeWord = 16;  // kEffectParam1
constexpr int kSpeedWord = 17; // kEffectParam2
constexpr int kBypassIndex = 52;

} // namespace

// Each test loads the effect into a unit, opens the editor on it and then works from one side: it
// writes as the console and looks at the widgets, or works a widget and reads the unit's
// parameter. form and the speed display tests need no unit and use a bare editor.
class tst_Tamber : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // Puts the unit's values in place before the editor is opened, so what the editor shows at
    // first comes from the model and not from its own defaults. Bypass is 0 unless a test asks
    // otherwise.
    void loadTamber(int unit, int mode, int speed, int bypass = 0)
    {
        QVERIFY(loadEffect(m_fixture.server(), unit, Tamber::kOwnType));
        writeModel(m_fixture.server(), kEffect, kModeWord, unit, mode);
        writeModel(m_fixture.server(), kEffect, kSpeedWord, unit, speed);
        writeModel(m_fixture.server(), kEffect, kBypassIndex, unit, bypass);
    }

    // The editor as its opener attaches it to a unit, shown.
    QPointer<Tamber> open(int unit) { return m_fixture.open<Tamber>(unit); }

private slots:
    // QtTest finds these slots by name on the test object itself, so the fixture's own functions
    // have to be forwarded.
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    // Runs before each test and each table row, with cleanup after it, so one row's writes are not
    // left for the next to deal with.
    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void form()
    {
        Tamber w;
        compareForm(w, "Tamber", "Tamber", QSize(200, 250));
        QCOMPARE(w.minimumSize(), QSize(200, 250));
        QCOMPARE(w.maximumSize(), QSize(200, 250));
        QCOMPARE(w.textLabel4->geometry(), QRect(0, 0, 200, 250));
        QCOMPARE(w.cDialHighPrecision_MODE->geometry(), QRect(26, 23, 65, 66));
        QCOMPARE(w.cIndicator_MODE->geometry(), QRect(20, 88, 72, 13));
        QCOMPARE(w.cDialSwitch_SPEED->geometry(), QRect(119, 23, 62, 66));
        QCOMPARE(w.cIndicator_SPEED->geometry(), QRect(124, 88, 44, 13));
        QCOMPARE(w.cOnOffButtonImages_Foot->geometry(), QRect(84, 146, 46, 67));
        QCOMPARE(w.cDialHighPrecision_MODE->namedAddress(),
                 QStringLiteral("FEkEffect/kEffectParam1"));
        QCOMPARE(w.cDialSwitch_SPEED->namedAddress(), QStringLiteral("FEkEffect/kEffectParam2"));
        QCOMPARE(w.cOnOffButtonImages_Foot->namedAddress(),
                 QStringLiteral("FEkEffect/kEffectBypass"));
        // The range starts at 1 although the speed can also be 0: the sync position lies below the
        // knob's minimum and is reached by stepping past it.
        QCOMPARE(w.cDialSwitch_SPEED->minimum(), 1);
        QCOMPARE(w.cDialSwitch_SPEED->maximum(), 251);
        QCOMPARE(w.cDialSwitch_SPEED->value(), 1);
        // Every picture the form names is drawn, a frame for each position.
        QCOMPARE(w.cDialHighPrecision_MODE->pictures().value(0).size(), QSize(65, 4 * 66));
        // The frames are stacked in one tall picture, so its height is the number of frames times
        // the height of one, here 52 * 66.
        QCOMPARE(w.cDialSwitch_SPEED->pictures().value(0).size(), QSize(62, 52 * 66));
        QCOMPARE(w.cIndicator_MODE->image().size(), QSize(72, 4 * 13));
        // The speed display has a single frame where the mode display has four. Only the value 0
        // has a picture, therefore, and the other speeds are written as text.
        QCOMPARE(w.cIndicator_SPEED->image().size(), QSize(44, 13));
        QCOMPARE(w.cIndicator_SPEED->fontImage().size(), QSize(6, 20 * 9));
        QCOMPARE(w.cOnOffButtonImages_Foot->image().size(), QSize(46, 4 * 67));
        QVERIFY(!w.cIndicator_SPEED->palette()
                     .brush(w.cIndicator_SPEED->backgroundRole())
                     .texture()
                     .isNull());
        QVERIFY(!w.textLabel4->palette().brush(w.textLabel4->backgroundRole()).texture().isNull());
        // Both displays wait for the pointer or a change.
        QVERIFY(w.cIndicator_MODE->isHidden());
        // isHidden looks at the widget's own state, so it tells something even here, where the
        // window is never shown; isVisible would be false for every child.
        QVERIFY(w.cIndicator_SPEED->isHidden());
    }

    // The speeds rise by equal ratios from 0.1 to 10 over 250 steps, that is 0.1 * 100^((value -
    // 1) / 250). Value 126 is halfway and gives 0.1 * 10 = 1.000; value 2 gives 0.102. Value 0
    // stands outside the scale as the sync position.
    void speedTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("text");
        const QString untouched = QStringLiteral("untouched");
        QTest::newRow("sync") << 0 << true << "SYNC ON";
        QTest::newRow("lowest") << 1 << true << "0.100";
        QTest::newRow("second") << 2 << true << "0.102";
        QTest::newRow("1 Hz") << 126 << true << "1.000";
        QTest::newRow("below 10 Hz") << 250 << true << "9.817";
        QTest::newRow("highest") << 251 << true << "10.00";
        QTest::newRow("above") << 252 << false << untouched;
        QTest::newRow("negative") << -1 << false << untouched;
        // The two extremes of int would show up a range check that overflows, for example one that
        // subtracts before it compares.
        QTest::newRow("most negative") << INT_MIN << false << untouched;
        QTest::newRow("largest") << INT_MAX << false << untouched;
    }

    void speedTexts()
    {
        QFETCH(int, value);
        QFETCH(bool, handled);
        QFETCH(QString, text);
        // Starts with a text the function never writes, so the refused rows prove that it leaves
        // the string alone as well as returning false.
        QString shown = QStringLiteral("untouched");
        QCOMPARE(Tamber::SpeedLookupFunc(shown, value), handled);
        QCOMPARE(shown, text);
    }

    void speedDisplayShows_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("text");
        // The sync position shows its picture; the others their text, and a speed beyond the
        // table the plain value over 25.
        QTest::newRow("sync") << 0 << true << QString();
        QTest::newRow("0.1 Hz") << 1 << false << "0.100";
        QTest::newRow("1 Hz") << 126 << false << "1.000";
        QTest::newRow("10 Hz") << 251 << false << "10.00";
        // The lookup refuses 252, so the display falls back to the plain quotient: 252 / 25 =
        // 10.08.
        QTest::newRow("beyond") << 252 << false << "10.08";
    }

    void speedDisplayShows()
    {
        QFETCH(int, speed);
        QFETCH(bool, picture);
        QFETCH(QString, text);
        Tamber w;
        CIndicator* d = w.cIndicator_SPEED;
        d->setValue(speed);
        // Works out from the display's public state whether a picture would be drawn: there must
        // be an image, and the value must be the index of one of its frames. With one frame that
        // holds for 0 alone.
        const bool drawsPicture = !d->image().isNull() && speed >= 0 && speed < d->nSubImages();
        QCOMPARE(drawsPicture, picture);
        if (!picture)
            QCOMPARE(d->valueText(), text);
    }

    // Values read while opening set the knobs silently, whereas a later write from the console
    // also brings up the display beside its knob. Both are checked in this order because a flash
    // on opening would hide what the later write does.
    void displaysFollowTheConsole()
    {
        loadTamber(0, 1, 126);
        auto w = open(0);
        QCOMPARE(w->cDialHighPrecision_MODE->value(), 1);
        QCOMPARE(w->cDialSwitch_SPEED->value(), 126);
        // Opening does not flash the displays.
        QVERIFY(w->cIndicator_SPEED->isHidden());
        QVERIFY(w->cIndicator_MODE->isHidden());
        m_fixture.consoleWrites(0, kSpeedWord, 251);
        QVERIFY(w->cIndicator_SPEED->isVisible());
        QCOMPARE(w->cIndicator_SPEED->valueText(), QStringLiteral("10.00"));
        m_fixture.consoleWrites(0, kModeWord, 3);
        QVERIFY(w->cIndicator_MODE->isVisible());
        QCOMPARE(w->cIndicator_MODE->value(), 3);
        // And go after the display time.
        QTRY_VERIFY_WITH_TIMEOUT(w->cIndicator_SPEED->isHidden(), 3000);
        // The display goes by itself after a while, so the check polls for up to three seconds
        // instead of waiting a fixed time.
        QTRY_VERIFY_WITH_TIMEOUT(w->cIndicator_MODE->isHidden(), 3000);
    }

    void displayShowsWhileThePointerIsOver()
    {
        loadTamber(0, 0, 10);
        auto w = open(0);
        // The signals are emitted directly, so the test does not depend on where the real pointer
        // is. Leaving must hide the display at once, without the delay that follows a change.
        emit w->cDialSwitch_SPEED->mouseEnter();
        QVERIFY(w->cIndicator_SPEED->isVisible());
        QCOMPARE(w->cIndicator_SPEED->valueText(), QStringLiteral("0.118"));
        emit w->cDialSwitch_SPEED->mouseLeave();
        QVERIFY(w->cIndicator_SPEED->isHidden());
        QVERIFY(w->cIndicator_MODE->isHidden());
    }

    void speedKnobWritesItsParameter()
    {
        // A unit other than 0 shows that the write goes to the unit the editor is attached to; the
        // last check makes sure that unit 0 keeps its 0.
        const int unit = 2;
        loadTamber(unit, 0, 100);
        auto w = open(unit);
        // Three wheel steps are three positions, 100 to 103, and 103 reads 0.1 * 100^(102 / 250) =
        // 0.655.
        turnWheel(w->cDialSwitch_SPEED, 3, QPointF(25, 25));
        QCOMPARE(m_fixture.param(unit, kSpeedWord), 103);
        QCOMPARE(w->cIndicator_SPEED->valueText(), QStringLiteral("0.655"));
        QCOMPARE(m_fixture.param(unit, kModeWord), 0);
        QCOMPARE(m_fixture.param(0, kSpeedWord), 0);
    }

    void speedKnobStepsIntoSync()
    {
        // A key step below the lowest speed is the sync position, which the display shows as
        // its picture; a step up leaves it again.
        loadTamber(0, 0, 1);
        auto w = open(0);
        CDialSwitch* knob = w->cDialSwitch_SPEED;
        knob->setFocus();
        QTest::keyClick(knob, Qt::Key_Down);
        // The host loop has to run before the model is read, here and after the other key and
        // mouse steps, so that what the knob set going is finished.
        runHostLoopFor(10);
        QCOMPARE(m_fixture.param(0, kSpeedWord), 0);
        QCOMPARE(w->cIndicator_SPEED->value(), 0);
        QVERIFY(w->cIndicator_SPEED->isVisible());
        QTest::keyClick(knob, Qt::Key_Up);
        runHostLoopFor(10);
        QCOMPARE(m_fixture.param(0, kSpeedWord), 1);
        QCOMPARE(w->cIndicator_SPEED->valueText(), QStringLiteral("0.100"));
    }

    // The numbers printed round the knob count from 1 and the stored modes from 0, so number 4
    // stores 3.
    void modeNumbersPickTheMode_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("mode");
        // The middles of the four numbers, in the window.
        QTest::newRow("1") << QPoint(33, 74) << 0;
        QTest::newRow("2") << QPoint(47, 80) << 1;
        QTest::newRow("3") << QPoint(62, 80) << 2;
        QTest::newRow("4") << QPoint(80, 74) << 3;
    }

    void modeNumbersPickTheMode()
    {
        QFETCH(QPoint, at);
        QFETCH(int, mode);
        const int unit = 1;
        // Starts from a mode other than the one to be picked, since otherwise a click that did
        // nothing would pass.
        loadTamber(unit, mode == 3 ? 0 : 3, 1);
        auto w = open(unit);
        CDialHighPrecision* knob = w->cDialHighPrecision_MODE;
        // The points are given in the window and the click needs them in the knob: with the knob
        // at (26, 23), the window's (33, 74) becomes (7, 51).
        QTest::mouseClick(knob, Qt::LeftButton, Qt::NoModifier, knob->mapFrom(w.data(), at));
        runHostLoopFor(10);
        QCOMPARE(m_fixture.param(unit, kModeWord), mode);
        QCOMPARE(w->cIndicator_MODE->value(), mode);
        QVERIFY(w->cIndicator_MODE->isVisible());
    }

    void footSwitchBypasses()
    {
        loadTamber(3, 0, 1, 0);
        auto w = open(3);
        COnOffButtonImages* foot = w->cOnOffButtonImages_Foot;
        // Kept as the picture of the working state, so the test need not know which of the four
        // frames that is.
        const int working = foot->imageIndex();
        // The stomp button, not the lamp above it, takes the click.
        QTest::mouseClick(foot, Qt::LeftButton, Qt::NoModifier, QPoint(16, 10));
        runHostLoopFor(20);
        QCOMPARE(m_fixture.param(3, kBypassIndex), 0);
        QTest::mouseClick(foot, Qt::LeftButton, Qt::NoModifier, QPoint(16, 38));
        QTRY_COMPARE(m_fixture.param(3, kBypassIndex), 1);
        // The bypass value can change while the button is still drawn pressed. Waiting for that to
        // end makes the next line compare resting pictures.
        QTRY_VERIFY(!foot->isPressedShown());
        QVERIFY(foot->imageIndex() != working);
        m_fixture.consoleWrites(3, kBypassIndex, 0);
        QCOMPARE(foot->imageIndex(), working);
    }

    // Losing the utility only greys the editor, and it comes back when the utility does. A change
    // of the unit's effect type closes it for good.
    void greyedWithoutTheUtilityClosedByAnotherType()
    {
        loadTamber(0, 0, 1);
        auto w = open(0);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        m_fixture.consoleWrites(0, 53, 0);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
        QVERIFY(w->cDialSwitch_SPEED->isHidden());
        m_fixture.consoleWrites(0, 53, 1);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(w->cDialSwitch_SPEED->isVisible());
        m_fixture.consoleWrites(0, kEffectTypeIndex, 7);
        // deleteLater is carried out only when its event is delivered, which a running test
        // function does not reach by itself, so it is delivered here. The QPointer then turns
        // null, which proves that the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }
};

QTEST_MAIN(tst_Tamber)
#include "tst_tamber.moc"
