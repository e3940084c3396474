// The single level bar against a real console server: the bar's length for a value, the drag
// that writes the level with its text, the reads that never write back, and the picture cut
// at the value.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/CAux.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

#include <memory>

namespace {

constexpr int kChannel = 4;
// The drag test passes this table to getDisplayStringForValue() too, so the expected text and the
// bar's own text come from the same table.
constexpr int kLfeTable = 508;
// Doubles as the longest bar: the widget takes the size of its picture, so lengths run from 0 to
// 50 and the last column is 49.
constexpr int kWidth = 50;
constexpr int kHeight = 6;
const QString kLfeAddress = QStringLiteral("FEkInputSurround/kSurroundLFE");

// Delivers the event synchronously with sendEvent(), so a test can check the result on the next
// line. The row is fixed at 2, inside the 6-pixel-high bar; x may lie outside the widget.
void sendMouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButton button)
{
    // Qt reports the buttons still held after the event, so a release carries none here, while the
    // button that caused it is still passed on its own.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    const QPointF pos(x, 2);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Solid blue differs from the white background and the red prefill of the painting test, so one
// pixel tells which of the three is there.
QPixmap thumb()
{
    QPixmap pm(kWidth, kHeight);
    pm.fill(Qt::blue);
    return pm;
}

// A server that holds any value and counts the writes that reach it.
class CountingServer : public TMemAPIBasic
{
public:
    CountingServer() : TMemAPIBasic("Counting", nullptr) {}
    // One value stands for every element, index and channel, so the address a bar is bound to does
    // not affect what it reads.
    std::int32_t value = 0;
    int writes = 0;
    using TMemAPIBasic::setIndParam;
    int read(int, const void*) override { return 0; }
    std::uint32_t getNumChannels(std::uint32_t) const override { return 8; }
    std::int32_t getIndParam(std::uint32_t, std::uint32_t, int) const override { return value; }
    std::int32_t getIndParamMax(std::uint32_t, std::uint32_t, int) const override { return 100; }
    // Declaring this overload hides the other setIndParam() overloads of the base class; the
    // using-declaration above keeps them callable.
    int setIndParam(int, int, int, std::int32_t v, std::uint32_t, EPostAction) override
    {
        ++writes;
        value = v;
        return 0;
    }
};

} // namespace

// Each test gets a fresh server from init(). The usual path is setQuietly() to place a level in
// the model, boundBar() to bind a bar to it, then mouse or console input, and finally lfe() for
// the stored level and marked() for whether it is flagged for the console.
class tst_Aux : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Holds -1 until init() has resolved the address; setQuietly() and the helpers that ask the
    // server all need the resolved index.
    int m_lfe = -1;

    std::int32_t lfe() const { return m_server->getIndParam(kInputSurround, m_lfe, kChannel); }
    void setQuietly(std::int32_t v)
    {
        // Goes straight to the model element and not through the server's setIndParam(), which
        // leaves no console mark. The element takes the channel before the index, the reverse of
        // the server's order.
        m_server->memory()->GetElements()[kInputSurround]->SetIndParam(std::uint32_t(kChannel),
                                                                       std::uint32_t(m_lfe), v, 0);
    }
    bool marked()
    {
        // The last argument decides what happens to the flags: 0 just looks at them, 1 in
        // clearMark() resets them.
        return m_server->getIndParamDirty(kInputSurround, m_lfe, kChannel, TMemAPI::hvFlags(), 0) !=
               0;
    }
    void clearMark()
    {
        m_server->getIndParamDirty(kInputSurround, m_lfe, kChannel, TMemAPI::hvFlags(), 1);
    }
    int lfeMin() const { return m_server->getIndParamMin(kInputSurround, m_lfe, kChannel); }
    int lfeMax() const { return m_server->getIndParamMax(kInputSurround, m_lfe, kChannel); }

    // The binding happens in assignServerChannel(), so the picture, table and address are set
    // before it. The caller owns the bar, and as a local of the test it is destroyed before
    // cleanup() drops the server it is bound to.
    std::unique_ptr<CAux> boundBar()
    {
        auto w = std::make_unique<CAux>(nullptr, "lfe");
        w->setThumbImage(thumb());
        w->setTableId(kLfeTable);
        w->setNamedAddress(kLfeAddress);
        m_server->assignServerChannel(w.get(), kChannel);
        m_lfe = w->index();
        return w;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so levels and marks do not
    // carry over from one row to the next.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        // The index the address resolves to, as the binding finds it.
        CAux probe;
        // Tests call setQuietly() before they create their bar, so the index has to be known
        // earlier than boundBar() could supply it. The probe needs no picture to bind.
        probe.setNamedAddress(kLfeAddress);
        m_server->assignServerChannel(&probe, kChannel);
        m_lfe = probe.index();
    }
    void cleanup() { m_server.reset(); }

    void constructedBarHasItsDefaults()
    {
        CAux w(nullptr, "lfe");
        QCOMPARE(w.objectName(), QStringLiteral("lfe"));
        QCOMPARE(w.tableId(), 5);
        QCOMPARE(w.numDefaultKind(), 2);
        QVERIFY(!w.dragging());
        QVERIFY(!w.alternativeDisplay());
        w.setThumbImage(thumb());
        QCOMPARE(w.size(), QSize(kWidth, kHeight));
        QCOMPARE(w.minimumSize(), w.maximumSize());
    }

    void boundBarTakesTheParameter()
    {
        // Pins the address to one index. The other tests use whatever the probe found and would
        // not notice if the name resolved elsewhere.
        QVERIFY(m_lfe == 3);
        // Five above the minimum, so a bar that merely stayed at its lower limit would fail the
        // value check.
        setQuietly(lfeMin() + 5);
        auto w = boundBar();
        QVERIFY(w->bound());
        QCOMPARE(w->globalElement(), int(kInputSurround));
        QCOMPARE(w->minValue(), lfeMin());
        QCOMPARE(w->maxValue(), lfeMax());
        QCOMPARE(w->value(), lfeMin() + 5);
        QVERIFY(m_server->findObserver(w->uniqueKey()));
        QVERIFY(!marked());
    }

    void valueGivesTheBarLength_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::newRow("minimum") << 0.0;
        QTest::newRow("third") << 1.0 / 3;
        QTest::newRow("maximum") << 1.0;
    }
    void valueGivesTheBarLength()
    {
        QFETCH(double, fraction);
        // The fraction is cut to a whole level. The end rows give exactly lfeMin() and lfeMax(),
        // hence lengths of 0 and 50.
        const int v = lfeMin() + int((lfeMax() - lfeMin()) * fraction);
        setQuietly(v);
        auto w = boundBar();
        const int expected = QStyle::sliderPositionFromValue(lfeMin(), lfeMax(), v, kWidth);
        QCOMPARE(w->barLength(), expected);
        // The state name ends in the bar length, so the maximum row expects "CAux/lfe/50".
        QCOMPARE(w->classifyState(), QStringLiteral("CAux/lfe/%1").arg(expected));

        QImage image(w->size(), QImage::Format_ARGB32);
        // Red is neither bar nor background, so a pixel the widget fails to paint cannot pass for
        // either.
        image.fill(Qt::red);
        QPainter p(&image);
        p.setBackground(Qt::white);
        w->repaintScreenPrimitive(p, nullptr);
        p.end();
        // Each end of the range lacks one of the two pixels: length 0 has no column -1 to look at,
        // and length 50 has no column 50.
        if (expected > 0)
            QCOMPARE(image.pixelColor(expected - 1, 2), QColor(Qt::blue));
        if (expected < kWidth)
            QCOMPARE(image.pixelColor(expected, 2), QColor(Qt::white));
    }

    void dragWritesTheLevelWithItsText_data()
    {
        QTest::addColumn<int>("releaseX");
        QTest::addColumn<int>("expectedFraction");
        // Both releases lie outside the widget, at x = 60 and x = -10, so the rows also check that
        // the level stops at the ends of its range.
        QTest::newRow("right end") << kWidth + 10 << 1;
        QTest::newRow("left of the start") << -10 << 0;
    }
    void dragWritesTheLevelWithItsText()
    {
        QFETCH(int, releaseX);
        QFETCH(int, expectedFraction);
        // Starting in the middle makes either end a real change.
        setQuietly((lfeMin() + lfeMax()) / 2);
        auto w = boundBar();
        clearMark();
        QSignalSpy begins(w.get(), &CAux::alternativeDisplayBegin);
        QSignalSpy ends(w.get(), &CAux::alternativeDisplayEnd);
        QSignalSpy texts(w.get(), &CAux::textualValueChange);
        QSignalSpy values(w.get(), &CAux::valueChanged);
        sendMouse(w.get(), QEvent::MouseButtonPress, 10, Qt::LeftButton);
        QCOMPARE(begins.count(), 1);
        QVERIFY(w->dragging());
        sendMouse(w.get(), QEvent::MouseMove, releaseX, Qt::LeftButton);
        const int expected = expectedFraction ? lfeMax() : lfeMin();
        QCOMPARE(lfe(), expected);
        QVERIFY(marked());
        QVERIFY(!texts.isEmpty());
        QString text;
        QPixmap picture;
        // The text is asked for the distance from the minimum, not for the level itself: 0 at the
        // left end, lfeMax() - lfeMin() at the right.
        m_server->getDisplayStringForValue(kChannel, kLfeTable, text, picture, expected - lfeMin(),
                                           0);
        QCOMPARE(texts.last().at(0).toString(), text);
        sendMouse(w.get(), QEvent::MouseButtonRelease, releaseX, Qt::LeftButton);
        QCOMPARE(ends.count(), 1);
        QVERIFY(!w->dragging());
        QVERIFY(!w->alternativeDisplay());
        QCOMPARE(values.last().at(0).toInt(), expected);
    }

    void otherButtonDoesNothing()
    {
        setQuietly(lfeMin());
        auto w = boundBar();
        // The last column would raise the level from its minimum if this button counted, so a
        // stray write would show.
        sendMouse(w.get(), QEvent::MouseButtonPress, kWidth - 1, Qt::RightButton);
        sendMouse(w.get(), QEvent::MouseMove, kWidth - 1, Qt::RightButton);
        QCOMPARE(lfe(), lfeMin());
        QVERIFY(!marked());
        QVERIFY(!w->dragging());
    }

    void consoleChangeMovesTheBarWithoutEcho()
    {
        setQuietly(lfeMin());
        auto w = boundBar();
        clearMark();
        QSignalSpy texts(w.get(), &CAux::textualValueChange);
        // Sets the dirty flags other than the console ones, as a change coming from the console
        // does. A mark found later could then come from nothing but the bar writing back.
        m_server->setIndParam(kInputSurround, m_lfe, kChannel, lfeMax(),
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputSurround, m_lfe, kChannel);
        // The bar follows once the host loop has run, not inside the trigger call, so the new
        // value has to be waited for.
        QVERIFY(runHostLoopUntil([&] { return w->value() == lfeMax(); }));
        QVERIFY(!marked());
        QVERIFY(texts.isEmpty());
    }

    void readsNeverWriteBack()
    {
        // Declared before the bar so that it is destroyed after it; the bar is bound to this
        // server until its own end.
        CountingServer server;
        server.value = 10;
        CAux w;
        w.setThumbImage(thumb());
        w.setNamedAddress(kLfeAddress);
        server.assignServerChannel(&w, 2);
        QCOMPARE(w.value(), 10);
        server.value = 70;
        w.reloadMemoryAPIValues();
        QCOMPARE(w.value(), 70);
        QCOMPARE(server.writes, 0);
        // The press alone writes, without a move or a release, and column 0 stands for level 0, so
        // 70 becomes 0 in one write.
        sendMouse(&w, QEvent::MouseButtonPress, 0, Qt::LeftButton);
        QCOMPARE(server.writes, 1);
        QCOMPARE(server.value, 0);
    }

    void resetWritesTheDefault()
    {
        const int def = m_server->getIndParamDefault(kInputSurround, m_lfe, kChannel);
        // Picks an end of the range that differs from the default; otherwise the reset would
        // change nothing and prove nothing.
        const int other = def == lfeMax() ? lfeMin() : lfeMax();
        setQuietly(other);
        auto w = boundBar();
        clearMark();
        w->reset2defaults(0);
        QCOMPARE(w->value(), def);
        QCOMPARE(lfe(), def);
        QVERIFY(marked());
        // The alternative default keeps the value.
        clearMark();
        w->reset2AltDefaults(0);
        QCOMPARE(w->value(), def);
        QVERIFY(!marked());
    }

    void unusableAddressBindsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("unknown name") << QStringLiteral("03kNoSuchElement/kNothing");
        QTest::newRow("fixed channel beyond the element")
            << QStringLiteral("7FkInputSurround/kSurroundLFE");
    }
    void unusableAddressBindsNothing()
    {
        QFETCH(QString, address);
        CAux w;
        w.setThumbImage(thumb());
        w.setNamedAddress(address);
        m_server->assignServerChannel(&w, kChannel);
        QVERIFY(!w.bound());
        const int before = w.value();
        w.reloadMemoryAPIValues();
        QCOMPARE(w.value(), before);
        // An unbound bar still follows the mouse: x = 50 takes its own value to maxValue() with no
        // parameter behind it.
        sendMouse(&w, QEvent::MouseButtonPress, kWidth, Qt::LeftButton);
        QCOMPARE(w.value(), w.maxValue());
    }
};

APPSERVER_TEST_MAIN(tst_Aux)
#include "tst_aux.moc"
