// The dial switch: the off detent beyond one end of the knob's arc, reached by dragging, by one
// key step from the end of the range and by a console change, its first frame, and an off value
// outside the range that is shown without being written.
#include "DialGestures.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "imagewidgets/CDialSwitch.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DialGestures;

namespace {

// Shared by the watched element and the bound switches, so both refer to one channel.
constexpr int kChannel = 3;
const QString kFaderAddress = QStringLiteral("03kInputFader/kFader");

// Range 0..251 with the off value 0 at the minimum, its detent at -156 before the arc
// -132..150, and a strip of 55 frames.
std::unique_ptr<CDialSwitch> belowSwitch()
{
    auto dial = std::make_unique<CDialSwitch>(nullptr, "switch");
    dial->setGeometry(0, 0, 100, 100);
    dial->setImageList(QStringLiteral("ImgDialSwitch.png"));
    dial->setImageLookup(true);
    dial->setnSubImages(55);
    // The off value stays at its default 0, so the values 1 to 251 share the arc: 250 steps on 282
    // degrees, or 1.128 degrees each.
    dial->setRange(0, 251);
    dial->setMinDegree(-132);
    dial->setMaxDegree(150);
    dial->setOffDegree(-156);
    dial->setValue(1);
    return dial;
}

// The same range with the off value 251 at the maximum, its detent at 165 after the arc.
std::unique_ptr<CDialSwitch> aboveSwitch()
{
    auto dial = belowSwitch();
    dial->setMinDegree(-150);
    dial->setMaxDegree(132);
    dial->setOffDegree(165);
    // Moving the off value to the maximum turns the layout round: 0 to 250 are now the values on
    // the arc, and the detent lies past its upper end at 132.
    dial->setOffValue(251);
    dial->setValue(100);
    return dial;
}

} // namespace

// Checks a knob whose one off value has its own angle and frame apart from the arc. Two helpers
// build free-standing switches with the detent below or above the arc, and boundSwitch() makes one
// tied to the server. Values, key steps and drags are each taken onto the detent and off it, then
// the server tests show which of these changes are written. As init() and cleanup() run around
// each data row, a switch must not outlive its test.
class tst_DialSwitch : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    tst_DialSwitch() : ConsoleModelKit(kInputFader, 0, kChannel) {}

private:
    std::unique_ptr<CDialSwitch> boundSwitch(int offValue)
    {
        auto dial = std::make_unique<CDialSwitch>(nullptr, "switch");
        dial->setGeometry(0, 0, 100, 100);
        // The off value is set before the binding, so the range and value that arrive are judged
        // against it from the start. The caller owns the switch.
        dial->setOffValue(offValue);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        return dial;
    }

private slots:
    void initTestCase() { CImageServer::Instance(); }
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void constructedOnAtOne()
    {
        CDialSwitch dial(nullptr, "switch");
        // The range begins at 1 while the off value is 0, so a new switch is on with off one step
        // below it.
        QCOMPARE(dial.minimum(), 1);
        QCOMPARE(dial.value(), 1);
        QVERIFY(!dial.isOff());
        QCOMPARE(dial.offDegree(), -145.0);
        QCOMPARE(dial.offValue(), 0);
        // The values on the arc start at frame 4, and frame 0 is the off picture.
        QCOMPARE(dial.minIndex(), 4);
        // The off angle is normalised like the arc limits: 200 - 360 = -160.
        dial.setOffDegree(200);
        QCOMPARE(dial.offDegree(), -160.0);
    }

    void valueSitsAtItsAngleAndFrame_data()
    {
        QTest::addColumn<bool>("above");
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("off");
        QTest::newRow("off value, below") << false << 0 << -156.0 << 0 << true;
        QTest::newRow("first on value, below") << false << 1 << -132.0 << 4 << false;
        // The 51 frames 4 to 54 belong to the arc. The maximum works out to 4 + 51 = 55, one too
        // many, and is held at 54.
        QTest::newRow("maximum, below") << false << 251 << 150.0 << 54 << false;
        // 4 + 125 / (250 / 51) = 29.5
        QTest::newRow("middle, below") << false << 126 << 9.0 << 29 << false;
        // A value below the range is not clamped to the first value on the arc but counts as off.
        QTest::newRow("past the minimum is off") << false << -20 << -156.0 << 0 << true;
        QTest::newRow("off value, above") << true << 251 << 165.0 << 0 << true;
        QTest::newRow("minimum, above") << true << 0 << -150.0 << 4 << false;
        QTest::newRow("last on value, above") << true << 250 << 132.0 << 54 << false;
    }
    void valueSitsAtItsAngleAndFrame()
    {
        QFETCH(bool, above);
        QFETCH(int, value);
        QFETCH(double, angle);
        QFETCH(int, frame);
        QFETCH(bool, off);
        auto dial = above ? aboveSwitch() : belowSwitch();
        dial->setValue(value);
        QCOMPARE(dial->isOff(), off);
        // For 126 the angle is -132 + 125 * 282 / 250 = 9. It is computed in floating point, hence
        // the tolerance.
        QVERIFY(std::fabs(dial->angleOfValue() - angle) < 1e-9);
        QCOMPARE(dial->currentIndex(), frame);
        QCOMPARE(dial->classifyState(), QStringLiteral("CFader/switch/%1").arg(frame));
    }

    void keyStepsMoveOntoAndOffTheDetent_data()
    {
        QTest::addColumn<bool>("above");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("off");
        // A step that would pass the end of the arc stops on the detent, for a page step as well:
        // page down from 1 gives 0.
        QTest::newRow("down from 1 switches off") << false << 1 << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("page down from 1 switches off")
            << false << 1 << int(Qt::Key_PageDown) << 0 << true;
        // Leaving the detent lands on the nearest value of the arc whatever the step size, so page
        // up also gives 1 and not 10.
        QTest::newRow("up while off goes to 1") << false << 0 << int(Qt::Key_Up) << 1 << false;
        QTest::newRow("page up while off goes to 1")
            << false << 0 << int(Qt::Key_PageUp) << 1 << false;
        QTest::newRow("down from 2") << false << 2 << int(Qt::Key_Down) << 1 << false;
        QTest::newRow("up at the top stays") << false << 251 << int(Qt::Key_Up) << 251 << false;
        QTest::newRow("up from 250 switches off, above")
            << true << 250 << int(Qt::Key_Up) << 251 << true;
        // With the detent above, the directions swap: down is the way back on, and it lands on
        // 250.
        QTest::newRow("down while off goes to 250")
            << true << 251 << int(Qt::Key_Down) << 250 << false;
        QTest::newRow("up from 100, above") << true << 100 << int(Qt::Key_Up) << 101 << false;
    }
    void keyStepsMoveOntoAndOffTheDetent()
    {
        QFETCH(bool, above);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        QFETCH(bool, off);
        auto dial = above ? aboveSwitch() : belowSwitch();
        dial->setValue(start);
        DialGestures::key(dial.get(), QEvent::KeyPress, key);
        QCOMPARE(dial->value(), expected);
        QCOMPARE(dial->isOff(), off);
    }

    void emptyRangeShowsTheFirstOnFrame()
    {
        auto dial = belowSwitch();
        // With both ends equal the span is zero, and dividing by it would give an angle that is
        // not finite. The old value 1 is raised to 5.
        dial->setRange(5, 5);
        QCOMPARE(dial->value(), 5);
        QVERIFY(!dial->isOff());
        QCOMPARE(dial->currentIndex(), 4);
        QVERIFY(std::isfinite(dial->angleOfValue()));
        press(dial.get(), 0);
        // There is no second value to turn to, so a 60 degree drag has to leave the value at 5.
        sweep(dial.get(), 0, 60);
        QCOMPARE(dial->value(), 5);
    }

    void secondOffDoesNothing()
    {
        auto dial = belowSwitch();
        dial->setValue(0);
        QSignalSpy changed(dial.get(), &CDialSwitch::valueChanged);
        dial->setValue(0);
        // A value further below is the same off state, so it must neither emit a signal nor become
        // the stored value.
        dial->setValue(-5);
        QCOMPARE(changed.count(), 0);
        QVERIFY(dial->isOff());
    }

    void dragReachesTheDetentAndComesBack()
    {
        auto dial = belowSwitch();
        QSignalSpy moved(dial.get(), &CDialSwitch::dialMoved);
        // Value 1 sits at -132, so the grip is on the mark and knob and pointer start together.
        press(dial.get(), -132);
        sweep(dial.get(), -132, -175);
        QVERIFY(dial->isOff());
        QCOMPARE(dial->value(), 0);
        QCOMPARE(moved.last().at(0).toInt(), 0);
        QCOMPARE(dial->currentIndex(), 0);
        // Between the detent and the arc the switch stays off.
        sweep(dial.get(), -175, -140);
        QVERIFY(dial->isOff());
        // 1 + trunc(250 * 32 / 282 + 0.5) = 29
        sweep(dial.get(), -140, -100);
        QVERIFY(!dial->isOff());
        // Coming back past the detent the knob catches the pointer within a degree or two.
        QVERIFY2(std::abs(dial->value() - 29) <= 3, qPrintable(QString::number(dial->value())));
        release(dial.get(), -100);
    }

    void fineDragStopsAtTheDetent()
    {
        auto dial = belowSwitch();
        dial->setHighPrecision(true);
        press(dial.get(), -132, Qt::ShiftModifier);
        // 160 degrees of pointer are 40 of knob, far past the detent 24 away.
        sweep(dial.get(), -132, 68, Qt::ShiftModifier);
        QVERIFY(!dial->isOff());
        // 360 degrees back are 90 of knob, which would end at -172; the knob has to stop on the
        // detent at -156.
        sweep(dial.get(), 68, -292, Qt::ShiftModifier);
        QVERIFY(dial->isOff());
        // Turning back finely leaves the detent at once: it did not run on past it.
        sweep(dial.get(), -292, -172, Qt::ShiftModifier);
        QVERIFY(!dial->isOff());
        QVERIFY(dial->value() >= 1);
    }

    void shiftReleaseTakesTheNearerHalf_data()
    {
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("expected");
        // The gap -156..-132 is split at -144.
        QTest::newRow("near the detent") << -150.0 << 0;
        // A pointer past the detent also ends on it, as there is no position further out.
        QTest::newRow("beyond the detent") << -175.0 << 0;
        // 1 + trunc(250 * 32 / 282 + 0.5) = 29
        QTest::newRow("on the arc") << -100.0 << 29;
    }
    void shiftReleaseTakesTheNearerHalf()
    {
        QFETCH(double, to);
        QFETCH(int, expected);
        auto dial = belowSwitch();
        dial->setHighPrecision(true);
        press(dial.get(), -132, Qt::ShiftModifier);
        sweep(dial.get(), -132, to, Qt::ShiftModifier);
        // The fine drag has moved the knob by just a quarter of the way. The release puts it where
        // the pointer is, and that angle decides between off and on.
        key(dial.get(), QEvent::KeyRelease, Qt::Key_Shift);
        QCOMPARE(dial->value(), expected);
        QCOMPARE(dial->isOff(), expected == 0);
    }

    void consoleOffIsShownWithoutEcho()
    {
        setWatchedQuietly(300);
        auto dial = boundSwitch(0);
        // The server's range starts at 0, not at the 1 of a new switch, so the off value is now
        // the bottom of the range.
        QCOMPARE(dial->minimum(), 0);
        QCOMPARE(dial->value(), 300);
        clearConsoleMark();
        m_server->setIndParam(kInputFader, 0, kChannel, 0, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        // The change comes in through the host loop, so the test waits for the off state instead
        // of reading it at once.
        QVERIFY(runHostLoopUntil([&] { return dial->isOff(); }));
        QCOMPARE(dial->value(), 0);
        QVERIFY(!markedForConsole());
        // And on again.
        m_server->setIndParam(kInputFader, 0, kChannel, 40, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        QVERIFY(runHostLoopUntil([&] { return !dial->isOff(); }));
        QCOMPARE(dial->value(), 40);
        QVERIFY(!markedForConsole());
    }

    void userSwitchOffReachesTheServer()
    {
        // Starts on the lowest value of the arc, so that a single key step reaches the detent.
        setWatchedQuietly(1);
        auto dial = boundSwitch(0);
        clearConsoleMark();
        key(dial.get(), QEvent::KeyPress, Qt::Key_Down);
        QVERIFY(dial->isOff());
        QCOMPARE(watched(), 0);
        QVERIFY(markedForConsole());
        // Cleared between the two steps, so that the second check cannot be met by the mark of the
        // first.
        clearConsoleMark();
        key(dial.get(), QEvent::KeyPress, Qt::Key_Up);
        QCOMPARE(watched(), 1);
        QVERIFY(markedForConsole());
    }

    void offValueOutsideTheRangeIsNotWritten()
    {
        setWatchedQuietly(0);
        // With -1 as the off value, 0 is an ordinary value on the arc and the detent lies outside
        // the server's range.
        auto dial = boundSwitch(-1);
        clearConsoleMark();
        QSignalSpy changed(dial.get(), &CDialSwitch::valueChanged);
        key(dial.get(), QEvent::KeyPress, Qt::Key_Down);
        QVERIFY(dial->isOff());
        QCOMPARE(dial->value(), -1);
        QCOMPARE(changed.count(), 1);
        // Listeners are told the off value -1 even though the server keeps its 0.
        QCOMPARE(changed.last().at(0).toInt(), -1);
        QCOMPARE(watched(), 0);
        QVERIFY(!markedForConsole());
        // Back on at the knob's own value: shown again, still nothing written.
        key(dial.get(), QEvent::KeyPress, Qt::Key_Up);
        // The switch returns to 0, which the server has held all along, so there is no difference
        // to write.
        QVERIFY(!dial->isOff());
        QCOMPARE(dial->value(), 0);
        QCOMPARE(changed.last().at(0).toInt(), 0);
        QVERIFY(!markedForConsole());
    }
};

QTEST_MAIN(tst_DialSwitch)
#include "tst_dialswitch.moc"
