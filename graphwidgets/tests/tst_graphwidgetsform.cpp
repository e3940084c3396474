// The graph widget test form against the emulated console: the vintage-EQ graph on the effect
// unit that holds the vintage EQ and the reverb graph on the unit that holds the hall reverb
// follow the console and write their drags there.
#include "GraphWidgetsForm.h"
#include "VEQUnitFixture.h"
#include "graphs/CVEQ.h"
#include "graphwidgets/CReverbGraph.h"
#include "graphwidgets/CVEQGraph.h"
#include "graphwidgets/ReverbKnob.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = GraphWidgetsForm::kVEQUnit;
// Band 4's frequency, gain and on words (from kEffectParam1); band 1's and 6's types.
constexpr int kBand4Frequency = 13, kBand4Gain = 14;
constexpr int kBand1Type = 0, kBand6Type = 20;
const int kOnWords[] = {3, 7, 11, 15, 19, 23};

} // namespace

class tst_GraphWidgetsForm : public QObject
{
    Q_OBJECT

    VEQUnitFixture m_unit;
    std::unique_ptr<GraphWidgetsForm> m_form;

    int consoleWord(int i) const { return m_unit.consoleWord(i); }
    bool consoleSets(int i, int value) { return m_unit.consoleSets(i, value); }
    bool inStep() { return m_unit.inStep(); }
    int reverbWord(int n)
    {
        return m_unit.server().getIndParam(kEffect, std::uint32_t(VEQUnitFixture::kFirstWord + n),
                                           GraphWidgetsForm::kReverbUnit);
    }
    int reverbConsoleWord(int n)
    {
        return m_unit.console().value(kEffect, std::uint32_t(VEQUnitFixture::kFirstWord + n),
                                      std::uint32_t(GraphWidgetsForm::kReverbUnit));
    }
    // A change of a word of the reverb's unit at the console.
    bool reverbConsoleSets(int n, int value)
    {
        return m_unit.console().set(kEffect, std::uint32_t(VEQUnitFixture::kFirstWord + n),
                                    std::uint32_t(GraphWidgetsForm::kReverbUnit), value) &&
               runHostLoopUntil([&] { return reverbWord(n) == value; });
    }

private slots:
    void initTestCase() { VEQUnitFixture::initTestCase(); }
    void init()
    {
        QVERIFY(m_unit.init(kUnit));
        constexpr int reverb = GraphWidgetsForm::kReverbUnit;
        CEmulatedConsole& console = m_unit.console();
        QVERIFY(console.set(kEffectAddOnEnable, 0, GraphWidgetsForm::kHallReverbType, 1));
        QVERIFY(console.set(kEffect, VEQUnitFixture::kEffectTypeIndex, reverb,
                            GraphWidgetsForm::kHallReverbType));
        QVERIFY(runHostLoopUntil([&] {
            return (m_unit.server().getIndParam(kEffect, VEQUnitFixture::kEffectTypeIndex, reverb) &
                    0xFF) == GraphWidgetsForm::kHallReverbType;
        }));
        // Reverb time 2.0 s with 20 ms before it at room size 28: 1.862 s + 20 ms, which the
        // 2 s zoom shows (2000 * 0.95 = 1900).
        const int reverbWords[][2] = {{0, 17}, {1, 200}, {5, 28}};
        for (const auto& w : reverbWords)
            QVERIFY(reverbConsoleSets(w[0], w[1]));
        m_form = std::make_unique<GraphWidgetsForm>();
        m_form->bind(m_unit.server());
        m_form->show();
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_form.reset();
        m_unit.cleanup();
    }

    // The graph of the form takes its scales from the console's vintage EQ and shows its
    // bands where the editor's form puts it.
    void graphIsBoundToTheUnit()
    {
        CVEQGraph* g = m_form->veqGraph();
        QCOMPARE(g->objectName(), QStringLiteral("VEQGraphBG"));
        QCOMPARE(g->size(), QSize(512, 179));
        QVERIFY(g->isVisible());
        QVERIFY(g->scale(kBand4Gain));
        QCOMPARE(g->scale(kBand4Gain)->consoleMaximum(), 360);
        QCOMPARE(g->scale(kBand4Frequency)->consoleMaximum(), 136);
        QVERIFY(consoleSets(kBand4Gain, 60)); // -12 dB
        QVERIFY(runHostLoopUntil([&] { return g->model().GetEqLevValue(4) == -12.0; }));
    }

    // The band type words reach the graph as the editor's type controls do: a filter's marker
    // on the 0 dB line, a shelf's at its gain.
    void bandTypesMoveTheEdgeMarkers_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("band");
        QTest::newRow("band 1") << kBand1Type << 1;
        QTest::newRow("band 6") << kBand6Type << 6;
    }
    void bandTypesMoveTheEdgeMarkers()
    {
        QFETCH(int, word);
        QFETCH(int, band);
        CVEQGraph* g = m_form->veqGraph();
        QVERIFY(consoleSets(word, 0));
        QVERIFY(runHostLoopUntil(
            [&] { return !(band == 1 ? g->band1GainMarker() : g->band6GainMarker()); }));
        QVERIFY(consoleSets(word, 3));
        QVERIFY(runHostLoopUntil(
            [&] { return band == 1 ? g->band1GainMarker() : g->band6GainMarker(); }));
    }

    // A drag on the form's graph reaches the console; sideways the gain stays.
    void dragOnTheFormReachesTheConsole()
    {
        CVEQGraph* g = m_form->veqGraph();
        for (int b = 1; b <= 6; ++b)
            QVERIFY(consoleSets(kOnWords[b - 1], b == 4 ? 1 : 0));
        QVERIFY(consoleSets(kBand4Frequency, 72));
        QVERIFY(consoleSets(kBand4Gain, 240));
        QVERIFY(runHostLoopUntil([&] { return g->model().GetEqSwValue(1) == 0; }));
        QVERIFY(runHostLoopUntil([&] { return g->model().GetEqLevValue(4) > 5.9; }));
        const QPoint at = g->markerCentre(4);
        QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(g, at + QPoint(-20, 0));
        QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, at + QPoint(-20, 0));
        QVERIFY(inStep());
        QVERIFY(consoleWord(kBand4Frequency) < 72);
        QCOMPARE(consoleWord(kBand4Gain), 240);
    }

    // The form's zoom keys halve and double the level range.
    void zoomKeys()
    {
        CVEQGraph* g = m_form->veqGraph();
        auto* in = m_form->findChild<QPushButton*>(QStringLiteral("veqZoomIn"));
        auto* out = m_form->findChild<QPushButton*>(QStringLiteral("veqZoomOut"));
        QVERIFY(in && out);
        const QImage before = g->grab().toImage();
        QTest::mouseClick(in, Qt::LeftButton);
        QCOMPARE(g->levelTop(), 9.0);
        QVERIFY(g->grab().toImage() != before);
        QTest::mouseClick(out, Qt::LeftButton);
        QTest::mouseClick(out, Qt::LeftButton);
        QCOMPARE(g->levelTop(), 36.0);
    }

    // The reverb graph opens on its unit's reverb: the zoom that shows it, in the pull-down.
    void reverbGraphOpensOnItsUnit()
    {
        CReverbGraph* g = m_form->reverbGraph();
        QVERIFY(g->isVisible());
        QCOMPARE(g->size(), QSize(504, 372));
        QCOMPARE(g->zoom(), 2);
        QCOMPARE(m_form->reverbZoom()->currentIndex(), 2);
        QCOMPARE(g->knob(ReverbKnob::kReverbTime)->channel(), GraphWidgetsForm::kReverbUnit);
        QCOMPARE(g->knob(ReverbKnob::kRoomSize)->labelText(), QStringLiteral("28"));
        // The pull-down zooms the graph.
        m_form->reverbZoom()->setCurrentIndex(6);
        QCOMPARE(g->zoom(), 6);
    }

    // A console change moves the knob and redraws the picture.
    void reverbKnobFollowsTheConsole()
    {
        CReverbGraph* g = m_form->reverbGraph();
        ReverbKnob* room = g->knob(ReverbKnob::kRoomSize);
        const QPoint before = room->knobRect().topLeft();
        const QImage picture = g->grab().toImage();
        QVERIFY(reverbConsoleSets(5, 10));
        QVERIFY(runHostLoopUntil([&] { return room->value() == 10; }));
        // Room size 28 at the base reverb time 2.9 s lies beyond 2 s, at the end of the track;
        // room size 10 is 2.9 * 0.965^20 = 1.422 s, + 20 ms: 1442 of 2000 ms.
        QCOMPARE(before, QPoint(316, 359));
        QCOMPARE(room->knobRect().topLeft(), QPoint(36 + 202, 359));
        QVERIFY(g->grab().toImage() != picture);
        QCOMPARE(room->labelText(), QStringLiteral("10"));
    }

    // A drag of the room-size knob to the end of its track writes the console's largest room,
    // 28, not the model's 31; the decay's end is 53, not 63.
    void reverbDragWritesTheConsole_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("value");
        QTest::newRow("room size") << int(ReverbKnob::kRoomSize) << 5 << 28;
        QTest::newRow("decay") << int(ReverbKnob::kDecay) << 6 << 53;
    }
    void reverbDragWritesTheConsole()
    {
        QFETCH(int, id);
        QFETCH(int, word);
        QFETCH(int, value);
        CReverbGraph* g = m_form->reverbGraph();
        // From the start of the track, so that the drag changes the value.
        QVERIFY(reverbConsoleSets(word, 5));
        ReverbKnob* k = g->knob(id);
        QVERIFY(runHostLoopUntil([&] { return k->value() == 5; }));
        const QPoint from = k->knobRect().topLeft() + QPoint(2, 2);
        const QPoint to(g->width() + 100, from.y());
        QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(g, to);
        QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, to);
        QVERIFY2(runHostLoopUntil([&] { return reverbConsoleWord(word) == value; }),
                 qPrintable(QString::number(reverbConsoleWord(word))));
        QVERIFY(runHostLoopUntil([&] { return k->value() == value; }));
        QCOMPARE(k->labelText(), QString::number(value));
        // Dragged on from there, the knob stays at the console's most: it sends nothing and
        // leaves the document as it was.
        m_unit.server().setDocumentDirty(false);
        const QPoint end = k->knobRect().topLeft() + QPoint(2, 2);
        QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, end);
        QTest::mouseMove(g, to);
        QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, to);
        runHostLoopFor(50);
        QVERIFY(!m_unit.server().documentDirty());
        QCOMPARE(reverbConsoleWord(word), value);
    }
};

APPSERVER_TEST_MAIN(tst_GraphWidgetsForm)
#include "tst_graphwidgetsform.moc"
