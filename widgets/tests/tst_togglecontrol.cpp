// The picture toggle control against a real console server: which list entry each state and
// category shows, where a press lands on a lever, how a click or a drag travels to the model,
// the push button's output states, and the control that waits for the console's echo.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/CToggleControl.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Sends mouse events to a CToggleControl bound to a fresh server and checks three things against
// each other: the picture entry shown, the control's own state and the value in the model. A
// notifier on the same address records each announced change in m_written, so a missing write or a
// write made twice shows up as a wrong list. Animations are stepped by hand rather than by the
// clock, which makes the entries they pass through exact. The start value must be in the model
// before the control is bound, because binding is what brings it into the control.
constexpr int kChannel = 3;
// kGateOn: 0..1; kGateKeyIn: 0..2.
constexpr int kGateOn = 0;
constexpr int kKeyIn = 2;
const QString kOnAddress = QStringLiteral("03kInputGate/kGateOn");
const QString kKeyInAddress = QStringLiteral("03kInputGate/kGateKeyIn");

// The lever's travel twice over: category 0 and category 1 are the same five positions.
QString leverList(int categories = 1)
{
    // Two categories give ten names, with category 1 starting at entry 5. Both halves use the same
    // pictures, so only the entry number tells the categories apart, not the pixels.
    QStringList names;
    for (int c = 0; c < categories; ++c)
        for (int k = 0; k < 5; ++k)
            names << QStringLiteral("ToggleLever%1.png").arg(k);
    return names.join(QLatin1Char(';'));
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at,
               Qt::MouseButton button = Qt::LeftButton)
{
    // Qt leaves the released button out of the held ones on a release, while on a press and during
    // a drag it counts as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    // sendEvent() delivers before it returns, so tests can check the result on the next line. The
    // point may lie outside the widget, as it does when a button is released after leaving it.
    QCoreApplication::sendEvent(w, &e);
}

void click(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseButtonPress, at);
    sendMouse(w, QEvent::MouseButtonRelease, at);
}

// Runs a started animation to its end one step at a time; answers the entries it showed.
std::vector<int> stepAnimation(CToggleControl& t, int limit = 20)
{
    std::vector<int> shown;
    // The limit ends the loop even if the animation does not, so a fault shows as a failed check
    // and not as a hang. The entry is recorded after each step, so the one shown at the start is
    // not in the answer.
    while (t.animating() && limit-- > 0) {
        t.animProc();
        shown.push_back(t.shownEntry());
    }
    return shown;
}

} // namespace

// Holds a server per test row, a notifier that watches one address, and the values it reported.
// Controls are local to the tests and are gone before cleanup() takes down the notifier and then
// the server.
class tst_ToggleControl : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Values the model announced since the last watch(), in order. Both a write by the control and
    // a change made through the server land here.
    std::vector<int> m_written;
    // Created without a parent, so this class has to delete it, and before the server it listens
    // to.
    CSimpleNotifier* m_watch = nullptr;

    // Asks the server directly, so the answer depends neither on the control under test nor on the
    // notifier.
    std::int32_t model(int index) const
    {
        return m_server->getIndParam(kInputGate, index, kChannel);
    }
    // Writes to the model's memory without going through the server's own setter. It is called
    // before a control is created, which then picks the value up when it is bound.
    void setQuietly(int index, std::int32_t v)
    {
        m_server->memory()->GetElements()[kInputGate]->SetIndParam(std::uint32_t(kChannel),
                                                                   std::uint32_t(index), v, 0);
    }
    // Every change the model tells its observers of, from now on.
    void watch(const QString& address)
    {
        m_written.clear();
        // Only one address is watched at a time; a second call drops the earlier notifier first.
        // Deleting null on the first call does nothing.
        delete m_watch;
        m_watch = CSimpleNotifier::Create(*m_server, m_server.get(), address, kChannel, nullptr);
        connect(m_watch, &CSimpleNotifier::valueChanged, this,
                [this](int v) { m_written.push_back(v); });
        // Cleared again after connecting, so the list starts empty whatever setting up the
        // notifier may have delivered.
        m_written.clear();
    }
    // Builds a control with everything set before assignServerChannel(), which binds it to the
    // address and takes over the model's value. An address set after that call would come too late
    // for the binding.
    std::unique_ptr<CToggleControl> control(CToggleControl::operMode mode,
                                            const QString& address = kOnAddress, int categories = 1)
    {
        auto t = std::make_unique<CToggleControl>(nullptr, "toggle");
        t->setOperation(mode);
        t->setnImageCategories(categories);
        t->setImageList(leverList(categories));
        t->setFrameDelay(100000); // the tests step the animations themselves
        t->setNamedAddress(address);
        m_server->assignServerChannel(t.get(), kChannel);
        return t;
    }

private slots:
    void initTestCase() { CImageServer::Instance(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        // Both parameters start at 0, so a test that does not set its own start value begins with
        // the control off.
        setQuietly(kGateOn, 0);
        setQuietly(kKeyIn, 0);
    }
    void cleanup()
    {
        // The notifier goes before its server. The pointer is then set to null because the next
        // watch() deletes whatever it holds.
        delete m_watch;
        m_watch = nullptr;
        m_server.reset();
    }

    void constructedControl()
    {
        CToggleControl t(nullptr, "toggle");
        QCOMPARE(t.numDefaultKind(), 0);
        QVERIFY(t.isUndoEnable());
        QCOMPARE(t.frameDelay(), 50);
        QCOMPARE(t.outStateNum(), 2);
        QCOMPARE(t.operation(), CToggleControl::HorizontalSwitch);
        QVERIFY(!t.hasScaledContents());
        t.setImageList(leverList());
        QCOMPARE(t.imageList(), leverList());
        // Setting the list also sizes the control to its picture, which is why later tests can
        // click on it without a resize.
        QCOMPARE(t.size(), NS_Utilities::loadPixmap(QStringLiteral("ToggleLever0.png")).size());
    }

    // State and category to the list entry shown, and back from the model to the state.
    void stateAndCategoryChooseTheEntry_data()
    {
        // Five entries belong to each category: off shows its first, on its last. Category 1
        // switched on is therefore 5 * 1 + 4 = 9.
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("modelValue");
        QTest::addColumn<int>("entry");
        QTest::newRow("off") << 1 << 0 << 0 << 0;
        QTest::newRow("on") << 1 << 0 << 1 << 4;
        QTest::newRow("category 1 off") << 2 << 1 << 0 << 5;
        QTest::newRow("category 1 on") << 2 << 1 << 1 << 9;
    }
    void stateAndCategoryChooseTheEntry()
    {
        QFETCH(int, categories);
        QFETCH(int, category);
        QFETCH(int, modelValue);
        QFETCH(int, entry);
        setQuietly(kGateOn, modelValue);
        auto t = control(CToggleControl::Simple, kOnAddress, categories);
        // Despite its name the call takes a category here, not an entry: 1 leads to entry 5 or 9,
        // depending on the state.
        t->setCurrentImage(category);
        QCOMPARE(t->getState(), modelValue != 0);
        QCOMPARE(t->shownEntry(), entry);
        QCOMPARE(t->pixmap().toImage(), t->pictures().at(entry).toImage());
    }

    void clickAnimatesThroughTheTravel_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("category");
        QTest::newRow("category 0") << 1 << 0;
        QTest::newRow("category 1") << 2 << 1;
    }
    void clickAnimatesThroughTheTravel()
    {
        QFETCH(int, categories);
        QFETCH(int, category);
        auto t = control(CToggleControl::Simple, kOnAddress, categories);
        t->setCurrentImage(category);
        watch(kOnAddress);
        click(t.get(), QPoint(5, 5));
        // The click only starts the travel; the model is not written until the last step, so the
        // list must still be empty here.
        QVERIFY(t->animating());
        QVERIFY(m_written.empty());
        const int base = 5 * category;
        const std::vector<int> shown = stepAnimation(*t);
        // For category 1 the base is 5, so the steps show 6, 7, 8 and 9 and stay within that
        // category's half of the list.
        QCOMPARE(shown, (std::vector<int>{base + 1, base + 2, base + 3, base + 4}));
        QVERIFY(!t->animating());
        QVERIFY(t->getState());
        QCOMPARE(model(kGateOn), 1);
        // A single entry also shows that the announcement of the control's own write did not make
        // it write again.
        QCOMPARE(m_written, std::vector<int>{1});
        // And back.
        click(t.get(), QPoint(5, 5));
        QCOMPARE(stepAnimation(*t), (std::vector<int>{base + 3, base + 2, base + 1, base}));
        QCOMPARE(model(kGateOn), 0);
        QCOMPARE(m_written, (std::vector<int>{1, 0}));
    }

    void pressLandsInARegion_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("region");
        // The modes are kept as int so they fit the int column, and are cast back to operMode in
        // the test.
        const int h = CToggleControl::HorizontalSwitch;
        const int v = CToggleControl::VerticalSwitch;
        // The control is 100 long and has five regions of 20: 10 / 20 = 0, 50 / 20 = 2 and 99 / 20
        // = 4. A press at 140 would give 7 and is held at the last region, 4.
        QTest::newRow("left end") << h << 100 << 20 << QPoint(10, 5) << 0;
        QTest::newRow("middle") << h << 100 << 20 << QPoint(50, 5) << 2;
        QTest::newRow("right end") << h << 100 << 20 << QPoint(99, 5) << 4;
        QTest::newRow("past the right") << h << 100 << 20 << QPoint(140, 5) << 4;
        // A vertical lever counts from the bottom up, so y = 3 is region 4 and y = 97 is region 0.
        // Beyond the lower edge it stays at 0.
        QTest::newRow("vertical top") << v << 20 << 100 << QPoint(5, 3) << 4;
        QTest::newRow("vertical bottom") << v << 20 << 100 << QPoint(5, 97) << 0;
        QTest::newRow("vertical below") << v << 20 << 100 << QPoint(5, 130) << 0;
    }
    void pressLandsInARegion()
    {
        QFETCH(int, mode);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QPoint, at);
        QFETCH(int, region);
        auto t = control(CToggleControl::operMode(mode));
        // Replaces the size taken from the picture, so that the regions are exactly 20 long; it
        // must therefore follow control(), which sets the list.
        t->setFixedSize(width, height);
        // The region is computed for the point first, then the press must store the same one as
        // lastRegion().
        QCOMPARE(t->clickedRegion(at), region);
        sendMouse(t.get(), QEvent::MouseButtonPress, at);
        QCOMPARE(t->lastRegion(), region);
        QVERIFY(t->isPressedDown());
    }

    void releaseOfALever_data()
    {
        // On the lever's own picture size, x = 2 lies in the first region, 24 in the middle one
        // and 46 in the last. A click at the end where the lever already stands does nothing; from
        // off, the middle is enough to send it across.
        QTest::addColumn<int>("startState");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("animates");
        QTest::newRow("off, at the off end") << 0 << 2 << false;
        QTest::newRow("off, in the middle") << 0 << 24 << true;
        QTest::newRow("off, at the on end") << 0 << 46 << true;
        QTest::newRow("on, at the on end") << 1 << 46 << false;
        QTest::newRow("on, at the off end") << 1 << 2 << true;
    }
    void releaseOfALever()
    {
        QFETCH(int, startState);
        QFETCH(int, x);
        QFETCH(bool, animates);
        setQuietly(kGateOn, startState);
        auto t = control(CToggleControl::HorizontalSwitch);
        watch(kOnAddress);
        click(t.get(), QPoint(x, 10));
        QCOMPARE(t->animating(), animates);
        stepAnimation(*t);
        // An animated click ends in the opposite state: starting at 1 gives 1 - 1 = 0. Without an
        // animation the start state stands and nothing is written.
        const int expected = animates ? 1 - startState : startState;
        QCOMPARE(int(t->getState()), expected);
        QCOMPARE(model(kGateOn), expected);
        QCOMPARE(int(m_written.size()), animates ? 1 : 0);
    }

    // A drag shows the in-between positions and switches at the ends of the travel.
    void dragFollowsThePointer_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("category 0") << 0;
        QTest::newRow("category 1") << 1;
    }
    void dragFollowsThePointer()
    {
        QFETCH(int, category);
        // Both rows use the list of ten, so in category 0 a drag that strayed into the other half
        // would show as an entry above 4.
        auto t = control(CToggleControl::HorizontalSwitch, kOnAddress, 2);
        t->setCurrentImage(category);
        watch(kOnAddress);
        const int base = 5 * category;
        sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(2, 10));
        sendMouse(t.get(), QEvent::MouseMove, QPoint(24, 10));
        QCOMPARE(t->shownEntry(), base + 2);
        QVERIFY(m_written.empty());
        // Reaching the far end switches the state and writes the model while the button is still
        // down; the release is not needed for it.
        sendMouse(t.get(), QEvent::MouseMove, QPoint(46, 10));
        QVERIFY(t->getState());
        QCOMPARE(t->shownEntry(), base + 4);
        QCOMPARE(model(kGateOn), 1);
        // Back to the middle and let go: the lever travels on to the end it came from.
        sendMouse(t.get(), QEvent::MouseMove, QPoint(24, 10));
        QCOMPARE(t->shownEntry(), base + 2);
        sendMouse(t.get(), QEvent::MouseButtonRelease, QPoint(24, 10));
        stepAnimation(*t);
        QVERIFY(!t->getState());
        QCOMPARE(t->shownEntry(), base);
        // Two writes for the whole gesture: 1 on reaching the on end, 0 once the lever is back at
        // the off end. The stops in the middle write nothing.
        QCOMPARE(m_written, (std::vector<int>{1, 0}));
    }

    void dragBackToTheStartShowsItsEnd()
    {
        auto t = control(CToggleControl::HorizontalSwitch);
        sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(2, 10));
        sendMouse(t.get(), QEvent::MouseMove, QPoint(30, 10));
        QCOMPARE(t->shownEntry(), 3);
        // Back in the first region the lever shows entry 0 straight away, so the release finds it
        // at its end and has nothing left to animate.
        sendMouse(t.get(), QEvent::MouseMove, QPoint(2, 10));
        QCOMPARE(t->shownEntry(), 0);
        sendMouse(t.get(), QEvent::MouseButtonRelease, QPoint(2, 10));
        QVERIFY(!t->animating());
        QVERIFY(!t->getState());
    }

    void pushWritesPressAndRelease()
    {
        auto t = control(CToggleControl::Push);
        QSignalSpy changed(t.get(), &CToggleControl::stateChanged);
        QSignalSpy pushed(t.get(), &CToggleControl::pushed);
        watch(kOnAddress);
        sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(5, 5));
        // In this mode the press itself writes 1 and the release writes 0, with no animation in
        // between.
        QCOMPARE(model(kGateOn), 1);
        sendMouse(t.get(), QEvent::MouseButtonRelease, QPoint(5, 5));
        QCOMPARE(model(kGateOn), 0);
        QCOMPARE(m_written, (std::vector<int>{1, 0}));
        QCOMPARE(pushed.count(), 1);
        // Released off the control: no push, but the button still lets go.
        sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(5, 5));
        // x = 500 is far outside the control. The 0 must still be written, or the parameter would
        // stay on after the button is let go; only the pushed signal is held back.
        sendMouse(t.get(), QEvent::MouseButtonRelease, QPoint(500, 5));
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(model(kGateOn), 0);
        // Neither press nor release emits stateChanged in this mode; pushed is the signal to
        // connect to.
        QCOMPARE(changed.count(), 0);
    }

    void pushStepsThroughOutputStates_data()
    {
        QTest::addColumn<int>("states");
        QTest::addColumn<std::vector<int>>("written");
        // Each push moves on by one and wraps at the number of states: from 0, three states give
        // 1, 2, 0, 1, and two give 1, 0, 1, 0.
        QTest::newRow("three") << 3 << std::vector<int>{1, 2, 0, 1};
        QTest::newRow("two") << 2 << std::vector<int>{1, 0, 1, 0};
        // One state, or none: nothing to step to; state 0 stands.
        QTest::newRow("one") << 1 << std::vector<int>{};
        QTest::newRow("none") << 0 << std::vector<int>{};
    }
    void pushStepsThroughOutputStates()
    {
        QFETCH(int, states);
        QFETCH(std::vector<int>, written);
        auto t = control(CToggleControl::Push, kKeyInAddress);
        t->setMemLinkMode(CToggleControl::OutState);
        t->setOutStateNum(states);
        QSignalSpy changed(t.get(), &CToggleControl::stateChanged);
        watch(kKeyInAddress);
        for (int i = 0; i < 4; ++i) {
            sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(5, 5));
            // Counted between press and release: with i pushes completed there are i writes, so
            // the press has added none and the write belongs to the release. With one state or
            // none the written list is empty and the minimum stays 0.
            QCOMPARE(int(m_written.size()), std::min<int>(i, int(written.size())));
            sendMouse(t.get(), QEvent::MouseButtonRelease, QPoint(5, 5));
            // The upper bound is at least 1, so with no states at all the output state still has
            // to be 0.
            QVERIFY(t->outState() >= 0 && t->outState() < std::max(1, states));
        }
        QCOMPARE(m_written, written);
        QCOMPARE(changed.count(), 0);
    }

    void outputStateFollowsTheModel_data()
    {
        QTest::addColumn<int>("modelValue");
        QTest::addColumn<int>("outState");
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("1") << 1 << 1;
    }
    void outputStateFollowsTheModel()
    {
        QFETCH(int, modelValue);
        QFETCH(int, outState);
        auto t = control(CToggleControl::Push, kKeyInAddress);
        t->setMemLinkMode(CToggleControl::OutState);
        t->setOutStateNum(3);
        watch(kKeyInAddress);
        // As from the console.
        m_server->setIndParamAndDirty(kInputGate, kKeyIn, -1 - kChannel, modelValue,
                                      TMemAPIBasic::dirtyAllFlags());
        QCOMPARE(t->outState(), outState);
        // The echo is not written back.
        QCOMPARE(m_written, std::vector<int>{modelValue});
    }

    void waitingControlWritesAndWaitsForTheEcho()
    {
        auto t = control(CToggleControl::Simple2);
        // Entry 2, the middle of the travel, is where the control parks while it waits.
        t->setTrackingStateIndex(2);
        watch(kOnAddress);
        // Holds back the announcement of the control's own write, which opens the gap between
        // writing and echo that this test looks at.
        m_server->prohibitNotifications();
        // The press alone starts the travel and the write; no release is sent in this test.
        sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(5, 5));
        QVERIFY(t->tracking());
        int limit = 10;
        while (t->tracking() && limit-- > 0)
            t->animProcToTrackingState();
        QCOMPARE(t->shownEntry(), 2);
        QCOMPARE(model(kGateOn), 1);
        // Written, and still off until the console's echo.
        QVERIFY(!t->getState());
        // The held announcement arrives with this call, and only now does the control count as on.
        // The list has one value, so the echo was not answered with another write.
        m_server->permitNotifications();
        QVERIFY(t->getState());
        QCOMPARE(m_written, std::vector<int>{1});
    }

    // A reset writes the default and shows it; the echo of the write is not written again.
    void resetWritesTheDefault_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("lever") << int(CToggleControl::HorizontalSwitch);
        QTest::newRow("waiting toggle") << int(CToggleControl::Simple2);
    }
    void resetWritesTheDefault()
    {
        QFETCH(int, mode);
        // Set to 1 before binding, so the reset has something to change; the next check confirms
        // that the control took the value over.
        setQuietly(kGateOn, 1);
        auto t = control(CToggleControl::operMode(mode));
        QVERIFY(t->getState());
        watch(kOnAddress);
        t->reset2defaults(0);
        QVERIFY(!t->getState());
        // Entry 0 shows without any animation step: a reset jumps to the end of the travel and
        // does not move through it.
        QCOMPARE(t->shownEntry(), 0);
        QCOMPARE(model(kGateOn), 0);
        QCOMPARE(m_written, std::vector<int>{0});
    }

    void otherButtonsAreNotTaken()
    {
        auto t = control(CToggleControl::Push);
        // A left press in this mode would write 1 at once, so a model still at 0 means that the
        // right button was ignored.
        sendMouse(t.get(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
        QCOMPARE(model(kGateOn), 0);
        QVERIFY(!t->getState());
    }

    // A list shorter than its categories, no categories, a category beyond the list.
    void listsThatDoNotFit_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("category");
        // -1 means that no particular entry is expected when switched on; such rows check only
        // that the entry stays below the size of the list.
        QTest::addColumn<int>("onEntry");
        QTest::newRow("shorter than the categories")
            << QStringLiteral("ToggleLever0.png") << 2 << 0 << -1;
        // Zero categories count as one: all five pictures belong to it, so on shows entry 4.
        QTest::newRow("no categories") << leverList() << 0 << 0 << 4;
        // With five entries per category, category 3 would begin at entry 15, well past the end of
        // a list of five.
        QTest::newRow("category beyond the list") << leverList() << 1 << 3 << -1;
        QTest::newRow("negative category") << leverList() << 1 << -1 << -1;
        QTest::newRow("empty list") << QString() << 1 << 0 << -1;
    }
    void listsThatDoNotFit()
    {
        QFETCH(QString, list);
        QFETCH(int, categories);
        QFETCH(int, category);
        QFETCH(int, onEntry);
        for (const int mode : {int(CToggleControl::HorizontalSwitch), int(CToggleControl::Simple),
                               int(CToggleControl::Simple2), int(CToggleControl::VerticalSwitch)}) {
            // No server is bound here, so the whole gesture also has to work for a control that
            // has no model behind it.
            CToggleControl t(nullptr, "toggle");
            t.setOperation(CToggleControl::operMode(mode));
            t.setnImageCategories(categories);
            t.setImageList(list);
            t.setCurrentImage(category);
            t.setFrameDelay(100000);
            // An empty list has no picture to take a size from, so the control is given one for
            // the pointer positions to fall inside.
            t.resize(40, 20);
            sendMouse(&t, QEvent::MouseButtonPress, QPoint(20, 10));
            sendMouse(&t, QEvent::MouseMove, QPoint(30, 10));
            sendMouse(&t, QEvent::MouseButtonRelease, QPoint(30, 10));
            stepAnimation(t);
            int limit = 10;
            while (t.tracking() && limit-- > 0)
                t.animProcToTrackingState();
            // Comes after the animation and the waiting travel have been run down, so the entry
            // compared is the one for a settled on state.
            t.setState(true);
            if (onEntry >= 0)
                QCOMPARE(t.shownEntry(), onEntry);
            // For the empty list the size is 0, so the entry shown has to be negative, meaning no
            // picture at all.
            QVERIFY(t.shownEntry() < t.pictures().size());
        }
    }
};

APPSERVER_TEST_MAIN(tst_ToggleControl)
#include "tst_togglecontrol.moc"
