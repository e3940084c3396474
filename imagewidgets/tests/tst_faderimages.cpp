// The film-strip fader: the frame its value shows, the press, fine mode and its end, keys and
// the wheel, the thumb's hover signals, and the binding against a real console server. Its
// reset and value texts are the channel fader's, tested once with it.
#include "ElementNumbers.h"
#include "StripFixtures.h"
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/ImageStrip.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace StripFixtures;

namespace {

constexpr int kChannel = 3;
const QString kFaderAddress = QStringLiteral("03kInputFader/kFader");

// A horizontal fader 100 wide whose thumb is 10 wide: 90 pixels of travel over 0..90, one
// value a pixel.
constexpr int kLength = 100;
constexpr int kThick = 20;
constexpr int kThumb = 10;
constexpr int kTravel = kLength - kThumb;

// The default range equals the travel, so a value and the pixel offset of the thumb are the same
// number: value 40 puts the thumb at x 40 to 49. Tests that need several values per pixel call
// setRange() again, as with 0..360, where one pixel is worth 4.
std::unique_ptr<CFaderImages> horizontalFader(int frames = 16, int max = kTravel)
{
    auto f = std::make_unique<CFaderImages>(nullptr, "imagefader");
    f->setOrientation(Qt::Horizontal);
    f->resize(kLength, kThick);
    f->setThumbImage(strip(QSize(kLength, kThick), frames, true));
    f->setSlider(QRect(0, 0, kThumb, kThick));
    f->setSliderRange(QRect(0, 0, kLength, kThick));
    f->setRange(0, max);
    return f;
}

// No orientation is set because a newly constructed fader is vertical, which
// constructedFaderHasTheRangeControlDefaults() checks. Vertical positions run against the values:
// value 0 sits at y 90 and value 90 at y 0.
std::unique_ptr<CFaderImages> verticalFader(int frames = 16)
{
    auto f = std::make_unique<CFaderImages>(nullptr, "imagefader");
    f->resize(kThick, kLength);
    f->setThumbImage(strip(QSize(kThick, kLength), frames, false));
    f->setSlider(QRect(0, 0, kThick, kThumb));
    f->setSliderRange(QRect(0, 0, kThick, kLength));
    f->setRange(0, kTravel);
    return f;
}

// Takes the thumb where it stands now, so call it after setValue() and again after each later
// value change. At value 0 the horizontal thumb covers x 0 to 9 and the integer centre is x 4; at
// value 40 it is x 44.
QPoint onThumb(const CFaderImages& f)
{
    return f.sliderRect().center();
}

} // namespace

// Most tests drive a free-standing fader through sent events and read its value back. The last
// three bind one to the server, and for those the order matters: set the parameter, then bind,
// then clear the console mark, so that only the action under test can set the mark again.
class tst_FaderImages : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    // The same element, index 0 and channel are passed to setIndParam() below and bound in
    // boundFader(), so the parameter the kit watches is the one the fader controls.
    tst_FaderImages() : ConsoleModelKit(kInputFader, 0, kChannel) {}

private:
    // Sets no range and no value: both have to come from the server through the binding. A test
    // must therefore put the parameter in place with setWatchedQuietly() before calling this, and
    // the flip is set before the address and channel are assigned.
    std::unique_ptr<CFaderImages> boundFader(bool flip)
    {
        auto f = std::make_unique<CFaderImages>(nullptr, "imagefader");
        f->resize(kThick, kLength);
        f->setThumbImage(strip(QSize(kThick, kLength), 8, false));
        f->setSlider(QRect(0, 0, kThick, kThumb));
        f->setSliderRange(QRect(0, 0, kThick, kLength));
        f->setFlipValues(flip);
        f->setNamedAddress(kFaderAddress);
        // The server is given a plain pointer while the caller owns the fader. The fader is
        // destroyed when the test function returns, which is before cleanup() stops the server.
        m_server->assignServerChannel(f.get(), kChannel);
        return f;
    }

private slots:
    // Runs once, ahead of all tests, so that the strips which shippedStripsFitTheirFaders() loads
    // by name can be found.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    // Qt Test calls init() and cleanup() around each data row, not just each function, so no row
    // sees the server of the row before.
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void constructedFaderHasTheRangeControlDefaults()
    {
        CFaderImages f(nullptr, "imagefader");
        QCOMPARE(f.minValue(), 0);
        QCOMPARE(f.maxValue(), 99);
        QCOMPARE(f.value(), 0);
        QCOMPARE(f.lineStep(), 1);
        QCOMPARE(f.pageStep(), 10);
        QCOMPARE(f.orientation(), Qt::Vertical);
        QCOMPARE(f.tableId(), 5);
        // This constructor takes two corners, both inside the rectangle, so the default thumb is
        // 13 wide and 17 high, not 12 by 16.
        QCOMPARE(f.slider(), QRect(QPoint(0, 0), QPoint(12, 16)));
        QVERIFY(f.highPrecisionFlag());
        QCOMPARE(f.focusPolicy(), Qt::ClickFocus);
    }

    void valueShowsItsFrame_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("frame");
        // 16 frames: frame = (int)(15 * (value - min) / (max - min)).
        QTest::newRow("horizontal minimum") << false << 0 << 90 << 0 << 0;
        QTest::newRow("horizontal maximum") << false << 0 << 90 << 90 << 15;
        // 15 * 45 / 90 is 7.5 and the fraction is cut, not rounded, so the frame is 7.
        QTest::newRow("horizontal 45") << false << 0 << 90 << 45 << 7;
        // 15 * 89 / 90 is 14.83, which is cut to 14: the last frame appears only at the maximum
        // itself.
        QTest::newRow("horizontal 89") << false << 0 << 90 << 89 << 14;
        // The distance from the minimum counts, not the value: -15 is 45 above -60 in a range of
        // 90, the same as the row above with 45.
        QTest::newRow("negative range middle") << false << -60 << 30 << -15 << 7;
        QTest::newRow("vertical 30") << true << 0 << 90 << 30 << 5;
        QTest::newRow("vertical maximum") << true << 0 << 90 << 90 << 15;
        // With minimum and maximum equal the formula would divide by zero; the first frame is
        // expected instead.
        QTest::newRow("empty range") << false << 7 << 7 << 7 << 0;
    }
    void valueShowsItsFrame()
    {
        QFETCH(bool, vertical);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, frame);
        auto f = vertical ? verticalFader() : horizontalFader();
        f->setRange(min, max);
        f->setValue(value);
        // Checked twice, once from what is drawn and once from what the fader reports, so a right
        // number with a wrong picture fails as well. The 16 has to match the default frame count
        // of the two builders.
        QCOMPARE(shownFrame(f.get(), 16), frame);
        QCOMPARE(f->currentFrame(), frame);
    }

    void missingStripDrawsThePlaceholder()
    {
        auto f = horizontalFader();
        f->setThumbImage(QPixmap());
        const QImage shown = f->grab().toImage();
        // Same size and format as the grabbed picture, because images that differ in either
        // compare as unequal and the check below would then pass without anything having been
        // drawn.
        QImage blank(shown.size(), shown.format());
        blank.fill(Qt::transparent);
        QVERIFY(shown != blank);
    }

    void valueAndPosition_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("horizontal start") << false << 0 << 0;
        QTest::newRow("horizontal 30") << false << 30 << 30;
        QTest::newRow("horizontal end") << false << 90 << 90;
        // A vertical fader has its maximum at the top.
        QTest::newRow("vertical 0 at the bottom") << true << 0 << 90;
        // 90 pixels of travel less 30 gives 60, counted from the top.
        QTest::newRow("vertical 30") << true << 30 << 60;
        QTest::newRow("vertical maximum at the top") << true << 90 << 0;
    }
    void valueAndPosition()
    {
        QFETCH(bool, vertical);
        QFETCH(int, value);
        QFETCH(int, position);
        auto f = vertical ? verticalFader() : horizontalFader();
        f->setValue(value);
        QCOMPARE(f->sliderPosition(), position);
        // The way back from position to value is checked with the same pair, so the two
        // conversions must be exact inverses here.
        QCOMPARE(f->valueFromPosition(position), value);
    }

    void valueChangeTellsThePosition()
    {
        auto f = horizontalFader();
        // sliderMoved is overloaded, so the variant that carries a point has to be picked by its
        // argument type. It is expected from a plain setValue() too, not only from a drag.
        QSignalSpy moved(f.get(), qOverload<const QPoint&>(&CFaderImages::sliderMoved));
        f->setValue(40);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.last().at(0).toPoint(), QPoint(40, 0));
    }

    void leftPressBesideTheThumbChangesNothing()
    {
        auto f = horizontalFader();
        f->setValue(20);
        // At value 20 the thumb covers x 20 to 29, so x 70 is well off it. The release is sent as
        // well, since the value could also be changed there.
        sendMouse(f.get(), QEvent::MouseButtonPress, QPoint(70, 10), Qt::LeftButton,
                  Qt::LeftButton);
        QCOMPARE(f->value(), 20);
        sendMouse(f.get(), QEvent::MouseButtonRelease, QPoint(70, 10), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(f->value(), 20);
        QCOMPARE(f->stateCount(), 0);
    }

    void middlePressCentresTheThumb()
    {
        auto f = horizontalFader();
        f->setValue(20);
        sendMouse(f.get(), QEvent::MouseButtonPress, QPoint(70, 10), Qt::MiddleButton,
                  Qt::MiddleButton);
        // The thumb is 10 wide, so centring it on x 70 puts its left edge at 65, which is also the
        // value at one value per pixel.
        QCOMPARE(f->sliderPosition(), 70 - kThumb / 2);
        QCOMPARE(f->value(), 65);
        sendMouse(f.get(), QEvent::MouseButtonRelease, QPoint(70, 10), Qt::MiddleButton,
                  Qt::NoButton);
        QCOMPARE(f->value(), 65);
    }

    void fineModeStepsPerMoveWhateverTheDistance_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("change");
        // 0..360 over 90 pixels: a pixel is worth 4, a fine step 1. The move that enters fine
        // mode only marks where it starts.
        QTest::newRow("slow right") << false << 1 << 3 << 2;
        // Three moves of 25 take the pointer from x 49 to 124, past the edge of the fader, and
        // still give the two steps that moves of a single pixel give.
        QTest::newRow("fast right") << false << 25 << 3 << 2;
        QTest::newRow("left") << false << -7 << 3 << -2;
        // Up is towards the maximum, so a negative y distance raises the value. Four moves give
        // three steps because the first one only sets the mark.
        QTest::newRow("vertical up") << true << -20 << 4 << 3;
        QTest::newRow("vertical down") << true << 3 << 2 << -1;
    }
    void fineModeStepsPerMoveWhateverTheDistance()
    {
        QFETCH(bool, vertical);
        QFETCH(int, distance);
        QFETCH(int, moves);
        QFETCH(int, change);
        auto f = vertical ? verticalFader() : horizontalFader();
        f->setRange(0, 360);
        f->setValue(180);
        QPoint at = onThumb(*f);
        // The press comes without Shift; fine mode begins with the first move that has it. The
        // thumb must be held by then, hence the check that follows.
        sendMouse(f.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(f->thumbGrabbed());
        for (int i = 0; i < moves; ++i) {
            at += vertical ? QPoint(0, distance) : QPoint(distance, 0);
            // As in real Qt move events, the button that caused the event is none and the held one
            // is in the button state.
            sendMouse(f.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
                      Qt::ShiftModifier);
        }
        QVERIFY(f->fineMode());
        QCOMPARE(f->value(), 180 + change);
        // The release keeps the finely set value, not the one under the pointer.
        sendMouse(f.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                  Qt::ShiftModifier);
        QCOMPARE(f->value(), 180 + change);
        QVERIFY(!f->fineMode());
    }

    void fineModeStaysInTheRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("end");
        QTest::newRow("at the maximum") << 360 << 1 << 360;
        QTest::newRow("at the minimum") << 0 << -1 << 0;
    }
    // Four of the five moves count as steps, so without a limit the value would end at 364 or -4.
    // It is checked after each move, so that a value which leaves the range and comes back is
    // caught too.
    void fineModeStaysInTheRange()
    {
        QFETCH(int, start);
        QFETCH(int, direction);
        QFETCH(int, end);
        auto f = horizontalFader();
        f->setRange(0, 360);
        f->setValue(start);
        QPoint at = onThumb(*f);
        sendMouse(f.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 5; ++i) {
            at += QPoint(direction * 2, 0);
            sendMouse(f.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
                      Qt::ShiftModifier);
            QVERIFY(f->value() >= 0 && f->value() <= 360);
        }
        QCOMPARE(f->value(), end);
    }

    // Covers the jump from the finely set value back to the pointer. The press at x 33 is 3 pixels
    // into the thumb at 30, and four moves of 5 bring the pointer to 53. The fine value is then
    // 30.75, which has to read as 30, so the fraction is dropped and not rounded.
    void releasingShiftPutsTheThumbUnderThePointer()
    {
        auto f = horizontalFader();
        f->setValue(30);
        QPoint at(30 + 3, 10);
        sendMouse(f.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 4; ++i) {
            at += QPoint(5, 0);
            sendMouse(f.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
                      Qt::ShiftModifier);
        }
        // Three fine steps of a quarter value each: still 30.
        QCOMPARE(f->value(), 30);
        // A key event has no pointer position, so the expected value rests on where the last move
        // left the pointer: 53 less the grab offset of 3 is 50.
        sendKey(f.get(), Qt::Key_Shift, QEvent::KeyRelease);
        QVERIFY(!f->fineMode());
        // The pointer is 20 pixels on, grabbed 3 pixels into the thumb.
        QCOMPARE(f->value(), 50);
    }

    // Two moves make one fine step, so the first gesture ends at 101. The value is then set to 300
    // from outside; a fine value kept from the first gesture would make the second end near 102
    // instead of 301.
    void newFineGestureStartsFromTheValue()
    {
        auto f = horizontalFader();
        f->setRange(0, 360);
        f->setValue(100);
        QPoint at = onThumb(*f);
        sendMouse(f.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 2; ++i) {
            at += QPoint(2, 0);
            sendMouse(f.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
                      Qt::ShiftModifier);
        }
        sendMouse(f.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                  Qt::ShiftModifier);
        QCOMPARE(f->value(), 101);
        f->setValue(300);
        // The thumb has moved from pixel 25 to pixel 75 with the new value, so the old point would
        // miss it.
        at = onThumb(*f);
        sendMouse(f.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 2; ++i) {
            at += QPoint(2, 0);
            sendMouse(f.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
                      Qt::ShiftModifier);
        }
        QCOMPARE(f->value(), 301);
    }

    void keysStep_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        // The keys are cast because the column is declared as int and Qt Test insists on the exact
        // type. All rows start at 40 with the default steps, 1 for the arrows and 10 for the page
        // keys.
        QTest::newRow("Home") << false << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << false << int(Qt::Key_End) << 90;
        QTest::newRow("Page Up") << false << int(Qt::Key_PageUp) << 50;
        QTest::newRow("Page Down") << false << int(Qt::Key_PageDown) << 30;
        QTest::newRow("Right") << false << int(Qt::Key_Right) << 41;
        QTest::newRow("Left") << false << int(Qt::Key_Left) << 39;
        QTest::newRow("vertical Up") << true << int(Qt::Key_Up) << 41;
        QTest::newRow("vertical Down") << true << int(Qt::Key_Down) << 39;
    }
    void keysStep()
    {
        QFETCH(bool, vertical);
        QFETCH(int, key);
        QFETCH(int, value);
        auto f = vertical ? verticalFader() : horizontalFader();
        f->setValue(40);
        // The result tells whether the fader took the key: true is expected here, false for a key
        // it does not use, as in the next test.
        QVERIFY(sendKey(f.get(), key));
        QCOMPARE(f->value(), value);
    }

    void otherKeysGoToTheParent()
    {
        auto f = horizontalFader();
        f->setValue(40);
        QVERIFY(!sendKey(f.get(), Qt::Key_A));
        QCOMPARE(f->value(), 40);
    }

    void wheelStepsWholeNotches_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("value");
        // Each event is divided by 120 on its own and the rest is dropped. The three add up to
        // 180, which would make a notch if remainders were collected.
        QTest::newRow("60 never moves") << QList<int>{60, 60, 60} << 40;
        QTest::newRow("one notch") << QList<int>{120} << 41;
        QTest::newRow("240 moves by 2") << QList<int>{240} << 42;
        QTest::newRow("towards the user") << QList<int>{-120, -120} << 38;
        // 179 / 120 is cut to 1; the remaining 59 are lost.
        QTest::newRow("179 is one notch") << QList<int>{179} << 41;
    }
    void wheelStepsWholeNotches()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(int, value);
        auto f = verticalFader();
        // Neither step counts for the wheel.
        f->setSteps(5, 20);
        f->setValue(40);
        for (int d : deltas)
            sendWheel(f.get(), d);
        QCOMPARE(f->value(), value);
    }

    // At value 40 the thumb covers x 40 to 49. Moving from 45 to 46 stays on it and must not
    // signal a second entry. No button is held, so these moves are hovering and not a drag.
    void pointerEntersAndLeavesTheThumb()
    {
        auto f = horizontalFader();
        f->setValue(40);
        QSignalSpy enter(f.get(), &CFaderImages::mouseEnter);
        QSignalSpy leave(f.get(), &CFaderImages::mouseLeave);
        sendMouse(f.get(), QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
        QCOMPARE(enter.count(), 0);
        sendMouse(f.get(), QEvent::MouseMove, QPoint(45, 10), Qt::NoButton, Qt::NoButton);
        sendMouse(f.get(), QEvent::MouseMove, QPoint(46, 10), Qt::NoButton, Qt::NoButton);
        QCOMPARE(enter.count(), 1);
        sendMouse(f.get(), QEvent::MouseMove, QPoint(80, 10), Qt::NoButton, Qt::NoButton);
        QCOMPARE(leave.count(), 1);
        sendMouse(f.get(), QEvent::MouseMove, QPoint(45, 10), Qt::NoButton, Qt::NoButton);
        // The pointer is on the thumb when it leaves the widget, so no further move will report
        // the exit; the Leave event itself has to bring the second signal and clear the hover
        // state.
        QEvent leaveEvent(QEvent::Leave);
        QCoreApplication::sendEvent(f.get(), &leaveEvent);
        QCOMPARE(leave.count(), 2);
        QVERIFY(!f->pointerOverThumb());
    }

    void shippedStripsFitTheirFaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("frames");
        QTest::newRow("fader") << QStringLiteral("FaderImagesStrip.png") << true << 32;
        QTest::newRow("tune") << QStringLiteral("FaderTuneStrip.png") << false << 32;
    }
    void shippedStripsFitTheirFaders()
    {
        QFETCH(QString, name);
        QFETCH(bool, vertical);
        QFETCH(int, frames);
        auto f = std::make_unique<CFaderImages>(nullptr, "shipped");
        if (!vertical)
            f->setOrientation(Qt::Horizontal);
        f->resize(vertical ? QSize(24, 120) : QSize(120, 24));
        f->setThumbImage(ImageStrip::load(name));
        // Nobody tells the fader the number of frames; it has only the strip, its orientation and
        // its own size to get it from.
        QCOMPARE(f->frameCount(), frames);
        // The first and the last frame differ: the cap travels.
        f->setRange(0, frames - 1);
        const QImage first = f->grab().toImage();
        f->setValue(frames - 1);
        const QImage last = f->grab().toImage();
        QVERIFY(first != last);
    }

    // --- against the server ---

    void flippedFaderShowsTheParameterFromTheTop()
    {
        // Set before binding, so that the fader's first value already comes from it. Flipped, the
        // value is the maximum less the parameter, and parameter 0 therefore shows as the maximum.
        setWatchedQuietly(0);
        auto f = boundFader(true);
        QCOMPARE(f->maxValue(), watchedMax());
        QCOMPARE(f->value(), watchedMax());
        // The maximum of a vertical fader is at the top.
        QCOMPARE(f->sliderPosition(), 0);
    }

    void consoleChangeMovesTheFaderWithoutEcho()
    {
        setWatchedQuietly(100);
        auto f = boundFader(false);
        // Cleared after binding, so a mark found at the end can only come from the change that
        // follows. If the fader wrote the received value back, the mark would be set.
        clearConsoleMark();
        m_server->setIndParam(kInputFader, 0, kChannel, 600, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        // The change reaches the fader through the host loop and not within the calls above, so
        // the test has to let the loop run until the value arrives.
        QVERIFY(runHostLoopUntil([&] { return f->value() == 600; }));
        QCOMPARE(watched(), 600);
        QVERIFY(!markedForConsole());
    }

    void userChangeReachesTheConsole_data()
    {
        QTest::addColumn<bool>("flip");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("parameter");
        QTest::newRow("Home") << false << int(Qt::Key_Home) << 0;
        // -1 stands for the parameter's maximum, which the test fills in from watchedMax(). The
        // data function runs before init() has started the server for a row.
        QTest::newRow("End") << false << int(Qt::Key_End) << -1;
        QTest::newRow("flipped Home") << true << int(Qt::Key_Home) << -1;
        QTest::newRow("Up") << false << int(Qt::Key_Up) << 301;
        // Up raises the fader's value by one in both directions of the binding; flipped, that
        // lowers the parameter from 300 to 299.
        QTest::newRow("flipped Up") << true << int(Qt::Key_Up) << 299;
    }
    void userChangeReachesTheConsole()
    {
        QFETCH(bool, flip);
        QFETCH(int, key);
        QFETCH(int, parameter);
        if (parameter < 0)
            parameter = watchedMax();
        setWatchedQuietly(300);
        auto f = boundFader(flip);
        clearConsoleMark();
        QSignalSpy texts(f.get(), &CFaderImages::textualValueChange);
        sendKey(f.get(), key);
        // Read straight after the key with no wait for the host loop: a user's change has to be
        // written at once, unlike the change from the console above.
        QCOMPARE(watched(), parameter);
        QVERIFY(markedForConsole());
        QVERIFY(!texts.isEmpty());
    }
};

// A class with Q_OBJECT defined in a source file needs its moc output included after the
// definition; without the line below, the test does not link.
QTEST_MAIN(tst_FaderImages)
#include "tst_faderimages.moc"
