// The picture radio button against a real console server: buttons on one parameter form one
// choice, the echo switches the others off, and the press picture holds off a second press.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CRadioButton.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kChannel = 3;
// kGateKeyIn: 0..2.
constexpr int kKeyIn = 2;
const QString kAddress = QStringLiteral("03kInputGate/kGateKeyIn");

// The default of 14 x 9 makes (13, 8) the last pixel of a button, which is the point one of the
// clicks uses.
QPixmap filled(const QColor& c, int w = 14, int h = 9)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// sendEvent() runs the widget's handler before it returns, so a test can check the button's state
// straight after the call. A release carries no held button, as Qt reports the buttons that remain
// down after the event.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void click(QWidget* w, const QPoint& at = QPoint(1, 1))
{
    sendMouse(w, QEvent::MouseButtonPress, at);
    sendMouse(w, QEvent::MouseButtonRelease, at);
}

} // namespace

// Every test gets its own server from init() and gives it up in cleanup(). The buttons are locals
// of the tests, so they are destroyed before the server they are bound to.
class tst_RadioButton : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    tst_RadioButton() : ConsoleModelKit(kInputGate, kKeyIn, kChannel) {}

private:
    // Hands back a bound button whose checked state already follows the model: the final reload
    // reads the parameter. A test therefore has to store the starting value before it calls this.
    std::unique_ptr<CRadioButton> radio(int onValue, const QString& address = kAddress)
    {
        auto b = std::make_unique<CRadioButton>(nullptr, "choice");
        b->setOffState(filled(Qt::red));
        b->setOnState(filled(Qt::green));
        b->setOnValue(onValue);
        b->setNamedAddress(address);
        m_server->assignServerChannel(b.get(), kChannel);
        b->reloadMemoryAPIValues();
        return b;
    }

private slots:
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void constructedButton()
    {
        CRadioButton b(nullptr, "choice");
        QCOMPARE(b.onValue(), 0);
        QCOMPARE(b.clickDelay(), 100);
        QCOMPARE(b.numDefaultKind(), 0);
        QVERIFY(b.isUndoEnable());
        QCOMPARE(b.focusPolicy(), Qt::NoFocus);
        b.setOffState(filled(Qt::red, 20, 11));
        QCOMPARE(b.size(), QSize(20, 11));
        QCOMPARE(b.maximumSize(), QSize(20, 11));
    }

    // The test starts from value 0, so a row may name only 1 or 2: with 0 the button at index 0
    // would never go off and the wait below would run out.
    void buttonsOnOneParameterFormOneChoice_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::newRow("third") << 2;
        QTest::newRow("second") << 1;
    }
    void buttonsOnOneParameterFormOneChoice()
    {
        QFETCH(int, clicked);
        setWatchedQuietly(0);
        std::vector<std::unique_ptr<CRadioButton>> buttons;
        for (int v = 0; v < 3; ++v)
            buttons.push_back(radio(v));
        QVERIFY(buttons[0]->isChecked());
        QVERIFY(!buttons[1]->isChecked());
        clearConsoleMark();
        // Any point of the button hits it.
        click(buttons[clicked].get(), QPoint(13, 8));
        QCOMPARE(watched(), clicked);
        QVERIFY(markedForConsole());
        QVERIFY(buttons[clicked]->isChecked());
        // The clicked button is checked at once, but the others learn of the new value from the
        // server's notification, which needs the host loop to run.
        QVERIFY(runHostLoopUntil([&] { return !buttons[0]->isChecked(); }));
        for (int v = 0; v < 3; ++v)
            QCOMPARE(buttons[v]->isChecked(), v == clicked);
    }

    void clickOnTheChosenButtonKeepsIt()
    {
        setWatchedQuietly(1);
        auto b = radio(1);
        QVERIFY(b->isChecked());
        clearConsoleMark();
        click(b.get());
        QVERIFY(b->isChecked());
        QVERIFY(!markedForConsole());
    }

    void echoIsNotWrittenBack()
    {
        setWatchedQuietly(0);
        auto b = radio(2);
        clearConsoleMark();
        // Stores 2 without the console's mark and then notifies the observers. If the button
        // answered the notification with a write of its own, the mark checked at the end would be
        // set.
        m_server->setIndParam(kInputGate, kKeyIn, kChannel, 2, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputGate, kKeyIn, kChannel);
        QVERIFY(runHostLoopUntil([&] { return b->isChecked(); }));
        QVERIFY(!markedForConsole());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setWatchedQuietly(0);
        auto b = radio(1);
        setWatchedQuietly(1);
        CRadioButton* raw = b.get();
        // No value travels with the call, so the button has to read the parameter itself. After
        // join() the call has returned and the button is still off, which shows that the work was
        // passed to the Qt thread's loop.
        std::thread([raw] { raw->process(nullptr, 0, 0); }).join();
        QVERIFY(!b->isChecked());
        QVERIFY(runHostLoopUntil([&] { return b->isChecked(); }));
    }

    void resetCopyAndPaste()
    {
        const int def = m_server->getIndParamDefault(kInputGate, kKeyIn, kChannel);
        // Picks a value that differs from the default: 2 when the default is 1, otherwise 1. The
        // button for the default then starts off, and the reset has something to change.
        setWatchedQuietly(def == 1 ? 2 : 1);
        auto b = radio(def);
        QVERIFY(!b->isChecked());
        b->reset2defaults(0);
        QVERIFY(b->isChecked());
        QCOMPARE(watched(), def);

        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            b->copyParameters(out, 0);
        }
        // Moves the model away from the copied value again, otherwise the checks after the paste
        // would hold even if it did nothing.
        setWatchedQuietly(def == 1 ? 2 : 1);
        b->reloadMemoryAPIValues();
        QVERIFY(!b->isChecked());
        QDataStream in(copied);
        b->pasteParameters(in, 0);
        QVERIFY(b->isChecked());
        QCOMPARE(watched(), def);
    }

    void trackingPictureHoldsOffASecondPress()
    {
        setWatchedQuietly(0);
        auto first = radio(1);
        first->setTrackingState(filled(Qt::blue));
        first->setClickDelay(200);
        click(first.get());
        QVERIFY(first->tracking());
        QCOMPARE(first->shownPicture().toImage().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(watched(), 1);
        // Switched off by another source while the press picture shows: a second click does
        // nothing until the delay has passed.
        setWatchedQuietly(0);
        first->reloadMemoryAPIValues();
        QVERIFY(!first->isChecked());
        click(first.get());
        QVERIFY(!first->isChecked());
        QCOMPARE(watched(), 0);
        QVERIFY(QTest::qWaitFor([&] { return !first->tracking(); }, 1500));
        click(first.get());
        QVERIFY(first->isChecked());
        QCOMPARE(watched(), 1);
    }

    // Without a press picture there is no delay to sit out, so tracking() ends in the release
    // itself.
    void withoutTrackingPictureTheReleaseEndsThePress()
    {
        auto b = radio(1);
        sendMouse(b.get(), QEvent::MouseButtonPress, QPoint(1, 1));
        QVERIFY(b->tracking());
        sendMouse(b.get(), QEvent::MouseButtonRelease, QPoint(1, 1));
        QVERIFY(!b->tracking());
    }

    void addressOfNoParameterDisablesTheButton()
    {
        setWatchedQuietly(0);
        auto b = radio(2, QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        QVERIFY(!b->isEnabled());
        // Set by code because a disabled widget gets no mouse events. The button stands for 2, so
        // the parameter staying at 0 shows that nothing was written.
        b->setChecked(true);
        QCOMPARE(watched(), 0);
    }
};

APPSERVER_TEST_MAIN(tst_RadioButton)

#include "tst_radiobutton.moc"
