// The rotary dial against a real console server: it shows the model's value, follows changes
// made elsewhere, writes the user's steps back for the console, and keeps the drag, click,
// table and time-step rules of the knob.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CDial.h"
#include "widgets/tests/ConsoleModelKit.h"
#include "widgets/addTimeScaleSample.h"

#include <QBuffer>
#include <QDataStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>
#include <thread>

namespace {

// Global element numbers of the console's element table.
constexpr int kChannel = 3;

// Bound through this address and kChannel, a dial ends at element kInputFader, index 0, channel 3.
// That is the same parameter the constructor below hands to ConsoleModelKit, so address, channel
// and constructor arguments have to change together.
const QString kFaderAddress = QStringLiteral("03kInputFader/kFader");

// sendEvent delivers at once and leaves the event with the caller, so the event can live on the
// stack and the dial's value can be checked as soon as this returns.
void sendKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// delta goes in as the vertical angle delta, in which Qt counts 120 for one ordinary notch. The
// pixel delta stays empty, so the dial has just the angle to go by.
void sendWheel(QWidget* w, int delta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// A point at angle degrees (from 12 o'clock, clockwise) and distance 40 from the centre of w.
QPointF atAngle(const QWidget* w, double degrees)
{
    // Works in global coordinates because sendMouse maps them back into the widget. For a 100 x
    // 100 widget, -135 degrees gives a point about 28 left of and 28 below the centre, and 90
    // degrees one 40 to its right.
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    const double cx = topLeft.x() + w->width() / 2;
    const double cy = topLeft.y() + w->height() / 2;
    const double r = degrees * std::acos(-1.0) / 180;
    return QPointF(cx + 40 * std::sin(r), cy - 40 * std::cos(r));
}

// Local and global position come from the same point, so the event is consistent whichever of the
// two the dial reads.
void sendMouse(QWidget* w, QEvent::Type type, const QPointF& global, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget* w, double degrees, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonPress, atAngle(w, degrees), Qt::LeftButton, Qt::LeftButton,
              modifiers);
}

// A Qt move event names no button of its own. The held left button appears in the buttons state,
// and a drag is recognised by that.
void moveTo(QWidget* w, double degrees)
{
    sendMouse(w, QEvent::MouseMove, atAngle(w, degrees), Qt::NoButton, Qt::LeftButton);
}

// On release Qt names the button that went up, while the buttons state no longer contains it. That
// is the reverse of the move above.
void release(QWidget* w, double degrees)
{
    sendMouse(w, QEvent::MouseButtonRelease, atAngle(w, degrees), Qt::LeftButton, Qt::NoButton);
}

} // namespace

class tst_Dial : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    // These three values choose the parameter behind watched() and setWatchedQuietly(). The tests
    // compare it with dials bound by kFaderAddress.
    tst_Dial() : ConsoleModelKit(kInputFader, 0, kChannel) {}

private:
    // The address has to be set before assignServerChannel, which does the binding. On return the
    // dial already shows the model's value, with no turn of the event loop in between. The caller
    // owns the dial, so it goes at the end of the test function, before cleanup() stops the
    // server.
    std::unique_ptr<CDial> boundDial(const QString& address = kFaderAddress)
    {
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        dial->setNamedAddress(address);
        m_server->assignServerChannel(dial.get(), kChannel);
        return dial;
    }

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so no
    // row sees the parameter values another row left behind.
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    // An unbound dial stands at its minimum, here a large negative number. That is why the tests
    // that use a dial without a server call setRange() and setValue() first. The page step of 10
    // is what the page keys move by further down.
    void constructedDialHasTheUnboundRange()
    {
        CDial dial(nullptr, "dial");
        QCOMPARE(dial.objectName(), QStringLiteral("dial"));
        QCOMPARE(dial.minimum(), -559038801);
        QCOMPARE(dial.maximum(), 2125315823);
        QCOMPARE(dial.value(), -559038801);
        QCOMPARE(dial.pageStep(), 10);
        QVERIFY(!dial.wrapping());
        QCOMPARE(dial.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(dial.currentImage(), -1);
        QCOMPARE(dial.sizeHint(), QSize(40, 30));
    }

    void boundDialShowsTheModelValue()
    {
        setWatchedQuietly(345);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        // Both spies are attached before the binding, because the signals looked for here are
        // emitted while assignServerChannel runs.
        QSignalSpy texts(dial.get(), &CDial::textualValueChange);
        QSignalSpy values(dial.get(), &CDial::memoryAPIValueChange);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);

        QVERIFY(dial->registered());
        QCOMPARE(dial->value(), 345);
        QCOMPARE(dial->minimum(), int(m_server->getIndParamMin(kInputFader, 0, kChannel)));
        QCOMPARE(dial->maximum(), int(m_server->getIndParamMax(kInputFader, 0, kChannel)));
        QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, kChannel)));
        // The first notification shows the texts even though nothing was written.
        QVERIFY(texts.count() >= 1);
        QString expected;
        QPixmap picture;
        // The server supplies the expected text for 345, so the test does not depend on how a
        // fader level is formatted. The picture is a second output that the call needs and the
        // test ignores.
        m_server->getDisplayStringForValue(kChannel, 0, expected, picture, 345, 0);
        QCOMPARE(texts.last().at(0).toString(), expected);
        QCOMPARE(values.last().at(0).toInt(), 345);
        QVERIFY(!markedForConsole(kInputFader, 0, kChannel));
    }

    void modelChangeMovesTheDial_data()
    {
        QTest::addColumn<bool>("fromReload");
        QTest::newRow("observer event") << false;
        QTest::newRow("reload") << true;
    }
    void modelChangeMovesTheDial()
    {
        QFETCH(bool, fromReload);
        setWatchedQuietly(100);
        auto dial = boundDial();
        QCOMPARE(dial->value(), 100);
        // Clears what setup may have left, so a mark found at the end can only come from the dial
        // following the model.
        clearConsoleMark(kInputFader, 0, kChannel);
        QSignalSpy values(dial.get(), &CDial::memoryAPIValueChange);
        if (fromReload) {
            setWatchedQuietly(600);
            dial->reloadMemoryAPIValues();
        } else {
            // Another source writes the parameter; the dial hears of it through the server.
            m_server->setIndParam(kInputFader, 0, kChannel, 600, TMemAPI::dirtyAllWOhvFlags(),
                                  TMemAPI::kNoPost);
            // The dial learns of the write while the host loop runs, hence the wait instead of an
            // immediate check. The write itself uses dirtyAllWOhvFlags, which must leave the
            // console's mark unset, or the check for that mark would fail without the dial having
            // done anything.
            m_server->trigerMemAPITask(kInputFader, 0, kChannel);
            QVERIFY(runHostLoopUntil([&] { return dial->value() == 600; }));
        }
        QCOMPARE(dial->value(), 600);
        // Guards the next line, since last() on an empty spy is not allowed.
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.last().at(0).toInt(), 600);
        // Following the model writes nothing back.
        QVERIFY(!markedForConsole(kInputFader, 0, kChannel));
        QCOMPARE(watched(), 600);
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setWatchedQuietly(100);
        auto dial = boundDial();
        setWatchedQuietly(700);
        CDial* d = dial.get();
        // join() returns once process() has finished on the other thread, while this thread has
        // not yet run its event loop. The dial must therefore still show 100. A dial that updated
        // itself on the calling thread would already show 700, and one that waited there for the
        // Qt thread would hang the join.
        std::thread([d] { d->process(nullptr, 0, 0); }).join();
        QCOMPARE(dial->value(), 100);
        QVERIFY(runHostLoopUntil([&] { return dial->value() == 700; }));
        QVERIFY(!markedForConsole(kInputFader, 0, kChannel));
    }

    // Arrow keys move by the single step of 1 and page keys by the page step of 10. The wheel
    // moves one step for each 120 of delta, so 240 gives 502, while 60 is less than a step and
    // leaves 500.
    void userStepWritesThroughTheServer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 501;
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << 501;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 499;
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << 499;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 510;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 490;
        QTest::newRow("wheel 240") << 0 << 240 << 502;
        QTest::newRow("wheel -120") << 0 << -120 << 499;
        QTest::newRow("wheel 60") << 0 << 60 << 500;
    }
    void userStepWritesThroughTheServer()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, expected);
        setWatchedQuietly(500);
        auto dial = boundDial();
        clearConsoleMark(kInputFader, 0, kChannel);
        // Key 0 marks a wheel row, in which the wheel column is used instead.
        if (key)
            sendKey(dial.get(), key);
        else
            sendWheel(dial.get(), wheel);
        QCOMPARE(dial->value(), expected);
        QCOMPARE(watched(), expected);
        // The row with wheel 60 moves nothing, so it must not leave a mark for the console either.
        // The other rows must.
        QCOMPARE(markedForConsole(kInputFader, 0, kChannel), expected != 500);
    }

    void resetCopyAndPaste()
    {
        setWatchedQuietly(500);
        auto dial = boundDial();
        const int def = m_server->getIndParamDefault(kInputFader, 0, kChannel);
        // If the default were 500, the checks after the reset would pass even if it did nothing.
        QVERIFY(def != 500);
        clearConsoleMark(kInputFader, 0, kChannel);
        dial->reset2defaults(0);
        QCOMPARE(watched(), def);
        QCOMPARE(dial->value(), def);
        QVERIFY(markedForConsole(kInputFader, 0, kChannel));

        setWatchedQuietly(321);
        // setWatchedQuietly changes the model without telling the dial, so the dial has to be
        // reloaded to stand at 321 before the copy.
        dial->reloadMemoryAPIValues();
        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            dial->copyParameters(out, 0);
        }
        QDataStream in(copied);
        TParamInfoReader record(&in);
        QVERIFY(record.ok());
        QCOMPARE(record.value, 321);
        QCOMPARE(int(record.channel), kChannel);

        setWatchedQuietly(10);
        dial->reloadMemoryAPIValues();
        // The reader above has consumed the first stream, so the paste gets a new one that starts
        // at the beginning of the same bytes. The model was moved to 10 in the meantime, so 321
        // can only come from the paste.
        QDataStream again(copied);
        dial->pasteParameters(again, 0);
        QCOMPARE(watched(), 321);
        QCOMPARE(dial->value(), 321);
    }

    void pasteOfAnotherParameterChangesNothing()
    {
        setWatchedQuietly(200);
        auto dial = boundDial();
        // The second dial is bound to another element on the same channel. Its record carries that
        // parameter's identity, and the fader's dial must refuse it instead of taking over the
        // bare value.
        auto other = boundDial(QStringLiteral("03kInputChannelOn/kChannelOn"));
        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            other->copyParameters(out, 0);
        }
        QDataStream in(copied);
        dial->pasteParameters(in, 0);
        QCOMPARE(watched(), 200);
        QCOMPARE(dial->value(), 200);
    }

    // With table 1, position 0 stands for parameter 44 and positions 1 to 42 stand for the
    // parameter one lower. The model's 20 therefore shows at position 21, and position 42 writes
    // 41.
    void lowShelfTableMapsPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("parameter");
        QTest::newRow("position 0 is the shelf") << 0 << 44;
        QTest::newRow("position 1") << 1 << 0;
        QTest::newRow("position 2") << 2 << 1;
        QTest::newRow("position 42") << 42 << 41;
    }
    void lowShelfTableMapsPositions()
    {
        QFETCH(int, position);
        QFETCH(int, parameter);
        setWatchedQuietly(20);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        // The table is chosen before the binding, because range and position are checked straight
        // after it and must already be in table positions, with a maximum of 42.
        dial->setTblLookup(1);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        QCOMPARE(dial->maximum(), 42);
        QCOMPARE(dial->value(), 21);
        dial->setValue(position);
        QCOMPARE(watched(), parameter);
        // And back: the model's value shows at the same position.
        dial->setValue(position == 10 ? 11 : 10);
        // The dial was just moved to another position, and setValue() writes to the model as well.
        // Row 42 runs so: 42 writes 41, the dial goes to 10, the model is put back to 41, and the
        // reload must bring the dial to 42 again.
        setWatchedQuietly(parameter);
        dial->reloadMemoryAPIValues();
        QCOMPARE(dial->value(), position);
    }

    void followingTheModelNeverWritesBack()
    {
        // The high shelf's value 44 lies beyond the knob's last position; showing it must not
        // turn it into the value of that position.
        setWatchedQuietly(10);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        dial->setTblLookup(2);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        QCOMPARE(dial->value(), 11);
        clearConsoleMark(kInputFader, 0, kChannel);
        // The quiet write sends no news by itself; trigerMemAPITask on the next line does. The
        // dial can then get no further than 42, and since setValue() normally writes through, the
        // model's 44 survives only if following takes a path that does not write.
        setWatchedQuietly(44);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        QVERIFY(runHostLoopUntil([&] { return dial->value() == 42; }));
        QCOMPARE(watched(), 44);
        QVERIFY(!markedForConsole(kInputFader, 0, kChannel));
    }

    // At 48 kHz a tenth of a millisecond is 4.8 samples. 480 samples are 10.0 ms, so one step up
    // is 10.1 ms or 484.8, cut to 484, and one step down is 9.9 ms or 475.2, cut to 475. Page up
    // takes ten steps to 11.0 ms, which is 528.
    void timeInSamplesStepsByATenthOfAMillisecond_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("480 up") << 480 << int(Qt::Key_Up) << 484;
        QTest::newRow("481 up") << 481 << int(Qt::Key_Up) << 484;
        QTest::newRow("480 down") << 480 << int(Qt::Key_Down) << 475;
        QTest::newRow("480 page up") << 480 << int(Qt::Key_PageUp) << 528;
    }
    void timeInSamplesStepsByATenthOfAMillisecond()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        m_server->setIndParam(kBackupCurrentFs, 0, 0, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // The expected numbers hold at 48 kHz only, so the test makes sure that the setting took
        // effect before it goes on.
        QCOMPARE(m_server->frequency(), 48.0);
        setWatchedQuietly(start);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        // Table id -7 selects the time steps. Without it the up key would add a single sample.
        dial->setTableId(-7);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        sendKey(dial.get(), key);
        QCOMPARE(dial->value(), expected);
        QCOMPARE(watched(), expected);
    }

    void timeStepWithoutServerDoesNothing()
    {
        CDial dial(nullptr, "dial");
        dial.setTableId(-7);
        dial.setRange(0, 1000);
        dial.setValue(480);
        // A step in time needs the server's sampling frequency, and this dial has no server, so
        // the value has to stay where it is.
        dial.addLine();
        QCOMPARE(dial.value(), 480);
        // The wheel does not care for the table.
        sendWheel(&dial, 120);
        QCOMPARE(dial.value(), 481);
    }

    // The time is rounded to tenths of a millisecond, the steps are added, and the result is cut
    // to whole samples. 4410 at 44.1 kHz is 100.0 ms, and 100.1 ms is 4414.41, hence 4414. The
    // long time is 4166.67 ms, rounded to 4166.7; with one step it is 4166.8 ms or 400012.8, hence
    // 400012.
    void addTimeScaleSampleTable_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("kHz");
        QTest::addColumn<int>("expected");
        QTest::newRow("4410 at 44.1 plus 1") << 4410 << 1 << 44.1 << 4414;
        QTest::newRow("480 at 48 plus 1") << 480 << 1 << 48.0 << 484;
        QTest::newRow("481 at 48 rounds to 10.0 ms") << 481 << 1 << 48.0 << 484;
        QTest::newRow("480 at 48 minus 1") << 480 << -1 << 48.0 << 475;
        QTest::newRow("1 s at 96 plus 1 ms") << 96000 << 10 << 96.0 << 96096;
        QTest::newRow("882 at 88.2 plus 0") << 882 << 0 << 88.2 << 882;
        QTest::newRow("0 at 44.1 plus 0") << 0 << 0 << 44.1 << 0;
        QTest::newRow("long time keeps its sum") << 400000 << 1 << 96.0 << 400012;
    }
    void addTimeScaleSampleTable()
    {
        QFETCH(int, value);
        QFETCH(int, step);
        QFETCH(double, kHz);
        QFETCH(int, expected);
        QCOMPARE(addTimeScaleSample(value, step, kHz), long(expected));
    }

    void dragFollowsTheTurnAndStopsAtTheLimit()
    {
        CDial dial(nullptr, "dial");
        // The size puts the centre at 50, 50, so that points at distance 40 lie inside the widget.
        dial.resize(100, 100);
        dial.setRange(0, 270);
        dial.setValue(0);
        QSignalSpy pressed(&dial, &CDial::dialPressed);
        QSignalSpy moved(&dial, &CDial::dialMoved);
        QSignalSpy released(&dial, &CDial::dialReleased);

        // The range of 270 units is turned through 270 degrees, so one unit answers to one degree.
        // The 27 moves of 10 degrees that follow take the dial from 0 to 270.
        press(&dial, -135);
        QCOMPARE(pressed.count(), 1);
        for (int degrees = -125; degrees <= 135; degrees += 10)
            moveTo(&dial, degrees);
        // dialPressed comes once for the press and once more during the moves.
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(dial.value(), 270);
        moveTo(&dial, 150);
        moveTo(&dial, 170);
        QCOMPARE(dial.value(), 270);
        // Back, but still beyond the pointer: the knob waits at its maximum.
        moveTo(&dial, 155);
        QCOMPARE(dial.value(), 270);
        // Past the pointer it turns back with the mouse.
        moveTo(&dial, 125);
        // Only the direction is checked, not an exact value, because the dial need not leave the
        // limit at the very angle at which it reached it.
        QVERIFY(dial.value() < 270);
        QCOMPARE(moved.last().at(0).toInt(), dial.value());
        release(&dial, 125);
        QCOMPARE(released.count(), 1);
    }

    void moveOfMoreThan135DegreesIsIgnored()
    {
        CDial dial(nullptr, "dial");
        dial.resize(100, 100);
        dial.setRange(0, 270);
        dial.setValue(0);
        press(&dial, -135);
        // From -135 to 45 is half a turn, for which neither direction is the shorter one. The move
        // must be dropped, not taken as a jump.
        moveTo(&dial, 45);
        QCOMPARE(dial.value(), 0);
    }

    void pressWithShiftOrControlDoesNothing_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("shift") << int(Qt::ShiftModifier);
        QTest::newRow("control") << int(Qt::ControlModifier);
    }
    void pressWithShiftOrControlDoesNothing()
    {
        QFETCH(int, modifier);
        CDial dial(nullptr, "dial");
        dial.resize(100, 100);
        dial.setRange(0, 270);
        dial.setValue(0);
        QSignalSpy pressed(&dial, &CDial::dialPressed);
        press(&dial, -135, Qt::KeyboardModifiers(modifier));
        // The move carries no modifier, so the press alone has to decide that no drag begins.
        moveTo(&dial, -100);
        QCOMPARE(dial.value(), 0);
        QCOMPARE(pressed.count(), 0);
    }

    void alternateParameterFollowsTheCurrentChannel()
    {
        // The dial serves window channel 5; its alternate parameter is the console's selected
        // channel's, however often the dial's tree is bound again.
        m_server->setCurrentChannel(2);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        dial->setAltNamedAddress(QStringLiteral("FEkInputChannelOn/kChannelOn"));
        dial->setNamedAddress(QStringLiteral("FEkInputFader/kFader"));
        m_server->assignServerChannel(dial.get(), 5);
        QVERIFY(dial->altNotifier());
        QCOMPARE(int(dial->altNotifier()->channel()), 2);
        // Binding to window channel 6 moves the dial's own parameter, while the alternate one must
        // stay on the selected channel 2.
        m_server->assignServerChannel(dial.get(), 6);
        QCOMPARE(int(dial->channel()), 6);
        QCOMPARE(int(dial->altNotifier()->channel()), 2);
    }

    // A press and release at one angle with no move between them is a click. It flips the
    // alternate parameter from 1 to 0 and back, while the fader stays at 400.
    void clickTogglesTheAlternateParameter()
    {
        setWatchedQuietly(400);
        m_server->setIndParam(kInputChannelOn, 0, kChannel, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        dial->resize(100, 100);
        dial->setAltNamedAddress(QStringLiteral("03kInputChannelOn/kChannelOn"));
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        QVERIFY(dial->altNotifier());
        QSignalSpy texts(dial.get(), &CDial::textualValueChange);
        QSignalSpy released(dial.get(), &CDial::dialReleased);

        press(dial.get(), 0);
        release(dial.get(), 0);
        QCOMPARE(m_server->getIndParam(kInputChannelOn, 0, kChannel), 0);
        QCOMPARE(dial->value(), 400);
        QCOMPARE(watched(), 400);
        QCOMPARE(released.count(), 1);
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("Off"));

        press(dial.get(), 0);
        release(dial.get(), 0);
        QCOMPARE(m_server->getIndParam(kInputChannelOn, 0, kChannel), 1);
        // The text for the state on is left to the server, so it is enough that the last text is
        // no longer the one for off.
        QVERIFY(texts.last().at(0).toString() != QStringLiteral("Off"));
    }

    void doubleClickTogglesTwice()
    {
        m_server->setIndParam(kInputChannelOn, 0, kChannel, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        dial->resize(100, 100);
        dial->setAltNamedAddress(QStringLiteral("03kInputChannelOn/kChannelOn"));
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        press(dial.get(), 0);
        release(dial.get(), 0);
        // Qt sends the double click in place of the second press. A dial that ignored it would
        // toggle once and leave the parameter at 0.
        sendMouse(dial.get(), QEvent::MouseButtonDblClick, atAngle(dial.get(), 0), Qt::LeftButton,
                  Qt::LeftButton);
        release(dial.get(), 0);
        QCOMPARE(m_server->getIndParam(kInputChannelOn, 0, kChannel), 1);
    }

    void clickWithoutAlternateOnlySignals()
    {
        CDial dial(nullptr, "dial");
        dial.resize(100, 100);
        dial.setRange(0, 270);
        dial.setValue(50);
        QSignalSpy pressed(&dial, &CDial::dialPressed);
        QSignalSpy released(&dial, &CDial::dialReleased);
        // The pointer is at 12 o'clock, which is not where 50 of 270 stands, so a dial that jumped
        // to the pointer would lose its value here.
        press(&dial, 0);
        release(&dial, 0);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(dial.value(), 50);
    }

    void alternateAddressModeShowsOnAndOff()
    {
        auto dial = std::make_unique<CDial>(nullptr, "dial");
        dial->setAltAddress(1);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        QSignalSpy texts(dial.get(), &CDial::textualValueChange);
        QSignalSpy atMinimum(dial.get(), &CDial::altAddressMode);
        // Entering the mode binds the dial to index 1 of the same element and channel, the number
        // given to setAltAddress above. The observer key on the lines below shows that the server
        // knows it there.
        dial->changeAltAddressMode(true);
        QCOMPARE(int(dial->index()), 1);
        QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 1, kChannel)));

        // In this mode the minimum reads OFF and a value above it reads ON. The altAddressMode
        // signal carries true at the minimum, so its flag is the reverse of the text.
        dial->setValue(dial->minimum() + 1);
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("ON"));
        QCOMPARE(atMinimum.last().at(0).toBool(), false);
        dial->setValue(dial->minimum());
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("OFF"));
        QCOMPARE(atMinimum.last().at(0).toBool(), true);
        QCOMPARE(m_server->getIndParam(kInputFader, 1, kChannel), dial->minimum());

        // Leaving the mode binds the named address's own index again.
        dial->changeAltAddressMode(false);
        QCOMPARE(int(dial->index()), 0);
        QCOMPARE(dial->value(), watched());
    }

    void unresolvedAddressOnlyMovesTheKnob()
    {
        setWatchedQuietly(500);
        auto dial = boundDial(QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        QCOMPARE(dial->globalElement(), -1);
        // With no parameter found there is no range from the server, so the test sets one. The key
        // then moves the knob from 10 to 11, and the fader keeps 500.
        dial->setRange(0, 100);
        dial->setValue(10);
        sendKey(dial.get(), Qt::Key_Up);
        QCOMPARE(dial->value(), 11);
        QCOMPARE(watched(), 500);
    }
};

// The class has Q_OBJECT in a .cpp file, so its meta-object code must be included below it;
// without that the program would not link.
APPSERVER_TEST_MAIN(tst_Dial)

#include "tst_dial.moc"
