// The pitch graph beside the auto-doppler field on one unit: the curve of the movement the field
// computed, as the editor asks for it after the field's path, drawn with its transit line.
#include "SurroundUnitFixture.h"
#include "WarningCollector.h"

#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CPitchGraph.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = 2;

} // namespace

class tst_CPitchGraph : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    std::unique_ptr<CAutoDopplerField> m_field;
    std::unique_ptr<CPitchGraph> m_graph;

    // A source at 100 km/h (speed word 61) on a straight path 3 m in front of the listener,
    // from left to right, passing the transit point straight ahead 1 s after the start and
    // ending 1 s after it: 30 frames of 9.26 dm each side.
    bool bindPassingBeside(int effectOn)
    {
        if (!m_unit.init(kUnit, SurroundUnitFixture::kAutoDoppler))
            return false;
        const int words[][2] = {{1, 61}, {2, effectOn}, {5, 3200}, {6, 3230}, {7, 180},
                                {8, 64}, {17, 0},       {18, 0},   {19, 0},   {20, 600},
                                {21, 0}, {22, 1200},    {27, 0},   {28, 0}};
        for (const auto& w : words)
            if (!m_unit.consoleSets(w[0], w[1]))
                return false;
        m_field = std::make_unique<CAutoDopplerField>(nullptr, "cAutoDopplerField1");
        m_graph = std::make_unique<CPitchGraph>(nullptr, "PitchGraph");
        m_unit.server().assignServerChannel(m_field.get(), kUnit);
        m_unit.server().assignServerChannel(m_graph.get(), kUnit);
        m_field->zoomFitAct();
        m_field->calcFieldArea();
        m_graph->calculatePitch();
        return true;
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void cleanup()
    {
        m_graph.reset();
        m_field.reset();
        m_unit.cleanup();
    }

    void flatOnTheTopRowUntilComputed()
    {
        CPitchGraph graph(nullptr, "PitchGraph");
        QCOMPARE(graph.size(), QSize(103, 78));
        QCOMPARE(graph.transitColumn(), -1);
        for (int i = 0; i < PitchCurve::kColumns; ++i)
            QCOMPARE(graph.pitch(i), 0);
    }

    // Coming closer, the source sounds higher: at the start, 277.8 dm left, it nears the
    // listener at 0.994 of its 277.8 dm/s, the ratio 1.0812, 0.1127 of an octave up: row
    // 32 - 3.6 = 28.4. At frame 59 of 60, 268 dm right, it leaves at 0.994 of it, the ratio
    // 0.9188, row 35.9. In between the rows only grow, through 32 at the transit.
    void fallsThroughTheMiddleAtTheTransit()
    {
        QVERIFY(bindPassingBeside(1));
        QCOMPARE(m_graph->transitColumn(), 51);
        QCOMPARE(m_graph->pitch(0), 28);
        QCOMPARE(m_graph->pitch(102), 35);
        for (int i = 1; i < PitchCurve::kColumns; ++i)
            QVERIFY2(m_graph->pitch(i) >= m_graph->pitch(i - 1), qPrintable(QString::number(i)));
        QVERIFY(m_graph->pitch(48) < 32);
        QVERIFY(m_graph->pitch(56) >= 32);

        const QImage shown = m_graph->grab().toImage();
        QCOMPARE(shown.pixelColor(0, 28), QColor(108, 13, 107));
        QCOMPARE(shown.pixelColor(51, 5), QColor(215, 225, 245));
        // The flag under the transit column.
        QCOMPARE(shown.pixelColor(51, 70), QColor(215, 225, 245));
    }

    void effectOffIsFlat()
    {
        QVERIFY(bindPassingBeside(0));
        QVERIFY(!m_graph->effectOn());
        QCOMPARE(m_graph->transitColumn(), 51);
        for (int i = 0; i < PitchCurve::kColumns; ++i)
            QCOMPARE(m_graph->pitch(i), 32);
    }

    // A time change the field has not yet followed leaves the queue shorter than the movement:
    // flat until the field has recomputed.
    void longerThanTheFieldsPathIsFlat()
    {
        QVERIFY(bindPassingBeside(1));
        QVERIFY(m_unit.consoleSets(22, 2400));
        m_graph->calculatePitch();
        QCOMPARE(m_graph->pitch(0), 32);
        QCOMPARE(m_graph->pitch(102), 32);
        m_field->setTimeCode();
        m_graph->calculatePitch();
        QCOMPARE(m_graph->pitch(0), 28);
    }

    // Without the image library's transit label the graph draws its curve without the label and
    // says so once, however many graphs are made.
    void missingTransitLabelWarnsOnce()
    {
        qCleanupImages_hv2_briscai_resources();
        QStringList missed;
        {
            const WarningCollector log;
            CPitchGraph first(nullptr, "PitchGraph");
            CPitchGraph again(nullptr, "PitchGraph");
            missed = log.naming(QStringLiteral("atdp_txt_trn.png"));
        }
        qInitImages_hv2_briscai_resources();
        QCOMPARE(missed.size(), 1);
    }
};

APPSERVER_TEST_MAIN(tst_CPitchGraph)
#include "tst_cpitchgraph.moc"
