// The toggle key against a real console server: what it writes for on and off, with its
// on-value, inverted logic and bit mask; what it shows of the model; its press, release and
// question; its pictures; and the channel select keys with their stereo sides and blinking.
// All but the pictures is the key logic the image key shares, tested here once for both.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/COnOffButton.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// Window channel that most tests bind to. Addresses starting with 03 name the same channel, and
// its own bit in a bit mask is 1 << 3 = 8.
constexpr int kChannel = 3;
// Parameters of the key selection.
constexpr int kKeySelectLayer = 23;
// Holds the selected channel: the select keys write it and light up by it.
constexpr int kKeySelectSelCh = 24;
constexpr int kKeySelectSelRmt1 = 25;
// Remembered side of the stereo output: 0 for left (channel 56), 1 for right (channel 57).
constexpr int kKeySelectSelStereo = 33;
// First of the remembered sides of the stereo inputs, one parameter per pair of channels from 32
// on; window channels 34 and 35 use 38 + 1 = 39.
constexpr int kKeySelectSelStIn1 = 38;

const QString kOnAddress = QStringLiteral("03kInputChannelOn/kChannelOn");
// A wide parameter for the on-values and the bits.
const QString kWideAddress = QStringLiteral("03kInputFader/kFader");
// One entry per window channel of the inputs.
const QString kPerChannelAddress = QStringLiteral("FEkInputChannelOn/kChannelOn");

// A select key of global channel c follows the selected channel; channel 56 ("38") stands
// for the stereo output.
QString selectAddress(int c)
{
    // The channel becomes two upper-case hex digits at the front of the address: 5 gives "05", 56
    // gives "38", 122 gives "7A". Without the padding, channels below 16 would lose a digit.
    return QStringLiteral("%1kBackupKeySelect/kKeySelectSelCh")
        .arg(QString::number(c, 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

// Three colours that differ clearly, so a single pixel tells which picture a key shows.
const QColor kOffColor(200, 0, 0);
const QColor kOnColor(0, 200, 0);
const QColor kTrackingColor(0, 0, 200);

QPixmap filled(const QColor& c, int w = 12, int h = 10)
{
    // A new pixmap has undefined contents until it is filled. The default 12 by 10 is the key size
    // in most tests here.
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// The colour of the erase pixmap the button shows.
QColor shownColor(const QWidget* w)
{
    // Without a picture the result is an invalid QColor, which equals none of the three test
    // colours. One pixel is enough because the pictures are filled evenly.
    const QPixmap pm = Qt3::erasePixmap(w);
    return pm.isNull() ? QColor() : pm.toImage().pixelColor(0, 0);
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    // The event's button is the one that changed, while held lists those still down afterwards. On
    // a release that button is already up, so held must be empty.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    // Press and release use the same point, which lies inside a 12 by 10 key, so the release is
    // not taken for one outside the key.
    sendMouse(w, QEvent::MouseButtonPress, QPoint(3, 3), button);
}

void release(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(3, 3), button);
}

void click(QWidget* w)
{
    press(w);
    release(w);
}

// Answers the next modal question with button, keeping its text and caption.
void answerQuestion(QMessageBox::StandardButton button, QString* text, QString* caption)
{
    // Must be called before the click that raises the question, since the click returns only after
    // the answer. The zero timer fires inside the question's own event loop. Both pointers have to
    // stay valid until then; if no message box is active, the strings keep their old contents.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        *caption = box->windowTitle();
        box->button(button)->click();
    });
}

} // namespace

// Each test gets a fresh server from init, and its keys are locals, so they are destroyed before
// cleanup stops that server. QObject has to stay the first base class, as moc requires.
class tst_OnOffButton : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

    std::unique_ptr<COnOffButton> button(const QString& address, int windowChannel = kChannel,
                                         bool selectMode = false)
    {
        // Builds a key with on and off pictures but no tracking picture; tests that need one add
        // it. The channel is assigned last: this connects the key to its parameter, and it shows
        // the model's value at once, so select mode and address must be in place by then.
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setOffState(filled(kOffColor));
        b->setOnState(filled(kOnColor));
        b->setSelectMode(selectMode);
        b->setNamedAddress(address);
        m_server->assignServerChannel(b.get(), windowChannel);
        return b;
    }
    // Puts the selection directly into the model as a starting state, without a key action.
    void selectQuietly(int channel) { setQuietly(kBackupKeySelect, kKeySelectSelCh, 0, channel); }

private slots:
    void init()
    {
        startServer();
        // Scaled pictures are stored under a button's name, and nearly all keys here are called
        // "key". An entry left by one test could otherwise show up in the next.
        QPixmapCache::clear();
    }
    void cleanup() { stopServer(); }

    void constructedButtonIsAnUnboundToggle()
    {
        COnOffButton b(nullptr, "key");
        QVERIFY(b.isCheckable());
        // Here -1 means that the key selects no channel.
        QCOMPARE(b.selectChannel(), -1);
        // In milliseconds; trackingPictureStaysForTheClickDelay counts on this default when it
        // sets no delay.
        QCOMPARE(b.clickDelay(), 100);
        QCOMPARE(b.onStateTrigger(), COnOffButton::buttonRelease);
        QCOMPARE(b.offStateTrigger(), COnOffButton::buttonRelease);
        QCOMPARE(b.numDefaultKind(), 0);
        QVERIFY(!b.disableAutoHide());
        // Without a server a click toggles the look and writes nothing.
        click(&b);
        QVERIFY(b.isOn());
    }

    // A clip value of 0 stands for the on-value 1, and any other is written as it is. Inverted
    // logic swaps the two ends, so on writes 0 and off writes 1.
    void clickWritesTheOnValue_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("clipValue");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("written");
        QTest::newRow("clip 0 writes 1") << kOnAddress << int(kInputChannelOn) << 0 << false << 1;
        QTest::newRow("clip 5 writes 5") << kWideAddress << int(kInputFader) << 5 << false << 5;
        QTest::newRow("inverted writes 0") << kOnAddress << int(kInputChannelOn) << 0 << true << 0;
    }
    void clickWritesTheOnValue()
    {
        QFETCH(QString, address);
        QFETCH(int, element);
        QFETCH(int, clipValue);
        QFETCH(bool, inverted);
        QFETCH(int, written);
        // Start from the value that shows the button off.
        setQuietly(element, 0, kChannel, inverted ? (clipValue ? clipValue : 1) : 0);
        // Built without the button() helper, because the on-value and the logic must be set before
        // the key is connected and judges the model's value for the first time.
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setBoolClipValue(clipValue);
        b->setInvertedLogic(inverted);
        b->setNamedAddress(address);
        m_server->assignServerChannel(b.get(), kChannel);
        QVERIFY(!b->isOn());
        // Cleared once the key is connected, so that a mark found later comes from the click.
        clearConsoleMark(element, 0, kChannel);
        click(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(param(element, 0, kChannel), written);
        QVERIFY(markedForConsole(element, 0, kChannel));
        // And back: off writes the other value.
        click(b.get());
        QVERIFY(!b->isOn());
        // The parameter goes 0, 5, 0 in the row with clip value 5, and 1, 0, 1 in the inverted
        // row.
        QCOMPARE(param(element, 0, kChannel), inverted ? 1 : 0);
    }

    void modelValueShowsOnOnlyForTheOnValue_data()
    {
        QTest::addColumn<int>("clipValue");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("clip 5, value 5") << 5 << false << 5 << true;
        // Being non-zero is not enough: with 5 as the on-value, a 1 shows the key off.
        QTest::newRow("clip 5, value 1") << 5 << false << 1 << false;
        QTest::newRow("clip 0, value 1") << 0 << false << 1 << true;
        QTest::newRow("inverted, value 1") << 0 << true << 1 << false;
        QTest::newRow("inverted, value 0") << 0 << true << 0 << true;
    }
    void modelValueShowsOnOnlyForTheOnValue()
    {
        QFETCH(int, clipValue);
        QFETCH(bool, inverted);
        QFETCH(int, value);
        QFETCH(bool, on);
        // Starts from a value other than the one to come, so the later write is a real change: 7
        // before a 0, and 0 before a 1 or 5.
        setQuietly(kInputFader, 0, kChannel, value == 0 ? 7 : 0);
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setBoolClipValue(clipValue);
        b->setInvertedLogic(inverted);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        // The foreign write that follows uses flags that leave this mark alone, so a mark found at
        // the end could only come from the key.
        clearConsoleMark(kInputFader, 0, kChannel);
        // Another source writes; the button hears of it through the server.
        m_server->setIndParam(kInputFader, 0, kChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // The notification is triggered separately for the parameter just written, and the key
        // follows while the host loop runs.
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        QVERIFY(runHostLoopUntil([&] { return b->isOn() == on; }));
        // In the rows that expect off, the key may be off from the start and the wait above ends
        // at once. The extra 20 ms let a wrong late change show itself.
        runHostLoopFor(20);
        QCOMPARE(b->isOn(), on);
        // Following the model writes nothing back.
        QVERIFY(!markedForConsole(kInputFader, 0, kChannel));
        QCOMPARE(param(kInputFader, 0, kChannel), value);
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress);
        // The quiet write does not reach the key, so it still shows off until process is called.
        setQuietly(kInputChannelOn, 0, kChannel, 1);
        COnOffButton* raw = b.get();
        // The join makes sure that process has returned on the other thread before the state is
        // checked, and that the raw pointer is used only while the key exists.
        std::thread([raw] { raw->process(nullptr, 0, 0); }).join();
        // Still off: the call from the other thread only hands the work over, and the state
        // changes once the host loop runs on the Qt thread.
        QVERIFY(!b->isOn());
        QVERIFY(runHostLoopUntil([&] { return b->isOn(); }));
        QVERIFY(!markedForConsole(kInputChannelOn, 0, kChannel));
    }

    // Bits outside the mask are kept. Switching on turns 0x01 into 0x01 | 0x30 | 0x08 = 0x39.
    // Switching off first clears the mask, 0x31 to 0x01, and then adds the own bit, which gives
    // 0x09.
    void bitMaskWritesItsBitsAndTheOwnChannelBit_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("readsOn");
        // Channel 3's own bit is 8.
        QTest::newRow("on sets the mask") << 0x30 << 0x01 << true << (0x01 | 0x30 | 0x08) << true;
        QTest::newRow("off clears the mask") << 0x30 << 0x31 << false << (0x01 | 0x08) << false;
        // Its own bit is always written, so the key reads on again.
        QTest::newRow("own bit alone as mask") << 0x08 << 0x00 << false << 0x08 << true;
    }
    void bitMaskWritesItsBitsAndTheOwnChannelBit()
    {
        QFETCH(int, mask);
        QFETCH(int, before);
        QFETCH(bool, switchOn);
        QFETCH(int, after);
        QFETCH(bool, readsOn);
        setQuietly(kInputFader, 0, kChannel, before);
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setBitMask(mask);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        // The key must start in the opposite state, or setOn would change nothing. In the last row
        // it reads on although the parameter is 0, because its own bit counts as set when reading.
        QCOMPARE(b->isOn(), !switchOn);
        clearConsoleMark(kInputFader, 0, kChannel);
        // Unlike a click on a key with a bit mask, setOn writes without asking a question.
        b->setOn(switchOn);
        QCOMPARE(param(kInputFader, 0, kChannel), after);
        QVERIFY(markedForConsole(kInputFader, 0, kChannel));
        // Reads the parameter back, so the comparison is with what was stored and not with the
        // state just requested.
        b->reloadMemoryAPIValues();
        QCOMPARE(b->isOn(), readsOn);
    }

    // One bit of the mask is enough: 0x10 & 0x30 is not zero. The key's own bit counts as set, so
    // in the second row (0x41 | 0x08) & 0x30 is 0 and shows off, while in the last 0x08 & 0x08
    // shows on.
    void bitMaskReadsAnyOfItsBits_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("a mask bit") << 0x30 << 0x10 << true;
        QTest::newRow("no mask bit") << 0x30 << 0x41 << false;
        QTest::newRow("own bit alone as mask") << 0x08 << 0x00 << true;
    }
    void bitMaskReadsAnyOfItsBits()
    {
        QFETCH(int, mask);
        QFETCH(int, value);
        QFETCH(bool, on);
        setQuietly(kInputFader, 0, kChannel, value);
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setBitMask(mask);
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        b->reloadMemoryAPIValues();
        QCOMPARE(b->isOn(), on);
    }

    void bitMaskOfAChannelBeyondTheWordSetsNoOwnBit()
    {
        // Window channel 35: no bit of an int stands for it.
        setQuietly(kInputFader, 0, 35, 0x01);
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setBitMask(0x30);
        // The FE address follows the window channel, which is how this key gets to channel 35; an
        // address starting with 03 names channel 3.
        b->setNamedAddress(QStringLiteral("FEkInputFader/kFader"));
        m_server->assignServerChannel(b.get(), 35);
        QCOMPARE(int(b->channel()), 35);
        b->setOn(true);
        // Just 0x01 | 0x30. Shifting a 32-bit int by 35 is undefined in C++, so an own bit must
        // not be worked out for such a channel.
        QCOMPARE(param(kInputFader, 0, 35), 0x31);
    }

    // The question depends on the state before the click: an unlit key offers to link, a lit one
    // to unlink. Yes switches the key, No leaves key and parameter alone.
    void bitMaskReleaseAsksFirst_data()
    {
        QTest::addColumn<bool>("startOn");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("off, yes") << false << int(QMessageBox::Yes) << "Link GEQ?" << true;
        QTest::newRow("off, no") << false << int(QMessageBox::No) << "Link GEQ?" << false;
        QTest::newRow("on, yes") << true << int(QMessageBox::Yes) << "Unlink GEQ?" << true;
        QTest::newRow("on, no") << true << int(QMessageBox::No) << "Unlink GEQ?" << false;
    }
    void bitMaskReleaseAsksFirst()
    {
        QFETCH(bool, startOn);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, toggles);
        const int before = startOn ? 0x30 : 0x00;
        setQuietly(kInputFader, 0, kChannel, before);
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setBitMask(0x30);
        b->setOffState(filled(kOffColor));
        // With a tracking picture an ordinary release keeps the key in tracking for the click
        // delay, so the check at the end shows that the question cuts this short.
        b->setTrackingState(filled(kTrackingColor));
        b->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(b.get(), kChannel);
        QCOMPARE(b->isOn(), startOn);
        clearConsoleMark(kInputFader, 0, kChannel);
        QString text;
        QString caption;
        // Armed before the click, which blocks in the modal question until a button is pressed.
        answerQuestion(QMessageBox::StandardButton(answer), &text, &caption);
        click(b.get());
        QCOMPARE(text, question);
        QCOMPARE(caption, m_server->componentName());
        // The comparison works as an exclusive or: a lit key answered with Yes ends off, an unlit
        // one answered with No stays off.
        QCOMPARE(b->isOn(), startOn != toggles);
        QCOMPARE(markedForConsole(kInputFader, 0, kChannel), toggles);
        if (!toggles)
            QCOMPARE(param(kInputFader, 0, kChannel), before);
        // The question ends the press at once.
        QVERIFY(!b->tracking());
        QVERIFY(!b->isDown());
    }

    // The window may close while the link question is open and take the button with it.
    void bitMaskQuestionOutlivingItsButtonChangesNothing()
    {
        setQuietly(kInputFader, 0, kChannel, 0);
        auto window = std::make_unique<QWidget>();
        // Owned by the window and not by a smart pointer, so that resetting the window deletes the
        // key with it.
        auto* b = new COnOffButton(window.get(), "key");
        b->setBitMask(0x30);
        b->setOffState(filled(kOffColor));
        b->setTrackingState(filled(kTrackingColor));
        b->setNamedAddress(kWideAddress);
        // Assigned through the window this time; the key is connected as one of its children.
        m_server->assignServerChannel(window.get(), kChannel);
        clearConsoleMark(kInputFader, 0, kChannel);
        bool windowWent = false;
        // The answer goes with this test should no question come.
        QObject answerScope;
        // The lambda holds the test's locals by reference. answerScope is declared after them and
        // is therefore destroyed first, which cancels a timer still pending.
        QTimer::singleShot(0, &answerScope, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            // Deletes the key while its own mouse handler is still waiting for the question to
            // return. After that the handler may touch the key's members only if it has made sure
            // that the key still exists.
            window.reset();
            windowWent = true;
        });
        // Turns null when the key is deleted. The release is sent only if the key outlived the
        // press, so the test holds whether the question comes at the press or at the release.
        const QPointer<QWidget> button(b);
        press(b);
        if (button)
            sendMouse(b, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton);
        QVERIFY(windowWent);
        // The server's count of open modal windows must return to zero even though the key that
        // raised the question is gone.
        QCOMPARE(m_server->modalCounter(), 0);
        QCOMPARE(param(kInputFader, 0, kChannel), 0);
        QVERIFY(!markedForConsole(kInputFader, 0, kChannel));
    }

    void pushTriggerSwitchesAtThePress()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress);
        b->setTrackingState(filled(kTrackingColor));
        // Only the trigger for switching on is changed; switching off keeps the default, the
        // release.
        b->setOnStateTrigger(COnOffButton::buttonPush);
        clearConsoleMark(kInputChannelOn, 0, kChannel);
        press(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(param(kInputChannelOn, 0, kChannel), 1);
        // The key has already switched at the press, so this release must not toggle it back. The
        // next press follows at once and counts, whereas after a switch made at the release a
        // press within the click delay is ignored.
        release(b.get());
        QVERIFY(b->isOn());
        // Switching off still waits for the release.
        press(b.get());
        QVERIFY(b->isOn());
        release(b.get());
        QVERIFY(!b->isOn());
        QCOMPARE(param(kInputChannelOn, 0, kChannel), 0);
    }

    void trackingPictureStaysForTheClickDelay_data()
    {
        QTest::addColumn<int>("delay");
        // A delay of -1 means that setClickDelay is not called and the built-in 100 ms apply.
        QTest::newRow("default") << -1;
        QTest::newRow("300 ms") << 300;
    }
    void trackingPictureStaysForTheClickDelay()
    {
        QFETCH(int, delay);
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(kOnAddress);
        b->setTrackingState(filled(kTrackingColor));
        if (delay >= 0)
            b->setClickDelay(delay);
        const int wait = delay >= 0 ? delay : 100;
        QCOMPARE(shownColor(b.get()), kOffColor);
        press(b.get());
        QVERIFY(b->tracking());
        // While the key is held, the tracking picture is read from staticPixmap; before the press
        // and after the delay the erase pixmap is checked instead.
        QCOMPARE(b->staticPixmap().toImage().pixelColor(0, 0), kTrackingColor);
        QElapsedTimer clock;
        // Started just before the release, because the click delay runs from there and not from
        // the press.
        clock.start();
        release(b.get());
        QVERIFY(b->isOn());
        // The state switches at the release, but the picture waits: the key is already on while it
        // still tracks.
        QVERIFY(b->tracking());
        // A second press during the delay is ignored.
        press(b.get());
        release(b.get());
        QVERIFY(b->isOn());
        // Waiting this way keeps the event loop running, without which the delay could not end.
        // The extra second is an upper limit for slow machines.
        QVERIFY(QTest::qWaitFor([&] { return !b->tracking(); }, wait + 1000));
        // The 5 ms of slack allow for a timer that fires slightly early.
        QVERIFY(clock.elapsed() >= wait - 5);
        QCOMPARE(shownColor(b.get()), kOnColor);
    }

    void withoutTrackingPictureTheReleaseEndsThePress()
    {
        // The helper sets no tracking picture, so there is nothing to keep on show and no delay to
        // wait for.
        auto b = button(kOnAddress);
        press(b.get());
        QVERIFY(b->tracking());
        release(b.get());
        QVERIFY(!b->tracking());
    }

    // Each row has just one reason to ignore the press: the first uses the left button on a
    // disabled key, the second the right button on an enabled one.
    void pressIsIgnoredWhenDisabledOrNotLeft_data()
    {
        QTest::addColumn<bool>("disabledUI");
        QTest::addColumn<int>("button");
        QTest::newRow("disabled UI") << true << int(Qt::LeftButton);
        QTest::newRow("right button") << false << int(Qt::RightButton);
    }
    void pressIsIgnoredWhenDisabledOrNotLeft()
    {
        QFETCH(bool, disabledUI);
        QFETCH(int, button);
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        // The fetched variable named button hides the helper function, which is why the call needs
        // this->.
        auto b = this->button(kOnAddress);
        b->setDisabledUI(disabledUI);
        clearConsoleMark(kInputChannelOn, 0, kChannel);
        press(b.get(), Qt::MouseButton(button));
        release(b.get(), Qt::MouseButton(button));
        QVERIFY(!b->isOn());
        QVERIFY(!b->tracking());
        QVERIFY(!markedForConsole(kInputChannelOn, 0, kChannel));
    }

    void picturesTakeTheOffPicturesSize()
    {
        COnOffButton first(nullptr, "sharedKey");
        // The off picture is set first because it fixes the key's size. The others are then scaled
        // to 12 by 10, down from 24 by 30 and up from 6 by 5.
        first.setOffState(filled(kOffColor, 12, 10));
        first.setOnState(filled(kOnColor, 24, 30));
        first.setTrackingState(filled(kTrackingColor, 6, 5));
        QCOMPARE(first.size(), QSize(12, 10));
        QCOMPARE(first.minimumSize(), QSize(12, 10));
        // Minimum and maximum are equal, so a layout cannot stretch the key away from its picture.
        QCOMPARE(first.maximumSize(), QSize(12, 10));
        QCOMPARE(first.onState().size(), QSize(12, 10));
        QCOMPARE(first.trackingState().size(), QSize(12, 10));

        // A button of the same name takes the scaled picture stored under the name.
        COnOffButton second(nullptr, "sharedKey");
        second.setOffState(filled(kOffColor, 12, 10));
        second.setOnState(filled(Qt::yellow, 24, 30));
        // A yellow picture was given, yet the key shows the green one stored by the first button.
        // Buttons that share a name must therefore be meant to share their pictures.
        QCOMPARE(second.onState().toImage().pixelColor(5, 5), kOnColor);
        // Another name scales its own.
        COnOffButton third(nullptr, "otherKey");
        third.setOffState(filled(kOffColor, 12, 10));
        third.setOnState(filled(Qt::yellow, 24, 30));
        QCOMPARE(third.onState().toImage().pixelColor(5, 5), QColor(Qt::yellow));
    }

    void shownPictureFollowsTheState()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 1);
        auto b = button(kOnAddress);
        QVERIFY(b->isOn());
        QCOMPARE(shownColor(b.get()), kOnColor);
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        // The quiet write sends no notification, so the key has to be told to read the model
        // again.
        b->reloadMemoryAPIValues();
        QCOMPARE(shownColor(b.get()), kOffColor);
    }

    void resetCopyAndPaste()
    {
        // The default is asked from the server, and 1 - def is the other value of this switch. The
        // test thus starts away from the default whichever of the two it is.
        const int def = m_server->getIndParamDefault(kInputChannelOn, 0, kChannel);
        setQuietly(kInputChannelOn, 0, kChannel, 1 - def);
        auto b = button(kOnAddress);
        QCOMPARE(b->isOn(), def == 0);
        clearConsoleMark(kInputChannelOn, 0, kChannel);
        b->reset2defaults(0);
        QCOMPARE(b->isOn(), def == 1);
        QCOMPARE(param(kInputChannelOn, 0, kChannel), def);
        QVERIFY(markedForConsole(kInputChannelOn, 0, kChannel));

        QByteArray copied;
        {
            // The inner block ends the writing stream before the bytes are read.
            QDataStream out(&copied, QIODevice::WriteOnly);
            b->copyParameters(out, 0);
        }
        QDataStream in(copied);
        // Reads the copy as a plain parameter record, which checks the stored value independently
        // of the paste below.
        TParamInfoReader record(&in);
        QVERIFY(record.ok());
        QCOMPARE(int(record.value), def);

        // Moves the model away from the copied value, so that the paste has something to change.
        setQuietly(kInputChannelOn, 0, kChannel, 1 - def);
        b->reloadMemoryAPIValues();
        QCOMPARE(b->isOn(), def == 0);
        // A new stream over the same bytes, because the first one has already been read.
        QDataStream again(copied);
        b->pasteParameters(again, 0);
        QCOMPARE(param(kInputChannelOn, 0, kChannel), def);
        QCOMPARE(b->isOn(), def == 1);

        // The alternative defaults change nothing.
        clearConsoleMark(kInputChannelOn, 0, kChannel);
        b->reset2AltDefaults(0);
        QCOMPARE(param(kInputChannelOn, 0, kChannel), def);
        QVERIFY(!markedForConsole(kInputChannelOn, 0, kChannel));
    }

    // The address follows the window channel. Channel 45 has no entry in this input parameter, so
    // the key hides and is not registered; assigning channel 3 brings it back.
    void addressOfAnotherChannelKindHidesTheButton()
    {
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setNamedAddress(kPerChannelAddress);
        // Shown first, so that being hidden afterwards is the work of the channel assignment.
        b->show();
        m_server->assignServerChannel(b.get(), 45);
        QVERIFY(b->isHidden());
        QVERIFY(!b->registered());
        m_server->assignServerChannel(b.get(), kChannel);
        QVERIFY(!b->isHidden());
        QVERIFY(b->registered());
    }

    void addressOfNoParameterDisablesTheButton()
    {
        setQuietly(kInputChannelOn, 0, kChannel, 0);
        auto b = button(QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        // An unknown parameter leaves the key visible but disabled, unlike a channel that the
        // address does not cover, which hides it.
        QVERIFY(!b->isEnabled());
        QVERIFY(!b->isHidden());
        // Called directly, since a disabled key takes no clicks. The write must not end up in the
        // on switch of the assigned channel.
        b->setOn(true);
        QCOMPARE(param(kInputChannelOn, 0, kChannel), 0);
    }

    // --- select keys ---

    void currentChannel_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("remoteTarget");
        QTest::addColumn<int>("current");
        QTest::newRow("input layer") << 0 << 0 << 12;
        // In this layer the result is the remote selection, here 1, counted from channel 58, which
        // gives 59.
        QTest::newRow("remote layer 1") << 3 << 0 << 58 + 1;
        // With this remote target the remote selection is passed over and the ordinary selected
        // channel counts again.
        QTest::newRow("remote target 5") << 3 << 5 << 12;
        QTest::newRow("layer beyond the remotes") << 9 << 0 << 12;
    }
    void currentChannel()
    {
        QFETCH(int, layer);
        QFETCH(int, remoteTarget);
        QFETCH(int, current);
        // The selected channel is 12, well away from 59, so the result shows which parameter it
        // was taken from.
        setQuietly(kBackupKeySelect, kKeySelectSelCh, 0, 12);
        setQuietly(kBackupKeySelect, kKeySelectLayer, 0, layer);
        setQuietly(kSetupRemote, 0, 0, remoteTarget);
        setQuietly(kBackupKeySelect, kKeySelectSelRmt1, 0, 1);
        QCOMPARE(getCurrentChannel(*m_server), current);
    }

    void selectKeyShowsAndMakesItsChannelCurrent()
    {
        selectQuietly(2);
        // Address and window channel differ on purpose: the key selects channel 5 from the
        // address, although its window channel is 0.
        auto b = button(selectAddress(5), 0, true);
        QCOMPARE(b->selectChannel(), 5);
        QCOMPARE(int(b->channel()), 0);
        QVERIFY(!b->isOn());
        click(b.get());
        QCOMPARE(m_server->currentChannel(), 5);
        QVERIFY(b->isOn());
        // Its channel is current: a click cannot switch it off.
        click(b.get());
        QVERIFY(b->isOn());
        QCOMPARE(m_server->currentChannel(), 5);

        // Another key takes the selection; this one follows without writing.
        auto other = button(selectAddress(9), 0, true);
        click(other.get());
        QCOMPARE(m_server->currentChannel(), 9);
        // The first key learns of the new selection by a notification, which is handled while the
        // host loop runs.
        QVERIFY(runHostLoopUntil([&] { return !b->isOn(); }));
    }

    void selectKeyOfTheCurrentChannelIsOnAtConnection()
    {
        selectQuietly(5);
        // No host loop runs before the check: the key has to read the selection while it is being
        // connected.
        auto b = button(selectAddress(5), 0, true);
        QVERIFY(b->isOn());
    }

    // One key serves both sides, 56 on the left and 57 on the right. Coming from another channel
    // it selects the remembered side; with one side already selected, a click moves to the other.
    void stereoOutputKey_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("onAtConnection");
        QTest::addColumn<int>("afterClick");
        QTest::newRow("another channel, left side") << 3 << 0 << false << 56;
        QTest::newRow("another channel, right side") << 3 << 1 << false << 57;
        QTest::newRow("left selected") << 56 << 0 << true << 57;
        QTest::newRow("right selected") << 57 << 1 << true << 56;
    }
    void stereoOutputKey()
    {
        QFETCH(int, current);
        QFETCH(int, side);
        QFETCH(bool, onAtConnection);
        QFETCH(int, afterClick);
        selectQuietly(current);
        setQuietly(kBackupKeySelect, kKeySelectSelStereo, 0, side);
        auto b = button(selectAddress(56), 0, true);
        QCOMPARE(b->selectChannel(), 56);
        // The key is built for channel 56 but is lit for 57 as well.
        QCOMPARE(b->isOn(), onAtConnection);
        // On a lit key the click switches it off, and the selection then takes the other side.
        click(b.get());
        QCOMPARE(m_server->currentChannel(), afterClick);
        // On in every row: after switching sides the selection still belongs to this key.
        QVERIFY(b->isOn());
    }

    void stereoInputKeySelectsItsSide_data()
    {
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("afterClick");
        QTest::newRow("stereo in 2, left remembered") << 34 << 3 << 0 << 34;
        QTest::newRow("stereo in 2, right remembered") << 34 << 3 << 1 << 35;
        QTest::newRow("stereo in 2, left selected") << 34 << 34 << 0 << 35;
        // The key can also be given the right channel of its pair; the click then moves from 39 to
        // its partner 38.
        QTest::newRow("stereo in 4, right selected") << 39 << 39 << 1 << 38;
    }
    void stereoInputKeySelectsItsSide()
    {
        QFETCH(int, windowChannel);
        QFETCH(int, current);
        QFETCH(int, side);
        QFETCH(int, afterClick);
        selectQuietly(current);
        // Window channels 34 and 35 both give pair 1, and 39 gives (39 - 32) / 2 = 3 by integer
        // division.
        const int pair = (windowChannel - 32) / 2;
        setQuietly(kBackupKeySelect, kKeySelectSelStIn1 + pair, 0, side);
        auto b = button(selectAddress(windowChannel), 0, true);
        click(b.get());
        QCOMPARE(m_server->currentChannel(), afterClick);
    }

    void selectKeyBlinksWhilePairedAndThePartnerIsCurrent()
    {
        // The pair switch set at channel 4 ties it to channel 5, the partner selected next.
        setQuietly(kInputPair, 0, 4, 1);
        selectQuietly(5);
        auto b = button(selectAddress(4), 0, true);
        QVERIFY(b->pairMode());
        QVERIFY(b->blinking());
        // The picture flips with the server's blink phase.
        QSet<QRgb> seen;
        QElapsedTimer clock;
        clock.start();
        // The loop has to last long enough to meet both blink phases. qWait runs the event loop,
        // without which the picture would not change.
        while (clock.elapsed() < 1300) {
            QTest::qWait(40);
            seen.insert(shownColor(b.get()).rgb());
        }
        QVERIFY(seen.contains(kOnColor.rgb()));
        QVERIFY(seen.contains(kOffColor.rgb()));

        // Selecting the key's own channel stops it.
        click(b.get());
        QCOMPARE(m_server->currentChannel(), 4);
        QVERIFY(!b->blinking());
        // The key must come to rest on the on picture, whichever phase it was in when blinking
        // stopped.
        QCOMPARE(shownColor(b.get()), kOnColor);
    }

    void blinkingStopsWithThePairSwitch()
    {
        setQuietly(kInputPair, 0, 4, 1);
        selectQuietly(5);
        auto b = button(selectAddress(4), 0, true);
        QVERIFY(b->blinking());
        // Only the pair switch changes here; channel 5 stays selected, so the blinking can end for
        // no other reason.
        m_server->setIndParam(kInputPair, 0, 4, 0, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputPair, 0, 4);
        QVERIFY(runHostLoopUntil([&] { return !b->blinking(); }));
        QVERIFY(!b->pairMode());
    }

    // Each row misses one condition: the selected channel is not the partner, the pair switch is
    // off, or the key is a stereo input, which stays steady although its pair switch is on.
    void selectKeysThatNeverBlink_data()
    {
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("paired");
        QTest::newRow("not a partner") << 4 << 7 << true;
        QTest::newRow("pair switch off") << 4 << 5 << false;
        QTest::newRow("stereo input") << 32 << 33 << true;
    }
    void selectKeysThatNeverBlink()
    {
        QFETCH(int, windowChannel);
        QFETCH(int, current);
        QFETCH(bool, paired);
        setQuietly(kInputPair, 0, windowChannel, paired ? 1 : 0);
        selectQuietly(current);
        auto b = button(selectAddress(windowChannel), 0, true);
        // The pair mode mirrors the switch alone, so it can be on while the key does not blink.
        QCOMPARE(b->pairMode(), paired);
        QVERIFY(!b->blinking());
    }

    void selectKeyOfAChannelBeyondTheConsoleIsDisabled()
    {
        // Window channel 122 lies past the last remote layer's channels.
        auto b = std::make_unique<COnOffButton>(nullptr, "key");
        b->setSelectMode(true);
        b->setNamedAddress(selectAddress(122));
        m_server->assignServerChannel(b.get(), 0);
        // The same value as on a key that was never connected, so a select channel of -1 has to be
        // expected after an assignment too.
        QCOMPARE(b->selectChannel(), -1);
        QVERIFY(!b->isEnabled());
        // A known selection is set so that a write by the disabled key would show as a change from
        // 3.
        selectQuietly(3);
        b->setOn(true);
        QCOMPARE(m_server->currentChannel(), 3);
    }
};

APPSERVER_TEST_MAIN(tst_OnOffButton)

#include "tst_onoffbutton.moc"
