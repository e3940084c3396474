// The reverb graph on an effect unit that holds the hall reverb, against the emulated console:
// where its knobs and curves lie, what a drag writes at the console, what the console's changes
// move, and the graph without a server.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "graphs/RevShape.h"
#include "graphwidgets/CReverbGraph.h"
#include "graphwidgets/ReverbKnob.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = 1;
constexpr int kHaloHall = 58;
constexpr int kEffectTypeIndex = 49;
constexpr int kFirstWord = 16;

// The words of the hall from kEffectParam1: reverb time, initial delay, high ratio, low ratio,
// diffusion, room size, decay, low-shelf frequency, high-pass, low-pass. The ratios at 1.0 leave
// the reverb time flat over frequency.
const int kStartWords[10] = {26, 200, 9, 9, 10, 28, 51, 31, 0, 9};

// Reverb time 2.9 s at the hall's base room size 30 is 2.9 * 0.965^2 = 2.701 s at room size 28;
// with the initial delay of 20 ms the reverb-time knob stands at 2721 ms, which the 3 s zoom
// (3000 * 0.95 = 2850 > 2721) shows. One pixel of its 280 is 3000/280 ms.
constexpr int kOpeningZoom = 3;

QFont labelFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(8);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

class tst_CReverbGraph : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<ConsoleLink::Link> m_link;
    std::unique_ptr<CReverbGraph> m_graph;

    int consoleWord(int n) const
    {
        return m_console->value(kEffect, std::uint32_t(kFirstWord + n), std::uint32_t(kUnit));
    }
    int editorWord(int n) const
    {
        return m_server->getIndParam(kEffect, std::uint32_t(kFirstWord + n), kUnit);
    }
    bool consoleSets(int n, int value)
    {
        return m_console->set(kEffect, std::uint32_t(kFirstWord + n), std::uint32_t(kUnit),
                              value) &&
               runHostLoopUntil([&] { return editorWord(n) == value; });
    }

    static std::unique_ptr<CReverbGraph> makeGraph()
    {
        auto g = std::make_unique<CReverbGraph>(nullptr, "ReverbGraph");
        g->setGeometry(0, 0, 504, 372);
        g->setFont(labelFont());
        Qt3::setPaletteBackgroundPixmap(
            g.get(), NS_Utilities::loadPixmap(QStringLiteral("ReverbGrid1.png")));
        return g;
    }

    // Drags the knob's top left from where it is to target, with the pointer held at offset
    // inside the knob; the press and release at the pointer's ends.
    void drag(ReverbKnob* k, const QPoint& target, const QPoint& offset = QPoint(2, 2))
    {
        const QPoint from = k->knobRect().topLeft() + offset;
        const QPoint to = from + (target - k->knobRect().topLeft());
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(m_graph.get(), to);
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, to);
    }

private slots:
    void initTestCase()
    {
        NS_LookupUtility::AddRef();
        qInitImages_hv2_briscai_resources();
    }
    void init()
    {
        ReverbKnob::m_sSavedZoom = -1;
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<ConsoleLink::Link>(*m_server, *m_console);
        QVERIFY(m_console->set(kEffectAddOnEnable, 0, kHaloHall, 1));
        QVERIFY(m_console->set(kEffect, kEffectTypeIndex, kUnit, kHaloHall));
        QVERIFY(runHostLoopUntil([&] {
            return (m_server->getIndParam(kEffect, kEffectTypeIndex, kUnit) & 0xFF) == kHaloHall;
        }));
        for (int n = 0; n < 10; ++n)
            QVERIFY2(consoleSets(n, kStartWords[n]), qPrintable(QString::number(n)));
        // As the hall editor opens it.
        m_graph = makeGraph();
        m_graph->setNamedAddress(QStringLiteral("FEkEffect/"));
        m_server->assignServerChannel(m_graph.get(), kUnit);
        m_graph->OpeningAutoZoom(kUnit);
        m_graph->show();
        runHostLoopFor(20);
        QCOMPARE(m_graph->zoom(), kOpeningZoom);
    }
    void cleanup()
    {
        m_graph.reset();
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    // Each knob bound to its word and showing the console's value.
    void knobsFollowTheirWords()
    {
        const QList<ReverbKnob*>& knobs = m_graph->knobs();
        QCOMPARE(knobs.size(), 10);
        const int shown[10] = {26, 200, 10, 10, 10, 28, 51, 32, 0, 43};
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(knobs[k]->namedAddress(),
                     QStringLiteral("FEkEffect/kEffectParam%1").arg(k + 1));
            QCOMPARE(knobs[k]->index(), kFirstWord + k);
            QCOMPARE(knobs[k]->channel(), kUnit);
            QCOMPARE(knobs[k]->value(), shown[k]);
        }
        QCOMPARE(m_graph->GetParameter(ReverbKnob::kLowPass), 43.0f);
        QCOMPARE(m_graph->GetParameter(ReverbKnob::kHighRatio), 10.0f);
        QCOMPARE(m_graph->knob(ReverbKnob::kDiffusion)->labelText(), QStringLiteral("10"));
        QCOMPARE(m_graph->knob(ReverbKnob::kRoomSize)->labelText(), QStringLiteral("28"));
        QCOMPARE(m_graph->knob(ReverbKnob::kDecay)->labelText(), QStringLiteral("51"));
    }

    // The room size and the decay keep to the console's 0 to 28 and 0 to 53, not to the 0 to 31
    // and 0 to 63 the reverb model could show; every other knob's range is the console's too.
    void knobsKeepToTheConsolesRanges_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("max");
        QTest::newRow("room size") << int(ReverbKnob::kRoomSize) << 0.0f << 28.0f;
        QTest::newRow("decay") << int(ReverbKnob::kDecay) << 0.0f << 53.0f;
        QTest::newRow("reverb time") << int(ReverbKnob::kReverbTime) << 0.0f << 69.0f;
        QTest::newRow("initial delay") << int(ReverbKnob::kInitialDelay) << 0.0f << 1250.0f;
        QTest::newRow("high ratio") << int(ReverbKnob::kHighRatio) << 1.0f << 10.0f;
        QTest::newRow("low ratio") << int(ReverbKnob::kLowRatio) << 1.0f << 14.0f;
        QTest::newRow("low-pass") << int(ReverbKnob::kLowPass) << 34.0f << 60.0f;
        QTest::newRow("low shelf") << int(ReverbKnob::kLowFreq) << 1.0f << 59.0f;
    }
    void knobsKeepToTheConsolesRanges()
    {
        QFETCH(int, id);
        QFETCH(float, min);
        QFETCH(float, max);
        const ReverbKnob* k = m_graph->knob(id);
        QCOMPARE(k->minimum(), min);
        QCOMPARE(k->maximum(), max);
    }

    // Knob places at the 3 s zoom, worked out from the knobs' times and frequencies.
    void knobPlaces_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        // 36 + 2721/3000 * 280 = 289.96.
        QTest::newRow("reverb time")
            << int(ReverbKnob::kReverbTime) << QPoint(290, 317) << QSize(130, 12);
        // On its own 500 ms axis: 36 + 20/500 * 280 = 47.2.
        QTest::newRow("initial delay")
            << int(ReverbKnob::kInitialDelay) << QPoint(47, 331) << QSize(130, 12);
        // Ratio 1.0 of the reverb time: 2701 + 20 ms. Three frames: half the picture is 16 high.
        QTest::newRow("high ratio")
            << int(ReverbKnob::kHighRatio) << QPoint(380, 94) << QSize(84, 17);
        QTest::newRow("low ratio")
            << int(ReverbKnob::kLowRatio) << QPoint(380, 108) << QSize(96, 17);
        QTest::newRow("diffusion")
            << int(ReverbKnob::kDiffusion) << QPoint(406, 122) << QSize(88, 12);
        // The reverb time at the base reverb time, 2.9 s, and room size 28: 2701 + 20 ms.
        QTest::newRow("room size")
            << int(ReverbKnob::kRoomSize) << QPoint(290, 359) << QSize(92, 17);
        // The attack's end, 185.9/2900 of 2701 ms, plus 20 ms, on a step of 3000/280 ms:
        // 18 steps, 18 pixels.
        QTest::newRow("decay") << int(ReverbKnob::kDecay) << QPoint(54, 345) << QSize(71, 12);
        // 800 Hz: ln(40)/ln(1000) of 90 = 48.06 along the diagonal.
        QTest::newRow("low shelf")
            << int(ReverbKnob::kLowFreq) << QPoint(368, 245) << QSize(71, 31);
        QTest::newRow("high-pass 20 Hz")
            << int(ReverbKnob::kHighPass) << QPoint(36, 125) << QSize(45, 31);
        // 2.8 kHz: ln(140)/ln(1000) of 90 = 64.38.
        QTest::newRow("low-pass") << int(ReverbKnob::kLowPass) << QPoint(64, 25) << QSize(45, 31);
    }
    void knobPlaces()
    {
        QFETCH(int, id);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        const QRect r = m_graph->knob(id)->knobRect();
        QCOMPARE(r.topLeft(), topLeft);
        QCOMPARE(r.size(), size);
    }

    // A zoom moves the time knobs: at 10 s the reverb-time knob stands at 36 + 2721/10000 * 280.
    void zoomMovesTheTimeKnobs()
    {
        QSignalSpy zoomed(m_graph.get(), &CReverbGraph::zoomUpdated);
        m_graph->setZoom(6);
        QCOMPARE(zoomed.count(), 1);
        QCOMPARE(m_graph->knob(ReverbKnob::kReverbTime)->knobRect().topLeft(), QPoint(112, 317));
        QCOMPARE(m_graph->knob(ReverbKnob::kInitialDelay)->knobRect().topLeft(), QPoint(47, 331));
        m_graph->setZoom(6);
        QCOMPARE(zoomed.count(), 1);
        m_graph->setZoom(12);
        QCOMPARE(m_graph->zoom(), 8);
        QCOMPARE(zoomed.last().at(0).toInt(), 8);
    }

    // The value text is centred in the knob's window, in white.
    void labelSitsInItsWindow_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("diffusion") << int(ReverbKnob::kDiffusion);
        QTest::newRow("room size") << int(ReverbKnob::kRoomSize);
        QTest::newRow("low-pass") << int(ReverbKnob::kLowPass);
    }
    void labelSitsInItsWindow()
    {
        QFETCH(int, id);
        ReverbKnob* k = m_graph->knob(id);
        const QImage image = m_graph->grab().toImage();
        const QRect window(k->knobRect().topLeft() + k->labelOffset(), QSize(k->labelWidth(), 9));
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::white) &&
                    window.adjusted(-4, -4, 4, 4).contains(x, y))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(window.contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(ink.x())
                                                      .arg(ink.y())
                                                      .arg(ink.width())
                                                      .arg(ink.height())));
        // Centred: the slack on either side differs by a pixel at most.
        QVERIFY(std::abs((ink.left() - window.left()) - (window.right() - ink.right())) <= 1);
    }

    // The value text hangs from the top of its 9-pixel window: with a font shorter than the
    // window, its ink starts the font's ascent less the digits' height below the window's top.
    void labelHangsFromTheTopOfItsWindow()
    {
        ReverbKnob* k = m_graph->knob(ReverbKnob::kDiffusion);
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPixelSize(5);
        small.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics fm(small);
        QVERIFY(fm.height() < 9);
        QImage drawn(k->image().width(), k->image().height() / 2, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        {
            QPainter p(&drawn);
            p.setFont(small);
            k->DrawPrimitive(&p);
        }
        const QRect window(k->labelOffset(), QSize(k->labelWidth(), 9));
        int top = -1;
        for (int y = window.top(); y <= window.bottom() && top < 0; ++y)
            for (int x = window.left(); x <= window.right(); ++x)
                if (drawn.pixelColor(x, y) == QColor(Qt::white)) {
                    top = y;
                    break;
                }
        QCOMPARE(top, window.top() + fm.ascent() + fm.tightBoundingRect(k->labelText()).top());
    }

    // The box's slices, the reverb time on the floor and the filters on the left wall.
    void curvePoints()
    {
        m_graph->updateCurves();
        const QPoint starts[3] = {{59, 273}, {89, 243}, {119, 213}};
        for (int b = 0; b < 3; ++b) {
            const QPolygon& e = m_graph->envelopePoints(b);
            QCOMPARE(e.size(), 282);
            QCOMPARE(e.first(), starts[b]);
            QCOMPARE(e.last(), starts[b] + QPoint(280, 0));
            // Before the initial delay of 20 ms (a column is 10.7 ms) the slice is flat.
            QCOMPARE(e[1], starts[b]);
            int top = starts[b].y();
            for (int i = 1; i <= 280; ++i) {
                QCOMPARE(e[i].x(), starts[b].x() + i - 1);
                QVERIFY(e[i].y() <= starts[b].y());
                QVERIFY(e[i].y() >= starts[b].y() - 84);
                top = std::min(top, e[i].y());
            }
            QVERIFY(top < starts[b].y() - 40);
        }
        // Ratios of 1.0: the reverb ends at 2721 ms at every frequency, 39 + 2721/3000 * 280
        // = 292.96, one pixel right and up per step back.
        const QPolygon& rt = m_graph->reverbTimePoints();
        QCOMPARE(rt.size(), 90);
        for (int i : {0, 45, 89})
            QCOMPARE(rt[i], QPoint(292 + i, 293 - i));
        // High-pass at 20 Hz, low-pass at 2.8 kHz: 0 dB in between, the top of the wall; far
        // below it at 20 kHz.
        const QPolygon& f = m_graph->filterPoints();
        QCOMPARE(f.size(), 90);
        QCOMPARE(f[30], QPoint(69, 209 - 30));
        QVERIFY(f[89].y() > 209 - 89 + 10);
    }

    // The picture's own pixels. The low slice starts at (59, 273); its column x = 80 is 21 steps
    // of 3000/280 ms, 225 ms, past the attack's end at 193 ms, where the low band is near its
    // peak of 20 log10(21268) - 96 = -9.5 dB, 71 pixels up: (80, 268) lies inside the slice,
    // off its hatching (x mod 3 = 2) and off every other slice. Its fill is the diffusion's
    // entry of the low band's colours. The reverb time ends at 2721 ms at every frequency:
    // x = 39 + 2721/3000 * 280 = 292.96, so point i is (292 + i, 293 - i) in magenta.
    void paintingShowsTheSlicesAndTheReverbTime()
    {
        const QPoint inside(80, 268);
        const QColor magenta(255, 0, 255);
        QImage image = m_graph->grab().toImage();
        QCOMPARE(image.pixelColor(inside), QColor(6, 10, 176));
        QCOMPARE(image.pixelColor(302, 283), magenta);
        QCOMPARE(image.pixelColor(352, 233), magenta);
        QVERIFY(image.pixelColor(303, 283) != magenta);
        // Diffusion 3 fills with the low band's entry 3.
        QVERIFY(consoleSets(4, 3));
        QVERIFY(
            runHostLoopUntil([&] { return m_graph->knob(ReverbKnob::kDiffusion)->value() == 3; }));
        image = m_graph->grab().toImage();
        QCOMPARE(image.pixelColor(inside), QColor(7, 23, 83));
        QCOMPARE(image.pixelColor(302, 283), magenta);
        // 1.6 s at room 28 is 1.490 s, + 20 ms: x = 39 + 1510/3000 * 280 = 179.9.
        QVERIFY(consoleSets(0, 13));
        QVERIFY(runHostLoopUntil(
            [&] { return m_graph->knob(ReverbKnob::kReverbTime)->value() == 13; }));
        image = m_graph->grab().toImage();
        QCOMPARE(image.pixelColor(189, 283), magenta);
        QVERIFY(image.pixelColor(302, 283) != magenta);
    }

    // A drag writes the console; the knob moves only when the console's value comes back.
    void dragWritesTheConsole_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("from");
        // 140 of 280 pixels of 3 s: (1500 - 20) ms / 0.931 = 1.589 s, nearest 1.6 s.
        QTest::newRow("reverb time")
            << int(ReverbKnob::kReverbTime) << QPoint(176, 317) << 0 << 13 << -1;
        // On the 500 ms axis: 56 pixels are 100 ms.
        QTest::newRow("initial delay")
            << int(ReverbKnob::kInitialDelay) << QPoint(92, 331) << 1 << 1000 << -1;
        // (1500 - 20)/2701 * 10 = 5.48: ratio 0.5, word 4.
        QTest::newRow("high ratio")
            << int(ReverbKnob::kHighRatio) << QPoint(266, 94) << 2 << 4 << -1;
        // (750 - 20)/2701 * 10 = 2.70: ratio 0.2, word 1.
        QTest::newRow("low ratio")
            << int(ReverbKnob::kLowRatio) << QPoint(196, 108) << 3 << 1 << -1;
        // 2100 ms less the delay is 2080 ms: ln(2080/2900)/ln(0.965) = 9.33 steps below 30.
        QTest::newRow("room size")
            << int(ReverbKnob::kRoomSize) << QPoint(232, 359) << 5 << 20 << -1;
        // The end, 36 + 480 pixels, is 5142.9 ms: room size 46.5 and decay 128 by the model's
        // formulas, which it takes into its 31 and 63; the knobs stop at the console's 28 and 53.
        QTest::newRow("room size to the end")
            << int(ReverbKnob::kRoomSize) << QPoint(516, 359) << 5 << 28 << 20;
        QTest::newRow("decay to the end")
            << int(ReverbKnob::kDecay) << QPoint(516, 345) << 6 << 53 << 40;
        QTest::newRow("decay to the start")
            << int(ReverbKnob::kDecay) << QPoint(0, 345) << 6 << 0 << -1;
        // Half way along the diagonal: 20 Hz * sqrt(1000) = 632 Hz, nearest 630 Hz (30).
        QTest::newRow("high-pass") << int(ReverbKnob::kHighPass) << QPoint(81, 80) << 8 << 30 << -1;
        QTest::newRow("low shelf")
            << int(ReverbKnob::kLowFreq) << QPoint(365, 249) << 7 << 29 << -1;
        // 72 of 90 steps: 20 Hz * 1000^0.8 = 5024 Hz, nearest 5 kHz (48, word 14).
        QTest::newRow("low-pass") << int(ReverbKnob::kLowPass) << QPoint(72, 18) << 9 << 14 << -1;
        QTest::newRow("low-pass to the top")
            << int(ReverbKnob::kLowPass) << QPoint(140, -50) << 9 << 26 << -1;
    }
    void dragWritesTheConsole()
    {
        QFETCH(int, id);
        QFETCH(QPoint, target);
        QFETCH(int, word);
        QFETCH(int, value);
        QFETCH(int, from);
        ReverbKnob* k = m_graph->knob(id);
        if (from >= 0) {
            QVERIFY(consoleSets(word, from));
            QVERIFY(runHostLoopUntil([&] { return k->value() == from; }));
        }
        QVERIFY(k->IsEnabled());
        drag(k, target);
        QVERIFY2(runHostLoopUntil([&] { return consoleWord(word) == value; }),
                 qPrintable(QString::number(consoleWord(word))));
        QCOMPARE(editorWord(word), value);
        QVERIFY(runHostLoopUntil([&] { return k->value() == int(k->parameterToDisplay(value)); }));
        QVERIFY(!k->pressed());
        QCOMPARE(m_graph->activeKnobId(), -1);
        QVERIFY(m_graph->idle());
    }

    // At the console's most, a drag on to the end of the track sends nothing and leaves the
    // document as it was: the model's larger room size and decay stay out of the knobs' reach.
    void dragPastTheConsolesMostChangesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("most");
        QTest::newRow("room size") << int(ReverbKnob::kRoomSize) << 5 << 28;
        QTest::newRow("decay") << int(ReverbKnob::kDecay) << 6 << 53;
    }
    void dragPastTheConsolesMostChangesNothing()
    {
        QFETCH(int, id);
        QFETCH(int, word);
        QFETCH(int, most);
        ReverbKnob* k = m_graph->knob(id);
        QVERIFY(consoleSets(word, most));
        QVERIFY(runHostLoopUntil([&] { return k->value() == most; }));
        m_server->setDocumentDirty(false);
        drag(k, QPoint(516, k->knobRect().top()));
        runHostLoopFor(50);
        QVERIFY(!m_server->documentDirty());
        QCOMPARE(consoleWord(word), most);
        QCOMPARE(k->value(), most);
    }

    // The diffusion follows the pointer, 10 pixels right of its knob's corner.
    void diffusionFollowsThePointer()
    {
        ReverbKnob* k = m_graph->knob(ReverbKnob::kDiffusion);
        const QPoint press = k->knobRect().topLeft() + QPoint(20, 4);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, press);
        // (220 - 126 - 10)/280 * 10 = 3.
        QTest::mouseMove(m_graph.get(), QPoint(220, press.y()));
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, QPoint(220, press.y()));
        QVERIFY(runHostLoopUntil([&] { return consoleWord(4) == 3; }));
        QVERIFY(runHostLoopUntil([&] { return k->labelText() == QStringLiteral("3"); }));
    }

    // The initial delay is dragged on the 500 ms axis; the zoom comes back after it.
    void initialDelayDragShowsItsOwnAxis()
    {
        m_graph->setZoom(6);
        ReverbKnob* k = m_graph->knob(ReverbKnob::kInitialDelay);
        const QPoint press = k->knobRect().topLeft() + QPoint(2, 2);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(m_graph->zoom(), 0);
        QCOMPARE(m_graph->activeKnobId(), int(ReverbKnob::kInitialDelay));
        QTest::mouseMove(m_graph.get(), press + QPoint(28, 0));
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(28, 0));
        QCOMPARE(m_graph->zoom(), 6);
        QCOMPARE(ReverbKnob::m_sSavedZoom, -1);
        // 47 + 28 - 36 = 39 pixels of 500 ms: 69.6 ms, whole milliseconds.
        QVERIFY(runHostLoopUntil([&] { return consoleWord(1) == 690; }));
    }

    // The console's change moves the knob and redraws the picture at once.
    void consoleChangeMovesTheKnob()
    {
        ReverbKnob* k = m_graph->knob(ReverbKnob::kReverbTime);
        const QImage before = m_graph->grab().toImage();
        QVERIFY(consoleSets(0, 13));
        QVERIFY(runHostLoopUntil([&] { return k->value() == 13; }));
        // 1.6 s at room 28 is 1.490 s; with the delay 1510 ms: 36 + 1510/3000 * 280 = 176.9.
        QCOMPARE(k->knobRect().topLeft(), QPoint(177, 317));
        const QImage after = m_graph->grab().toImage();
        QCOMPARE(m_graph->reverbTimePoints()[0], QPoint(179, 293));
        QVERIFY(after != before);
        // The knob's old place shows the box again.
        QVERIFY(after.copy(QRect(300, 318, 100, 8)) != before.copy(QRect(300, 318, 100, 8)));
        // A low-pass word p shows as index p + 34.
        QVERIFY(consoleSets(9, 20));
        QVERIFY(
            runHostLoopUntil([&] { return m_graph->knob(ReverbKnob::kLowPass)->value() == 54; }));
        QCOMPARE(m_graph->GetParameter(ReverbKnob::kLowPass), 54.0f);
        // Nothing went back to the console.
        QCOMPARE(consoleWord(0), 13);
    }

    // At 5.5 s the ratio knobs' smallest value lies beyond the 500 ms axis: they grey and ignore
    // drags.
    void disabledKnobIgnoresDrags()
    {
        QVERIFY(consoleSets(0, 48));
        QVERIFY(runHostLoopUntil([&] { return m_graph->knob(1)->value() == 48; }));
        m_graph->setZoom(0);
        ReverbKnob* k = m_graph->knob(ReverbKnob::kHighRatio);
        QVERIFY(!k->IsEnabled());
        QVERIFY(m_graph->knob(ReverbKnob::kLowRatio)->IsEnabled() == false);
        m_graph->setZoom(1);
        QVERIFY(k->IsEnabled());
        m_graph->setZoom(0);
        // Greyed: the third frame, without the edit marker.
        QImage drawn(k->image().width(), k->image().height() / 3,
                     QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.setFont(labelFont());
            k->DrawPrimitive(&p);
        }
        const QImage third = k->image()
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .copy(0, 2 * drawn.height(), drawn.width(), drawn.height() - 1);
        QCOMPARE(drawn.copy(0, 0, k->labelOffset().x(), drawn.height() - 1),
                 third.copy(0, 0, k->labelOffset().x(), third.height()));
        // Held, it shows no guide line down to the back edge.
        const QPoint topLeft = k->knobRect().topLeft();
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, topLeft + QPoint(2, 2));
        QCOMPARE(m_graph->activeKnobId(), int(ReverbKnob::kHighRatio));
        QVERIFY(m_graph->grab().toImage().pixelColor(topLeft + QPoint(3, 60)) !=
                QColor(204, 255, 0));
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, topLeft + QPoint(2, 2));
        drag(k, k->knobRect().topLeft() + QPoint(-200, 0));
        runHostLoopFor(50);
        QCOMPARE(consoleWord(2), 9);
        QCOMPARE(k->value(), 10);
    }

    // A ratio or room-size knob greys when the place of its smallest value lies at or beyond the
    // end of the time axis. The hall at its base room size 30 with 5 s (index 47) and no initial
    // delay: ratio 1 is 0.1 * 5000 = 500 ms, exactly the end of the 500 ms axis. Room size 0
    // is 2.9 s * 0.965^30 = 995.9 ms after the initial delay, whatever the reverb time.
    void knobGreysWhereItsSmallestValueLeavesTheAxis_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("high ratio 1 at the 500 ms end")
            << int(ReverbKnob::kHighRatio) << 0 << 0 << false;
        QTest::newRow("high ratio 1 inside 1000 ms")
            << int(ReverbKnob::kHighRatio) << 0 << 1 << true;
        QTest::newRow("low ratio 1 at the 500 ms end")
            << int(ReverbKnob::kLowRatio) << 0 << 0 << false;
        QTest::newRow("low ratio 1 inside 1000 ms, 1 ms of delay")
            << int(ReverbKnob::kLowRatio) << 10 << 1 << true;
        QTest::newRow("room size 0 beyond 500 ms") << int(ReverbKnob::kRoomSize) << 0 << 0 << false;
        QTest::newRow("room size 0 inside 1000 ms") << int(ReverbKnob::kRoomSize) << 0 << 1 << true;
        // 995.9 + 4 = 999.9 ms: room size 0.002 sits at 1000 ms.
        QTest::newRow("room size 0 a hair inside with 4 ms")
            << int(ReverbKnob::kRoomSize) << 40 << 1 << true;
        // 995.9 + 5 = 1000.9 ms: at 1000 ms the room size would be -0.026, taken up to 0.
        QTest::newRow("room size 0 beyond with 5 ms")
            << int(ReverbKnob::kRoomSize) << 50 << 1 << false;
    }
    void knobGreysWhereItsSmallestValueLeavesTheAxis()
    {
        QFETCH(int, id);
        QFETCH(int, delay);
        QFETCH(int, zoom);
        QFETCH(bool, enabled);
        CReverbGraph g;
        g.SetParameter(ReverbKnob::kRoomSize, 30);
        g.SetParameter(ReverbKnob::kReverbTime, 47);
        g.SetParameter(ReverbKnob::kInitialDelay, float(delay));
        g.setZoom(zoom);
        QCOMPARE(g.knob(id)->IsEnabled(), enabled);
    }

    // Ratio 1 of 5 s sits exactly at the end of the 500 ms axis: its knob at the end of its track.
    void ratioOneSitsAtTheAxisEnd()
    {
        CReverbGraph g;
        g.SetParameter(ReverbKnob::kRoomSize, 30);
        g.SetParameter(ReverbKnob::kReverbTime, 47);
        g.SetParameter(ReverbKnob::kInitialDelay, 0);
        g.SetParameter(ReverbKnob::kHighRatio, 1);
        g.setZoom(0);
        QCOMPARE(g.shape().GetCurrentRevLine().GetHighRatioNob(), 500.0f);
        QCOMPARE(g.knob(ReverbKnob::kHighRatio)->knobRect().topLeft(), QPoint(406, 94));
        QVERIFY(!g.knob(ReverbKnob::kHighRatio)->IsEnabled());
    }

    // While a knob is held, guide lines in the edit colour show what it sets: the time across the
    // floor to the slices, the ratio on the back edge, the room's slice of the box, the filter
    // on the wall, the shelf's depth across the floor. Each point is on one of its lines, given
    // from the knob's top left.
    void editMarkerShowsWhatTheKnobSets_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<QPoint>>("offsets");
        // Up from the knob at x + 3 to the front edge, then back along the floor.
        QTest::newRow("reverb time")
            << int(ReverbKnob::kReverbTime) << QList<QPoint>{{3, -10}, {3, -24}, {48, -69}};
        QTest::newRow("decay") << int(ReverbKnob::kDecay)
                               << QList<QPoint>{{3, -20}, {3, -52}, {93, -142}};
        // Down from the knob to the back edge, the square on it.
        QTest::newRow("high ratio")
            << int(ReverbKnob::kHighRatio) << QList<QPoint>{{3, 40}, {3, 100}, {1, 107}, {5, 109}};
        // Down to the back edge and along the floor's depth to the front edge.
        QTest::newRow("low ratio") << int(ReverbKnob::kLowRatio)
                                   << QList<QPoint>{{3, 40}, {3, 94}, {-42, 140}, {-89, 185}};
        // The slice of the box: up the front, back along the floor and the top, down the back.
        QTest::newRow("room size")
            << int(ReverbKnob::kRoomSize) << QList<QPoint>{{3, -40}, {48, -111}, {93, -200}};
        // Held, the initial delay shows the 500 ms axis: the knob stays at (47, 331), x = 50,
        // k = 11. Up to the front edge and back along the floor; the slices' point 11 is 17.9 ms,
        // before the delay, so each slice's square sits on its base line: the low one centred
        // on (70, 273), the mid one on (100, 243), their top left corners off the floor's line.
        QTest::newRow("initial delay")
            << int(ReverbKnob::kInitialDelay)
            << QList<QPoint>{{3, -20}, {3, -38}, {48, -83}, {21, -60}, {51, -90}};
        // High-pass at 20 Hz, low-pass at 2.8 kHz (one-pole, c = 1 - exp(-2 pi f/44100)). The
        // high-pass knob at (36, 125), bottom 155: x = 39, k = 0; filter point 0 is -0.97 dB,
        // y = 293 - 59.03 * 1.4 = 210.4: a line from the knob's bottom down to 208 and the
        // square centred on (39, 210).
        QTest::newRow("high-pass")
            << int(ReverbKnob::kHighPass) << QList<QPoint>{{3, 40}, {3, 83}, {1, 87}, {5, 85}};
        // The low-pass knob at (64, 25), right 108: x = 103, k = 64; filter point 63, 2518 Hz, is
        // -2.53 dB: 293 - 57.47 * 1.4 = 212.5, less 63: the square centred on (103, 149), its
        // bottom edge at 151 (point 64 would have put it at 150).
        QTest::newRow("low-pass")
            << int(ReverbKnob::kLowPass) << QList<QPoint>{{39, 60}, {39, 122}, {37, 126}};
        // The low shelf at 800 Hz, knob at (368, 245): k = 49, y = 245; across the floor to the
        // reverb-time point 48, x = 292 + 48 = 340, and the square from (339, 243) to (343, 247)
        // (point 49 would have put it one pixel right).
        QTest::newRow("low shelf")
            << int(ReverbKnob::kLowFreq) << QList<QPoint>{{-18, 0}, {-29, -2}, {-29, 2}, {-25, 0}};
    }
    void editMarkerShowsWhatTheKnobSets()
    {
        QFETCH(int, id);
        QFETCH(QList<QPoint>, offsets);
        ReverbKnob* k = m_graph->knob(id);
        const QPoint topLeft = k->knobRect().topLeft();
        const QColor edit(204, 255, 0);
        const auto inEdit = [&](const QImage& image, const QPoint& p) {
            return image.pixelColor(p) == edit;
        };
        const QImage idle = m_graph->grab().toImage();
        for (const QPoint& o : offsets)
            QVERIFY(!inEdit(idle, topLeft + o));
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, topLeft + QPoint(2, 2));
        QCOMPARE(m_graph->activeKnobId(), id);
        const QImage held = m_graph->grab().toImage();
        for (const QPoint& o : offsets)
            QVERIFY2(inEdit(held, topLeft + o),
                     qPrintable(QStringLiteral("%1,%2").arg(o.x()).arg(o.y())));
        // The held knob's value text is in the edit colour too.
        const QRect window(topLeft + k->labelOffset(), QSize(k->labelWidth(), 9));
        bool label = false;
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x)
                label = label || inEdit(held, QPoint(x, y));
        QVERIFY(label);
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, topLeft + QPoint(2, 2));
        const QImage released = m_graph->grab().toImage();
        for (const QPoint& o : offsets)
            QVERIFY(!inEdit(released, topLeft + o));
    }

    // The server's reset, copy and paste of a knob go through the console.
    void resetCopyAndPaste()
    {
        ReverbKnob* k = m_graph->knob(ReverbKnob::kDiffusion);
        QByteArray record;
        {
            QDataStream out(&record, QIODevice::WriteOnly);
            k->copyParameters(out, 0);
        }
        QCOMPARE(record.size(), 12);
        QVERIFY(consoleSets(4, 2));
        QVERIFY(runHostLoopUntil([&] { return k->value() == 2; }));
        {
            QDataStream in(record);
            k->pasteParameters(in, 0);
        }
        QVERIFY(runHostLoopUntil([&] { return consoleWord(4) == 10; }));
        // A record of another parameter pastes nothing.
        ReverbKnob* room = m_graph->knob(ReverbKnob::kRoomSize);
        {
            QDataStream in(record);
            room->pasteParameters(in, 0);
        }
        runHostLoopFor(50);
        QCOMPARE(consoleWord(5), 28);
        k->reset2defaults(0);
        const int initial = m_server->getIndParamDefault(kEffect, kFirstWord + 4, kUnit);
        QVERIFY(runHostLoopUntil([&] { return consoleWord(4) == initial; }));
    }

    // A right-button press or a press beside every knob starts no drag.
    void pressBesideTheKnobsStartsNothing()
    {
        ReverbKnob* k = m_graph->knob(ReverbKnob::kReverbTime);
        const QPoint on = k->knobRect().topLeft() + QPoint(2, 2);
        QTest::mousePress(m_graph.get(), Qt::RightButton, Qt::NoModifier, on);
        QVERIFY(!k->pressed());
        QVERIFY(m_graph->idle());
        QTest::mouseRelease(m_graph.get(), Qt::RightButton, Qt::NoModifier, on);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 250));
        QVERIFY(!m_graph->draggedKnob());
        QVERIFY(m_graph->idle());
        QTest::mouseMove(m_graph.get(), QPoint(100, 250));
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 250));
        runHostLoopFor(50);
        QCOMPARE(consoleWord(0), 26);
        // Auto zoom still follows: a longer reverb time widens the axis.
        m_graph->setAutoZoom(true);
        QVERIFY(consoleSets(0, 47));
        QVERIFY(runHostLoopUntil([&] { return m_graph->zoom() == 5; }));
    }

    // The knob created later is hit where two overlap, and the server's filter is told which.
    void laterKnobWinsAnOverlap()
    {
        ReverbKnob* high = m_graph->knob(ReverbKnob::kHighRatio);
        ReverbKnob* low = m_graph->knob(ReverbKnob::kLowRatio);
        QVERIFY(high->knobRect().intersects(low->knobRect()));
        const QPoint both(high->knobRect().left() + 2, low->knobRect().top() + 1);
        QVERIFY(high->knobRect().contains(both));
        QCOMPARE(m_graph->knobAt(both), low);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(both), QPointF(both), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(m_graph->realMemoryProxy(&e), static_cast<TMemProxy*>(low));
        QMouseEvent away(QEvent::MouseButtonPress, QPointF(250, 250), QPointF(250, 250),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(m_graph->realMemoryProxy(&away), nullptr);
    }

    // Without a server the knobs say "None", write nothing and the picture still draws.
    void withoutServer()
    {
        auto g = makeGraph();
        g->show();
        for (ReverbKnob* k : g->knobs())
            QCOMPARE(k->labelText(), QStringLiteral("None"));
        ReverbKnob* k = g->knob(ReverbKnob::kReverbTime);
        const QPoint from = k->knobRect().topLeft() + QPoint(2, 2);
        QTest::mousePress(g.get(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(g.get(), from + QPoint(-100, 0));
        QTest::mouseRelease(g.get(), Qt::LeftButton, Qt::NoModifier, from + QPoint(-100, 0));
        QCOMPARE(k->value(), 26);
        QCOMPARE(g->GetParameter(ReverbKnob::kReverbTime), 26.0f);
        QVERIFY(!g->grab().isNull());
        g->OpeningAutoZoom(kUnit);
        QCOMPARE(g->zoom(), 8);
    }

    // A new graph shows the large hall's defaults on the widest axis. Auto zoom then fits the
    // reverb-time knob, the reverb time plus the initial delay, into the first span whose 95 %
    // lies strictly beyond it: 3000 * 0.95 = 2850.
    void newGraphAndAutoZoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("zoom");
        // 2.9 s at the hall's base room size and 20 ms: 2920 ms, not below 2850.
        QTest::newRow("the large hall's defaults: 2920 ms") << 30 << 26 << 200 << 4;
        // Reverb time 3.0 s is 3.0 * 0.965^2 = 2.794 s at room size 28.
        QTest::newRow("20 ms: 2814 ms") << 28 << 27 << 200 << 3;
        QTest::newRow("55.9 ms: 2849.9 ms") << 28 << 27 << 559 << 3;
        QTest::newRow("56 ms: exactly 2850 ms, not below it") << 28 << 27 << 560 << 4;
        QTest::newRow("125 ms at the most: 2919 ms") << 28 << 27 << 4000 << 4;
    }
    void newGraphAndAutoZoom()
    {
        QFETCH(int, room);
        QFETCH(int, index);
        QFETCH(int, delay);
        QFETCH(int, zoom);
        CReverbGraph g;
        QCOMPARE(g.zoom(), 8);
        QCOMPARE(g.GetParameter(ReverbKnob::kReverbTime), 26.0f);
        QCOMPARE(g.GetParameter(ReverbKnob::kInitialDelay), 200.0f);
        QCOMPARE(g.GetParameter(ReverbKnob::kRoomSize), 30.0f);
        QCOMPARE(g.reverbType(), CReverbGraph::Large_Hall);
        QCOMPARE(g.activeKnobId(), -1);
        QVERIFY(g.idle());
        QVERIFY(!g.autoZoom());
        QVERIFY(!g.isUndoEnable());
        QCOMPARE(g.numDefaultKind(), 0);
        // The initial delay alone does not refit; the reverb time does.
        g.setAutoZoom(true);
        g.SetParameter(ReverbKnob::kInitialDelay, float(delay));
        QCOMPARE(g.zoom(), 8);
        g.SetParameter(ReverbKnob::kRoomSize, float(room));
        g.SetParameter(ReverbKnob::kReverbTime, float(index));
        QCOMPARE(g.zoom(), zoom);
        // A room change refits; a mix change neither refits nor redraws.
        g.updateCurves();
        g.SetParameter(10, 20);
        for (int c = 0; c < 5; ++c)
            QVERIFY(!g.curveDirty(c));
        // A diffusion change leaves the reverb-time curve alone; 12 takes the last fill, -1 the
        // first.
        g.SetParameter(ReverbKnob::kDiffusion, 12);
        QVERIFY(!g.curveDirty(3));
        QVERIFY(g.curveDirty(0));
        QCOMPARE(g.fillColor(1), QColor(6, 99, 176));
        g.SetParameter(ReverbKnob::kDiffusion, -1);
        QCOMPARE(g.fillColor(2), QColor(7, 29, 43));
        QCOMPARE(g.outlineColor(2), QColor(0, 204, 255));
    }

    // The room editor's type sets its defaults; the opening zoom is chosen with auto zoom off.
    void roomTypeAndOpeningZoom()
    {
        CReverbGraph g;
        g.setReverbType(CReverbGraph::Warm_Room);
        QCOMPARE(g.GetParameter(ReverbKnob::kReverbTime), 2.0f);
        QCOMPARE(g.GetParameter(11), 1.0f);
        QCOMPARE(g.GetParameter(ReverbKnob::kHighPass), 8.0f);
        QCOMPARE(g.knob(ReverbKnob::kHighPass)->value(), 8);
        QVERIFY(!m_graph->autoZoom());
        QVERIFY(consoleSets(0, 60));
        m_graph->OpeningAutoZoom(kUnit);
        // 13 s at room 28 and 20 ms: 12.126 s, beyond 10 s * 0.95; 25 s shows it.
        QCOMPARE(m_graph->zoom(), 7);
    }
};

APPSERVER_TEST_MAIN(tst_CReverbGraph)
#include "tst_creverbgraph.moc"
