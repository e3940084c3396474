// The AUX send stack against a real console server: the bars' layout, their binding to the
// send levels and switches, the drag that writes a level, the click that toggles a send, the
// pictures of the send states, and the reads that never write back.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CAuxChild.h"
#include "widgets/CCompositeAux.h"

#include <QBuffer>
#include <QDataStream>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>
#include <thread>

namespace {

constexpr int kChannel = 5;
// The picture's width is also the scale of the levels: a bar at its maximum is 40 pixels long.
constexpr int kThumbWidth = 40;
constexpr int kThumbHeight = 4;

// The stack replaces %1 with the number of each bar's send, so one template serves all of its
// bars.
const QString kLevels = QStringLiteral("FEkInputAUX/kAUX%1Level");
const QString kSwitches = QStringLiteral("FEkInputAUX/kAUX%1On");

// The parameters of send n (1-based) in the AUX element: on, pre-fader, level.
int onIndex(int n)
{
    // The three parameters of a send lie side by side: send 1 has 0, 1 and 2, send 3 has 6, 7 and
    // 8.
    return 3 * (n - 1);
}
int preIndex(int n)
{
    return 3 * (n - 1) + 1;
}
int levelIndex(int n)
{
    return 3 * (n - 1) + 2;
}

// A plain colour for each send state lets a single pixel show which picture was drawn.
QPixmap solid(const QColor& c, int width = kThumbWidth, int height = kThumbHeight)
{
    QPixmap pm(width, height);
    pm.fill(c);
    return pm;
}

// Delivers the event synchronously, so the checks may follow directly. The modifiers are there for
// the presses with shift or control that must not count.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

// The mouse point whose hit-test point is p.
QPoint mouseFor(const QPoint& p)
{
    // The stack shifts the mouse point before it looks for a bar, and this is the opposite shift:
    // to hit (10, 0), the mouse has to be at (11, 3).
    return p + QPoint(1, 3);
}

// A server with an empty range for every parameter.
class FlatServer : public TMemAPIBasic
{
public:
    // Minimum, maximum and value are all 3, so the span is 0 and a plain division by it would
    // fail.
    FlatServer() : TMemAPIBasic("Flat", nullptr) {}
    int read(int, const void*) override { return 0; }
    std::uint32_t getNumChannels(std::uint32_t) const override { return 8; }
    std::int32_t getIndParam(std::uint32_t, std::uint32_t, int) const override { return 3; }
    std::int32_t getIndParamMin(std::uint32_t, std::uint32_t, int) const override { return 3; }
    std::int32_t getIndParamMax(std::uint32_t, std::uint32_t, int) const override { return 3; }
};

// A server that holds any value and counts the writes that reach it.
class CountingServer : public TMemAPIBasic
{
public:
    CountingServer() : TMemAPIBasic("Counting", nullptr) {}
    // Keyed by index and channel; the element is ignored. A key that was never set reads as 0, and
    // tests may write here directly without raising the write count.
    std::map<std::pair<int, int>, std::int32_t> values;
    int writes = 0;
    using TMemAPIBasic::setIndParam;
    int read(int, const void*) override { return 0; }
    std::uint32_t getNumChannels(std::uint32_t) const override { return 8; }
    std::int32_t getIndParam(std::uint32_t, std::uint32_t i, int ch) const override
    {
        const auto found = values.find({int(i), ch});
        return found != values.end() ? found->second : 0;
    }
    std::int32_t getIndParamMax(std::uint32_t, std::uint32_t, int) const override { return 100; }
    // Declaring this overload hides the base class's others, which the using-declaration brings
    // back. Each call counts, even one that stores the value already there.
    int setIndParam(int, int i, int ch, std::int32_t v, std::uint32_t, EPostAction) override
    {
        ++writes;
        values[{i, ch}] = v;
        return 0;
    }
};

} // namespace

// Tests place values in the model with setQuietly(), bind a whole stack with boundStack(), and
// reach single bars through auxChildren(). param() shows what was stored and marked() what is
// flagged for the console; changeAtConsole() plays the other side, whose changes must move the
// bars without being sent back.
class tst_CompositeAux : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    std::int32_t param(int index) const
    {
        return m_server->getIndParam(kInputAUX, index, kChannel);
    }
    void setQuietly(int index, std::int32_t v)
    {
        // Writes into the model element without a console mark and without telling bound bars, in
        // contrast to changeAtConsole(). The element takes the channel before the index.
        m_server->memory()->GetElements()[kInputAUX]->SetIndParam(std::uint32_t(kChannel),
                                                                  std::uint32_t(index), v, 0);
    }
    // Another source writes the parameter; the bindings hear of it through the server.
    void changeAtConsole(int index, std::int32_t v)
    {
        // Two steps are needed: the first stores the value with the dirty flags other than the
        // console ones, the second triggers the notification, which reaches the bars once the host
        // loop runs.
        m_server->setIndParam(kInputAUX, index, kChannel, v, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputAUX, index, kChannel);
    }
    bool marked(int index)
    {
        // A last argument of 0 looks at the flags and leaves them; clearMark() passes 1 to reset
        // them.
        return m_server->getIndParamDirty(kInputAUX, index, kChannel, TMemAPI::hvFlags(), 0) != 0;
    }
    void clearMark(int index)
    {
        m_server->getIndParamDirty(kInputAUX, index, kChannel, TMemAPI::hvFlags(), 1);
    }
    // The limits of send 1 stand for the other sends too, so tests on send 2 or 4 rely on all
    // sends having the same range.
    int levelMax() const { return m_server->getIndParamMax(kInputAUX, levelIndex(1), kChannel); }
    int levelMin() const { return m_server->getIndParamMin(kInputAUX, levelIndex(1), kChannel); }

    // The order matters at the end: setNamedAddress() hands each bar its address, using the first
    // send number set before it. A later change of that number with the same address would leave
    // the bars on their old sends.
    std::unique_ptr<CCompositeAux> makeStack(int start = 1)
    {
        auto w = std::make_unique<CCompositeAux>(nullptr, "aux");
        w->resize(60, 40);
        w->setNumChildren(4);
        // This is the picture of a send that is on and post-fader; the three setters below supply
        // the other states.
        w->setThumbImage(solid(Qt::green));
        w->setOffPostFader(solid(Qt::darkGreen));
        w->setOnPreFader(solid(Qt::yellow));
        w->setOffPreFader(solid(Qt::darkYellow));
        w->setChildIndexStart(start);
        w->setAltNamedAddress(kSwitches);
        w->setNamedAddress(kLevels);
        return w;
    }
    // The caller owns the stack, and as a local of the test it is gone before cleanup() destroys
    // the server it is bound to.
    std::unique_ptr<CCompositeAux> boundStack(int start = 1)
    {
        auto w = makeStack(start);
        m_server->assignServerChannel(w.get(), kChannel);
        return w;
    }

private slots:
    // Runs before each test function and each data row, so a level or mark left by one row cannot
    // reach the next.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // The resets belong to the bars: the stack and a bar's partner report default kind 0, a bar
    // reports 2.
    void constructedStackHasItsDefaults()
    {
        CCompositeAux w(nullptr, "aux");
        QCOMPARE(w.tableId(), 5);
        QCOMPARE(w.childLeftEdge(), 10);
        QCOMPARE(w.headerSpace(), 0);
        QCOMPARE(w.separation(), 8);
        QCOMPARE(w.childIndexStart(), 1);
        QCOMPARE(w.numChildren(), 0);
        QCOMPARE(w.numDefaultKind(), 0);
        QVERIFY(!w.isUndoEnable());
        QVERIFY(w.thumbImage().isNull());
        CAuxChild child;
        QCOMPARE(child.numDefaultKind(), 2);
        QCOMPARE(child.partner()->numDefaultKind(), 0);
        // -1 means no switches have been read yet; a bar that has read them reports a state from 0
        // to 3.
        QCOMPARE(child.sendState(), -1);
        QVERIFY(child.rect().isNull());
    }

    void layoutStacksTheBars_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("separation");
        QTest::addColumn<QList<int>>("tops");
        // The top of bar k is the header space plus k times the separation; with header 1 and
        // separation 7 that gives 1, 8, 15 and 22.
        QTest::newRow("four") << 4 << 0 << 8 << QList<int>{0, 8, 16, 24};
        // A gap of 3 follows the first four bars, so the fifth starts at 4 * 8 + 3 = 35, not at
        // 32.
        QTest::newRow("fifth after the group gap") << 5 << 0 << 8 << QList<int>{0, 8, 16, 24, 35};
        QTest::newRow("channel strip") << 4 << 1 << 7 << QList<int>{1, 8, 15, 22};
        // A negative separation is refused and the default of 8 stays in force.
        QTest::newRow("negative separation kept at 8") << 2 << 0 << -1 << QList<int>{0, 8};
    }
    void layoutStacksTheBars()
    {
        QFETCH(int, children);
        QFETCH(int, header);
        QFETCH(int, separation);
        QFETCH(QList<int>, tops);
        CCompositeAux w;
        // Here the picture comes before the number of children, in makeStack() after it; the bars
        // get their rectangles either way.
        w.setThumbImage(solid(Qt::green));
        w.setNumChildren(children);
        w.setHeaderSpace(header);
        w.setSeparation(separation);
        const QList<CAuxChild*> bars = w.auxChildren();
        QCOMPARE(bars.size(), tops.size());
        for (int i = 0; i < bars.size(); ++i) {
            // The left edge is the default of 10, and each bar is as large as the picture.
            QCOMPARE(bars.at(i)->rect(), QRect(10, tops.at(i), kThumbWidth, kThumbHeight));
            QCOMPARE(bars.at(i)->composite(), &w);
        }
    }

    void childrenBindTheirSends_data()
    {
        QTest::addColumn<int>("start");
        QTest::newRow("sends 1-4") << 1;
        QTest::newRow("sends 5-8") << 5;
        QTest::newRow("sends 9-12") << 9;
    }
    void childrenBindTheirSends()
    {
        QFETCH(int, start);
        auto w = boundStack(start);
        const QList<CAuxChild*> bars = w->auxChildren();
        QCOMPARE(bars.size(), 4);
        for (int k = 0; k < 4; ++k) {
            // Bar k serves send start + k, so with start 5 the last bar has send 8 and reads its
            // level from index 23.
            const int send = start + k;
            QCOMPARE(bars.at(k)->namedAddress(), kLevels.arg(send));
            QCOMPARE(bars.at(k)->globalElement(), int(kInputAUX));
            QCOMPARE(int(bars.at(k)->index()), levelIndex(send));
            QCOMPARE(int(bars.at(k)->channel()), kChannel);
            QCOMPARE(int(bars.at(k)->partner()->index()), onIndex(send));
            QCOMPARE(int(bars.at(k)->partner()->channel()), kChannel);
            // The pre-fader switch has to be observed too, although the stack was given templates
            // for the level and the on switch alone; without that, a change of it would not reach
            // the bar's picture.
            for (int index : {levelIndex(send), onIndex(send), preIndex(send)})
                QVERIFY(m_server->findObserver(
                    TMemAPIBasic::buildUniqueKey(kInputAUX, index, kChannel)));
        }
        QVERIFY(!w->isHidden());
        QVERIFY(w->isEnabled());
        // The stack's own binding never resolves.
        QCOMPARE(int(w->channel()), -2);
        QVERIFY(!w->memAPIReady());
    }

    void sameAddressAgainChangesNothing()
    {
        auto w = makeStack(1);
        // The new start is stored, but setting the address the stack already has does not hand out
        // addresses again, so the first bar stays on send 1.
        w->setChildIndexStart(5);
        w->setNamedAddress(kLevels);
        QCOMPARE(w->auxChildren().first()->namedAddress(), kLevels.arg(1));
        // Sends are counted from 1, so 0 is refused and the earlier 5 stays.
        w->setChildIndexStart(0);
        QCOMPARE(w->childIndexStart(), 5);
    }

    // The fractions are applied to the level range and to the picture width alike: a quarter means
    // 10 of the 40 pixels.
    void valueMapsToBarLength_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::newRow("minimum") << 0.0;
        QTest::newRow("quarter") << 0.25;
        QTest::newRow("half") << 0.5;
        QTest::newRow("maximum") << 1.0;
    }
    void valueMapsToBarLength()
    {
        QFETCH(double, fraction);
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().first();
        QCOMPARE(bar->minValue(), levelMin());
        QCOMPARE(bar->maxValue(), levelMax());
        const int span = levelMax() - levelMin();
        const int v = levelMin() + int(span * fraction);
        // Repeats the float division and the cut to a whole pixel, so the expected length is
        // rounded the same way: down, not to the nearest.
        QCOMPARE(bar->PositionFromValue(v), int(float(v - levelMin()) / span * kThumbWidth));
        const int x = bar->rect().left() + int(kThumbWidth * fraction);
        QCOMPARE(bar->ValueFromPosition(x),
                 int(float(x - bar->rect().left()) / kThumbWidth * span));
        // Positions 30 pixels outside the bar on either side stop at the ends of the range and do
        // not run past them.
        QCOMPARE(bar->ValueFromPosition(bar->rect().left() - 30), levelMin());
        QCOMPARE(bar->ValueFromPosition(bar->rect().right() + 30), levelMax());
    }

    // Picture and width belong to the stack, so a bar on its own has no scale and answers 1 for
    // whatever it is asked.
    void childWithoutStackHasFixedAnswers()
    {
        CAuxChild bar;
        QCOMPARE(bar.PositionFromValue(0), 1);
        QCOMPARE(bar.ValueFromPosition(500), 1);
    }

    void emptyRangeOrPictureGivesNoBar()
    {
        // Declared before the stack so that it outlives it; locals are destroyed in reverse order.
        FlatServer flat;
        CCompositeAux w;
        w.setNumChildren(1);
        w.setThumbImage(solid(Qt::green));
        w.setNamedAddress(kLevels);
        flat.assignServerChannel(&w, 2);
        CAuxChild* bar = w.auxChildren().first();
        QCOMPARE(bar->minValue(), 3);
        QCOMPARE(bar->maxValue(), 3);
        // With minimum and maximum both 3 there is no span to divide by: the length is 0, and each
        // position stands for level 3.
        QCOMPARE(bar->PositionFromValue(3), 0);
        QCOMPARE(bar->ValueFromPosition(30), 3);
        // Without a picture there is nothing to measure positions against.
        w.setThumbImage(QPixmap());
        QCOMPARE(bar->ValueFromPosition(30), 3);
    }

    void dragWritesTheLevelForTheConsole_data()
    {
        QTest::addColumn<int>("releaseDx");
        QTest::addColumn<bool>("toMaximum");
        // Both offsets count from the bar's left edge, and both releases lie beyond the bar, so
        // the level has to stop at an end of its range.
        QTest::newRow("past the right end") << kThumbWidth + 20 << true;
        QTest::newRow("left of the start") << -8 << false;
    }
    void dragWritesTheLevelForTheConsole()
    {
        QFETCH(int, releaseDx);
        QFETCH(bool, toMaximum);
        // Halfway between the limits, so a drag to either end changes the stored level.
        setQuietly(levelIndex(2), (levelMin() + levelMax()) / 2);
        auto w = boundStack();
        clearMark(levelIndex(2));
        CAuxChild* bar = w->auxChildren().at(1);
        QSignalSpy begins(w.get(), &CCompositeAux::alternativeDisplayBegin);
        QSignalSpy ends(w.get(), &CCompositeAux::alternativeDisplayEnd);
        QSignalSpy texts(w.get(), &CCompositeAux::textualValueChange);

        const QPoint start = mouseFor(bar->rect().topLeft() + QPoint(10, 1));
        sendMouse(w.get(), QEvent::MouseButtonPress, start, Qt::LeftButton);
        QCOMPARE(begins.count(), 1);
        QVERIFY(bar->dragging());
        QCOMPARE(w->pressedChild(), bar);
        // The x offset of mouseFor() is left out here. One pixel makes no difference, as the
        // release is at least 8 pixels beyond the bar on either side.
        const QPoint end(bar->rect().left() + releaseDx, start.y());
        sendMouse(w.get(), QEvent::MouseMove, end, Qt::LeftButton);
        sendMouse(w.get(), QEvent::MouseButtonRelease, end, Qt::LeftButton);

        const int expected = toMaximum ? levelMax() : levelMin();
        // The stored parameter and the bar's own value are compared separately: a bar that moved
        // without writing would pass the second check alone.
        QCOMPARE(param(levelIndex(2)), expected);
        QCOMPARE(bar->value(), expected);
        QVERIFY(marked(levelIndex(2)));
        // A drag on the bar concerns the level; the on switch of the same send must not be flagged
        // along with it.
        QVERIFY(!marked(onIndex(2)));
        QCOMPARE(ends.count(), 1);
        QVERIFY(!bar->dragging());
        QVERIFY(!w->pressedChild());
        QVERIFY(!texts.isEmpty());
        QString text;
        QPixmap picture;
        // The text is asked with the stack's own channel plus its range offset, not with kChannel,
        // and with table 5, which makeStack() leaves at its default. The level goes in as it is,
        // without taking off the minimum.
        m_server->getDisplayStringForValue(w->channel() + w->rangeOffset(), 5, text, picture,
                                           expected, 0);
        QCOMPARE(texts.last().at(0).toString(), text);
    }

    void pressThatDoesNotCount_data()
    {
        // Button and modifiers travel as plain int, so the columns need no further type
        // registration, and are cast back where the events are built.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("right button") << int(Qt::RightButton) << int(Qt::NoModifier);
        QTest::newRow("shift") << int(Qt::LeftButton) << int(Qt::ShiftModifier);
        QTest::newRow("control") << int(Qt::LeftButton) << int(Qt::ControlModifier);
    }
    void pressThatDoesNotCount()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        setQuietly(levelIndex(1), levelMin());
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().first();
        // Thirty pixels into a bar at its minimum: a press that counted would raise the level, so
        // the unchanged parameter shows that it was ignored.
        const QPoint p = mouseFor(bar->rect().topLeft() + QPoint(30, 1));
        sendMouse(w.get(), QEvent::MouseButtonPress, p, Qt::MouseButton(button),
                  Qt::KeyboardModifiers(modifiers));
        sendMouse(w.get(), QEvent::MouseButtonRelease, p, Qt::MouseButton(button),
                  Qt::KeyboardModifiers(modifiers));
        QCOMPARE(param(levelIndex(1)), levelMin());
        QVERIFY(!marked(levelIndex(1)));
        QVERIFY(!bar->dragging());
    }

    // The release decides. Relative to the bar's left edge, -5 is still in the switch area and 5
    // is on the bar, and both toggle; -30 lies outside the stack and cancels the click.
    void clickLeftOfABarTogglesTheSend_data()
    {
        QTest::addColumn<int>("releaseDx");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("released in the area") << -5 << true;
        QTest::newRow("released on the bar") << 5 << true;
        QTest::newRow("released far left") << -30 << false;
    }
    void clickLeftOfABarTogglesTheSend()
    {
        QFETCH(int, releaseDx);
        QFETCH(bool, toggles);
        setQuietly(onIndex(3), 0);
        // A known level on the same send, so a click that also moved the bar would be noticed.
        setQuietly(levelIndex(3), 7);
        auto w = boundStack();
        clearMark(onIndex(3));
        CAuxChild* bar = w->auxChildren().at(2);
        // Bars start at x = 10, so five pixels to the left is x = 5, inside the strip that belongs
        // to the switch.
        const QPoint p = bar->rect().topLeft() + QPoint(-5, 1);
        sendMouse(w.get(), QEvent::MouseButtonPress, mouseFor(p), Qt::LeftButton);
        // A press in the switch area gives hit kind 3 and starts no drag, so moving onto the bar
        // before the release does not change the level.
        QCOMPARE(w->hitKind(), 3);
        QVERIFY(!bar->dragging());
        sendMouse(w.get(), QEvent::MouseButtonRelease,
                  mouseFor(bar->rect().topLeft() + QPoint(releaseDx, 1)), Qt::LeftButton);
        // The switch starts at 0, so a click that counts leaves 1, and a cancelled one leaves
        // neither a new value nor a mark.
        QCOMPARE(param(onIndex(3)), toggles ? 1 : 0);
        QCOMPARE(marked(onIndex(3)), toggles);
        QCOMPARE(param(levelIndex(3)), 7);
        QVERIFY(!marked(levelIndex(3)));
    }

    void contextOperationsActOnWhatIsUnderTheMouse()
    {
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().at(1);
        // The event is handed straight to realMemoryProxy() and not sent to the widget, so nothing
        // is pressed and no drag begins.
        auto at = [&](const QPoint& p) {
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(mouseFor(p)), QPointF(mouseFor(p)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            return w->realMemoryProxy(&e);
        };
        // On the bar the answer is the level's binding, left of it the partner that holds the on
        // switch. The casts give both sides of the comparison the same pointer type.
        QCOMPARE(at(bar->rect().topLeft() + QPoint(3, 1)), static_cast<TMemProxy*>(bar));
        QCOMPARE(at(bar->rect().topLeft() + QPoint(-5, 1)),
                 static_cast<TMemProxy*>(bar->partner()));
        // The bars end at x = 50 and the last one at y = 28, so this point has nothing under it
        // and the answer is null.
        QCOMPARE(at(QPoint(55, 38)), static_cast<TMemProxy*>(nullptr));
    }

    void sendStateChoosesThePicture_data()
    {
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("pre");
        QTest::addColumn<QColor>("color");
        QTest::newRow("off, post") << 0 << 0 << QColor(Qt::darkGreen);
        QTest::newRow("off, pre") << 0 << 1 << QColor(Qt::darkYellow);
        QTest::newRow("on, post") << 1 << 0 << QColor(Qt::green);
        QTest::newRow("on, pre") << 1 << 1 << QColor(Qt::yellow);
    }
    void sendStateChoosesThePicture()
    {
        QFETCH(int, on);
        QFETCH(int, pre);
        QFETCH(QColor, color);
        // Both switches start at the opposite of what the row asks for, so each later change is a
        // real one. For "on, post" the bar goes from state 1 to state 2.
        setQuietly(onIndex(1), 1 - on);
        setQuietly(preIndex(1), 1 - pre);
        // At the maximum the picture is drawn over its full width, so the pixel looked at below is
        // certainly covered.
        setQuietly(levelIndex(1), levelMax());
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().first();
        // A change of the switches at the console repaints the bar, the level stays.
        changeAtConsole(onIndex(1), on);
        changeAtConsole(preIndex(1), pre);
        // The state counts 2 for on and 1 for pre-fader: off and pre is 1, on and post is 2.
        // Waiting for the final sum also waits for both notifications.
        QVERIFY(runHostLoopUntil([&] { return bar->sendState() == 2 * on + pre; }));
        QCOMPARE(bar->value(), levelMax());
        QVERIFY(!marked(levelIndex(1)));

        QImage image(w->size(), QImage::Format_ARGB32);
        // Starts the image transparent, so a colour found in it was painted by the stack.
        image.fill(Qt::transparent);
        QPainter p(&image);
        w->repaintScreenPrimitive(p, nullptr);
        p.end();
        QCOMPARE(image.pixelColor(bar->rect().topLeft() + QPoint(2, 1)), color);
    }

    void barIsClippedToTheValue()
    {
        setQuietly(onIndex(1), 1);
        setQuietly(levelIndex(1), levelMin() + (levelMax() - levelMin()) / 4);
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().first();
        const int length = bar->PositionFromValue(bar->value());
        // Guards the two pixel checks below: the length must leave a column before it and one
        // after it within the picture, or the checks would look outside the bar's area.
        QVERIFY(length > 1 && length < kThumbWidth);
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        w->repaintScreenPrimitive(p, nullptr);
        p.end();
        const QPoint top = bar->rect().topLeft();
        QCOMPARE(image.pixelColor(top + QPoint(length - 1, 0)), QColor(Qt::green));
        // The first column past the value stays transparent: the picture is cut off there, not
        // squeezed into the shorter length.
        QCOMPARE(image.pixelColor(top + QPoint(length, 0)).alpha(), 0);
    }

    void consoleChangeMovesTheBarWithoutEcho()
    {
        setQuietly(levelIndex(4), levelMin());
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().at(3);
        clearMark(levelIndex(4));
        QSignalSpy texts(w.get(), &CCompositeAux::textualValueChange);
        // One below the maximum, a value the bar cannot reach merely by being clamped to the end
        // of its range.
        changeAtConsole(levelIndex(4), levelMax() - 1);
        QVERIFY(runHostLoopUntil([&] { return bar->value() == levelMax() - 1; }));
        QVERIFY(!marked(levelIndex(4)));
        // No press, no text.
        QVERIFY(texts.isEmpty());
    }

    void readsNeverWriteBackButResetDoes()
    {
        // Has to outlive the stack bound to it, so it is declared first.
        CountingServer server;
        server.values[{levelIndex(1), 2}] = 10;
        CCompositeAux w;
        w.setNumChildren(1);
        w.setThumbImage(solid(Qt::green));
        w.setNamedAddress(kLevels);
        server.assignServerChannel(&w, 2);
        CAuxChild* bar = w.auxChildren().first();
        QCOMPARE(bar->value(), 10);
        // Changes the map directly, which does not count as a write; a count above 0 later can
        // then come from nothing but the bar.
        server.values[{levelIndex(1), 2}] = 60;
        server.values[{preIndex(1), 2}] = 1;
        bar->reloadMemoryAPIValues();
        QCOMPARE(bar->value(), 60);
        // The pre-fader switch is 1 and the on switch is absent from the map, so it reads as 0: 2
        // * 0 + 1 = 1.
        QCOMPARE(bar->sendState(), 1);
        QCOMPARE(server.writes, 0);
        // The reset stores the default, 0 on this server, with exactly one write, so the switches
        // are left alone.
        bar->reset2defaults(0);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(server.writes, 1);
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setQuietly(levelIndex(1), levelMin());
        auto w = boundStack();
        CAuxChild* bar = w->auxChildren().first();
        // The quiet write leaves the bar at the old level, so the moment it reads again can be
        // seen.
        setQuietly(levelIndex(1), levelMin() + 3);
        // After the join process() has returned, and with no loop run in between the bar must
        // still show the minimum. The read follows on the Qt thread once the loop runs.
        std::thread([bar] { bar->process(nullptr, 0, 0); }).join();
        QCOMPARE(bar->value(), levelMin());
        QVERIFY(runHostLoopUntil([&] { return bar->value() == levelMin() + 3; }));
        QVERIFY(!marked(levelIndex(1)));
    }

    void resetAndPasteWriteThroughTheChild()
    {
        setQuietly(levelIndex(1), levelMax());
        setQuietly(levelIndex(2), levelMin() + 2);
        auto w = boundStack();
        CAuxChild* first = w->auxChildren().at(0);
        CAuxChild* second = w->auxChildren().at(1);
        clearMark(levelIndex(1));

        first->reset2defaults(0);
        const int def = m_server->getIndParamDefault(kInputAUX, levelIndex(1), kChannel);
        // If the default were the maximum set at the start, the reset would change nothing and the
        // checks around it would prove nothing.
        QVERIFY(def != levelMax());
        QCOMPARE(param(levelIndex(1)), def);
        QVERIFY(marked(levelIndex(1)));
        clearMark(levelIndex(1));

        // A record copied from one send pastes into any send, and writes there.
        QByteArray bytes;
        {
            // The buffer lives in its own block, so it and the stream are finished before the
            // bytes are opened for reading. The byte array is declared outside and outlives both.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            // The bar is not told of this level, yet the paste below yields it, so the record
            // carries the model's current level and not the one the bar last took.
            setQuietly(levelIndex(1), levelMin() + 9);
            first->copyParameters(out, 0);
        }
        // Copying must leave the source as it was, both its level and its console mark.
        QCOMPARE(param(levelIndex(1)), levelMin() + 9);
        QVERIFY(!marked(levelIndex(1)));
        clearMark(levelIndex(2));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        // The level lands on send 2 although the record came from send 1: the record brings the
        // value, the pasting bar decides where it goes.
        second->pasteParameters(in, 0);
        QCOMPARE(second->value(), levelMin() + 9);
        QCOMPARE(param(levelIndex(2)), levelMin() + 9);
        QVERIFY(marked(levelIndex(2)));
    }

    // Two kinds of failure look different. An address that cannot be resolved leaves the stack
    // visible but disabled; a window channel the address does not cover hides it and leaves it
    // enabled.
    void addressProblems_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("unknown name")
            << QStringLiteral("03kNoSuchElement/kNothing%1") << kChannel << false << false;
        QTest::newRow("fixed channel beyond the element")
            << QStringLiteral("7FkInputAUX/kAUX%1Level") << kChannel << false << false;
        QTest::newRow("window channel not covered") << kLevels << 250 << true << true;
    }
    void addressProblems()
    {
        QFETCH(QString, address);
        QFETCH(int, windowChannel);
        QFETCH(bool, hidden);
        QFETCH(bool, enabled);
        CCompositeAux w;
        w.setNumChildren(2);
        w.setThumbImage(solid(Qt::green));
        w.setNamedAddress(address);
        // Shown before the binding, so that a hidden stack afterwards is the work of
        // assignServerChannel().
        w.show();
        m_server->assignServerChannel(&w, windowChannel);
        QCOMPARE(w.isHidden(), hidden);
        QCOMPARE(w.isEnabled(), enabled);
        CAuxChild* bar = w.auxChildren().first();
        QVERIFY(!bar->bound());
        // Nothing is read or written for such a bar.
        QCOMPARE(bar->value(), 0);
        // Without a binding the bar still takes the new value for itself, starting from 0.
        bar->SetValue(1);
        QCOMPARE(bar->value(), 1);
    }
};

APPSERVER_TEST_MAIN(tst_CompositeAux)
#include "tst_compositeaux.moc"
