// The gate curve: one pixel per decibel, a gate attenuating at and below its threshold and a
// ducker above it, cut at the window's borders, following the model without writing to it.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/CGateCurve.h"

#include <QImage>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// Used both for writing the values and for binding the curve, so the curve looks at the channel
// that was filled.
constexpr int kChannel = 3;
// The leading 03 agrees with kChannel. Change the two together, because setQuietly writes to
// kChannel while the curve is bound through this address.
const QString kAddress = QStringLiteral("03kInputGate/kGateThreshold");

} // namespace

// Every test gets a fresh server. Tests that draw or measure write the gate's values first and
// build the curve afterwards, because the curve loads them when it is bound. The curves are locals
// of the test functions, so they are gone before cleanup deletes the server they are bound to.
class tst_GateCurve : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Writes straight into the element in the server's memory instead of going through
    // setIndParam. A curve already bound keeps its old values, and later tests use that gap to
    // tell whether a notification made it reload.
    void setQuietly(int index, std::int32_t v)
    {
        m_server->memory()->GetElements()[kInputGate]->SetIndParam(std::uint32_t(kChannel),
                                                                   std::uint32_t(index), v, 0);
    }
    // The threshold is in tenths of a decibel, the range in whole decibels: apply(0, -40, -300) is
    // a gate at -30 dB that lowers what it catches by 40 dB.
    void apply(int type, int range, int threshold)
    {
        setQuietly(CGateCurve::kGateType, type);
        setQuietly(CGateCurve::kGateRange, range);
        setQuietly(CGateCurve::kGateThreshold, threshold);
    }
    bool anyMarkedForConsole()
    {
        for (int index = 0; index < 11; ++index)
            if (m_server->getIndParamDirty(kInputGate, index, kChannel, TMemAPI::hvFlags(), 0))
                return true;
        return false;
    }
    // 120 x 91: input x at column x + 72, output o at row 18 - o; columns past 90 lie above
    // +18 dB.
    std::unique_ptr<CGateCurve> boundCurve(const QString& address = kAddress)
    {
        auto curve = std::make_unique<CGateCurve>(nullptr, "gate");
        curve->resize(120, 91);
        curve->setNamedAddress(address);
        m_server->assignServerChannel(curve.get(), kChannel);
        return curve;
    }
    static QImage picture(CGateCurve& curve) { return curve.grab().toImage(); }
    // The colour must match exactly, so a blended pixel counts as unlit. The coordinates are image
    // pixels, which equal widget pixels only at a device pixel ratio of 1.
    static bool lit(const QImage& image, int x, int y)
    {
        return image.pixelColor(x, y) == CGateCurve::curveOutline;
    }
    static int litInColumn(const QImage& image, int x)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += lit(image, x, y) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void constructedCurveIsDisplayOnly()
    {
        CGateCurve curve(nullptr, "gate");
        QCOMPARE(curve.numDefaultKind(), 0);
        QVERIFY(!curve.isUndoEnable());
        QCOMPARE(curve.sizeHint(), QSize(40, 30));
    }

    void levels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        // The level is not cut at the window's border: -50 - 40 gives -90, although the drawing
        // ends at -72.
        QTest::newRow("gate below threshold") << 0 << -40 << -50 << -90;
        QTest::newRow("gate at threshold") << 0 << -40 << -30 << -70;
        QTest::newRow("gate above threshold") << 0 << -40 << -20 << -20;
        QTest::newRow("ducker at threshold") << 1 << -40 << -30 << -30;
        // One decibel above the threshold is enough for the ducker: -29 - 40 = -69, while the row
        // before it passes -30 unchanged.
        QTest::newRow("ducker above threshold") << 1 << -40 << -29 << -69;
        QTest::newRow("no range") << 0 << 0 << -50 << -50;
    }
    void levels()
    {
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(int, input);
        QFETCH(int, output);
        apply(type, range, -300);
        auto curve = boundCurve();
        QCOMPARE(curve->outputLevel(input), output);
    }

    void gateIsDrawnAndCutAtTheBottom()
    {
        apply(0, -40, -300);
        auto curve = boundCurve();
        const QImage image = picture(*curve);
        // -30 dB in, -70 dB out; -20 dB passes.
        QVERIFY(lit(image, 42, 88));
        QVERIFY(lit(image, 52, 38));
        // Row 78 is where -20 dB would land if it were attenuated as well: -20 - 40 = -60, and 18
        // + 60 = 78.
        QVERIFY(!lit(image, 52, 78));
        // Below -32 dB in the output is below -72 dB: nothing drawn there.
        for (int x = 0; x < 39; ++x)
            QCOMPARE(litInColumn(image, x), 0);
        // -33 dB in leaves the window downwards at its bottom row.
        QVERIFY(lit(image, 40, 90));
    }

    void noRangeDrawsTheIdentityLine()
    {
        apply(0, 0, -300);
        auto curve = boundCurve();
        const QImage image = picture(*curve);
        // Column x stands for x - 72 dB. With equal output the row is 18 - (x - 72) = 90 - x, from
        // the bottom left at -72 dB to the top of column 90 at +18 dB.
        for (int x = 0; x <= 90; ++x)
            QVERIFY2(lit(image, x, 90 - x), qPrintable(QString::number(x)));
    }

    void topOfTheWindowEndsTheCurve()
    {
        apply(0, -40, -300);
        auto curve = boundCurve();
        const QImage image = picture(*curve);
        // +18 dB to +19 dB is the single point at the top of column 90.
        QCOMPARE(litInColumn(image, 90), 1);
        QVERIFY(lit(image, 90, 0));
        for (int x = 91; x < 120; ++x)
            QCOMPARE(litInColumn(image, x), 0);
    }

    // The threshold of -72 dB falls on column 0. That input is not above it and passes to row 90,
    // but -71 dB already becomes -73 dB, one row below the window, so column 0 keeps a single
    // point.
    void duckerAtTheBottomStartsWithOnePoint()
    {
        apply(1, -2, -720);
        auto curve = boundCurve();
        const QImage image = picture(*curve);
        QCOMPARE(litInColumn(image, 0), 1);
        QVERIFY(lit(image, 0, 90));
    }

    // Each row moves one value away from the starting gate of type 0, range -40 and threshold
    // -300, and by enough to change the picture; otherwise the wait for a different image would
    // run out.
    void modelChangeRedrawsWithoutWriting_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("threshold") << int(CGateCurve::kGateThreshold) << -100;
        QTest::newRow("range") << int(CGateCurve::kGateRange) << -10;
        QTest::newRow("type") << int(CGateCurve::kGateType) << 1;
    }
    void modelChangeRedrawsWithoutWriting()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        apply(0, -40, -300);
        auto curve = boundCurve();
        const QImage before = picture(*curve);
        // Clears marks left from earlier, so that one found at the end can only stem from what
        // follows. The results are dropped on purpose.
        for (int i = 0; i < 11; ++i)
            m_server->getIndParamDirty(kInputGate, i, kChannel, TMemAPI::hvFlags(), 1);
        // The test's own write sets every mark except the console's and posts nothing; the next
        // call triggers the notification. A console mark seen afterwards would therefore come from
        // the curve.
        m_server->setIndParam(kInputGate, index, kChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputGate, index, kChannel);
        QVERIFY(runHostLoopUntil([&] { return picture(*curve) != before; }));
        QVERIFY(!anyMarkedForConsole());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        apply(0, -40, -300);
        auto curve = boundCurve();
        setQuietly(CGateCurve::kGateRange, -12);
        CGateCurve* c = curve.get();
        // The thread is joined and no host loop runs before the next check, so the old range of
        // -40 shows that process only queued the work. The loop then delivers it on the Qt thread.
        std::thread([c] { c->process(nullptr, 0, 0); }).join();
        QCOMPARE(curve->range(), -40);
        QVERIFY(runHostLoopUntil([&] { return curve->range() == -12; }));
    }

    void otherCommandsDoNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("defaults") << 1;
        QTest::newRow("paste") << 2;
        QTest::newRow("copy") << 3;
    }
    // The quiet write leaves -12 in the model and -40 in the curve. Both must survive: a reload
    // would change the curve, and a write from the curve would change the model.
    void otherCommandsDoNothing()
    {
        QFETCH(int, kind);
        apply(0, -40, -300);
        auto curve = boundCurve();
        setQuietly(CGateCurve::kGateRange, -12);
        curve->process(nullptr, kind, 0);
        QCOMPARE(curve->range(), -40);
        QCOMPARE(m_server->getIndParam(kInputGate, CGateCurve::kGateRange, kChannel), -12);
        QVERIFY(!anyMarkedForConsole());
    }

    // Binding still passes kChannel, so it is the address alone that disables the curve. The range
    // reads 0 although the valid channel holds -40, and -30 dB in column 42 is drawn at row 48,
    // unattenuated.
    void channelBeyondTheElementLeavesTheCurveDisabled()
    {
        apply(0, -40, -300);
        auto curve = boundCurve(QStringLiteral("7FkInputGate/kGateThreshold"));
        QVERIFY(!curve->isEnabled());
        curve->reloadMemoryAPIValues();
        QCOMPARE(curve->range(), 0);
        // Drawn from the cleared values: the identity line.
        QVERIFY(lit(picture(*curve), 42, 48));
    }
};

APPSERVER_TEST_MAIN(tst_GateCurve)
#include "tst_gatecurve.moc"
