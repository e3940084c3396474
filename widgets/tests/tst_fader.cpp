// The channel fader against a real console server: the travel follows the console's fader
// law, the user's drag, keys and wheel reach the console, changes made elsewhere move the
// thumb without an echo, and the picture shows the thumb over the parent's background. The
// binding, reset and value texts are the film-strip fader's too, tested here once for both.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "widgets/CFader.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>
#include <thread>

namespace {

// The fader address carries this channel as a two-digit upper-case hex prefix, so 3 is "03" and 60
// would be "3C". Change this constant and kFaderAddress together, or the tests watch one channel
// and bind another.
constexpr int kChannel = 3;
const QString kFaderAddress = QStringLiteral("03kInputFader/kFader");

// The thumb of the tests: 20 by 16 and solid red, on a fader 116 high, so that the thumb
// travels 100 pixels.
constexpr int kThumbWidth = 20;
constexpr int kThumbHeight = 16;
constexpr int kTravel = 100;

QPixmap thumb()
{
    QPixmap pm(kThumbWidth, kThumbHeight);
    pm.fill(Qt::red);
    return pm;
}

// Rounds as a slider divides a travel: to the nearest, halves up.
int nearest(double v)
{
    // Adding 0.5 and flooring sends a half upwards on both sides of zero: 2.5 gives 3 and -2.5
    // gives -2, where std::round would give -3.
    return int(std::floor(v + 0.5));
}

// Delivered synchronously straight to the widget, so the test needs neither a shown window nor
// keyboard focus, and the effect can be checked on the next line.
void sendKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// The delta goes in as the angle delta, in Qt's unit of 120 per notch; the pixel delta stays null.
// The result tells whether the widget kept the event, since a plain QWidget ignores wheel events.
bool sendWheel(QWidget* w, int delta)
{
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// As Qt has it, button is the one that caused the event and buttons are those held afterwards. So
// a move passes NoButton with the held button, and a release passes the released button with
// NoButton.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A form that counts the double clicks reaching it.
class Form : public QWidget
{
public:
    int doubleClicks = 0;

protected:
    // Qt hands a mouse event that a child ignores on to its parent, so a fader that let its double
    // click go would raise this count.
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

} // namespace

// QtTest calls init and cleanup around each data row, so a row starts with a freshly started
// server. The faders are locals of the test functions and are destroyed before cleanup stops the
// server they are bound to.
class tst_Fader : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    // The kit watches the same parameter that kFaderAddress names, so watched() reads what a bound
    // fader writes.
    tst_Fader() : ConsoleModelKit(kInputFader, 0, kChannel) {}

private:
    // A flipped channel-strip fader with the test thumb, bound to the input fader.
    std::unique_ptr<CFader> boundFader(bool flip = true, const QString& address = kFaderAddress,
                                       int channel = kChannel)
    {
        // There is no parent widget, so the returned pointer is the sole owner.
        auto f = std::make_unique<CFader>(nullptr, "fader");
        f->setThumbImage(thumb());
        f->resize(kThumbWidth, kThumbHeight + kTravel);
        f->setFlipValues(flip);
        f->setNamedAddress(address);
        // This call does the binding, and by then the address, flip and size must be set. The
        // value is read from the server here, which is why tests store the parameter before they
        // call boundFader().
        m_server->assignServerChannel(f.get(), channel);
        return f;
    }
    QString shownFor(int v) const
    {
        QString text;
        QPixmap picture;
        // Table 5 is the table a newly constructed fader uses, so this text can be compared with
        // what an untouched fader emits.
        m_server->getDisplayStringForValue(kChannel, 5, text, picture, v, 0);
        return text;
    }
    // Where the thumb of a flipped fader stands for parameter value v: the fader law's linear
    // position, counted from the top.
    int flippedPosition(int v) const
    {
        const int linear = TMemAPI::FaderConvertNonLinearToLinear(kInputFader, 0, v);
        // A linear value of 823 in a range up to 1023 gives (1023 - 823) * 100 / 1023 = 19.55, so
        // the thumb stands at 20. The maximum itself gives 0, the top of the travel.
        return nearest(double(watchedMax() - linear) * kTravel / watchedMax());
    }

private slots:
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void constructedFaderHasTheUnboundRange()
    {
        CFader f(nullptr, "fader");
        QCOMPARE(f.minValue(), -559038801);
        QCOMPARE(f.maxValue(), 2125315823);
        QCOMPARE(f.value(), -559038801);
        QCOMPARE(f.lineStep(), 1);
        QCOMPARE(f.pageStep(), 10);
        QCOMPARE(f.orientation(), Qt::Vertical);
        QCOMPARE(f.tableId(), 5);
        QVERIFY(!f.flipValues());
        QCOMPARE(f.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(f.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(f.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // The value equals the minimum, so the thumb is at the start. The span of this range is
        // 2684354624, more than a 32-bit int holds, so a position worked out from the plain int
        // difference of maximum and minimum would overflow.
        QCOMPARE(f.sliderPosition(), 0);
        f.setThumbImage(thumb());
        // The hint is the thumb across the travel and four thumbs along it: 20 by 64 here, and 80
        // by 16 once the fader lies flat.
        QCOMPARE(f.sizeHint(), QSize(kThumbWidth, 4 * kThumbHeight));
        f.setOrientation(Qt::Horizontal);
        QCOMPARE(f.sizeHint(), QSize(4 * kThumbWidth, kThumbHeight));
        // The policy turns with the travel.
        QCOMPARE(f.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(f.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    // The expected column is min + max - v, for example 0 + 1023 - 100 = 923 and -100 + 100 - 30 =
    // -30. The rows with a negative or off-centre range catch a flip written as max - v or as -v.
    void flipMapsTheRangeOntoItself_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("flipped");
        QTest::newRow("0..1023 bottom") << 0 << 1023 << 0 << 1023;
        QTest::newRow("0..1023 top") << 0 << 1023 << 1023 << 0;
        QTest::newRow("0..1023 inside") << 0 << 1023 << 100 << 923;
        QTest::newRow("-10..0 low end") << -10 << 0 << -10 << 0;
        QTest::newRow("-10..0 high end") << -10 << 0 << 0 << -10;
        QTest::newRow("-100..100") << -100 << 100 << 30 << -30;
    }
    void flipMapsTheRangeOntoItself()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, v);
        QFETCH(int, flipped);
        CFader f(nullptr, "fader");
        f.setRange(min, max);
        // While flipping is off, the transformation must hand the value back unchanged.
        QCOMPARE(f.applyFlipedTransformation(v), v);
        f.setFlipValues(true);
        QCOMPARE(f.applyFlipedTransformation(v), flipped);
        // Applying the flip twice must return the start value, because the same function serves
        // for both directions, console to widget and back.
        QCOMPARE(f.applyFlipedTransformation(flipped), v);
    }

    void unboundFaderMovesLinearly_data()
    {
        QTest::addColumn<int>("v");
        QTest::newRow("minimum") << 0;
        QTest::newRow("512") << 512;
        QTest::newRow("700") << 700;
        QTest::newRow("maximum") << 1023;
    }
    void unboundFaderMovesLinearly()
    {
        QFETCH(int, v);
        CFader f(nullptr, "fader");
        f.setThumbImage(thumb());
        f.resize(kThumbWidth, kThumbHeight + kTravel);
        f.setRange(0, 1023);
        // The fader is first moved off the value under test, so that the next call is a real
        // change. In the minimum row it could otherwise already stand at 0, and the check would
        // pass without any movement.
        f.setValue(v == 0 ? 1 : 0);
        f.setValue(v);
        QCOMPARE(f.available(), kTravel);
        // Without a flip the value grows downwards. 512 gives 512 * 100 / 1023 = 50.05, so 50, and
        // 700 gives 68.4, so 68.
        QCOMPARE(f.sliderPosition(), nearest(v * double(kTravel) / 1023));
        QCOMPARE(f.sliderRect(), QRect(0, f.sliderPosition(), kThumbWidth, kThumbHeight));
    }

    void emptyRangeOrTravelKeepsTheThumbAtTheStart()
    {
        CFader f(nullptr, "fader");
        f.setThumbImage(thumb());
        f.resize(kThumbWidth, kThumbHeight + kTravel);
        // Minimum and maximum are equal, so the span that a position would be divided by is zero.
        f.setRange(5, 5);
        f.setValue(5);
        QCOMPARE(f.sliderPosition(), 0);
        // No travel at all: a thumb as high as the fader.
        f.setRange(0, 100);
        f.resize(kThumbWidth, kThumbHeight);
        // 50 is halfway through the range, but half of a travel of zero pixels is still 0.
        f.setValue(50);
        QCOMPARE(f.available(), 0);
        QCOMPARE(f.sliderPosition(), 0);
    }

    void boundFaderFollowsTheFaderLaw_data()
    {
        QTest::addColumn<int>("v");
        QTest::newRow("0") << 0;
        QTest::newRow("200") << 200;
        QTest::newRow("600") << 600;
        QTest::newRow("823") << 823;
        QTest::newRow("maximum") << 1023;
    }
    void boundFaderFollowsTheFaderLaw()
    {
        QFETCH(int, v);
        // The quiet write leaves the console mark unset, which the last check of this test relies
        // on: binding a fader must not count as a change to send.
        setWatchedQuietly(v);
        auto f = boundFader();
        QCOMPARE(f->minValue(), int(m_server->getIndParamMin(kInputFader, 0, kChannel)));
        QCOMPARE(f->maxValue(), watchedMax());
        // The maximum is at the top.
        QCOMPARE(f->value(), watchedMax() - v);
        QCOMPARE(f->sliderPosition(), flippedPosition(v));
        QCOMPARE(f->classifyState(), QStringLiteral("CFader/fader/%1").arg(flippedPosition(v)));
        // The picture: the thumb where the position says, nothing elsewhere.
        const QImage picture = Qt3::erasePixmap(f.get()).toImage();
        QCOMPARE(picture.size(), f->size());
        // Eight rows below the thumb's upper edge is the middle of its 16 rows, so a position
        // wrong by a few pixels is left to the exact comparison above.
        QCOMPARE(QColor(picture.pixel(10, f->sliderPosition() + 8)), QColor(Qt::red));
        // Picks a row at the far end from the thumb. With the thumb at 80 it is row 2; with the
        // thumb at 20, which covers rows 20 to 35, it is row 114.
        const int away = f->sliderPosition() > kTravel / 2 ? 2 : kTravel + kThumbHeight - 2;
        QVERIFY(QColor(picture.pixel(10, away)) != QColor(Qt::red));
        QVERIFY(!markedForConsole());
    }

    void lawIsNotLinear()
    {
        // Without this the law rows above could not tell a linear travel from the law.
        QVERIFY(TMemAPI::FaderConvertNonLinearToLinear(kInputFader, 0, 200) != 200);
        setWatchedQuietly(200);
        auto f = boundFader();
        // A linear travel would put 200 at (1023 - 200) * 100 / 1023 = 80.4, so 80. The law has to
        // differ by at least one whole pixel here to be told apart.
        QVERIFY(f->sliderPosition() !=
                nearest(double(watchedMax() - 200) * kTravel / watchedMax()));
    }

    void pictureShowsTheParentThrough()
    {
        Form form;
        form.resize(100, 200);
        QImage background(100, 200, QImage::Format_RGB32);
        // Each background pixel stores its own coordinates, x in red and y in green. Any pixel
        // seen through the fader therefore tells exactly which spot of the parent it came from.
        // Both sides stay below 256, so the colours do not wrap.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x)
                background.setPixel(x, y, qRgb(x, y, 0));
        Qt3::setErasePixmap(&form, QPixmap::fromImage(background));
        auto* f = new CFader(&form, "fader");
        f->setThumbImage(thumb());
        f->setGeometry(30, 40, kThumbWidth, kThumbHeight + kTravel);
        f->setRange(0, 1023);
        // The maximum of an unflipped fader is at the bottom, so the thumb covers rows 100 to 115
        // and leaves the two background samples at rows 10 and 90 free.
        f->setValue(1023);
        QCOMPARE(f->sliderPosition(), kTravel);
        const QImage picture = Qt3::erasePixmap(f).toImage();
        // The fader sits at (30, 40) in the form, so its pixel (5, 10) must show the form's pixel
        // (35, 50).
        QCOMPARE(QColor(picture.pixel(5, 10)), QColor(qRgb(35, 50, 0)));
        QCOMPARE(QColor(picture.pixel(12, 90)), QColor(qRgb(42, 130, 0)));
        QCOMPARE(QColor(picture.pixel(5, kTravel + 3)), QColor(Qt::red));
    }

    void dragWritesThroughTheServer()
    {
        setWatchedQuietly(300);
        auto f = boundFader();
        // Cleared after binding, so that a mark found at the end can only come from the drag.
        clearConsoleMark();
        QSignalSpy begins(f.get(), &CSlider::alternativeDisplayBegin);
        QSignalSpy ends(f.get(), &CSlider::alternativeDisplayEnd);
        QSignalSpy pressed(f.get(), &CSlider::sliderPressed);
        QSignalSpy released(f.get(), &CSlider::sliderReleased);
        QSignalSpy moved(f.get(), &CSlider::sliderMoved);
        const int start = f->sliderPosition();
        // The drag goes up 40 pixels. With less room above it the thumb would stop at the end of
        // the travel, and start - 40 would be the wrong expectation.
        QVERIFY(start > 40);
        // The grip is 5 pixels inside the thumb. That offset has to be kept through the drag, so
        // that the thumb moves by the mouse's distance and does not jump to the pointer.
        const QPoint grip(10, start + 5);
        sendMouse(f.get(), QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f->stateCount(), 1);
        QCOMPARE(pressed.count(), 1);
        sendMouse(f.get(), QEvent::MouseMove, grip - QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f->sliderPosition(), start - 40);
        sendMouse(f.get(), QEvent::MouseButtonRelease, grip - QPoint(0, 40), Qt::LeftButton,
                  Qt::NoButton);

        // The position's linear value, counted from the top, turned into the parameter's.
        const int linear = watchedMax() - nearest(double(start - 40) * watchedMax() / kTravel);
        const int expected = TMemAPI::FaderConvertLinearToNonLinear(kInputFader, 0, linear);
        QCOMPARE(watched(), expected);
        QVERIFY(watched() > 300);
        QCOMPARE(f->value(), watchedMax() - expected);
        QVERIFY(markedForConsole());
        QVERIFY(!moved.isEmpty());
        QCOMPARE(released.count(), 1);
        // Begin and end must come as one pair per gesture, and the state count must return to
        // zero.
        QCOMPARE(begins.count(), 1);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(f->stateCount(), 0);
        QCOMPARE(f->state(), int(CSlider::Idle));
    }

    void pressBesideTheThumb_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("jumps");
        QTest::newRow("left does nothing") << int(Qt::LeftButton) << false;
        QTest::newRow("middle centres the thumb") << int(Qt::MiddleButton) << true;
    }
    void pressBesideTheThumb()
    {
        QFETCH(int, button);
        QFETCH(bool, jumps);
        setWatchedQuietly(1000);
        auto f = boundFader();
        const int start = f->sliderPosition();
        // The thumb then ends at row 34 at the latest, so the press at row 90 is certainly beside
        // it.
        QVERIFY(start < 20);
        clearConsoleMark();
        const QPoint beside(10, 90);
        const auto b = Qt::MouseButton(button);
        sendMouse(f.get(), QEvent::MouseButtonPress, beside, b, b);
        QCOMPARE(f->state(), int(jumps ? CSlider::Dragging : CSlider::Idle));
        sendMouse(f.get(), QEvent::MouseButtonRelease, beside, b, Qt::NoButton);
        if (jumps) {
            // The thumb's middle goes under the pointer: 90 - 16 / 2 = 82. That is far below the
            // start, so the parameter has to fall.
            QCOMPARE(f->sliderPosition(), 90 - kThumbHeight / 2);
            QVERIFY(watched() < 1000);
            QVERIFY(markedForConsole());
        } else {
            QCOMPARE(f->sliderPosition(), start);
            QCOMPARE(watched(), 1000);
            QVERIFY(!markedForConsole());
        }
    }

    void pressWithoutMovingShowsTheValueAgain()
    {
        setWatchedQuietly(500);
        auto f = boundFader();
        QSignalSpy texts(f.get(), &CFader::textualValueChange);
        const QPoint grip(10, f->sliderPosition() + 5);
        sendMouse(f.get(), QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(texts.count(), 1);
        QCOMPARE(texts.last().at(0).toString(), shownFor(500));
        // The thumb has 101 positions for 1024 values. A press that worked the value out again
        // from the position could shift 500 to a neighbour, so the stored value must stay as it
        // is.
        QCOMPARE(watched(), 500);
        QCOMPARE(f->value(), watchedMax() - 500);
    }

    // The release is sent as well as the press, because a release handled without its press would
    // emit an end with no matching begin.
    void rightClickIsNoGesture()
    {
        setWatchedQuietly(500);
        auto f = boundFader();
        QSignalSpy begins(f.get(), &CSlider::alternativeDisplayBegin);
        QSignalSpy ends(f.get(), &CSlider::alternativeDisplayEnd);
        QSignalSpy texts(f.get(), &CFader::textualValueChange);
        const QPoint grip(10, f->sliderPosition() + 5);
        sendMouse(f.get(), QEvent::MouseButtonPress, grip, Qt::RightButton, Qt::RightButton);
        QCOMPARE(f->stateCount(), 0);
        QCOMPARE(f->state(), int(CSlider::Idle));
        sendMouse(f.get(), QEvent::MouseButtonRelease, grip, Qt::RightButton, Qt::NoButton);
        QCOMPARE(begins.count(), 0);
        QCOMPARE(ends.count(), 0);
        QCOMPARE(texts.count(), 0);
    }

    void doubleClickStaysWithTheFader()
    {
        Form form;
        auto* f = new CFader(&form, "fader");
        f->setThumbImage(thumb());
        f->resize(kThumbWidth, kThumbHeight + kTravel);
        QSignalSpy ends(f, &CSlider::alternativeDisplayEnd);
        // The fader is unbound and at its minimum, so the thumb covers rows 0 to 15 and this point
        // grips it.
        const QPoint at(10, 5);
        sendMouse(f, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(f, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // Qt sends a double click in place of the second press, so the sequence is press, release,
        // double click, release.
        sendMouse(f, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(f, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(form.doubleClicks, 0);
        // The release after the double click ends no gesture it did not begin.
        QCOMPARE(ends.count(), 1);
        QCOMPARE(f->stateCount(), 0);
    }

    // A row uses either a key or a wheel delta and leaves the other at 0. The expected numbers are
    // parameter values: the flipped widget value moves the opposite way, so Key_Up takes it from
    // 523 to 522 and the parameter from 500 to 501.
    void userStepWritesThroughTheServer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("expected");
        QTest::newRow("up raises") << int(Qt::Key_Up) << 0 << 501;
        QTest::newRow("down lowers") << int(Qt::Key_Down) << 0 << 499;
        QTest::newRow("page up raises") << int(Qt::Key_PageUp) << 0 << 510;
        QTest::newRow("page down lowers") << int(Qt::Key_PageDown) << 0 << 490;
        QTest::newRow("home is the top") << int(Qt::Key_Home) << 0 << 1023;
        QTest::newRow("end is the bottom") << int(Qt::Key_End) << 0 << 0;
        QTest::newRow("wheel up 120") << 0 << 120 << 510;
        // Half a notch moves half a page step: 60 * 10 / 120 = 5. The next row's 12 gives exactly
        // one.
        QTest::newRow("wheel up 60") << 0 << 60 << 505;
        QTest::newRow("wheel down 12") << 0 << -12 << 499;
    }
    void userStepWritesThroughTheServer()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, expected);
        // The row for Home and the widget values below are written for this range, so a different
        // maximum should fail here first.
        QCOMPARE(watchedMax(), 1023);
        setWatchedQuietly(500);
        auto f = boundFader();
        clearConsoleMark();
        QSignalSpy texts(f.get(), &CFader::textualValueChange);
        if (key)
            sendKey(f.get(), key);
        else
            QVERIFY(sendWheel(f.get(), wheel));
        QCOMPARE(watched(), expected);
        QCOMPARE(f->value(), watchedMax() - expected);
        QVERIFY(markedForConsole());
        QVERIFY(!texts.isEmpty());
    }

    // The expected move is -delta * pageStep / 120, cut to an integer for each event. Turning the
    // wheel up lowers the value, as this fader is not flipped and has its minimum at the top.
    void wheelStepsDivideInIntegers_data()
    {
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("moved");
        QTest::newRow("60 with page 10") << 10 << 60 << 1 << -5;
        // One event gives 12 * 1 / 120, which is 0 in integers, so five of them still leave the
        // value at 500.
        QTest::newRow("12 with steps 1, five times") << 1 << 12 << 5 << 0;
        QTest::newRow("120 with steps 1") << 1 << 120 << 1 << -1;
        QTest::newRow("-240 with steps 1") << 1 << -240 << 1 << 2;
    }
    void wheelStepsDivideInIntegers()
    {
        QFETCH(int, pageStep);
        QFETCH(int, delta);
        QFETCH(int, events);
        QFETCH(int, moved);
        CFader f(nullptr, "fader");
        f.setThumbImage(thumb());
        f.resize(kThumbWidth, kThumbHeight + kTravel);
        f.setRange(0, 1000);
        f.setPageStep(pageStep);
        f.setValue(500);
        for (int i = 0; i < events; ++i)
            sendWheel(&f, delta);
        QCOMPARE(f.value(), 500 + moved);
    }

    void modelChangeMovesTheFaderWithoutEcho_data()
    {
        QTest::addColumn<bool>("fromReload");
        QTest::newRow("observer") << false;
        QTest::newRow("reload") << true;
    }
    void modelChangeMovesTheFaderWithoutEcho()
    {
        QFETCH(bool, fromReload);
        setWatchedQuietly(100);
        auto f = boundFader();
        clearConsoleMark();
        QSignalSpy texts(f.get(), &CFader::textualValueChange);
        if (fromReload) {
            // The fader does not notice a quiet write by itself, so the reload is what has to
            // fetch the 600.
            setWatchedQuietly(600);
            f->reloadMemoryAPIValues();
        } else {
            // The write and the trigger that tells the observers are separate calls. The host loop
            // then has to run until the notification has reached the fader.
            m_server->setIndParam(kInputFader, 0, kChannel, 600, TMemAPI::dirtyAllWOhvFlags(),
                                  TMemAPI::kNoPost);
            m_server->trigerMemAPITask(kInputFader, 0, kChannel);
            QVERIFY(runHostLoopUntil([&] { return f->value() == watchedMax() - 600; }));
        }
        QCOMPARE(f->value(), watchedMax() - 600);
        QCOMPARE(f->sliderPosition(), flippedPosition(600));
        QVERIFY(!texts.isEmpty());
        QCOMPARE(watched(), 600);
        // An echo would be the fader writing the value it has just received back to the server,
        // which would set this mark as a user's change does.
        QVERIFY(!markedForConsole());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setWatchedQuietly(100);
        auto f = boundFader();
        // Binding must have registered an observer under this key; the unknown name further down
        // must leave none.
        QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, kChannel)));
        setWatchedQuietly(700);
        CFader* raw = f.get();
        // The thread is joined at once, so the raw pointer outlives its use and the checks below
        // do not race with it.
        std::thread([raw] { raw->process(nullptr, 0, 0); }).join();
        // The call has returned but the old value still stands: the notification was passed on to
        // the Qt thread, and no widget state was changed from the other one. The new value arrives
        // once the host loop runs.
        QCOMPARE(f->value(), watchedMax() - 100);
        QVERIFY(runHostLoopUntil([&] { return f->value() == watchedMax() - 700; }));
        QVERIFY(!markedForConsole());
    }

    void resetWritesTheDefault_data()
    {
        QTest::addColumn<bool>("flip");
        QTest::newRow("plain") << false;
        QTest::newRow("flipped") << true;
    }
    void resetWritesTheDefault()
    {
        QFETCH(bool, flip);
        setWatchedQuietly(500);
        auto f = boundFader(flip);
        const int def = m_server->getIndParamDefault(kInputFader, 0, kChannel);
        // If the default were 500 already, a reset that wrote nothing would pass.
        QVERIFY(def != 500);
        clearConsoleMark();
        f->reset2defaults(0);
        QCOMPARE(watched(), def);
        // The server must get the default itself in both rows; the flip applies to the widget's
        // value alone.
        QCOMPARE(f->value(), flip ? watchedMax() - def : def);
        QVERIFY(markedForConsole());
    }

    void textByChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("tableId");
        // True where the fader must show the plain number in place of the server's text. The rows
        // sit on both sides of the limits: 57 and 74 take the server's text, while 58, 60 and 73
        // show the number.
        QTest::addColumn<bool>("raw");
        QTest::newRow("channel 0, table 5") << 0 << 5 << false;
        QTest::newRow("channel 0, table 1") << 0 << 1 << false;
        QTest::newRow("channel 57") << 57 << 5 << false;
        QTest::newRow("channel 58") << 58 << 5 << true;
        QTest::newRow("channel 60") << 60 << 5 << true;
        QTest::newRow("channel 73") << 73 << 5 << true;
        QTest::newRow("channel 74") << 74 << 5 << false;
        QTest::newRow("table past every table") << 0 << 100000 << false;
    }
    void textByChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, tableId);
        QFETCH(bool, raw);
        // A parameter with channels enough for the remote layers.
        const QString address =
            QString::number(channel, 16).rightJustified(2, QLatin1Char('0')).toUpper() +
            QStringLiteral("kSetupPGMChangeTable/kPGMChangeTable");
        // Stored before the fader is bound, because binding is what makes it read the value and
        // emit the text.
        m_server->setIndParam(kSetupPGMChangeTable, 0, channel, 42, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto f = std::make_unique<CFader>(nullptr, "fader");
        f->setTableId(tableId);
        // The table and the spy must be in place before the binding below, which emits the text
        // under test.
        QSignalSpy texts(f.get(), &CFader::textualValueChange);
        f->setNamedAddress(address);
        // The address names its own channel in hex, "3A" for 58, and that one wins over the 0
        // passed here, as the next check shows.
        m_server->assignServerChannel(f.get(), 0);
        QCOMPARE(int(f->channel()), channel);
        QCOMPARE(f->value(), 42);
        QVERIFY(!texts.isEmpty());
        QString shown;
        QPixmap picture;
        m_server->getDisplayStringForValue(channel, tableId, shown, picture, 42, 0);
        if (raw) {
            // If the server's text were "42" too, the row could not tell the plain number from the
            // table's text.
            QVERIFY(shown != QStringLiteral("42"));
            shown = QStringLiteral("42");
        }
        QCOMPARE(texts.last().at(0).toString(), shown);
    }

    void tableChoiceChangesTheText()
    {
        // Without this the table rows above could not tell table 5 from table 1.
        QString five;
        QString one;
        QPixmap picture;
        m_server->getDisplayStringForValue(0, 5, five, picture, 42, 0);
        m_server->getDisplayStringForValue(0, 1, one, picture, 42, 0);
        QVERIFY(five != one);
    }

    void unknownNameLeavesTheFaderDisabledAndShown()
    {
        setWatchedQuietly(500);
        // Must come before the binding that logs the message. QtTest also fails the test if the
        // expected message does not appear, so this checks the warning as well as silencing it.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("CFader.*names no parameter")));
        auto f = boundFader(true, QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        QVERIFY(!f->isEnabled());
        QVERIFY(!f->isHidden());
        QVERIFY(!m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, kChannel)));
        f->setRange(0, 1023);
        // With no parameter behind it the fader still accepts a range and a value, but the
        // console's 500 must survive.
        f->setValue(10);
        QCOMPARE(watched(), 500);
    }

    void channelPastTheElementWritesNothing()
    {
        // Channel 0x3C of an element of 40 channels.
        setWatchedQuietly(500);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("CFader.*channel 60")));
        auto f = boundFader(true, QStringLiteral("3CkInputFader/kFader"));
        QCOMPARE(int(f->channel()), 60);
        QVERIFY(!f->isEnabled());
        QSignalSpy texts(f.get(), &CFader::textualValueChange);
        f->setRange(0, 1023);
        f->setValue(10);
        // The spy was attached after the binding, so this covers the setRange and setValue calls:
        // an address past the element's channels must produce no text either.
        QVERIFY(texts.isEmpty());
        QCOMPARE(watched(), 500);
    }

    void addressWithoutTheChannelHidesTheFader()
    {
        Form form;
        auto* f = new CFader(&form, "fader");
        // With "FE" in front, the channel is the one given to assignServerChannel. 45 is past the
        // element's 40 channels and hides the fader; 3 is within them and must bring the same
        // fader back, enabled.
        f->setNamedAddress(QStringLiteral("FEkInputFader/kFader"));
        m_server->assignServerChannel(f, 45);
        QVERIFY(f->isHidden());
        m_server->assignServerChannel(f, kChannel);
        // The form is never shown, so isVisible() would be false in either case; isHidden() looks
        // at the fader's own state.
        QVERIFY(!f->isHidden());
        QVERIFY(f->isEnabled());
        QCOMPARE(int(f->channel()), kChannel);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it or its
// meta-object would not link.
APPSERVER_TEST_MAIN(tst_Fader)

#include "tst_fader.moc"
