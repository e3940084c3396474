// The image switch against a real console server: the regions a position falls in, the slide
// switch following a drag, the animated toggles and their timing, the push button stepping its
// output state, and the console's value shown without an echo.
#include "ChoiceTestKit.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CToggleControlImages.h"
#include "imagewidgets/ImageStrip.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"

#include <QPixmapCache>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ChoiceTestKit;

namespace {

// The one channel index used by the helpers and the tests, so a control and the checks on it meet
// at the same stored value.
constexpr int kChannel = 3;
const QString kOnAddress = QStringLiteral("03kInputChannelOn/kChannelOn");
const QString kWideAddress = QStringLiteral("03kInputFader/kFader");

// Frames of the switches: 50 pixels wide, 10 pixels a region for five frames.
constexpr int kWidth = 50;
// As high as wide, so five frames give a vertical switch 10 pixels a region too.
constexpr int kHeight = 50;

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so no stored
// value carries over from one to the next. The controls are locals of the tests and are gone
// before cleanup() drops the server they were assigned to.
class tst_ToggleControlImages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Reads the server's stored value, so a check through it covers what was written there, not
    // just what the control shows.
    std::int32_t param(int element) const { return m_server->getIndParam(element, 0, kChannel); }
    // Writes straight into the element instead of through the server's setIndParam. The tests call
    // it before they assign a control, which makes the value the state the control starts from.
    void setQuietly(int element, std::int32_t v)
    {
        m_server->memory()->GetElements()[element]->SetIndParam(kChannel, 0, v, 0);
    }
    // Makes the same call as clearConsoleMark() but for the last argument: 0 looks at the mark and
    // leaves it, 1 there takes it away.
    bool markedForConsole(int element)
    {
        return m_server->getIndParamDirty(element, 0, kChannel, TMemAPI::hvFlags(), 0) != 0;
    }
    // Called once the control is assigned and before the step under test, so that a mark found
    // afterwards comes from that step.
    void clearConsoleMark(int element)
    {
        m_server->getIndParamDirty(element, 0, kChannel, TMemAPI::hvFlags(), 1);
    }
    // With an empty address the control stays unlinked. Tests that must set the link mode or the
    // number of output states first ask for that, then name the address and assign the channel
    // themselves.
    std::unique_ptr<CToggleControlImages> control(CToggleControlImages::operMode mode,
                                                  int frames = 5,
                                                  const QString& address = kOnAddress)
    {
        auto c = std::make_unique<CToggleControlImages>(nullptr, "switch");
        c->setOperation(mode);
        c->setnSubImages(frames);
        c->setImage(verticalStrip(frames, kWidth, kHeight));
        // A tenth of the default 50, which keeps the animated tests far inside their 2000 ms
        // waits.
        c->setFrameDelay(5);
        if (!address.isEmpty()) {
            // The address is named before the channel is assigned; the tests that link a control
            // themselves keep the same order.
            c->setNamedAddress(address);
            m_server->assignServerChannel(c.get(), kChannel);
        }
        return c;
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        // The factory's result is cast to the concrete server type, and the pointer takes
        // ownership of it.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        // The pixmap cache is shared by the whole process: emptied here, it cannot hand a test a
        // pixmap left by an earlier one.
        QPixmapCache::clear();
    }
    void cleanup() { m_server.reset(); }

    // Some tests lean on these defaults: consoleValueIsShownWithoutAnEcho() sets no operation and
    // so runs a HorizontalSwitch.
    void constructed()
    {
        CToggleControlImages c(nullptr, "switch");
        QCOMPARE(c.nSubImages(), 2);
        QCOMPARE(c.nImageCategories(), 1);
        QCOMPARE(c.frameDelay(), 50);
        QCOMPARE(c.outStateNum(), 2);
        QCOMPARE(c.operation(), CToggleControlImages::HorizontalSwitch);
        QCOMPARE(c.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(c.numDefaultKind(), 0);
    }

    void regions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QRect>("effective");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("region");
        const int h = CToggleControlImages::HorizontalSwitch;
        const int v = CToggleControlImages::VerticalSwitch;
        // An empty rectangle leaves the whole widget sensitive. With 10 pixels a region, x 29
        // gives 29 / 10 = 2.
        QTest::newRow("left edge") << h << false << QRect() << QPoint(0, 5) << 0;
        QTest::newRow("second region") << h << false << QRect() << QPoint(10, 5) << 1;
        QTest::newRow("middle") << h << false << QRect() << QPoint(29, 5) << 2;
        QTest::newRow("right edge") << h << false << QRect() << QPoint(49, 5) << 4;
        // 80 / 10 would be region 8; a position past the edge is held at the last region, 4.
        QTest::newRow("beyond the right") << h << false << QRect() << QPoint(80, 5) << 4;
        // A vertical switch counts from the bottom up: y 0 is region 4 and y 49 is region 0.
        QTest::newRow("vertical top") << v << false << QRect() << QPoint(5, 0) << 4;
        QTest::newRow("vertical bottom") << v << false << QRect() << QPoint(5, 49) << 0;
        // Reversing mirrors the regions, r becoming 4 - r: x 10 is region 1 and turns into 3.
        QTest::newRow("reversed left") << h << true << QRect() << QPoint(0, 5) << 4;
        QTest::newRow("reversed second") << h << true << QRect() << QPoint(10, 5) << 3;
        // Within a sensitive area 20 pixels wide from x 20: 4 pixels a region.
        QTest::newRow("area start") << h << false << QRect(20, 0, 20, 50) << QPoint(20, 5) << 0;
        // Counted from the area's own left edge: (29 - 20) / 4 = 2, and for the next row (39 - 20)
        // / 4 = 4.
        QTest::newRow("area third") << h << false << QRect(20, 0, 20, 50) << QPoint(29, 5) << 2;
        QTest::newRow("area end") << h << false << QRect(20, 0, 20, 50) << QPoint(39, 5) << 4;
    }
    void regions()
    {
        QFETCH(int, mode);
        QFETCH(bool, reverse);
        QFETCH(QRect, effective);
        QFETCH(QPoint, at);
        QFETCH(int, region);
        auto c = control(CToggleControlImages::operMode(mode), 5, QString());
        // The widget takes the size of one frame, not of the whole strip. The expected regions
        // rest on this, so it is checked first.
        QCOMPARE(c->size(), QSize(kWidth, kHeight));
        c->setSWReverse(reverse);
        c->setEffective(effective);
        QCOMPARE(c->clickedRegion(at), region);
    }

    void dragAcrossTheSlideSwitch()
    {
        setQuietly(kInputChannelOn, 0);
        auto c = control(CToggleControlImages::HorizontalSwitch);
        QVERIFY(!c->getState());
        QCOMPARE(paintedFrame(c.get()), 0);
        QSignalSpy changed(c.get(), &CToggleControlImages::stateChanged);
        clearConsoleMark(kInputChannelOn);
        press(c.get(), QPoint(2, 5));
        for (int frame = 1; frame <= 3; ++frame) {
            // x 12, 22 and 32 lie in regions 1, 2 and 3: the picture follows the pointer while the
            // state stays off.
            move(c.get(), QPoint(frame * 10 + 2, 5));
            QCOMPARE(paintedFrame(c.get()), frame);
            QVERIFY(!c->getState());
        }
        QCOMPARE(param(kInputChannelOn), 0);
        // x 45 lies in region 4, the on end. Reaching it switches the state and writes the value
        // while the button is still down.
        move(c.get(), QPoint(45, 5));
        QVERIFY(c->getState());
        QCOMPARE(paintedFrame(c.get()), 4);
        QCOMPARE(param(kInputChannelOn), 1);
        QVERIFY(markedForConsole(kInputChannelOn));
        // One signal for the whole drag: the frames passed on the way announce nothing.
        QCOMPARE(changed.count(), 1);
        release(c.get(), QPoint(45, 5));
        // The lever already stands at its end, so the release leaves no travel to animate.
        QVERIFY(!c->animating());
        // Back to the start switches it off.
        press(c.get(), QPoint(45, 5));
        move(c.get(), QPoint(2, 5));
        QVERIFY(!c->getState());
        QCOMPARE(param(kInputChannelOn), 0);
        release(c.get(), QPoint(2, 5));
    }

    void clickOnTheSwitchAnimatesToTheOtherSide_data()
    {
        QTest::addColumn<bool>("startOn");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("off, click at the on end") << false << 45 << true;
        // x 25 is region 2, neither end: a click there still counts as a click towards the other
        // side.
        QTest::newRow("off, click in the middle") << false << 25 << true;
        QTest::newRow("off, click at the off end") << false << 2 << false;
        QTest::newRow("on, click at the off end") << true << 2 << true;
        QTest::newRow("on, click at the on end") << true << 45 << false;
    }
    void clickOnTheSwitchAnimatesToTheOtherSide()
    {
        QFETCH(bool, startOn);
        QFETCH(int, x);
        QFETCH(bool, toggles);
        setQuietly(kInputChannelOn, startOn ? 1 : 0);
        auto c = control(CToggleControlImages::HorizontalSwitch);
        QCOMPARE(c->getState(), startOn);
        press(c.get(), QPoint(x, 5));
        release(c.get(), QPoint(x, 5));
        if (!toggles) {
            QVERIFY(!c->animating());
            QCOMPARE(c->getState(), startOn);
            return;
        }
        QVERIFY(c->animating());
        // State, stored value and picture are compared once the travel is over; the test does not
        // settle at which moment during it they change.
        QVERIFY(QTest::qWaitFor([&] { return !c->animating(); }, 2000));
        QCOMPARE(c->getState(), !startOn);
        QCOMPARE(param(kInputChannelOn), startOn ? 0 : 1);
        QCOMPARE(paintedFrame(c.get()), startOn ? 0 : 4);
    }

    void dragEndedMidwayOutsideTheAreaFinishesWithAnAnimation()
    {
        setQuietly(kInputChannelOn, 0);
        auto c = control(CToggleControlImages::HorizontalSwitch);
        // The area covers the upper 20 pixel rows, so the release at y 40 falls outside it while
        // the press and the move fall inside. The drag must still be finished, from frame 2 on to
        // the on end.
        c->setEffective(QRect(0, 0, 50, 20));
        press(c.get(), QPoint(2, 5));
        move(c.get(), QPoint(22, 5));
        QCOMPARE(c->framePosition(), 2);
        release(c.get(), QPoint(22, 40));
        QVERIFY(QTest::qWaitFor([&] { return !c->animating(); }, 2000));
        QVERIFY(c->getState());
        QCOMPARE(param(kInputChannelOn), 1);
    }

    void pressOutsideTheAreaIsTheParents()
    {
        setQuietly(kInputChannelOn, 0);
        auto c = control(CToggleControlImages::Push);
        c->setEffective(QRect(0, 0, 10, 10));
        QSignalSpy pressed(c.get(), &CToggleControlImages::pressed);
        // Outside the 10 by 10 area: no signal, no state change and no write may follow.
        press(c.get(), QPoint(30, 30));
        QCOMPARE(pressed.count(), 0);
        QVERIFY(!c->getState());
        QCOMPARE(param(kInputChannelOn), 0);
    }

    void simpleToggleTravelsThroughItsFrames()
    {
        setQuietly(kInputChannelOn, 0);
        auto c = control(CToggleControlImages::Simple);
        // Slower than the helper's 5, so that the polling below has time to see frames on the way.
        c->setFrameDelay(30);
        QSignalSpy pushed(c.get(), &CToggleControlImages::pushed);
        click(c.get());
        QCOMPARE(pushed.count(), 1);
        QVERIFY(c->animating());
        QList<int> seen;
        // The predicate does two jobs: it notes the drawn frame whenever it differs from the last
        // one noted, and it ends the wait when the animation stops. It runs once before any
        // waiting, which is how frame 0 gets into the list.
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (seen.isEmpty() || seen.last() != c->drawnFrame())
                    seen.append(c->drawnFrame());
                return !c->animating();
            },
            2000));
        QCOMPARE(seen.first(), 0);
        // Just the middle frame is demanded, so a poll that misses frame 1 or 3 does not fail the
        // test.
        QVERIFY(seen.contains(2));
        QCOMPARE(seen.last(), 4);
        QVERIFY(c->getState());
        QCOMPARE(param(kInputChannelOn), 1);
    }

    void pushStepsItsOutState()
    {
        setQuietly(kInputFader, 0);
        // Left unlinked at first: the link mode and the three output states are in place before
        // the address and channel are.
        auto c = control(CToggleControlImages::Push, 2, QString());
        c->setMemLinkMode(CToggleControlImages::OutState);
        c->setOutStateNum(3);
        c->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(c.get(), kChannel);
        QCOMPARE(c->currentOutState(), 0);
        QSignalSpy changed(c.get(), &CToggleControlImages::stateChanged);
        QSignalSpy pushed(c.get(), &CToggleControlImages::pushed);
        // Three states wrap around: 0 steps to 1, 2, back to 0, then 1. The button itself is on
        // just between press and release, and what reaches the server is the output state.
        for (int expected : {1, 2, 0, 1}) {
            press(c.get());
            QVERIFY(c->getState());
            release(c.get());
            QVERIFY(!c->getState());
            QCOMPARE(c->currentOutState(), expected);
            QCOMPARE(param(kInputFader), expected);
        }
        QCOMPARE(pushed.count(), 4);
        // A push button announces no state.
        QCOMPARE(changed.count(), 0);
    }

    void outStateIsClamped_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("stored");
        QTest::newRow("7 of 2") << 2 << 7 << 1;
        QTest::newRow("-3 of 2") << 2 << -3 << 0;
        // With no states at all there is no highest one to clamp to, and the result is 0.
        QTest::newRow("2 of 0") << 0 << 2 << 0;
    }
    void outStateIsClamped()
    {
        QFETCH(int, count);
        QFETCH(int, asked);
        QFETCH(int, stored);
        // 5 is none of the expected results, so the final check cannot pass on the starting value.
        setQuietly(kInputFader, 5);
        auto c = control(CToggleControlImages::Push, 2, QString());
        c->setMemLinkMode(CToggleControlImages::OutState);
        c->setOutStateNum(count);
        c->setNamedAddress(kWideAddress);
        m_server->assignServerChannel(c.get(), kChannel);
        c->setCurrentOutState(asked);
        QCOMPARE(c->currentOutState(), stored);
        QCOMPARE(param(kInputFader), stored);
    }

    void consoleValueIsShownWithoutAnEcho_data()
    {
        QTest::addColumn<bool>("turnover");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("state");
        QTest::newRow("1") << false << 1 << true;
        QTest::newRow("0") << false << 0 << false;
        QTest::newRow("turned over, 1") << true << 1 << false;
        QTest::newRow("turned over, 0") << true << 0 << true;
    }
    void consoleValueIsShownWithoutAnEcho()
    {
        QFETCH(bool, turnover);
        QFETCH(int, value);
        QFETCH(bool, state);
        // Starts from the opposite value, so the control has to change for the wait below to end.
        setQuietly(kInputChannelOn, 1 - value);
        auto c = std::make_unique<CToggleControlImages>(nullptr, "switch");
        c->setnSubImages(5);
        c->setImage(verticalStrip(5, kWidth, kHeight));
        // The order is set before the link is made, so the first value shown already follows it;
        // control() would have linked too early.
        c->setTurnoverOrder(turnover);
        c->setNamedAddress(kOnAddress);
        m_server->assignServerChannel(c.get(), kChannel);
        QCOMPARE(c->getState(), !state);
        clearConsoleMark(kInputChannelOn);
        // The flags passed leave out the console's own, so a mark found at the end could come only
        // from the control writing the value back. Nothing is posted either: the trigger below
        // sends the change on its way.
        m_server->setIndParam(kInputChannelOn, 0, kChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputChannelOn, 0, kChannel);
        // The change reaches the control through the host loop, so the loop has to run before the
        // state can be compared.
        QVERIFY(runHostLoopUntil([&] { return c->getState() == state; }));
        QCOMPARE(paintedFrame(c.get()), state ? 4 : 0);
        QVERIFY(!markedForConsole(kInputChannelOn));
        QCOMPARE(param(kInputChannelOn), value);
        // The user's toggle writes the value the order gives.
        c->toggleState();
        // Turned over with value 1, the control shows off; toggled on, it must write 0. In either
        // order the toggle flips the stored value.
        QCOMPARE(param(kInputChannelOn), 1 - value);
    }

    void rowsPickTheLook()
    {
        // Two rows of three frames: the second row's ends are frames 3 and 5.
        CToggleControlImages c(nullptr, "switch");
        c.setnImageCategories(2);
        // The count covers both rows: 6 frames over 2 categories make 3 a row, and row 1 begins at
        // frame 1 * 3 = 3.
        c.setnSubImages(6);
        c.setImage(verticalStrip(6, kWidth, kHeight));
        c.setCurrentImage(1);
        QCOMPARE(paintedFrame(&c), 3);
        c.setState(true);
        QCOMPARE(paintedFrame(&c), 5);
        c.setOperation(CToggleControlImages::Simple);
        // Travels back to off inside the second row, ending at its frame 3 rather than at frame 0.
        c.startAnimation(1, false);
        QVERIFY(QTest::qWaitFor([&] { return !c.animating(); }, 2000));
        QVERIFY(!c.getState());
        QCOMPARE(paintedFrame(&c), 3);
    }

    void trackingToggleTravelsToItsTrackingFrame()
    {
        setQuietly(kInputChannelOn, 0);
        auto c = control(CToggleControlImages::Simple2);
        c->setTrackingStateIndex(2);
        QVERIFY(!c->getState());
        // No release follows: the press alone starts the travel.
        press(c.get());
        QVERIFY(c->trackingAnimating());
        QVERIFY(QTest::qWaitFor([&] { return !c->trackingAnimating(); }, 2000));
        // The travel rests at the tracking index, short of the strip's last frame, 4.
        QCOMPARE(c->drawnFrame(), 2);
        // Arrived: the console is told, and the control turns on with the console's echo.
        QCOMPARE(param(kInputChannelOn), 1);
        QVERIFY(runHostLoopUntil([&] { return c->getState(); }));
    }

    void theFormsStripSlidesItsLever()
    {
        CToggleControlImages c(nullptr, "switch");
        c.setnSubImages(5);
        c.setImage(ImageStrip::load(QStringLiteral("ImgSlideSwitch.png")));
        QCOMPARE(c.size(), QSize(48, 20));
        // Each frame has its lever further right: the frames differ one from the next.
        QImage previous = c.grab().toImage();
        // Begins at 1 because the grab above already holds frame 0.
        for (int frame = 1; frame < 5; ++frame) {
            c.repaintImage(frame);
            const QImage shot = c.grab().toImage();
            QVERIFY(shot != previous);
            previous = shot;
        }
    }

    void missingStripShowsAPlaceholder()
    {
        CToggleControlImages c(nullptr, "switch");
        // A null pixmap has no frame size to give, so the test sets one; (19, 9) is then the
        // bottom right pixel.
        c.resize(20, 10);
        c.setImage(QPixmap());
        QCOMPARE(c.grab().toImage().pixelColor(19, 9), QColor(0xd0, 0x30, 0x30));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
APPSERVER_TEST_MAIN(tst_ToggleControlImages)
#include "tst_togglecontrolimages.moc"
