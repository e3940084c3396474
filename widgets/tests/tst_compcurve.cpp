// The compressor curve: the level maths in whole decibels, the curve drawn from the bound
// element's parameters, and its following the model without ever writing to it.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "widgets/CCompCurve.h"
#include "widgets/tests/CapturedMessages.h"

#include <QImage>
#include <QtTest>

#include <memory>
#include <thread>

// QTest::addColumn() takes types known to Qt's meta-type system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::function<int()>)

namespace {

constexpr int kChannel = 3;
// Names the threshold alone, yet a curve bound through it also picks up the type, ratio, gain and
// knee of the same element.
const QString kAddress = QStringLiteral("03kInputComp/kCompThreshold");

// Raw model values, not decibels. Threshold and gain count tenths, so -200 is -20 dB and 60 is +6
// dB; ratio 5 gives a slope of 0.5, 0 gives unity and 15 the infinite ratio. Tests fill it by
// position, so the order of the members matters.
struct Setting
{
    int type = 0;
    int ratio = 5;
    int gain = 0;
    int knee = 0;
    int threshold = -200;
};

} // namespace

// Most tests run apply() to load the model, boundCurve() to bind a curve to it, and then compare
// outputLevel() or the pixels of picture(). The console marks are the evidence that the curve
// reads the model and does not write to it.
class tst_CompCurve : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    void setQuietly(int index, std::int32_t v)
    {
        // A bound curve hears nothing of this write, which some tests use to make the model and
        // the curve differ on purpose. Channel comes before index here, unlike in the server's
        // calls.
        m_server->memory()->GetElements()[kInputComp]->SetIndParam(std::uint32_t(kChannel),
                                                                   std::uint32_t(index), v, 0);
    }
    // Call this before boundCurve(): the curve reads the parameters when it is bound, and quiet
    // writes made afterwards do not reach it by themselves.
    void apply(const Setting& s)
    {
        setQuietly(CCompCurve::kCompType, s.type);
        setQuietly(CCompCurve::kCompRatio, s.ratio);
        setQuietly(CCompCurve::kCompGain, s.gain);
        setQuietly(CCompCurve::kCompKnee, s.knee);
        setQuietly(CCompCurve::kCompThreshold, s.threshold);
    }
    // Looks at indexes 0 to 9 on the test channel rather than at one parameter, so a write to a
    // neighbouring parameter is caught as well.
    bool anyMarkedForConsole()
    {
        for (int index = 0; index < 10; ++index)
            if (m_server->getIndParamDirty(kInputComp, index, kChannel, TMemAPI::hvFlags(), 0))
                return true;
        return false;
    }
    void clearConsoleMarks()
    {
        for (int index = 0; index < 10; ++index)
            m_server->getIndParamDirty(kInputComp, index, kChannel, TMemAPI::hvFlags(), 1);
    }
    // A 91 x 91 curve: one pixel per decibel, input x at column x + 72, output o at row 18 - o.
    std::unique_ptr<CCompCurve> boundCurve(const QString& address = kAddress)
    {
        auto curve = std::make_unique<CCompCurve>(nullptr, "comp");
        // Levels run from -72 to +18 dB, which makes 91 steps for 91 pixels. Input -72 falls on
        // column 0 and +18 on column 90; output +18 falls on row 0 and -72 on row 90.
        curve->resize(91, 91);
        curve->setNamedAddress(address);
        m_server->assignServerChannel(curve.get(), kChannel);
        return curve;
    }
    // The curve is read from the widget's erase pixmap, so it can be checked without showing the
    // widget.
    static QImage picture(const CCompCurve& curve) { return Qt3::erasePixmap(&curve).toImage(); }
    static bool lit(const QImage& image, int x, int y)
    {
        // An exact colour match: a pixel blended with the background would count as not lit.
        return image.pixelColor(x, y) == CCompCurve::curveOutline;
    }
    static bool columnEmpty(const QImage& image, int x)
    {
        for (int y = 0; y < image.height(); ++y)
            if (lit(image, x, y))
                return false;
        return true;
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // Each row wraps its call in a lambda, so three functions with different parameter lists share
    // one column. Slopes are output per input: for compress(-10, 0.5, -20, 0), the 10 dB above the
    // threshold shrink to 5, giving -15.
    void levelMaths_data()
    {
        QTest::addColumn<std::function<int()>>("level");
        QTest::addColumn<int>("expected");
        QTest::newRow("compress above threshold")
            << std::function<int()>([] { return compress(-10, 0.5, -20, 0); }) << -15;
        QTest::newRow("compress below threshold")
            << std::function<int()>([] { return compress(-30, 0.5, -20, 0); }) << -30;
        // Without a knee an input at the threshold comes out unchanged at -20; the soft knee
        // already takes 2 dB off there.
        QTest::newRow("knee at threshold")
            << std::function<int()>([] { return compress(-20, 0.5, -20, 6); }) << -22;
        QTest::newRow("knee 6 dB above")
            << std::function<int()>([] { return compress(-14, 0.5, -20, 6); }) << -18;
        QTest::newRow("knee 6 dB below")
            << std::function<int()>([] { return compress(-26, 0.5, -20, 6); }) << -27;
        // One decibel further down the knee has ended and the level passes unchanged. With the row
        // above, inputs -26 and -27 both come out at -27.
        QTest::newRow("knee ends 7 dB below")
            << std::function<int()>([] { return compress(-27, 0.5, -20, 6); }) << -27;
        QTest::newRow("unity ratio has no knee")
            << std::function<int()>([] { return compress(-20, 1.0, -20, 10); }) << -20;
        // Below the threshold the distance is divided by the slope: 5 / 0.5 = 10, so -25 becomes
        // -30.
        QTest::newRow("expand below threshold")
            << std::function<int()>([] { return expand(-25, 0.5, -20, 0); }) << -30;
        QTest::newRow("expand above threshold")
            << std::function<int()>([] { return expand(-10, 0.5, -20, 0); }) << -10;
        // A slope of 0 does not end in a division by zero. The result equals that of a slope of
        // 0.01: 10 / 0.01 = 1000 below -20.
        QTest::newRow("expand infinite ratio")
            << std::function<int()>([] { return expand(-30, 0.0, -20, 0); }) << -1020;
        // The input is 30 above the threshold, and half of that on top of -20 gives -5.
        QTest::newRow("compander above threshold")
            << std::function<int()>([] { return expand_comp_limit(10, 0.5, -20, 0.2, 1, 0); })
            << -5;
        // The same input gave -5 in the row above; the last argument now raises the level, and the
        // cap holds it at 0.
        QTest::newRow("compander limited to 0 dB")
            << std::function<int()>([] { return expand_comp_limit(10, 0.5, -20, 0.2, 1, -6); })
            << 0;
        // The input lies 9 below -21, which is the threshold less the width of 1, and 9 / 0.2 = 45
        // leads from -21 to -66.
        QTest::newRow("compander expands below its width")
            << std::function<int()>([] { return expand_comp_limit(-30, 0.5, -20, 0.2, 1, 0); })
            << -66;
        QTest::newRow("compander with a zero expander slope")
            << std::function<int()>([] { return expand_comp_limit(-22, 0.5, -20, 0.0, 1, 0); })
            << -122;
    }
    void levelMaths()
    {
        QFETCH(std::function<int()>, level);
        QFETCH(int, expected);
        QCOMPARE(level(), expected);
    }

    void constructedCurveIsDisplayOnly()
    {
        CCompCurve curve(nullptr, "comp");
        QCOMPARE(curve.numDefaultKind(), 0);
        QVERIFY(!curve.isUndoEnable());
        QCOMPARE(curve.sizeHint(), QSize(40, 30));
        QCOMPARE(curve.threshold(), 0);
        QCOMPARE(curve.type(), 0);
    }

    // Parameters are raw model values, input and output whole decibels. With gain 60 the
    // compressed -15 rises by 6 to -9. At unity ratio the knee of 5 has no effect, so -20 plus 4
    // gives -16.
    void curveFollowsTheParameters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("knee");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        QTest::newRow("compressor above") << 0 << 5 << 0 << 0 << -10 << -15;
        QTest::newRow("compressor below") << 0 << 5 << 0 << 0 << -30 << -30;
        QTest::newRow("compressor with gain") << 0 << 5 << 60 << 0 << -10 << -9;
        QTest::newRow("compressor knee") << 0 << 5 << 0 << 3 << -20 << -22;
        QTest::newRow("unity ratio shifted by gain") << 0 << 0 << 40 << 5 << -20 << -16;
        // One decibel below the threshold is stretched to 100, hence -120. At input -40 the same
        // slope would lead far below that, and the level stops at -128.
        QTest::newRow("expander infinite ratio") << 1 << 15 << 0 << 0 << -21 << -120;
        QTest::newRow("expander clamped") << 1 << 15 << 0 << 0 << -40 << -128;
    }
    void curveFollowsTheParameters()
    {
        QFETCH(int, type);
        QFETCH(int, ratio);
        QFETCH(int, gain);
        QFETCH(int, knee);
        QFETCH(int, input);
        QFETCH(int, output);
        apply({type, ratio, gain, knee, -200});
        auto curve = boundCurve();
        QCOMPARE(curve->outputLevel(input), output);
        const QImage image = picture(*curve);
        QVERIFY(!image.isNull());
        // The window shows outputs from -72 to 18. The two expander rows lie below it, so for them
        // outputLevel() is the whole check.
        if (output >= -72 && output <= 18) {
            // For input -10 and output -15 this is column 62, row 33.
            QVERIFY(lit(image, input + 72, 18 - output));
            // Only the curve's own row in that column, unless the slope is steep there.
            if (output > -60)
                QVERIFY(!lit(image, input + 72, 18 - output + 10));
        }
    }

    void companderNeverExceedsZero_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("type 2") << 2;
        QTest::newRow("type 3") << 3;
    }
    void companderNeverExceedsZero()
    {
        QFETCH(int, type);
        apply({type, 5, 0, 2, -100});
        auto curve = boundCurve();
        const QImage image = picture(*curve);
        bool drawn = false;
        for (int x = -72; x <= 18; ++x) {
            QVERIFY2(curve->outputLevel(x) <= 0, qPrintable(QString::number(x)));
            // Row 18 is 0 dB, so rows 0 to 17 are the outputs above it and must stay unlit.
            for (int row = 0; row < 18; ++row)
                QVERIFY(!lit(image, x + 72, row));
            // Keeps a blank picture from passing: with nothing drawn, each "not lit" check above
            // would hold as well.
            drawn = drawn || !columnEmpty(image, x + 72);
        }
        QVERIFY(drawn);
    }

    void curveLeavingTheWindowIsCutAtTheBorder()
    {
        // Unity ratio and +18 dB: the line reaches the top at 0 dB input.
        apply({0, 0, 180, 0, -200});
        auto curve = boundCurve();
        const QImage image = picture(*curve);
        QVERIFY(lit(image, 72, 0));
        // Column 40 is input -32; with 18 dB of gain the output is -14, which lies on row 32.
        QVERIFY(lit(image, 40, 18 - (40 - 72 + 18)));
        // Further to the right the output would exceed +18, and the curve has to stop there, not
        // run along the top border.
        for (int x = 73; x <= 90; ++x)
            QVERIFY2(columnEmpty(image, x), qPrintable(QString::number(x)));
    }

    void narrowCurveSharesColumns()
    {
        apply({0, 0, 0, 0, -200});
        auto curve = std::make_unique<CCompCurve>(nullptr, "comp");
        // With 46 columns for 91 levels, two neighbouring inputs mostly fall on one column, and
        // the identity line still has to reach both corners.
        curve->resize(46, 46);
        curve->setNamedAddress(kAddress);
        m_server->assignServerChannel(curve.get(), kChannel);
        const QImage image = picture(*curve);
        // Identity line on half scale: both corners of the diagonal are set.
        QVERIFY(lit(image, 0, 45));
        QVERIFY(lit(image, 45, 0));
        QVERIFY(lit(image, 22, 23));
        QVERIFY(!lit(image, 22, 10));
    }

    // Each value differs from the settings applied in the test, so each row has to change the
    // picture.
    void modelChangeRedrawsWithoutWriting_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("threshold") << int(CCompCurve::kCompThreshold) << -300;
        QTest::newRow("gain") << int(CCompCurve::kCompGain) << 50;
        QTest::newRow("knee") << int(CCompCurve::kCompKnee) << 4;
        QTest::newRow("ratio") << int(CCompCurve::kCompRatio) << 9;
        QTest::newRow("type") << int(CCompCurve::kCompType) << 1;
    }
    void modelChangeRedrawsWithoutWriting()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        apply({0, 5, 0, 0, -200});
        auto curve = boundCurve();
        const QImage before = picture(*curve);
        // Cleared after the binding, so a mark found at the end comes from the change or the
        // redraw that follows it.
        clearConsoleMarks();
        m_server->setIndParam(kInputComp, index, kChannel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputComp, index, kChannel);
        QVERIFY(runHostLoopUntil([&] { return picture(*curve) != before; }));
        QVERIFY(!anyMarkedForConsole());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        apply({0, 5, 0, 0, -200});
        auto curve = boundCurve();
        // Written after the binding, so the curve still holds gain 0 while the model holds 90, and
        // the moment of the re-read becomes visible.
        setQuietly(CCompCurve::kCompGain, 90);
        CCompCurve* c = curve.get();
        // The join guarantees that process() has returned. As no host loop has run since, the gain
        // must still be 0; the model is read once the loop runs on the Qt thread.
        std::thread([c] { c->process(nullptr, 0, 0); }).join();
        QCOMPARE(curve->gain(), 0);
        QVERIFY(runHostLoopUntil([&] { return curve->gain() == 90; }));
    }

    // Kind 0, used in the thread test above, makes the curve read the model again; the kinds
    // listed here must not.
    void otherCommandsDoNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("defaults") << 1;
        QTest::newRow("paste") << 2;
        QTest::newRow("copy") << 3;
    }
    void otherCommandsDoNothing()
    {
        QFETCH(int, kind);
        apply({0, 5, 0, 0, -200});
        auto curve = boundCurve();
        clearConsoleMarks();
        // Sets model and curve apart, so both directions are checked: a read would lift the curve
        // to 90, a write would take the model back to 0.
        setQuietly(CCompCurve::kCompGain, 90);
        curve->process(nullptr, kind, 0);
        QCOMPARE(curve->gain(), 0);
        QCOMPARE(m_server->getIndParam(kInputComp, CCompCurve::kCompGain, kChannel), 90);
        QVERIFY(!anyMarkedForConsole());
    }

    // The inputs' window channels run on over the stereo inputs, which have no compressor: on
    // one of those the curve is not there, and says nothing; on an input it is.
    void channelKindWithoutACompressorHidesTheCurve_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("there");
        QTest::newRow("stereo input") << 33 << false;
        QTest::newRow("input") << kChannel << true;
    }
    void channelKindWithoutACompressorHidesTheCurve()
    {
        QFETCH(int, channel);
        QFETCH(bool, there);
        CCompCurve curve(nullptr, "comp");
        curve.resize(91, 91);
        // Several addresses separated by semicolons, one per kind of channel; the channel given at
        // binding time decides whether one of them applies.
        curve.setNamedAddress(
            QStringLiteral("FEkInputComp/kCompThreshold;08FEkBusComp/kCompThreshold;"
                           "0CFEkAUXComp/kCompThreshold;08FEkMatrixComp/kCompThreshold;"
                           "02FEkStereoComp/kCompThreshold"));
        // Shown before the binding, since a widget that was never shown is not visible in either
        // row and the "input" row would fail.
        curve.show();
        const QStringList messages =
            CapturedMessages::during([&] { m_server->assignServerChannel(&curve, channel); });
        QCOMPARE(curve.isVisible(), there);
        QCOMPARE(curve.isEnabled(), there);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    void addressWithoutAConsoleChannelLeavesTheCurveDisabled_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("channel beyond the element")
            << QStringLiteral("7FkInputComp/kCompThreshold");
        QTest::newRow("unknown parameter") << QStringLiteral("03kInputComp/kNoSuchParameter");
    }
    void addressWithoutAConsoleChannelLeavesTheCurveDisabled()
    {
        QFETCH(QString, address);
        // A gain of 6 dB in the model makes a curve that read it differ from one drawn from
        // cleared values.
        apply({0, 5, 60, 0, -200});
        auto curve = boundCurve(address);
        QVERIFY(!curve->isEnabled());
        QCOMPARE(curve->gain(), 0);
        // Drawn from the cleared values, the unity line, not from the model's gain.
        const QImage image = picture(*curve);
        QVERIFY(!image.isNull());
        // Column 42 is input -30. The unity line puts it on row 48; with the model's gain the
        // output would be -24, on row 42.
        QVERIFY(lit(image, 42, 48));
        QVERIFY(!lit(image, 42, 42));
        curve->reloadMemoryAPIValues();
        QCOMPARE(curve->gain(), 0);
    }
};

// The test class carries Q_OBJECT inside a .cpp file, so the moc output is included right after
// it, where the class is already defined.
APPSERVER_TEST_MAIN(tst_CompCurve)
#include "tst_compcurve.moc"
