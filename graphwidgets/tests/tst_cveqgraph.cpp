// The vintage-EQ graph on an effect unit of the emulated console that holds the vintage EQ:
// where it places its scales and markers, what a drag of a marker writes at the console, and
// how it follows the console's changes of the bands and of the sampling frequency.
#include "VEQUnitFixture.h"
#include "graphs/CVEQ.h"
#include "graphwidgets/CVEQGraph.h"
#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = 1;
// Console indices (from kEffectParam1) of the words the tests turn.
constexpr int kBand1Type = 0, kBand1Frequency = 1, kBand1Gain = 2, kBand1On = 3;
constexpr int kBand2Frequency = 5, kBand2Gain = 6, kBand2On = 7;
constexpr int kBand3Frequency = 9, kBand3Gain = 10, kBand3On = 11;
constexpr int kBand6Type = 20, kBand6Gain = 22, kBand6On = 23;
const int kOnWords[] = {3, 7, 11, 15, 19, 23};
// A gain word counts 0.1 dB from -18 dB; a frequency word is a step of 40 a decade, 72 being
// 1000 Hz.
constexpr int k6dB = 240, k0dB = 180;
constexpr int k1kHz = 72;

} // namespace

class tst_CVEQGraph : public QObject
{
    Q_OBJECT

    VEQUnitFixture m_unit;
    std::unique_ptr<CVEQGraph> m_graph;

    int consoleWord(int i) const { return m_unit.consoleWord(i); }
    int editorWord(int i) const { return m_unit.editorWord(i); }
    bool consoleSets(int i, int value) { return m_unit.consoleSets(i, value); }
    bool inStep() { return m_unit.inStep(); }
    // Only the bands listed stay on, so that a press has one band to find.
    bool onlyBandsOn(const QList<int>& bands)
    {
        for (int b = 1; b <= 6; ++b)
            if (!consoleSets(kOnWords[b - 1], bands.contains(b) ? 1 : 0))
                return false;
        return runHostLoopUntil([&] {
            for (int b = 1; b <= 6; ++b)
                if ((m_graph->model().GetEqSwValue(short(b)) == 1) != bands.contains(b))
                    return false;
            return true;
        });
    }
    // Band b at the console's frequency and gain words, once the graph shows them.
    bool bandAt(int band, int frequencyWord, int gainWord)
    {
        const int frequency = 1 + 4 * (band - 1), gain = 2 + 4 * (band - 1);
        if (!consoleSets(frequency, frequencyWord) || !consoleSets(gain, gainWord))
            return false;
        const double f = m_graph->scale(frequency)->toEffect(frequencyWord);
        const double g = m_graph->scale(gain)->toEffect(gainWord);
        return runHostLoopUntil([&] {
            return m_graph->model().GetEqFreqValue(short(band)) == f &&
                   m_graph->model().GetEqLevValue(short(band)) == g;
        });
    }
private slots:
    void initTestCase() { VEQUnitFixture::initTestCase(); }
    void init()
    {
        QVERIFY(m_unit.init(kUnit));
        m_graph = std::make_unique<CVEQGraph>(nullptr, "VEQGraphBG");
        m_graph->resize(512, 179);
        m_graph->setPixmap(NS_Utilities::loadPixmap(QStringLiteral("VEQGraphbackground.png")));
        m_graph->setNamedAddress(QStringLiteral("FEkEffect"));
        m_unit.server().assignServerChannel(m_graph.get(), kUnit);
        m_graph->InitialiseEffect(m_unit.server());
        m_graph->reloadMemoryAPIValues();
        m_graph->show();
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_graph.reset();
        m_unit.cleanup();
    }

    void pictures()
    {
        QVERIFY(!m_graph->pixmap().isNull());
        // The size hint is the palette's background picture's, not the label picture's.
        QCOMPARE(m_graph->sizeHint(), QSize(40, 30));
        Qt3::setPaletteBackgroundPixmap(
            m_graph.get(), NS_Utilities::loadPixmap(QStringLiteral("VEQGraphbackground.png")));
        QCOMPARE(m_graph->sizeHint(), QSize(512, 179));
        // Twelve cells: the six bands' markers, then their lit forms.
        QCOMPARE(m_graph->markerImage().height() % 12, 0);
        QVERIFY(m_graph->markerImage().height() / 12 >= 9);
    }

    void axes_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("bins");
        QTest::addColumn<int>("bin");
        // log10(f/20) of log10(high/20) over the bins, truncated.
        QTest::newRow("left edge") << 20.0 << 20000.0 << 473 << 0;
        QTest::newRow("1 kHz, 473") << 1000.0 << 20000.0 << 473 << 267;      // 267.87
        QTest::newRow("1 kHz, 474") << 1000.0 << 20000.0 << 474 << 268;      // 268.44
        QTest::newRow("1 kHz to 40 kHz") << 1000.0 << 40000.0 << 473 << 243; // 243.44
        QTest::newRow("200 Hz") << 200.0 << 20000.0 << 473 << 157;           // 157.67
    }
    void axes()
    {
        QFETCH(double, frequency);
        QFETCH(double, high);
        QFETCH(int, bins);
        QFETCH(int, bin);
        QCOMPARE(int(CVEQGraph::FreqToBin(frequency, 20, high, short(bins))), bin);
        // A bin's frequency is its left edge: at or below every frequency that falls in it.
        const double left = CVEQGraph::BinToFreq(short(bin), 20, high, short(bins));
        QVERIFY(left <= frequency * (1 + 1e-12));
        QVERIFY(CVEQGraph::BinToFreq(short(bin + 1), 20, high, short(bins)) > frequency);
        // Levels: 12 dB below an 18 dB top of a 36 dB span is a third of the way down.
        QCOMPARE(int(CVEQGraph::LevToBin(6, 18, -18, 141)), 47);
        QCOMPARE(CVEQGraph::BinToLev(47, 18, -18, 141), 6.0);
    }

    void levelLabels_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<int>("shifts");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("18 dB") << 0 << 0 << QStringList{"+18", "+14", "+9",  "+5", "0dB",
                                                        "-5",  "-9",  "-14", "-18"};
        // One decimal once both ends lie within 10 dB, rounded half away from zero (6.75 and
        // 2.25 are exact halves: C's printf would give 6.8 but 2.2).
        QTest::newRow("9 dB") << 1 << 0 << QStringList{"+9.0", "+6.8", "+4.5", "+2.3", "0dB",
                                                       "-2.3", "-4.5", "-6.8", "-9.0"};
        QTest::newRow("2.25 dB") << 3 << 0 << QStringList{"+2.3", "+1.7", "+1.1", "+0.6", "0dB",
                                                          "-0.6", "-1.1", "-1.7", "-2.3"};
        // Shifted by an eighth of the 18 dB span, 2.25 dB, one end leaves the 10 dB: whole
        // decibels again, v + 0.5 or v - 0.5 truncated (11.25 gives 11, -4.5 gives -5).
        QTest::newRow("9 dB shifted down")
            << 1 << 1 << QStringList{"+11", "+9", "+7", "+5", "+2", "0dB", "-2", "-5", "-7"};
        QTest::newRow("9 dB shifted up")
            << 1 << -1 << QStringList{"+7", "+5", "+2", "0dB", "-2", "-5", "-7", "-9", "-11"};
        // From 4.5 dB shifted down by 1.125 dB both ends stay within 10 dB: 5.625 to -3.375.
        QTest::newRow("4.5 dB shifted down")
            << 2 << 1
            << QStringList{"+5.6", "+4.5", "+3.4", "+2.3", "+1.1", "0dB", "-1.1", "-2.3", "-3.4"};
    }
    void levelLabels()
    {
        QFETCH(int, zoomIns);
        QFETCH(int, shifts);
        QFETCH(QStringList, labels);
        for (int i = 0; i < zoomIns; ++i)
            m_graph->doZoomIn();
        for (int i = 0; i < shifts; ++i)
            m_graph->ShiftDown();
        for (int i = 0; i > shifts; --i)
            m_graph->ShiftUp();
        QStringList shown;
        for (int i = 0; i <= 8; ++i)
            shown << m_graph->levelLabel(i);
        QCOMPARE(shown, labels);
    }

    // The level ticks: nine rows from one below the top edge down the 139 rows, the middle one
    // on the 0 dB line, each tick drawn left of the graph with its label beside it.
    void levelTicks_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("y");
        QTest::newRow("top") << 0 << 22;
        QTest::newRow("second") << 1 << 22 + 17; // 138 / 8 = 17.25
        QTest::newRow("middle") << 4 << 22 + 69; // 4 * 138 / 8
        QTest::newRow("bottom") << 8 << 22 + 138;
    }
    void levelTicks()
    {
        QFETCH(int, line);
        QFETCH(int, y);
        QCOMPARE(m_graph->levelLineY(line), y);
        const QImage image = m_graph->grab().toImage();
        const QColor frame(103, 119, 132);
        QCOMPARE(image.pixelColor(26, y), frame);
        QVERIFY(image.pixelColor(26, y + 2) != frame);
        // The label's ink lies in its box left of the tick.
        bool ink = false;
        for (int x = 2; x < 21 && !ink; ++x)
            for (int dy = -3; dy <= 3 && !ink; ++dy)
                ink = image.pixelColor(x, y + dy).lightness() >
                      m_graph->pixmap().toImage().pixelColor(x, y + dy).lightness() + 30;
        QVERIFY(ink);
    }

    // Zooms halve or double both ends; a shift moves both by an eighth of the span. Each stops:
    // a zoom in once half the span is 2 dB or less, a zoom out once twice the span is 200 dB or
    // more, a shift once the 0 dB line reaches the edge it moves toward.
    void levelSteps_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<double>>("tops");
        QTest::addColumn<QList<double>>("bottoms");
        QTest::newRow("zoom in") << 0 << QList<double>{9, 4.5, 2.25, 1.125, 1.125}
                                 << QList<double>{-9, -4.5, -2.25, -1.125, -1.125};
        QTest::newRow("zoom out") << 1 << QList<double>{36, 72, 72} << QList<double>{-36, -72, -72};
        QTest::newRow("shift up") << 2 << QList<double>{13.5, 9, 4.5, 0, 0}
                                  << QList<double>{-22.5, -27, -31.5, -36, -36};
        QTest::newRow("shift down")
            << 3 << QList<double>{22.5, 27, 31.5, 36, 36} << QList<double>{-13.5, -9, -4.5, 0, 0};
    }
    void levelSteps()
    {
        QFETCH(int, step);
        QFETCH(QList<double>, tops);
        QFETCH(QList<double>, bottoms);
        for (int k = 0; k < tops.size(); ++k) {
            switch (step) {
            case 0:
                m_graph->doZoomIn();
                break;
            case 1:
                m_graph->doZoomOut();
                break;
            case 2:
                m_graph->ShiftUp();
                break;
            default:
                m_graph->ShiftDown();
            }
            QCOMPARE(m_graph->levelTop(), tops[k]);
            QCOMPARE(m_graph->levelBottom(), bottoms[k]);
        }
    }

    void frequencyScale_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("x1k");
        QTest::newRow("48 kHz") << 1 << QStringList{"20", "50", "100", "200", "500",
                                                    "1k", "2k", "5k",  "10k", "20k"}
                                << 29 + 267; // FreqToBin(1000) over 472 bins: 267.30
        QTest::newRow("96 kHz") << 3 << QStringList{"20", "50", "100", "200", "500", "1k",
                                                    "2k", "5k", "10k", "20k", "40k"}
                                << 29 + 242; // 242.93
    }
    void frequencyScale()
    {
        QFETCH(int, rate);
        QFETCH(QStringList, labels);
        QFETCH(int, x1k);
        QVERIFY(m_unit.consoleSetsRate(rate));
        QVERIFY(runHostLoopUntil(
            [&] { return m_graph->frequencyHigh() == (rate >= 2 ? 40000.0 : 20000.0); }));
        QStringList shown;
        int at1k = -1;
        for (const CVEQGraph::FrequencyTick& t : m_graph->frequencyTicks()) {
            if (t.label.isEmpty())
                continue;
            shown << t.label;
            if (t.label == QLatin1String("1k"))
                at1k = t.x;
        }
        QCOMPARE(shown, labels);
        QCOMPARE(at1k, x1k);
        // The ticks run from the left edge to the right edge of the graph.
        QCOMPARE(m_graph->frequencyTicks().first().x, 29);
        QCOMPARE(m_graph->frequencyTicks().last().x, 29 + 472);
    }

    // A band's marker sits at its frequency and gain, at the zoom and rate shown.
    void markerPosition_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QPoint>("centre");
        // 1 kHz and +6 dB: x 29 + FreqToBin over 473 bins, y 22 + 139 * (top - 6) / span.
        QTest::newRow("18 dB, 48 kHz") << 0 << 1 << QPoint(29 + 267, 22 + 46); // 46.33
        QTest::newRow("9 dB, 48 kHz") << 1 << 1 << QPoint(29 + 267, 22 + 23);  // 23.17
        QTest::newRow("18 dB, 96 kHz") << 0 << 3 << QPoint(29 + 243, 22 + 46);
    }
    void markerPosition()
    {
        QFETCH(int, zoomIns);
        QFETCH(int, rate);
        QFETCH(QPoint, centre);
        QVERIFY(bandAt(3, k1kHz, k6dB));
        QVERIFY(m_unit.consoleSetsRate(rate));
        for (int i = 0; i < zoomIns; ++i)
            m_graph->doZoomIn();
        QVERIFY(runHostLoopUntil([&] { return m_graph->markerCentre(3) == centre; }));
    }

    // What the console changes moves the marker and redraws the graph; nothing is sent back.
    void consoleChangeMovesTheMarker()
    {
        QVERIFY(onlyBandsOn({3}));
        QVERIFY(consoleSets(kBand3Frequency, k1kHz));
        QVERIFY(consoleSets(kBand3Gain, k0dB));
        QVERIFY(runHostLoopUntil([&] { return m_graph->markerCentre(3) == QPoint(296, 22 + 69); }));
        const QImage before = m_graph->grab().toImage();
        m_unit.clearSent();
        // +12 dB: 139 * 6 / 36 = 23.17 rows below the top.
        QVERIFY(consoleSets(kBand3Gain, 300));
        QVERIFY(runHostLoopUntil([&] { return m_graph->markerCentre(3) == QPoint(296, 22 + 23); }));
        QCOMPARE(m_graph->model().GetEqLevValue(3), 12.0);
        runHostLoopFor(30);
        const QImage after = m_graph->grab().toImage();
        QVERIFY(after != before);
        // The marker's disc, band 3's dark colour, left of its number.
        QCOMPARE(after.pixelColor(296 - 3, 22 + 23), CVEQGraph::kEqColor[7]);
        QVERIFY(before.pixelColor(296 - 3, 22 + 23) != CVEQGraph::kEqColor[7]);
        // The whole response peaks in white at the band's frequency.
        bool whiteAbovePeak = false;
        for (int y = 22 + 20; y <= 22 + 26; ++y)
            whiteAbovePeak = whiteAbovePeak || after.pixelColor(296 + 8, y) == Qt::white;
        QVERIFY(whiteAbovePeak);
        runHostLoopFor(30);
        QCOMPARE(m_unit.sentCount(), std::size_t(0));
    }

    // While a marker is held its band's curve is drawn last in the band's bright colour and its
    // marker in the lit cell (band b's cell b + 5 of the twelve); on release both go back.
    void heldBandIsLit()
    {
        QVERIFY(onlyBandsOn({3}));
        QVERIFY(bandAt(3, k1kHz, 300));
        const QPoint marker = m_graph->markerCentre(3);
        const QImage before = m_graph->grab().toImage();
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker);
        QCOMPARE(m_graph->selectedBand(), 3);
        const QImage held = m_graph->grab().toImage();
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker);
        const QImage after = m_graph->grab().toImage();

        // A column of the raised curve clear of the marker.
        const auto columnHas = [](const QImage& image, int x, const QColor& colour) {
            for (int y = 22; y < 160; ++y)
                if (image.pixelColor(x, y) == colour)
                    return true;
            return false;
        };
        const int x = marker.x() + 30;
        const QColor bright = CVEQGraph::kEqColor[6], dark = CVEQGraph::kEqColor[7];
        QVERIFY(!columnHas(before, x, bright));
        QVERIFY(columnHas(before, x, Qt::white));
        QVERIFY(columnHas(held, x, bright));
        QVERIFY(!columnHas(held, x, dark));
        QVERIFY(!columnHas(after, x, bright));

        // A pixel where band 3's marker cell (2) and its lit cell (8) are both opaque and differ.
        const QImage cells = m_graph->markerImage().toImage();
        const int cell = cells.height() / 12, half = cells.width() / 2;
        QPoint in(-1, -1);
        for (int y = 0; y < cell && in.x() < 0; ++y)
            for (int cx = 0; cx < cells.width() && in.x() < 0; ++cx) {
                const QColor plain = cells.pixelColor(cx, 2 * cell + y);
                const QColor lit = cells.pixelColor(cx, 8 * cell + y);
                if (plain.alpha() == 255 && lit.alpha() == 255 && plain != lit)
                    in = QPoint(cx, y);
            }
        QVERIFY(in.x() >= 0);
        const QPoint at(marker.x() - half + in.x(), marker.y() - cell / 2 + in.y());
        const QColor plain = cells.pixelColor(in.x(), 2 * cell + in.y());
        const QColor lit = cells.pixelColor(in.x(), 8 * cell + in.y());
        QCOMPARE(before.pixelColor(at).rgb(), plain.rgb());
        QCOMPARE(held.pixelColor(at).rgb(), lit.rgb());
        QCOMPARE(after.pixelColor(at).rgb(), plain.rgb());
    }

    // With every band off only the whole response is drawn, white and flat on the 0 dB line
    // (139 * 18 / 36 = 69.5 rows down), and no marker: everything else inside the frame is the
    // background picture.
    void allBandsOffDrawsTheFlatWhiteLine()
    {
        QVERIFY(bandAt(3, k1kHz, 300));
        QVERIFY(onlyBandsOn({}));
        const QImage image = m_graph->grab().toImage();
        const QImage background = m_graph->pixmap().toImage();
        const int zeroRow = 22 + 69;
        int others = 0;
        for (int x = 30; x <= 500; ++x) {
            QCOMPARE(image.pixelColor(x, zeroRow), QColor(Qt::white));
            for (int y = 22; y < 160; ++y)
                if (y != zeroRow &&
                    image.pixelColor(x, y).rgb() != background.pixelColor(x, y).rgb())
                    ++others;
        }
        QCOMPARE(others, 0);
    }

    // A drag writes the grabbed band's words at the console; a drag along one axis leaves the
    // other word as it was.
    void dragWritesTheConsole_data()
    {
        QTest::addColumn<int>("gain");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<int>("frequencyWord");
        QTest::addColumn<int>("gainWord");
        // Sideways, +20 columns from 1 kHz's bin 268 of 474: 20 * 10^(288 * 3 / 474) = 1329.9 Hz,
        // the step up to 1333.5 Hz (77). The gain stays: not the gain of the marker's row 46 of
        // 140, 18 - 36 * 46 / 140 = 6.17 dB (241).
        QTest::newRow("sideways at +6 dB") << k6dB << QPoint(20, 0) << 77 << k6dB;
        QTest::newRow("sideways at +7 dB") << 250 << QPoint(-20, 0) << 67 << 250;
        QTest::newRow("sideways at 0 dB") << k0dB << QPoint(20, 0) << 77 << k0dB;
        // Up 10 rows from +7 dB, whose marker row is 42 of 140 (42.78): 18 - 36 * 32 / 140 =
        // 9.771 dB, 277.7.
        QTest::newRow("up") << 250 << QPoint(0, -10) << k1kHz << 277;
        // Down 10 rows: 18 - 36 * 52 / 140 = 4.629 dB, 226.3.
        QTest::newRow("down") << 250 << QPoint(0, 10) << k1kHz << 226;
        QTest::newRow("both") << 250 << QPoint(20, -10) << 77 << 277;
        // Past the top the gain stops at the console's end.
        QTest::newRow("past the top") << 250 << QPoint(0, -100) << k1kHz << 360;
    }
    void dragWritesTheConsole()
    {
        QFETCH(int, gain);
        QFETCH(QPoint, move);
        QFETCH(int, frequencyWord);
        QFETCH(int, gainWord);
        QVERIFY(onlyBandsOn({3}));
        QVERIFY(bandAt(3, k1kHz, gain));
        const QPoint marker = m_graph->markerCentre(3);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker);
        QCOMPARE(m_graph->selectedBand(), 3);
        QVERIFY(m_graph->dragging());
        QTest::mouseMove(m_graph.get(), marker + move);
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker + move);
        QCOMPARE(m_graph->selectedBand(), 0);
        QVERIFY(!m_graph->dragging());
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand3Frequency), frequencyWord);
        QCOMPARE(consoleWord(kBand3Gain), gainWord);
        // The graph follows the console's word, not the drag.
        QVERIFY(runHostLoopUntil([&] {
            return m_graph->model().GetEqFreqValue(3) ==
                   double(m_graph->scale(kBand3Frequency)->toEffect(frequencyWord));
        }));
    }

    // A drag that leaves the press's row and comes back gives the band its gain back.
    void dragBackToTheRowRestoresTheGain()
    {
        QVERIFY(onlyBandsOn({3}));
        QVERIFY(bandAt(3, k1kHz, k6dB));
        const QPoint marker = m_graph->markerCentre(3);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker);
        QTest::mouseMove(m_graph.get(), marker + QPoint(0, 12));
        QVERIFY(runHostLoopUntil([&] { return editorWord(kBand3Gain) < k6dB; }));
        QTest::mouseMove(m_graph.get(), marker + QPoint(15, 0));
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker + QPoint(15, 0));
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand3Gain), k6dB);
    }

    // A press grabs the nearest marker, the lower band of two at one spot, and none when every
    // band is off.
    void pressGrabs_data()
    {
        QTest::addColumn<QList<int>>("on");
        QTest::addColumn<int>("grabbed");
        QTest::newRow("all off") << QList<int>{} << 0;
        QTest::newRow("same spot") << QList<int>{2, 3} << 2;
        QTest::newRow("one on") << QList<int>{3} << 3;
    }
    void pressGrabs()
    {
        QFETCH(QList<int>, on);
        QFETCH(int, grabbed);
        for (int b = 1; b <= 6; ++b)
            QVERIFY(consoleSets(kOnWords[b - 1], on.contains(b) ? 1 : 0));
        QVERIFY(consoleSets(kBand2Frequency, k1kHz));
        QVERIFY(consoleSets(kBand3Frequency, k1kHz));
        QVERIFY(consoleSets(kBand2Gain, k6dB));
        QVERIFY(consoleSets(kBand3Gain, k6dB));
        QVERIFY(runHostLoopUntil([&] {
            return m_graph->model().GetEqSwValue(2) == (on.contains(2) ? 1 : 0) &&
                   m_graph->model().GetEqSwValue(3) == (on.contains(3) ? 1 : 0) &&
                   m_graph->model().GetEqFreqValue(2) == m_graph->model().GetEqFreqValue(3);
        }));
        const QPoint marker = m_graph->markerCentre(3);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker);
        QCOMPARE(m_graph->selectedBand(), grabbed);
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, marker);
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand3Gain), k6dB);
        QCOMPARE(consoleWord(kBand2Gain), k6dB);
    }

    // Of bands at different spots a press grabs the one whose marker is nearest, by the whole
    // pixels of the distance to the marker's place over the 474 columns and 140 rows; a tie keeps
    // the lower band.
    void pressGrabsTheNearest_data()
    {
        QTest::addColumn<QList<int>>("bands");
        QTest::addColumn<QList<int>>("frequencyWords");
        QTest::addColumn<QList<int>>("gainWords");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("grabbed");
        // At 1 kHz the markers are matched at column 28 + 268; +6 dB at row 21 + 46 (46.67),
        // 0 dB at 21 + 70, -6 dB at 21 + 93 (93.33).
        const QList<int> twoAbove{2, 3}, at1k{k1kHz, k1kHz}, sixAndZero{k6dB, k0dB};
        QTest::newRow("two, nearer the higher")
            << twoAbove << at1k << sixAndZero << QPoint(296, 80) << 3; // 13 and 11
        QTest::newRow("two, nearer the lower")
            << twoAbove << at1k << sixAndZero << QPoint(296, 78) << 2; // 11 and 13
        QTest::newRow("two, halfway") << twoAbove << at1k << sixAndZero << QPoint(296, 79) << 2;
        QTest::newRow("three, nearer the highest")
            << QList<int>{2, 3, 4} << QList<int>{k1kHz, k1kHz, k1kHz} << QList<int>{k6dB, k0dB, 120}
            << QPoint(296, 105) << 4; // 38, 14 and 9
        // 316 Hz (word 52) at column 28 + 189 (189.4), 1 kHz at 28 + 268, both at 0 dB.
        QTest::newRow("side by side, nearer the higher")
            << QList<int>{2, 5} << QList<int>{52, k1kHz} << QList<int>{k0dB, k0dB}
            << QPoint(260, 91) << 5; // 43 and 36
    }
    void pressGrabsTheNearest()
    {
        QFETCH(QList<int>, bands);
        QFETCH(QList<int>, frequencyWords);
        QFETCH(QList<int>, gainWords);
        QFETCH(QPoint, press);
        QFETCH(int, grabbed);
        QVERIFY(onlyBandsOn(bands));
        for (int k = 0; k < bands.size(); ++k)
            QVERIFY(bandAt(bands[k], frequencyWords[k], gainWords[k]));
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(m_graph->selectedBand(), grabbed);
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, press);
        QVERIFY(inStep());
        for (int k = 0; k < bands.size(); ++k) {
            QCOMPARE(consoleWord(1 + 4 * (bands[k] - 1)), frequencyWords[k]);
            QCOMPARE(consoleWord(2 + 4 * (bands[k] - 1)), gainWords[k]);
        }
    }

    // A band 1 high-pass with a gain: its marker drawn on the 0 dB line, but a press matched
    // against its stored gain, and a vertical drag leaves the gain. Band 2 sits just below the
    // drawn marker, so a press there grabs band 2 and one at the stored gain band 1.
    void highPassMarker()
    {
        QVERIFY(onlyBandsOn({1, 2}));
        QVERIFY(consoleSets(kBand1Type, 0));
        QVERIFY(bandAt(1, 32, k6dB));
        QVERIFY(bandAt(2, 32, 170)); // 100 Hz, -1 dB
        m_graph->setG1Status(0);
        QVERIFY(runHostLoopUntil([&] { return m_graph->model().band1Type == 0; }));
        // 100 Hz: FreqToBin over 473 bins is 110.2; 0 dB halfway down the 139 rows, -1 dB at
        // 139 * 19 / 36 = 73.36.
        const QPoint drawn(29 + 110, 22 + 69);
        QCOMPARE(m_graph->markerCentre(1), drawn);
        QCOMPARE(m_graph->markerCentre(2), QPoint(29 + 110, 22 + 73));
        // Matched over 474 columns and 140 rows: band 1 at (28 + 110, 21 + 46), +6 dB being
        // 46.67; band 2 at (28 + 110, 21 + 73), 73.89. From the drawn marker band 1 lies 24
        // away, band 2 3.
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, drawn);
        QCOMPARE(m_graph->selectedBand(), 2);
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, drawn);
        const QPoint stored(28 + 110, 21 + 46);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, stored);
        QCOMPARE(m_graph->selectedBand(), 1);
        QTest::mouseMove(m_graph.get(), stored + QPoint(0, 30));
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, stored + QPoint(0, 30));
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand1Gain), k6dB);
        QCOMPARE(consoleWord(kBand1Frequency), 32);
        QCOMPARE(consoleWord(kBand2Frequency), 32);
        QCOMPARE(consoleWord(kBand2Gain), 170);
    }

    // Presses outside the graph's rectangle, or while input is off, grab nothing.
    void pressOutside()
    {
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
        QVERIFY(!m_graph->dragging());
        QTest::mouseRelease(m_graph.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
        m_graph->setInputEnabled(false);
        QTest::mousePress(m_graph.get(), Qt::LeftButton, Qt::NoModifier, m_graph->markerCentre(3));
        QVERIFY(!m_graph->dragging());
        QCOMPARE(m_graph->selectedBand(), 0);
    }

    // A sampling-frequency change sends each band frequency away and back, so that the console
    // designs the bands for the new rate, and leaves them as they were; a frequency at the bottom
    // of its range steps up and back.
    void sampleFrequencyChangeResendsTheFrequencies()
    {
        QVERIFY(consoleSets(kBand1Frequency, 0));
        QVERIFY(consoleSets(kBand3Frequency, k1kHz));
        const int frequencyWords[] = {1, 5, 9, 13, 17, 21};
        std::vector<int> before;
        for (const int i : frequencyWords)
            before.push_back(consoleWord(i));
        m_unit.clearSent();
        QVERIFY(m_unit.consoleSetsRate(3));
        QVERIFY(runHostLoopUntil([&] { return m_graph->frequencyHigh() == 40000.0; }));
        QCOMPARE(m_graph->model().samplingRate, 96000.0);
        QVERIFY(inStep());
        runHostLoopFor(50);
        const auto sent = m_unit.sent();
        const auto at = [&](const std::vector<std::uint8_t>& message) {
            return std::find(sent.begin(), sent.end(), message) - sent.begin();
        };
        for (std::size_t k = 0; k < std::size(frequencyWords); ++k) {
            const int i = frequencyWords[k];
            QCOMPARE(consoleWord(i), before[k]);
            const int away = before[k] > 0 ? before[k] - 1 : before[k] + 1;
            const auto first = at(m_unit.wordChange(i, away));
            const auto back = at(m_unit.wordChange(i, before[k]));
            QVERIFY2(first < std::ptrdiff_t(sent.size()), qPrintable(QString::number(i)));
            QVERIFY2(back < std::ptrdiff_t(sent.size()) && back > first,
                     qPrintable(QString::number(i)));
        }
    }

    // Flat: the gains to the middle, a band 1 or 6 that is a filter (type 0 or 1) off, a shelf
    // left on.
    void flat_data()
    {
        QTest::addColumn<int>("band1Type");
        QTest::addColumn<int>("band6Type");
        QTest::addColumn<int>("band1On");
        QTest::addColumn<int>("band6On");
        QTest::newRow("high-pass, shelf") << 0 << 3 << 0 << 1;
        QTest::newRow("shelf, shelf") << 2 << 2 << 1 << 1;
        QTest::newRow("shelf, low-pass") << 3 << 0 << 1 << 0;
        QTest::newRow("high-pass, low-pass") << 1 << 1 << 0 << 0;
    }
    void flat()
    {
        QFETCH(int, band1Type);
        QFETCH(int, band6Type);
        QFETCH(int, band1On);
        QFETCH(int, band6On);
        QVERIFY(onlyBandsOn({1, 2, 3, 4, 5, 6}));
        QVERIFY(consoleSets(kBand1Type, band1Type));
        QVERIFY(consoleSets(kBand6Type, band6Type));
        QVERIFY(consoleSets(kBand2Gain, 300));
        QVERIFY(consoleSets(kBand1Gain, 100));
        QVERIFY(consoleSets(kBand6Gain, 340));
        QVERIFY(runHostLoopUntil([&] {
            return m_graph->model().band1Type == band1Type &&
                   m_graph->model().band6Type == band6Type;
        }));
        m_graph->doFlat();
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand1On), band1On);
        QCOMPARE(consoleWord(kBand6On), band6On);
        QCOMPARE(consoleWord(kBand2On), 1);
        QCOMPARE(consoleWord(kBand3On), 1);
        // The middle of the gains' 0 ... 360: 180, 0 dB.
        QCOMPARE(consoleWord(kBand2Gain), k0dB);
        QCOMPARE(consoleWord(kBand1Gain), k0dB);
        QCOMPARE(consoleWord(kBand6Gain), k0dB);
    }

    // A reset to defaults: the default command (and the form's default button) sets every word
    // of the unit to its default; the reset codes 1 and 4 of the copy and paste protocol only
    // the twelve frequency and gain words, the rest left as they were.
    void resetToDefaults_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("everyWord");
        QTest::newRow("doDefault") << -1 << true;
        QTest::newRow("code 1") << 1 << false;
        QTest::newRow("code 4") << 4 << false;
    }
    void resetToDefaults()
    {
        QFETCH(int, code);
        QFETCH(bool, everyWord);
        const int graphWords[] = {1, 2, 5, 6, 9, 10, 13, 14, 17, 18, 21, 22};
        const auto isGraphWord = [&](int i) {
            return std::find(std::begin(graphWords), std::end(graphWords), i) !=
                   std::end(graphWords);
        };
        TMemAPI& server = m_unit.server();
        std::vector<int> defaults, moved;
        for (int i = 0; i < VEQUnitFixture::kWords; ++i) {
            const auto p = std::uint32_t(VEQUnitFixture::kFirstWord + i);
            const int d = server.getIndParamDefault(kEffect, p, kUnit);
            const int lo = server.getIndParamMin(kEffect, p, kUnit);
            const int hi = server.getIndParamMax(kEffect, p, kUnit);
            defaults.push_back(d);
            // Every word away from its default, so that each reset is seen.
            moved.push_back(d != lo ? lo : hi);
            QVERIFY2(moved.back() != d, qPrintable(QString::number(i)));
            QVERIFY2(consoleSets(i, moved.back()), qPrintable(QString::number(i)));
        }
        QVERIFY(inStep());
        if (code < 0)
            m_graph->doDefault();
        else
            m_graph->process(nullptr, code, 0);
        QVERIFY(inStep());
        for (int i = 0; i < VEQUnitFixture::kWords; ++i)
            QVERIFY2(consoleWord(i) == (everyWord || isGraphWord(i) ? defaults[std::size_t(i)]
                                                                    : moved[std::size_t(i)]),
                     qPrintable(QString("word %1: %2").arg(i).arg(consoleWord(i))));
        // The gain words' default is the middle of their range, 0 dB.
        QCOMPARE(consoleWord(kBand3Gain), k0dB);
    }

    // Copy and paste carry the twelve frequency and gain words; records of another element
    // paste nothing.
    void copyAndPaste()
    {
        QVERIFY(consoleSets(kBand3Gain, 300));
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        m_graph->copyParameters(out, 0);
        QCOMPARE(buffer.size(), qint64(12 * 12));
        QVERIFY(consoleSets(kBand3Gain, 100));

        QByteArray foreign = buffer.data();
        // The element field of each record (bytes 5 and 6) names another element.
        for (int r = 0; r < 12; ++r)
            foreign[r * 12 + 6] = char(foreign[r * 12 + 6] + 1);
        QDataStream foreignIn(foreign);
        m_graph->pasteParameters(foreignIn, 0);
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand3Gain), 100);

        buffer.seek(0);
        QDataStream in(&buffer);
        m_graph->pasteParameters(in, 0);
        QVERIFY(inStep());
        QCOMPARE(consoleWord(kBand3Gain), 300);
    }
};

APPSERVER_TEST_MAIN(tst_CVEQGraph)
#include "tst_cveqgraph.moc"
